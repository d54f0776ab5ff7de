// Item text (elision, tab stops, button captions) and the rows of combo-box popups, recorded as
// the text runs and pixmaps that reach the paint engine.
#include "colorscheme/uicolorscheme.h"
#include "protocol/properties.h"
#include "spectrumstyle/combopopupdelegate.h"
#include "spectrumstyle/qspectrumstyle.h"

#include "paintrecorder.h"

#include <QtGui/QPainter>
#include <QtGui/QStandardItemModel>
#include <QtTest/QtTest>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QCommonStyle>
#include <QtWidgets/QItemDelegate>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

using namespace ZOVEKQtManager;
using S = UIColorScheme;
using Ops = std::vector<PaintOperation>;

// Draws item texts and combo-box popup rows through the style under test and checks the outcome in
// two ways: as text runs, lines and pixmaps caught by a recording device, or as pixels of an image
// where positions and blending matter. Small widgets forward one text to drawItemText from a real
// paint event, because the style looks at the widget behind the painter; popup rows go straight to
// the delegate with a hand-made option. One style object serves the whole run, created before the
// first test and deleted after the last. Colours and icons of the scheme are static, so a test
// that swaps one has to put it back before it can fail.
Q_DECLARE_METATYPE(QPalette::ColorRole)
Q_DECLARE_METATYPE(Qt::LayoutDirection)

namespace {

constexpr QChar Ellipsis(0x2026);
// Rows with data in this role are never the current item.
constexpr int NeverCurrentRole = Qt::UserRole + 10;

// A widget of the given kind whose paint event draws one item text through its style.
template<class Base>
class TextWidget : public Base
{
public:
    // In widget coordinates. It may be narrower than the widget, which lets a test force elision
    // without clipping anything.
    QRect textRect;
    int flags = Qt::AlignLeft | Qt::AlignVCenter;
    QString text;
    QPalette::ColorRole role = QPalette::WindowText;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // The base class depends on the template parameter, so its members are found only through
        // this->. The base's own paintEvent is not called, which leaves the item text as the sole
        // thing painted.
        this->style()->drawItemText(&painter, textRect, flags, this->palette(), true, text, role);
    }
};

// What a widget paints, rendered into a recording device; the painter's device stays the
// widget, as in a real paint event.
Ops renderTexts(QWidget *widget)
{
    RecordingDevice device(1, QSize(400, 200));
    // DrawChildren without DrawWindowBackground leaves the widget's background out.
    widget->render(&device, QPoint(), QRegion(), QWidget::DrawChildren);
    Ops texts;
    for (const PaintOperation &operation : device.operations())
        if (operation.kind == PaintOperation::Text)
            texts.push_back(operation);
    return texts;
}

QImage renderImage(QWidget *widget)
{
    QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels. Starting transparent also gives firstInkColumn an even
    // background to compare with, as the widget's own background is not rendered.
    image.fill(Qt::transparent);
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// The first column from x on that has ink, a pixel unlike the top-right corner's background;
// -1 when there is none.
int firstInkColumn(const QImage &image, int from)
{
    // The top-right pixel stands for the background, so the image must not be empty and no text
    // may reach that corner.
    const QRgb background = image.pixel(image.width() - 1, 0);
    // Columns form the outer loop, so the first hit is the leftmost ink and not merely the
    // topmost.
    for (int x = from; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (image.pixel(x, y) != background)
                return x;
    return -1;
}

// Joins the runs in paint order. A tab separates runs and is not part of one, so "A\tB" comes back
// as "AB".
QString joined(const Ops &texts)
{
    QString result;
    for (const PaintOperation &operation : texts)
        result += operation.text;
    return result;
}

Ops record(const std::function<void(QPainter *)> &paint)
{
    // The painter lives in an inner scope so that it has ended before the operations are read.
    // They are returned as a copy, since the device dies with this function.
    RecordingDevice device(1, QSize(400, 200));
    {
        QPainter painter(&device);
        paint(&painter);
    }
    return device.operations();
}

Ops ofKind(const Ops &operations, PaintOperation::Kind kind)
{
    Ops result;
    for (const PaintOperation &operation : operations)
        if (operation.kind == kind)
            result.push_back(operation);
    return result;
}

} // namespace

// QtTest runs the private slots in order of declaration, with initTestCase first and
// cleanupTestCase last. A slot ending in _data supplies the rows for the slot of the same name
// without that ending.
class TestItemText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void tabStopsFromTheRectangle();
    void tabbedTextTooWideEndsInEllipsis();
    void tabWithoutPropertyUsesDefaultStops();
    void buttonText_data();
    void buttonText();
    void multiLineLabelNotElided();
    void fittingTextStaysWhole();
    void tabulationPropertyTypes_data();
    void tabulationPropertyTypes();
    void sameTextPixelsAsQtDraws_data();
    void sameTextPixelsAsQtDraws();

    void popupSeparatorRow();
    void popupRows_data();
    void popupRows();
    void popupRowSize();
    void popupTabStops();
    void popupAccentIcon();
    void popupDelegateInstalled();

private:
    // Lent to widgets with setStyle, which takes no ownership. The widgets are local to their
    // tests and so are gone when cleanupTestCase deletes it.
    QSpectrumStyle *style = nullptr;
    // Builds the option a view would pass for a row. The row argument sets just the position; text
    // and icon come from the model index given to the delegate.
    QStyleOptionViewItem rowOption(const QComboBox &combo, int row) const;
};

