// The host look in the widgets of real programs: dock-widget titles, menu and tool bars, default
// buttons, slider ticks, sub-window title bars, disabled scroll bars, right-to-left arrows and
// tool buttons with a menu. Each check is also run against Qt's Fusion where that is cheap: a check
// that a well-made style fails would measure the wrong thing. Also the marks of sliders and dials,
// whose cost follows the pixels and not the value range, and the sizes and paints of huge inputs.
#include "ZOVEKQtManager.h"
#include "colorscheme/uicolorscheme.h"
#include "resources/resourcebundles.h"
#include "spectrumstyle/qspectrumstyle.h"
#include "tests/controlpainting/paintprobe.h"
#include "tests/primitivepainting/paintrecorder.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSlider>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWizard>

#include <climits>
#include <cmath>
#include <memory>

using namespace ZOVEKQtManager;
using namespace PaintProbe;

namespace {

// Widgets whose style options the tests build as the widgets do.
struct OptionSlider : QSlider
{
    using QSlider::initStyleOption;
    using QSlider::QSlider;
};
// The using-declaration republishes initStyleOption, which is protected in the Qt class, so that a
// test can fill an option from a live bar's range, value and enabled state and hand the same
// option to the style.
struct OptionScrollBar : QScrollBar
{
    using QScrollBar::initStyleOption;
    using QScrollBar::QScrollBar;
};
// As with the other two, initStyleOption is made callable from outside. The tests draw from the
// option it fills, with the state changed first, which a plain grab of the button would not allow.
struct OptionToolButton : QToolButton
{
    using QToolButton::initStyleOption;
    using QToolButton::QToolButton;
};

// The four brightness levels the colour scheme is anchored at.
void addLevelColumn()
{
    // Values are streamed into a row in the order its columns were added. Callers add this column
    // first, so the brightness must come first in each of their rows.
    QTest::addColumn<double>("brightness");
}

// QWidget::setStyle reaches neither existing nor later children, so the style is set on every
// descendant one by one. Call it once the widget tree is complete: a child created afterwards
// keeps the application's style. Ownership of the style stays with the caller.
void useStyle(QWidget *widget, QStyle *style)
{
    widget->setStyle(style);
    for (QWidget *child : widget->findChildren<QWidget *>())
        child->setStyle(style);
}

// The columns of image that hold any ink, and the ink along one column or row.
int inkInColumn(const QImage &image, int x, int from, int to)
{
    // Both ends are included: from 0 to 19 looks at 20 pixels. The result is a count of inked
    // pixels, not the length of one run, so two strokes in the same column add up. A range whose
    // end lies before its start gives 0.
    int ink = 0;
    for (int y = from; y <= to; ++y)
        ink += !isBlank(image, x, y);
    return ink;
}

int inkInRow(const QImage &image, int y, int from, int to)
{
    // The counterpart of inkInColumn for vertical controls, with the same inclusive ends.
    int ink = 0;
    for (int x = from; x <= to; ++x)
        ink += !isBlank(image, x, y);
    return ink;
}

// The largest difference in one channel between two colours.
int channelDistance(const QColor &a, const QColor &b)
{
    // For (10, 20, 30) and (14, 12, 30) the differences are 4, 8 and 0, so the result is 8. Alpha
    // takes no part.
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
        std::abs(a.blue() - b.blue())});
}

} // namespace

// Qt Test finds the private slots through the meta-object. It calls initTestCase once, each _data
// function before the test it belongs to, and init before every data row. A _data slot is matched
// to its test by name alone, so the two must be renamed together.
class TestWidgetLook : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void dockTitleClearsItsButtons_data();
    void dockTitleClearsItsButtons();
    void barsHaveNoRaisedBevel_data();
    void barsHaveNoRaisedBevel();
    void defaultMarkFollowsButton_data();
    void defaultMarkFollowsButton();
    void sliderTicksAsLongOnBothSides_data();
    void sliderTicksAsLongOnBothSides();
    void marksAtMostOncePerPixel_data();
    void marksAtMostOncePerPixel();
    void subWindowShowsItsIcon_data();
    void subWindowShowsItsIcon();
    void titleBarShowsOfferedButtonsOnly_data();
    void titleBarShowsOfferedButtonsOnly();
    void disabledScrollBarShowsHandle_data();
    void disabledScrollBarShowsHandle();
    void closedBranchPointsIntoRow_data();
    void closedBranchPointsIntoRow();
    void menuArrowSitsInTrailingCorner_data();
    void menuArrowSitsInTrailingCorner();
    void menuArrowKeepsClearOfCaption_data();
    void menuArrowKeepsClearOfCaption();
    void hugeInputs_data();
    void hugeInputs();

private:
    // Any name but "fusion" gives the Spectrum style, so a misspelt name in a data row would
    // quietly test that one. The pointer is only lent, and both styles exist only once
    // initTestCase has run.
    QStyle *styleNamed(const QString &name) const
    {
        return name == QLatin1String("fusion") ? fusion.get() : spectrum;
    }

    // A plain pointer because QApplication::setStyle takes ownership in initTestCase; deleting it
    // here as well would free it twice.
    QStyle *spectrum = nullptr;
    // This style is set on single widgets only, and that passes on no ownership, so the test
    // object has to keep it alive for as long as any test's widgets use it.
    std::unique_ptr<QStyle> fusion;
};

// A failed check here makes Qt Test skip the test functions, so none of them runs with a null
// style or without a colour scheme.
void TestWidgetLook::initTestCase()
{
    RegisterIconBundle();
    QtManager::SetupUIColorScheme(0.5);
    QVERIFY(UIColorScheme::SchemeReady);
    spectrum = new QSpectrumStyle(false);
    // The application now owns the style, and widgets that no test restyles are drawn with it too.
    // The Fusion style is created separately and does not replace it.
    QApplication::setStyle(spectrum);
    fusion.reset(QStyleFactory::create(QStringLiteral("fusion")));
    QVERIFY(fusion);
}

// The colour scheme is global, and two of the tests change its brightness. Setting it back before
// every row keeps the result of a row independent of the rows that ran before it.
void TestWidgetLook::init()
{
    QtManager::SetupUIColorScheme(0.5);
}

void TestWidgetLook::dockTitleClearsItsButtons_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("rightToLeft");
    // Two styles in two directions make four rows. The name goes through "%s" as a printf argument
    // because addRow takes a format string.
    for (const char *style : {"spectrum", "fusion"}) {
        QTest::addRow("%s", style) << QString::fromLatin1(style) << false;
        QTest::addRow("%s, right to left", style) << QString::fromLatin1(style) << true;
    }
}

