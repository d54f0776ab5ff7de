// What every benchmark program shares: its command line (a size, a mode, a repeat count), the
// Qt application of either the library or bare Qt, the widget kinds of the dialogs, and the
// measurement itself: under callgrind one run with collection on around the measured work only,
// otherwise the median wall time of the repeats.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>

QT_FORWARD_DECLARE_CLASS(QWidget)
QT_FORWARD_DECLARE_CLASS(QGridLayout)
QT_FORWARD_DECLARE_CLASS(QImage)

namespace bench {

struct Arguments
{
    int size = 0;
    QString mode;
    int repeats = 1;
    // Device pixel ratio of the painting, for the programs that paint (the fourth argument).
    qreal ratio = 1.0;
};

// Reads "program SIZE MODE [REPEATS [RATIO]]"; prints the usage and exits when the line is wrong or
// the mode is none of modes.
Arguments parseArguments(int argc, char **argv, int defaultSize, const QStringList &modes);

// The Qt application of one run: with host true the library's (through the fake host, the
// host-look style and scheme), else a bare QApplication made with the library's own arguments
// and attributes, serving bareStyle ("" keeps Qt's default, "common" is QCommonStyle, "blank" a
// QCommonStyle that paints nothing).
class Application
{
public:
    Application(bool host, const QString &bareStyle = QString());
    ~Application();
    Application(const Application &) = delete;
    Application &operator=(const Application &) = delete;
    // False when the bare style asked for does not exist here (the run is then skipped).
    bool ready() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// Marks a dialog of the library's application for the host look (nothing for bare Qt).
void makeHostLook(QWidget *dialog, bool host);

// Adds one copy of each of the thirteen widget kinds to row of grid, parented to parent.
void addWidgetKinds(QWidget *parent, QGridLayout *grid, int row);
constexpr int WidgetKindCount = 13;

// A dialog as a plug-in builds it: count widgets of the thirteen kinds, row after row in a grid
// (the kinds' own inner widgets not counted).
void addDialogWidgets(QWidget *dialog, int count);

// The dialog painted whole into an image of its size at the device pixel ratio.
void paintWhole(QWidget *dialog, QImage *target, qreal ratio);

// Runs prepare and then work repeats times (once under callgrind, where only work is
// collected); prints the median wall time of work in nanoseconds.
void measure(const Arguments &arguments, const std::function<void()> &prepare,
    const std::function<void()> &work);

// Exit code of a run whose peer is not available here.
constexpr int Unavailable = 77;

} // namespace bench