void TestItemText::initTestCase()
{
    style = GetPrimaryStyle();
    QVERIFY(S::SchemeReady);
}

void TestItemText::cleanupTestCase()
{
    delete style;
}

void TestItemText::tabStopsFromTheRectangle()
{
    TextWidget<QWidget> widget;
    widget.setStyle(style);
    widget.resize(400, 30);
    widget.setProperty(TextTabulationProperty, QVariant::fromValue(QVector<int> {120}));
    // The left edge of 20 tells two readings of the stop apart: 120 counted from the widget puts B
    // at 120, counted from the rectangle it would be at 140.
    widget.textRect = QRect(20, 0, 300, 30);
    widget.text = QStringLiteral("A\tB");
    QCOMPARE(joined(renderTexts(&widget)), QStringLiteral("AB"));
    const QImage tabbed = renderImage(&widget);

    // B starts where a B drawn at x = 120 starts: 100 pixels from the rectangle's left edge.
    widget.setProperty(TextTabulationProperty, QVariant());
    // The invalid QVariant has removed the property, so the reference B is drawn without any
    // stops.
    widget.textRect = QRect(120, 0, 200, 30);
    widget.text = QStringLiteral("B");
    const QImage reference = renderImage(&widget);
    // Rules out -1, with which two blank images would compare equal below.
    QVERIFY(firstInkColumn(reference, 0) >= 120);
    // The search in the tabbed image starts at 60 to pass over the A, which is drawn at 20.
    QCOMPARE(firstInkColumn(tabbed, 60), firstInkColumn(reference, 0));
}

void TestItemText::tabbedTextTooWideEndsInEllipsis()
{
    TextWidget<QWidget> widget;
    widget.setStyle(style);
    widget.resize(400, 30);
    widget.setProperty(TextTabulationProperty, QVariant::fromValue(QVector<int> {60}));
    widget.textRect = QRect(0, 0, 120, 30);
    const QString text = QStringLiteral("Name\tA rather long description");
    widget.text = text;
    const QString shown = joined(renderTexts(&widget));
    QVERIFY2(shown.endsWith(Ellipsis), qPrintable(shown));
    // "Name" and the ellipsis make 5 characters, so more than 6 means that at least two characters
    // after the tab survived and the second column was not dropped as a whole.
    QVERIFY(shown.size() > 6);
    // Runs of text are recorded without the tab.
    QVERIFY(QString(text).remove(QLatin1Char('\t')).startsWith(shown.chopped(1)));
    // The longest such prefix: one more character would not fit.
    const QFontMetrics metrics(widget.font());
    // QFontMetrics expects the array of stops to end with a zero.
    int tabs[] = {60, 0};
    // If n characters are shown, n - 1 of them are text, and with the tab they cover n characters
    // of the original. Taking n + 2 and overwriting the last with the ellipsis leaves n + 1, one
    // more than shown. For "NameA r…", n is 8: left(10) is "Name\tA rat", which becomes "Name\tA
    // ra…".
    QString longer = text.left(shown.size() + 2); // the shown runs leave out the tab
    longer.back() = Ellipsis;
    QVERIFY(
        metrics.boundingRect(widget.textRect, widget.flags | Qt::TextExpandTabs, longer, 80, tabs)
            .width()
        > widget.textRect.width());
}