// The dock is made too narrow for its title, then rendered into a device that records paint
// operations. The horizontal extent of the recorded text is compared with the geometry of each
// title button, which works the same for either direction and needs no knowledge of where a style
// puts the buttons.
void TestWidgetLook::dockTitleClearsItsButtons()
{
    QFETCH(QString, style);
    QFETCH(bool, rightToLeft);

    QMainWindow window;
    window.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    window.setCentralWidget(new QWidget);
    const QString title = QStringLiteral("Layers, swatches and brushes of the document");
    auto *dock = new QDockWidget(title, &window);
    dock->setWidget(new QWidget);
    window.addDockWidget(Qt::LeftDockWidgetArea, dock);
    // Called after the dock exists, because its title buttons are children that need the style as
    // well.
    useStyle(&window, styleNamed(style));
    window.resize(500, 300);
    // 160 pixels are meant to be too few for the long title plus two buttons, so the style has to
    // elide. The check for the ellipsis further down confirms that this really happened.
    window.resizeDocks({dock}, {160}, Qt::Horizontal);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    RecordingDevice device(1, dock->size());
    // With a zero offset the dock's own coordinates are recorded, the same ones in which its
    // buttons report their geometry, so no mapping is needed below.
    dock->render(&device, QPoint(), QRegion(), QWidget::DrawChildren);
    // The starting values lie beyond any real position, so the first text run replaces both of
    // them.
    qreal left = 1e9;
    qreal right = -1e9;
    QString shown;
    for (const PaintOperation &operation : device.operations()) {
        if (operation.kind != PaintOperation::Text)
            continue;
        // A caption may arrive as several runs. Joining them in paint order lets the check below
        // look at the end of the whole title.
        shown += operation.text;
        left = std::min(left, operation.origin.x());
        // The right end is the run's origin plus its advance width in the font it was recorded
        // with. This is the room the text claims, not the exact edge of its last glyph.
        right = std::max(right,
            operation.origin.x() + QFontMetricsF(operation.font).horizontalAdvance(operation.text));
    }
    // The title does not fit: it ends in an ellipsis, inside the room the buttons leave.
    QVERIFY2(shown.endsWith(QChar(0x2026)), qPrintable(shown));
    const QList<QAbstractButton *> buttons = dock->findChildren<QAbstractButton *>();
    // The default dock widget can be floated and closed, which gives one button for each. The
    // count also keeps the loop below from passing because it had nothing to check.
    QCOMPARE(buttons.size(), 2);
    for (const QAbstractButton *button : buttons) {
        QVERIFY(button->isVisible());
        const QRect area = button->geometry();
        // QRect::right() is the last pixel inside, hence the + 1. For a button at 140 that is 14
        // wide, right() is 153: the text may end at 140 or start at 154, but not overlap what lies
        // between.
        QVERIFY2(right <= area.left() || left >= area.right() + 1,
            qPrintable(QStringLiteral("text %1..%2, button %3..%4")
                           .arg(left)
                           .arg(right)
                           .arg(area.left())
                           .arg(area.right())));
    }
}

// Four levels, two styles and two kinds of bar make 16 rows.
void TestWidgetLook::barsHaveNoRaisedBevel_data()
{
    addLevelColumn();
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("menuBar");
    const struct
    {
        const char *name;
        // The two middle levels differ by only 0.002 but are separate levels of the scheme.
        // Rounding them to one value would drop a level from the test.
        double brightness;
    } levels[] = {{"light", 1.0}, {"medium-light", 0.502}, {"medium-dark", 0.5}, {"dark", 0.0}};
    for (const auto &level : levels) {
        for (const char *style : {"spectrum", "fusion"}) {
            QTest::addRow("menu bar, %s, %s", level.name, style)
                << level.brightness << QString::fromLatin1(style) << true;
            QTest::addRow("tool bar, %s, %s", level.name, style)
                << level.brightness << QString::fromLatin1(style) << false;
        }
    }
}

