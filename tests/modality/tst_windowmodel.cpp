// The window model through the Win32-shaped functions only, so that the same test runs against
// the simulated desktop and real Win32: windows and their relations, message delivery, hooks,
// activation and focus, windows of another thread, the run-time DPI lookup.
#include "platform/hooks.h"
#include "platform/system.h"
#include "platform/windows.h"
#include "testing/desktopsetup.h"

#include <QtTest/QtTest>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace windowmodel {

using namespace platform;
// Qt's Windows headers declare these too, in the global namespace.
using platform::HCURSOR;
using platform::HINSTANCE;
using platform::HWND;
using platform::MSG;

namespace {

// Checks windows, messages, hooks, focus and threads with expectations meant to hold on the
// simulated desktop and on Windows alike. One class, registered before the tests, logs what its
// windows receive, and the helpers search that log instead of asking the simulation. Where the
// system may add messages or windows of its own, the results are first narrowed to those the test
// knows. Posted messages reach the log only through a pump, and the log is emptied before each
// test. The hook handle, the result seen by the hook and the collected windows are shared as well,
// so tests set them anew.
const WCHAR *const ClassName = u"TestHostWindow";

// Enough to check arrival and order; the parameters are not kept, so no test can compare them
// through the log.
struct Logged
{
    HWND window;
    UINT message;
};

// Windows write here through their procedure, so only those of a class using loggingProcedure
// leave entries.
std::vector<Logged> &messageLog()
{
    static std::vector<Logged> log;
    return log;
}

// The entry is made before the message is handled, so nested messages follow their cause. Only
// WM_USER + 1 is answered here, with 42; default handling of the rest is what moves the focus on
// activation.
LRESULT ZOVEK_CALLBACK loggingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    messageLog().push_back({window, message});
    if (message == WM_USER + 1)
        return 42;
    return DefWindowProcW(window, message, wParam, lParam);
}

// Lets WM_NCCREATE pass and refuses at WM_CREATE, where -1 tells CreateWindowExW to destroy the
// window and return null.
LRESULT ZOVEK_CALLBACK refusingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CREATE)
        return -1;
    return DefWindowProcW(window, message, wParam, lParam);
}

// A parent given without WS_CHILD becomes the owner instead. Windows start hidden unless the style
// has WS_VISIBLE, and hidden ones do not disturb activation.
HWND createWindow(DWORD style, HWND parent = nullptr, const WCHAR *className = ClassName)
{
    return CreateWindowExW(
        0, className, u"", style, 0, 0, 100, 100, parent, nullptr, nullptr, nullptr);
}

// Filled by the enumeration callback and never emptied by it; callers clear it first.
std::vector<HWND> collected;
BOOL ZOVEK_CALLBACK collect(HWND window, LPARAM)
{
    collected.push_back(window);
    // Returning FALSE would stop the enumeration at the first window.
    return TRUE;
}

// A message loop's pass over the queue of this thread; returns how many messages it dispatched.
int pump()
{
    return ZOVEKQtManager::testing::pumpMessages();
}

// True for an arrival at any time since the log was last cleared, so clear it first when an older
// entry could match.
bool reached(HWND window, UINT message)
{
    return std::any_of(messageLog().begin(), messageLog().end(),
        [&](const Logged &entry) { return entry.window == window && entry.message == message; });
}

// Posts, pumps, and tells whether the message reached the window procedure.
bool deliver(HWND window, UINT message)
{
    // Drops earlier arrivals, which would otherwise count as this delivery. The new entries stay
    // afterwards, so a caller can look for what arrived instead.
    messageLog().clear();
    // A failed post ends the expression before pumping. Otherwise the pump has to run before the
    // log is searched, which the comma operator guarantees.
    return PostMessageW(window, message, 0, 0) && (pump(), reached(window, message));
}

