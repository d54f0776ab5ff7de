/*
 * Switches three debug aids on and off for the widgets of the running application. The two public
 * methods check the thread first, then act on the option; repeating a switch does nothing, because
 * the current state is tested before any work. Outlines come from one shared event filter that
 * exists just while that option is on and follows widgets added later. The other two options set a
 * flag or an application attribute and have the widgets repainted.
 */
#include "protocol/debugoptions.h"

#include "ZOVEKQtManager.h"
#include "protocol/applicationthread.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtCore/QVector>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <algorithm>

namespace ZOVEKQtManager {

bool DebugNoAntialias = false;

namespace {

// OpenGL widgets paint through their own context; a painter on them would break it.
constexpr char OpenGLWidgetClass[] = "QGLWidget";
// Gray level below which a background counts as dark, and the weights of its red, green and
// blue parts (in 32nds).
constexpr int DarkGrayLimit = 128;
constexpr int RedWeight = 11;
constexpr int GreenWeight = 16;
constexpr int BlueWeight = 5;
constexpr int WeightSum = 32;

DrawBordersHelper *TheDrawBordersHelper = nullptr;

bool isDark(const QColor &color)
{
    // The weights add up to 32, so white gives 255, while pure green gives 255 * 16 / 32 = 127 and
    // still counts as dark.
    const int gray
        = (color.red() * RedWeight + color.green() * GreenWeight + color.blue() * BlueWeight)
        / WeightSum;
    return gray < DarkGrayLimit;
}

QColor outlineColor(const QWidget *widget)
{
    QPalette::ColorRole role = widget->backgroundRole();
    if (role == QPalette::NoRole)
        role = QPalette::Window;
    // The Active group is read whatever the widget's state, so the outline keeps its colour when
    // the window loses focus.
    const bool dark = isDark(widget->palette().color(QPalette::Active, role));
    if (QtManager::IsDVAStyleAware(widget))
        return QColor(dark ? Qt::green : Qt::darkGreen);
    return QColor(dark ? Qt::red : Qt::darkRed);
}

void drawChildOutlines(QWidget *widget)
{
    QPainter painter(widget);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(Qt::NoBrush);
    // The integer ratio is 0 below a ratio of 1; outlines are never wider than one pixel.
    const qreal width = 1.0 / std::max(widget->devicePixelRatio(), 1);
    painter.setPen(
        QPen(QBrush(outlineColor(widget)), width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    // Children paint after their parent and would cover lines inside their own area, so the pen
    // runs just outside. At ratio 1 a child starting at x = 10 gets its line centred on 9.5,
    // covering 9 to 10.
    const qreal half = width / 2;
    for (QObject *child : widget->children()) {
        if (!child->isWidgetType())
            continue;
        auto *childWidget = static_cast<QWidget *>(child);
        if (childWidget->testAttribute(Qt::WA_WState_Hidden))
            continue;
        const QRectF outline = QRectF(childWidget->geometry()).adjusted(-half, -half, half, half);
        painter.drawRects(&outline, 1);
    }
}

// A child may arrive with a subtree already built, so its descendants are covered too. Qt keeps
// one entry per filter object, so a widget reached twice is still outlined once.
void filterSubtree(QWidget *widget, DrawBordersHelper *helper)
{
    widget->installEventFilter(helper);
    const QList<QWidget *> descendants = widget->findChildren<QWidget *>();
    for (QWidget *descendant : descendants)
        descendant->installEventFilter(helper);
}

void updateAllWidgets()
{
    const QWidgetList widgets = QApplication::allWidgets();
    for (QWidget *widget : widgets)
        widget->update();
}

void setNativeWindows(bool on)
{
    // Set before the loop, so that widgets created while it runs already follow the new setting.
    QCoreApplication::setAttribute(Qt::AA_NativeWindows, on);
    // A native window is made at once and sends events to plug-in code, which may delete widgets
    // of the list.
    QVector<QPointer<QWidget>> widgets;
    for (QWidget *widget : QApplication::allWidgets())
        widgets.append(widget);
    for (const QPointer<QWidget> &widget : qAsConst(widgets)) {
        if (!widget)
            continue;
        widget->setAttribute(Qt::WA_NativeWindow, on);
        // Read again, as setting the attribute may itself have led to the widget's deletion.
        if (widget)
            widget->update();
    }
}

void enableDrawBorders()
{
    if (TheDrawBordersHelper)
        return;
    TheDrawBordersHelper = new DrawBordersHelper();
    const QWidgetList widgets = QApplication::allWidgets();
    for (QWidget *widget : widgets) {
        widget->installEventFilter(TheDrawBordersHelper);
        widget->update();
    }
}

void disableDrawBorders()
{
    if (!TheDrawBordersHelper)
        return;
    const QWidgetList widgets = QApplication::allWidgets();
    for (QWidget *widget : widgets) {
        widget->removeEventFilter(TheDrawBordersHelper);
        // The repaint is only posted here and runs after the helper is gone, which clears the old
        // outlines.
        widget->update();
    }
    delete TheDrawBordersHelper;
    TheDrawBordersHelper = nullptr;
}

} // namespace

DrawBordersHelper::DrawBordersHelper() : QObject(nullptr) { }

DrawBordersHelper::~DrawBordersHelper() = default;

bool DrawBordersHelper::eventFilter(QObject *watched, QEvent *event)
{
    if (!watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    switch (event->type()) {
    case QEvent::Paint:
        if (!widget->inherits(OpenGLWidgetClass))
            drawChildOutlines(widget);
        break;
    // Widgets added while outlines are on are reached through their parent's event; children that
    // are not widgets are passed over.
    case QEvent::ChildAdded: {
        QObject *child = static_cast<QChildEvent *>(event)->child();
        if (child->isWidgetType())
            filterSubtree(static_cast<QWidget *>(child), this);
        break;
    }
    default:
        break;
    }
    // False lets the widget handle the event itself, after the outlines are drawn.
    return false;
}

DrawBordersHelper *DrawBordersHelperInstance()
{
    return TheDrawBordersHelper;
}

void QtManager::EnableDebugOption(EDebugOption option)
{
    if (!AcceptOnApplicationThread("QtManager::EnableDebugOption"))
        return;
    switch (option) {
    case DebugOptionDrawBorders:
        enableDrawBorders();
        break;
    case DebugOptionNoAntialiasing:
        if (!DebugNoAntialias) {
            DebugNoAntialias = true;
            updateAllWidgets();
        }
        break;
    case DebugOptionNativeWindows:
        // The attribute doubles as the record of this option's state: if it is already set, the
        // existing widgets are left as they are.
        if (!QCoreApplication::testAttribute(Qt::AA_NativeWindows))
            setNativeWindows(true);
        break;
    }
}

void QtManager::DisableDebugOption(EDebugOption option)
{
    if (!AcceptOnApplicationThread("QtManager::DisableDebugOption"))
        return;
    switch (option) {
    case DebugOptionDrawBorders:
        disableDrawBorders();
        break;
    case DebugOptionNoAntialiasing:
        if (DebugNoAntialias) {
            DebugNoAntialias = false;
            updateAllWidgets();
        }
        break;
    case DebugOptionNativeWindows:
        if (QCoreApplication::testAttribute(Qt::AA_NativeWindows))
            setNativeWindows(false);
        break;
    }
}

} // namespace ZOVEKQtManager
