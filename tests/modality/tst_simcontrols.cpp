// The simulated desktop's own controls: pumping and what reached a window, the user's click,
// windows of another toolkit, the monitors' DPI and the Windows release behind the DPI lookup.
#include "platform/sim/desktopcontrol.h"
#include "platform/sim/simcontrol.h"
#include "platform/windows.h"

#include <QtTest/QtTest>

using namespace platform;

namespace {

// Refuses activation and discards the press. After a click on such a window the foreground stays
// where it was and only the button release arrives.
LRESULT ZOVEK_CALLBACK eatingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_MOUSEACTIVATE)
        return MA_NOACTIVATEANDEAT;
    return DefWindowProcW(window, message, wParam, lParam);
}

// Leaves every message to the default handling, including the answer to WM_MOUSEACTIVATE, so a
// click on a child activates its top-level window.
LRESULT ZOVEK_CALLBACK plainProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(window, message, wParam, lParam);
}

// QVERIFY returns from the function it stands in, so this has to return void, and a failure here
// is recorded without stopping the caller.
void registerClass(const WCHAR *name, WNDPROC procedure, HCURSOR cursor)
{
    WNDCLASSEXW windowClass {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.lpszClassName = name;
    windowClass.hCursor = cursor;
    QVERIFY(RegisterClassExW(&windowClass));
}

// With WS_CHILD in the style, the parent is the window that contains the new one.
HWND create(const WCHAR *className, DWORD style, HWND parent = nullptr)
{
    return CreateWindowExW(
        0, className, u"", style, 0, 0, 50, 50, parent, nullptr, nullptr, nullptr);
}

// Looks the function up afresh on each call, because the answer changes with the simulated Windows
// release. The cast goes through void (*)(), the generic function type that compilers accept
// without a mismatch warning.
GetDpiForWindowFunction lookUpDpiForWindow()
{
    return reinterpret_cast<GetDpiForWindowFunction>(reinterpret_cast<void (*)()>(
        GetProcAddress(LoadLibraryA("User32.dll"), "GetDpiForWindow")));
}

} // namespace

// The tests share one simulated desktop, so each destroys its windows before it ends; a visible
// window left behind could upset the foreground checks of the next.
class TestSimControls : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void deliveriesAreRecorded();
    void clickActivatesAsTheWindowAnswers();
    void adoptedWindowsAreOrdinaryWindows();
    void dpiOfMonitorsAndWindowsRelease();
};

// Only the first class has a cursor. The I-beam differs from the usual arrow, so the click test
// can tell that the class cursor was applied.
void TestSimControls::initTestCase()
{
    registerClass(u"Plain", &plainProcedure, LoadCursorW(nullptr, IDC_IBEAM));
    registerClass(u"Eating", &eatingProcedure, nullptr);
}

void TestSimControls::deliveriesAreRecorded()
{
    HWND window = create(u"Plain", WS_OVERLAPPEDWINDOW);
    QVERIFY(sim::messageReached(window, WM_CREATE));
    // Creation has already put messages in the record; without clearing it the count of one below
    // would not hold.
    sim::clearReceivedMessages(window);
    QVERIFY(sim::receivedMessages(window).empty());
    QVERIFY(sim::deliverMessage(window, WM_USER, 1, 2));
    const std::vector<sim::ReceivedMessage> received = sim::receivedMessages(window);
    QCOMPARE(received.size(), size_t(1));
    QCOMPARE(received[0].wParam, WPARAM(1));
    QCOMPARE(received[0].lParam, LPARAM(2));
    PostMessageW(window, WM_USER, 0, 0);
    PostMessageW(window, WM_USER, 0, 0);
    // Counts the two posted messages only: the one from deliverMessage went straight to the window
    // and left nothing in the queue.
    QCOMPARE(sim::pumpMessages(), 2);
    DestroyWindow(window);
    QVERIFY(!sim::deliverMessage(window, WM_USER, 0, 0));
}

