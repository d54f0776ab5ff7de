// Primitive elements and the painting toolkit, painted into images and recording devices.
#include "ZOVEKQtManager.h"
#include "colorscheme/colorramp.h"
#include "colorscheme/uicolorscheme.h"
#include "protocol/debugoptions.h"
#include "protocol/properties.h"
#include "resources/resourcebundles.h"
#include "spectrumstyle/qspectrumstyle.h"

#include "paintrecorder.h"

#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>

#include <functional>

using S = ZOVEKQtManager::UIColorScheme;
using Ops = std::vector<PaintOperation>;
using Painting = std::function<void(QPainter *)>;

// Paints primitive elements, arrows, button bevels and icons with the style under test and checks
// colours, geometry and edge cases. Two helpers carry the tests: one paints into a transparent
// image for questions about pixels, the other into a recording device for exact paths, pens and
// brushes. Data rows hold the expected values, many read from the static colour scheme, which has
// to be ready first; initTestCase therefore registers the icons, creates the style and checks the
// scheme. Tests that replace static icons or switch a global debug option undo it before
// comparing, apart from the resource test at the end, which reloads them.
Q_DECLARE_METATYPE(QStyle::PrimitiveElement)
Q_DECLARE_METATYPE(QStyle::State)
Q_DECLARE_METATYPE(Qt::ArrowType)

namespace {

// Width and height are logical: at ratio 2 the image has twice the pixels each way, and the
// painting code keeps its coordinates.
QImage paintImage(int width, int height, const Painting &paint, int ratio = 1)
{
    QImage image(width * ratio, height * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // Painters of widgets start anti-aliased more often than not; the toolkit sets its own.
    painter.setRenderHint(QPainter::Antialiasing, true);
    paint(&painter);
    return image;
}

Ops record(const Painting &paint, int ratio = 1)
{
    // The device keeps its default logical size of 200 x 200. Nothing is clipped to it, so larger
    // rectangles are recorded in full.
    RecordingDevice device(ratio);
    {
        QPainter painter(&device);
        paint(&painter);
    }
    return device.operations();
}

// Looks at alpha alone, which suits images that start out transparent: any painted pixel raises
// it, whatever its colour.
bool isBlank(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                return false;
    return true;
}

QRgb rgb(const QColor &color)
{
    return color.rgba();
}

// Takes the shape as an int so that rows can pass numbers outside QFrame::Shape. The option
// carries no widget, so what depends on a widget has to be passed to drawPrimitive separately.
QStyleOptionFrame frameOption(
    const QRect &rect, int shape, QStyle::State state = QStyle::State_Enabled, int lineWidth = 1)
{
    QStyleOptionFrame option;
    option.rect = rect;
    option.state = state;
    option.frameShape = QFrame::Shape(shape);
    option.lineWidth = lineWidth;
    return option;
}

QPainterPath roundedPath(const QRectF &rect, qreal xRadius, qreal yRadius)
{
    QPainterPath path;
    // AbsoluteSize makes the radii lengths in pixels; relative radii would be percentages of half
    // the rectangle's sides.
    path.addRoundedRect(rect, xRadius, yRadius, Qt::AbsoluteSize);
    return path;
}

// The recorded operations that draw with a pen.
Ops stroked(const Ops &operations)
{
    Ops result;
    for (const PaintOperation &operation : operations)
        if (operation.pen.style() != Qt::NoPen)
            result.push_back(operation);
    return result;
}

} // namespace

namespace ZOVEKQtManager {

// Lives in the library's namespace so that names such as Normal, AccentColor's state siblings and
// the property constants resolve without a prefix.
class TestPaintToolkit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void separatorBars_data();
    void separatorBars();
    void separatorBarPixels();
    void frameShapes_data();
    void frameShapes();
    void panelSquareStyledPanelRounded();
    void readOnlyLineEditIgnoresHoverAndFocus();
    void lineEditWithoutFrame();
    void basePanelGroups_data();
    void basePanelGroups();
    void toolPanels_data();
    void toolPanels();
    void triStateCheckBox();
    void headerSortArrows_data();
    void headerSortArrows();
    void tabWidgetFrameInDocumentMode();
    void elementsWithoutLook_data();
    void elementsWithoutLook();
    void badInput_data();
    void badInput();
    void noAntialiasingOption();

    void arrows_data();
    void arrows();
    void arrowProportions_data();
    void arrowProportions();
    void buttonBevels_data();
    void buttonBevels();
    void iconPixmapSize_data();
    void iconPixmapSize();
    void paintResources();

private:
    // Created once in initTestCase and shared by the tests, so whatever it keeps between calls
    // carries over from one test to the next.
    QSpectrumStyle *style = nullptr;
};

void TestPaintToolkit::initTestCase()
{
    // As the library's own application start does.
    RegisterIconBundle();
    style = GetPrimaryStyle();
    QVERIFY(S::SchemeReady);
}

void TestPaintToolkit::cleanupTestCase()
{
    // Teardown runs in the reverse order of the setup: the style goes first, while the icon bundle
    // is still registered.
    delete style;
    UnregisterIconBundle();
}

void TestPaintToolkit::separatorBars_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QStyle::State>("state");
    QTest::addColumn<QRectF>("bar");
    QTest::addColumn<QColor>("color");

    const QStyle::State enabled = QStyle::State_Enabled;
    // The bar is 1.5 thick and stops 1 short of both ends. Its centre line lies at half the
    // height, rounded down: 3 / 2 = 1, so it starts at 1 - 0.75 = 0.25.
    QTest::newRow("horizontal 100x3") << int(QFrame::HLine) << QRect(0, 0, 100, 3) << enabled
                                      << QRectF(1, 0.25, 98, 1.5) << S::SeparatorColors[Normal];
    QTest::newRow("vertical 3x100") << int(QFrame::VLine) << QRect(0, 0, 3, 100) << enabled
                                    << QRectF(0.25, 1, 1.5, 98) << S::SeparatorColors[Normal];
    // Height 7 gives 7 / 2 = 3, so the centre is at 20 + 3 = 23 and the top edge at 23 - 0.75 =
    // 22.25. The ends move with the offset: 10 + 1 = 11.
    QTest::newRow("odd height, offset") << int(QFrame::HLine) << QRect(10, 20, 50, 7) << enabled
                                        << QRectF(11, 22.25, 48, 1.5) << S::SeparatorColors[Normal];
    QTest::newRow("hovered") << int(QFrame::HLine) << QRect(0, 0, 100, 3)
                             << (enabled | QStyle::State_MouseOver) << QRectF(1, 0.25, 98, 1.5)
                             << S::SeparatorColors[Hover];
    // State_Enabled is missing here, and that outranks the hover.
    QTest::newRow("disabled hovered")
        << int(QFrame::HLine) << QRect(0, 0, 100, 3) << QStyle::State(QStyle::State_MouseOver)
        << QRectF(1, 0.25, 98, 1.5) << S::SeparatorColors[Disabled];
}

