// Widget kinds whose base-style painting showed nothing or could not be read in the host look:
// title bars and their icons, tool-bar separators, tab positions, header captions, vertical
// progress bars, tick marks and dials, right-to-left tabs and spin boxes, the focus frame of
// item views, splitter handles and command links. Painted through the public QStyle interface.
#include "ZOVEKQtManager.h"
#include "colorscheme/colorramp.h"
#include "colorscheme/uicolorscheme.h"
#include "paintprobe.h"
#include "spectrumstyle/qspectrumstyle.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCommandLinkButton>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QListView>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QTabBar>

#include <memory>

using namespace ZOVEKQtManager;
using namespace PaintProbe;
using S = UIColorScheme;

namespace {

// The four brightness levels the colour scheme is anchored at.
void addLevelRows()
{
    QTest::addColumn<double>("brightness");
    QTest::newRow("light") << 1.0;
    QTest::newRow("medium-light") << 0.502;
    QTest::newRow("medium-dark") << 0.5;
    QTest::newRow("dark") << 0.0;
}

// WCAG's contrast ratio of two opaque colours.
double contrast(const QColor &a, const QColor &b)
{
    const auto luminance = [](const QColor &c) {
        const auto channel = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF())
            + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The pixels of area, painted over the background, with the highest contrast to it.
double strongestContrast(const QImage &image, const QRect &area)
{
    QImage over(image.size(), QImage::Format_ARGB32_Premultiplied);
    over.fill(S::BackgroundColor);
    QPainter painter(&over);
    painter.drawImage(0, 0, image);
    painter.end();
    double best = 1.0;
    const QRect r = area & image.rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            best = std::max(best, contrast(pixel(over, x, y), S::BackgroundColor));
    return best;
}

// Whether a pixel of area shows color, fully or nearly fully covered (curves and glyph edges).
bool containsColor(const QImage &image, const QRect &area, const QColor &color)
{
    const QRect r = area & image.rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb rgb = image.pixel(x, y);
            if (qAlpha(rgb) < 240)
                continue;
            QColor ink = QColor::fromRgba(qUnpremultiply(rgb));
            ink.setAlpha(255);
            if (sameColor(ink, color, 4))
                return true;
        }
    return false;
}

QStyleOptionTab tabOption(
    const QRect &rect, QStyleOptionTab::TabPosition position, QTabBar::Shape shape)
{
    QStyleOptionTab tab;
    tab.rect = rect;
    tab.state = QStyle::State_Enabled;
    tab.position = position;
    tab.shape = shape;
    return tab;
}

QStyleOptionSlider dialOption(bool focused)
{
    QStyleOptionSlider dial;
    dial.rect = QRect(0, 0, 60, 60);
    dial.state = QStyle::State_Enabled | (focused ? QStyle::State_HasFocus : QStyle::State_None);
    dial.minimum = 0;
    dial.maximum = 100;
    dial.sliderPosition = 30;
    dial.sliderValue = 30;
    dial.upsideDown = true;
    dial.tickInterval = 10;
    dial.subControls = QStyle::SC_All;
    dial.palette = S::DefaultPalette;
    return dial;
}

} // namespace

class TestWindowParts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    void titleBarIconsFollowScheme_data();
    void titleBarIconsFollowScheme();
    void titleBarButtonsAreEnabled();
    void toolBarSeparatorCrossesToolBar_data();
    void toolBarSeparatorCrossesToolBar();
    void tabWidgetFrameFacesTabs_data();
    void tabWidgetFrameFacesTabs();
    void verticalTabsJoinInAColumn();
    void mirroredTabsCloseTheirOuterEdges();
    void headerReservesArrowSpaceOnSortedSectionOnly();
    void headerCaptionElides();
    void verticalProgressBarIsAPill();
    void tickMarksAndDialStandOut_data();
    void tickMarksAndDialStandOut();
    void focusedDialShowsAccent();
    void mirroredSpinBoxSeparatorFacesField();
    void currentItemShowsFocusFrame();
    void splitterHandleHasWidthAndGrip();
    void commandLinkIsFlat();

