// The raw-input window's life: created by the first handler registration, taking over the raw
// keyboard registration after one second, passing input on to the window that held it, and
// giving it back when the last handler goes. The desktop is driven through the Win32-shaped
// functions; keys are typed and time passes through the desktop set-ups (SendInput and the real
// clock on Windows).
#include "ZOVEKQtManager.h"
#include "input/handlerregistry.h"
#include "input/rawinputwindow.h"
#include "platform/keyboard.h"
#include "platform/system.h"
#include "platform/timers.h"
#include "platform/windows.h"
#include "testing/desktopsetup.h"

#include <QtTest/QtTest>

#if !defined(_WIN32)
#include "platform/sim/inputcontrol.h"
#endif

#include <cstring>

namespace rawinputlifecycle {

using namespace platform;
// Qt's Windows headers declare these too, in the global namespace.
using platform::HMODULE;
using platform::HWND;
using ZOVEKQtManager::InputHandlerManager;
namespace testing = ZOVEKQtManager::testing;

namespace {

int Calls = 0;
void countingHandler(
    InputHandlerManager::KeyboardInputClass, InputHandlerManager::KeyboardInput, void *)
{
    ++Calls;
}
void otherHandler(
    InputHandlerManager::KeyboardInputClass, InputHandlerManager::KeyboardInput, void *)
{ }

int FirstContext;
int SecondContext;

// The virtual keys of the raw records that reached a host window, read in its procedure.
std::vector<USHORT> HostRawKeys;

LRESULT ZOVEK_CALLBACK hostProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_INPUT)
        return DefWindowProcW(window, message, wParam, lParam);
    RAWINPUT input {};
    UINT size = sizeof input;
    if (GetRawInputData(
            reinterpret_cast<HRAWINPUT>(lParam), RID_INPUT, &input, &size, sizeof(RAWINPUTHEADER))
            != UINT(-1)
        && input.header.dwType == RIM_TYPEKEYBOARD)
        HostRawKeys.push_back(input.data.keyboard.VKey);
    return 0;
}

// Hidden host windows serve where no window need be in the foreground: wine without a window
// manager waits up to a second for a shown window to be withdrawn when it is destroyed.
HWND createHostWindow(DWORD visible = WS_VISIBLE)
{
    return CreateWindowExW(0, u"HostRawInput", u"", WS_OVERLAPPEDWINDOW | visible, 0, 0, 200, 100,
        nullptr, nullptr, nullptr, nullptr);
}

RAWINPUTDEVICE device(USHORT usage, DWORD flags, HWND target)
{
    return {HID_USAGE_PAGE_GENERIC, usage, flags, target};
}

bool registerDevice(USHORT usage, DWORD flags, HWND target)
{
    const RAWINPUTDEVICE entry = device(usage, flags, target);
    return RegisterRawInputDevices(&entry, 1, sizeof entry);
}

void removeAllRegistrations()
{
    for (const RAWINPUTDEVICE &entry : testing::rawInputRegistrations())
        registerDevice(entry.usUsage, RIDEV_REMOVE | (entry.dwFlags & RIDEV_PAGEONLY), nullptr);
}

// The registration of a usage, or one with usage page 0 if there is none.
RAWINPUTDEVICE registrationOf(USHORT usage)
{
    for (const RAWINPUTDEVICE &entry : testing::rawInputRegistrations()) {
        if (entry.usUsagePage == HID_USAGE_PAGE_GENERIC && entry.usUsage == usage)
            return entry;
    }
    return {};
}

// How late a real timer may come; the simulated one is on time.
constexpr DWORD TimerSlack = testing::SimulatedDesktop ? 0 : 200; // ms

void takeOver()
{
    testing::letTimePass(ZOVEKQtManager::RawInputTakeoverDelay + TimerSlack);
}

HMODULE libraryModule()
{
    HMODULE module = nullptr;
    GetModuleHandleExA(
        GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
        reinterpret_cast<const char *>(&ZOVEKQtManager::RawInputWindowProc), &module);
    return module;
}

bool rawInputClassRegistered()
{
    WNDCLASSEXA info {};
    info.cbSize = sizeof info;
    return GetClassInfoExA(libraryModule(), ZOVEKQtManager::RawInputWindowClassName, &info);
}

} // namespace

class TestRawInputLifecycle : public QObject
{
    Q_OBJECT

private:
    HWND host = nullptr;

private Q_SLOTS:
    void initTestCase();
    void firstRegistrationCreatesWindowAndTimer();
    void takeoverAfterOneSecond();
    void inputIsPassedOnToThePreviousTarget();
    void unregistrationKeepsWindowWhileHandlersRemain();
    void lastUnregistrationGivesInputBack();
    void previousTargetThatWentAway();
    void previousTargetScan_data();
    void previousTargetScan();
    void unregistrationBeforeTakeover();
    void timerFailure();
    void duplicateRegistrations();
};