void TestPaintToolkit::separatorBars()
{
    QFETCH(int, shape);
    QFETCH(QRect, rect);
    QFETCH(QStyle::State, state);
    QFETCH(QRectF, bar);
    QFETCH(QColor, color);
    const QStyleOptionFrame option = frameOption(rect, shape, state);
    const Ops ops
        = record([&](QPainter *p) { style->drawPrimitive(QStyle::PE_Frame, &option, p); });
    // One filled rectangle and no second operation: the bar has no outline or shadow line.
    QCOMPARE(int(ops.size()), 1);
    QCOMPARE(ops[0].kind, PaintOperation::Rect);
    QCOMPARE(ops[0].rect, bar);
    QCOMPARE(ops[0].brush.color(), color);
    // The bar's edges lie on quarter pixels, so without anti-aliasing it would snap to whole rows
    // and lose its thickness.
    QVERIFY(ops[0].antialias);
}

void TestPaintToolkit::separatorBarPixels()
{
    const QStyleOptionFrame option = frameOption(QRect(0, 0, 100, 3), QFrame::HLine);
    const QImage image = paintImage(
        100, 3, [&](QPainter *p) { style->drawPrimitive(QStyle::PE_Frame, &option, p); });
    // Rows 0 and 1 are three quarters covered, row 2 and the end columns stay empty.
    QCOMPARE(qAlpha(image.pixel(0, 1)), 0);
    QCOMPARE(qAlpha(image.pixel(99, 1)), 0);
    QCOMPARE(qAlpha(image.pixel(50, 2)), 0);
    // The bar covers y from 0.25 to 1.75, which is 0.75 of each of the two rows, and 0.75 * 255 is
    // about 191. The tolerance of 2 absorbs the rasteriser's rounding.
    QVERIFY(qAbs(qAlpha(image.pixel(1, 0)) - 191) <= 2);
    QVERIFY(qAbs(qAlpha(image.pixel(98, 1)) - 191) <= 2);
}

// The band column tells whether a wide stroke in the background colour comes before the frame
// line, and the rounded column picks the expected line geometry. The line column is the colour of
// the frame line itself.
void TestPaintToolkit::frameShapes_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<QStyle::State>("state");
    QTest::addColumn<bool>("separatorLook");
    QTest::addColumn<bool>("band");
    QTest::addColumn<bool>("rounded");
    QTest::addColumn<QColor>("line");

    const QStyle::State on = QStyle::State_Enabled;
    const QStyle::State focus = on | QStyle::State_HasFocus;
    const QColor accent = S::AccentColor;
    QTest::newRow("box") << int(QFrame::Box) << on << false << true << true
                         << S::SeparatorColors[Normal];
    QTest::newRow("box focused never accent")
        << int(QFrame::Box) << focus << false << true << true << S::SeparatorColors[Normal];
    QTest::newRow("panel") << int(QFrame::Panel) << on << false << false << false
                           << S::FrameBorderColors[Normal];
    QTest::newRow("panel hovered") << int(QFrame::Panel) << (on | QStyle::State_MouseOver) << false
                                   << false << false << S::FrameBorderColors[Hover];
    QTest::newRow("win panel") << int(QFrame::WinPanel) << on << false << true << true
                               << S::FrameBorderColors[Normal];
    QTest::newRow("styled panel") << int(QFrame::StyledPanel) << on << false << false << true
                                  << S::FrameBorderColors[Normal];
    // Focus brings the accent to an enabled styled panel. The next row drops State_Enabled and the
    // disabled colour wins over the focus.
    QTest::newRow("styled panel focused")
        << int(QFrame::StyledPanel) << focus << false << false << true << accent;
    QTest::newRow("styled panel disabled focused")
        << int(QFrame::StyledPanel) << QStyle::State(QStyle::State_HasFocus) << false << false
        << true << S::FrameBorderColors[Disabled];
    // With the separator property set, focus no longer brings the accent, while hover still
    // changes the colour.
    QTest::newRow("separator look focused")
        << int(QFrame::StyledPanel) << focus << true << false << true << S::SeparatorColors[Normal];
    QTest::newRow("separator look hovered")
        << int(QFrame::StyledPanel) << (focus | QStyle::State_MouseOver) << true << false << true
        << S::SeparatorColors[Hover];
    // For a shape number that QFrame does not define, Sunken or Raised decides: either one gives
    // band and rounded line, neither gives the plain square line.
    QTest::newRow("unknown shape sunken") << 7 << (on | QStyle::State_Sunken) << false << true
                                          << true << S::FrameBorderColors[Normal];
    QTest::newRow("unknown shape raised") << 9 << (on | QStyle::State_Raised) << false << true
                                          << true << S::FrameBorderColors[Normal];
    QTest::newRow("unknown shape plain")
        << 7 << on << false << false << false << S::FrameBorderColors[Normal];
}

void TestPaintToolkit::frameShapes()
{
    QFETCH(int, shape);
    QFETCH(QStyle::State, state);
    QFETCH(bool, separatorLook);
    QFETCH(bool, band);
    QFETCH(bool, rounded);
    QFETCH(QColor, line);

    QFrame frame;
    // Left unset in the other rows, so they also cover a widget that lacks the property.
    if (separatorLook)
        frame.setProperty(HasFrameAsSeparatorProperty, true);
    const QRect rect(0, 0, 40, 30);
    const QStyleOptionFrame option = frameOption(rect, shape, state);
    // Operations without a pen are dropped first, so the counts below concern strokes and not
    // fills.
    const Ops ops = stroked(
        record([&](QPainter *p) { style->drawPrimitive(QStyle::PE_Frame, &option, p, &frame); }));
    QCOMPARE(int(ops.size()), band ? 2 : 1);
    if (band) {
        QCOMPARE(ops[0].pen.color(), S::BackgroundColor);
        QCOMPARE(ops[0].pen.widthF(), 2.0);
        // A 2-pixel pen centred 1 inside the 40 x 30 rectangle covers the outermost two pixels,
        // from 0 to 2.
        QCOMPARE(ops[0].path.boundingRect(), QRectF(1, 1, 38, 28));
    }
    // The frame line comes last, so it lies on top of the band where the two overlap.
    const PaintOperation &frameLine = ops.back();
    QCOMPARE(frameLine.pen.color(), line);
    QCOMPARE(frameLine.pen.widthF(), 1.0);
    QCOMPARE(frameLine.pen.capStyle(), Qt::SquareCap);
    QCOMPARE(frameLine.pen.joinStyle(), Qt::MiterJoin);
    QCOMPARE(frameLine.brush.style(), Qt::NoBrush);
    if (rounded) {
        QVERIFY(frameLine.antialias);
        // Inset by 1.5, a 1-pixel line covers exactly the second pixel from the edge, from 1 to 2,
        // and 40 - 3 by 30 - 3 leaves 37 x 27.
        QCOMPARE(frameLine.path, roundedPath(QRectF(1.5, 1.5, 37, 27), 1.5, 1.5));
    } else {
        QVERIFY(!frameLine.antialias);
        // Without anti-aliasing the half-pixel inset puts the line on the outermost pixels, 0 to
        // 39 across and 0 to 29 down.
        QCOMPARE(frameLine.rect, QRectF(0.5, 0.5, 39, 29));
    }
}

