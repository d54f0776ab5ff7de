// Complex controls painted into images through QStyle::drawComplexControl: spin boxes, combo
// boxes, scroll bars, sliders, tool buttons with a menu and group boxes.
#include "ZOVEKQtManager.h"
#include "colorscheme/colorramp.h"
#include "colorscheme/uicolorscheme.h"
#include "paintprobe.h"
#include "protocol/properties.h"
#include "spectrumstyle/qspectrumstyle.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QToolButton>

#include <memory>

using namespace ZOVEKQtManager;
using namespace PaintProbe;
using S = UIColorScheme;

namespace {

// Builds the option for both the slider and the scroll bar tests. The longer side of the rectangle
// decides the orientation, and a square counts as horizontal: 200 x 16 is horizontal, 15 x 100
// vertical. State_Horizontal is kept in step with the orientation field because a style may read
// either one. The position 50 in 0 to 100 puts the handle mid-way, clear of both ends.
QStyleOptionSlider sliderOption(const QRect &rect, QStyle::SubControls parts)
{
    QStyleOptionSlider slider;
    slider.rect = rect;
    slider.orientation = rect.width() >= rect.height() ? Qt::Horizontal : Qt::Vertical;
    slider.state = QStyle::State_Enabled;
    if (slider.orientation == Qt::Horizontal)
        slider.state |= QStyle::State_Horizontal;
    slider.minimum = 0;
    slider.maximum = 100;
    slider.pageStep = 10;
    slider.sliderPosition = 50;
    slider.sliderValue = 50;
    slider.subControls = parts;
    return slider;
}

// Both steps start enabled, so a test that wants a disabled button has to narrow stepEnabled
// itself. The 60 x 20 size is what the pixel positions in the spin box tests are worked out from.
QStyleOptionSpinBox spinOption(QStyle::SubControls parts)
{
    QStyleOptionSpinBox spin;
    spin.rect = QRect(0, 0, 60, 20);
    spin.frame = true;
    spin.state = QStyle::State_Enabled;
    spin.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    spin.subControls = parts;
    return spin;
}

} // namespace

// Each test fills a style option, paints it into a transparent image and compares single pixels or
// the painted bounds with the colours of the scheme. The image starts transparent, so a blank
// pixel means that the style drew nothing there. Where the place of a part is not fixed in the
// test, it comes from subControlRect with the same option. The style made in initTestCase is
// shared, so tests must change only their own options and widgets.
class TestComplexPainting : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void sliderHandle_data();
    void sliderHandle();
    void sliderGroove();
    void sliderTickmarksInDark();
    void toolButtonMenuArrow_data();
    void toolButtonMenuArrow();
    void separateMenuButtonHasNoCornerArrow();
    void groupBoxFrameAroundTitle();
    void spinBoxFocusedFrame_data();
    void spinBoxFocusedFrame();
    void spinBoxButtons();
    void scrollBarFrame();
    void emptyScrollBarHasNoHandle();
    void scrollBarHoverFollowsActivePart_data();
    void scrollBarHoverFollowsActivePart();
    void comboBoxArrowColumn();
    void badOptionsDrawNothing();

private:
    // The painter's origin is the image's top-left corner, so size should cover option->rect or
    // part of the control is cut off. A null option or widget is handed to the style unchanged,
    // which badOptionsDrawNothing relies on.
    QImage paintComplex(QStyle::ComplexControl control, const QStyleOptionComplex *option,
        const QWidget *widget, const QSize &size) const
    {
        return paint(size, [&](QPainter *painter) {
            style->drawComplexControl(control, option, painter, widget);
        });
    }

    // Owns the style; the raw pointer below is a read-only view of the same object and holds no
    // ownership. The concrete type is kept because separateMenuButtonHasNoCornerArrow has to name
    // a base class of it.
    std::unique_ptr<QSpectrumStyle> spectrum;
    const QStyle *style = nullptr;
};

