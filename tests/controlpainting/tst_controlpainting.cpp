// Control elements painted into images through QStyle::drawControl: push buttons, menu items,
// headers, tabs, progress bars and scroll-bar parts.
#include "ZOVEKQtManager.h"
#include "colorscheme/uicolorscheme.h"
#include "paintprobe.h"
#include "protocol/properties.h"
#include "resources/resourcebundles.h"
#include "spectrumstyle/complexgeometry.h"
#include "spectrumstyle/qspectrumstyle.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QMenu>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QTableView>

#include <memory>

using namespace ZOVEKQtManager;
using namespace PaintProbe;
using S = UIColorScheme;

namespace {

// The orientation follows the shape of the rectangle, so a caller picks a vertical bar by passing
// a tall one: 12 x 101 is vertical and 101 x 12 horizontal. A square rectangle counts as
// horizontal. A minimum equal to the maximum, as in busyStripesMove, describes a busy bar.
QStyleOptionProgressBar progressOption(const QRect &rect, int minimum, int maximum, int progress)
{
    QStyleOptionProgressBar bar;
    bar.rect = rect;
    bar.state = QStyle::State_Enabled;
    bar.minimum = minimum;
    bar.maximum = maximum;
    bar.progress = progress;
    bar.orientation = rect.height() > rect.width() ? Qt::Vertical : Qt::Horizontal;
    // The orientation field and the State_Horizontal bit say the same thing twice and have to
    // agree. A test that turns the bar afterwards must change both, as progressLabel does.
    if (bar.orientation == Qt::Horizontal)
        bar.state |= QStyle::State_Horizontal;
    return bar;
}

// Gives an enabled, unselected tab. Callers add further state bits or lower the version on the
// returned copy, and the position tells the style which ends of the row the tab closes.
QStyleOptionTab tabOption(const QRect &rect, QStyleOptionTab::TabPosition position)
{
    QStyleOptionTab tab;
    tab.rect = rect;
    tab.position = position;
    tab.state = QStyle::State_Enabled;
    return tab;
}

// An icon of one opaque colour lets a test tell icon pixels from text pixels by colour alone. The
// fill is needed because a new QPixmap has undefined content.
QPixmap solidPixmap(const QSize &size, const QColor &color)
{
    QPixmap pixmap(size);
    pixmap.fill(color);
    return pixmap;
}

} // namespace

// Each test fills a style option by hand, has the shared style draw one control element into an
// image and then looks at single pixels, ink bounds or the ink colour. QtTest runs initTestCase
// first and the other slots after it. A slot whose name ends in _data is not a test of its own: it
// fills the rows for the test with the same name, which then runs once for each row.
class TestControlPainting : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void pushButtonCaptionColor_data();
    void pushButtonCaptionColor();
    void pushButtonIconLayout();
    void flatButtonHasNoBevel();
    void toolButtonLabel_data();
    void toolButtonLabel();
    void comboBoxLabel();
    void sizeGripInTheCorner();
    void menuItemTextColor_data();
    void menuItemTextColor();
    void subMenuArrow();
    void headerSectionSharesLines_data();
    void headerSectionSharesLines();
    void tabsFormOneRow();
    void busyStripeOffset_data();
    void busyStripeOffset();
    void busyStripesMove();
    void determinateFill_data();
    void determinateFill();
    void progressLabel();
    void scrollBarArrowBox();
    void scrollBarPagesDrawNothing();
    void badOptionsDrawNothing();

private:
    // Owns the one style that the tests share. busyStripesMove calls it through this pointer
    // because the event filter and animation clock functions it needs are not part of the QStyle
    // interface.
    std::unique_ptr<QSpectrumStyle> spectrum;
    // Non-owning view of the same object for plain drawControl calls. It is null until
    // initTestCase has succeeded, and it stays valid as long as the owner above keeps the style.
    const QStyle *style = nullptr;
};

// Builds what the tests share, in order: icons, colours, then the style. If a check fails here,
// QtTest runs none of the test functions, so none of them meets the null style pointer.
void TestControlPainting::initTestCase()
{
    // The size grip's icon comes from the library's icon bundle.
    RegisterIconBundle();
    // The _data functions copy colours out of the scheme into their rows, so the scheme has to be
    // filled before the first of them runs.
    QtManager::SetupUIColorScheme(0.5);
    QVERIFY(S::SchemeReady);
    spectrum = std::make_unique<QSpectrumStyle>(false);
    style = spectrum.get();
}

// The rows fix which colour wins. Focus gives the focus colour unless the button is pressed or
// flat. A modal button takes the background colour when hovered or pressed, but focus comes before
// hover. In the remaining cases the caption keeps the palette's button text.
void TestControlPainting::pushButtonCaptionColor_data()
{
    QTest::addColumn<bool>("flat");
    QTest::addColumn<bool>("modal");
    QTest::addColumn<int>("state");
    QTest::addColumn<QColor>("expected");

    // Kept as int so that combining them with | gives an int again. Or-ing the enumerators
    // themselves would give a QStyle::State, and a row value must have exactly the type of its
    // column.
    const int enabled = QStyle::State_Enabled;
    const int focus = QStyle::State_HasFocus;
    const int hover = QStyle::State_MouseOver;
    const int sunken = QStyle::State_Sunken;
    const QColor palette = Qt::blue; // the option palette's button text in this test
    QTest::newRow("plain") << false << false << enabled << palette;
    QTest::newRow("focused") << false << false << (enabled | focus) << S::FocusedButtonTextColor;
    QTest::newRow("focused and pressed") << false << false << (enabled | focus | sunken) << palette;
    QTest::newRow("focused flat") << true << false << (enabled | focus) << palette;
    QTest::newRow("hovered modal") << false << true << (enabled | hover) << S::BackgroundColor;
    QTest::newRow("hovered modal with focus")
        << false << true << (enabled | hover | focus) << S::FocusedButtonTextColor;
    // No hover bit is set here: being pressed is enough to change the caption of a modal button.
    QTest::newRow("pressed modal") << false << true << (enabled | sunken) << S::BackgroundColor;
    QTest::newRow("hovered, not modal") << false << false << (enabled | hover) << palette;
}