void TestPaintToolkit::panelSquareStyledPanelRounded()
{
    const QStyleOptionFrame panel = frameOption(QRect(0, 0, 20, 20), QFrame::Panel);
    const QImage square = paintImage(
        20, 20, [&](QPainter *p) { style->drawPrimitive(QStyle::PE_Frame, &panel, p); });
    // Unantialiased and square: the corner pixel and the line are the full colour.
    QCOMPARE(square.pixel(0, 0), rgb(S::FrameBorderColors[Normal]));
    QCOMPARE(square.pixel(10, 0), rgb(S::FrameBorderColors[Normal]));
    QCOMPARE(square.pixel(19, 19), rgb(S::FrameBorderColors[Normal]));
    // One pixel further in is empty, which shows that the line is 1 wide and the panel is not
    // filled.
    QCOMPARE(qAlpha(square.pixel(1, 1)), 0);

    QStyleOptionFrame styled = frameOption(QRect(0, 0, 20, 20), QFrame::StyledPanel);
    styled.state |= QStyle::State_HasFocus;
    const QImage round = paintImage(
        20, 20, [&](QPainter *p) { style->drawPrimitive(QStyle::PE_Frame, &styled, p); });
    // The line runs in the second row, fully covered, so away from the corners the accent appears
    // unblended.
    QCOMPARE(round.pixel(10, 1), rgb(S::AccentColor));
    QVERIFY(qAlpha(round.pixel(1, 1)) < 255);
    QCOMPARE(qAlpha(round.pixel(0, 0)), 0);
}

void TestPaintToolkit::readOnlyLineEditIgnoresHoverAndFocus()
{
    QLineEdit edit;
    edit.setReadOnly(true);
    QPalette palette;
    // Different base colours per colour group reveal which group the style picks: red for Active,
    // green for Inactive.
    palette.setColor(QPalette::Active, QPalette::Base, Qt::red);
    palette.setColor(QPalette::Inactive, QPalette::Base, Qt::green);
    const auto draw = [&](QStyle::State state) {
        QStyleOptionFrame option = frameOption(QRect(0, 0, 40, 22), QFrame::StyledPanel, state);
        option.palette = palette;
        return paintImage(40, 22, [&](QPainter *p) {
            style->drawPrimitive(QStyle::PE_PanelLineEdit, &option, p, &edit);
        });
    };
    const QImage plain = draw(QStyle::State_Enabled);
    const QImage busy
        = draw(QStyle::State_Enabled | QStyle::State_MouseOver | QStyle::State_HasFocus);
    // Whole images are compared, so neither frame nor fill may react to hover or focus while the
    // field is read-only.
    QCOMPARE(busy, plain);
    QCOMPARE(busy.pixel(20, 1), rgb(S::FrameBorderColors[Normal]));
    // Even with focus in the state, a read-only field takes its base from the Inactive group.
    QCOMPARE(busy.pixel(20, 11), QColor(Qt::green).rgba());

    // The same field editable shows the focus.
    edit.setReadOnly(false);
    // The same widget and option with just the read-only flag changed: the frame turns accent and
    // the base comes from the Active group. This shows that the flag is read from the widget.
    const QImage focused = draw(QStyle::State_Enabled | QStyle::State_HasFocus);
    QCOMPARE(focused.pixel(20, 1), rgb(S::AccentColor));
    QCOMPARE(focused.pixel(20, 11), QColor(Qt::red).rgba());
}

void TestPaintToolkit::lineEditWithoutFrame()
{
    // A line width of 0 means that the field has no frame. The focus is there to show that it does
    // not bring one back.
    QStyleOptionFrame option = frameOption(QRect(0, 0, 30, 20), QFrame::StyledPanel,
        QStyle::State_Enabled | QStyle::State_HasFocus, 0);
    option.palette.setColor(QPalette::Active, QPalette::Base, Qt::blue);
    const QImage image = paintImage(
        30, 20, [&](QPainter *p) { style->drawPrimitive(QStyle::PE_PanelLineEdit, &option, p); });
    // Corners and edge pixels have the base colour, so the fill reaches the full rectangle in
    // place of being inset for a frame.
    for (const QPoint &point : {QPoint(0, 0), QPoint(29, 19), QPoint(1, 1), QPoint(15, 0)})
        QCOMPARE(image.pixel(point), QColor(Qt::blue).rgba());
    const QImage frame = paintImage(
        30, 20, [&](QPainter *p) { style->drawPrimitive(QStyle::PE_FrameLineEdit, &option, p); });
    QVERIFY(isBlank(frame));
}

void TestPaintToolkit::basePanelGroups_data()
{
    QTest::addColumn<QStyle::State>("state");
    QTest::addColumn<QColor>("base");
    // The group follows state in this order: no State_Enabled gives Disabled, then focus gives
    // Active, and enabled without focus gives Inactive.
    QTest::newRow("enabled") << QStyle::State(QStyle::State_Enabled) << QColor(Qt::green);
    QTest::newRow("focused") << (QStyle::State_Enabled | QStyle::State_HasFocus) << QColor(Qt::red);
    QTest::newRow("disabled focused") << QStyle::State(QStyle::State_HasFocus) << QColor(Qt::blue);
}

void TestPaintToolkit::basePanelGroups()
{
    QFETCH(QStyle::State, state);
    QFETCH(QColor, base);
    QStyleOptionFrame option = frameOption(QRect(0, 0, 30, 20), QFrame::StyledPanel, state);
    option.palette.setColor(QPalette::Active, QPalette::Base, Qt::red);
    option.palette.setColor(QPalette::Inactive, QPalette::Base, Qt::green);
    option.palette.setColor(QPalette::Disabled, QPalette::Base, Qt::blue);
    const QImage image = paintImage(
        30, 20, [&](QPainter *p) { style->drawPrimitive(QStyle::PE_PanelLineEdit, &option, p); });
    // Framed: the base is inset by 2 inside the frame.
    QCOMPARE(image.pixel(15, 10), base.rgba());
    QCOMPARE(image.pixel(5, 2), base.rgba());
    QCOMPARE(image.pixel(2, 10), base.rgba());
    // Column 1 belongs to the frame line, so the base must not reach it. Together with column 2
    // above this pins the inset to exactly 2.
    QVERIFY(image.pixel(1, 10) != base.rgba());
}

