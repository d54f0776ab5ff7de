// WM_PRINT of a Qt window: the backing store is copied into the sender's device context at the
// window's device pixel ratio; anything that is not a Qt window with a backing store and device
// context is left to Qt and Windows. On Windows the window is a real one of the Windows platform
// plug-in, WM_PRINT is also sent to it for real, and the target is a GDI memory device context.
#include "input/nativeeventfilter.h"
#include "platform/gdi.h"
#include "platform/windows.h"
#include "testing/desktopsetup.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <memory>

#if !defined(_WIN32)
#include "platform/sim/inputcontrol.h"
#endif

namespace wmprint {

using namespace platform;
// Qt's Windows headers declare these too, in the global namespace.
using platform::HDC;
using platform::HWND;
using platform::MSG;
using ZOVEKQtManager::NativeEventFilter;
using ZOVEKQtManager::testing::MemoryDC;

namespace {

constexpr QRgb Fill = 0xFFC02040;
constexpr int Width = 40;
constexpr int Height = 30;
constexpr int TargetSize = 100;

bool print(HWND window, HDC target)
{
    MSG message {window, WM_PRINT, WPARAM(target), 0, 0, {0, 0}};
    long result = 0;
    return NativeEventFilter().nativeEventFilter("windows_generic_MSG", &message, &result);
}

void checkCopy(const QImage &image, int ratio)
{
    const int right = Width * ratio;
    const int bottom = Height * ratio;
    QCOMPARE(image.pixel(0, 0), Fill);
    QCOMPARE(image.pixel(right - 1, bottom - 1), Fill);
    // Nothing beyond the backing store's size in device pixels.
    QCOMPARE(qAlpha(image.pixel(right, bottom - 1)), 0);
    QCOMPARE(qAlpha(image.pixel(right - 1, bottom)), 0);
}

} // namespace

class TestWmPrint : public QObject
{
    Q_OBJECT

private:
    QWidget window;
    std::unique_ptr<MemoryDC> memory;
    HDC target = nullptr;

private Q_SLOTS:
    void initTestCase();
    void init();
    void copiesBackingStoreAtItsRatio();
    void notAnswered();
    void cleanupTestCase();
};

void TestWmPrint::initTestCase()
{
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor::fromRgba(Fill));
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    window.setFixedSize(Width, Height);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.repaint();
}

void TestWmPrint::init()
{
    memory = std::make_unique<MemoryDC>(TargetSize, TargetSize);
    target = memory->handle();
    QVERIFY(target);
}

void TestWmPrint::copiesBackingStoreAtItsRatio()
{
    const int ratio = qMax(1, qEnvironmentVariableIntValue("QT_DEVICE_PIXEL_RATIO"));
    QCOMPARE(window.devicePixelRatio(), ratio);
    QVERIFY(print(HWND(window.winId()), target));
    checkCopy(memory->image(), ratio);
    if (ZOVEKQtManager::testing::SimulatedDesktop)
        return;
    // The Windows platform plug-in hands the message to the application's filters.
    init();
    qApp->installNativeEventFilter(&NativeEventFilter());
    SendMessageW(HWND(window.winId()), WM_PRINT, WPARAM(target), 0);
    qApp->removeNativeEventFilter(&NativeEventFilter());
    checkCopy(memory->image(), ratio);
}

void TestWmPrint::notAnswered()
{
    // Without a target device context.
    QVERIFY(!print(HWND(window.winId()), nullptr));
    // A target that is no device context: the copy fails.
    QVERIFY(!print(HWND(window.winId()), reinterpret_cast<HDC>(&window)));
    // A window that is not Qt's.
    WNDCLASSEXW windowClass {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &DefWindowProcW;
    windowClass.lpszClassName = u"HostDocument";
    RegisterClassExW(&windowClass);
    HWND host = CreateWindowExW(0, u"HostDocument", u"", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100,
        nullptr, nullptr, nullptr, nullptr);
    QVERIFY(!print(host, target));
    DestroyWindow(host);
#if !defined(_WIN32)
    // A platform without device contexts for backing stores.
    sim::setBackingStoreDCsAvailable(false);
    QVERIFY(!print(HWND(window.winId()), target));
    sim::setBackingStoreDCsAvailable(true);
#endif
    QCOMPARE(qAlpha(memory->image().pixel(0, 0)), 0);
    // Other event types are not looked at.
    MSG message {HWND(window.winId()), WM_PRINT, WPARAM(target), 0, 0, {0, 0}};
    long result = 0;
    QVERIFY(!NativeEventFilter().nativeEventFilter("xcb_generic_event_t", &message, &result));
}

void TestWmPrint::cleanupTestCase()
{
    memory.reset();
}

} // namespace wmprint

QTEST_MAIN(wmprint::TestWmPrint)
#include "tst_wmprint.moc"