// Grabs the bar and counts, along its outer edges, the pixels in the palette's light and dark
// colours. A raised panel needs light on the leading edges and dark on the trailing ones, so only
// the two together count as a bevel.
void TestWidgetLook::barsHaveNoRaisedBevel()
{
    QFETCH(double, brightness);
    QFETCH(QString, style);
    QFETCH(bool, menuBar);

    // Set before the window is built, so that palette and painting both come from this row's
    // brightness. init sets it back before the next row.
    QtManager::SetupUIColorScheme(brightness);
    QMainWindow window;
    window.setCentralWidget(new QWidget);
    window.menuBar()->addMenu(QStringLiteral("&File"));
    QToolBar *tools = window.addToolBar(QStringLiteral("Tools"));
    // A movable tool bar has a drag handle at its leading end, whose pixels would be counted along
    // with those of the panel's edge.
    tools->setMovable(false);
    tools->addAction(QStringLiteral("Pen"));
    useStyle(&window, styleNamed(style));
    window.resize(300, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The cast gives both branches of the conditional a common type; QMenuBar and QToolBar
    // pointers do not convert to each other.
    QWidget *bar = menuBar ? static_cast<QWidget *>(window.menuBar()) : tools;
    const QImage image = bar->grab().toImage();
    // The base style's raised panel: its palette's light colour along the top and left edges
    // and its dark colour along the bottom and right edges, both.
    const QColor light = bar->palette().color(QPalette::Light);
    const QColor dark = bar->palette().color(QPalette::Dark);
    const QColor ground = bar->palette().color(QPalette::Window);
    // If either colour equalled the background, plain background pixels would be counted as bevel
    // and the result would mean nothing.
    QVERIFY(light != ground && dark != ground);
    const int w = image.width();
    const int h = image.height();
    int lightLeading = 0;
    int darkTrailing = 0;
    // The two outermost rows and columns are searched, so a bevel set one pixel in is found as
    // well. Corner pixels are counted by both inner loops, which does no harm since only zero or
    // not zero matters.
    for (int edge = 0; edge < 2; ++edge) {
        for (int x = 0; x < w; ++x) {
            lightLeading += sameColor(pixel(image, x, edge), light, 0);
            darkTrailing += sameColor(pixel(image, x, h - 1 - edge), dark, 0);
        }
        for (int y = 0; y < h; ++y) {
            lightLeading += sameColor(pixel(image, edge, y), light, 0);
            darkTrailing += sameColor(pixel(image, w - 1 - edge, y), dark, 0);
        }
    }
    // One kind alone is allowed. A single dark line under the bar gives, say, 0 light and 300 dark
    // and passes, while 300 of each fails.
    QVERIFY2(!lightLeading || !darkTrailing,
        qPrintable(
            QStringLiteral("%1 light, %2 dark edge pixels").arg(lightLeading).arg(darkTrailing)));
}

void TestWidgetLook::defaultMarkFollowsButton_data()
{
    QTest::addColumn<int>("setUp");
    QTest::addColumn<bool>("marked");
    // Data columns carry these as plain int, and the test function declares the same list again.
    // Both lists must keep the same order, or a row would run another row's set-up.
    enum { BeforeShow, AfterShow, TakenBack, DialogDefault, DialogOther, WizardNext };
    QTest::newRow("made default before it is shown") << int(BeforeShow) << true;
    QTest::newRow("made default after it is shown") << int(AfterShow) << true;
    QTest::newRow("default taken back after it is shown") << int(TakenBack) << false;
    QTest::newRow("dialog's automatic default") << int(DialogDefault) << true;
    QTest::newRow("dialog's other button") << int(DialogOther) << false;
    QTest::newRow("wizard's next button") << int(WizardNext) << true;
}

// Builds one of three kinds of window, shows it, changes the default property where the row asks
// for it, and then reads the width of the button's line from a grab. Changes made after showing
// matter because a style that looks at the property only once, when the button first appears,
// would keep the old line.
void TestWidgetLook::defaultMarkFollowsButton()
{
    QFETCH(int, setUp);
    QFETCH(bool, marked);
    // The same list, in the same order, as in the data function.
    enum { BeforeShow, AfterShow, TakenBack, DialogDefault, DialogOther, WizardNext };

    // Focus stays in a field, so that no button shows the accent of focus.
    std::unique_ptr<QWidget> window;
    QPushButton *button = nullptr;
    QLineEdit *field = nullptr;
    if (setUp == WizardNext) {
        auto *wizard = new QWizard;
        // Two pages, because the first page must have a successor for the wizard to offer Next;
        // with a single page it would offer Finish instead.
        for (int i = 0; i < 2; ++i) {
            auto *page = new QWizardPage;
            field = new QLineEdit(page);
            wizard->addPage(page);
        }
        // From here on the smart pointer owns the window and, through Qt's parent relation, the
        // pages, fields and buttons in it.
        window.reset(wizard);
        button = qobject_cast<QPushButton *>(wizard->button(QWizard::NextButton));
    } else if (setUp == DialogDefault || setUp == DialogOther) {
        auto *dialog = new QDialog;
        auto *layout = new QVBoxLayout(dialog);
        field = new QLineEdit;
        layout->addWidget(field);
        auto *box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        layout->addWidget(box);
        window.reset(dialog);
        // Nothing here calls setDefault. When the box is shown without a default button, Qt picks
        // the first one with the accept role, so Ok is expected to be marked and Cancel is not.
        button
            = box->button(setUp == DialogDefault ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
    } else {
        window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(window.get());
        field = new QLineEdit;
        layout->addWidget(field);
        button = new QPushButton(QStringLiteral("Apply"));
        layout->addWidget(button);
        // BeforeShow and TakenBack both start as the default. AfterShow stays ordinary until the
        // window is exposed.
        if (setUp != AfterShow)
            button->setDefault(true);
    }
    QVERIFY(button);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    field->setFocus();
    // By now the button has been shown in its ordinary state, so the mark can only appear if the
    // style follows the change.
    if (setUp == AfterShow)
        button->setDefault(true);
    if (setUp == TakenBack)
        button->setDefault(false);
    // Confirms Qt's own view of the button first. If this holds and the pixel check fails, the
    // cause is in the painting and not in the set-up.
    QCOMPARE(button->isDefault(), marked);
    QVERIFY(!button->hasFocus());

    // A default button's line is 2 pixels wide, another's 1: the row below the top line shows
    // the line colour on the one and the fill on the other.
    const QImage image = button->grab().toImage();
    // The middle column keeps clear of the rounded corners, where the line bends away from the top
    // rows.
    const int x = image.width() / 2;
    // Row 1 lies on the top line, row 2 is the one in question and row 4 lies in the fill. Row 2
    // must match the line and also differ from the fill; without the second condition, a button of
    // one flat colour would count as having a wide line.
    const bool wideLine = sameColor(pixel(image, x, 2), pixel(image, x, 1), 2)
        && !sameColor(pixel(image, x, 2), pixel(image, x, 4), 2);
    QCOMPARE(wideLine, marked);
}

// With marks on both sides the two are compared within one picture. With marks on a single side,
// the test draws the opposite side separately to get its reference.
void TestWidgetLook::sliderTicksAsLongOnBothSides_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("ticks");
    for (const char *style : {"spectrum", "fusion"}) {
        const QString name = QString::fromLatin1(style);
        QTest::addRow("%s, horizontal, both sides", style)
            << name << true << int(QSlider::TicksBothSides);
        QTest::addRow("%s, horizontal, below", style) << name << true << int(QSlider::TicksBelow);
        QTest::addRow("%s, vertical, both sides", style)
            << name << false << int(QSlider::TicksBothSides);
        QTest::addRow("%s, vertical, right", style) << name << false << int(QSlider::TicksRight);
    }
}

// Draws only the tick marks, finds the first one along the slider and counts its inked pixels in
// each half of the thickness. The lambda also returns the size it used, so that a second drawing
// can be made at exactly the same size.
void TestWidgetLook::sliderTicksAsLongOnBothSides()
{
    QFETCH(QString, style);
    QFETCH(bool, horizontal);
    QFETCH(int, ticks);

    // The length of the first mark on either side of the groove, for a slider of the size Qt
    // gives it with the given ticks.
    const auto markLengths = [&](int position, QSize size) {
        OptionSlider slider(horizontal ? Qt::Horizontal : Qt::Vertical);
        slider.setStyle(styleNamed(style));
        slider.setRange(0, 10);
        // With a range of 0 to 10 this puts marks at 0, 5 and 10, far enough apart for the scan to
        // meet one alone.
        slider.setTickInterval(5);
        slider.setTickPosition(QSlider::TickPosition(position));
        // An invalid size asks for the style's own thickness with a fixed length of 200. A valid
        // one is used as it is, because the size hint may change with the tick position and would
        // shift the middle that separates the two halves.
        if (!size.isValid()) {
            size = slider.sizeHint();
            (horizontal ? size.rwidth() : size.rheight()) = 200;
        }
        slider.resize(size);
        QStyleOptionSlider option;
        // Filled only after range, ticks and size are set, since the option is a copy of the
        // slider's state at this moment.
        slider.initStyleOption(&option);
        // Groove and handle are left out, so that all ink in the picture belongs to the marks.
        option.subControls = QStyle::SC_SliderTickmarks;
        const QImage image = paint(size, [&](QPainter *painter) {
            slider.style()->drawComplexControl(QStyle::CC_Slider, &option, painter, &slider);
        });
        // From here on the code works with the length and the thickness, which makes one scan
        // serve both orientations.
        const int along = horizontal ? size.width() : size.height();
        const int across = horizontal ? size.height() : size.width();
        // The thickness is split at its middle: with 26 pixels, 0 to 12 count as before and 13 to
        // 25 as after. The first position with ink on either side is the first mark, and the scan
        // ends there.
        for (int i = 0; i < along; ++i) {
            const int before = horizontal ? inkInColumn(image, i, 0, across / 2 - 1)
                                          : inkInRow(image, i, 0, across / 2 - 1);
            const int after = horizontal ? inkInColumn(image, i, across / 2, across - 1)
                                         : inkInRow(image, i, across / 2, across - 1);
            if (before || after)
                return std::make_pair(std::make_pair(before, after), size);
        }
        // No mark at all is reported as zero lengths, which the check for at least 3 pixels then
        // rejects.
        return std::make_pair(std::make_pair(0, 0), size);
    };

    // Only the result for the row's own ticks is taken apart here: the inner pair holds the two
    // lengths, the outer one adds the size they were measured at.
    const auto [lengths, size] = markLengths(ticks, QSize());
    const auto [before, after] = lengths;
    // Without a minimum, two marks of length 0 would pass the comparison that follows.
    QVERIFY2(after >= 3, qPrintable(QString::number(after)));
    if (ticks == QSlider::TicksBothSides) {
        QVERIFY2(std::abs(before - after) <= 1,
            qPrintable(QStringLiteral("%1 before, %2 after").arg(before).arg(after)));
    } else {
        // As long as the marks of the same slider with its ticks on the other side.
        const int other = markLengths(QSlider::TicksAbove, size).first.first;
        // TicksAbove has the same value as TicksLeft, so the reference is also right for the
        // vertical rows. One pixel of difference is allowed, as in the case with both sides.
        QVERIFY2(std::abs(other - after) <= 1,
            qPrintable(QStringLiteral("%1 above, %2 below").arg(other).arg(after)));
    }
}

void TestWidgetLook::marksAtMostOncePerPixel_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("dial");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    // Qt Test turns a streamed string literal into a QString, so these match the QString column
    // without an explicit conversion.
    QTest::newRow("slider 0 to 100") << "spectrum" << false << 0 << 100;
    QTest::newRow("slider 0 to 100, fusion") << "fusion" << false << 0 << 100;
    QTest::newRow("slider 0 to 10^6") << "spectrum" << false << 0 << 1000000;
    QTest::newRow("slider 0 to 2^31 - 1") << "spectrum" << false << 0 << INT_MAX;
    // The span of this range is 2^32 - 1, which does not fit into an int: maximum - minimum
    // computed in int would overflow.
    QTest::newRow("slider -2^31 to 2^31 - 1") << "spectrum" << false << INT_MIN << INT_MAX;
    QTest::newRow("dial 0 to 100") << "spectrum" << true << 0 << 100;
    QTest::newRow("dial 0 to 2^31 - 1") << "spectrum" << true << 0 << INT_MAX;
    QTest::newRow("dial -2^31 to 2^31 - 1") << "spectrum" << true << INT_MIN << INT_MAX;
}