void TestPaintToolkit::toolPanels_data()
{
    QTest::addColumn<int>("hint");
    QTest::addColumn<int>("mask");
    QTest::addColumn<QStyle::State>("state");
    QTest::addColumn<QPoint>("probe");
    // "line", "accent": that colour; "empty"; "corner": nearly covered; "soft": a rounded corner.
    QTest::addColumn<QString>("expect");

    const QStyle::State on = QStyle::State_Enabled;
    const QStyle::State focus = on | QStyle::State_HasFocus;
    // Hint 1 with mask 0 is a panel with no joined edges: it fills its rectangle to the border and
    // has its corners rounded.
    QTest::newRow("mask 0 rounded") << 1 << 0 << on << QPoint(0, 0) << "soft";
    QTest::newRow("mask 0 rounded bottom right") << 1 << 0 << on << QPoint(29, 19) << "soft";
    QTest::newRow("mask 0 edge") << 1 << 0 << on << QPoint(15, 0) << "line";
    QTest::newRow("mask 0 focused outline") << 1 << 0 << focus << QPoint(15, 0) << "accent";
    QTest::newRow("mask 3 square top left") << 1 << 3 << on << QPoint(0, 0) << "corner";
    QTest::newRow("mask 3 square bottom right") << 1 << 3 << on << QPoint(29, 19) << "corner";
    // With mask 3, focus colours the bottom row and leaves the top line as it was, whereas mask 0
    // turns the whole outline to the accent.
    QTest::newRow("mask 3 focus underline") << 1 << 3 << focus << QPoint(15, 19) << "accent";
    QTest::newRow("mask 3 focus keeps top line") << 1 << 3 << focus << QPoint(15, 0) << "line";
    // Mask 4 leaves the top row out while the sides are still drawn, so the sides and the top need
    // separate probes.
    QTest::newRow("mask 4 top row unpainted") << 1 << 4 << on << QPoint(15, 0) << "empty";
    QTest::newRow("mask 4 side painted") << 1 << 4 << on << QPoint(0, 10) << "line";
    // With hint 0 the panel is drawn 1 pixel inside its rectangle, so column 0 is empty and the
    // edge appears in column 1.
    QTest::newRow("standalone shrunk by 1") << 0 << 0 << on << QPoint(0, 10) << "empty";
    QTest::newRow("standalone edge") << 0 << 0 << on << QPoint(1, 10) << "line";
    // Hint 5 is not the joined style, so its mask of 3 has no effect and the panel shrinks as for
    // hint 0.
    QTest::newRow("hint 5 standalone") << 5 << 3 << on << QPoint(0, 10) << "empty";
}

void TestPaintToolkit::toolPanels()
{
    QFETCH(int, hint);
    QFETCH(int, mask);
    QFETCH(QStyle::State, state);
    QFETCH(QPoint, probe);
    QFETCH(QString, expect);

    QToolButton button;
    // Hint and mask travel as dynamic properties of the widget, not in the option, so the button
    // must be passed along with the call.
    button.setProperty(ButtonStyleHintProperty, hint);
    button.setProperty(MultiButtonStyleHintProperty, mask);
    QStyleOption option;
    option.rect = QRect(0, 0, 30, 20);
    option.state = state;
    const QImage image = paintImage(30, 20, [&](QPainter *p) {
        style->drawPrimitive(QStyle::PE_PanelButtonTool, &option, p, &button);
    });
    const QRgb pixel = image.pixel(probe);
    // Edges on whole pixels can be compared exactly. Corners are partly covered, so they are
    // judged by alpha: above 200 counts as square, below 160 as rounded.
    if (expect == "line")
        QCOMPARE(pixel, rgb(S::ButtonBorderColors[Normal]));
    else if (expect == "accent")
        QCOMPARE(pixel, rgb(S::AccentColor));
    else if (expect == "empty")
        QCOMPARE(qAlpha(pixel), 0);
    else if (expect == "corner")
        QVERIFY2(qAlpha(pixel) > 200, qPrintable(QString::number(qAlpha(pixel))));
    else
        QVERIFY2(qAlpha(pixel) < 160, qPrintable(QString::number(qAlpha(pixel))));

    // The outline's corners as drawn: square where an edge is joined.
    const Ops ops = stroked(record([&](QPainter *p) {
        style->drawPrimitive(QStyle::PE_PanelButtonTool, &option, p, &button);
    }));
    QVERIFY(!ops.empty());
    const QPainterPath &outline = ops[0].path;
    // The value 5 combines bits 1 and 4. Mask 3 gives 3 & 5 = 1 and mask 4 gives 4, both square at
    // the top left; mask 0 gives 0. With another hint the mask is ignored.
    const bool squareTopLeft = hint == 1 && (mask & 5);
    // Element 0 is the path's starting point. A square outline starts right in the corner at (0.5,
    // 0.5); a rounded or shrunken one starts elsewhere.
    QCOMPARE(outline.elementAt(0).x == 0.5 && outline.elementAt(0).y == 0.5, squareTopLeft);
}

void TestPaintToolkit::triStateCheckBox()
{
    QStyleOption option;
    option.rect = QRect(0, 0, 14, 14);
    // State_NoChange marks the partly checked state; neither On nor Off is set beside it.
    option.state = QStyle::State_Enabled | QStyle::State_NoChange;
    const QImage image = paintImage(14, 14,
        [&](QPainter *p) { style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, p); });
    const QRgb box = rgb(S::IndicatorColors[Normal]);
    // The bar runs from 6.0 to 8.0 below the top, 3.1 in from the sides.
    QCOMPARE(image.pixel(7, 5), box);
    // The edges at 6.0 and 8.0 fall on pixel borders, so rows 6 and 7 carry the bar's colour
    // undiluted, and rows 5 and 8 the box colour.
    QCOMPARE(image.pixel(7, 6), rgb(S::BackgroundColor));
    QCOMPARE(image.pixel(7, 7), rgb(S::BackgroundColor));
    QCOMPARE(image.pixel(7, 8), box);
    QCOMPARE(image.pixel(2, 6), box);

    option.state = QStyle::State_Enabled | QStyle::State_Off;
    const QImage off = paintImage(14, 14,
        [&](QPainter *p) { style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, p); });
    // Unchecked, the inside takes the background colour and the box colour remains as an outline,
    // seen in row 1.
    QCOMPARE(off.pixel(7, 5), rgb(S::BackgroundColor));
    QCOMPARE(off.pixel(7, 1), box);
}

void TestPaintToolkit::headerSortArrows_data()
{
    QTest::addColumn<int>("indicator");
    // Qt's SortUp is drawn as an arrow pointing down and SortDown as one pointing up, so the
    // expected direction is the reverse of the name.
    QTest::addColumn<int>("direction"); // 1 down, -1 up, 0 nothing
    QTest::newRow("sort up points down") << int(QStyleOptionHeader::SortUp) << 1;
    QTest::newRow("sort down points up") << int(QStyleOptionHeader::SortDown) << -1;
    QTest::newRow("none") << int(QStyleOptionHeader::None) << 0;
}

