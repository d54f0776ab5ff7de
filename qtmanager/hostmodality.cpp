// The host's modality while a plug-in dialog is shown over it: the host's windows of this thread
// are blocked by two thread hooks, host windows that hold windows of other threads are disabled,
// and the dialog is brought forward when the host would be activated. Also the count of native
// modal dialogs of plug-ins, during which the host application's activation is left alone.
#include "qtmanager/modality.h"

#include "ZOVEKQtManager.h"
#include "platform/hooks.h"
#include "platform/system.h"
#include "protocol/applicationthread.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtWidgets/QApplication>

namespace ZOVEKQtManager {

namespace {

using namespace platform;
// Qt's Windows headers declare these too, in the global namespace.
using platform::HWND;
using platform::MSG;

// The caption flash that tells the user the dialog is in the way.
constexpr UINT FlashCount = 6;
constexpr DWORD FlashInterval = 75; // milliseconds

// Results that blocked messages leave for their sender.
constexpr LRESULT ActivationResult = 0;
constexpr LRESULT SwallowedInputResult = -1;

// Message ranges swallowed whole: non-client mouse, raw input, keys and characters; client mouse.
constexpr UINT FirstNonClientInputMessage = 0x00A0;
constexpr UINT LastKeyboardMessage = 0x0109;
constexpr UINT FirstClientMouseMessage = 0x0200;
constexpr UINT LastClientMouseMessage = 0x020E;

int ModalBlockingCount = 0;
WindowSet BlockedWindows;
WindowSet DisabledWindows;
HHOOK MessageRetrievalHook = nullptr;
HHOOK ProcedureReturnHook = nullptr;
// Whose Show began the modality; a bare address too, as the guarded pointer reads null already
// while the dialog's destructor runs.
QPointer<QWidget> ModalityDialog;
const QWidget *ModalityDialogAddress = nullptr;

bool ownedByThisThread(HWND window)
{
    return GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId();
}

// The native window of the active modal widget, or null.
HWND activeModalWindow()
{
    QWidget *modal = QApplication::activeModalWidget();
    return modal ? NativeWindowOf(modal) : nullptr;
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
    return handled(result, ActivationResult);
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
    if (code >= FirstNonClientInputMessage && code <= LastKeyboardMessage)
        return true;
    // Button releases go through so that the host does not miss the end of a drag or a press.
    if (code == WM_LBUTTONUP || code == WM_RBUTTONUP || code == WM_MBUTTONUP)
        return false;
    return code >= FirstClientMouseMessage && code <= LastClientMouseMessage;
}

} // namespace

void BeginHostModality(QWidget *dialog)
{
    BlockedWindows.clear();
    // Windows an earlier Show disabled would otherwise stay disabled for good.
    enableDisabledHostWindows();

    ModalityScan scan;
    if (HWND own = NativeWindowOf(dialog)) {
        scan.dialogWindows.insert(own);
        EnumChildWindows(own, &collectWindow, reinterpret_cast<LPARAM>(&scan.dialogWindows));
    }
    const QList<QWidget *> descendants = dialog->findChildren<QWidget *>();
    for (const QWidget *descendant : descendants)
        scan.dialogWindows.insert(NativeWindowOf(descendant));

    EnumThreadWindows(GetCurrentThreadId(), &blockHostTopLevel, reinterpret_cast<LPARAM>(&scan));
    installHooks();
    ModalityDialog = dialog;
    ModalityDialogAddress = dialog;
}

void EndHostModality()
{
    removeHooks();
    BlockedWindows.clear();
    enableDisabledHostWindows();
    ModalityDialog = nullptr;
    ModalityDialogAddress = nullptr;
}

void EndHostModalityOf(const QWidget *dialog)
{
    if (dialog && dialog == ModalityDialogAddress)
        EndHostModality();
}

QWidget *HostModalityDialog()
{
    return ModalityDialog.data();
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
        return isSwallowedInput(message.message) && handled(result, SwallowedInputResult);
    }
}

void ActivateModalWindow(platform::HWND window, bool flash)
{
    if (flash) {
        const FLASHWINFO info {
            sizeof(FLASHWINFO), window, FLASHW_CAPTION, FlashCount, FlashInterval};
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

platform::HWND NativeWindowOf(const QWidget *widget)
{
    return reinterpret_cast<platform::HWND>(widget->effectiveWinId());
}

void DeliverDeferredDeletions()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool HostModalityHooksInstalled()
{
    return MessageRetrievalHook && ProcedureReturnHook;
}

void QtManager::IncreaseModalBlockingDialogs()
{
    if (!AcceptOnApplicationThread("QtManager::IncreaseModalBlockingDialogs"))
        return;
    DeliverDeferredDeletions();
    ++ModalBlockingCount;
}

void QtManager::DecreaseModalBlockingDialogs()
{
    if (!AcceptOnApplicationThread("QtManager::DecreaseModalBlockingDialogs"))
        return;
    // A decrease without its increase is ignored, as for the dialog count: below 0 the next
    // native modal dialog would not block.
    if (ModalBlockingCount > 0)
        --ModalBlockingCount;
}

} // namespace ZOVEKQtManager
