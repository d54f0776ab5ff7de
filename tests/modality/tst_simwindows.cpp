// The simulated window manager, driven through the Win32-shaped functions: windows and their
// relations, message delivery, hooks, activation and focus, and windows of another thread.
#include "platform/hooks.h"
#include "platform/sim/desktopcontrol.h"
#include "platform/system.h"
#include "platform/windows.h"

#include <QtTest/QtTest>

#include <condition_variable>
#include <mutex>
#include <thread>

using namespace platform;

namespace {

// Registers one window class whose procedure logs each message, then checks the simulated desktop
// by making windows of that class and comparing the log, the query functions and
// sim::messageReached with what Win32 would show. The class is registered once before the tests,
// and the log is emptied before each of them. The collected handles and the hook handle are shared
// too, so a test sets or clears them before use. Posted messages stay queued until the test pumps,
// while sent ones arrive at once. Tests destroy their windows before they end, because later ones
// compare complete window lists and expect no foreground window.
const WCHAR *const kClassName = u"TestHostWindow";

// Holds no parameters, so the log can prove which messages came and in what order, but not what
// they carried.
struct Logged
{
    HWND window;
    UINT message;
};

std::vector<Logged> &messageLog()
{
    static std::vector<Logged> log;
    return log;
}

// Logs before handling, so messages that DefWindowProcW sends in turn stand after the one that
// caused them. WM_USER + 1 gets a recognisable result, 42, and skips the default handling; the
// focus checks depend on the rest reaching it.
LRESULT ZOVEK_CALLBACK loggingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    messageLog().push_back({window, message});
    if (message == WM_USER + 1)
        return 42;
    return DefWindowProcW(window, message, wParam, lParam);
}

// Returning -1 from WM_CREATE makes CreateWindowExW give up and return null. WM_NCCREATE still
// goes to the default procedure, so the refusal comes at the second creation message.
LRESULT ZOVEK_CALLBACK refusingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CREATE)
        return -1;
    return DefWindowProcW(window, message, wParam, lParam);
}

// The style decides what parent means: with WS_CHILD it becomes the parent, otherwise the owner.
// Without WS_VISIBLE the window stays hidden and takes no activation.
HWND createWindow(DWORD style, HWND parent = nullptr, const WCHAR *className = kClassName)
{
    return CreateWindowExW(
        0, className, u"", style, 0, 0, 100, 100, parent, nullptr, nullptr, nullptr);
}

// Grows over successive enumerations, so clear it before each one.
std::vector<HWND> collected;
BOOL ZOVEK_CALLBACK collect(HWND window, LPARAM)
{
    collected.push_back(window);
    return TRUE;
}

// Keeps the log's order. The result is empty when the window got no message, so a caller using
// back() must know that one came.
std::vector<UINT> messagesOf(HWND window)
{
    std::vector<UINT> result;
    for (const Logged &entry : messageLog()) {
        if (entry.window == window)
            result.push_back(entry.message);
    }
    return result;
}

// Keeps its value after unhooking, which lets a test show that removing the same hook twice fails.
HHOOK TheHook = nullptr;
// For WH_GETMESSAGE, lParam points at the message about to be handed to the loop. Changing it in
// place makes the loop dispatch WM_NULL, so the window still gets a message, but no key down.
LRESULT ZOVEK_CALLBACK swallowKeys(int code, WPARAM wParam, LPARAM lParam)
{
    auto *message = reinterpret_cast<MSG *>(lParam);
    if (message->message == WM_KEYDOWN)
        message->message = WM_NULL;
    return CallNextHookEx(TheHook, code, wParam, lParam);
}

// Runs after the window procedure has returned, with its result in the record. The simulation
// gives the sender what the hook leaves there, so 42 becomes 7.
LRESULT ZOVEK_CALLBACK replaceResult(int code, WPARAM wParam, LPARAM lParam)
{
    auto *record = reinterpret_cast<CWPRETSTRUCT *>(lParam);
    if (record->message == WM_USER + 1)
        record->lResult = 7;
    return CallNextHookEx(TheHook, code, wParam, lParam);
}

} // namespace