void TestPaintToolkit::headerSortArrows()
{
    QFETCH(int, indicator);
    QFETCH(int, direction);
    QStyleOptionHeader option;
    option.rect = QRect(0, 0, 12, 5);
    option.state = QStyle::State_Enabled;
    option.sortIndicator = QStyleOptionHeader::SortIndicator(indicator);
    const Ops ops = record(
        [&](QPainter *p) { style->drawPrimitive(QStyle::PE_IndicatorHeaderArrow, &option, p); });
    if (direction == 0) {
        QVERIFY(ops.empty());
        // Leaves before the polygon checks, since there is no operation to index.
        return;
    }
    QCOMPARE(int(ops.size()), 1);
    const QPolygonF &points = ops[0].polygon;
    QCOMPARE(points.size(), 3);
    // The middle point is the tip.
    QCOMPARE(points[1].y() > points[0].y(), direction > 0);
    QCOMPARE(ops[0].pen.color(), S::TextStateColors[Normal]);
}

void TestPaintToolkit::tabWidgetFrameInDocumentMode()
{
    QStyleOptionTabWidgetFrame option;
    option.rect = QRect(0, 0, 60, 40);
    option.state = QStyle::State_Enabled | QStyle::State_HasFocus;
    // The option describes a tab bar 21 high, yet in document mode the expected frame below does
    // not make room for it.
    option.tabBarSize = QSize(50, 21);
    QTabWidget documentTabs;
    documentTabs.setDocumentMode(true);
    const Ops document = record([&](QPainter *p) {
        style->drawPrimitive(QStyle::PE_FrameTabWidget, &option, p, &documentTabs);
    });
    QCOMPARE(int(document.size()), 1);
    // The 60 x 40 rectangle is inset by 1.5 at the left, right and bottom and by 2.5 at the top:
    // 60 - 3 = 57 and 40 - 4 = 36.
    QCOMPARE(document[0].path, roundedPath(QRectF(1.5, 2.5, 57, 36), 1.5, 1.5));
    // The option has focus, but the frame keeps the separator colour and does not turn to the
    // accent.
    QCOMPARE(document[0].pen.color(), S::SeparatorColors[Normal]);

    QTabWidget tabs;
    // The style's own metric supplies the shift, so the test follows a change of the overlap and
    // fixes just the relation between metric and frame.
    const int overlap = style->pixelMetric(QStyle::PM_TabBarBaseOverlap, &option, &tabs) - 10;
    const Ops plain = record(
        [&](QPainter *p) { style->drawPrimitive(QStyle::PE_FrameTabWidget, &option, p, &tabs); });
    QCOMPARE(plain[0].path.boundingRect().top(), 1.5 + overlap);
}

void TestPaintToolkit::elementsWithoutLook_data()
{
    QTest::addColumn<QStyle::PrimitiveElement>("element");
    // For these elements the style is expected to paint nothing, where Qt's base styles may draw a
    // look of their own.
    QTest::newRow("progress chunk") << QStyle::PE_IndicatorProgressChunk;
    QTest::newRow("focus rect") << QStyle::PE_FrameFocusRect;
    QTest::newRow("default button frame") << QStyle::PE_FrameDefaultButton;
    QTest::newRow("tool button frame") << QStyle::PE_FrameButtonTool;
    QTest::newRow("tab bar base") << QStyle::PE_FrameTabBarBase;
}

void TestPaintToolkit::elementsWithoutLook()
{
    QFETCH(QStyle::PrimitiveElement, element);
    // Focus and On are set so that an element which reacts to them has every reason to paint.
    QStyleOptionFrame option = frameOption(QRect(0, 0, 20, 20), QFrame::StyledPanel,
        QStyle::State_Enabled | QStyle::State_HasFocus | QStyle::State_On);
    QVERIFY(isBlank(
        paintImage(20, 20, [&](QPainter *p) { style->drawPrimitive(element, &option, p); })));
}

void TestPaintToolkit::badInput_data()
{
    QTest::addColumn<QStyle::PrimitiveElement>("element");
    QTest::addColumn<int>("option"); // 0 null, 1 plain option, 2 old frame option, 3 empty rect

    // These elements read fields of a particular option class, so a plain option or an outdated
    // version leaves them nothing to work with.
    const QList<QPair<const char *, QStyle::PrimitiveElement>> typed
        = {{"frame", QStyle::PE_Frame}, {"line edit frame", QStyle::PE_FrameLineEdit},
            {"line edit panel", QStyle::PE_PanelLineEdit},
            {"tab widget frame", QStyle::PE_FrameTabWidget},
            {"header arrow", QStyle::PE_IndicatorHeaderArrow}};
    for (const auto &entry : typed) {
        QTest::addRow("%s, wrong type", entry.first) << entry.second << 1;
        QTest::addRow("%s, old version", entry.first) << entry.second << 2;
    }
    // Elements for which a null option or an empty rectangle is tried. Several need no more than
    // the base QStyleOption, so the wrong-type rows would not apply to them.
    const QList<QPair<const char *, QStyle::PrimitiveElement>> all
        = {{"frame", QStyle::PE_Frame}, {"group box", QStyle::PE_FrameGroupBox},
            {"line edit", QStyle::PE_PanelLineEdit}, {"menu frame", QStyle::PE_FrameMenu},
            {"tool panel", QStyle::PE_PanelButtonTool}, {"arrow", QStyle::PE_IndicatorArrowDown},
            {"branch", QStyle::PE_IndicatorBranch}, {"check box", QStyle::PE_IndicatorCheckBox},
            {"menu check mark", QStyle::PE_IndicatorMenuCheckMark},
            {"radio button", QStyle::PE_IndicatorRadioButton},
            {"tool bar separator", QStyle::PE_IndicatorToolBarSeparator},
            {"tip label", QStyle::PE_PanelTipLabel}};
    for (const auto &entry : all) {
        QTest::addRow("%s, null option", entry.first) << entry.second << 0;
        QTest::addRow("%s, empty rectangle", entry.first) << entry.second << 3;
    }
}

void TestPaintToolkit::badInput()
{
    QFETCH(QStyle::PrimitiveElement, element);
    QFETCH(int, option);
    QToolButton button;
    // With the hint set, the tool panel would fill its rectangle, so a blank image is due to the
    // option and not to a missing property.
    button.setProperty(ButtonStyleHintProperty, 1);
    QStyleOption plain;
    plain.rect = QRect(0, 0, 20, 20);
    // On and Children are set so that check marks, radio dots and branches would have something to
    // draw if the bad option were accepted.
    plain.state = QStyle::State_Enabled | QStyle::State_On | QStyle::State_Children;
    QStyleOptionFrame old = frameOption(plain.rect, QFrame::Box);
    // qstyleoption_cast returns null when an option's version is below the one the target class
    // declares, even if its type matches.
    old.version = 2;
    QStyleOptionFrame empty = frameOption(QRect(5, 5, 0, 0), QFrame::Box, plain.state);
    // The order matches the numbers in the data table: 0 null, 1 plain, 2 old, 3 empty.
    const QStyleOption *options[] = {nullptr, &plain, &old, &empty};
    const QImage image = paintImage(20, 20, [&](QPainter *p) {
        style->drawPrimitive(
            element, options[option], p, element == QStyle::PE_PanelButtonTool ? &button : nullptr);
    });
    // Reaching this line already shows that no option crashed the style; the blank image shows
    // that it painted nothing either.
    QVERIFY(isBlank(image));
}