// Only the label element is drawn and the button has no icon, so all the ink in the image belongs
// to the caption. That is why inkColor can be taken over the whole image.
void TestControlPainting::pushButtonCaptionColor()
{
    QFETCH(bool, flat);
    QFETCH(bool, modal);
    QFETCH(int, state);
    QFETCH(QColor, expected);

    QPushButton widget;
    // The modal flag travels on the widget and not in the option, so the widget has to be handed
    // to drawControl. Flatness, in contrast, is a feature bit of the option.
    widget.setProperty(IsModalButtonProperty, modal);
    QStyleOptionButton button;
    button.rect = QRect(0, 0, 120, 30);
    button.text = QStringLiteral("MMMM");
    button.state = QStyle::State(state);
    button.palette.setColor(QPalette::ButtonText, Qt::blue);
    if (flat)
        button.features |= QStyleOptionButton::Flat;
    const QImage image = paint(QSize(120, 30), [&](QPainter *painter) {
        style->drawControl(QStyle::CE_PushButtonLabel, &button, painter, &widget);
    });
    QVERIFY(sameColor(inkColor(image, image.rect()), expected, 2));
}

// Pins the icon to exact columns without knowing the font: the button's width is derived from the
// measured caption, so the spare space on both sides stays the same. The same option is then
// painted right to left.
void TestControlPainting::pushButtonIconLayout()
{
    // A caption whose bounding rectangle is 40 pixels wide in a 100-pixel button: icon and
    // caption (44 with its padding) are centred together.
    QStyleOptionButton button;
    button.text = QStringLiteral("Caption");
    button.state = QStyle::State_Enabled;
    button.icon = QIcon(solidPixmap(QSize(16, 16), Qt::red));
    button.iconSize = QSize(16, 16);
    button.palette.setColor(QPalette::ButtonText, Qt::blue);
    // The label is painted into an image, so the metrics are taken from a painter on an image too.
    // Metrics for a device with another resolution could give another caption width and shift the
    // expected columns.
    QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter fontProbe(&probe);
    button.fontMetrics = QFontMetrics(fontProbe.font());
    fontProbe.end();
    // The caption is measured with mnemonic handling, in a rectangle of 1000 pixels that is far
    // wider than the text, so that the result is the caption's natural width.
    const int flags = Qt::AlignVCenter | Qt::TextShowMnemonic;
    const int captionWidth
        = button.fontMetrics.boundingRect(QRect(0, 0, 1000, 30), flags, button.text).width();
    // 60 pixels beside the caption: at a 40-pixel caption the button is the 100-pixel one.
    const int width = captionWidth + 60;
    // For a caption of w pixels, icon and padded caption take 16 + w + 4 pixels. Centred in w + 60
    // they leave (w + 60 - w - 20) / 2 = 20 on the left, so the icon starts at column 20 whatever
    // w is.
    button.rect = QRect(0, 0, width, 30);

    const QImage image = paint(QSize(width, 30), [&](QPainter *painter) {
        style->drawControl(QStyle::CE_PushButtonLabel, &button, painter, nullptr);
    });
    // The icon spans columns 20 to 35, vertically centred (rows 7 to 22).
    QVERIFY(sameColor(pixel(image, 20, 7), Qt::red));
    // Two opposite corners are checked inside the icon, then the pixels just outside its left,
    // right and top edges. An icon shifted sideways or upwards by one pixel would therefore fail.
    QVERIFY(sameColor(pixel(image, 35, 22), Qt::red));
    QVERIFY(isBlank(image, 19, 15));
    QVERIFY(isBlank(image, 36, 15));
    QVERIFY(isBlank(image, 20, 6));
    // The caption starts at column 40 (icon right + 5) and is drawn in its colour.
    QVERIFY(isEmpty(image.copy(36, 0, 4, 30)));
    QVERIFY(sameColor(inkColor(image, QRect(40, 0, width - 40, 30)), Qt::blue, 2));

    // Right to left: the icon rectangle is mirrored.
    button.direction = Qt::RightToLeft;
    const QImage mirrored = paint(QSize(width, 30), [&](QPainter *painter) {
        style->drawControl(QStyle::CE_PushButtonLabel, &button, painter, nullptr);
    });
    // Column x is mirrored to width - 1 - x: the icon's columns 20 and 35 become width - 21 and
    // width - 36, and the blank column 36 beside it becomes width - 37.
    QVERIFY(sameColor(pixel(mirrored, width - 21, 15), Qt::red));
    QVERIFY(sameColor(pixel(mirrored, width - 36, 15), Qt::red));
    QVERIFY(isBlank(mirrored, width - 37, 15));
}

