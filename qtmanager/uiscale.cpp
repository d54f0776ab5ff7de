#include "qtmanager/uiscale.h"

#include "ZOVEKQtManager.h"
#include "host/hostsuites.h"
#include "platform/system.h"
#include "platform/windows.h"
#include "qtmanager/windowsversion.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QWindow>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <cmath>

namespace ZOVEKQtManager {

namespace {

// Steps of the scale factor: quarters.
constexpr double kScaleStep = 0.25;
constexpr int kStepsPerUnit = 4;

// The range a host's scale is held to; NaN counts as no scale given.
constexpr double kMinimumUIScale = 0.25;
constexpr double kMaximumUIScale = 8.0;

double CachedUIScale = 0.0;

double saneScale(double scale)
{
    if (std::isnan(scale))
        return 1.0;
    return std::clamp(scale, kMinimumUIScale, kMaximumUIScale);
}

// The whole-number part of the device pixel ratio Qt applies; at least 1, as Qt never scales down.
int wholeDevicePixelRatio(double ratio)
{
    if (std::isnan(ratio) || ratio < 1.0)
        return 1;
    return static_cast<int>(std::min(ratio, kMaximumUIScale));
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

void computeCachedScale()
{
    CachedUIScale = saneScale(GetHostUIScale());
    platform::DWORD version = 0;
    if (ReadWindowsMajorVersion(&version) && version >= kWindows10MajorVersion) {
        CachedUIScale = saneScale(GetHostUIScaleRatio());
        lookUpDpiForWindow();
    }
    // Without the monitor's DPI the device pixel ratio is all Qt knows of the scale.
    if (!GetDpiForWindowEntry) {
        const double ratio = applicationDevicePixelRatio();
        if (std::isfinite(ratio) && ratio >= 1.0)
            CachedUIScale /= ratio;
    }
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

double CachedUIScaleFactor()
{
    return CachedUIScale;
}

bool HasDpiForWindowLookup()
{
    return GetDpiForWindowEntry != nullptr;
}

double QtManager::GetUIScaleFactor(const QWidget *widget)
{
    if (CachedUIScale == 0.0)
        computeCachedScale();
    if (!GetDpiForWindowEntry || !widget)
        return CachedUIScale;
    platform::HWND handle = nativeWindowOf(widget);
    if (!handle)
        return CachedUIScale;
    unsigned int dpi = GetDpiForWindowEntry(handle);
    if (dpi == 0)
        dpi = systemDpi();
    const int quarters = static_cast<int>(
        CachedUIScale * dpi / platform::USER_DEFAULT_SCREEN_DPI * kStepsPerUnit + 0.5);
    const int wholeRatio = wholeDevicePixelRatio(applicationDevicePixelRatio());
    return quarters * kScaleStep / wholeRatio;
}

} // namespace ZOVEKQtManager