// Records the drawing of a slider or dial with a tick interval of 1 and counts the operations. The
// count has to stay under a bound taken from the pixel size alone, so the same bound holds for 100
// values and for 2^32.
void TestWidgetLook::marksAtMostOncePerPixel()
{
    QFETCH(QString, style);
    QFETCH(bool, dial);
    QFETCH(int, minimum);
    QFETCH(int, maximum);

    // A mark on every value: the marks along a line are bounded by its pixels, not by the range.
    QStyleOptionSlider option;
    // The option is filled by hand and drawn without a widget, so everything the style reads about
    // the range and the ticks must be set here.
    option.state = QStyle::State_Enabled | QStyle::State_Horizontal;
    option.orientation = Qt::Horizontal;
    option.minimum = minimum;
    option.maximum = maximum;
    option.sliderPosition = option.sliderValue = minimum;
    option.singleStep = 1;
    option.pageStep = 10;
    option.tickInterval = 1;
    option.tickPosition = QSlider::TicksBothSides;
    // The value a QDial has by default: the distance in pixels aimed at between two notches.
    option.notchTarget = 3.7;
    int bound = 0;
    if (dial) {
        option.rect = QRect(0, 0, 40, 40);
        option.subControls = QStyle::SC_DialTickmarks | QStyle::SC_DialGroove;
        // pi * 40 is about 125.7, cut to 125, and with the 4 added the bound is 129 operations.
        bound = int(M_PI * 40) + 4; // the face, its pointer and a notch per pixel of the circle
    } else {
        option.rect = QRect(0, 0, 300, 26);
        option.subControls = QStyle::SC_SliderTickmarks;
        // 600 in all. The range 0 to 100 needs 101 marks on each side, 202 together, while a mark
        // for each value of the largest ranges would run into billions.
        bound = 2 * 300; // two sides
    }
    // Large enough for both shapes, the 300 by 26 slider and the 40 by 40 dial.
    RecordingDevice device(1, QSize(320, 40));
    QPainter painter(&device);
    styleNamed(style)->drawComplexControl(
        dial ? QStyle::CC_Dial : QStyle::CC_Slider, &option, &painter, nullptr);
    // Painting is finished before the recorded operations are read.
    painter.end();
    const int drawn = int(device.operations().size());
    // A style that drew nothing would satisfy any upper bound, so a few operations are demanded
    // first.
    QVERIFY(drawn > 2);
    QVERIFY2(drawn <= bound, qPrintable(QString::number(drawn)));
}

void TestWidgetLook::subWindowShowsItsIcon_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("ownIcon");
    for (const char *style : {"spectrum", "fusion"}) {
        QTest::addRow("%s, the window's icon", style) << QString::fromLatin1(style) << true;
        QTest::addRow("%s, no icon of its own", style) << QString::fromLatin1(style) << false;
    }
}