private:
    QImage paintComplex(QStyle::ComplexControl control, const QStyleOptionComplex *option,
        const QWidget *widget, const QSize &size) const
    {
        return paint(size, [&](QPainter *painter) {
            style->drawComplexControl(control, option, painter, widget);
        });
    }

    std::unique_ptr<QSpectrumStyle> spectrum;
    const QStyle *style = nullptr;
};

void TestWindowParts::init()
{
    // Tests of a level table set their level; the others run at the medium-dark one.
    QtManager::SetupUIColorScheme(0.5);
    if (!spectrum)
        spectrum = std::make_unique<QSpectrumStyle>(false);
    style = spectrum.get();
}

void TestWindowParts::titleBarIconsFollowScheme_data()
{
    addLevelRows();
}

void TestWindowParts::titleBarIconsFollowScheme()
{
    QFETCH(double, brightness);
    QtManager::SetupUIColorScheme(brightness);
    // Dock widgets and MDI windows draw these glyphs on the panel: black ones vanish when dark.
    for (QStyle::StandardPixmap icon :
        {QStyle::SP_TitleBarCloseButton, QStyle::SP_DockWidgetCloseButton,
            QStyle::SP_TitleBarNormalButton, QStyle::SP_TitleBarMinButton}) {
        const QIcon glyph = style->standardIcon(icon);
        const QImage normal = glyph.pixmap(QSize(10, 10)).toImage();
        QVERIFY(!normal.isNull());
        QVERIFY2(sameColor(inkColor(normal, normal.rect()), S::TextStateColors[Normal], 2),
            qPrintable(inkColor(normal, normal.rect()).name()));
        const QImage disabled = glyph.pixmap(QSize(10, 10), QIcon::Disabled).toImage();
        QVERIFY(sameColor(inkColor(disabled, disabled.rect()), S::TextStateColors[Disabled], 2));
    }
    // A dock widget keeps its icons; after a change of brightness they show the new colours.
    const QIcon kept = style->standardIcon(QStyle::SP_DockWidgetCloseButton);
    QtManager::SetupUIColorScheme(0.0);
    const QImage later = kept.pixmap(QSize(10, 10)).toImage();
    QVERIFY(sameColor(inkColor(later, later.rect()), S::TextStateColors[Normal], 2));
}

void TestWindowParts::titleBarButtonsAreEnabled()
{
    // An MDI window's title bar with the pointer on its close button.
    QStyleOptionTitleBar bar;
    bar.rect = QRect(0, 0, 200, 22);
    bar.state = QStyle::State_Enabled | QStyle::State_Active | QStyle::State_MouseOver;
    bar.subControls = QStyle::SC_All;
    bar.activeSubControls = QStyle::SC_TitleBarCloseButton;
    bar.titleBarFlags = Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint;
    bar.text = QStringLiteral("Artboard");
    bar.palette = S::DefaultPalette;
    const QRect close
        = style->subControlRect(QStyle::CC_TitleBar, &bar, QStyle::SC_TitleBarCloseButton, nullptr);
    const QRect maximize
        = style->subControlRect(QStyle::CC_TitleBar, &bar, QStyle::SC_TitleBarMaxButton, nullptr);
    QVERIFY(close.isValid() && maximize.isValid());
    const QImage image = paintComplex(QStyle::CC_TitleBar, &bar, nullptr, QSize(200, 22));
    // The hovered button raises in the hover fill, not the disabled one; both glyphs are drawn
    // in the enabled text colour.
    QVERIFY(
        sameColor(pixel(image, close.left() + 2, close.top() + 2), S::ToolButtonFillColors[Hover]));
    QVERIFY(containsColor(image, close, S::TextStateColors[Normal]));
    QVERIFY(containsColor(image, maximize, S::TextStateColors[Normal]));
    QVERIFY(!containsColor(image, maximize, S::TextStateColors[Disabled]));
    // The active window's title bar has the checked fill.
    QVERIFY(sameColor(pixel(image, 100, 1), S::ToolButtonFillColors[Checked]));

    // A disabled window shows disabled glyphs.
    bar.state = QStyle::State_Active;
    const QImage disabled = paintComplex(QStyle::CC_TitleBar, &bar, nullptr, QSize(200, 22));
    QVERIFY(containsColor(disabled, maximize, S::TextStateColors[Disabled]));
    QVERIFY(!containsColor(disabled, maximize, S::TextStateColors[Normal]));
}