void TestComplexPainting::initTestCase()
{
    // Has to come first: the _data functions run after initTestCase and copy scheme colours into
    // their rows, so without a ready scheme the expected values would be wrong too.
    QtManager::SetupUIColorScheme(0.5);
    QVERIFY(S::SchemeReady);
    spectrum = std::make_unique<QSpectrumStyle>(false);
    style = spectrum.get();
}

void TestComplexPainting::sliderHandle_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("handleActive");
    QTest::addColumn<QColor>("expected");

    const int enabled = QStyle::State_Enabled;
    const int focus = QStyle::State_HasFocus;
    const int hover = QStyle::State_MouseOver;
    // The expected disabled colour is itself a solid mix with the background, not a translucent
    // indicator colour: sameColor rejects any pixel whose alpha is not 255.
    const QColor quarter = mixColors(S::BackgroundColor, S::IndicatorColors[Normal], 0.25);
    QTest::newRow("normal") << enabled << false << S::IndicatorColors[Normal];
    QTest::newRow("focused") << (enabled | focus) << false << S::AccentColor;
    QTest::newRow("disabled") << 0 << false << quarter;
    // Focus without State_Enabled must not bring out the accent colour: being disabled wins.
    QTest::newRow("disabled with focus") << focus << false << quarter;
    QTest::newRow("hovered handle") << (enabled | hover) << true << S::IndicatorColors[Hover];
    // State_MouseOver covers the whole control, so it is not enough for the hover colour; the
    // handle must also be the active part.
    QTest::newRow("pointer elsewhere") << (enabled | hover) << false << S::IndicatorColors[Normal];
}

void TestComplexPainting::sliderHandle()
{
    QFETCH(int, state);
    QFETCH(bool, handleActive);
    QFETCH(QColor, expected);

    QStyleOptionSlider slider = sliderOption(QRect(0, 0, 200, 16), QStyle::SC_SliderHandle);
    // This replaces the state from sliderOption, which is what lets the disabled rows lose
    // State_Enabled. State_Horizontal is wiped as well and has to be put back.
    slider.state = QStyle::State(state) | QStyle::State_Horizontal;
    slider.activeSubControls = handleActive ? QStyle::SC_SliderHandle : QStyle::SC_None;
    const QRect handle = style->subControlRect(QStyle::CC_Slider, &slider, QStyle::SC_SliderHandle);
    const QImage image = paintComplex(QStyle::CC_Slider, &slider, nullptr, QSize(200, 16));
    QVERIFY(sameColor(pixel(image, handle.center().x(), handle.center().y()), expected));
    // The ring of background around the handle, 2 pixels wide.
    QVERIFY(sameColor(pixel(image, handle.center().x(), handle.top() - 1), S::BackgroundColor));
}

void TestComplexPainting::sliderGroove()
{
    // Only the groove is requested; otherwise the handle, at the middle of the range, could cover
    // the pixel sampled at column 100.
    QStyleOptionSlider slider = sliderOption(QRect(0, 0, 200, 16), QStyle::SC_SliderGroove);
    const QImage image = paintComplex(QStyle::CC_Slider, &slider, nullptr, QSize(200, 16));
    // A 2-pixel line from column 3 to 196 through rows 7 and 8.
    QCOMPARE(inkBounds(image), QRect(QPoint(3, 7), QPoint(196, 8)));
    QVERIFY(sameColor(pixel(image, 100, 7), S::SliderGrooveColors[Normal]));
}