// Draws only the system menu part of a title bar and counts the distinct opaque colours. A
// silhouette has one, a picture in its own colours has at least two.
void TestWidgetLook::subWindowShowsItsIcon()
{
    QFETCH(QString, style);
    QFETCH(bool, ownIcon);

    // The system menu shows the window's icon, or the style's stand-in for it, in its colours:
    // not as a silhouette in the text colour.
    QStyleOptionTitleBar bar;
    bar.rect = QRect(0, 0, 200, 22);
    bar.state = QStyle::State_Enabled | QStyle::State_Active;
    // The system menu hint has to be set, as it is what makes the window offer this part. The
    // caption is left out of subControls, so its colours cannot be counted by mistake.
    bar.titleBarFlags = Qt::Window | Qt::WindowSystemMenuHint;
    bar.subControls = QStyle::SC_TitleBarSysMenu;
    if (ownIcon) {
        QPixmap icon(16, 16);
        icon.fill(Qt::red);
        // The upper half stays red and the lower half turns blue, so two colours survive even if
        // the icon is scaled. The temporary painter ends with this statement, before the pixmap is
        // copied into the icon.
        QPainter(&icon).fillRect(0, 8, 16, 8, Qt::blue);
        bar.icon = QIcon(icon);
    }
    const QImage image = paint(bar.rect.size(), [&](QPainter *painter) {
        styleNamed(style)->drawComplexControl(QStyle::CC_TitleBar, &bar, painter, nullptr);
    });
    // Only fully opaque pixels are collected. Smoothed edges have many partly transparent shades,
    // which would make a silhouette of one colour look like several.
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) == 255)
                colours.insert(image.pixel(x, y));
    QVERIFY2(colours.size() >= 2, qPrintable(QString::number(colours.size())));
}

void TestWidgetLook::titleBarShowsOfferedButtonsOnly_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("offered");
    // Both flag sets contain the system menu hint, and every row's mask of offered buttons
    // contains the close button that goes with it. What differs is whether the window can be
    // minimised and maximised, or shaded.
    const int minMax = Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint;
    const int shade = Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowShadeButtonHint;
    const int close = int(QStyle::SC_TitleBarCloseButton);
    for (const char *style : {"spectrum", "fusion"}) {
        const QString name = QString::fromLatin1(style);
        // The restore button takes the place of whichever button led to the present state: a
        // maximised window offers it instead of maximise, a minimised one instead of minimise. A
        // normal window has nothing to restore.
        QTest::addRow("%s, normal window", style)
            << name << minMax << 0
            << int(close | QStyle::SC_TitleBarMinButton | QStyle::SC_TitleBarMaxButton);
        QTest::addRow("%s, maximised window", style)
            << name << minMax << int(Qt::WindowMaximized)
            << int(close | QStyle::SC_TitleBarMinButton | QStyle::SC_TitleBarNormalButton);
        QTest::addRow("%s, minimised window", style)
            << name << minMax << int(Qt::WindowMinimized)
            << int(close | QStyle::SC_TitleBarNormalButton | QStyle::SC_TitleBarMaxButton);
        // With the shade hint, the minimised state stands for a rolled-up window, so unshade is
        // expected and shade is not.
        QTest::addRow("%s, shaded window", style) << name << shade << int(Qt::WindowMinimized)
                                                  << int(close | QStyle::SC_TitleBarUnshadeButton);
    }
}

// Draws the bar twice, once asking for every button and once only for those the window offers, and
// requires identical pictures. Any button drawn without being offered shows up as a difference,
// and no button positions have to be known.
void TestWidgetLook::titleBarShowsOfferedButtonsOnly()
{
    QFETCH(QString, style);
    QFETCH(int, flags);
    QFETCH(int, state);
    QFETCH(int, offered);

    // Minimise, restore and shade share a place; only the one the window offers is drawn there.
    QStyleOptionTitleBar bar;
    bar.rect = QRect(0, 0, 200, 22);
    bar.state = QStyle::State_Enabled | QStyle::State_Active;
    bar.titleBarFlags = Qt::WindowFlags(flags);
    bar.titleBarState = state;
    // Label and system menu are left out of this mask, so neither picture contains a caption or an
    // icon.
    const int buttons = QStyle::SC_TitleBarMinButton | QStyle::SC_TitleBarMaxButton
        | QStyle::SC_TitleBarCloseButton | QStyle::SC_TitleBarNormalButton
        | QStyle::SC_TitleBarShadeButton | QStyle::SC_TitleBarUnshadeButton
        | QStyle::SC_TitleBarContextHelpButton;
    // The lambda changes the shared option's subControls before each drawing. Everything else in
    // the option stays the same, so only the requested buttons can make two pictures differ.
    const auto draw = [&](int subControls) {
        bar.subControls = QStyle::SubControls(subControls);
        return paint(bar.rect.size(), [&](QPainter *painter) {
            styleNamed(style)->drawComplexControl(QStyle::CC_TitleBar, &bar, painter, nullptr);
        });
    };
    const QImage all = draw(buttons);
    // Two blank pictures would be equal as well, so the first must show something.
    QVERIFY(!isEmpty(all));
    QCOMPARE(all, draw(offered));
}

void TestWidgetLook::disabledScrollBarShowsHandle_data()
{
    addLevelColumn();
    QTest::addColumn<QString>("style");
    const struct
    {
        const char *name;
        double brightness;
    } levels[] = {{"light", 1.0}, {"medium-light", 0.502}, {"medium-dark", 0.5}, {"dark", 0.0}};
    // Four levels in two styles make 8 rows, with the brightness streamed first to match the
    // column order.
    for (const auto &level : levels)
        for (const char *style : {"spectrum", "fusion"})
            QTest::addRow("%s, %s", level.name, style)
                << level.brightness << QString::fromLatin1(style);
}

// Asks the style where the handle and the page area after it lie, grabs the disabled bar and
// compares the colours at the two centres. Taking the rectangles from the style keeps the test
// free of assumptions about its layout.
void TestWidgetLook::disabledScrollBarShowsHandle()
{
    QFETCH(double, brightness);
    QFETCH(QString, style);

    QtManager::SetupUIColorScheme(brightness);
    OptionScrollBar bar(Qt::Horizontal);
    bar.setStyle(styleNamed(style));
    bar.setRange(0, 100);
    bar.setPageStep(20);
    // The value in the middle of the range leaves free groove on both sides of the handle, so the
    // page area after it is wide enough to sample.
    bar.setValue(50);
    bar.setEnabled(false);
    // The thickness comes from the style's size hint, so the style must already be set at this
    // point.
    bar.resize(200, bar.sizeHint().height());
    QStyleOptionSlider option;
    bar.initStyleOption(&option);
    const QRect handle = bar.style()->subControlRect(
        QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &bar);
    const QRect page = bar.style()->subControlRect(
        QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarAddPage, &bar);
    // The centre of an invalid rectangle would be an arbitrary point, and comparing colours there
    // would say nothing about the handle.
    QVERIFY(handle.isValid() && page.isValid());
    const QImage image = bar.grab().toImage();
    const QColor onHandle = pixel(image, handle.center().x(), handle.center().y());
    const QColor onPage = pixel(image, page.center().x(), page.center().y());
    // One channel has to differ by 8 of 255 or more: #808080 on #888888 passes, #808080 on #868686
    // with its difference of 6 does not.
    QVERIFY2(channelDistance(onHandle, onPage) >= 8,
        qPrintable(QStringLiteral("%1 on %2").arg(onHandle.name(), onPage.name())));
}