void TestItemText::tabWithoutPropertyUsesDefaultStops()
{
    TextWidget<QWidget> widget;
    widget.setStyle(style);
    widget.resize(400, 30);
    const QFontMetrics metrics(widget.font());
    const QString text = QStringLiteral("A\tBBBB");
    // Fits unless the tab is expanded to the 80-pixel stop.
    const int width = 80 + metrics.horizontalAdvance(QStringLiteral("BB"));
    // Checks the premise: were the plain characters already too wide, the ellipsis would say
    // nothing about tabs.
    QVERIFY(metrics.horizontalAdvance(QStringLiteral("ABBBB")) < width);
    widget.textRect = QRect(0, 0, width, 30);
    widget.text = text;
    const Ops texts = renderTexts(&widget);
    QVERIFY2(joined(texts).endsWith(Ellipsis), qPrintable(joined(texts)));
    QVERIFY(joined(texts).startsWith(QLatin1Char('A')));
}

void TestItemText::buttonText_data()
{
    QTest::addColumn<bool>("comboBox");
    QTest::addColumn<QPalette::ColorRole>("role");
    QTest::addColumn<bool>("elided");
    // Whole captions need both conditions, a push button and the ButtonText role. The two other
    // rows break one condition each and expect an ellipsis.
    QTest::newRow("push button caption whole") << false << QPalette::ButtonText << false;
    QTest::newRow("combo box caption elided") << true << QPalette::ButtonText << true;
    QTest::newRow("push button other role elided") << false << QPalette::WindowText << true;
}

void TestItemText::buttonText()
{
    QFETCH(bool, comboBox);
    QFETCH(QPalette::ColorRole, role);
    QFETCH(bool, elided);
    TextWidget<QPushButton> button;
    TextWidget<QComboBox> combo;
    // The two widgets are unrelated template instances, so the conditional needs a cast to their
    // common base. For the same reason the text fields are set on both, although one is painted.
    QWidget *widget = comboBox ? static_cast<QWidget *>(&combo) : &button;
    const QString text = QStringLiteral("A caption far too wide for its button");
    button.textRect = combo.textRect = QRect(0, 0, 60, 20);
    button.text = combo.text = text;
    button.role = combo.role = role;
    widget->setStyle(style);
    widget->resize(200, 20);
    const QString shown = joined(renderTexts(widget));
    if (elided) {
        QVERIFY2(shown.endsWith(Ellipsis), qPrintable(shown));
        QVERIFY(shown.size() < text.size());
    } else {
        // The runs are recorded unclipped, so the whole caption shows up here even though it is
        // far wider than 60 pixels.
        QCOMPARE(shown, text);
    }
}

void TestItemText::multiLineLabelNotElided()
{
    TextWidget<QLabel> label;
    label.setStyle(style);
    label.resize(200, 100);
    label.textRect = QRect(0, 0, 60, 100);
    label.flags = Qt::AlignLeft | Qt::AlignTop;
    // The first line alone would be elided at 60 pixels. The line break is what exempts the text,
    // and the second line has to come through as well.
    label.text = QStringLiteral("A first line far too wide\nshort");
    const QString shown = joined(renderTexts(&label));
    QVERIFY(!shown.contains(Ellipsis));
    QVERIFY(shown.contains(QStringLiteral("far too wide")));
    QVERIFY(shown.contains(QStringLiteral("short")));
}

void TestItemText::fittingTextStaysWhole()
{
    TextWidget<QLabel> label;
    label.setStyle(style);
    label.resize(200, 30);
    label.textRect = QRect(0, 0, 200, 30);
    label.text = QStringLiteral("Fits");
    QCOMPARE(joined(renderTexts(&label)), QStringLiteral("Fits"));
    label.text.clear();
    // An empty text must not reach the engine at all, not even as an empty run.
    QVERIFY(renderTexts(&label).empty());
}