void TestRawInputLifecycle::initTestCase()
{
    WNDCLASSEXW hostClass {};
    hostClass.cbSize = sizeof hostClass;
    hostClass.lpfnWndProc = &hostProcedure;
    hostClass.lpszClassName = u"HostRawInput";
    QVERIFY(RegisterClassExW(&hostClass));
    host = createHostWindow();
    QVERIFY(host);
    QVERIFY(SetForegroundWindow(host));
    // The host reads the keyboard and the mouse raw.
    QVERIFY(registerDevice(HID_USAGE_GENERIC_MOUSE, 0, host));
    QVERIFY(registerDevice(HID_USAGE_GENERIC_KEYBOARD, 0, host));
}

void TestRawInputLifecycle::firstRegistrationCreatesWindowAndTimer()
{
    QVERIFY(!ZOVEKQtManager::RawInputWindow());
    QVERIFY(InputHandlerManager::RegisterKeyboardInputHandler(15, &countingHandler, &FirstContext));
    HWND window = ZOVEKQtManager::RawInputWindow();
    QVERIFY(IsWindow(window));
    char className[64] = {};
    GetClassNameA(window, className, sizeof className);
    QCOMPARE(className, ZOVEKQtManager::RawInputWindowClassName);
    QCOMPARE(DWORD(GetWindowLongPtrW(window, GWL_STYLE)) & WS_MINIMIZE, WS_MINIMIZE);
    QVERIFY(!GetParent(window));
#if !defined(_WIN32)
    QVERIFY(sim::timerExists(window, 0x52494854));
#endif
    // Nothing is taken over yet.
    QCOMPARE(registrationOf(HID_USAGE_GENERIC_KEYBOARD).hwndTarget, host);

    // A second registration finds the class and makes no second window.
    QVERIFY(InputHandlerManager::RegisterKeyboardInputHandler(1, &otherHandler, &SecondContext));
    QCOMPARE(ZOVEKQtManager::RawInputWindow(), window);
    QCOMPARE(ZOVEKQtManager::HandlerRegistry().size(), size_t(2));
}

void TestRawInputLifecycle::takeoverAfterOneSecond()
{
    HWND window = ZOVEKQtManager::RawInputWindow();
    // Just before the second is up (the real clock has moved on a little since the timer began).
    const DWORD early = testing::SimulatedDesktop ? 1 : 300;
    testing::letTimePass(ZOVEKQtManager::RawInputTakeoverDelay - early);
    QCOMPARE(registrationOf(HID_USAGE_GENERIC_KEYBOARD).hwndTarget, host);

    testing::letTimePass(early + TimerSlack);
    const RAWINPUTDEVICE keyboard = registrationOf(HID_USAGE_GENERIC_KEYBOARD);
    QCOMPARE(keyboard.hwndTarget, window);
    QCOMPARE(keyboard.dwFlags, DWORD(0));
    QCOMPARE(ZOVEKQtManager::PreviousRawInputTarget(), host);
    // The mouse stays with the host, and the takeover happens once.
    QCOMPARE(registrationOf(HID_USAGE_GENERIC_MOUSE).hwndTarget, host);
    QVERIFY(!KillTimer(window, ZOVEKQtManager::RawInputTimerId));
}

void TestRawInputLifecycle::inputIsPassedOnToThePreviousTarget()
{
    HostRawKeys.clear();
    Calls = 0;
    testing::pressKey(VK_LEFT);
    testing::releaseKey(VK_LEFT);
    testing::pressKey('A');
    QCOMPARE(Calls, 2);
    // The host reads the same records, unclassified keys too.
    QCOMPARE(HostRawKeys, (std::vector<USHORT> {VK_LEFT, VK_LEFT, 'A'}));
    testing::releaseAllKeys();
}

void TestRawInputLifecycle::unregistrationKeepsWindowWhileHandlersRemain()
{
    HWND window = ZOVEKQtManager::RawInputWindow();
    QVERIFY(!InputHandlerManager::UnregisterKeyboardInputHandler(&otherHandler, &FirstContext));
    QVERIFY(!InputHandlerManager::UnregisterKeyboardInputHandler(&countingHandler, &SecondContext));
    QVERIFY(InputHandlerManager::UnregisterKeyboardInputHandler(&otherHandler, &SecondContext));
    QCOMPARE(ZOVEKQtManager::RawInputWindow(), window);
    QVERIFY(IsWindow(window));
    QCOMPARE(registrationOf(HID_USAGE_GENERIC_KEYBOARD).hwndTarget, window);
}