void TestPaintToolkit::noAntialiasingOption()
{
    const QStyleOptionFrame option = frameOption(QRect(0, 0, 20, 20), QFrame::StyledPanel);
    // The painter's own hint is back after every element.
    bool hintKept = true;
    const auto draw = [&] {
        return paintImage(20, 20, [&](QPainter *p) {
            style->drawPrimitive(QStyle::PE_Frame, &option, p);
            // Gathers the result over all the draws, as a QVERIFY inside the lambda could not end
            // the test function.
            hintKept = hintKept && p->testRenderHint(QPainter::Antialiasing);
        });
    };
    const QImage smooth = draw();
    QtManager::EnableDebugOption(QtManager::DebugOptionNoAntialiasing);
    const QImage rough = draw();
    // The option is global, so it is switched off before the first check; a failure further down
    // then cannot affect later tests.
    QtManager::DisableDebugOption(QtManager::DebugOptionNoAntialiasing);
    QVERIFY(smooth != rough);
    // Without anti-aliasing every painted pixel is opaque.
    QCOMPARE(qAlpha(rough.pixel(1, 1)) % 255, 0);
    // An alpha of 0 or 255 gives a remainder of 0. Anything else is a partly covered pixel, which
    // the rounded corner at (1, 1) has when it is smoothed.
    QVERIFY(qAlpha(smooth.pixel(1, 1)) % 255 != 0);
    // Switching the option off takes effect at once: nothing drawn in the rough mode is kept.
    QCOMPARE(draw(), smooth);
    QVERIFY(hintKept);
}

void TestPaintToolkit::arrows_data()
{
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<Qt::ArrowType>("direction");
    QTest::addColumn<int>("ratio");
    QTest::addColumn<bool>("scrollBar");
    QTest::addColumn<QStyle::State>("state");
    QTest::addColumn<bool>("filled");
    QTest::addColumn<qreal>("penWidth");
    QTest::addColumn<QColor>("color");

    const QStyle::State on = QStyle::State_Enabled;
    const QColor text = S::TextStateColors[Normal];
    // A 5 x 3 arrow is filled, since a stroke would blur at that size; from 6 x 4 on it is
    // stroked. Filled rows give 0.0 for the pen width, which is not compared for them.
    QTest::newRow("5x3 down filled")
        << QRectF(0, 0, 5, 3) << Qt::DownArrow << 1 << false << on << true << 0.0 << text;
    QTest::newRow("5x3 down filled ratio 2")
        << QRectF(0, 0, 5, 3) << Qt::DownArrow << 2 << false << on << true << 0.0 << text;
    QTest::newRow("6x4 down stroked")
        << QRectF(0, 0, 6, 4) << Qt::DownArrow << 1 << false << on << false << 1.4 << text;
    // At ratio 2 the pen is 1.0 wide and no longer 1.4, and the scroll bar's 1.2 below drops to
    // the same 1.0.
    QTest::newRow("6x4 down stroked ratio 2")
        << QRectF(0, 0, 6, 4) << Qt::DownArrow << 2 << false << on << false << 1.0 << text;
    // Scroll-bar arrows have a thinner pen and take their colour from ArrowColors in place of
    // TextStateColors.
    QTest::newRow("scroll bar arrow") << QRectF(0, 0, 6, 4) << Qt::UpArrow << 1 << true << on
                                      << false << 1.2 << S::ArrowColors[Normal];
    QTest::newRow("scroll bar arrow ratio 2") << QRectF(0, 0, 6, 4) << Qt::UpArrow << 2 << true
                                              << on << false << 1.0 << S::ArrowColors[Normal];
    // For arrows pointing sideways the height is the long side, so 3 x 5 counts as small just as 5
    // x 3 does when pointing down.
    QTest::newRow("left small by height")
        << QRectF(0, 0, 3, 5) << Qt::LeftArrow << 1 << false << on << true << 0.0 << text;
    QTest::newRow("right hovered")
        << QRectF(0, 0, 4, 12) << Qt::RightArrow << 1 << false << (on | QStyle::State_MouseOver)
        << false << 1.4 << S::TextStateColors[Hover];
    // Hover is set as well, but without State_Enabled the disabled colour applies.
    QTest::newRow("disabled") << QRectF(0, 0, 12, 5) << Qt::UpArrow << 1 << false
                              << QStyle::State(QStyle::State_MouseOver) << false << 1.4
                              << S::TextStateColors[Disabled];
}

void TestPaintToolkit::arrows()
{
    QFETCH(QRectF, rect);
    QFETCH(Qt::ArrowType, direction);
    QFETCH(int, ratio);
    QFETCH(bool, scrollBar);
    QFETCH(QStyle::State, state);
    QFETCH(bool, filled);
    QFETCH(qreal, penWidth);
    QFETCH(QColor, color);
    QStyleOption option;
    option.state = state;
    const Ops ops = record(
        [&](QPainter *p) { style->drawArrow(rect, direction, &option, p, scrollBar); }, ratio);
    QCOMPARE(int(ops.size()), 1);
    QVERIFY(ops[0].antialias);
    QCOMPARE(ops[0].polygon.size(), 3);
    if (filled) {
        // A filled arrow is a closed polygon without a pen. A stroked one is an open polyline
        // through the same number of points, so its base stays open.
        QCOMPARE(ops[0].kind, PaintOperation::Polygon);
        QCOMPARE(ops[0].pen.style(), Qt::NoPen);
        QCOMPARE(ops[0].brush.color(), color);
    } else {
        QCOMPARE(ops[0].kind, PaintOperation::Polyline);
        QCOMPARE(ops[0].pen.widthF(), penWidth);
        QCOMPARE(ops[0].pen.color(), color);
    }
}