void TestWindowParts::toolBarSeparatorCrossesToolBar_data()
{
    QTest::addColumn<bool>("horizontalToolBar");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QRect>("line");

    // A horizontal tool bar's separator is narrow and tall, a vertical one's wide and low.
    QTest::newRow("horizontal tool bar")
        << true << QRect(0, 0, 6, 24) << QRect(QPoint(2, 2), QPoint(2, 20));
    QTest::newRow("vertical tool bar")
        << false << QRect(0, 0, 24, 6) << QRect(QPoint(2, 2), QPoint(20, 2));
}

void TestWindowParts::toolBarSeparatorCrossesToolBar()
{
    QFETCH(bool, horizontalToolBar);
    QFETCH(QRect, rect);
    QFETCH(QRect, line);
    QStyleOption option;
    option.rect = rect;
    option.state = QStyle::State_Enabled;
    if (horizontalToolBar)
        option.state |= QStyle::State_Horizontal;
    const QImage image = paint(rect.size(), [&](QPainter *painter) {
        style->drawPrimitive(QStyle::PE_IndicatorToolBarSeparator, &option, painter);
    });
    QCOMPARE(inkBounds(image), line);
    QVERIFY(sameColor(
        pixel(image, line.center().x(), line.center().y()), S::ButtonBorderColors[Normal]));
}

void TestWindowParts::tabWidgetFrameFacesTabs_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<int>("edge");

    QTest::newRow("north") << int(QTabBar::RoundedNorth) << false << int(Qt::TopEdge);
    QTest::newRow("south") << int(QTabBar::RoundedSouth) << false << int(Qt::BottomEdge);
    QTest::newRow("west") << int(QTabBar::RoundedWest) << false << int(Qt::LeftEdge);
    QTest::newRow("east") << int(QTabBar::TriangularEast) << false << int(Qt::RightEdge);
    // Right to left, west tabs stay on the left (Qt mirrors tab bars along their row only).
    QTest::newRow("west, right to left") << int(QTabBar::RoundedWest) << true << int(Qt::LeftEdge);
    QTest::newRow("south, right to left")
        << int(QTabBar::RoundedSouth) << true << int(Qt::BottomEdge);
}

void TestWindowParts::tabWidgetFrameFacesTabs()
{
    QFETCH(int, shape);
    QFETCH(bool, rightToLeft);
    QFETCH(int, edge);
    QStyleOptionTabWidgetFrame frame;
    frame.rect = QRect(30, 30, 100, 80);
    frame.state = QStyle::State_Enabled;
    frame.direction = rightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
    frame.shape = QTabBar::Shape(shape);
    const bool vertical = edge == Qt::LeftEdge || edge == Qt::RightEdge;
    // The bar is 21 pixels thick whichever way it runs.
    frame.tabBarSize = vertical ? QSize(21, 60) : QSize(60, 21);
    const QImage image = paint(QSize(160, 140), [&](QPainter *painter) {
        style->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, painter);
    });
    // The edge next to the tabs moves out behind the middle of the bar; the others stay, their
    // line one pixel inside the rectangle.
    const int reach = 10 - style->pixelMetric(QStyle::PM_TabBarBaseOverlap, &frame, nullptr);
    QRect expected = frame.rect.adjusted(1, 1, -1, -1);
    switch (edge) {
    case Qt::TopEdge:
        expected.setTop(expected.top() - reach);
        break;
    case Qt::BottomEdge:
        expected.setBottom(expected.bottom() + reach);
        break;
    case Qt::LeftEdge:
        expected.setLeft(expected.left() - reach);
        break;
    default:
        expected.setRight(expected.right() + reach);
        break;
    }
    QCOMPARE(inkBounds(image), expected);
}