void TestComplexPainting::sliderTickmarksInDark()
{
    // The marks take the indicator colour, not the palette's: its Dark role is hardly darker
    // than the background and vanishes at the dark levels.
    QStyleOptionSlider slider = sliderOption(QRect(0, 0, 200, 24), QStyle::SC_SliderTickmarks);
    // Ticks below at an interval of 10 over the range 0 to 100, in an image 24 rows high instead
    // of 16 to give them room.
    slider.tickPosition = QSlider::TicksBelow;
    slider.tickInterval = 10;
    // Loud colours that differ from one another, so a mark drawn from one of these palette roles
    // fails the comparison clearly.
    slider.palette.setColor(QPalette::WindowText, Qt::blue);
    slider.palette.setColor(QPalette::Active, QPalette::Dark, Qt::red);
    slider.palette.setColor(QPalette::Disabled, QPalette::Dark, Qt::green);
    const QImage enabled = paintComplex(QStyle::CC_Slider, &slider, nullptr, QSize(200, 24));
    // inkColor takes the most opaque pixel and divides its coverage out, so the check needs
    // neither the marks' positions nor fully covered pixels.
    QVERIFY(sameColor(inkColor(enabled, enabled.rect()), S::IndicatorColors[Normal]));
    slider.state &= ~QStyle::State_Enabled;
    const QImage disabled = paintComplex(QStyle::CC_Slider, &slider, nullptr, QSize(200, 24));
    QVERIFY(sameColor(inkColor(disabled, disabled.rect()),
        mixColors(S::BackgroundColor, S::IndicatorColors[Normal], 0.25)));
}

void TestComplexPainting::toolButtonMenuArrow_data()
{
    // A QVariant column can tell an unset property from a hint of 0: setting an invalid QVariant
    // on a dynamic property removes it. Both cases expect the same inset of 3.
    QTest::addColumn<QVariant>("styleHint");
    QTest::addColumn<int>("inset");

    QTest::newRow("plain button") << QVariant() << 3;
    QTest::newRow("style hint 0") << QVariant(0) << 3;
    QTest::newRow("flat button") << QVariant(int(ButtonStyleFlat)) << 2;
}

void TestComplexPainting::toolButtonMenuArrow()
{
    QFETCH(QVariant, styleHint);
    QFETCH(int, inset);

    // A button whose menu opens from the button itself (delayed or instant popup).
    QToolButton widget;
    widget.setProperty(ButtonStyleHintProperty, styleHint);
    QStyleOptionToolButton tool;
    tool.rect = QRect(0, 0, 40, 30);
    tool.state = QStyle::State_Enabled | QStyle::State_AutoRaise;
    tool.subControls = QStyle::SC_ToolButton;
    tool.features = QStyleOptionToolButton::HasMenu;
    tool.toolButtonStyle = Qt::ToolButtonIconOnly;
    const QImage withMenu = paintComplex(QStyle::CC_ToolButton, &tool, &widget, QSize(40, 30));
    // A copy that differs only in the menu feature, so any pixel that differs between the two
    // images comes from the menu arrow.
    QStyleOptionToolButton plain = tool;
    plain.features = QStyleOptionToolButton::None;
    const QImage withoutMenu = paintComplex(QStyle::CC_ToolButton, &plain, &widget, QSize(40, 30));

    // The only difference is the arrow in a 5 x 3 box whose bottom-right pixel is inset from
    // the corner; it is drawn at 80 % opacity.
    const int indicator = style->pixelMetric(QStyle::PM_MenuButtonIndicator, &tool, &widget);
    // Worked for inset 3: the corner is (39 - 3 - 1, 29 - 3 - 1) = (35, 25). A 5 x 3 box means a
    // metric of 12, so its top-left is (35 - 4, 25 - 2) = (31, 23) and it covers columns 31 to 35
    // and rows 23 to 25. Inset 2 moves it one pixel right and down.
    const QPoint corner(39 - inset - 1, 29 - inset - 1);
    const QRect box(
        corner - QPoint(indicator - 8, indicator - 10), QSize(indicator - 7, indicator - 9));
    // Starts null, and uniting a null rectangle with a pixel gives just that pixel, so it ends as
    // the tight bounds of all differences.
    QRect changed;
    int maxAlpha = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            if (withMenu.pixel(x, y) != withoutMenu.pixel(x, y)) {
                changed |= QRect(x, y, 1, 1);
                maxAlpha = qMax(maxAlpha, qAlpha(withMenu.pixel(x, y)));
            }
    // Tells a missing arrow apart from a misplaced one, which the next check reports with its
    // rectangle.
    QVERIFY(!changed.isNull());
    // One pixel of slack on each side leaves room for anti-aliased edges.
    QVERIFY2(box.adjusted(-1, -1, 1, 1).contains(changed),
        qPrintable(QStringLiteral("changed %1,%2 %3x%4")
                       .arg(changed.x())
                       .arg(changed.y())
                       .arg(changed.width())
                       .arg(changed.height())));
    // 80 % of 255 is 204, plus one for rounding. The bound also needs the button under the arrow
    // to stay unpainted, which is why the option is an auto-raise button that is neither hovered
    // nor pressed.
    QVERIFY(maxAlpha <= 205);
}