// Rows mostly differ from the plain "left" row in one respect, so a failing name points to the
// feature: alignment, clipping, mnemonics, direction, script, line breaks or device pixel ratio.
void TestItemText::sameTextPixelsAsQtDraws_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::addColumn<QFont>("font");
    QTest::addColumn<qreal>("ratio");

    const auto vcentre = Qt::AlignVCenter;
    // The offset from the origin makes a text drawn relative to (0, 0) differ from the expected
    // pixels.
    const QRect wide(4, 3, 150, 25);
    const QFont plain;
    QFont bold;
    bold.setBold(true);
    QFont large;
    large.setPixelSize(17);
    large.setItalic(true);
    QFont underlined;
    underlined.setUnderline(true);
    const auto ltr = Qt::LeftToRight;
    const auto rtl = Qt::RightToLeft;
    const QString caption = QStringLiteral("Apply changes");
    const QString tooWide = QStringLiteral("A caption far too wide for it");
    QTest::newRow("left") << caption << int(Qt::AlignLeft | vcentre) << wide << ltr << plain << 1.0;
    QTest::newRow("right") << caption << int(Qt::AlignRight | vcentre) << wide << ltr << plain
                           << 1.0;
    // Odd width and height put the centre on a half pixel, so a different rounding shifts the
    // glyphs and fails the comparison.
    QTest::newRow("centre, odd height")
        << caption << int(Qt::AlignCenter) << QRect(3, 2, 141, 23) << ltr << plain << 1.0;
    QTest::newRow("bottom") << caption << int(Qt::AlignHCenter | Qt::AlignBottom) << wide << ltr
                            << bold << 1.0;
    QTest::newRow("top, larger font")
        << caption << int(Qt::AlignLeft | Qt::AlignTop) << wide << ltr << large << 1.0;
    // The rectangle is narrower than the text and only 10 pixels high, so glyphs are cut on
    // several sides. The next row draws the same caption with TextDontClip, where they must spill
    // over.
    QTest::newRow("clipped to the rectangle")
        << tooWide << int(Qt::AlignCenter) << QRect(10, 8, 60, 10) << ltr << plain << 1.0;
    QTest::newRow("not clipped") << tooWide << int(Qt::AlignCenter | Qt::TextDontClip)
                                 << QRect(40, 8, 60, 10) << ltr << plain << 1.0;
    QTest::newRow("mnemonics hidden")
        << QStringLiteral("&Open && close&") << int(Qt::AlignLeft | vcentre | Qt::TextHideMnemonic)
        << wide << ltr << plain << 1.0;
    QTest::newRow("mnemonic underlined")
        << QStringLiteral("&Open") << int(Qt::AlignLeft | vcentre | Qt::TextShowMnemonic) << wide
        << ltr << plain << 1.0;
    QTest::newRow("ampersand without mnemonic flags")
        << QStringLiteral("Fish & chips") << int(Qt::AlignLeft | vcentre) << wide << ltr << plain
        << 1.0;
    // Under a right-to-left painter AlignLeft is mirrored to the right edge. The next row adds
    // AlignAbsolute, which keeps it on the left.
    QTest::newRow("right to left")
        << caption << int(Qt::AlignLeft | vcentre) << wide << rtl << plain << 1.0;
    QTest::newRow("right to left, absolute")
        << caption << int(Qt::AlignLeft | Qt::AlignAbsolute | vcentre) << wide << rtl << plain
        << 1.0;
    QTest::newRow("forced left to right")
        << caption << int(Qt::AlignRight | vcentre | Qt::TextForceLeftToRight) << wide << rtl
        << plain << 1.0;
    QTest::newRow("Hebrew") << QString::fromUtf8(
        "\u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd")
                            << int(Qt::AlignRight | vcentre) << wide << rtl << plain << 1.0;
    QTest::newRow("Arabic and Latin")
        << QString::fromUtf8("\u0645\u0644\u0641 File 12") << int(Qt::AlignHCenter | vcentre)
        << wide << ltr << plain << 1.0;
    QTest::newRow("trailing space, right-aligned")
        << QStringLiteral("Save  ") << int(Qt::AlignRight | vcentre) << wide << ltr << plain << 1.0;
    QTest::newRow("underlined font")
        << caption << int(Qt::AlignLeft | vcentre) << wide << ltr << underlined << 1.0;
    QTest::newRow("two lines") << QStringLiteral("first\nsecond") << int(Qt::AlignCenter)
                               << QRect(4, 2, 150, 40) << ltr << plain << 1.0;
    QTest::newRow("tab") << QStringLiteral("a\tb") << int(Qt::AlignLeft | vcentre) << wide << ltr
                         << plain << 1.0;
    QTest::newRow("word wrap") << tooWide << int(Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap)
                               << QRect(4, 2, 60, 40) << ltr << plain << 1.0;
    QTest::newRow("ratio 2") << caption << int(Qt::AlignCenter) << QRect(3, 2, 141, 23) << ltr
                             << plain << 2.0;
    QTest::newRow("ratio 2, right to left")
        << caption << int(Qt::AlignRight | vcentre) << wide << rtl << bold << 2.0;
}