void TestPaintToolkit::arrowProportions_data()
{
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<Qt::ArrowType>("direction");
    QTest::addColumn<QRectF>("glyph");
    QTest::addColumn<QPointF>("tip");

    // The glyph keeps a 12 to 5 shape. Width 13 less half a pixel on both sides leaves 12, the
    // height is 12 * 5 / 12 = 5, and centring gives (30 - 5) / 2 = 12.5.
    QTest::newRow("up in 13x30") << QRectF(0, 0, 13, 30) << Qt::UpArrow << QRectF(0.5, 12.5, 12, 5)
                                 << QPointF(6.5, 12.5);
    // Here the height is the limit: 6 - 1 = 5 allows a width of 12, centred at (25 - 12) / 2 =
    // 6.5.
    QTest::newRow("up in 25x6") << QRectF(0, 0, 25, 6) << Qt::UpArrow << QRectF(6.5, 0.5, 12, 5)
                                << QPointF(12.5, 0.5);
    QTest::newRow("down in 25x6") << QRectF(0, 0, 25, 6) << Qt::DownArrow << QRectF(6.5, 0.5, 12, 5)
                                  << QPointF(12.5, 5.5);
    // For sideways arrows the two sides swap roles, so the glyph is 5 wide and 12 high, with its
    // tip at half the height.
    QTest::newRow("right in 6x25")
        << QRectF(0, 0, 6, 25) << Qt::RightArrow << QRectF(0.5, 6.5, 5, 12) << QPointF(5.5, 12.5);
    QTest::newRow("left in 30x13")
        << QRectF(0, 0, 30, 13) << Qt::LeftArrow << QRectF(12.5, 0.5, 5, 12) << QPointF(12.5, 6.5);
    // Small arrows keep their rectangle: here full width, centred vertically.
    QTest::newRow("small down at its offset")
        << QRectF(10, 20, 5, 3) << Qt::DownArrow << QRectF(10, 20 + 11.0 / 24, 5, 25.0 / 12)
        << QPointF(12.5, 20 + 11.0 / 24 + 25.0 / 12);
}

void TestPaintToolkit::arrowProportions()
{
    QFETCH(QRectF, rect);
    QFETCH(Qt::ArrowType, direction);
    QFETCH(QRectF, glyph);
    QFETCH(QPointF, tip);
    QStyleOption option;
    option.state = QStyle::State_Enabled;
    const Ops ops
        = record([&](QPainter *p) { style->drawArrow(rect, direction, &option, p, false); });
    QCOMPARE(int(ops.size()), 1);
    // Compared with a small tolerance because the heights are twelfths, which binary fractions
    // cannot hold exactly.
    const QRectF bounds = ops[0].polygon.boundingRect();
    QVERIFY2(qAbs(bounds.x() - glyph.x()) < 1e-6 && qAbs(bounds.y() - glyph.y()) < 1e-6
            && qAbs(bounds.width() - glyph.width()) < 1e-6
            && qAbs(bounds.height() - glyph.height()) < 1e-6,
        qPrintable(QString("%1 %2 %3 %4")
                       .arg(bounds.x(), 0, 'g', 12)
                       .arg(bounds.y(), 0, 'g', 12)
                       .arg(bounds.width(), 0, 'g', 12)
                       .arg(bounds.height(), 0, 'g', 12)));
    // The middle point is the tip for the four directions, so a mirrored arrow fails here even
    // when its bounds are right.
    QCOMPARE(ops[0].polygon[1], tip);

    // Directions outside 1 to 4 and empty rectangles draw nothing.
    for (int other : {0, 5, -1})
        QVERIFY(record([&](QPainter *p) {
            style->drawArrow(rect, Qt::ArrowType(other), &option, p, false);
        }).empty());
    // A null rectangle is tried with a valid direction, so the size alone has to stop the drawing.
    QVERIFY(record([&](QPainter *p) {
        style->drawArrow(QRectF(), direction, &option, p, false);
    }).empty());
}

void TestPaintToolkit::buttonBevels_data()
{
    QTest::addColumn<bool>("isDefault");
    QTest::addColumn<bool>("modal");
    QTest::addColumn<QStyle::State>("state");
    QTest::addColumn<bool>("accentOnFocus");
    QTest::addColumn<int>("height");
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<QColor>("line");
    QTest::addColumn<qreal>("width");
    QTest::addColumn<QPointF>("radii");

    const QStyle::State on = QStyle::State_Enabled;
    const QStyle::State focus = on | QStyle::State_HasFocus;
    const QPointF corner(1.5, 1.5);
    QTest::newRow("normal") << false << false << on << false << 26 << S::ButtonFillColors[Normal]
                            << S::ButtonBorderColors[Normal] << 1.0 << corner;
    // Being the default button changes the line from 1 to 2 pixels and leaves the colours alone.
    QTest::newRow("default 2-pixel line")
        << true << false << on << false << 26 << S::ButtonFillColors[Normal]
        << S::ButtonBorderColors[Normal] << 2.0 << corner;
    // Fill and border are chosen separately: checked decides the fill, while hover still decides
    // the border.
    QTest::newRow("checked and hovered")
        << false << false << (on | QStyle::State_On | QStyle::State_MouseOver) << false << 26
        << S::ButtonFillColors[Checked] << S::ButtonBorderColors[Hover] << 1.0 << corner;
    // The accentOnFocus argument controls the fill alone. With it a focused button is filled in
    // the accent colour, without it, as in the next row, just the border changes.
    QTest::newRow("focused with accent") << false << false << focus << true << 26 << S::AccentColor
                                         << S::AccentColor << 1.0 << corner;
    QTest::newRow("focused without accent")
        << false << false << focus << false << 26 << S::ButtonFillColors[Normal] << S::AccentColor
        << 1.0 << corner;
    // Pressing outranks focus for fill and border alike, even when the accent is asked for.
    QTest::newRow("focused pressed with accent")
        << false << false << (focus | QStyle::State_Sunken) << true << 26
        << S::ButtonFillColors[Pressed] << S::ButtonBorderColors[Pressed] << 1.0 << corner;
    QTest::newRow("disabled focused")
        << false << false << QStyle::State(QStyle::State_HasFocus) << true << 26
        << S::ButtonFillColors[Disabled] << S::ButtonBorderColors[Disabled] << 1.0 << corner;

    // Modal buttons take colours from the palette, so the expected values are read from a default
    // palette like the one the test puts in the option.
    QPalette palette;
    const QColor button = palette.color(QPalette::Active, QPalette::Button);
    const QColor buttonText = palette.color(QPalette::Active, QPalette::ButtonText);
    // Modal ends are nearly half-round. A height of 30 less 1.5 at top and bottom is 27, half of
    // that is the vertical radius 13.5, and 0.9 * 13.5 = 12.15 is the horizontal one.
    QTest::newRow("modal 30 high") << false << true << on << false << 30 << button << buttonText
                                   << 1.0 << QPointF(12.15, 13.5);
    // Half of 60 - 3 would be 28.5, but the vertical radius stops at 20, which makes the
    // horizontal one 0.9 * 20 = 18.
    QTest::newRow("modal 60 high capped")
        << false << true << on << false << 60 << button << buttonText << 1.0 << QPointF(18, 20);
    // The 2-pixel line insets the shape by 2, so the radius comes from (30 - 4) / 2 = 13.
    QTest::newRow("modal default") << true << true << on << false << 30 << button << buttonText
                                   << 2.0 << QPointF(0.9 * 13, 13);
    QTest::newRow("modal hovered") << false << true << (on | QStyle::State_MouseOver) << false << 30
                                   << buttonText << buttonText << 1.0 << QPointF(12.15, 13.5);
    // A focused modal button is filled with the accent although accentOnFocus is false; that
    // argument does not matter here.
    QTest::newRow("modal focused") << false << true << focus << false << 30 << S::AccentColor
                                   << S::AccentColor << 1.0 << QPointF(12.15, 13.5);
    QTest::newRow("modal pressed")
        << false << true << (focus | QStyle::State_Sunken) << false << 30
        << S::IndicatorColors[Normal] << S::IndicatorColors[Normal] << 1.0 << QPointF(12.15, 13.5);
}

