// Dialog counting and modality: the parent of plug-in dialogs, the host's modality while one is
// shown, native modal dialogs of plug-ins, and whether a widget lives on a non-modal dialog.
#include "qtmanager/modality.h"

#include "ZOVEKQtManager.h"
#include "platform/hooks.h"
#include "platform/system.h"
#include "qtmanager/hostsuites.h"
#include "spectrumstyle/properties.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QVariant>
#include <QtGui/QCursor>
#include <QtGui/QFocusEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>

QT_BEGIN_NAMESPACE
// Whether Tab reaches every widget rather than text fields and lists only.
Q_WIDGETS_EXPORT bool qt_tab_all_widgets();
QT_END_NAMESPACE

namespace ZOVEKQtManager {

namespace {

using namespace platform;
// Qt's Windows headers declare these too, in the global namespace.
using platform::HWND;
using platform::MSG;

// Window types at which the non-modal answer is settled: dialog, sheet, drawer, tool, tool tip,
// splash screen, desktop and sub-window.
constexpr int kDecisionWindowTypeMask = 0x1E;
// The boundary widget that embeds Qt into a host's native window.
constexpr char kNativeBoundaryClass[] = "QWinWidget";

// The caption flash that tells the user the dialog is in the way.
constexpr UINT kFlashCount = 6;
constexpr DWORD kFlashInterval = 75; // milliseconds

// Results that blocked messages leave for their sender.
constexpr LRESULT kActivationResult = 0;
constexpr LRESULT kSwallowedInputResult = -1;

// Message ranges swallowed whole: non-client mouse, raw input, keys and characters; client mouse.
constexpr UINT kFirstNonClientInputMessage = 0x00A0;
constexpr UINT kLastKeyboardMessage = 0x0109;
constexpr UINT kFirstClientMouseMessage = 0x0200;
constexpr UINT kLastClientMouseMessage = 0x020E;

int ModalBlockingCount = 0;
WindowSet BlockedWindows;
WindowSet DisabledWindows;
HHOOK MessageRetrievalHook = nullptr;
HHOOK ProcedureReturnHook = nullptr;

HWND handleOf(const QWidget *widget)
{
    return reinterpret_cast<HWND>(widget->effectiveWinId());
}

void deliverDeferredDeletions()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool ownedByThisThread(HWND window)
{
    return GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId();
}

// The native window of the active modal widget, or null.
HWND activeModalWindow()
{
    QWidget *modal = QApplication::activeModalWidget();
    return modal ? handleOf(modal) : nullptr;
}

void disableHostWindow(HWND window)
{
    DisabledWindows.insert(window);
    EnableWindow(window, FALSE);
}

void enableDisabledHostWindows()
{
    for (HWND window : DisabledWindows)
        EnableWindow(window, TRUE);
    DisabledWindows.clear();
}

// Enumeration of the host's windows while a dialog's modality begins.
struct ModalityScan
{
    WindowSet dialogWindows;
};

BOOL ZOVEK_CALLBACK collectWindow(HWND window, LPARAM parameter)
{
    reinterpret_cast<WindowSet *>(parameter)->insert(window);
    return TRUE;
}

BOOL ZOVEK_CALLBACK blockHostDescendant(HWND window, LPARAM parameter)
{
    const auto *scan = reinterpret_cast<const ModalityScan *>(parameter);
    if (scan->dialogWindows.count(window))
        return TRUE;
    if (ownedByThisThread(window)) {
        BlockedWindows.insert(window);
        return TRUE;
    }
    // A window of another thread inside the host's tree: its host parent is disabled instead,
    // as the hooks of this thread do not see the other thread's messages.
    HWND parent = GetAncestor(window, GA_PARENT);
    if (parent && ownedByThisThread(parent) && IsWindowEnabled(parent))
        disableHostWindow(parent);
    return TRUE;
}

BOOL ZOVEK_CALLBACK blockHostTopLevel(HWND window, LPARAM parameter)
{
    const auto *scan = reinterpret_cast<const ModalityScan *>(parameter);
    if (scan->dialogWindows.count(window)
        || !(DWORD(GetWindowLongPtrW(window, GWL_STYLE)) & WS_VISIBLE))
        return TRUE;
    BlockedWindows.insert(window);
    EnumChildWindows(window, &blockHostDescendant, parameter);
    return TRUE;
}

LRESULT ZOVEK_CALLBACK messageRetrievalHookProcedure(int code, WPARAM wParam, LPARAM lParam)
{
    if (code >= 0) {
        auto *message = reinterpret_cast<MSG *>(lParam);
        if (FilterBlockedWindowMessage(*message, nullptr)) {
            message->message = WM_NULL;
            return 0;
        }
    }
    return CallNextHookEx(MessageRetrievalHook, code, wParam, lParam);
}

LRESULT ZOVEK_CALLBACK procedureReturnHookProcedure(int code, WPARAM wParam, LPARAM lParam)
{
    if (code >= 0) {
        auto *record = reinterpret_cast<CWPRETSTRUCT *>(lParam);
        const MSG message {record->hwnd, record->message, record->wParam, record->lParam, 0, {}};
        if (FilterBlockedWindowMessage(message, &record->lResult))
            return 0;
    }
    return CallNextHookEx(ProcedureReturnHook, code, wParam, lParam);
}

void installHooks()
{
    const DWORD thread = GetCurrentThreadId();
    if (!MessageRetrievalHook)
        MessageRetrievalHook
            = SetWindowsHookExW(WH_GETMESSAGE, &messageRetrievalHookProcedure, nullptr, thread);
    if (!ProcedureReturnHook)
        ProcedureReturnHook
            = SetWindowsHookExW(WH_CALLWNDPROCRET, &procedureReturnHookProcedure, nullptr, thread);
}

void removeHooks()
{
    if (MessageRetrievalHook)
        UnhookWindowsHookEx(MessageRetrievalHook);
    if (ProcedureReturnHook)
        UnhookWindowsHookEx(ProcedureReturnHook);
    MessageRetrievalHook = nullptr;
    ProcedureReturnHook = nullptr;
}

bool handled(LRESULT *result, LRESULT value)
{
    if (result)
        *result = value;
    return true;
}

// WM_ACTIVATE and WM_ACTIVATEAPP: the modal dialog comes forward instead of the host window.
bool filterActivation(bool flash, LRESULT *result)
{
    HWND modal = activeModalWindow();
    if (!modal)
        return false;
    ActivateModalWindow(modal, flash);
    return handled(result, kActivationResult);
}

bool filterActivate(const MSG &message, LRESULT *result)
{
    if (message.wParam == 0)
        return false;
    const bool previousBlocked = BlockedWindows.count(reinterpret_cast<HWND>(message.lParam));
    return filterActivation(previousBlocked, result);
}

bool filterActivateApp(const MSG &message, LRESULT *result)
{
    // While a native modal dialog of a plug-in is up, the application's activation is its own.
    if (ModalBlockingCount > 0 || message.wParam == 0)
        return false;
    return filterActivation(false, result);
}

bool filterSetCursor()
{
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    return true;
}

bool filterMouseActivate(LRESULT *result)
{
    HWND modal = activeModalWindow();
    if (!modal)
        return false;
    ActivateModalWindow(modal, modal == GetForegroundWindow());
    return handled(result, MA_NOACTIVATEANDEAT);
}

bool filterChildActivate(LRESULT *result)
{
    HWND modal = activeModalWindow();
    if (!modal)
        return false;
    ActivateModalWindow(modal, false);
    return handled(result, MA_NOACTIVATEANDEAT);
}

bool filterParentNotify(const MSG &message)
{
    if (LOWORD(message.wParam) != WM_CREATE)
        return false;
    // A window of another thread appears in the host's tree while the dialog is up.
    HWND created = reinterpret_cast<HWND>(message.lParam);
    if (!ownedByThisThread(created) && IsWindowEnabled(message.hwnd))
        disableHostWindow(message.hwnd);
    return false;
}

bool isSwallowedInput(UINT code)
{
    if (code >= kFirstNonClientInputMessage && code <= kLastKeyboardMessage)
        return true;
    // Button releases go through so that the host does not miss the end of a drag or a press.
    if (code == WM_LBUTTONUP || code == WM_RBUTTONUP || code == WM_MBUTTONUP)
        return false;
    return code >= kFirstClientMouseMessage && code <= kLastClientMouseMessage;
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
        if ((current->windowType() & kDecisionWindowTypeMask) != 0
            || current->inherits(kNativeBoundaryClass))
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
}

ModalDialogParent::~ModalDialogParent() = default;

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
        case QEvent::WindowActivate:
            if (hostWindow) {
                HWND native = handleOf(dialog);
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

void BeginHostModality(QWidget *dialog)
{
    BlockedWindows.clear();
    // Windows an earlier Show disabled would otherwise stay disabled for good.
    enableDisabledHostWindows();

    ModalityScan scan;
    if (HWND own = handleOf(dialog)) {
        scan.dialogWindows.insert(own);
        EnumChildWindows(own, &collectWindow, reinterpret_cast<LPARAM>(&scan.dialogWindows));
    }
    const QList<QWidget *> descendants = dialog->findChildren<QWidget *>();
    for (const QWidget *descendant : descendants)
        scan.dialogWindows.insert(handleOf(descendant));

    EnumThreadWindows(GetCurrentThreadId(), &blockHostTopLevel, reinterpret_cast<LPARAM>(&scan));
    installHooks();
}

void EndHostModality()
{
    removeHooks();
    BlockedWindows.clear();
    enableDisabledHostWindows();
}

bool FilterBlockedWindowMessage(const platform::MSG &message, platform::LRESULT *result)
{
    if (BlockedWindows.empty() || !BlockedWindows.count(message.hwnd))
        return false;
    switch (message.message) {
    case WM_ACTIVATE:
        return filterActivate(message, result);
    case WM_ACTIVATEAPP:
        return filterActivateApp(message, result);
    case WM_SETCURSOR:
        return filterSetCursor();
    case WM_MOUSEACTIVATE:
        return filterMouseActivate(result);
    case WM_CHILDACTIVATE:
        return filterChildActivate(result);
    case WM_PARENTNOTIFY:
        return filterParentNotify(message);
    default:
        return isSwallowedInput(message.message) && handled(result, kSwallowedInputResult);
    }
}

void ActivateModalWindow(platform::HWND window, bool flash)
{
    if (flash) {
        const FLASHWINFO info {
            sizeof(FLASHWINFO), window, FLASHW_CAPTION, kFlashCount, kFlashInterval};
        FlashWindowEx(&info);
    } else {
        SetForegroundWindow(window);
    }
    BringWindowToTop(window);
}

int ModalBlockingDialogCount()
{
    return ModalBlockingCount;
}

const WindowSet &BlockedHostWindows()
{
    return BlockedWindows;
}

const WindowSet &DisabledHostWindows()
{
    return DisabledWindows;
}

bool HostModalityHooksInstalled()
{
    return MessageRetrievalHook && ProcedureReturnHook;
}

void QtManager::IncreaseModalBlockingDialogs()
{
    deliverDeferredDeletions();
    ++ModalBlockingCount;
}

void QtManager::DecreaseModalBlockingDialogs()
{
    --ModalBlockingCount;
}

QWidget *QtManager::GetModalDialogParent(QWidget *parent, bool dvaStyle)
{
    deliverDeferredDeletions();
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
    return isOnNonModalDialog(widget, nullptr);
}

bool QtManager::IsOnNonModalDialog(const QWidget *widget, bool *resolved)
{
    return isOnNonModalDialog(widget, resolved);
}

} // namespace ZOVEKQtManager