// Button text (never shortened) drawn by the host look, twice (laid out, then kept), and by
// QCommonStyle, which draws it with QPainter::drawText: the same pixels.
void TestItemText::sameTextPixelsAsQtDraws()
{
    QFETCH(QString, text);
    QFETCH(int, flags);
    QFETCH(QRect, rect);
    QFETCH(Qt::LayoutDirection, direction);
    QFETCH(QFont, font);
    QFETCH(qreal, ratio);
    QCommonStyle common;
    QPalette palette;
    palette.setColor(QPalette::ButtonText, QColor(30, 60, 90));
    const auto draw = [&](const QStyle *drawing) {
        // The logical size stays 160 x 48; at ratio 2 the image has 320 x 96 pixels and the same
        // rectangle covers twice as many each way.
        QImage image(QSize(160, 48) * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(QColor(250, 240, 230));
        QPainter painter(&image);
        painter.setLayoutDirection(direction);
        painter.setFont(font);
        drawing->drawItemText(&painter, rect, flags, palette, true, text, QPalette::ButtonText);
        return image;
    };
    const QImage expected = draw(&common);
    QImage blank(expected.size(), expected.format());
    blank.setDevicePixelRatio(ratio);
    blank.fill(QColor(250, 240, 230));
    // Without this check a rectangle outside the image would make two blank pictures pass as
    // equal.
    QVERIFY2(expected != blank, "the text draws something");
    QCOMPARE(draw(style), expected);
    // The repeat has the same text, font and rectangle, so it exercises the path that reuses an
    // earlier layout.
    QCOMPARE(draw(style), expected);
}

void TestItemText::tabulationPropertyTypes_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("tabAtStop"); // the second column starts at x = 150
    // 150 is no multiple of the default 80-pixel tab distance, so B cannot land there by chance
    // when the stops are ignored.
    QTest::newRow("vector") << QVariant::fromValue(QVector<int> {150}) << true;
    // QVariant converts no list to a QVector<int>: another type yields no stops.
    QTest::newRow("variant list: no stops") << QVariant(QVariantList {150}) << false;
    QTest::newRow("string does not convert: empty list") << QVariant(QStringLiteral("x")) << false;
    QTest::newRow("empty list") << QVariant::fromValue(QVector<int>()) << false;
}

void TestItemText::tabulationPropertyTypes()
{
    QFETCH(QVariant, value);
    QFETCH(bool, tabAtStop);
    TextWidget<QWidget> widget;
    widget.setStyle(style);
    widget.resize(400, 30);
    widget.text = QStringLiteral("B");
    widget.textRect = QRect(150, 0, 200, 30);
    // Measured before the property is set and with B alone, which gives the column where a B
    // placed at 150 has its first ink.
    const int stopInk = firstInkColumn(renderImage(&widget), 0);
    widget.textRect = QRect(0, 0, 300, 30);
    widget.setProperty(TextTabulationProperty, value);
    widget.text = QStringLiteral("A\tB");
    const QImage image = renderImage(&widget);
    // The search starts at 20 to skip the A. Comparing the equality with tabAtStop makes the rows
    // without stops fail if B does end up at 150.
    QCOMPARE(firstInkColumn(image, 20) == stopInk, tabAtStop);
}

QStyleOptionViewItem TestItemText::rowOption(const QComboBox &combo, int row) const
{
    QAbstractItemView *view = combo.view();
    QStyleOptionViewItem option;
    // initFrom fills in rectangle, state, palette and font metrics from the view, so the
    // assignments below have to come after it.
    option.initFrom(view);
    option.widget = view;
    option.rect = QRect(0, row * 20, 200, 20);
    option.state = QStyle::State_Enabled | QStyle::State_Active;
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    option.decorationSize = QSize(16, 16);
    option.features = QStyleOptionViewItem::HasDisplay;
    return option;
}