void TestRawInputLifecycle::lastUnregistrationGivesInputBack()
{
    HWND window = ZOVEKQtManager::RawInputWindow();
    QVERIFY(InputHandlerManager::UnregisterKeyboardInputHandler(&countingHandler, &FirstContext));
    QVERIFY(!ZOVEKQtManager::RawInputWindow());
    QVERIFY(!IsWindow(window));
    QVERIFY(!rawInputClassRegistered());
    const RAWINPUTDEVICE keyboard = registrationOf(HID_USAGE_GENERIC_KEYBOARD);
    QCOMPARE(keyboard.hwndTarget, host);
    QCOMPARE(keyboard.dwFlags, DWORD(0));
    QVERIFY(!ZOVEKQtManager::PreviousRawInputTarget());
    QVERIFY(!InputHandlerManager::UnregisterKeyboardInputHandler(&countingHandler, &FirstContext));
}

void TestRawInputLifecycle::previousTargetThatWentAway()
{
    HWND previous = createHostWindow();
    QVERIFY(SetForegroundWindow(previous));
    QVERIFY(registerDevice(HID_USAGE_GENERIC_KEYBOARD, 0, previous));
    QVERIFY(InputHandlerManager::RegisterKeyboardInputHandler(15, &countingHandler, &FirstContext));
    QVERIFY(rawInputClassRegistered());
    takeOver();
    QCOMPARE(ZOVEKQtManager::PreviousRawInputTarget(), previous);

    QVERIFY(DestroyWindow(previous));
    QVERIFY(SetForegroundWindow(host));
    Calls = 0;
    HostRawKeys.clear();
    testing::pressKey(VK_ESCAPE);
    QCOMPARE(Calls, 1);
    QVERIFY(!ZOVEKQtManager::PreviousRawInputTarget());
    QVERIFY(HostRawKeys.empty());

    // Nothing to give back: the keyboard is no longer registered at all.
    QVERIFY(InputHandlerManager::UnregisterKeyboardInputHandler(&countingHandler, &FirstContext));
    QVERIFY(!registrationOf(HID_USAGE_GENERIC_KEYBOARD).hwndTarget);
    QCOMPARE(registrationOf(HID_USAGE_GENERIC_MOUSE).hwndTarget, host);
    testing::releaseAllKeys();
}

void TestRawInputLifecycle::previousTargetScan_data()
{
    // Registrations as {usage, flags, target index}, made in this order; target -1 is none, 0 is
    // the first host window, 1 the second.
    QTest::addColumn<QVector<QVector<int>>>("registrations");
    QTest::addColumn<int>("expected"); // target index, -1 for none

    const int pageOnly = int(RIDEV_PAGEONLY);
    const int exclude = int(RIDEV_EXCLUDE);
    QTest::newRow("keyboard") << QVector<QVector<int>> {{6, 0, 0}} << 0;
    QTest::newRow("whole page") << QVector<QVector<int>> {{0, pageOnly, 1}} << 1;
    QTest::newRow("whole page, then keyboard")
        << QVector<QVector<int>> {{0, pageOnly, 0}, {6, 0, 1}} << 1;
    QTest::newRow("keyboard, then whole page")
        << QVector<QVector<int>> {{6, 0, 1}, {0, pageOnly, 0}} << 1;
    QTest::newRow("keyboard following the focus") << QVector<QVector<int>> {{6, 0, -1}} << -1;
    QTest::newRow("keyboard following the focus, whole page")
        << QVector<QVector<int>> {{6, 0, -1}, {0, pageOnly, 0}} << 0;
    QTest::newRow("whole page without the keyboard")
        << QVector<QVector<int>> {{0, pageOnly, 0}, {6, exclude, -1}} << 0;
    QTest::newRow("mouse only") << QVector<QVector<int>> {{2, 0, 0}} << -1;
    QTest::newRow("nothing") << QVector<QVector<int>> {} << -1;
}