// The normal button is painted first as a control. It proves that this option does produce a
// bevel, so that the empty second image can be put down to the Flat feature alone.
void TestControlPainting::flatButtonHasNoBevel()
{
    QStyleOptionButton button;
    button.rect = QRect(0, 0, 80, 26);
    button.state = QStyle::State_Enabled;
    const QImage bevel = paint(QSize(80, 26), [&](QPainter *painter) {
        style->drawControl(QStyle::CE_PushButtonBevel, &button, painter, nullptr);
    });
    QVERIFY(!isEmpty(bevel));
    button.features = QStyleOptionButton::Flat;
    const QImage flat = paint(QSize(80, 26), [&](QPainter *painter) {
        style->drawControl(QStyle::CE_PushButtonBevel, &button, painter, nullptr);
    });
    QVERIFY(isEmpty(flat));
}

// A lone icon is centred in the button: (60 - 16) / 2 = 22 across and (50 - 16) / 2 = 17 down. In
// the combined styles it is centred in its own strip instead: (22 - 16) / 2 = 3 rows from the top,
// or (24 - 16) / 2 = 4 columns from the left.
void TestControlPainting::toolButtonLabel_data()
{
    QTest::addColumn<int>("buttonStyle");
    QTest::addColumn<bool>("rightToLeft");
    // A null rectangle in the icon or text column means that this part must not be painted at all,
    // which the test checks as strictly as a position.
    QTest::addColumn<QRect>("icon");
    QTest::addColumn<QRect>("textArea");

    // A 60 x 50 button with a 16 x 16 icon.
    QTest::newRow("icon only") << int(Qt::ToolButtonIconOnly) << false << QRect(22, 17, 16, 16)
                               << QRect();
    QTest::newRow("text only") << int(Qt::ToolButtonTextOnly) << false << QRect()
                               << QRect(0, 0, 60, 50);
    // Under: the icon centred in the top 22 rows, the text below them.
    QTest::newRow("text under icon") << int(Qt::ToolButtonTextUnderIcon) << false
                                     << QRect(22, 3, 16, 16) << QRect(0, 21, 60, 28);
    // Beside: the icon centred in the first 24 columns, the text after them.
    QTest::newRow("text beside icon") << int(Qt::ToolButtonTextBesideIcon) << false
                                      << QRect(4, 17, 16, 16) << QRect(24, 0, 36, 50);
    // The mirror image of the row before: the icon moves to 60 - 4 - 16 = 40, and the 36 text
    // columns that began at 24 now begin at 0.
    QTest::newRow("text beside icon, right to left")
        << int(Qt::ToolButtonTextBesideIcon) << true << QRect(40, 17, 16, 16)
        << QRect(0, 0, 36, 50);
}

// Sorts every painted pixel into icon or text by its colour and compares the bounds of both groups
// with the row. The icon must match exactly, the text only has to stay within its area.
void TestControlPainting::toolButtonLabel()
{
    QFETCH(int, buttonStyle);
    QFETCH(bool, rightToLeft);
    QFETCH(QRect, icon);
    QFETCH(QRect, textArea);

    QStyleOptionToolButton button;
    button.rect = QRect(0, 0, 60, 50);
    button.state = QStyle::State_Enabled;
    button.icon = QIcon(solidPixmap(QSize(16, 16), Qt::red));
    button.iconSize = QSize(16, 16);
    button.text = QStringLiteral("Tool");
    button.toolButtonStyle = Qt::ToolButtonStyle(buttonStyle);
    button.direction = rightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
    button.palette.setColor(QPalette::ButtonText, Qt::blue);
    const QImage image = paint(QSize(60, 50), [&](QPainter *painter) {
        style->drawControl(QStyle::CE_ToolButtonLabel, &button, painter, nullptr);
    });
    // Both start as null rectangles. Uniting a null rectangle with a pixel gives just that pixel,
    // so the first hit sets the bounds and a colour that never turns up leaves its rectangle null.
    QRect red;
    QRect blue;
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 60; ++x) {
            if (isBlank(image, x, y))
                continue;
            // Whatever is painted but not red counts as text, including the blended edges of
            // glyphs. A blended edge of the icon would land there as well, and the icon-only row
            // would fail on it.
            if (sameColor(pixel(image, x, y), Qt::red))
                red |= QRect(x, y, 1, 1);
            else
                blue |= QRect(x, y, 1, 1);
        }
    QCOMPARE(red, icon);
    QCOMPARE(blue.isNull(), textArea.isNull());
    // Glyphs may overhang their rectangle by a pixel of bearing.
    QVERIFY(textArea.isNull() || textArea.adjusted(-1, 0, 1, 0).contains(blue));
}