void TestWidgetLook::closedBranchPointsIntoRow_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("rightToLeft");
    for (const char *style : {"spectrum", "fusion"}) {
        QTest::addRow("%s", style) << QString::fromLatin1(style) << false;
        QTest::addRow("%s, right to left", style) << QString::fromLatin1(style) << true;
    }
}

// Draws the branch indicator alone and compares the ink in its first and last inked columns to
// learn which way the arrow points.
void TestWidgetLook::closedBranchPointsIntoRow()
{
    QFETCH(QString, style);
    QFETCH(bool, rightToLeft);

    QStyleOption branch;
    branch.rect = QRect(0, 0, 20, 20);
    // State_Children says that the row can be opened, and leaving out State_Open means that it is
    // closed. State_Item marks the branch as belonging to this row itself.
    branch.state = QStyle::State_Enabled | QStyle::State_Children | QStyle::State_Item;
    branch.direction = rightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
    const QImage image = paint(branch.rect.size(), [&](QPainter *painter) {
        styleNamed(style)->drawPrimitive(QStyle::PE_IndicatorBranch, &branch, painter, nullptr);
    });
    const QRect ink = inkBounds(image);
    // With fewer than three columns the base and the tip could not be told apart. This also stops
    // an empty picture before its bounds are used.
    QVERIFY(ink.width() >= 3);
    // An arrow is tall at its base and thin at its tip; a closed branch points towards the text
    // of its row, to the right or, mirrored, to the left.
    const int leftInk = inkInColumn(image, ink.left(), 0, 19);
    // Rows 0 to 19 cover the full height of the picture. An arrow with 7 pixels in its left column
    // and 1 in its right points to the right.
    const int rightInk = inkInColumn(image, ink.right(), 0, 19);
    if (rightToLeft)
        QVERIFY2(
            rightInk > leftInk, qPrintable(QStringLiteral("%1 %2").arg(leftInk).arg(rightInk)));
    else
        QVERIFY2(
            leftInk > rightInk, qPrintable(QStringLiteral("%1 %2").arg(leftInk).arg(rightInk)));
}

void TestWidgetLook::menuArrowSitsInTrailingCorner_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("rightToLeft");
    for (const char *style : {"spectrum", "fusion"}) {
        QTest::addRow("%s", style) << QString::fromLatin1(style) << false;
        QTest::addRow("%s, right to left", style) << QString::fromLatin1(style) << true;
    }
}

// Draws a tool button that has a menu but neither text nor icon, so that the bounds of the ink are
// the bounds of the arrow, and checks which quarter of the button they lie in.
void TestWidgetLook::menuArrowSitsInTrailingCorner()
{
    QFETCH(QString, style);
    QFETCH(bool, rightToLeft);

    QStyleOptionToolButton tool;
    tool.rect = QRect(0, 0, 40, 30);
    // Auto-raise without State_MouseOver is what keeps the panel away; with a panel, the ink would
    // span the whole button.
    tool.state = QStyle::State_Enabled | QStyle::State_AutoRaise;
    // Only the button part is requested, not the separate menu part of a split button. HasMenu
    // alone has to bring the arrow.
    tool.subControls = QStyle::SC_ToolButton;
    tool.features = QStyleOptionToolButton::HasMenu;
    tool.toolButtonStyle = Qt::ToolButtonIconOnly;
    tool.direction = rightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
    const QImage image = paint(tool.rect.size(), [&](QPainter *painter) {
        styleNamed(style)->drawComplexControl(QStyle::CC_ToolButton, &tool, painter, nullptr);
    });
    // Only the arrow is drawn: a raised panel shows under the pointer only.
    const QRect ink = inkBounds(image);
    QVERIFY(!ink.isNull());
    // The button is 40 by 30, so row 15 starts the lower half and column 20 the right half.
    // Mirrored, the arrow must end by column 19.
    QVERIFY(ink.top() >= 15);
    if (rightToLeft)
        QVERIFY2(ink.right() < 20, qPrintable(QString::number(ink.right())));
    else
        QVERIFY2(ink.left() >= 20, qPrintable(QString::number(ink.left())));
}

void TestWidgetLook::menuArrowKeepsClearOfCaption_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<bool>("inToolBar");
    QTest::addColumn<int>("buttonStyle");
    // Fusion keeps no room for the arrow either: its caption clears the arrow by the luck of its
    // padding and the font, by 2 pixels with the Linux test font and not at all with Windows'
    // one; it is a baseline only where it clears the arrow.
#ifdef Q_OS_WIN
    const char *const styles[] = {"spectrum"};
#else
    const char *const styles[] = {"spectrum", "fusion"};
#endif
    // Four rows for each style. The tool-bar rows carry -1 as button style because the test does
    // not read the value for them.
    for (const char *style : styles) {
        const QString name = QString::fromLatin1(style);
        QTest::addRow("%s, caption in a tool bar", style) << name << false << true << -1;
        QTest::addRow("%s, caption in a tool bar, right to left", style)
            << name << true << true << -1;
        QTest::addRow("%s, text only", style)
            << name << false << false << int(Qt::ToolButtonTextOnly);
        QTest::addRow("%s, text beside icon", style)
            << name << false << false << int(Qt::ToolButtonTextBesideIcon);
    }
}