void TestWindowParts::verticalTabsJoinInAColumn()
{
    // Three west tabs stacked from the top: one line between neighbours, rounded outer ends.
    QStyleOptionTab first
        = tabOption(QRect(0, 0, 20, 40), QStyleOptionTab::Beginning, QTabBar::RoundedWest);
    QStyleOptionTab middle
        = tabOption(QRect(0, 40, 20, 40), QStyleOptionTab::Middle, QTabBar::RoundedWest);
    QStyleOptionTab last
        = tabOption(QRect(0, 80, 20, 40), QStyleOptionTab::End, QTabBar::RoundedWest);
    middle.state |= QStyle::State_Selected;
    const QImage image = paint(QSize(20, 120), [&](QPainter *painter) {
        for (const QStyleOptionTab *tab : {&first, &middle, &last})
            style->drawControl(QStyle::CE_TabBarTabShape, tab, painter, nullptr);
    });
    const QColor line = S::ButtonBorderColors[Normal];
    const QColor fill = S::ToolButtonFillColors[Normal];
    // First tab: rounded at the top, its bottom line left to the middle tab.
    QVERIFY(coverage(image, 0, 0) < 0.5);
    QVERIFY(sameColor(pixel(image, 10, 0), line));
    QVERIFY(coverage(image, 0, 39) > 0.75);
    QVERIFY(sameColor(pixel(image, 10, 39), fill));
    // Middle tab: square corners, its own top line, checked fill down to its last row.
    QVERIFY(coverage(image, 0, 40) > 0.75);
    QVERIFY(sameColor(pixel(image, 10, 40), line));
    QVERIFY(sameColor(pixel(image, 10, 60), S::ToolButtonFillColors[Checked]));
    QVERIFY(sameColor(pixel(image, 10, 79), S::ToolButtonFillColors[Checked]));
    // Last tab: its own top line, rounded and closed at the bottom.
    QVERIFY(sameColor(pixel(image, 10, 80), line));
    QVERIFY(sameColor(pixel(image, 10, 119), line));
    QVERIFY(coverage(image, 0, 119) < 0.5);
    // Upright sides on every tab.
    for (int y : {20, 60, 100}) {
        QVERIFY(sameColor(pixel(image, 0, y), line));
        QVERIFY(sameColor(pixel(image, 19, y), line));
    }
}

void TestWindowParts::mirroredTabsCloseTheirOuterEdges()
{
    // Right to left the first tab is the rightmost one.
    QStyleOptionTab first
        = tabOption(QRect(80, 0, 40, 20), QStyleOptionTab::Beginning, QTabBar::RoundedNorth);
    QStyleOptionTab middle
        = tabOption(QRect(40, 0, 40, 20), QStyleOptionTab::Middle, QTabBar::RoundedNorth);
    QStyleOptionTab last
        = tabOption(QRect(0, 0, 40, 20), QStyleOptionTab::End, QTabBar::RoundedNorth);
    for (QStyleOptionTab *tab : {&first, &middle, &last})
        tab->direction = Qt::RightToLeft;
    const QImage image = paint(QSize(120, 20), [&](QPainter *painter) {
        for (const QStyleOptionTab *tab : {&first, &middle, &last})
            style->drawControl(QStyle::CE_TabBarTabShape, tab, painter, nullptr);
    });
    const QColor line = S::ButtonBorderColors[Normal];
    const QColor fill = S::ToolButtonFillColors[Normal];
    // The outer edges are closed and rounded at both ends of the row.
    QVERIFY(sameColor(pixel(image, 119, 10), line));
    QVERIFY(coverage(image, 119, 0) < 0.5);
    QVERIFY(sameColor(pixel(image, 0, 10), line));
    QVERIFY(coverage(image, 0, 0) < 0.5);
    // One line between neighbours: each tab draws its right line, and leaves its left one.
    QVERIFY(sameColor(pixel(image, 80, 10), fill));
    QVERIFY(sameColor(pixel(image, 79, 10), line));
    QVERIFY(sameColor(pixel(image, 40, 10), fill));
    QVERIFY(sameColor(pixel(image, 39, 10), line));
}