// Works from the edit field rectangle that the style gives a framed 120 x 22 combo box. The button
// text is blue, the icon red and the base green, so each of the three can be recognised by colour.
void TestControlPainting::comboBoxLabel()
{
    QStyleOptionComboBox combo;
    combo.rect = QRect(0, 0, 120, 22);
    combo.frame = true;
    combo.state = QStyle::State_Enabled;
    combo.currentText = QStringLiteral("Pixels");
    combo.currentIcon = QIcon(solidPixmap(QSize(16, 16), Qt::red));
    combo.iconSize = QSize(16, 16);
    combo.palette.setColor(QPalette::ButtonText, Qt::blue);
    combo.palette.setColor(QPalette::Base, Qt::green);
    // Captures the option by reference, so the second call sees the editable flag that is set
    // between the two paintings.
    const auto paintLabel = [&]() {
        return paint(QSize(120, 22), [&](QPainter *painter) {
            style->drawControl(QStyle::CE_ComboBoxLabel, &combo, painter, nullptr);
        });
    };
    // The edit field is (3, 3) to (100, 18); the icon cell is 20 pixels wide at its left.
    const QImage image = paintLabel();
    // The 16-pixel icon is centred in the 20-pixel cell that starts at column 3: 3 + (20 - 16) / 2
    // = 5, so it covers columns 5 to 20 and rows 3 to 18.
    QVERIFY(sameColor(pixel(image, 5, 3), Qt::red));
    QVERIFY(sameColor(pixel(image, 20, 18), Qt::red));
    // Column 21 still belongs to the icon cell. It stays blank here because only an editable combo
    // box gets the base colour behind its icon.
    QVERIFY(isBlank(image, 21, 10));
    QVERIFY(isEmpty(image.copy(101, 0, 19, 22)));
    QVERIFY(sameColor(inkColor(image, QRect(24, 3, 77, 16)), Qt::blue, 2));

    // Editable: the line edit shows the text; the icon cell has the field's base.
    combo.editable = true;
    const QImage editable = paintLabel();
    // The cell covers columns 3 to 22 and rows 3 to 18, and these are two opposite corners of it
    // that lie beside the icon. From column 23 on nothing may be painted, or the label would show
    // behind the line edit.
    QVERIFY(sameColor(pixel(editable, 3, 3), Qt::green));
    QVERIFY(sameColor(pixel(editable, 22, 18), Qt::green));
    QVERIFY(isEmpty(editable.copy(23, 0, 97, 22)));
}

// The grip stays in the bottom right corner in both layout directions; it is not mirrored.
void TestControlPainting::sizeGripInTheCorner()
{
    QStyleOption grip;
    grip.rect = QRect(0, 0, 30, 30);
    grip.state = QStyle::State_Enabled;
    for (Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        grip.direction = direction;
        const QImage image = paint(QSize(30, 30), [&](QPainter *painter) {
            style->drawControl(QStyle::CE_SizeGrip, &grip, painter, nullptr);
        });
        // A 10 x 10 icon whose top-left is at (right - 10, bottom - 10).
        QVERIFY(!isEmpty(image));
        // QRect::right() is 29 for a width of 30, so the icon starts at 29 - 10 = 19 and ends at
        // 28. The last row and the last column of the option's rectangle stay blank.
        QVERIFY(QRect(19, 19, 10, 10).contains(inkBounds(image)));
    }
}

// The accent colour needs both a drop-down menu and a checked item, and it then wins over the
// highlighted text colour. If one of the two is lacking, the palette decides: green for a selected
// item, blue otherwise.
void TestControlPainting::menuItemTextColor_data()
{
    QTest::addColumn<bool>("dropDown");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QColor>("expected");

    QTest::newRow("checked in a drop-down menu") << true << true << false << S::AccentColor;
    QTest::newRow("checked and selected in a drop-down menu")
        << true << true << true << S::AccentColor;
    // The wrapping in QColor matters: a bare Qt::green is a Qt::GlobalColor, which does not match
    // the QColor type of the column.
    QTest::newRow("selected, unchecked, drop-down") << true << false << true << QColor(Qt::green);
    QTest::newRow("checked in another menu") << false << true << false << QColor(Qt::blue);
}

// The property is set on the outer menu while the sub-menu is handed to the style, so the expected
// accent colour appears only if the marker is found through the chain of parents.
void TestControlPainting::menuItemTextColor()
{
    QFETCH(bool, dropDown);
    QFETCH(bool, checked);
    QFETCH(bool, selected);
    QFETCH(QColor, expected);

    // The drop-down marker sits on the outermost menu; the item is in its sub-menu.
    QMenu outer;
    outer.setProperty(IsDropDownMenuProperty, dropDown);
    QMenu *sub = outer.addMenu(QStringLiteral("More"));
    // Checks the premise of the test: addMenu makes the new menu a child of the outer one. Without
    // that link the marker could not be reached from the sub-menu.
    QCOMPARE(sub->parentWidget(), &outer);

    QStyleOptionMenuItem item;
    item.rect = QRect(0, 0, 200, 22);
    item.state = QStyle::State_Enabled;
    if (selected)
        item.state |= QStyle::State_Selected;
    item.checked = checked;
    item.checkType = QStyleOptionMenuItem::Exclusive;
    item.menuItemType = QStyleOptionMenuItem::Normal;
    item.text = QStringLiteral("MMMM");
    // Together with the fixed 18 pixels this puts the text at column 16 + 18 = 34. The columns 16
    // to 33 lie between the mark and the text and must stay blank.
    item.maxIconWidth = 16;
    // Transparent fills leave only the text in the text column.
    item.palette.setColor(QPalette::Base, Qt::transparent);
    item.palette.setColor(QPalette::Highlight, Qt::transparent);
    item.palette.setColor(QPalette::Text, Qt::blue);
    item.palette.setColor(QPalette::HighlightedText, Qt::green);
    const QImage image = paint(QSize(200, 22),
        [&](QPainter *painter) { style->drawControl(QStyle::CE_MenuItem, &item, painter, sub); });
    // The text column starts after the icon column (16 + 18).
    QVERIFY(isEmpty(image.copy(16, 0, 18, 22)));
    QVERIFY(sameColor(inkColor(image, QRect(34, 0, 150, 22)), expected, 2));
}

