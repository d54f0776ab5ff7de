/*
 * Gives the benchmark programs their command line, a Qt application to run in, widgets to fill a
 * dialog with, and the timing loop. A program parses its arguments first, then constructs the
 * Application, which must exist before any widget does, and passes its work to measure, which
 * prints one median. The application comes either from the library, with a fake host behind it, or
 * from plain Qt set up to match. Both looks get their widgets from the same numbered kinds, so
 * their figures compare like with like.
 */
#include "bench/benchharness.h"

#include "ZOVEKQtManager.h"
#include "testing/fakehost.h"

#include <QtCore/QElapsedTimer>
#include <QtGui/QImage>
#include <QtGui/qpa/qwindowsysteminterface.h>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QCommonStyle>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QToolButton>

#include <valgrind/callgrind.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace bench {

namespace {

using namespace ZOVEKQtManager;

// The application flags and first argument the library creates its application with.
constexpr int ApplicationFlags = 0x050401;
// QApplication keeps a reference to argc and the argv pointer for its whole life, and may edit
// both, so they are writable and outlive every application made here.
int BareArgc = 1;
char BareArgument[] = "dummy";
char *BareArgv[] = {BareArgument, nullptr};

// Never returns, so parseArguments can call it and carry on as if the arguments were good.
[[noreturn]] void usage(const char *program, const QStringList &modes)
{
    std::fprintf(stderr, "usage: %s SIZE MODE [REPEATS]\n  MODE: %s\n", program,
        qPrintable(modes.join(QLatin1Char('|'))));
    std::exit(2);
}

// A style that paints nothing: QCommonStyle's metrics and layout, no drawing at all. A repaint
// under it is what Qt's own widget painting costs before any style draws a pixel, the floor that
// no style can go below.
class BlankStyle : public QCommonStyle
{
public:
    void drawPrimitive(
        PrimitiveElement, const QStyleOption *, QPainter *, const QWidget *) const override
    { }
    void drawControl(
        ControlElement, const QStyleOption *, QPainter *, const QWidget *) const override
    { }
    void drawComplexControl(
        ComplexControl, const QStyleOptionComplex *, QPainter *, const QWidget *) const override
    { }
    // QStyle's own version would paint the text, and widgets may call it directly without going
    // through drawControl, so the empty draw functions above are not enough.
    void drawItemText(QPainter *, const QRect &, int, const QPalette &, bool, const QString &,
        QPalette::ColorRole) const override
    { }
    void drawItemPixmap(QPainter *, const QRect &, int, const QPixmap &) const override { }
};

QStyle *createBareStyle(const QString &name)
{
    if (name == QLatin1String("common"))
        return new QCommonStyle();
    if (name == QLatin1String("blank"))
        return new BlankStyle();
    // Gives null for a style Qt has no plug-in for; the Application constructor turns that into
    // ready() being false.
    return QStyleFactory::create(name);
}

} // namespace

// SIZE and MODE are required, while an omitted REPEATS or ratio keeps the default that Arguments
// has.
Arguments parseArguments(int argc, char **argv, int defaultSize, const QStringList &modes)
{
    if (argc < 3)
        usage(argv[0], modes);
    Arguments arguments;
    // atoi gives 0 for text that is no number, so "0", "-5" and "x" all select defaultSize.
    arguments.size = std::atoi(argv[1]);
    if (arguments.size <= 0)
        arguments.size = defaultSize;
    arguments.mode = QString::fromLatin1(argv[2]);
    if (!modes.contains(arguments.mode))
        usage(argv[0], modes);
    // At least one run, because measure indexes the median of a list that must not be empty.
    if (argc > 3)
        arguments.repeats = std::max(1, std::atoi(argv[3]));
    if (argc > 4)
        arguments.ratio = std::max(1.0, std::atof(argv[4]));
    return arguments;
}

struct Application::Private
{
    bool host = false;
    // Stays true unless a bare style was asked for by name and could not be created.
    bool ready = true;
    // Declared before bare, so it is destroyed after it.
    std::unique_ptr<testing::FakeHost> fake;
    std::unique_ptr<QApplication> bare;
};

Application::Application(bool host, const QString &bareStyle) : d(new Private)
{
    d->host = host;
    if (host) {
        d->fake = std::make_unique<testing::FakeHost>();
        // The library gets its suite before the count goes up, since raising the count is what
        // creates its application. bareStyle is ignored on this path.
        QtManager::SetSPBasicSuite(d->fake->basicSuite());
        QtManager::IncreaseDialogCount();
        return;
    }
    // The same attributes as the library's application, so that fonts and pixmaps compare.
    QWindowSystemInterface::setSynchronousWindowSystemEvents(true);
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings, true);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps, true);
    // Qt reads this attribute while constructing the application, so it has to be set before the
    // QApplication below.
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi, true);
    d->bare = std::make_unique<QApplication>(BareArgc, BareArgv, ApplicationFlags);
    QApplication::setEffectEnabled(Qt::UI_AnimateCombo, false);
    if (!bareStyle.isEmpty()) {
        QStyle *style = createBareStyle(bareStyle);
        d->ready = style != nullptr;
        if (style)
            QApplication::setStyle(style);
    }
}