void TestWindowParts::headerReservesArrowSpaceOnSortedSectionOnly()
{
    QHeaderView header(Qt::Horizontal);
    header.setSortIndicatorShown(true);
    QStyleOptionHeader section;
    section.rect = QRect(0, 0, 80, 20);
    section.state = QStyle::State_Enabled | QStyle::State_Horizontal;
    section.position = QStyleOptionHeader::Beginning;
    section.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    section.text = QStringLiteral("Blend mode");
    // A section that is not the sorted one keeps its full label width.
    const QRect unsorted = style->subElementRect(QStyle::SE_HeaderLabel, &section, &header);
    QCOMPARE(unsorted, QRect(QPoint(5, 1), QPoint(76, 18)));
    section.sortIndicator = QStyleOptionHeader::SortDown;
    const QRect sorted = style->subElementRect(QStyle::SE_HeaderLabel, &section, &header);
    QCOMPARE(sorted, unsorted.adjusted(0, 0, -17, 0));
    // Every section of a sortable header is sized with room for the arrow.
    section.sortIndicator = QStyleOptionHeader::None;
    const QSize size
        = style->sizeFromContents(QStyle::CT_HeaderSection, &section, QSize(50, 20), &header);
    const QSize plain
        = style->sizeFromContents(QStyle::CT_HeaderSection, &section, QSize(50, 20), nullptr);
    QCOMPARE(size.width(), plain.width() + 17);
}

void TestWindowParts::headerCaptionElides()
{
    QStyleOptionHeader label;
    label.state = QStyle::State_Enabled | QStyle::State_Horizontal;
    label.textAlignment = Qt::AlignCenter;
    label.text = QStringLiteral("Blend mode");
    label.palette.setColor(QPalette::ButtonText, Qt::black);
    QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter measure(&probe);
    const QFontMetrics metrics = measure.fontMetrics();
    measure.end();
    const int fullWidth = metrics.horizontalAdvance(label.text);
    label.rect = QRect(0, 0, fullWidth - 12, 20);
    const QImage image = paint(label.rect.size(), [&](QPainter *painter) {
        style->drawControl(QStyle::CE_HeaderLabel, &label, painter, nullptr);
    });
    // The caption is shortened with an ellipsis rather than cut at both sides of its centre.
    const QString elided = metrics.elidedText(label.text, Qt::ElideRight, label.rect.width());
    QVERIFY(elided.endsWith(QChar(0x2026)));
    const QImage expected = paint(label.rect.size(), [&](QPainter *painter) {
        painter->setPen(Qt::black);
        painter->drawText(label.rect, Qt::AlignCenter, elided);
    });
    QCOMPARE(image, expected);

    // A caption that fits stays whole.
    label.rect.setWidth(fullWidth + 20);
    const QImage whole = paint(label.rect.size(), [&](QPainter *painter) {
        style->drawControl(QStyle::CE_HeaderLabel, &label, painter, nullptr);
    });
    const QImage wholeExpected = paint(label.rect.size(), [&](QPainter *painter) {
        painter->setPen(Qt::black);
        painter->drawText(label.rect, Qt::AlignCenter, label.text);
    });
    QCOMPARE(whole, wholeExpected);
}

void TestWindowParts::verticalProgressBarIsAPill()
{
    QStyleOptionProgressBar bar;
    bar.rect = QRect(0, 0, 12, 100);
    bar.state = QStyle::State_Enabled;
    bar.orientation = Qt::Vertical;
    bar.minimum = 0;
    bar.maximum = 100;
    bar.progress = 100;
    const QImage contents = paint(bar.rect.size(), [&](QPainter *painter) {
        style->drawControl(QStyle::CE_ProgressBarContents, &bar, painter, nullptr);
    });
    // Straight sides between ends rounded with half the thickness; an oval would leave the
    // sides open well away from its ends.
    for (int y : {10, 30, 50, 70, 90}) {
        QVERIFY2(
            sameColor(pixel(contents, 0, y), S::ProgressColor), qPrintable(QString::number(y)));
        QVERIFY(sameColor(pixel(contents, 11, y), S::ProgressColor));
    }
    QVERIFY(coverage(contents, 0, 0) < 0.5);
    QVERIFY(coverage(contents, 6, 0) > 0.75);
    const QImage groove = paint(bar.rect.size(), [&](QPainter *painter) {
        style->drawControl(QStyle::CE_ProgressBarGroove, &bar, painter, nullptr);
    });
    for (int y : {10, 50, 90})
        QVERIFY(sameColor(pixel(groove, 0, y), S::FrameBorderColors[Normal]));
    QVERIFY(isBlank(groove, 6, 50));
}