// The item has no text, no icon and a transparent base, so the arrow is the only ink in the image
// and its bounds can be read directly.
void TestControlPainting::subMenuArrow()
{
    QStyleOptionMenuItem item;
    item.rect = QRect(0, 0, 200, 22);
    item.state = QStyle::State_Enabled;
    item.menuItemType = QStyleOptionMenuItem::SubMenu;
    item.maxIconWidth = 16;
    item.palette.setColor(QPalette::Base, Qt::transparent);
    // The arrow box runs from (right - 11, middle - 3) to (right - 7, middle + 3) in both
    // directions; it points right, or left in right-to-left layouts.
    const QRect box(QPoint(188, 8), QPoint(192, 14));
    for (Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        item.direction = direction;
        const QImage image = paint(QSize(200, 22), [&](QPainter *painter) {
            style->drawControl(QStyle::CE_MenuItem, &item, painter, nullptr);
        });
        // One pixel of slack on each side leaves room for the smoothed edges of the arrow.
        QVERIFY(box.adjusted(-1, -1, 1, 1).contains(inkBounds(image)));
        const bool right = direction == Qt::LeftToRight;
        // The point of the arrow is at the middle row of the side it points to.
        QVERIFY(!isBlank(image, right ? 192 : 188, 11));
        QVERIFY(isBlank(image, right ? 188 : 192, 11));
        QVERIFY(sameColor(inkColor(image, box), S::TextStateColors[Normal], 3));
    }
}

// A section that is not the first grows one column to the left, onto column 9, where the section
// before it has its right-hand line. In a table view it also grows one row upwards to row 19, and
// the last section grows one column to the right. Neighbours thus share one line instead of
// drawing two side by side.
void TestControlPainting::headerSectionSharesLines_data()
{
    QTest::addColumn<bool>("inView");
    QTest::addColumn<int>("position");
    QTest::addColumn<QRect>("drawn");

    // The section's own rectangle is (10, 20) to (69, 39).
    QTest::newRow("middle, stand-alone")
        << false << int(QStyleOptionHeader::Middle) << QRect(QPoint(9, 20), QPoint(69, 39));
    QTest::newRow("beginning, stand-alone")
        << false << int(QStyleOptionHeader::Beginning) << QRect(QPoint(10, 20), QPoint(69, 39));
    QTest::newRow("middle, table view")
        << true << int(QStyleOptionHeader::Middle) << QRect(QPoint(9, 19), QPoint(69, 39));
    QTest::newRow("end, table view")
        << true << int(QStyleOptionHeader::End) << QRect(QPoint(9, 19), QPoint(70, 39));
}

// The option is the same for both kinds of header. Only the widget differs, so the extra row at
// the top must come from the style recognising the header of a table view.
void TestControlPainting::headerSectionSharesLines()
{
    QFETCH(bool, inView);
    QFETCH(int, position);
    QFETCH(QRect, drawn);

    QTableView view;
    QHeaderView standAlone(Qt::Horizontal);
    const QWidget *widget = inView ? static_cast<QWidget *>(view.horizontalHeader()) : &standAlone;
    QStyleOptionHeader header;
    header.rect = QRect(10, 20, 60, 20);
    header.state = QStyle::State_Enabled | QStyle::State_Horizontal;
    header.orientation = Qt::Horizontal;
    header.position = QStyleOptionHeader::SectionPosition(position);
    // The image leaves free pixels on all sides of the section, so lines drawn outside the
    // option's rectangle are not cut off and show up in the ink bounds.
    const QImage image = paint(QSize(100, 60), [&](QPainter *painter) {
        style->drawControl(QStyle::CE_HeaderSection, &header, painter, widget);
    });
    QCOMPARE(inkBounds(image), drawn);
    // The outline is the frame border on the drawn rectangle's edge.
    QVERIFY(sameColor(pixel(image, drawn.left(), 30), S::FrameBorderColors[Normal]));
    QVERIFY(sameColor(pixel(image, 40, drawn.top()), S::FrameBorderColors[Normal]));
}

// All three tabs go into one image, because the point is how they meet: between two neighbours
// there must be exactly one line. The seams lie at columns 39/40 and 79/80.
void TestControlPainting::tabsFormOneRow()
{
    QStyleOptionTab first = tabOption(QRect(0, 0, 40, 20), QStyleOptionTab::Beginning);
    QStyleOptionTab middle = tabOption(QRect(40, 0, 40, 20), QStyleOptionTab::Middle);
    QStyleOptionTab last = tabOption(QRect(80, 0, 40, 20), QStyleOptionTab::End);
    // The selected tab is checked even under the pointer.
    middle.state |= QStyle::State_Selected | QStyle::State_MouseOver;
    const QImage image = paint(QSize(120, 20), [&](QPainter *painter) {
        // Each tab gets its own drawControl call with its own rectangle, as in a real tab row, so
        // anything one tab paints outside its rectangle would show in its neighbour.
        for (const QStyleOptionTab *tab : {&first, &middle, &last})
            style->drawControl(QStyle::CE_TabBarTabShape, tab, painter, nullptr);
    });
    const QColor line = S::ButtonBorderColors[Normal];
    const QColor fill = S::ToolButtonFillColors[Normal];
    // Corners: a square corner covers its pixel almost fully, a rounded one hardly.
    // First tab, mask 2: rounded on the left, one pixel wider on the right so that its right
    // line falls under the clip and the middle tab's left line is the only one between them.
    QVERIFY(coverage(image, 0, 0) < 0.5);
    QVERIFY(sameColor(pixel(image, 0, 10), line));
    // The top line runs on to the first tab's last column, but further down column 39 shows plain
    // fill. The dividing line is in column 40 and belongs to the middle tab.
    QVERIFY(sameColor(pixel(image, 39, 0), line));
    QVERIFY(sameColor(pixel(image, 39, 10), fill));
    // Middle tab, mask 3: square corners, its own left line, no right line.
    QVERIFY(coverage(image, 40, 0) > 0.75);
    QVERIFY(sameColor(pixel(image, 40, 10), line));
    QVERIFY(sameColor(pixel(image, 79, 0), line));
    // The checked fill is expected although the hover bit is set as well, so selection takes
    // precedence over hover.
    QVERIFY(sameColor(pixel(image, 60, 10), S::ToolButtonFillColors[Checked]));
    QVERIFY(sameColor(pixel(image, 79, 10), S::ToolButtonFillColors[Checked]));
    // Last tab, mask 1: square on the left, rounded and closed on the right.
    QVERIFY(coverage(image, 80, 0) > 0.75);
    QVERIFY(sameColor(pixel(image, 100, 10), fill));
    QVERIFY(sameColor(pixel(image, 119, 10), line));
    QVERIFY(coverage(image, 119, 0) < 0.5);
}