void TestComplexPainting::separateMenuButtonHasNoCornerArrow()
{
    QStyleOptionToolButton tool;
    tool.rect = QRect(0, 0, 40, 30);
    tool.state = QStyle::State_Enabled;
    // Here the menu has its own part beside the button, unlike in toolButtonMenuArrow, where only
    // the HasMenu feature is set.
    tool.subControls = QStyle::SC_ToolButton | QStyle::SC_ToolButtonMenu;
    tool.features = QStyleOptionToolButton::HasMenu | QStyleOptionToolButton::MenuButtonPopup;
    tool.toolButtonStyle = Qt::ToolButtonIconOnly;
    const QImage image = paintComplex(QStyle::CC_ToolButton, &tool, nullptr, QSize(40, 30));
    // Exactly what the base layout draws with this style's parts.
    const QImage common = paint(QSize(40, 30), [&](QPainter *painter) {
        // The qualified call skips the style's own drawComplexControl, but virtual calls made
        // inside it, such as drawPrimitive, still reach QSpectrumStyle. Both images therefore
        // share the same parts, and any difference is something the override added.
        spectrum->QCommonStyle::drawComplexControl(QStyle::CC_ToolButton, &tool, painter, nullptr);
    });
    QCOMPARE(image, common);
}

void TestComplexPainting::groupBoxFrameAroundTitle()
{
    QStyleOptionGroupBox group;
    group.rect = QRect(0, 0, 200, 100);
    group.state = QStyle::State_Enabled;
    group.subControls = QStyle::SC_GroupBoxFrame;
    group.textAlignment = Qt::AlignLeft;
    group.lineWidth = 1;
    group.text = QStringLiteral("Options");
    // Both rectangles are taken while the text is set, since the title's size depends on it. They
    // are reused below for the untitled box, where the title only marks which columns to look at.
    const QRect title
        = style->subControlRect(QStyle::CC_GroupBox, &group, QStyle::SC_GroupBoxLabel);
    const QRect frame
        = style->subControlRect(QStyle::CC_GroupBox, &group, QStyle::SC_GroupBoxFrame);
    QVERIFY(title.isValid());

    // Looks from the top of the image to 3 rows below the frame's top. Stopping there matters: the
    // bottom edge crosses the same columns and would make each of them count as painted.
    const auto paintedInColumn = [&](const QImage &image, int x) {
        for (int y = 0; y < frame.top() + 4; ++y)
            if (!isBlank(image, x, y))
                return true;
        return false;
    };
    const QImage titled = paintComplex(QStyle::CC_GroupBox, &group, nullptr, QSize(200, 100));
    // The frame stops 2 pixels short of the title on either side.
    QVERIFY(!paintedInColumn(titled, title.center().x()));
    // With a title in columns 10 to 50, for example, columns 8 and 52 must be blank and column 53
    // painted, so the gap on the right is exactly 2 pixels.
    QVERIFY(!paintedInColumn(titled, title.left() - 2));
    QVERIFY(!paintedInColumn(titled, title.right() + 2));
    QVERIFY(paintedInColumn(titled, title.right() + 3));
    // Only the frame was asked for: no title text.
    QVERIFY(isEmpty(titled.copy(title)));

    group.text.clear();
    const QImage untitled = paintComplex(QStyle::CC_GroupBox, &group, nullptr, QSize(200, 100));
    // With no text the gap closes and the frame runs through the columns where the title was.
    QVERIFY(paintedInColumn(untitled, title.center().x()));

    group.text = QStringLiteral("Options");
    group.subControls = QStyle::SC_GroupBoxLabel;
    // The label, unlike the slider's tick marks, is expected to follow the palette. The tolerance
    // of 2 allows for rounding when coverage is divided out of thin glyph pixels.
    group.palette.setColor(QPalette::WindowText, Qt::blue);
    const QImage label = paintComplex(QStyle::CC_GroupBox, &group, nullptr, QSize(200, 100));
    QVERIFY(sameColor(inkColor(label, title), Qt::blue, 2));
}