void TestWindowParts::tickMarksAndDialStandOut_data()
{
    addLevelRows();
}

void TestWindowParts::tickMarksAndDialStandOut()
{
    QFETCH(double, brightness);
    QtManager::SetupUIColorScheme(brightness);
    // Marks and the dial's outline need 3:1 against the background (non-text graphics).
    QStyleOptionSlider slider;
    slider.rect = QRect(0, 0, 200, 24);
    slider.orientation = Qt::Horizontal;
    slider.state = QStyle::State_Enabled | QStyle::State_Horizontal;
    slider.minimum = 0;
    slider.maximum = 100;
    slider.tickPosition = QSlider::TicksBelow;
    slider.tickInterval = 10;
    slider.subControls = QStyle::SC_SliderTickmarks;
    slider.palette = S::DefaultPalette;
    const QImage ticks = paintComplex(QStyle::CC_Slider, &slider, nullptr, slider.rect.size());
    QVERIFY(!isEmpty(ticks));
    QVERIFY2(strongestContrast(ticks, ticks.rect()) >= 3.0,
        qPrintable(QString::number(strongestContrast(ticks, ticks.rect()))));

    const QStyleOptionSlider dial = dialOption(false);
    const QImage image = paintComplex(QStyle::CC_Dial, &dial, nullptr, dial.rect.size());
    // The outline, crossed by the horizontal centre line left of the centre.
    const double outline = strongestContrast(image, QRect(0, 29, 12, 2));
    QVERIFY2(outline >= 3.0, qPrintable(QString::number(outline)));
    // The notches, outside the face below its centre on the left.
    QVERIFY(strongestContrast(image, QRect(0, 40, 8, 20)) >= 3.0);
}

void TestWindowParts::focusedDialShowsAccent()
{
    const QStyleOptionSlider unfocused = dialOption(false);
    const QStyleOptionSlider focused = dialOption(true);
    const QImage plain = paintComplex(QStyle::CC_Dial, &unfocused, nullptr, QSize(60, 60));
    const QImage cue = paintComplex(QStyle::CC_Dial, &focused, nullptr, QSize(60, 60));
    QVERIFY(!containsColor(plain, plain.rect(), S::AccentColor));
    // The outline of the face turns to the accent.
    QVERIFY(containsColor(cue, QRect(0, 29, 12, 2), S::AccentColor));
}

void TestWindowParts::mirroredSpinBoxSeparatorFacesField()
{
    QStyleOptionSpinBox spin;
    spin.rect = QRect(0, 0, 60, 20);
    spin.frame = true;
    spin.state = QStyle::State_Enabled;
    spin.direction = Qt::RightToLeft;
    spin.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    spin.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
    const QRect up = style->subControlRect(QStyle::CC_SpinBox, &spin, QStyle::SC_SpinBoxUp);
    const QImage image = paintComplex(QStyle::CC_SpinBox, &spin, nullptr, QSize(60, 20));
    // The buttons sit on the right; the separator runs between them and the field.
    QCOMPARE(up.right(), 58);
    QVERIFY(sameColor(pixel(image, up.left(), 5), S::FrameBorderColors[Normal]));
    QVERIFY(sameColor(pixel(image, up.left(), 15), S::FrameBorderColors[Normal]));
    QVERIFY(!sameColor(pixel(image, up.right(), 5), S::FrameBorderColors[Normal]));
}