// The stripes travel 32 pixels in 333 ms, rounded down: 100 * 32 / 333 = 9. Whole periods drop
// out, so 500 ms counts as 500 - 333 = 167 ms, and 167 * 32 / 333 = 16.
void TestControlPainting::busyStripeOffset_data()
{
    QTest::addColumn<qint64>("elapsed");
    QTest::addColumn<int>("offset");

    QTest::newRow("start") << qint64(0) << 0;
    QTest::newRow("100 ms") << qint64(100) << 9;
    QTest::newRow("one period") << qint64(333) << 0;
    QTest::newRow("two periods") << qint64(666) << 0;
    QTest::newRow("half a period later") << qint64(500) << 16;
}

void TestControlPainting::busyStripeOffset()
{
    QFETCH(qint64, elapsed);
    QTEST(BusyStripeOffset(elapsed), "offset");
}

// Compares an animated busy bar with a still one. The moved picture must be the still picture
// shifted by the offset that belongs to the moment of painting, and this has to hold for two
// different offsets.
void TestControlPainting::busyStripesMove()
{
    QStyleOptionProgressBar busy = progressOption(QRect(0, 0, 200, 16), 0, 0, 0);
    const auto paintBusy = [&](const QWidget *widget) {
        return paint(QSize(200, 16), [&](QPainter *painter) {
            style->drawControl(QStyle::CE_ProgressBarContents, &busy, painter, widget);
        });
    };
    // Without an animation the stripes stand at their origin: a pattern of period 32.
    const QImage still = paintBusy(nullptr);
    QVERIFY(sameColor(pixel(still, 100, 8), pixel(still, 132, 8), 0));
    // Half a period further the colour must differ. Without this check a plain fill would pass the
    // comparison above it.
    QVERIFY(!sameColor(pixel(still, 100, 8), pixel(still, 116, 8), 0));

    // An animated bar's stripes move on with the animation clock, read at paint time.
    QProgressBar bar;
    bar.setRange(0, 0);
    // The events are handed straight to the style's event filter, so the bar starts its animation
    // without a window ever being shown.
    QEvent show(QEvent::Show);
    spectrum->eventFilter(&bar, &show);
    QVERIFY(spectrum->isAnimating(&bar));
    // Both this start time and the readings in the loop come from the style's own animation clock,
    // so their difference is the elapsed time that BusyStripeOffset takes.
    const qint64 start = spectrum->animationStartTime(&bar);
    QSet<int> offsetsSeen;
    QElapsedTimer patience;
    patience.start();
    // Runs until two different offsets have been checked. The time limit keeps a stalled animation
    // from looping for ever; the count after the loop then fails.
    while (offsetsSeen.size() < 2 && patience.elapsed() < 5000) {
        // The clock is read before and after the painting, because the moment at which the style
        // reads it in between is not known. If both readings give the same offset, the painting
        // used that one. If they differ, the picture cannot be judged and is painted again at
        // once.
        const int before = BusyStripeOffset(spectrum->animationClockReading() - start);
        const QImage moved = paintBusy(&bar);
        const int after = BusyStripeOffset(spectrum->animationClockReading() - start);
        if (before != after)
            continue;
        // The offset is at most 31, so x - before stays at 9 or more, and the upper bound keeps
        // the probes clear of the right end. The stripes move to the right: column x shows what
        // the still bar has at x - before.
        for (int x = 40; x < 160; ++x)
            QVERIFY2(sameColor(pixel(moved, x, 8), pixel(still, x - before, 8), 0),
                qPrintable(QStringLiteral("column %1, offset %2").arg(x).arg(before)));
        offsetsSeen.insert(before);
        // In 37 ms the stripes move about 37 * 32 / 333 = 3.6 pixels, so the next round normally
        // meets a new offset.
        QTest::qWait(37);
    }
    QCOMPARE(offsetsSeen.size(), 2);
    // The counterpart of the Show event above, sent while the bar still exists.
    QEvent hide(QEvent::Hide);
    spectrum->eventFilter(&bar, &hide);
}