// The entries of values that are among wanted, in their order.
template<typename T>
std::vector<T> only(const std::vector<T> &values, std::initializer_list<T> wanted)
{
    // Repeated values are all kept, so a message that came twice still makes an exact comparison
    // fail. For example, {5, 1, 9, 1} with {1, 9} wanted gives {1, 9, 1}.
    std::vector<T> result;
    std::copy_if(values.begin(), values.end(), std::back_inserter(result), [&](const T &value) {
        return std::find(wanted.begin(), wanted.end(), value) != wanted.end();
    });
    return result;
}

// Entries keep the order of arrival. A window without messages gives an empty list, on which
// back() must not be called.
std::vector<UINT> messagesOf(HWND window)
{
    std::vector<UINT> result;
    for (const Logged &entry : messageLog()) {
        if (entry.window == window)
            result.push_back(entry.message);
    }
    return result;
}

// Set by the test that installs a hook and passed on by the hook procedures. It is not reset on
// removal, so the second removal is tried with the old handle.
HHOOK TheHook = nullptr;
// The message is changed where lParam points, before the loop gets it, so a key down is dispatched
// as WM_NULL and other messages pass unchanged.
LRESULT ZOVEK_CALLBACK swallowKeys(int code, WPARAM wParam, LPARAM lParam)
{
    auto *message = reinterpret_cast<MSG *>(lParam);
    if (message->message == WM_KEYDOWN)
        message->message = WM_NULL;
    return CallNextHookEx(TheHook, code, wParam, lParam);
}

// Written only by the hook, for WM_USER + 1.
LRESULT SeenResult = 0;
// Saves the procedure's result before overwriting it, so the test can tell what the hook was shown
// from what the sender gets.
LRESULT ZOVEK_CALLBACK replaceResult(int code, WPARAM wParam, LPARAM lParam)
{
    auto *record = reinterpret_cast<CWPRETSTRUCT *>(lParam);
    if (record->message == WM_USER + 1) {
        SeenResult = record->lResult;
        record->lResult = 7;
    }
    return CallNextHookEx(TheHook, code, wParam, lParam);
}

} // namespace

// Apart from the set-up slots, each slot builds the windows it needs, so the tests share the class
// but no windows.
class TestWindowModel : public QObject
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
    void callWndProcRetHookSeesTheResult();
    void activationFocusAndForeground();
    void disabledWindowLosesFocus();
    void windowOfAnotherThreadNotifiesItsParent();
    void dpiLookup();
};

// The class has to exist before the tests create windows; a failure here makes QtTest skip them.
void TestWindowModel::initTestCase()
{
    WNDCLASSEXW windowClass {};
    // Win32 checks the structure's size, so it must be set before the call.
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &loggingProcedure;
    windowClass.lpszClassName = ClassName;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_IBEAM);
    QVERIFY(RegisterClassExW(&windowClass));
}

void TestWindowModel::init()
{
    messageLog().clear();
}