// Measures arrow and caption separately with the same option: the arrow as ink from a drawing
// without text and icon, the caption as recorded text runs. The gap between the two is then
// computed on the side where the direction puts the arrow.
void TestWidgetLook::menuArrowKeepsClearOfCaption()
{
    QFETCH(QString, style);
    QFETCH(bool, rightToLeft);
    QFETCH(bool, inToolBar);
    QFETCH(int, buttonStyle);

    QMainWindow window;
    window.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    window.setCentralWidget(new QWidget);
    QMenu menu;
    menu.addAction(QStringLiteral("Recent"));
    // Created without a parent; the tool bar or the central widget takes it over below, and the
    // window then deletes it. The menu is a local because setMenu takes no ownership.
    auto *button = new OptionToolButton;
    // In this mode the whole button opens the menu, so the arrow is drawn inside the button,
    // beside the caption, and not in a section of its own.
    button->setPopupMode(QToolButton::InstantPopup);
    button->setMenu(&menu);
    if (inToolBar) {
        // As the gallery's tool bar has it: a caption and no icon.
        button->setText(QStringLiteral("&Menu"));
        window.addToolBar(QStringLiteral("Tools"))->addWidget(button);
    } else {
        QPixmap swatch(16, 16);
        swatch.fill(Qt::darkGreen);
        button->setText(QStringLiteral("Menu Button"));
        button->setIcon(QIcon(swatch));
        button->setToolButtonStyle(Qt::ToolButtonStyle(buttonStyle));
        // As in a tool bar: no panel unless under the pointer.
        button->setAutoRaise(true);
        button->setParent(window.centralWidget());
    }
    // Applied after the button has joined the window, or findChildren would not reach it.
    useStyle(&window, styleNamed(style));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // No layout manages the button outside a tool bar, so it is given its size hint here. The hint
    // depends on the style, which is why this comes after the style is set.
    if (!inToolBar)
        button->resize(button->sizeHint());

    QStyleOptionToolButton option;
    button->initStyleOption(&option);
    // The pointer may happen to rest on the window during the test. A hover panel or a focus mark
    // would be taken for ink of the arrow.
    option.state &= ~(QStyle::State_MouseOver | QStyle::State_HasFocus);
    // The arrow alone (no text, no icon), and the caption's runs as laid out.
    QStyleOptionToolButton bare = option;
    // The copy keeps rectangle, features and direction, so the arrow lands where it does in the
    // full drawing.
    bare.text.clear();
    bare.icon = QIcon();
    const QRect arrow = inkBounds(paint(option.rect.size(), [&](QPainter *painter) {
        button->style()->drawComplexControl(QStyle::CC_ToolButton, &bare, painter, button);
    }));
    QVERIFY(!arrow.isNull());
    RecordingDevice device(1, option.rect.size());
    QPainter painter(&device);
    button->style()->drawComplexControl(QStyle::CC_ToolButton, &option, &painter, button);
    painter.end();
    qreal left = 1e9;
    qreal right = -1e9;
    for (const PaintOperation &operation : device.operations()) {
        if (operation.kind != PaintOperation::Text)
            continue;
        left = std::min(left, operation.origin.x());
        right = std::max(right,
            operation.origin.x() + QFontMetricsF(operation.font).horizontalAdvance(operation.text));
    }
    // If no text was recorded, left is still 1e9 and right -1e9, and the check fails here instead
    // of yielding a meaningless gap.
    QVERIFY(left < right);
    // arrow.right() is the last inked column, so the free space starts one further on. Mirrored,
    // an arrow ending at 9 and text starting at 12 give 12 - 10 = 2; otherwise an arrow at 60 and
    // text ending at 57.5 give 2.5.
    const qreal gap = rightToLeft ? left - (arrow.right() + 1) : arrow.left() - right;
    QVERIFY2(gap >= 2, qPrintable(QString::number(gap)));
}

void TestWidgetLook::hugeInputs_data()
{
    QTest::addColumn<int>("input");
    // The test function repeats this list, and the rows pass its values as int, so a new case has
    // to be added at the same place in both.
    enum {
        MenuIconWidth,
        MenuSectionIconWidth,
        ToolButtonContents,
        TitleBar,
        ItemText,
        Ticks,
        TicksOverLongRange,
        ProgressBarOfNegativeWidth,
        FarTitleBarButton
    };
    QTest::newRow("menu item with an icon column near 2^31") << int(MenuIconWidth);
    QTest::newRow("menu section with an icon column near 2^31") << int(MenuSectionIconWidth);
    QTest::newRow("tool button with contents near 2^31") << int(ToolButtonContents);
    QTest::newRow("title bar reaching 2^31") << int(TitleBar);
    QTest::newRow("item text in a rectangle wider than 2^31") << int(ItemText);
    QTest::newRow("slider ticks over the whole int range") << int(Ticks);
    QTest::newRow("slider ticks a step of 2^31 - 1 apart") << int(TicksOverLongRange);
    QTest::newRow("progress beyond the maximum in a bar of negative width")
        << int(ProgressBarOfNegativeWidth);
    QTest::newRow("title-bar button under the pointer, 3e9 pixels away") << int(FarTitleBarButton);
}