// Each of right-to-left and inverted moves the fill to the other end, where it starts at 101 - 50
// = 51; together they cancel out. A vertical bar starts at the bottom, so its plain fill covers
// rows 51 to 100 and its inverted one rows 0 to 49.
void TestControlPainting::determinateFill_data()
{
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<int>("progress");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<bool>("inverted");
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<QRect>("filled");

    // 50 % of 101 pixels is 50; the probes run along the middle of the bar.
    const QRect horizontal(0, 0, 101, 12);
    const QRect vertical(0, 0, 12, 101);
    QTest::newRow("left to right")
        << horizontal << 50 << 100 << false << false << QRect(0, 0, 50, 12);
    QTest::newRow("inverted") << horizontal << 50 << 100 << true << false << QRect(51, 0, 50, 12);
    QTest::newRow("right to left")
        << horizontal << 50 << 100 << false << true << QRect(51, 0, 50, 12);
    QTest::newRow("right to left, inverted")
        << horizontal << 50 << 100 << true << true << QRect(0, 0, 50, 12);
    QTest::newRow("vertical fills from the bottom")
        << vertical << 50 << 100 << false << false << QRect(0, 51, 12, 50);
    QTest::newRow("vertical, inverted")
        << vertical << 50 << 100 << true << false << QRect(0, 0, 12, 50);
    // Progress above the maximum is limited to the full bar. In the next row the maximum of -10
    // lies below the minimum of 0, and nothing is filled.
    QTest::newRow("beyond the maximum") << horizontal << 150 << 100 << false << false << horizontal;
    QTest::newRow("empty range") << horizontal << 50 << -10 << false << false << QRect();
    QTest::newRow("nothing done") << horizontal << 0 << 100 << false << false << QRect();
}

void TestControlPainting::determinateFill()
{
    QFETCH(QRect, rect);
    QFETCH(int, progress);
    QFETCH(int, maximum);
    QFETCH(bool, inverted);
    QFETCH(bool, rightToLeft);
    QFETCH(QRect, filled);

    QStyleOptionProgressBar bar = progressOption(rect, 0, maximum, progress);
    bar.invertedAppearance = inverted;
    bar.direction = rightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
    const QImage image = paint(rect.size(), [&](QPainter *painter) {
        style->drawControl(QStyle::CE_ProgressBarContents, &bar, painter, nullptr);
    });
    const bool isVertical = rect.height() > rect.width();
    // The probes leave out ten pixels at either end, because the rounded ends would make pixels
    // there blank or blended even inside the filled part.
    for (int along = 10; along < 91; ++along) {
        const QPoint p = isVertical ? QPoint(6, along) : QPoint(along, 6);
        // A null rectangle contains no point, so for the rows without a fill every probe has to be
        // blank.
        if (filled.contains(p))
            QVERIFY2(sameColor(pixel(image, p.x(), p.y()), S::ProgressColor),
                qPrintable(QStringLiteral("%1 should be filled").arg(along)));
        else
            QVERIFY2(isBlank(image, p.x(), p.y()),
                qPrintable(QStringLiteral("%1 should be empty").arg(along)));
    }
    // The fill keeps the rounded end of the bar.
    QVERIFY(isBlank(image, 0, 0));

    // Whatever the row, a disabled bar paints no contents at all.
    bar.state &= ~QStyle::State_Enabled;
    const QImage disabled = paint(rect.size(), [&](QPainter *painter) {
        style->drawControl(QStyle::CE_ProgressBarContents, &bar, painter, nullptr);
    });
    QVERIFY(isEmpty(disabled));
}

// The caption is drawn on horizontal bars only. The vertical bar keeps its text and textVisible,
// so its empty image comes from the orientation.
void TestControlPainting::progressLabel()
{
    QStyleOptionProgressBar bar = progressOption(QRect(0, 0, 100, 20), 0, 100, 50);
    bar.text = QStringLiteral("50%");
    bar.textVisible = true;
    bar.palette.setColor(QPalette::Text, Qt::blue);
    const QImage horizontal = paint(QSize(100, 20), [&](QPainter *painter) {
        style->drawControl(QStyle::CE_ProgressBarLabel, &bar, painter, nullptr);
    });
    QVERIFY(sameColor(inkColor(horizontal, horizontal.rect()), Qt::blue, 2));

    // Reuses the same option, so the orientation, the matching state bit and the rectangle are all
    // changed by hand; progressOption derived them only once.
    bar.orientation = Qt::Vertical;
    bar.state &= ~QStyle::State_Horizontal;
    bar.rect = QRect(0, 0, 20, 100);
    const QImage vertical = paint(QSize(20, 100), [&](QPainter *painter) {
        style->drawControl(QStyle::CE_ProgressBarLabel, &bar, painter, nullptr);
    });
    QVERIFY(isEmpty(vertical));
}