void TestWindowModel::classesAreRegisteredOnce()
{
    WNDCLASSEXW windowClass {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &loggingProcedure;
    windowClass.lpszClassName = u"testhostwindow"; // class names compare case-insensitively
    QCOMPARE(RegisterClassExW(&windowClass), ATOM(0));

    // Registered without a module, the class belongs to the executable; no module asks for the
    // system's classes.
    HINSTANCE executable = nullptr;
    // The first flag makes the function take an address inside a module instead of a name, hence
    // the cast of a function to a string pointer. The second leaves the reference count alone, so
    // there is nothing to release.
    QVERIFY(GetModuleHandleExA(
        GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
        reinterpret_cast<const char *>(&loggingProcedure), &executable));
    WNDCLASSEXA info {};
    info.cbSize = sizeof info;
    QVERIFY(!GetClassInfoExA(nullptr, "TestHostWindow", &info));
    QVERIFY(GetClassInfoExA(executable, "TestHostWindow", &info));
    QCOMPARE(info.hInstance, executable);
    WNDCLASSEXW wideInfo {};
    wideInfo.cbSize = sizeof wideInfo;
    // The procedure is compared through the wide query: for a class registered wide, the ANSI one
    // may return a conversion handle instead of the function's address.
    QVERIFY(GetClassInfoExW(executable, ClassName, &wideInfo));
    QVERIFY(wideInfo.lpfnWndProc == &loggingProcedure);

    // An existing window is what makes the unregistration below fail, so it is destroyed only
    // after that check.
    HWND window = createWindow(WS_OVERLAPPEDWINDOW);
    char name[8];
    // Room for seven characters and a terminator: "TestHostWindow" is cut short, and the count
    // excludes the terminator.
    QCOMPARE(GetClassNameA(window, name, sizeof name), 7);
    QCOMPARE(QByteArray(name), QByteArray("TestHos"));
    QVERIFY(!UnregisterClassW(ClassName, nullptr)); // still in use
    DestroyWindow(window);
}

void TestWindowModel::creationAndDestructionMessages()
{
    HWND owner = createWindow(WS_OVERLAPPEDWINDOW);
    HWND owned = createWindow(WS_POPUP, owner);
    HWND child = createWindow(WS_CHILD, owner);
    // The child was created last, and its arrival is announced to the parent. Making the owned
    // popup sends no such message.
    QCOMPARE(messagesOf(owner).back(), WM_PARENTNOTIFY);
    // Windows sends more on the way (sizes, positions), in between.
    const std::vector<UINT> created = only(messagesOf(child), {WM_NCCREATE, WM_CREATE});
    // Proves that both messages came once and in this order, whatever lay between them.
    QCOMPARE(created, (std::vector<UINT> {WM_NCCREATE, WM_CREATE}));
    messageLog().clear();
    for (const Logged &e : messageLog())
        qDebug("all %p %x", (void *)e.window, e.message);

    // One call takes the owned popup and the child along; neither is destroyed by the test itself.
    QVERIFY(DestroyWindow(owner));
    QVERIFY(!IsWindow(owner));
    QVERIFY(!IsWindow(owned));
    QVERIFY(!IsWindow(child));
    // Owned windows go first; WM_DESTROY runs from the parent down, WM_NCDESTROY from below.
    std::vector<std::pair<HWND, UINT>> order;
    for (const Logged &entry : messageLog()) {
        if (entry.message == WM_DESTROY || entry.message == WM_NCDESTROY)
            order.emplace_back(entry.window, entry.message);
    }
    // Reads as nesting: the popup is finished first, then the owner's two messages enclose the
    // child's two.
    const std::vector<std::pair<HWND, UINT>> expected {{owned, WM_DESTROY}, {owned, WM_NCDESTROY},
        {owner, WM_DESTROY}, {child, WM_DESTROY}, {child, WM_NCDESTROY}, {owner, WM_NCDESTROY}};
    // Printed before the comparison, because a mismatch ends the test there.
    for (auto &e : order)
        qDebug("order %p %x", (void *)e.first, e.second);
    qDebug("owner %p owned %p child %p", (void *)owner, (void *)owned, (void *)child);
    QCOMPARE(order, expected);
}

void TestWindowModel::failedCreationLeavesNoWindow()
{
    WNDCLASSEXW windowClass {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &refusingProcedure;
    windowClass.lpszClassName = u"Refusing";
    QVERIFY(RegisterClassExW(&windowClass));
    // The class exists, so this fails only through the procedure's refusal; the next call fails
    // earlier, at the class lookup.
    QVERIFY(!createWindow(WS_POPUP, nullptr, u"Refusing"));
    QVERIFY(!createWindow(WS_POPUP, nullptr, u"NoSuchClass"));
    QVERIFY(!createWindow(WS_CHILD)); // a child needs a parent
    // A class with a window left cannot be unregistered, so success shows that the refused window
    // is gone.
    QVERIFY(UnregisterClassW(u"Refusing", nullptr));
}

void TestWindowModel::parentOwnerAndAncestors()
{
    HWND main = createWindow(WS_OVERLAPPEDWINDOW);
    HWND child = createWindow(WS_CHILD, main);
    HWND grandChild = createWindow(WS_CHILD, child);
    // Ownership goes to top-level windows only: from grandChild the system climbs to main.
    HWND popup = createWindow(WS_POPUP, grandChild); // owned by the top-level window

    QCOMPARE(GetParent(grandChild), child);
    QCOMPARE(GetAncestor(grandChild, GA_PARENT), child);
    // A top-level window's parent in this sense is the desktop, not null.
    QCOMPARE(GetAncestor(main, GA_PARENT), GetDesktopWindow());
    QCOMPARE(GetAncestor(grandChild, GA_ROOT), main);
    QCOMPARE(GetWindow(popup, GW_OWNER), main);
    QCOMPARE(GetParent(popup), main);
    // Passes from the popup to its owner, which GA_ROOT would not do.
    QCOMPARE(GetAncestor(popup, GA_ROOTOWNER), main);
    QCOMPARE(reinterpret_cast<HWND>(GetWindowLongPtrW(popup, GWLP_HWNDPARENT)), main);

    HWND other = createWindow(WS_OVERLAPPEDWINDOW);
    // Replaces the owner, not the parent, since the popup is a top-level window.
    SetWindowLongPtrW(popup, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(other));
    QCOMPARE(GetWindow(popup, GW_OWNER), other);
    QCOMPARE(GetWindow(other, GW_OWNER), HWND(nullptr));

    DWORD process = 0;
    QCOMPARE(GetWindowThreadProcessId(grandChild, &process), GetCurrentThreadId());
    QCOMPARE(process, GetCurrentProcessId());
    SetWindowLongPtrW(main, GWLP_USERDATA, 99);
    QCOMPARE(GetWindowLongPtrW(main, GWLP_USERDATA), LONG_PTR(99));

    // The popup now belongs to other and must vanish with it, although main, its first owner, is
    // still there.
    DestroyWindow(other);
    QVERIFY(!IsWindow(popup));
    DestroyWindow(main);
}

void TestWindowModel::enumerationOfThreadAndChildren()
{
    HWND first = createWindow(WS_OVERLAPPEDWINDOW);
    HWND child = createWindow(WS_CHILD, first);
    HWND grandChild = createWindow(WS_CHILD, child);
    HWND secondChild = createWindow(WS_CHILD, first);
    HWND second = createWindow(WS_POPUP);

    collected.clear();
    QVERIFY(EnumThreadWindows(GetCurrentThreadId(), &collect, 0));
    // The thread may have windows of the system's too (an input method window).
    QCOMPARE(only(collected, {first, second}), (std::vector<HWND> {second, first}));
    collected.clear();
    // The return value is not checked, as Win32 gives it no meaning.
    EnumChildWindows(first, &collect, 0);
    // Goes down into a child before turning to its next sibling.
    QCOMPARE(collected, (std::vector<HWND> {child, grandChild, secondChild}));

    DestroyWindow(first);
    DestroyWindow(second);
}

void TestWindowModel::postedMessagesWaitForThePump()
{
    HWND window = createWindow(WS_OVERLAPPEDWINDOW);
    QVERIFY(PostMessageW(window, WM_USER, 1, 2));
    // Posting only queues the message; the procedure has not run yet.
    QVERIFY(!reached(window, WM_USER));
    MSG message {};
    // Looks without removing, so the message is still there for the pump to count.
    QVERIFY(PeekMessageW(&message, window, WM_USER, WM_USER, PM_NOREMOVE));
    QCOMPARE(message.message, WM_USER);
    QCOMPARE(pump(), 1);
    QVERIFY(reached(window, WM_USER));
    // A null window and an empty range accept whatever the thread has queued, so this shows that
    // the queue is drained.
    QVERIFY(!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
    // A window of the calling thread is called directly, without going through the queue.
    QCOMPARE(SendMessageW(window, WM_USER + 1, 0, 0), LRESULT(42));

    PostQuitMessage(3);
    // FALSE is the answer to WM_QUIT, with the exit code in wParam. The call also takes the quit
    // message away, so that it ends no later loop.
    QCOMPARE(GetMessageW(&message, nullptr, 0, 0), FALSE);
    QCOMPARE(message.wParam, WPARAM(3));
    DestroyWindow(window);
    QVERIFY(!PostMessageW(window, WM_USER, 0, 0));
}

void TestWindowModel::getMessageHookCanSwallowAMessage()
{
    HWND window = createWindow(WS_OVERLAPPEDWINDOW);
    // The thread id limits the hook to this thread, so no module handle is needed for its
    // procedure.
    TheHook = SetWindowsHookExW(WH_GETMESSAGE, &swallowKeys, nullptr, GetCurrentThreadId());
    QVERIFY(TheHook);
    QVERIFY(!deliver(window, WM_KEYDOWN));
    // Reads the log left by the delivery above: the key down did arrive, but as WM_NULL.
    QVERIFY(reached(window, WM_NULL));
    QVERIFY(deliver(window, WM_KEYUP));
    QVERIFY(UnhookWindowsHookEx(TheHook));
    QVERIFY(!UnhookWindowsHookEx(TheHook));
    QVERIFY(deliver(window, WM_KEYDOWN));
    DestroyWindow(window);
}

void TestWindowModel::callWndProcRetHookSeesTheResult()
{
    HWND window = createWindow(WS_OVERLAPPEDWINDOW);
    TheHook = SetWindowsHookExW(WH_CALLWNDPROCRET, &replaceResult, nullptr, GetCurrentThreadId());
    QVERIFY(TheHook);
    // The hook sees the procedure's result; what it leaves in the record goes nowhere.
    QCOMPARE(SendMessageW(window, WM_USER + 1, 0, 0), LRESULT(42));
    // The value was saved before the hook wrote 7, so 42 shows that the hook ran after the
    // procedure.
    QCOMPARE(SeenResult, LRESULT(42));
    UnhookWindowsHookEx(TheHook);
    DestroyWindow(window);
}

void TestWindowModel::activationFocusAndForeground()
{
    // A new visible top-level window is activated, and the default procedure then gives it the
    // focus.
    HWND first = createWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    QCOMPARE(GetActiveWindow(), first);
    QCOMPARE(GetForegroundWindow(), first);
    QCOMPARE(GetFocus(), first); // DefWindowProcW focuses on activation
    HWND child = createWindow(WS_CHILD | WS_VISIBLE, first);
    HWND second = createWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    QCOMPARE(GetForegroundWindow(), second);

    // From here on, only messages caused by moving the focus count.
    messageLog().clear();
    // The previous focus window is returned, non-null here because second was active. The move
    // also activates first, the top-level window of child.
    QVERIFY(SetFocus(child));
    QCOMPARE(GetActiveWindow(), first);
    QCOMPARE(GetFocus(), child);
    QVERIFY(reached(second, WM_ACTIVATE));
    QVERIFY(reached(child, WM_SETFOCUS));

    QVERIFY(SetForegroundWindow(second));
    QCOMPARE(GetForegroundWindow(), second);
    // The parent is visible, so only the missing WS_VISIBLE makes this false. The child's handle
    // is not kept; it goes with second.
    QVERIFY(!IsWindowVisible(createWindow(WS_CHILD, second)));
    ShowWindow(second, SW_HIDE);
    QVERIFY(!IsWindowVisible(second));

    HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
    // System cursors are shared, so loading one twice gives the same handle.
    QVERIFY(arrow && arrow == LoadCursorW(nullptr, IDC_ARROW));
    SetCursor(arrow);
    QCOMPARE(GetCursor(), arrow);
    DestroyWindow(first);
    DestroyWindow(second);
    // Some window of another program may be in front now, none of these.
    QVERIFY(GetForegroundWindow() != first && GetForegroundWindow() != second);
}

void TestWindowModel::disabledWindowLosesFocus()
{
    HWND window = createWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND child = createWindow(WS_CHILD | WS_VISIBLE, window);
    SetFocus(child);
    // The result is the former state, with TRUE meaning disabled: FALSE now, TRUE when enabling
    // again below.
    QCOMPARE(EnableWindow(child, FALSE), FALSE);
    QCOMPARE(GetFocus(), HWND(nullptr));
    QVERIFY(!IsWindowEnabled(child));
    QCOMPARE(SetFocus(child), HWND(nullptr));
    QCOMPARE(EnableWindow(child, TRUE), TRUE);
    QVERIFY(reached(child, WM_ENABLE));
    DestroyWindow(window);
}

void TestWindowModel::windowOfAnotherThreadNotifiesItsParent()
{
    HWND host = createWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    std::mutex mutex;
    std::condition_variable changed;
    HWND foreign = nullptr;
    DWORD foreignThread = 0;
    bool finish = false;
    // Works on this function's locals by reference, so the join below has to come before they end.
    std::thread other([&] {
        // Done before taking the mutex, because the creation blocks until the host's thread pumps.
        HWND created = createWindow(WS_CHILD | WS_VISIBLE, host);
        std::unique_lock<std::mutex> lock(mutex);
        foreign = created;
        foreignThread = GetCurrentThreadId();
        changed.notify_all();
        // Holds the thread here so that its window survives the checks; the wait gives up the
        // mutex meanwhile.
        changed.wait(lock, [&] { return finish; });
    });
    // The creation waits until this thread takes the WM_PARENTNOTIFY sent to the host window.
    QTRY_VERIFY_WITH_TIMEOUT((pump(), reached(host, WM_PARENTNOTIFY)), 5000);
    {
        // The notification arrives during the creation, before the other thread has stored the
        // handle, so wait for that separately.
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
        // Changed under the mutex, so the change cannot fall between the other thread's test of
        // the flag and its wait.
        std::lock_guard<std::mutex> lock(mutex);
        finish = true;
    }
    changed.notify_all();
    // Joined first, since the window disappears only when its thread ends.
    other.join();
    QVERIFY(!IsWindow(foreign)); // a thread's windows end with it
    DestroyWindow(host);
}

void TestWindowModel::dpiLookup()
{
    HMODULE user32 = LoadLibraryA("User32.dll");
    QVERIFY(user32);
    QCOMPARE(GetModuleHandleA("USER32.DLL"), user32);
    // The step through a parameterless function pointer keeps compilers from warning about the
    // cast to another signature.
    auto lookUp = [user32] {
        return reinterpret_cast<GetDpiForWindowFunction>(
            reinterpret_cast<void (*)()>(GetProcAddress(user32, "GetDpiForWindow")));
    };
    GetDpiForWindowFunction getDpi = lookUp();
    QVERIFY(getDpi);
    HWND window = createWindow(WS_OVERLAPPEDWINDOW);
    HWND child = createWindow(WS_CHILD, window);
    // On real Windows this holds for a process that is not DPI aware, or on a display at 100
    // percent.
    QCOMPARE(getDpi(child), USER_DEFAULT_SCREEN_DPI);
    QCOMPARE(getDpi(window), USER_DEFAULT_SCREEN_DPI);
    // Zero marks an invalid window, so callers must not scale by the result unchecked.
    QCOMPARE(getDpi(nullptr), UINT(0));
    QVERIFY(!LoadLibraryA("NoSuchLibrary.dll"));
    DestroyWindow(window);
}

} // namespace windowmodel

// Runs the tests without an application object, so the queue is emptied only where a test does it.
QTEST_APPLESS_MAIN(windowmodel::TestWindowModel)
#include "tst_windowmodel.moc"