void TestPaintToolkit::buttonBevels()
{
    QFETCH(bool, isDefault);
    QFETCH(bool, modal);
    QFETCH(QStyle::State, state);
    QFETCH(bool, accentOnFocus);
    QFETCH(int, height);
    QFETCH(QColor, fill);
    QFETCH(QColor, line);
    QFETCH(qreal, width);
    QFETCH(QPointF, radii);

    QPushButton button;
    button.setProperty(IsDefaultProperty, isDefault);
    button.setProperty(IsModalButtonProperty, modal);
    QStyleOption option;
    option.rect = QRect(0, 0, 100, height);
    option.state = state;
    option.palette = QPalette();
    const Ops ops = record([&](QPainter *p) {
        style->drawButtonBevel(option.rect, &option, p, &button, accentOnFocus);
    });
    QCOMPARE(int(ops.size()), 1);
    QVERIFY(ops[0].antialias);
    QCOMPARE(ops[0].brush.color(), fill);
    QCOMPARE(ops[0].pen.color(), line);
    QCOMPARE(ops[0].pen.widthF(), width);
    // Half the pen plus 1 keeps the line's outer edge exactly 1 pixel inside the rectangle: 1.5
    // for a 1-pixel line, 2 for a 2-pixel one.
    const qreal inset = width / 2 + 1.0;
    QCOMPARE(ops[0].path,
        roundedPath(
            QRectF(option.rect).adjusted(inset, inset, -inset, -inset), radii.x(), radii.y()));
}

void TestPaintToolkit::iconPixmapSize_data()
{
    QTest::addColumn<QList<int>>("sizes");
    QTest::addColumn<int>("requested");
    QTest::addColumn<int>("expected");
    // A smaller pixmap on offer is used at its own size and is not enlarged to 13. When just a
    // larger one exists, as in the next row, it is scaled down to the request.
    QTest::newRow("12 and 16 offered, 13 asked") << QList<int> {12, 16} << 13 << 12;
    QTest::newRow("only 16 offered, 13 asked") << QList<int> {16} << 13 << 13;
    QTest::newRow("exact") << QList<int> {12, 16} << 16 << 16;
    QTest::newRow("none offered") << QList<int>() << 13 << 13;
}

void TestPaintToolkit::iconPixmapSize()
{
    QFETCH(QList<int>, sizes);
    QFETCH(int, requested);
    QFETCH(int, expected);
    QIcon icon;
    for (int size : sizes) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::red);
        icon.addPixmap(pixmap);
    }
    QSize logical;
    const QPixmap pixmap
        = style->pickIconPixmap(icon, QSize(requested, requested), &logical, nullptr, true, false);
    // An icon without pixmaps yields a null one. The test ends here, so the check-mark part below
    // runs only with an icon that can be drawn.
    if (sizes.isEmpty()) {
        QVERIFY(pixmap.isNull());
        return;
    }
    // The pixmap has no higher pixel ratio here, so its pixel size and the logical size reported
    // through the pointer are the same.
    QCOMPARE(pixmap.size(), QSize(expected, expected));
    QCOMPARE(logical, QSize(expected, expected));

    // The menu check mark asks for 13 x 13 in the same way.
    const QIcon saved = S::MenuCheckMarkIcon;
    S::MenuCheckMarkIcon = icon;
    QStyleOption option;
    option.rect = QRect(0, 0, 20, 20);
    option.state = QStyle::State_Enabled;
    const Ops ops = record(
        [&](QPainter *p) { style->drawPrimitive(QStyle::PE_IndicatorMenuCheckMark, &option, p); });
    // Put back before the checks, since the icon is static and a failing check would return early.
    S::MenuCheckMarkIcon = saved;
    // The check mark's request is fixed at 13, so the row that asks for 16 has no matching
    // expectation: it would want 16 while the mark gets 12.
    if (requested == 13) {
        QCOMPARE(int(ops.size()), 1);
        QCOMPARE(ops[0].rect.size(), QSizeF(expected, expected));
    }
}

void TestPaintToolkit::paintResources()
{
    // The check mark comes from the host's library, which this test does not provide; the size
    // grip loaded alongside it shows that the resources were loaded.
    S::MenuCheckMarkIcon = QIcon();
    S::SizeGripIcon = QIcon();
    // Replaces the texture with a plain pattern, so finding a texture later proves that the reload
    // built it anew.
    S::ProgressBusyBrush.setStyle(Qt::SolidPattern);
    QStyleOption option;
    option.rect = QRect(0, 0, 16, 16);
    option.state = QStyle::State_Enabled;
    // A null check mark icon is loaded by the first paint that needs it.
    paintImage(16, 16,
        [&](QPainter *p) { style->drawPrimitive(QStyle::PE_IndicatorMenuCheckMark, &option, p); });
    // The paint asked for the check mark alone; that the size grip is back as well shows that
    // loading one brings in the others.
    QVERIFY(!S::SizeGripIcon.isNull());
    // Cleared again so that the explicit reload is tested apart from the loading on first use.
    S::SizeGripIcon = QIcon();
    ReloadPaintResources();
    QVERIFY(!S::SizeGripIcon.isNull());
    QCOMPARE(S::ProgressBusyBrush.style(), Qt::TexturePattern);
    const QImage texture = S::ProgressBusyBrush.texture().toImage();
    QCOMPARE(texture.size(), QSize(32, 32));
    // At (0, 0) the sum is 0, which lies in the set half, so this pixel serves as the reference
    // for a set bit.
    const QRgb set = texture.pixel(0, 0);
    // Diagonal stripes 16 wide that repeat every 32 pixels, so the tile joins without a seam.
    // Column 20 in row 0 gives 20 and is clear; in row 15 it gives 35 % 32 = 3 and is set.
    for (int row = 0; row < 32; ++row)
        for (int column = 0; column < 32; ++column)
            QCOMPARE(texture.pixel(column, row) == set, (column + row) % 32 < 16);
    // Set bits are color1, which a bitmap shows black.
    QCOMPARE(QColor(set), QColor(Qt::black));
}

} // namespace ZOVEKQtManager

QTEST_MAIN(ZOVEKQtManager::TestPaintToolkit)
#include "tst_primitivepainting.moc"