void TestComplexPainting::spinBoxFocusedFrame_data()
{
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("focused");
    QTest::addColumn<QColor>("expected");

    QTest::newRow("editable, focused") << false << true << S::AccentColor;
    // Focus alone does not give the accent: a read-only field keeps the normal frame colour.
    QTest::newRow("read-only, focused") << true << true << S::FrameBorderColors[Normal];
    QTest::newRow("editable") << false << false << S::FrameBorderColors[Normal];
}

void TestComplexPainting::spinBoxFocusedFrame()
{
    QFETCH(bool, readOnly);
    QFETCH(bool, focused);
    QFETCH(QColor, expected);

    // A real widget is needed because the test puts the read-only setting nowhere in the option;
    // the style can learn it only from the widget.
    QSpinBox widget;
    widget.setReadOnly(readOnly);
    QStyleOptionSpinBox spin = spinOption(QStyle::SC_SpinBoxFrame);
    if (focused)
        spin.state |= QStyle::State_HasFocus;
    const QImage image = paintComplex(QStyle::CC_SpinBox, &spin, &widget, QSize(60, 20));
    // The frame line runs on the pixel centres 1.5 pixels inside.
    QVERIFY(sameColor(pixel(image, 30, 1), expected));
    QVERIFY(sameColor(pixel(image, 1, 10), expected));
}

void TestComplexPainting::spinBoxButtons()
{
    QStyleOptionSpinBox spin = spinOption(QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown);
    // The pressed state belongs to the whole control, and activeSubControls narrows it to the down
    // button. Up is also left out of stepEnabled, so one image covers a disabled and a pressed
    // button.
    spin.state |= QStyle::State_Sunken;
    spin.activeSubControls = QStyle::SC_SpinBoxDown;
    spin.stepEnabled = QAbstractSpinBox::StepDownEnabled;
    const QImage image = paintComplex(QStyle::CC_SpinBox, &spin, nullptr, QSize(60, 20));
    // Up (1, 1)-(17, 9), not enabled: the disabled field fill; down (1, 10)-(17, 18), pressed.
    QVERIFY(sameColor(pixel(image, 3, 2), S::FieldFillColors[Disabled]));
    QVERIFY(sameColor(pixel(image, 3, 17), S::ToolButtonFillColors[Pressed]));
    // The separator on the buttons' right edge, in the normal frame colour.
    QVERIFY(sameColor(pixel(image, 17, 5), S::FrameBorderColors[Normal]));
    QVERIFY(sameColor(pixel(image, 17, 15), S::FrameBorderColors[Normal]));
    // Column 18 is just right of the buttons. It stays blank because neither the frame nor the
    // edit field was requested.
    QVERIFY(isBlank(image, 18, 10));

    // Without buttons there are no button rectangles and nothing is drawn for them.
    spin.buttonSymbols = QAbstractSpinBox::NoButtons;
    // subControls still asks for both buttons here, so the empty image is due to the button
    // symbols alone.
    QVERIFY(isEmpty(paintComplex(QStyle::CC_SpinBox, &spin, nullptr, QSize(60, 20))));
}

