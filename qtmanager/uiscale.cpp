#include "qtmanager/uiscale.h"

#include "ZOVEKQtManager.h"
#include "host/hostsuites.h"
#include "platform/system.h"
#include "platform/windows.h"
#include "protocol/applicationthread.h"
#include "qtmanager/windowsversion.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QWindow>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <cmath>

namespace ZOVEKQtManager {

namespace {

// Steps of the scale factor: quarters.
constexpr double ScaleStep = 0.25;
constexpr int StepsPerUnit = 4;

// The range a host's scale is held to; NaN counts as no scale given.
constexpr double MinimumUIScale = 0.25;
constexpr double MaximumUIScale = 8.0;

// Whether the Windows release and "GetDpiForWindow" have been looked at: they do not change while
// the process runs, the host's scale and the device pixel ratio do.
bool SystemLookedUp = false;
bool Windows10OrLater = false;

double saneScale(double scale)
{
    if (std::isnan(scale))
        return 1.0;
    return std::clamp(scale, MinimumUIScale, MaximumUIScale);
}

// The whole-number part of the device pixel ratio Qt applies; at least 1, as Qt never scales down.
int wholeDevicePixelRatio(double ratio)
{
    if (std::isnan(ratio) || ratio < 1.0)
        return 1;
    return static_cast<int>(std::min(ratio, MaximumUIScale));
}
platform::GetDpiForWindowFunction GetDpiForWindowEntry = nullptr;

double applicationDevicePixelRatio()
{
    const QGuiApplication *application = qGuiApp;
    return application ? application->devicePixelRatio() : 1.0;
}

void lookUpDpiForWindow()
{
    platform::HMODULE user32 = platform::LoadLibraryA("User32.dll");
    if (!user32)
        return;
    // Through the generic function type, as the exports of a library are untyped.
    GetDpiForWindowEntry = reinterpret_cast<platform::GetDpiForWindowFunction>(
        reinterpret_cast<void (*)()>(platform::GetProcAddress(user32, "GetDpiForWindow")));
}

void lookUpSystem()
{
    if (SystemLookedUp)
        return;
    platform::DWORD version = 0;
    Windows10OrLater = ReadWindowsMajorVersion(&version) && version >= Windows10MajorVersion;
    if (Windows10OrLater)
        lookUpDpiForWindow();
    SystemLookedUp = true;
}

// The host's scale as it is now: the host may change it, and before the first dialog it has not
// been asked at all.
double hostScale()
{
    double scale = saneScale(Windows10OrLater ? GetHostUIScaleRatio() : GetHostUIScale());
    // Without the monitor's DPI the device pixel ratio is all Qt knows of the scale.
    if (!GetDpiForWindowEntry) {
        const double ratio = applicationDevicePixelRatio();
        if (std::isfinite(ratio) && ratio >= 1.0)
            scale /= ratio;
    }
    return scale;
}

// The native window of the widget's top-level widget, made for a top-level widget that has none
// yet; no native siblings are made on the way.
platform::HWND nativeWindowOf(const QWidget *widget)
{
    const bool hadAttribute
        = QCoreApplication::testAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings, true);
    QWidget *top = widget->window();
    QWindow *window = top->windowHandle();
    if (!window && top == widget) {
        top->winId();
        window = top->windowHandle();
    }
    platform::HWND handle = window ? platform::NativeWindowHandle(window) : nullptr;
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings, hadAttribute);
    return handle;
}

// GetDpiForWindow answers 0 when it fails (a window of another thread, say): the system DPI
// then, or 100 % if the screen reports none either.
unsigned int systemDpi()
{
    platform::HDC screen = platform::GetDC(nullptr);
    const int dpi = screen ? platform::GetDeviceCaps(screen, platform::LOGPIXELSX) : 0;
    if (screen)
        platform::ReleaseDC(nullptr, screen);
    return dpi > 0 ? unsigned(dpi) : platform::USER_DEFAULT_SCREEN_DPI;
}

} // namespace

bool HasDpiForWindowLookup()
{
    return GetDpiForWindowEntry != nullptr;
}

double QtManager::GetUIScaleFactor(const QWidget *widget)
{
    if (!AcceptOnApplicationThread("QtManager::GetUIScaleFactor"))
        return 1.0;
    lookUpSystem();
    const double scale = hostScale();
    if (!GetDpiForWindowEntry || !widget)
        return saneScale(scale);
    platform::HWND handle = nativeWindowOf(widget);
    if (!handle)
        return saneScale(scale);
    unsigned int dpi = GetDpiForWindowEntry(handle);
    if (dpi == 0)
        dpi = systemDpi();
    const int quarters
        = static_cast<int>(scale * dpi / platform::USER_DEFAULT_SCREEN_DPI * StepsPerUnit + 0.5);
    const int wholeRatio = wholeDevicePixelRatio(applicationDevicePixelRatio());
    // A ratio Qt applies beyond the host's scale must not take the answer out of its range.
    return saneScale(quarters * ScaleStep / wholeRatio);
}

} // namespace ZOVEKQtManager