Application::~Application()
{
    // Runs in the destructor body, while the fake host whose suite the library holds is still
    // alive.
    if (d->host)
        QtManager::DecreaseDialogCount();
}

bool Application::ready() const
{
    return d->ready;
}

void makeHostLook(QWidget *dialog, bool host)
{
    if (host)
        QtManager::MakeDVAStyleAware(dialog, true);
}

namespace {

// A new widget of the kind-th of the thirteen kinds.
QWidget *makeWidgetKind(int kind)
{
    switch (kind) {
    case 0:
        return new QPushButton(QStringLiteral("Button"));
    case 1: {
        auto *tool = new QToolButton;
        tool->setText(QStringLiteral("Tool"));
        return tool;
    }
    case 2:
        return new QCheckBox(QStringLiteral("Check"));
    case 3:
        return new QRadioButton(QStringLiteral("Radio"));
    case 4:
        return new QLineEdit(QStringLiteral("Line edit"));
    case 5: {
        auto *combo = new QComboBox;
        combo->addItems({QStringLiteral("One"), QStringLiteral("Two")});
        return combo;
    }
    case 6: {
        auto *spin = new QSpinBox;
        // Within the default range of 0 to 99, so the value is not clamped.
        spin->setValue(42);
        return spin;
    }
    case 7: {
        auto *slider = new QSlider(Qt::Horizontal);
        slider->setValue(30);
        return slider;
    }
    case 8: {
        auto *progress = new QProgressBar;
        progress->setValue(60);
        return progress;
    }
    case 9: {
        auto *scroll = new QScrollBar(Qt::Horizontal);
        scroll->setValue(20);
        return scroll;
    }
    case 10: {
        auto *tabs = new QTabBar;
        tabs->addTab(QStringLiteral("First"));
        tabs->addTab(QStringLiteral("Second"));
        return tabs;
    }
    case 11: {
        auto *group = new QGroupBox(QStringLiteral("Group"));
        group->setMinimumHeight(40);
        return group;
    }
    // Kind 12, and any number beyond it.
    default: {
        auto *list = new QListWidget;
        list->addItems({QStringLiteral("Item 1"), QStringLiteral("Item 2")});
        return list;
    }
    }
}

} // namespace

void addWidgetKinds(QWidget *parent, QGridLayout *grid, int row)
{
    for (int kind = 0; kind < WidgetKindCount; ++kind) {
        QWidget *widget = makeWidgetKind(kind);
        // Gives the widget its owner even when there is no grid. Callers do this before the dialog
        // is shown, because a child added to a visible parent stays hidden until it is shown
        // itself.
        widget->setParent(parent);
        if (grid)
            grid->addWidget(widget, row, kind);
    }
}

// Fills the grid row by row and may stop in the middle of one: with 60 widgets and 13 kinds, the
// last index, 59, lands in row 4, column 7. Only widgets made here count towards the number, not
// the children they create.
void addDialogWidgets(QWidget *dialog, int count)
{
    auto *grid = new QGridLayout(dialog);
    for (int index = 0; index < count; ++index) {
        QWidget *widget = makeWidgetKind(index % WidgetKindCount);
        widget->setParent(dialog);
        grid->addWidget(widget, index / WidgetKindCount, index % WidgetKindCount);
    }
}

void paintWhole(QWidget *dialog, QImage *target, qreal ratio)
{
    // The image is measured in device pixels: a 900 x 900 dialog at ratio 1.5 needs 1350 x 1350.
    // An image that already fits is reused, which keeps its allocation out of warm repaints.
    const QSize pixels = (QSizeF(dialog->size()) * ratio).toSize();
    if (target->size() != pixels)
        *target = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    // A new image starts at ratio 1, and without this the dialog would be drawn unscaled into one
    // corner.
    target->setDevicePixelRatio(ratio);
    dialog->render(target);
}

void measure(const Arguments &arguments, const std::function<void()> &prepare,
    const std::function<void()> &work)
{
    // True under any Valgrind tool. One run is then enough, as instruction counts do not scatter
    // the way times do.
    const bool callgrind = RUNNING_ON_VALGRIND;
    const int repeats = callgrind ? 1 : arguments.repeats;
    std::vector<qint64> times;
    for (int run = 0; run < repeats; ++run) {
        // Runs before the timer starts and outside the collected region, so its cost is in neither
        // figure.
        if (prepare)
            prepare();
        QElapsedTimer timer;
        timer.start();
        // Flips the collection state instead of switching it on, so Callgrind must be started with
        // --collect-atstart=no for the work to be what is counted.
        CALLGRIND_TOGGLE_COLLECT;
        work();
        CALLGRIND_TOGGLE_COLLECT;
        times.push_back(timer.nsecsElapsed());
    }
    std::sort(times.begin(), times.end());
    // With an even number of runs this is the upper of the two middle times: index 2 of 4, the
    // same index as for 5.
    std::printf("median_ns %lld\n", static_cast<long long>(times[times.size() / 2]));
}

} // namespace bench