void TestComplexPainting::scrollBarFrame()
{
    // The two bars differ only in the widget passed: none for the free-standing bar, a scroll
    // area's own bar for the other. The area owns that bar and must outlive its use.
    QScrollArea area;
    QScrollBar *inArea = area.verticalScrollBar();
    // No parts and an empty range, so no arrows or handle hide the fill and frame being sampled.
    QStyleOptionSlider bar = sliderOption(QRect(0, 0, 15, 100), QStyle::SC_None);
    bar.maximum = 0;

    const QImage free = paintComplex(QStyle::CC_ScrollBar, &bar, nullptr, QSize(15, 100));
    // A free-standing bar: the fill inset by 1, a rounded frame over a square background line.
    QVERIFY(sameColor(pixel(free, 7, 50), S::FieldFillColors[Normal]));
    QVERIFY(sameColor(pixel(free, 0, 50), S::FrameBorderColors[Normal]));
    QVERIFY(sameColor(pixel(free, 7, 0), S::FrameBorderColors[Normal]));
    // The rounded frame misses the corner pixel, yet the pixel is opaque: the square background
    // line beneath shows through.
    QVERIFY(!sameColor(pixel(free, 0, 0), S::FrameBorderColors[Normal]));
    QCOMPARE(qAlpha(free.pixel(0, 0)), 255);

    const QImage scrollArea = paintComplex(QStyle::CC_ScrollBar, &bar, inArea, QSize(15, 100));
    // Inside a scroll area the bar has no frame of its own, so the fill reaches the edge and even
    // the corner.
    QVERIFY(sameColor(pixel(scrollArea, 0, 50), S::FieldFillColors[Normal]));
    QVERIFY(sameColor(pixel(scrollArea, 0, 0), S::FieldFillColors[Normal]));

    bar.state &= ~QStyle::State_Enabled;
    const QImage disabled = paintComplex(QStyle::CC_ScrollBar, &bar, inArea, QSize(15, 100));
    QVERIFY(sameColor(pixel(disabled, 7, 50), S::FieldFillColors[Disabled]));
}

void TestComplexPainting::emptyScrollBarHasNoHandle()
{
    QScrollArea area;
    QStyleOptionSlider bar = sliderOption(QRect(0, 0, 11, 100), QStyle::SC_All);
    // The same bar with a range comes first as a control: it shows that a handle is drawn there,
    // so its absence below means something.
    const QImage ranged
        = paintComplex(QStyle::CC_ScrollBar, &bar, area.verticalScrollBar(), QSize(11, 100));
    const QRect handle = style->subControlRect(
        QStyle::CC_ScrollBar, &bar, QStyle::SC_ScrollBarSlider, area.verticalScrollBar());
    QVERIFY(sameColor(
        pixel(ranged, handle.center().x(), handle.center().y()), S::ScrollBarHandleColors[Normal]));

    // Minimum equal to maximum means there is nothing to scroll.
    bar.maximum = bar.minimum;
    const QImage empty
        = paintComplex(QStyle::CC_ScrollBar, &bar, area.verticalScrollBar(), QSize(11, 100));
    // Checks rows 11 to 88 down the middle column, leaving out 11 rows at each end for the arrow
    // buttons. A handle anywhere between them would break the run of fill colour.
    for (int y = 11; y < 89; ++y)
        QVERIFY(sameColor(pixel(empty, 5, y), S::FieldFillColors[Normal]));
}

void TestComplexPainting::scrollBarHoverFollowsActivePart_data()
{
    QTest::addColumn<int>("active");
    QTest::addColumn<QColor>("handle");

    QTest::newRow("pointer on the handle")
        << int(QStyle::SC_ScrollBarSlider) << S::ScrollBarHandleColors[Hover];
    QTest::newRow("pointer on an arrow")
        << int(QStyle::SC_ScrollBarAddLine) << S::ScrollBarHandleColors[Normal];
    QTest::newRow("pointer on a page")
        << int(QStyle::SC_ScrollBarAddPage) << S::ScrollBarHandleColors[Normal];
}