// The element alone picks the direction: with the same option the add-line button points down and
// the sub-line button up. The box follows from the button: 16 - 2 * 3 = 10 wide, and 4 high
// starting at (16 - 4) / 2 = 6.
void TestControlPainting::scrollBarArrowBox()
{
    // A 16 x 16 add-line button of a vertical bar: inset 3, a 10 x 4 box from (3, 6), a down
    // arrow in the scroll-bar arrow colours, and no button background.
    QStyleOptionSlider line;
    line.rect = QRect(0, 0, 16, 16);
    line.state = QStyle::State_Enabled;
    line.orientation = Qt::Vertical;
    const QImage down = paint(QSize(16, 16), [&](QPainter *painter) {
        style->drawControl(QStyle::CE_ScrollBarAddLine, &line, painter, nullptr);
    });
    const QRect box(3, 6, 10, 4);
    QVERIFY(box.adjusted(0, -1, 0, 1).contains(inkBounds(down)));
    // The containment check would also hold for a mere dot, so the width makes sure that the
    // chevron really spans most of its box.
    QVERIFY(inkBounds(down).width() >= 7);
    // Down: the point of the chevron is at the bottom middle, its arms at the top corners.
    QVERIFY(!isBlank(down, 8, 9));
    QVERIFY(isBlank(down, 8, 6));
    QVERIFY(!isBlank(down, 5, 7));
    QVERIFY(sameColor(inkColor(down, box), S::ArrowColors[Normal], 2));

    const QImage up = paint(QSize(16, 16), [&](QPainter *painter) {
        style->drawControl(QStyle::CE_ScrollBarSubLine, &line, painter, nullptr);
    });
    QVERIFY(!isBlank(up, 8, 6));
    QVERIFY(isBlank(up, 8, 9));
}

// Hover and pressed are both set, and still the page areas and the first and last parts leave the
// image empty.
void TestControlPainting::scrollBarPagesDrawNothing()
{
    QStyleOptionSlider bar;
    bar.rect = QRect(0, 0, 16, 100);
    bar.state = QStyle::State_Enabled | QStyle::State_MouseOver | QStyle::State_Sunken;
    for (QStyle::ControlElement element : {QStyle::CE_ScrollBarAddPage, QStyle::CE_ScrollBarSubPage,
             QStyle::CE_ScrollBarFirst, QStyle::CE_ScrollBarLast}) {
        const QImage image = paint(QSize(16, 100),
            [&](QPainter *painter) { style->drawControl(element, &bar, painter, nullptr); });
        QVERIFY(isEmpty(image));
    }
}

// Goes through three kinds of unusable option: none at all, one of the wrong type, and one of the
// right type but with too low a version. Each time the style must return without painting.
void TestControlPainting::badOptionsDrawNothing()
{
    const QStyle::ControlElement elements[]
        = {QStyle::CE_PushButtonBevel, QStyle::CE_PushButtonLabel, QStyle::CE_TabBarTabShape,
            QStyle::CE_TabBarTabLabel, QStyle::CE_ProgressBarGroove, QStyle::CE_ProgressBarContents,
            QStyle::CE_ProgressBarLabel, QStyle::CE_MenuItem, QStyle::CE_ToolButtonLabel,
            QStyle::CE_HeaderSection, QStyle::CE_HeaderLabel, QStyle::CE_SizeGrip,
            QStyle::CE_ScrollBarAddLine, QStyle::CE_ScrollBarSubLine, QStyle::CE_ScrollBarSlider,
            QStyle::CE_ComboBoxLabel, QStyle::CE_ShapedFrame};
    for (QStyle::ControlElement element : elements) {
        const QImage image = paint(QSize(60, 30),
            [&](QPainter *painter) { style->drawControl(element, nullptr, painter, nullptr); });
        QVERIFY2(isEmpty(image), qPrintable(QString::number(element)));
    }

    // Typed elements ignore an option of another type or of too old a version.
    QStyleOption plain;
    plain.rect = QRect(0, 0, 60, 30);
    plain.state = QStyle::State_Enabled;
    // Shorter than the list above: the groove, the size grip, the two line buttons and the shaped
    // frame are left out. The size grip, for one, does paint from a plain QStyleOption, as
    // sizeGripInTheCorner shows.
    const QStyle::ControlElement typed[]
        = {QStyle::CE_PushButtonBevel, QStyle::CE_PushButtonLabel, QStyle::CE_TabBarTabShape,
            QStyle::CE_TabBarTabLabel, QStyle::CE_ProgressBarContents, QStyle::CE_ProgressBarLabel,
            QStyle::CE_MenuItem, QStyle::CE_ToolButtonLabel, QStyle::CE_HeaderSection,
            QStyle::CE_HeaderLabel, QStyle::CE_ScrollBarSlider, QStyle::CE_ComboBoxLabel};
    for (QStyle::ControlElement element : typed) {
        const QImage image = paint(QSize(60, 30),
            [&](QPainter *painter) { style->drawControl(element, &plain, painter, nullptr); });
        QVERIFY2(isEmpty(image), qPrintable(QString::number(element)));
    }
    QStyleOptionTab oldTab = tabOption(QRect(0, 0, 60, 30), QStyleOptionTab::OnlyOneTab);
    // qstyleoption_cast gives null when the option's version is below that of the class asked for.
    // The object is complete; only its version number is lowered.
    oldTab.version = 2;
    QStyleOptionProgressBar oldBar = progressOption(QRect(0, 0, 60, 30), 0, 100, 50);
    oldBar.version = 1;
    // Both outdated options are drawn into the same image, so the single check at the end covers
    // the two of them.
    const QImage old = paint(QSize(60, 30), [&](QPainter *painter) {
        style->drawControl(QStyle::CE_TabBarTabShape, &oldTab, painter, nullptr);
        style->drawControl(QStyle::CE_ProgressBarContents, &oldBar, painter, nullptr);
    });
    QVERIFY(isEmpty(old));
}

// Provides main with an application object, which must exist before the widgets and pixmaps of the
// tests are created. The class with Q_OBJECT lives in a source file, so its moc output has to be
// included below it.
QTEST_MAIN(TestControlPainting)
#include "tst_controlpainting.moc"