// QtTest runs the slots in the order declared here.
class TestSimWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void classesAreRegisteredOnce();
    void creationAndDestructionMessages();
    void failedCreationLeavesNoWindow();
    void parentOwnerAndAncestors();
    void enumerationOfThreadAndChildren();
    void postedMessagesWaitForThePump();
    void getMessageHookCanSwallowAMessage();
    void callWndProcRetHookReplacesTheResult();
    void activationFocusAndForeground();
    void disabledWindowLosesFocus();
    void windowOfAnotherThreadNotifiesItsParent();
    void dpiLookupFollowsTheWindowsRelease();
};

// If the registration fails here, QtTest skips the tests, all of which need this class or its
// procedure.
void TestSimWindows::initTestCase()
{
    WNDCLASSEXW windowClass {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &loggingProcedure;
    windowClass.lpszClassName = kClassName;
    // A cursor other than the arrow, so that the activation test can tell when a click has set the
    // class cursor.
    windowClass.hCursor = LoadCursorW(nullptr, IDC_IBEAM);
    QVERIFY(RegisterClassExW(&windowClass));
}

void TestSimWindows::init()
{
    messageLog().clear();
}

void TestSimWindows::classesAreRegisteredOnce()
{
    WNDCLASSEXW windowClass {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &loggingProcedure;
    windowClass.lpszClassName = u"testhostwindow"; // class names compare case-insensitively
    QCOMPARE(RegisterClassExW(&windowClass), ATOM(0));

    WNDCLASSEXA info {};
    info.cbSize = sizeof info;
    // The query is ANSI although the class was registered with a wide name; both forms must find
    // the same class.
    QVERIFY(GetClassInfoExA(nullptr, "TestHostWindow", &info));
    QVERIFY(info.lpfnWndProc == &loggingProcedure);

    // The window has to live until the unregistration below: it makes that call fail, which also
    // keeps the class for the tests that follow.
    HWND window = createWindow(WS_OVERLAPPEDWINDOW);
    char name[8];
    // Eight bytes hold seven characters and the terminator, so the 14 letters of the name are cut
    // to "TestHos". The returned count leaves out the terminator.
    QCOMPARE(GetClassNameA(window, name, sizeof name), 7);
    QCOMPARE(QByteArray(name), QByteArray("TestHos"));
    QVERIFY(!UnregisterClassW(kClassName, nullptr)); // still in use
    DestroyWindow(window);
}

void TestSimWindows::creationAndDestructionMessages()
{
    HWND owner = createWindow(WS_OVERLAPPEDWINDOW);
    HWND owned = createWindow(WS_POPUP, owner);
    HWND child = createWindow(WS_CHILD, owner);
    // Creating the child is the last thing that happens to the owner, and only a child announces
    // itself this way; the owned popup does not.
    QCOMPARE(messagesOf(owner).back(), WM_PARENTNOTIFY);
    // The comparison is exact: the simulation sends a hidden child nothing else while creating it.
    QCOMPARE(messagesOf(child), (std::vector<UINT> {WM_NCCREATE, WM_CREATE}));
    messageLog().clear();

    QVERIFY(DestroyWindow(owner));
    QVERIFY(!IsWindow(owner));
    QVERIFY(!IsWindow(owned));
    QVERIFY(!IsWindow(child));
    // Owned windows go first; WM_DESTROY runs from the parent down, WM_NCDESTROY from below.
    std::vector<std::pair<HWND, UINT>> order;
    // Other messages sent during destruction are left out, so they cannot disturb the comparison.
    for (const Logged &entry : messageLog()) {
        if (entry.message == WM_DESTROY || entry.message == WM_NCDESTROY)
            order.emplace_back(entry.window, entry.message);
    }
    // The owned window finishes its pair before the owner gets WM_DESTROY, while the child's pair
    // lies between the owner's two messages.
    const std::vector<std::pair<HWND, UINT>> expected {{owned, WM_DESTROY}, {owned, WM_NCDESTROY},
        {owner, WM_DESTROY}, {child, WM_DESTROY}, {child, WM_NCDESTROY}, {owner, WM_NCDESTROY}};
    QCOMPARE(order, expected);
}

void TestSimWindows::failedCreationLeavesNoWindow()
{
    WNDCLASSEXW windowClass {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &refusingProcedure;
    windowClass.lpszClassName = u"Refusing";
    QVERIFY(RegisterClassExW(&windowClass));
    QVERIFY(!createWindow(WS_POPUP, nullptr, u"Refusing"));
    QVERIFY(!createWindow(WS_POPUP, nullptr, u"NoSuchClass"));
    QVERIFY(!createWindow(WS_CHILD)); // a child needs a parent
    // Succeeds only if no window of the class is left, so it also proves that the refused window
    // was removed.
    QVERIFY(UnregisterClassW(u"Refusing", nullptr));
}

void TestSimWindows::parentOwnerAndAncestors()
{
    HWND main = createWindow(WS_OVERLAPPEDWINDOW);
    HWND child = createWindow(WS_CHILD, main);
    HWND grandChild = createWindow(WS_CHILD, child);
    // A child window cannot own another, so the owner is found by going up from grandChild through
    // child to main.
    HWND popup = createWindow(WS_POPUP, grandChild); // owned by the top-level window

    QCOMPARE(GetParent(grandChild), child);
    QCOMPARE(GetAncestor(grandChild, GA_PARENT), child);
    QCOMPARE(GetAncestor(main, GA_PARENT), GetDesktopWindow());
    // GA_ROOT climbs parents only. GA_ROOTOWNER, used below for the popup, follows owners as well.
    QCOMPARE(GetAncestor(grandChild, GA_ROOT), main);
    QCOMPARE(GetWindow(popup, GW_OWNER), main);
    // GetParent answers with the owner for an owned popup, whereas for a child it gives the
    // parent.
    QCOMPARE(GetParent(popup), main);
    QCOMPARE(GetAncestor(popup, GA_ROOTOWNER), main);
    QCOMPARE(reinterpret_cast<HWND>(GetWindowLongPtrW(popup, GWLP_HWNDPARENT)), main);

    HWND other = createWindow(WS_OVERLAPPEDWINDOW);
    // For a top-level window this index sets the owner, despite its name.
    SetWindowLongPtrW(popup, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(other));
    QCOMPARE(GetWindow(popup, GW_OWNER), other);
    QCOMPARE(GetWindow(other, GW_OWNER), HWND(nullptr));

    DWORD process = 0;
    QCOMPARE(GetWindowThreadProcessId(grandChild, &process), GetCurrentThreadId());
    QCOMPARE(process, GetCurrentProcessId());
    SetWindowLongPtrW(main, GWLP_USERDATA, 99);
    QCOMPARE(GetWindowLongPtrW(main, GWLP_USERDATA), LONG_PTR(99));

    // The popup must go with its new owner while main still exists, which shows that the changed
    // ownership also governs destruction.
    DestroyWindow(other);
    QVERIFY(!IsWindow(popup));
    DestroyWindow(main);
}

void TestSimWindows::enumerationOfThreadAndChildren()
{
    HWND first = createWindow(WS_OVERLAPPEDWINDOW);
    HWND child = createWindow(WS_CHILD, first);
    HWND grandChild = createWindow(WS_CHILD, child);
    HWND secondChild = createWindow(WS_CHILD, first);
    HWND second = createWindow(WS_POPUP);

    collected.clear();
    QVERIFY(EnumThreadWindows(GetCurrentThreadId(), &collect, 0));
    // Only top-level windows are listed, the newest in front. An exact match needs earlier tests
    // to have left no windows.
    QCOMPARE(collected, (std::vector<HWND> {second, first}));
    collected.clear();
    EnumChildWindows(first, &collect, 0);
    // Each child is followed by its own descendants before the next sibling, and siblings come in
    // creation order.
    QCOMPARE(collected, (std::vector<HWND> {child, grandChild, secondChild}));

    DestroyWindow(first);
    DestroyWindow(second);
    collected.clear();
    // With no window to report, the enumeration returns FALSE.
    QVERIFY(!EnumThreadWindows(GetCurrentThreadId(), &collect, 0));
}

void TestSimWindows::postedMessagesWaitForThePump()
{
    HWND window = createWindow(WS_OVERLAPPEDWINDOW);
    QVERIFY(PostMessageW(window, WM_USER, 1, 2));
    QVERIFY(!sim::messageReached(window, WM_USER));
    MSG message {};
    // PM_NOREMOVE leaves the message queued, so the pump below still finds exactly one.
    QVERIFY(PeekMessageW(&message, window, WM_USER, WM_USER, PM_NOREMOVE));
    QCOMPARE(message.message, WM_USER);
    QCOMPARE(sim::pumpMessages(), 1);
    QVERIFY(sim::messageReached(window, WM_USER));
    QVERIFY(!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
    // Sending within the same thread calls the procedure directly, so the result is there without
    // a pump.
    QCOMPARE(SendMessageW(window, WM_USER + 1, 0, 0), LRESULT(42));

    // GetMessageW returns FALSE for WM_QUIT and puts the exit code in wParam. Taking it here keeps
    // it out of later pumps.
    PostQuitMessage(3);
    QCOMPARE(GetMessageW(&message, nullptr, 0, 0), FALSE);
    QCOMPARE(message.wParam, WPARAM(3));
    DestroyWindow(window);
    QVERIFY(!PostMessageW(window, WM_USER, 0, 0));
}

void TestSimWindows::getMessageHookCanSwallowAMessage()
{
    HWND window = createWindow(WS_OVERLAPPEDWINDOW);
    TheHook = SetWindowsHookExW(WH_GETMESSAGE, &swallowKeys, nullptr, GetCurrentThreadId());
    QVERIFY(TheHook);
    QVERIFY(!sim::deliverMessage(window, WM_KEYDOWN, 0x41, 0));
    // Shows that the hook changed the message on its way and did not drop it.
    QVERIFY(sim::messageReached(window, WM_NULL));
    QVERIFY(sim::deliverMessage(window, WM_KEYUP, 0x41, 0));
    QVERIFY(UnhookWindowsHookEx(TheHook));
    QVERIFY(!UnhookWindowsHookEx(TheHook));
    // The same key down arrives now, so the hook's effect ended with its removal.
    QVERIFY(sim::deliverMessage(window, WM_KEYDOWN, 0x41, 0));
    DestroyWindow(window);
}

void TestSimWindows::callWndProcRetHookReplacesTheResult()
{
    HWND window = createWindow(WS_OVERLAPPEDWINDOW);
    TheHook = SetWindowsHookExW(WH_CALLWNDPROCRET, &replaceResult, nullptr, GetCurrentThreadId());
    QVERIFY(TheHook);
    QCOMPARE(SendMessageW(window, WM_USER + 1, 0, 0), LRESULT(7));
    UnhookWindowsHookEx(TheHook);
    QCOMPARE(SendMessageW(window, WM_USER + 1, 0, 0), LRESULT(42));
    DestroyWindow(window);
}

void TestSimWindows::activationFocusAndForeground()
{
    HWND first = createWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    QCOMPARE(GetActiveWindow(), first);
    QCOMPARE(GetForegroundWindow(), first);
    QCOMPARE(GetFocus(), first); // DefWindowProcW focuses on activation
    HWND child = createWindow(WS_CHILD | WS_VISIBLE, first);
    HWND second = createWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    QCOMPARE(GetForegroundWindow(), second);

    messageLog().clear();
    // Returns the window that had the focus before, so null would mean failure here. Focusing a
    // child also activates its top-level window, taking activation from second.
    QVERIFY(SetFocus(child));
    QCOMPARE(GetActiveWindow(), first);
    QCOMPARE(GetFocus(), child);
    QVERIFY(sim::messageReached(second, WM_ACTIVATE));
    QVERIFY(sim::messageReached(child, WM_SETFOCUS));

    QVERIFY(SetForegroundWindow(second));
    QCOMPARE(GetForegroundWindow(), second);
    QVERIFY(!IsWindowVisible(createWindow(WS_CHILD, second)));
    // Hiding the active window passes activation to the next visible one, here first.
    ShowWindow(second, SW_HIDE);
    QCOMPARE(GetActiveWindow(), first);
    QVERIFY(!IsWindowVisible(second));

    HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
    QVERIFY(arrow && arrow == LoadCursorW(nullptr, IDC_ARROW));
    // Sets a different cursor beforehand, so that the I-beam found after the click must come from
    // the click.
    SetCursor(arrow);
    sim::clickWindow(child); // the class cursor of the clicked window is set
    QCOMPARE(GetCursor(), LoadCursorW(nullptr, IDC_IBEAM));
    // The click changes the cursor at once but only posts the button message, which arrives with
    // the pump.
    QVERIFY(!sim::messageReached(child, WM_LBUTTONDOWN));
    sim::pumpMessages();
    QVERIFY(sim::messageReached(child, WM_LBUTTONDOWN));
    DestroyWindow(first);
    DestroyWindow(second);
    QCOMPARE(GetForegroundWindow(), HWND(nullptr));
}

void TestSimWindows::disabledWindowLosesFocus()
{
    HWND window = createWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND child = createWindow(WS_CHILD | WS_VISIBLE, window);
    SetFocus(child);
    // EnableWindow returns whether the window was disabled before: FALSE on this call, TRUE when
    // it is enabled again below.
    QCOMPARE(EnableWindow(child, FALSE), FALSE);
    QCOMPARE(GetFocus(), HWND(nullptr));
    QVERIFY(!IsWindowEnabled(child));
    QCOMPARE(SetFocus(child), HWND(nullptr));
    QCOMPARE(EnableWindow(child, TRUE), TRUE);
    QVERIFY(sim::messageReached(child, WM_ENABLE));
    DestroyWindow(window);
}

void TestSimWindows::windowOfAnotherThreadNotifiesItsParent()
{
    HWND host = createWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    std::mutex mutex;
    std::condition_variable changed;
    HWND foreign = nullptr;
    DWORD foreignThread = 0;
    bool finish = false;
    // The thread uses this function's locals by reference, so it has to be joined before they go
    // out of scope.
    std::thread other([&] {
        HWND created = createWindow(WS_CHILD | WS_VISIBLE, host);
        std::unique_lock<std::mutex> lock(mutex);
        foreign = created;
        foreignThread = GetCurrentThreadId();
        changed.notify_all();
        // Keeps the thread, and with it the window, alive during the checks. Waiting releases the
        // mutex, and the predicate covers a wake-up without cause or a notification sent too
        // early.
        changed.wait(lock, [&] { return finish; });
    });
    // The creation waits until this thread takes the WM_PARENTNOTIFY sent to the host window.
    QTRY_VERIFY_WITH_TIMEOUT(
        (sim::pumpMessages(), sim::messageReached(host, WM_PARENTNOTIFY)), 5000);
    {
        // The parent is notified while the creation is still running, so the handle may not be
        // stored yet when the pump loop ends.
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&] { return foreign != nullptr; });
    }
    QCOMPARE(GetWindowThreadProcessId(foreign, nullptr), foreignThread);
    QCOMPARE(GetAncestor(foreign, GA_PARENT), host);
    collected.clear();
    EnumChildWindows(host, &collect, 0);
    QCOMPARE(collected, std::vector<HWND> {foreign});
    QVERIFY(!DestroyWindow(foreign)); // only its own thread destroys it
    {
        std::lock_guard<std::mutex> lock(mutex);
        finish = true;
    }
    changed.notify_all();
    // The thread must have ended before the next check, since its end is what destroys the window.
    other.join();
    QVERIFY(!IsWindow(foreign)); // a thread's windows end with it
    DestroyWindow(host);
}

void TestSimWindows::dpiLookupFollowsTheWindowsRelease()
{
    HMODULE user32 = LoadLibraryA("User32.dll");
    QVERIFY(user32);
    QCOMPARE(GetModuleHandleA("USER32.DLL"), user32);
    // Looks the function up anew on each call, because the simulation can switch it on and off.
    // The cast through a plain function pointer avoids compiler warnings about unlike function
    // types.
    auto lookUp = [user32] {
        return reinterpret_cast<GetDpiForWindowFunction>(
            reinterpret_cast<void (*)()>(GetProcAddress(user32, "GetDpiForWindow")));
    };
    GetDpiForWindowFunction getDpi = lookUp();
    QVERIFY(getDpi);
    HWND window = createWindow(WS_OVERLAPPEDWINDOW);
    HWND child = createWindow(WS_CHILD, window);
    QCOMPARE(getDpi(child), USER_DEFAULT_SCREEN_DPI);
    // Set on the top-level window, the value also answers for its child: 144 is 150 percent of the
    // default 96.
    sim::setWindowDpi(window, 144);
    QCOMPARE(getDpi(child), UINT(144));
    QCOMPARE(getDpi(nullptr), UINT(0));
    // Stands for a Windows release without the function, where the lookup gives null and callers
    // need another way.
    sim::setDpiForWindowAvailable(false);
    QVERIFY(!lookUp());
    sim::setDpiForWindowAvailable(true);
    QVERIFY(lookUp());
    QVERIFY(!LoadLibraryA("NoSuchLibrary.dll"));
    DestroyWindow(window);
}

// Makes no application object, so no Qt event loop takes messages behind the tests' own pumps.
QTEST_APPLESS_MAIN(TestSimWindows)
#include "tst_simwindows.moc"