void TestItemText::popupSeparatorRow()
{
    QComboBox combo;
    combo.view()->setStyle(style);
    combo.addItems({QStringLiteral("One"), QStringLiteral("Two")});
    combo.insertSeparator(1);
    QSpectrumStyle::ComboPopupDelegate delegate(combo.view());
    const QModelIndex separator = combo.model()->index(1, 0);
    // The option offers 200 x 20, yet a separator reports its own fixed size.
    QCOMPARE(delegate.sizeHint(rowOption(combo, 1), separator), QSize(5, 5));
    const Ops ops = record([&](QPainter *p) { delegate.paint(p, rowOption(combo, 1), separator); });
    QVERIFY(ofKind(ops, PaintOperation::Text).empty());
    const Ops lines = ofKind(ops, PaintOperation::Line);
    QCOMPARE(int(lines.size()), 1);
    // The tool-bar separator's border grey, which still shows on the dark panels.
    QCOMPARE(lines[0].pen.color(), S::ButtonBorderColors[Normal]);
}

void TestItemText::popupRows_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("accent");
    QTest::addColumn<bool>("marked");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("indented");

    // Rows: 0 "Plain", 1 section title, 2 "Never current".
    QTest::newRow("current item") << 0 << 0 << true << true << false << true;
    QTest::newRow("other item") << 1 << 0 << false << false << false << true;
    QTest::newRow("current section title") << 1 << 1 << true << false << true << false;
    QTest::newRow("section title") << 0 << 1 << false << false << true << false;
    QTest::newRow("never current") << 2 << 2 << false << false << false << true;
}

void TestItemText::popupRows()
{
    QFETCH(int, current);
    QFETCH(int, row);
    QFETCH(bool, accent);
    QFETCH(bool, marked);
    QFETCH(bool, bold);
    QFETCH(bool, indented);

    QComboBox combo;
    combo.view()->setStyle(style);
    combo.addItems({QStringLiteral("Plain"), QStringLiteral("Title"), QStringLiteral("Never")});
    combo.setItemData(
        1, QString::fromLatin1(ComboBoxSectionTitleMarker), Qt::AccessibleDescriptionRole);
    combo.setItemData(2, true, NeverCurrentRole);
    combo.setCurrentIndex(current);
    QCOMPARE(combo.currentIndex(), current);

    // A check mark that the test can see; the host's own comes from its library.
    const QIcon savedCheckMark = S::MenuCheckMarkIcon;
    QPixmap mark(13, 13);
    mark.fill(Qt::red);
    S::MenuCheckMarkIcon = QIcon(mark);

    QSpectrumStyle::ComboPopupDelegate delegate(combo.view());
    const QStyleOptionViewItem option = rowOption(combo, row);
    const Ops ops
        = record([&](QPainter *p) { delegate.paint(p, option, combo.model()->index(row, 0)); });
    // Restored ahead of the comparisons, because a failing QCOMPARE leaves the function at once
    // and would skip it.
    S::MenuCheckMarkIcon = savedCheckMark;

    const Ops texts = ofKind(ops, PaintOperation::Text);
    QCOMPARE(int(texts.size()), 1);
    const QColor textColor = option.palette.color(QPalette::Active, QPalette::Text);
    QCOMPARE(texts[0].pen.color(), accent ? S::AccentColor : textColor);
    QCOMPARE(texts[0].font.bold(), bold);
    // Ordinary rows leave the 16-pixel check-mark column free even when they have no mark; titles
    // start further left.
    QCOMPARE(texts[0].origin.x() >= 16, indented);

    const Ops pixmaps = ofKind(ops, PaintOperation::Pixmap);
    QCOMPARE(int(pixmaps.size()), marked ? 1 : 0);
    // Halves are taken as integers: x is 16 / 2 - 13 / 2 = 8 - 6 = 2, and y within the row is 20 /
    // 2 - 6 = 4.
    if (marked) {
        // Centred in the 16-pixel column on the left, as QStyle centres item pixmaps.
        QCOMPARE(pixmaps[0].rect, QRectF(2, row * 20 + 4, 13, 13));
    }
}

void TestItemText::popupRowSize()
{
    QComboBox combo;
    // The second entry has no text. Its height must still hold a line of the font plus 6 pixels,
    // so it does not collapse.
    combo.addItems({QStringLiteral("Entry"), QString()});
    QSpectrumStyle::ComboPopupDelegate delegate(combo.view());
    QItemDelegate plain;
    for (int row : {0, 1}) {
        const QStyleOptionViewItem option = rowOption(combo, row);
        const QModelIndex index = combo.model()->index(row, 0);
        // Qt's own delegate measures the same option and index, which keeps the expected sizes
        // independent of the platform font.
        const QSize base = plain.sizeHint(option, index);
        const QSize size = delegate.sizeHint(option, index);
        QCOMPARE(size.width(), base.width() + 16);
        QCOMPARE(size.height(), qMax(base.height() + 4, option.fontMetrics.height() + 6));
        QVERIFY(size.height() >= option.fontMetrics.height() + 6);
    }
}