void TestRawInputLifecycle::previousTargetScan()
{
    QFETCH(QVector<QVector<int>>, registrations);
    QFETCH(int, expected);

    HWND second = createHostWindow(0);
    const HWND targets[] = {host, second};
    removeAllRegistrations();
    for (const QVector<int> &entry : registrations) {
        HWND target = entry[2] < 0 ? nullptr : targets[entry[2]];
        QVERIFY(registerDevice(USHORT(entry[0]), DWORD(entry[1]), target));
    }
    QVERIFY(InputHandlerManager::RegisterKeyboardInputHandler(15, &countingHandler, &FirstContext));
    takeOver();
    HWND previous = expected < 0 ? nullptr : targets[expected];
    QCOMPARE(ZOVEKQtManager::PreviousRawInputTarget(), previous);
    QCOMPARE(
        registrationOf(HID_USAGE_GENERIC_KEYBOARD).hwndTarget, ZOVEKQtManager::RawInputWindow());

    QVERIFY(InputHandlerManager::UnregisterKeyboardInputHandler(&countingHandler, &FirstContext));
    // The keyboard goes back to the previous target as a keyboard registration.
    const RAWINPUTDEVICE keyboard = registrationOf(HID_USAGE_GENERIC_KEYBOARD);
    QCOMPARE(keyboard.hwndTarget, previous);
    if (previous)
        QCOMPARE(keyboard.dwFlags, DWORD(0));
    DestroyWindow(second);
}

void TestRawInputLifecycle::unregistrationBeforeTakeover()
{
    removeAllRegistrations();
    QVERIFY(registerDevice(HID_USAGE_GENERIC_KEYBOARD, 0, host));
    QVERIFY(InputHandlerManager::RegisterKeyboardInputHandler(15, &countingHandler, &FirstContext));
    HWND window = ZOVEKQtManager::RawInputWindow();
    // Gone before its second is up: the host's registration was never the library's to remove.
    QVERIFY(InputHandlerManager::UnregisterKeyboardInputHandler(&countingHandler, &FirstContext));
    QVERIFY(!IsWindow(window));
    QCOMPARE(registrationOf(HID_USAGE_GENERIC_KEYBOARD).hwndTarget, host);
    // Its timer went with it.
    takeOver();
    QCOMPARE(registrationOf(HID_USAGE_GENERIC_KEYBOARD).hwndTarget, host);
}

void TestRawInputLifecycle::timerFailure()
{
#if defined(_WIN32)
    QSKIP("Windows cannot be made to run out of timers");
#else
    removeAllRegistrations();
    sim::setTimersFail(true);
    QVERIFY(
        !InputHandlerManager::RegisterKeyboardInputHandler(15, &countingHandler, &FirstContext));
    sim::setTimersFail(false);
    // Nothing of the failed attempt stays: no handler, no window, no class.
    QVERIFY(ZOVEKQtManager::HandlerRegistry().empty());
    QVERIFY(!ZOVEKQtManager::RawInputWindow());
    QVERIFY(!rawInputClassRegistered());
    takeOver();
    QVERIFY(!registrationOf(HID_USAGE_GENERIC_KEYBOARD).hwndTarget);

    // The next registration sets the input up afresh, and its handler sees keys.
    QVERIFY(InputHandlerManager::RegisterKeyboardInputHandler(2, &countingHandler, &SecondContext));
    takeOver();
    HWND window = ZOVEKQtManager::RawInputWindow();
    QVERIFY(IsWindow(window));
    QCOMPARE(registrationOf(HID_USAGE_GENERIC_KEYBOARD).hwndTarget, window);
    QVERIFY(SetForegroundWindow(host));
    Calls = 0;
    testing::pressKey(VK_HOME);
    testing::releaseKey(VK_HOME);
    QCOMPARE(Calls, 2);
    QVERIFY(InputHandlerManager::UnregisterKeyboardInputHandler(&countingHandler, &SecondContext));
    QVERIFY(!ZOVEKQtManager::RawInputWindow());
#endif
}

void TestRawInputLifecycle::duplicateRegistrations()
{
    QVERIFY(SetForegroundWindow(host));
    QVERIFY(InputHandlerManager::RegisterKeyboardInputHandler(2, &countingHandler, &FirstContext));
    QVERIFY(InputHandlerManager::RegisterKeyboardInputHandler(2, &countingHandler, &FirstContext));
    QVERIFY(InputHandlerManager::RegisterKeyboardInputHandler(2, &countingHandler, &SecondContext));
    takeOver();
    Calls = 0;
    testing::pressKey(VK_HOME);
    QCOMPARE(Calls, 3);
    // One call removes both registrations of the pair.
    QVERIFY(InputHandlerManager::UnregisterKeyboardInputHandler(&countingHandler, &FirstContext));
    QCOMPARE(ZOVEKQtManager::HandlerRegistry().size(), size_t(1));
    Calls = 0;
    testing::releaseKey(VK_HOME);
    QCOMPARE(Calls, 1);
    QVERIFY(InputHandlerManager::UnregisterKeyboardInputHandler(&countingHandler, &SecondContext));
    QVERIFY(!ZOVEKQtManager::RawInputWindow());
}

} // namespace rawinputlifecycle

QTEST_APPLESS_MAIN(rawinputlifecycle::TestRawInputLifecycle)
#include "tst_rawinputlifecycle.moc"
