// The parent of plug-in dialogs and whether a widget lives on a non-modal dialog.
#include "qtmanager/modality.h"

#include "ZOVEKQtManager.h"
#include "host/hostsuites.h"
#include "platform/windows.h"
#include "protocol/applicationthread.h"
#include "protocol/properties.h"
#include "qtmanager/lifecycle.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtCore/QThread>
#include <QtCore/QVariant>
#include <QtGui/QCursor>
#include <QtGui/QFocusEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <vector>

QT_BEGIN_NAMESPACE
// Whether Tab reaches every widget rather than text fields and lists only.
Q_WIDGETS_EXPORT bool qt_tab_all_widgets();
QT_END_NAMESPACE

namespace ZOVEKQtManager {

namespace {

using namespace platform;
// Qt's Windows headers declare these too, in the global namespace.
using platform::HWND;

// Window types at which the non-modal answer is settled: dialog, sheet, drawer, tool, tool tip,
// splash screen, desktop and sub-window.
constexpr int DecisionWindowTypeMask = 0x1E;
// The boundary widget that embeds Qt into a host's native window.
constexpr char NativeBoundaryClass[] = "QWinWidget";

// The parents made for no widget that are alive: the teardown deletes those left over.
std::vector<ModalDialogParent *> &topLevelParents()
{
    static std::vector<ModalDialogParent *> parents;
    return parents;
}

// Moves the focus onto the dialog's first focusable widget and straight off again, so that the
// dialog starts with a focus widget of its own before Qt activates it.
void primeFocus(QWidget *dialog)
{
    QWidget *target = dialog->focusWidget();
    if (!target) {
        QWidget *start = dialog->nextInFocusChain();
        if (!start)
            return;
        const int mask = qt_tab_all_widgets() ? Qt::TabFocus : Qt::StrongFocus;
        QWidget *candidate = start;
        do {
            if ((candidate->focusPolicy() & mask) == mask && candidate->isEnabled()
                && candidate->isVisibleTo(dialog)) {
                target = candidate;
                break;
            }
            candidate = candidate->nextInFocusChain();
        } while (candidate && candidate != start);
        if (!target)
            return;
    }
    QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(target, &focusIn);
    QFocusEvent focusOut(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(target, &focusOut);
}

// A 2 by 2 rectangle whose bottom-right pixel is the centre of the cursor's screen.
QRect centreOfCursorScreen()
{
    QScreen *screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect geometry = screen ? screen->geometry() : QRect();
    const int centreX = (geometry.left() + geometry.right()) / 2;
    const int centreY = (geometry.top() + geometry.bottom()) / 2;
    return QRect(centreX - 1, centreY - 1, 2, 2);
}

void storeNonModalAnswer(const QWidget *widget, bool answer)
{
    // The answer is cached on the widget asked about.
    const_cast<QWidget *>(widget)->setProperty(OnNonModalDialogProperty, answer);
}

bool isOnNonModalDialog(const QWidget *widget, bool *resolved)
{
    if (resolved)
        *resolved = false;
    if (!widget)
        return false;
    bool decisionPoint = false;
    for (const QWidget *current = widget; current; current = current->parentWidget()) {
        const QVariant value = current->property(OnNonModalDialogProperty);
        if (value.userType() == QMetaType::Bool) {
            if (resolved)
                *resolved = true;
            if (current != widget)
                storeNonModalAnswer(widget, value.toBool());
            return value.toBool();
        }
        if (current->inherits(NonModalDialogClassName) || current->windowType() == Qt::Popup) {
            if (resolved)
                *resolved = true;
            storeNonModalAnswer(widget, true);
            return true;
        }
        if ((current->windowType() & DecisionWindowTypeMask) != 0
            || current->inherits(NativeBoundaryClass))
            decisionPoint = true;
    }
    if (!decisionPoint)
        return false;
    if (resolved)
        *resolved = true;
    storeNonModalAnswer(widget, false);
    return false;
}

} // namespace

ModalDialogParent::ModalDialogParent(QWidget *parent, platform::HWND hostWindow)
    : QWidget(parent, Qt::FramelessWindowHint), hostWindow(parent ? nullptr : hostWindow)
{
    // Explicitly hidden, so that a parent widget shown later does not show this cover with it.
    hide();
    if (!parent)
        topLevelParents().push_back(this);
}

ModalDialogParent::~ModalDialogParent()
{
    auto &parents = topLevelParents();
    parents.erase(std::remove(parents.begin(), parents.end(), this), parents.end());
    // The dialogs go with this parent, but their Hide no longer reaches its filter.
    for (QObject *child : children()) {
        if (child->isWidgetType())
            EndHostModalityOf(static_cast<QWidget *>(child));
    }
}

void CloseModalDialogParents()
{
    EndHostModality();
    std::vector<QPointer<ModalDialogParent>> parents;
    for (ModalDialogParent *parent : topLevelParents())
        parents.emplace_back(parent);
    for (const QPointer<ModalDialogParent> &parent : parents)
        delete parent.data();
}

bool ModalDialogParent::eventFilter(QObject *watched, QEvent *event)
{
    if (watched->isWidgetType()) {
        auto *dialog = static_cast<QWidget *>(watched);
        switch (event->type()) {
        case QEvent::Show:
            primeFocus(dialog);
            BeginHostModality(dialog);
            break;
        case QEvent::Hide:
            EndHostModality();
            break;
        case QEvent::Destroy:
            // A dialog deleted while shown may be gone before any Hide reaches this filter.
            EndHostModalityOf(dialog);
            break;
        case QEvent::WindowActivate:
            if (hostWindow) {
                HWND native = NativeWindowOf(dialog);
                if (reinterpret_cast<HWND>(GetWindowLongPtrW(native, GWLP_HWNDPARENT))
                    != hostWindow)
                    SetWindowLongPtrW(
                        native, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(hostWindow));
            }
            break;
        default:
            break;
        }
    }
    // Nothing is filtered out.
    return QWidget::eventFilter(watched, event);
}

void ModalDialogParent::childEvent(QChildEvent *event)
{
    QWidget::childEvent(event);
    if (event->type() == QEvent::ChildAdded) {
        if (event->child()->isWidgetType() && !parent())
            event->child()->installEventFilter(this);
    } else if (event->type() == QEvent::ChildRemoved) {
        event->child()->removeEventFilter(this);
        if (children().isEmpty())
            deleteLater();
    }
}

QWidget *QtManager::GetModalDialogParent(QWidget *parent, bool dvaStyle)
{
    // No widget can be made without the application; the deletions delivered here leave a
    // teardown they cause waiting for the host's loop, so the application lives on past them.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return nullptr;
    // Widgets belong to the application's thread.
    if (QCoreApplication::instance()->thread() != QThread::currentThread()) {
        qWarning("GetModalDialogParent: called on a thread other than the Qt application's");
        return nullptr;
    }
    // A dialog opened by a handler that the teardown runs would outlive the application, and its
    // parent's modality the teardown's end; one that the plug-in counted keeps the application.
    if (ApplicationTeardownRunning()) {
        qWarning("GetModalDialogParent: the Qt application is being torn down; count the dialog "
                 "with IncreaseDialogCount first");
        return nullptr;
    }
    DeliverDeferredDeletions();
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return nullptr;
    QWidget *widget = parent ? parent : QApplication::activeModalWidget();
    if (widget && IsDVAStyleAware(widget) == dvaStyle)
        return widget;
    HWND hostWindow = widget ? nullptr : reinterpret_cast<HWND>(GetHostAppWindow());
    auto *modalParent = new ModalDialogParent(widget, hostWindow);
    modalParent->setGeometry(widget ? widget->rect() : centreOfCursorScreen());
    MakeDVAStyleAware(modalParent, dvaStyle);
    return modalParent;
}

bool QtManager::IsOnNonModalDialog(const QWidget *widget)
{
    return IsOnNonModalDialog(widget, nullptr);
}

bool QtManager::IsOnNonModalDialog(const QWidget *widget, bool *resolved)
{
    if (!AcceptOnApplicationThread("QtManager::IsOnNonModalDialog"))
        return false;
    return isOnNonModalDialog(widget, resolved);
}

} // namespace ZOVEKQtManager