void TestItemText::popupTabStops()
{
    QComboBox combo;
    combo.resize(200, 20);
    combo.addItems({QStringLiteral("A\tB")});
    combo.view()->setProperty(TextTabulationProperty, QVariant::fromValue(QVector<int> {100}));
    QSpectrumStyle::ComboPopupDelegate delegate(combo.view());
    const QStyleOptionViewItem option = rowOption(combo, 0);
    const QModelIndex index = combo.model()->index(0, 0);
    QImage row(200, 20, QImage::Format_ARGB32_Premultiplied);
    row.fill(Qt::transparent);
    {
        QPainter painter(&row);
        delegate.paint(&painter, option, index);
    }
    // Display text starts after the check-mark column and the delegate's margin; the stop
    // counts from the margin plus 2.
    const int margin = combo.view()->style()->pixelMetric(QStyle::PM_FocusFrameHMargin);
    const int textLeft = 16 + margin + 1;
    // The margin cancels out: 16 + margin + 1 + 100 - margin - 2 = 115, so B is expected at 115
    // whatever the style's margin is.
    const int bX = textLeft + 100 - (margin + 2);
    QImage reference(200, 20, QImage::Format_ARGB32_Premultiplied);
    reference.fill(Qt::transparent);
    {
        QPainter painter(&reference);
        painter.setFont(option.font);
        painter.drawText(QRectF(bX, 0, 60, 20), Qt::AlignLeft | Qt::AlignVCenter, "B");
    }
    // Starting 40 pixels into the text skips the A at its beginning.
    QCOMPARE(firstInkColumn(row, textLeft + 40), firstInkColumn(reference, 0));

    // The row is measured with the same stops instead of the 80-pixel tab distance.
    QItemDelegate plain;
    // The plain delegate puts B at 80 and this one at 100 - (margin + 2), so the width grows by
    // the difference plus the check-mark column. A margin of 2 would give 96 - 80 + 16 = 32 pixels
    // more.
    QCOMPARE(delegate.sizeHint(option, index).width(),
        plain.sizeHint(option, index).width() + 16 + (100 - (margin + 2) - 80));
}

void TestItemText::popupAccentIcon()
{
    QComboBox combo;
    QPixmap icon(16, 16);
    // Half-transparent and unlike the accent colour, so the test can tell a recoloured icon from
    // the original and from one that lost its alpha.
    icon.fill(QColor(10, 200, 30, 128));
    combo.addItem(QIcon(icon), QStringLiteral("Coloured"));
    combo.setProperty(HiliteActiveIconProperty, true);
    combo.setCurrentIndex(0);
    QSpectrumStyle::ComboPopupDelegate delegate(combo.view());
    QImage image(200, 20, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        delegate.paint(&painter, rowOption(combo, 0), combo.model()->index(0, 0));
    }
    // The icon is the silhouette of the original in the accent colour, alpha kept.
    int found = 0;
    // Scans the middle of the row from the end of the check-mark column on. Pixels with the icon's
    // alpha of 128 are the ones judged.
    for (int x = 16; x < 60; ++x) {
        const QColor pixel = image.pixelColor(x, 10);
        if (pixel.alpha() == 128) {
            // Within the rounding of the painter's premultiplied blending.
            QVERIFY(qAbs(pixel.red() - S::AccentColor.red()) <= 1);
            QVERIFY(qAbs(pixel.green() - S::AccentColor.green()) <= 1);
            QVERIFY(qAbs(pixel.blue() - S::AccentColor.blue()) <= 1);
            ++found;
        }
    }
    // Guards against a loop that checked nothing. The icon is 16 wide, so 10 matches leave room
    // for its exact position.
    QVERIFY(found >= 10);
}

void TestItemText::popupDelegateInstalled()
{
    QComboBox combo;
    combo.setStyle(style);
    combo.addItems({QStringLiteral("One")});
    // Polishing the view directly installs the delegate without showing a popup.
    style->polish(combo.view());
    QVERIFY(dynamic_cast<QSpectrumStyle::ComboPopupDelegate *>(combo.view()->itemDelegate()));
}

QTEST_MAIN(TestItemText)
#include "tst_itemtext.moc"