// Each case feeds the style one extreme option. Size cases compare the result with the int limit;
// paint cases use a small image near the origin and check what, if anything, reaches it. These
// cases go to the Spectrum style only.
void TestWidgetLook::hugeInputs()
{
    QFETCH(int, input);
    enum {
        MenuIconWidth,
        MenuSectionIconWidth,
        ToolButtonContents,
        TitleBar,
        ItemText,
        Ticks,
        TicksOverLongRange,
        ProgressBarOfNegativeWidth,
        FarTitleBarButton
    };

    // Sizes saturate at the int limit instead of wrapping round; paints of huge rectangles do
    // their arithmetic without overflow (the sanitizer build stops at any signed overflow).
    QMenu menu;
    switch (input) {
    case MenuIconWidth:
    case MenuSectionIconWidth: {
        QStyleOptionMenuItem item;
        item.initFrom(&menu);
        item.text = QStringLiteral("Open\tCtrl+O");
        item.menuItemType = input == MenuIconWidth ? QStyleOptionMenuItem::SubMenu
                                                   : QStyleOptionMenuItem::Separator;
        // Just 2 below the limit, so that adding the text width or any padding in plain int would
        // wrap to a negative width.
        item.maxIconWidth = INT_MAX - 2;
        // The text is measured with the font metrics that initFrom took from the menu. The tab in
        // it separates the label from the shortcut.
        const QSize size = spectrum->sizeFromContents(QStyle::CT_MenuItem, &item,
            item.fontMetrics.size(Qt::TextShowMnemonic, item.text), &menu);
        QCOMPARE(size.width(), INT_MAX);
        QVERIFY(size.height() > 0);
        break;
    }
    case ToolButtonContents: {
        QStyleOptionToolButton tool;
        tool.text = QStringLiteral("Menu");
        tool.features = QStyleOptionToolButton::HasMenu;
        tool.toolButtonStyle = Qt::ToolButtonTextOnly;
        const QSize size = spectrum->sizeFromContents(
            QStyle::CT_ToolButton, &tool, QSize(INT_MAX - 3, INT_MAX - 1), nullptr);
        // The width had 3 left to the limit and the height 1, so both reach INT_MAX only if the
        // style adds at least that much and then stops there.
        QCOMPARE(size, QSize(INT_MAX, INT_MAX));
        // Far below zero the padding and the room beside the arrow are still added.
        const QSize plain
            = spectrum->sizeFromContents(QStyle::CT_ToolButton, &tool, QSize(100, 20), nullptr);
        const QSize low = spectrum->sizeFromContents(
            QStyle::CT_ToolButton, &tool, QSize(INT_MIN + 1, INT_MIN + 1), nullptr);
        // The padding is measured on an ordinary size and expected again at the lower end. If 100
        // by 20 became 118 by 26, the padding would be 18 by 6 and the result INT_MIN + 19 by
        // INT_MIN + 7. Clamping small contents to zero would fail this.
        QCOMPARE(low, QSize(INT_MIN + 1 + plain.width() - 100, INT_MIN + 1 + plain.height() - 20));
        break;
    }
    case TitleBar: {
        // Its caption starts right of the system menu, next to the int limit.
        QStyleOptionTitleBar bar;
        // Built from two inclusive corners: it is 20 wide and its last column is INT_MAX - 1, so
        // right() + 1 still just fits into an int, while any further step to the right does not.
        bar.rect = QRect(QPoint(INT_MAX - 20, 0), QPoint(INT_MAX - 1, 20));
        bar.text = QStringLiteral("Artboard 1");
        bar.state = QStyle::State_Enabled | QStyle::State_Active;
        bar.subControls = QStyle::SC_All;
        bar.titleBarFlags = Qt::Window | Qt::WindowSystemMenuHint;
        const QImage image = paint(QSize(40, 20), [&](QPainter *painter) {
            spectrum->drawComplexControl(QStyle::CC_TitleBar, &bar, painter, nullptr);
        });
        QVERIFY(isEmpty(image)); // all of it lies far to the right of the image
        break;
    }
    case ItemText: {
        const QImage image = paint(QSize(60, 20), [&](QPainter *painter) {
            // From INT_MIN to INT_MAX the rectangle spans 2^32 columns, more than QRect::width()
            // can return in an int.
            spectrum->drawItemText(painter, QRect(QPoint(INT_MIN, 0), QPoint(INT_MAX, 19)),
                Qt::AlignLeft | Qt::AlignVCenter, menu.palette(), false, QStringLiteral("Text"),
                QPalette::Text);
        });
        QVERIFY(isEmpty(image)); // the text starts at the far left
        break;
    }
    case Ticks: {
        QStyleOptionSlider slider;
        // The line is about 2^30 pixels long and the range holds 2^32 values, roughly four to a
        // pixel, so no pixel along it should be without a mark. The 60 columns of the image lie
        // near the middle of the line.
        slider.rect = QRect(QPoint(-(1 << 29), 0), QPoint(1 << 29, 25));
        slider.state = QStyle::State_Enabled;
        slider.orientation = Qt::Horizontal;
        slider.minimum = INT_MIN;
        slider.maximum = INT_MAX;
        slider.tickInterval = 1;
        slider.tickPosition = QSlider::TicksBothSides;
        slider.subControls = QStyle::SC_SliderTickmarks;
        const QImage image = paint(QSize(60, 26), [&](QPainter *painter) {
            spectrum->drawComplexControl(QStyle::CC_Slider, &slider, painter, nullptr);
        });
        // Marks on every pixel along the visible part of the line.
        for (int x = 0; x < 60; ++x)
            QVERIFY2(
                !isBlank(image, x, 0) && !isBlank(image, x, 25), qPrintable(QString::number(x)));
        break;
    }
    case TicksOverLongRange: {
        // A range of 2^31 with marks a single step of 2^31 - 1 apart: one at either end and one
        // a pixel short of the far end.
        QStyleOptionSlider slider;
        // The rectangle starts at -1 and is 2^29 wide, which leaves the first mark inside the
        // small image and the others far outside it.
        slider.rect = QRect(QPoint(-1, 0), QPoint((1 << 29) - 2, 25));
        slider.state = QStyle::State_Enabled;
        slider.orientation = Qt::Horizontal;
        slider.minimum = -(1 << 30);
        slider.maximum = 1 << 30;
        // An interval of 0 leaves the spacing to the style, which chooses from the single step and
        // the page step set below.
        slider.tickInterval = 0;
        slider.singleStep = INT_MAX;
        slider.pageStep = INT_MIN + 2;
        slider.tickPosition = QSlider::TicksBelow;
        slider.subControls = QStyle::SC_SliderTickmarks;
        const QImage image = paint(QSize(60, 26), [&](QPainter *painter) {
            spectrum->drawComplexControl(QStyle::CC_Slider, &slider, painter, nullptr);
        });
        // At the minimum the handle's centre lies half a handle length in from the edge, and the
        // first mark is expected under that centre.
        const int first = slider.rect.left()
            + spectrum->pixelMetric(QStyle::PM_SliderLength, &slider, nullptr) / 2;
        QVERIFY(!isBlank(image, first, 25));
        // The bounds run from the first inked column to the last, so a second mark anywhere in the
        // 60 columns would make them wider than 1.
        QCOMPARE(inkBounds(image).width(), 1);
        break;
    }
    case ProgressBarOfNegativeWidth: {
        QStyleOptionProgressBar bar;
        // The corners are swapped, so the width is -2^30 - 1 and the height -1. Scaled by 89 / 41,
        // about 2.17, the width comes to roughly -2.3e9, below the smallest int.
        bar.rect = QRect(QPoint((1 << 29) + 1, 2), QPoint(-(1 << 29) - 1, 0));
        bar.state = QStyle::State_Enabled;
        bar.direction = Qt::RightToLeft;
        bar.minimum = 0;
        bar.maximum = 41;
        bar.progress = 89;
        const QImage image = paint(QSize(60, 20), [&](QPainter *painter) {
            spectrum->drawControl(QStyle::CE_ProgressBarContents, &bar, painter, nullptr);
        });
        QVERIFY(isEmpty(image));
        break;
    }
    case FarTitleBarButton: {
        QStyleOptionTitleBar bar;
        bar.rect = QRect(0, 0, 200, 22);
        // The pointer state and the active sub-control together ask for the close button's hover
        // look, which is the drawing this case is about.
        bar.state = QStyle::State_Enabled | QStyle::State_Active | QStyle::State_MouseOver;
        bar.subControls = QStyle::SC_TitleBarCloseButton;
        bar.activeSubControls = QStyle::SC_TitleBarCloseButton;
        bar.titleBarFlags = Qt::Window | Qt::WindowSystemMenuHint;
        const QImage image = paint(QSize(60, 22), [&](QPainter *painter) {
            // 3e9 is above INT_MAX, which is about 2.1e9, so a device position worked out from
            // this transform does not fit into an int.
            painter->translate(3e9, 0);
            spectrum->drawComplexControl(QStyle::CC_TitleBar, &bar, painter, nullptr);
        });
        QVERIFY(isEmpty(image));
        break;
    }
    }
}

// Creates the application object before the test object runs, which the widgets and
// QApplication::setStyle in initTestCase rely on. The moc output is included below because the
// Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestWidgetLook)
#include "tst_widgetlook.moc"