void TestComplexPainting::scrollBarHoverFollowsActivePart()
{
    QFETCH(int, active);
    QFETCH(QColor, handle);

    QScrollArea area;
    QStyleOptionSlider bar = sliderOption(QRect(0, 0, 11, 100), QStyle::SC_All);
    // Set for each row, so only the active part decides between the hover and the normal handle
    // colour.
    bar.state |= QStyle::State_MouseOver;
    bar.activeSubControls = QStyle::SubControls(active);
    const QImage image
        = paintComplex(QStyle::CC_ScrollBar, &bar, area.verticalScrollBar(), QSize(11, 100));
    const QRect slider = style->subControlRect(
        QStyle::CC_ScrollBar, &bar, QStyle::SC_ScrollBarSlider, area.verticalScrollBar());
    QVERIFY(sameColor(pixel(image, slider.center().x(), slider.center().y()), handle));
}

void TestComplexPainting::comboBoxArrowColumn()
{
    QStyleOptionComboBox combo;
    combo.rect = QRect(0, 0, 120, 22);
    combo.frame = true;
    combo.editable = true;
    combo.state = QStyle::State_Enabled;
    combo.subControls = QStyle::SC_ComboBoxArrow;
    const QImage editable = paintComplex(QStyle::CC_ComboBox, &combo, nullptr, QSize(120, 22));
    // The arrow column (102, 2)-(117, 19) is filled and separated from the text by a line.
    QCOMPARE(inkBounds(editable), QRect(QPoint(102, 2), QPoint(117, 19)));
    QVERIFY(sameColor(pixel(editable, 102, 10), S::FrameBorderColors[Normal]));
    QVERIFY(sameColor(pixel(editable, 104, 4), S::FieldFillColors[Normal]));
    // Zero tolerance: near the middle of the column even a faint trace of the arrow must differ
    // from the plain fill.
    QVERIFY(!sameColor(pixel(editable, 110, 11), S::FieldFillColors[Normal], 0));

    combo.direction = Qt::RightToLeft;
    const QImage mirrored = paintComplex(QStyle::CC_ComboBox, &combo, nullptr, QSize(120, 22));
    // The mirror image of the first column: 119 - 117 = 2 and 119 - 102 = 17, with the rows
    // unchanged.
    QCOMPARE(inkBounds(mirrored), QRect(QPoint(2, 2), QPoint(17, 19)));
}

void TestComplexPainting::badOptionsDrawNothing()
{
    QStyleOptionComplex plain;
    plain.rect = QRect(0, 0, 60, 30);
    plain.state = QStyle::State_Enabled;
    // All parts are requested, so an empty image cannot come from having asked for nothing.
    plain.subControls = QStyle::SC_All;
    QStyleOptionSlider oldSlider = sliderOption(QRect(0, 0, 60, 30), QStyle::SC_All);
    // qstyleoption_cast checks the version as well as the type. For the slider and scroll bar this
    // option has the right type and fails on its version alone; the plain option above has a type
    // that fits none of the six controls.
    oldSlider.version = 0;
    const QStyleOptionComplex *const options[] = {nullptr, &plain, &oldSlider};
    for (QStyle::ComplexControl control : {QStyle::CC_SpinBox, QStyle::CC_ComboBox,
             QStyle::CC_ScrollBar, QStyle::CC_Slider, QStyle::CC_ToolButton, QStyle::CC_GroupBox}) {
        // The null option is among those tried, so the style has to check the pointer before
        // reading any field. On failure the message gives the control's number.
        for (const QStyleOptionComplex *option : options)
            QVERIFY2(isEmpty(paintComplex(control, option, nullptr, QSize(60, 30))),
                qPrintable(QString::number(control)));
    }
}

QTEST_MAIN(TestComplexPainting)
#include "tst_complexpainting.moc"