void TestSimControls::clickActivatesAsTheWindowAnswers()
{
    HWND first = create(u"Plain", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND child = create(u"Plain", WS_CHILD | WS_VISIBLE, first);
    HWND eating = create(u"Eating", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    // The window created last is in front, so the click on the child has a change to make.
    QCOMPARE(GetForegroundWindow(), eating);

    sim::clickWindow(child);
    QCOMPARE(GetForegroundWindow(), first);
    QCOMPARE(GetCursor(), LoadCursorW(nullptr, IDC_IBEAM)); // the class cursor
    QVERIFY(!sim::messageReached(child, WM_LBUTTONDOWN)); // posted, not yet retrieved
    sim::pumpMessages();
    QVERIFY(sim::messageReached(child, WM_LBUTTONDOWN));
    QVERIFY(sim::messageReached(child, WM_LBUTTONUP));

    sim::clickWindow(eating);
    sim::pumpMessages();
    QCOMPARE(GetForegroundWindow(), first);
    QVERIFY(!sim::messageReached(eating, WM_LBUTTONDOWN));
    QVERIFY(sim::messageReached(eating, WM_LBUTTONUP));

    EnableWindow(child, FALSE);
    // Cleared after EnableWindow, which on Windows sends the window a WM_ENABLE of its own. A
    // disabled window must then get neither press nor release, whereas the eating window still got
    // the release.
    sim::clearReceivedMessages(child);
    sim::clickWindow(child);
    sim::pumpMessages();
    QVERIFY(sim::receivedMessages(child).empty());
    DestroyWindow(first);
    DestroyWindow(eating);
}

void TestSimControls::adoptedWindowsAreOrdinaryWindows()
{
    HWND owner = create(u"Plain", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    // A handle value that CreateWindowExW did not return, so it is no window until adopted.
    // Adopting it twice, or adopting null, is refused.
    const auto foreign = reinterpret_cast<HWND>(ULONG_PTR(0x1234));
    QVERIFY(!IsWindow(foreign));
    QVERIFY(sim::adoptWindow(foreign));
    QVERIFY(!sim::adoptWindow(foreign));
    QVERIFY(!sim::adoptWindow(nullptr));
    QVERIFY(IsWindowVisible(foreign));
    WCHAR name[32];
    // GetClassNameW returns the number of characters copied, without the terminating null.
    QCOMPARE(GetClassNameW(foreign, name, 32), 14);
    QVERIFY(SetForegroundWindow(foreign));
    QCOMPARE(GetForegroundWindow(), foreign);
    QCOMPARE(GetFocus(), foreign);
    SetWindowLongPtrW(foreign, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
    QCOMPARE(GetWindow(foreign, GW_OWNER), owner);
    // Asks for 3 flashes, 50 ms apart. FlashWindowEx returns whether the window was active before
    // the call, not whether it succeeded, so the result relies on the window being in the
    // foreground.
    const FLASHWINFO flash {sizeof(FLASHWINFO), foreign, FLASHW_CAPTION, 3, 50};
    sim::clearFlashRequests();
    QVERIFY(FlashWindowEx(&flash)); // it was active
    QCOMPARE(sim::flashRequests().size(), size_t(1));
    QCOMPARE(sim::flashRequests()[0].count, UINT(3));
    DestroyWindow(owner); // owned windows go with their owner
    QVERIFY(!IsWindow(foreign));
}

void TestSimControls::dpiOfMonitorsAndWindowsRelease()
{
    HWND window = create(u"Plain", WS_OVERLAPPEDWINDOW);
    HWND child = create(u"Plain", WS_CHILD, window);
    GetDpiForWindowFunction getDpi = lookUpDpiForWindow();
    QVERIFY(getDpi);
    sim::setWindowDpi(window, 144);
    QCOMPARE(getDpi(child), UINT(144)); // a child is on its top-level window's monitor
    // Zero removes the setting, and the lookup falls back to the default DPI.
    sim::setWindowDpi(window, 0);
    QCOMPARE(getDpi(child), USER_DEFAULT_SCREEN_DPI);

    sim::setDpiForWindowAvailable(false);
    QVERIFY(!lookUpDpiForWindow());
    // Switched back on before the release is lowered, so that the release alone accounts for the
    // next failed lookup.
    sim::setDpiForWindowAvailable(true);
    sim::setWindowsMajorVersion(6);
    QVERIFY(!lookUpDpiForWindow());
    sim::setWindowsMajorVersion(10);
    QVERIFY(lookUpDpiForWindow());
    DestroyWindow(window);
}

// No application object is made: the tests call the simulated platform directly and pump its
// messages themselves.
QTEST_APPLESS_MAIN(TestSimControls)
#include "tst_simcontrols.moc"
