/*
 * Looks at native messages before Qt handles them and adds three behaviours: bringing a clicked
 * floating dock window forward, copying key messages to the host, and answering print requests
 * from the backing store. The public filter method wraps filterMessage so that exceptions stop
 * there. Returning false lets Qt process the message as usual; true ends its handling.
 */
#include "input/nativeeventfilter.h"

#include "input/hostwindowclass.h"
#include "input/keyrouting.h"
#include "platform/gdi.h"
#include "platform/windows.h"
#include "protocol/plugincall.h"

#include <QtCore/QByteArray>
#include <QtGui/QBackingStore>
#include <QtWidgets/QWidget>

namespace ZOVEKQtManager {

namespace {

PluginNativeEventFilter TheNativeEventFilter;

// Qt's event type for messages delivered to windows. Those seen by its event dispatcher carry
// another type, so comparing with this one keeps a message from being handled at both stages.
constexpr char WindowsMessageEventType[] = "windows_generic_MSG";
bool isHostDockWindow(platform::HWND window)
{
    return HasWindowClassName(window, HostDockWindowClassName, LetterCase::Ignored);
}

// A click into a Qt widget inside a floating host dock window brings that dock window forward,
// which the host's own windows do for themselves.
void activateHostDockWindow(const platform::MSG &message)
{
    // Both sides are reduced to their top-level windows, so a click inside the dock window that is
    // already in front changes nothing.
    platform::HWND root = platform::GetAncestor(message.hwnd, platform::GA_ROOT);
    platform::HWND foregroundRoot
        = platform::GetAncestor(platform::GetForegroundWindow(), platform::GA_ROOT);
    if (root && root != foregroundRoot && isHostDockWindow(root))
        platform::SetForegroundWindow(root);
}

bool printBackingStore(const platform::MSG &message)
{
    QWidget *widget = QWidget::find(WId(message.hwnd));
    QBackingStore *backingStore = widget ? widget->backingStore() : nullptr;
    platform::HDC source = platform::BackingStoreDC(backingStore);
    auto target = reinterpret_cast<platform::HDC>(message.wParam);
    if (!source || !target)
        return false;
    // The backing store's size is in device-independent pixels, but BitBlt counts device pixels:
    // 400 by 300 at ratio 2 copies 800 by 600.
    const int ratio = backingStore->paintDevice()->devicePixelRatio();
    const QSize size = backingStore->size() * ratio;
    // A failed copy returns false, which leaves the message to Qt's own handling.
    return platform::BitBlt(
        target, 0, 0, size.width(), size.height(), source, 0, 0, platform::SRCCOPY);
}

} // namespace

PluginNativeEventFilter &NativeEventFilter()
{
    return TheNativeEventFilter;
}

PluginNativeEventFilter::~PluginNativeEventFilter() = default;

bool PluginNativeEventFilter::nativeEventFilter(
    const QByteArray &eventType, void *message, long *result)
{
    // Called from Qt's window procedure: no exception may go on from here.
    bool answered = false;
    CallPluginCode(
        "native event filter", [&] { answered = filterMessage(eventType, message, result); });
    return answered;
}

bool PluginNativeEventFilter::filterMessage(const QByteArray &eventType, void *message, long *)
{
    if (eventType != WindowsMessageEventType || !message)
        return false;
    const auto &msg = *static_cast<const platform::MSG *>(message);
    switch (msg.message) {
    case platform::WM_MOUSEACTIVATE:
        // Activation happens in addition to Qt's handling, hence false, so that the click still
        // reaches the widget.
        activateHostDockWindow(msg);
        return false;
    case platform::WM_KEYDOWN:
    case platform::WM_KEYUP:
    case platform::WM_CHAR:
        RouteKeyMessageToHost(msg);
        return false;
    case platform::WM_PRINT:
        return printBackingStore(msg);
    default:
        return false;
    }
}

} // namespace ZOVEKQtManager