void TestWindowParts::currentItemShowsFocusFrame()
{
    QListView view;
    QStyleOptionViewItem item;
    item.rect = QRect(0, 0, 80, 20);
    item.state = QStyle::State_Enabled | QStyle::State_HasFocus;
    item.text = QStringLiteral("Layer 1");
    item.features = QStyleOptionViewItem::HasDisplay;
    item.widget = &view;
    item.palette.setColor(QPalette::Text, Qt::black);
    const QImage image = paint(item.rect.size(), [&](QPainter *painter) {
        style->drawControl(QStyle::CE_ItemViewItem, &item, painter, &view);
    });
    // An accent frame around the whole cell.
    for (const QPoint &point : {QPoint(0, 10), QPoint(79, 10), QPoint(40, 0), QPoint(40, 19)})
        QVERIFY(sameColor(pixel(image, point.x(), point.y()), S::AccentColor));
    item.state &= ~QStyle::State_HasFocus;
    const QImage unfocused = paint(item.rect.size(), [&](QPainter *painter) {
        style->drawControl(QStyle::CE_ItemViewItem, &item, painter, &view);
    });
    QVERIFY(!containsColor(unfocused, unfocused.rect(), S::AccentColor));

    // Controls that show focus in their own frames get no second one.
    QStyleOptionFocusRect button;
    button.rect = QRect(0, 0, 20, 20);
    button.state = QStyle::State_Enabled | QStyle::State_HasFocus;
    QVERIFY(isEmpty(paint(QSize(20, 20), [&](QPainter *painter) {
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &button, painter);
    })));
}

void TestWindowParts::splitterHandleHasWidthAndGrip()
{
    QSplitter splitter;
    const int width = style->pixelMetric(QStyle::PM_SplitterWidth, nullptr, &splitter);
    QVERIFY2(width >= 5, qPrintable(QString::number(width)));
    QStyleOption handle;
    handle.rect = QRect(0, 0, width, 60);
    handle.state = QStyle::State_Enabled | QStyle::State_Horizontal;
    const QImage image = paint(handle.rect.size(), [&](QPainter *painter) {
        style->drawControl(QStyle::CE_Splitter, &handle, painter, &splitter);
    });
    // A grip in the middle of an upright handle, in the arrow colour.
    const QRect grip = inkBounds(image);
    QVERIFY(!grip.isNull());
    QVERIFY(grip.height() > grip.width());
    QVERIFY(qAbs(grip.center().y() - 30) <= 1);
    QVERIFY(sameColor(inkColor(image, grip), S::ArrowColors[Normal]));
    handle.state |= QStyle::State_MouseOver;
    const QImage hovered = paint(handle.rect.size(), [&](QPainter *painter) {
        style->drawControl(QStyle::CE_Splitter, &handle, painter, &splitter);
    });
    QVERIFY(sameColor(inkColor(hovered, grip), S::ArrowColors[Hover]));
}

void TestWindowParts::commandLinkIsFlat()
{
    QCommandLinkButton link(QStringLiteral("Export"));
    QStyleOptionButton button;
    button.rect = QRect(0, 0, 120, 40);
    button.state = QStyle::State_Enabled;
    button.features = QStyleOptionButton::CommandLinkButton;
    const auto bevel = [&] {
        return paint(button.rect.size(), [&](QPainter *painter) {
            style->drawControl(QStyle::CE_PushButtonBevel, &button, painter, &link);
        });
    };
    // At rest a command link is only its text.
    QVERIFY(isEmpty(bevel()));
    // Under the pointer it shows a flat tool panel.
    button.state |= QStyle::State_MouseOver;
    QVERIFY(sameColor(pixel(bevel(), 60, 20), S::ToolButtonFillColors[Hover]));
    // Ordinary push buttons keep their bevel.
    button.features = QStyleOptionButton::None;
    button.state = QStyle::State_Enabled;
    QVERIFY(!isEmpty(bevel()));
}

QTEST_MAIN(TestWindowParts)
#include "tst_windowparts.moc"
