// Key events from the simulated keyboard through the raw-input window to the handlers: the class,
// key code and bits of every key of the table, auto-repeat, the sides of the modifiers, the
// release notices, and the cases in which keys go elsewhere.
#include "ZOVEKQtManager.h"
#include "input/keyboardinput.h"
#include "input/rawinputwindow.h"
#include "platform/keyboard.h"
#include "platform/rawinput.h"
#include "platform/windows.h"
#include "testing/desktopsetup.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace keyclassification {

using namespace platform;
// Qt's Windows headers declare it too, in the global namespace.
using platform::HWND;
using ZOVEKQtManager::InputHandlerManager;
namespace Bits = ZOVEKQtManager::KeyboardInputBits;
namespace testing = ZOVEKQtManager::testing;

namespace {

// One recorded handler call. Class and input are kept as plain integers, so they can be compared
// with values put together from the Bits constants.
struct Call
{
    std::uint32_t inputClass;
    std::uint32_t input;
    void *context;
    bool operator==(const Call &other) const
    {
        return inputClass == other.inputClass && input == other.input && context == other.context;
    }
};

// Filled by recordingHandler for both registrations in order of arrival; the context tells which
// registration a call belongs to.
std::vector<Call> Calls;

void recordingHandler(InputHandlerManager::KeyboardInputClass inputClass,
    InputHandlerManager::KeyboardInput input, void *context)
{
    Calls.push_back({std::uint32_t(inputClass), ZOVEKQtManager::FromKeyboardInput(input), context});
}

// Only the addresses of these two are used, to tell the registrations apart.
int AllClassesContext;
int NavigationAndEditingContext;

// Moves a code to its place in the packed input. A press of Left is keyCode(0x10) | Bits::Pressed,
// its release keyCode(0x10) alone.
std::uint32_t keyCode(std::uint32_t code)
{
    return code << Bits::KeyCodeShift;
}

// Characters that reached the host's document window.
std::vector<WPARAM> Characters;

// The host's document window takes the keys itself; Alt alone does not open its window menu.
LRESULT ZOVEK_CALLBACK documentProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Recording does not consume the message; it still goes on to DefWindowProcW below.
    if (message == WM_CHAR)
        Characters.push_back(wParam);
    if (message == WM_SYSKEYDOWN || message == WM_SYSKEYUP || message == WM_SYSCHAR)
        return 0;
    return DefWindowProcW(window, message, wParam, lParam);
}

// Nothing held, nothing remembered as held, no calls recorded.
void resetKeyboard()
{
    // The order matters. Releasing the keys and deactivating the application can both call the
    // handlers, so the recorded calls are cleared last.
    testing::releaseAllKeys();
    SendMessageW(ZOVEKQtManager::RawInputWindow(), WM_ACTIVATEAPP, FALSE, 0);
    Calls.clear();
}

} // namespace

} // namespace keyclassification

// Needed for the column of held keys. The macro must be used in the global namespace, which is why
// the surrounding namespace is closed before it and opened again after it.
Q_DECLARE_METATYPE(std::vector<int>)

namespace keyclassification {

// One handler for all classes stays registered from initTestCase to cleanupTestCase. The tests
// share it, the document window and the recorded calls, and init brings them back to an idle
// keyboard.
class TestKeyClassification : public QObject
{
    Q_OBJECT

private:
    HWND document = nullptr;

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void classification_data();
    void classification();
    void pressAndReleaseOfLeft();
    void handlerMaskSelectsClasses();
    void caretKeepsKeysFromHandlersButNotReleaseNotices();
    void deactivationReleasesModifiers();
    void qtFocusWidgetWithStrongFocusKeepsKeys();
    void translatedCharacters_data();
    void translatedCharacters();
};

void TestKeyClassification::initTestCase()
{
    // A host document window of this process has the keyboard focus.
    WNDCLASSEXW documentClass {};
    documentClass.cbSize = sizeof documentClass;
    documentClass.lpfnWndProc = &documentProcedure;
    documentClass.lpszClassName = u"HostDocument";
    QVERIFY(RegisterClassExW(&documentClass));
    // Created visible so that it can become the foreground window. The focus set below is what
    // lets keys count as typed into the host.
    document = CreateWindowExW(0, u"HostDocument", u"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400,
        300, nullptr, nullptr, nullptr, nullptr);
    QVERIFY(document);
    QVERIFY(SetForegroundWindow(document));
    SetFocus(document);

    // The mask 15 is 1 + 2 + 4 + 8, the four classes that occur in the table of
    // classification_data.
    QVERIFY(InputHandlerManager::RegisterKeyboardInputHandler(
        15, &recordingHandler, &AllClassesContext));
    // Real timers may come a little late.
    testing::letTimePass(
        ZOVEKQtManager::RawInputTakeoverDelay + (testing::SimulatedDesktop ? 0 : 200));
    // Read only after the takeover delay has passed. One registration, aimed at the library's
    // window, shows that raw input now arrives there, which the tests that follow rely on.
    const std::vector<RAWINPUTDEVICE> registered = testing::rawInputRegistrations();
    QCOMPARE(registered.size(), size_t(1));
    QCOMPARE(registered[0].hwndTarget, ZOVEKQtManager::RawInputWindow());
}

void TestKeyClassification::init()
{
    // Qt Test calls this before each data row as well, so a key held by one row cannot change the
    // bits of the next.
    resetKeyboard();
}

void TestKeyClassification::cleanupTestCase()
{
    // A registration is identified by handler and context together, so the same pair has to be
    // given as in initTestCase.
    QVERIFY(
        InputHandlerManager::UnregisterKeyboardInputHandler(&recordingHandler, &AllClassesContext));
    DestroyWindow(document);
}

void TestKeyClassification::classification_data()
{
    // These keys are pressed in the given order before the key under test, and their own calls are
    // discarded.
    QTest::addColumn<std::vector<int>>("held");
    QTest::addColumn<int>("virtualKey");
    QTest::addColumn<int>("scanCode"); // -1: the layout's scan code and prefix
    QTest::addColumn<bool>("e0");
    QTest::addColumn<bool>("release");
    QTest::addColumn<uint>("inputClass"); // 0: no call
    QTest::addColumn<uint>("input");

    // For modifiers the key under test is the neutral one, such as VK_SHIFT, while the key held
    // before a release is a definite side, such as VK_LSHIFT. ownBit is the held bit that the key
    // itself adds to its press.
    struct TableKey
    {
        const char *name;
        int virtualKey;
        int sidedKey;
        std::uint32_t code;
        std::uint32_t inputClass;
        std::uint32_t ownBit;
    };
    const TableKey table[] = {
        {"Shift", VK_SHIFT, VK_LSHIFT, 0x01, 1, Bits::ShiftDown},
        {"Control", VK_CONTROL, VK_LCONTROL, 0x02, 1, Bits::ControlDown},
        {"Alt", VK_MENU, VK_LMENU, 0x03, 1, Bits::AltDown},
        {"Space", VK_SPACE, VK_SPACE, 0x05, 1, Bits::SpaceDown},
        {"Left", VK_LEFT, VK_LEFT, 0x10, 2, 0},
        {"Right", VK_RIGHT, VK_RIGHT, 0x11, 2, 0},
        {"Up", VK_UP, VK_UP, 0x12, 2, 0},
        {"Down", VK_DOWN, VK_DOWN, 0x13, 2, 0},
        {"Page Up", VK_PRIOR, VK_PRIOR, 0x14, 2, 0},
        {"Page Down", VK_NEXT, VK_NEXT, 0x15, 2, 0},
        {"Home", VK_HOME, VK_HOME, 0x16, 2, 0},
        {"End", VK_END, VK_END, 0x17, 2, 0},
        {"Escape", VK_ESCAPE, VK_ESCAPE, 0x20, 4, 0},
        {"Return", VK_RETURN, VK_RETURN, 0x21, 4, 0},
        {"Delete", VK_DELETE, VK_DELETE, 0x22, 4, 0},
        {"Backspace", VK_BACK, VK_BACK, 0x23, 4, 0},
        {"Y", 'Y', 'Y', 0x24, 8, 0},
    };
    // Gives each key a press row and a release row. For Shift the press expects code 0x01 with
    // Pressed and ShiftDown, the release just the code: the bits show the state after the event,
    // when the key is no longer down.
    for (const TableKey &key : table) {
        QTest::addRow("press %s", key.name)
            << std::vector<int>() << key.virtualKey << -1 << false << false << uint(key.inputClass)
            << uint(keyCode(key.code) | Bits::Pressed | key.ownBit);
        QTest::addRow("release %s", key.name)
            << std::vector<int> {key.sidedKey} << key.virtualKey << -1 << false << true
            << uint(key.inputClass) << uint(keyCode(key.code));
    }

    const std::uint32_t left = keyCode(0x10);
    // Left is already held, so the second press without a release between them must carry the
    // Repeated bit.
    QTest::newRow("auto-repeat of Left")
        << std::vector<int> {VK_LEFT} << VK_LEFT << -1 << false << false << 2u
        << uint(left | Bits::Pressed | Bits::Repeated);
    // One modifier is held on the left and one on the right, yet the bits are the same for either
    // side. RightKey does not appear, because it describes the reported key and not the held ones.
    QTest::newRow("Left with Shift and Control held")
        << std::vector<int> {VK_LSHIFT, VK_RCONTROL} << VK_LEFT << -1 << false << false << 2u
        << uint(left | Bits::Pressed | Bits::ShiftDown | Bits::ControlDown);
    QTest::newRow("Left with Alt and Space held")
        << std::vector<int> {VK_RMENU, VK_SPACE} << VK_LEFT << -1 << false << false << 2u
        << uint(left | Bits::Pressed | Bits::AltDown | Bits::SpaceDown);
    QTest::newRow("Shift+Y") << std::vector<int> {VK_LSHIFT} << int('Y') << -1 << false << false
                             << 8u << uint(keyCode(0x24) | Bits::Pressed | Bits::ShiftDown);
    // A release keeps the bits of other keys still down: Delete's code with ControlDown, but
    // without Pressed.
    QTest::newRow("release of Delete with Control held")
        << std::vector<int> {VK_LCONTROL, VK_DELETE} << VK_DELETE << -1 << false << true << 4u
        << uint(keyCode(0x22) | Bits::ControlDown);

    // Sides of the modifiers: the scan code's key, inverted by the E0 prefix.
    const std::uint32_t shift = keyCode(0x01) | Bits::Pressed | Bits::ShiftDown;
    const std::uint32_t control = keyCode(0x02) | Bits::Pressed | Bits::ControlDown;
    const std::uint32_t alt = keyCode(0x03) | Bits::Pressed | Bits::AltDown;
    QTest::newRow("left Shift") << std::vector<int>() << VK_SHIFT << 0x2A << false << false << 1u
                                << uint(shift);
    QTest::newRow("right Shift") << std::vector<int>() << VK_SHIFT << 0x36 << false << false << 1u
                                 << uint(shift | Bits::RightKey);
    // Scan code 0x2A alone means the left key; the prefix turns it into the right one. In the next
    // row 0x36 means right and is turned into left, so no RightKey bit is expected.
    QTest::newRow("left Shift scan code with E0") << std::vector<int>() << VK_SHIFT << 0x2A << true
                                                  << false << 1u << uint(shift | Bits::RightKey);
    QTest::newRow("right Shift scan code with E0")
        << std::vector<int>() << VK_SHIFT << 0x36 << true << false << 1u << uint(shift);
    QTest::newRow("left Control") << std::vector<int>() << VK_CONTROL << 0x1D << false << false
                                  << 1u << uint(control);
    // Both Control keys share scan code 0x1D, so the prefix alone tells the right one. The same
    // holds for Alt with 0x38.
    QTest::newRow("right Control") << std::vector<int>() << VK_CONTROL << 0x1D << true << false
                                   << 1u << uint(control | Bits::RightKey);
    QTest::newRow("left Alt") << std::vector<int>() << VK_MENU << 0x38 << false << false << 1u
                              << uint(alt);
    QTest::newRow("right Alt") << std::vector<int>() << VK_MENU << 0x38 << true << false << 1u
                               << uint(alt | Bits::RightKey);
    // The side is still reported on release, while ControlDown is gone because no Control key is
    // held any more.
    QTest::newRow("release of right Control")
        << std::vector<int> {VK_RCONTROL} << VK_CONTROL << 0x1D << true << true << 1u
        << uint(keyCode(0x02) | Bits::RightKey);
    // ShiftDown is cleared by this release, while the Control key held beside it keeps its bit.
    QTest::newRow("release of right Shift with Control held")
        << std::vector<int> {VK_RSHIFT, VK_LCONTROL} << VK_SHIFT << 0x36 << false << true << 1u
        << uint(keyCode(0x01) | Bits::RightKey | Bits::ControlDown);

    // Releasing one of two held keys of a modifier leaves it held: a press of a key already
    // down, which a modifier never reports.
    QTest::newRow("release of left Shift with right Shift held")
        << std::vector<int> {VK_LSHIFT, VK_RSHIFT} << VK_SHIFT << 0x2A << false << true << 0u << 0u;
    // The same rule with the sides exchanged: the left key keeps Control held when the right one
    // goes up.
    QTest::newRow("release of right Control with left Control held")
        << std::vector<int> {VK_LCONTROL, VK_RCONTROL} << VK_CONTROL << 0x1D << true << true << 0u
        << 0u;
    QTest::newRow("release of left Alt with right Alt held")
        << std::vector<int> {VK_LMENU, VK_RMENU} << VK_MENU << 0x38 << false << true << 0u << 0u;

    // Auto-repeat of modifiers and Space has no class.
    QTest::newRow("auto-repeat of Shift")
        << std::vector<int> {VK_LSHIFT} << VK_LSHIFT << -1 << false << false << 0u << 0u;
    QTest::newRow("auto-repeat of Control")
        << std::vector<int> {VK_RCONTROL} << VK_RCONTROL << -1 << false << false << 0u << 0u;
    QTest::newRow("auto-repeat of Space")
        << std::vector<int> {VK_SPACE} << VK_SPACE << -1 << false << false << 0u << 0u;

    // Keys without a class.
    for (int key : {int('A'), int('Z'), int('C'), VK_TAB, VK_F1, VK_INSERT, VK_CAPITAL}) {
        QTest::addRow("press of key 0x%02x", key)
            << std::vector<int>() << key << -1 << false << false << 0u << 0u;
        // The release is tested as well, since a key that was ignored when pressed must not be
        // announced when it goes up.
        QTest::addRow("release of key 0x%02x", key)
            << std::vector<int> {key} << key << -1 << false << true << 0u << 0u;
    }
}

void TestKeyClassification::classification()
{
    QFETCH(std::vector<int>, held);
    QFETCH(int, virtualKey);
    QFETCH(int, scanCode);
    QFETCH(bool, e0);
    QFETCH(bool, release);
    QFETCH(uint, inputClass);
    QFETCH(uint, input);

    // Wine 8 drops the E0 prefix of Shift from the raw records of injected keys (see
    // testing/desktopsetup_win32.cpp); real keyboards have no such Shift either.
    if (!testing::SimulatedDesktop && virtualKey == VK_SHIFT && e0)
        QSKIP("wine cannot type a Shift scan code with the E0 prefix");
    // The held keys go down first; what the handlers heard of them is not the row's.
    for (int key : held)
        testing::pressKey(key);
    // Has to come after the held keys and before the key under test, so that exactly one call
    // remains to be checked.
    Calls.clear();
    // Rows with a scan code type precisely that code and prefix; the others leave both to the
    // keyboard layout.
    if (scanCode >= 0)
        testing::strokeKey(virtualKey, WORD(scanCode), e0, release);
    else if (release)
        testing::releaseKey(virtualKey);
    else
        testing::pressKey(virtualKey);

    // Class 0 stands for silence, so the row ends here, before the code below reads a first call
    // that does not exist.
    if (inputClass == 0) {
        QVERIFY(Calls.empty());
        return;
    }
    QCOMPARE(Calls.size(), size_t(1));
    QCOMPARE(Calls[0].inputClass, inputClass);
    // Compared as hexadecimal text, so a failure shows the code and the flag bits in readable
    // form.
    QCOMPARE(QString::number(Calls[0].input, 16), QString::number(input, 16));
}

void TestKeyClassification::pressAndReleaseOfLeft()
{
    testing::pressKey(VK_LSHIFT);
    Calls.clear();
    testing::pressKey(VK_LEFT);
    testing::releaseKey(VK_LEFT);
    QCOMPARE(Calls.size(), size_t(2));
    // Unpacks the recorded number and reads it field by field. This checks that the structure's
    // fields agree with the Bits constants that the other tests use.
    const InputHandlerManager::KeyboardInput press
        = ZOVEKQtManager::ToKeyboardInput(Calls[0].input);
    const InputHandlerManager::KeyboardInput release
        = ZOVEKQtManager::ToKeyboardInput(Calls[1].input);
    // The field holds the bare code 0x10, not the shifted value that keyCode() gives.
    QCOMPARE(press.keyCode, 0x10u);
    QCOMPARE(press.pressed, 1u);
    QCOMPARE(press.shiftDown, 1u);
    QCOMPARE(press.repeated, 0u);
    QCOMPARE(release.keyCode, 0x10u);
    QCOMPARE(release.pressed, 0u);
    // Shift stays down throughout, so its bit is set in the release of Left too.
    QCOMPARE(release.shiftDown, 1u);
    QCOMPARE(Calls[0].context, static_cast<void *>(&AllClassesContext));
}

void TestKeyClassification::handlerMaskSelectsClasses()
{
    // The same function is registered a second time. The different context makes it a registration
    // of its own, with a mask of two classes.
    QVERIFY(InputHandlerManager::RegisterKeyboardInputHandler(
        InputHandlerManager::KeyboardInputNavigation | InputHandlerManager::KeyboardInputEditing,
        &recordingHandler, &NavigationAndEditingContext));
    for (int key : {VK_LSHIFT, VK_LEFT, VK_RETURN, int('Y'), VK_SPACE}) {
        testing::pressKey(key);
        testing::releaseKey(key);
    }
    // Removed before the checks, because a failed check leaves the function at once and would keep
    // this handler registered for the following tests.
    QVERIFY(InputHandlerManager::UnregisterKeyboardInputHandler(
        &recordingHandler, &NavigationAndEditingContext));
    std::vector<std::uint32_t> selected;
    for (const Call &call : Calls) {
        // Of the five keys typed, only Left and Return belong to the two selected classes. Each is
        // heard twice, pressed and released, which gives the four codes expected below.
        if (call.context == &NavigationAndEditingContext)
            selected.push_back(call.input & Bits::KeyCodeMask);
    }
    QCOMPARE(selected,
        (std::vector<std::uint32_t> {keyCode(0x10), keyCode(0x10), keyCode(0x21), keyCode(0x21)}));
    // The handler registered first is called first.
    QCOMPARE(Calls.size(), size_t(14));
    // Calls 0 and 1 are the press and release of Shift, which only the first handler hears. Calls
    // 2 and 3 are the same press of Left for both handlers. Altogether there are 10 calls for the
    // first handler and 4 for the second, hence 14.
    QCOMPARE(Calls[2].context, static_cast<void *>(&AllClassesContext));
    QCOMPARE(Calls[3].context, static_cast<void *>(&NavigationAndEditingContext));
}

void TestKeyClassification::caretKeepsKeysFromHandlersButNotReleaseNotices()
{
    // Both modifiers are delivered as held before the caret exists; the notices checked below
    // depend on that.
    testing::pressKey(VK_LCONTROL);
    testing::pressKey(VK_LSHIFT);
    QCOMPARE(Calls.size(), size_t(2));
    Calls.clear();

    // The host shows a caret in a text field: typing there is text.
    QVERIFY(CreateCaret(document, nullptr, 1, 16));
    testing::pressKey(VK_LEFT);
    testing::releaseKey(VK_LEFT);
    QVERIFY(Calls.empty());
    // Releasing a modifier last delivered as held still tells the handlers, without key code.
    testing::releaseKey(VK_LSHIFT);
    QCOMPARE(Calls.size(), size_t(1));
    QCOMPARE(Calls[0].inputClass, 1u);
    // The notice carries what is still held after the release, here Control, with neither a key
    // code nor Pressed. Once Control is released as well, the value is 0.
    QCOMPARE(Calls[0].input, Bits::ControlDown);
    testing::releaseKey(VK_LCONTROL);
    QCOMPARE(Calls.size(), size_t(2));
    QCOMPARE(Calls[1].inputClass, 1u);
    QCOMPARE(Calls[1].input, 0u);
    // Nothing is held as far as the handlers know: no more notices.
    testing::pressKey(VK_LCONTROL);
    // The press came while the caret was shown and was not delivered, so there is nothing to take
    // back when the key goes up.
    testing::releaseKey(VK_LCONTROL);
    QCOMPARE(Calls.size(), size_t(2));
    QVERIFY(DestroyCaret());

    // With the caret gone, the same key that was kept back above reaches the handlers again.
    testing::pressKey(VK_LEFT);
    QCOMPARE(Calls.size(), size_t(3));
}

void TestKeyClassification::deactivationReleasesModifiers()
{
    HWND window = ZOVEKQtManager::RawInputWindow();
    testing::pressKey(VK_RCONTROL);
    QCOMPARE(Calls.size(), size_t(1));
    // Activation coming back says nothing.
    SendMessageW(window, WM_ACTIVATEAPP, TRUE, 0);
    QCOMPARE(Calls.size(), size_t(1));
    SendMessageW(window, WM_ACTIVATEAPP, FALSE, 0);
    // Leaving the application gives one notice with no bits set, although the Control key is still
    // physically down.
    QCOMPARE(Calls.size(), size_t(2));
    QCOMPARE(Calls[1].inputClass, 1u);
    QCOMPARE(Calls[1].input, 0u);
    QCOMPARE(ZOVEKQtManager::LastModifierState(), 0u);
    // The remembered state is already empty, so a second deactivation has nothing to report.
    SendMessageW(window, WM_ACTIVATEAPP, FALSE, 0);
    QCOMPARE(Calls.size(), size_t(2));

    // The user switches to a window of another thread while Control is held.
    // Releasing the keys may reach the handlers (on Windows the releases are typed).
    testing::releaseAllKeys();
    Calls.clear();
    testing::pressKey(VK_LCONTROL);
    QCOMPARE(Calls.size(), size_t(1));
    // The mutex guards both variables below, and the one condition serves both directions: the
    // thread announces its window, then this function announces that it is done with it.
    std::mutex mutex;
    std::condition_variable changed;
    HWND other = nullptr;
    bool done = false;
    std::thread thread([&] {
        // The window class was registered by initTestCase for the whole process, so another thread
        // can create windows of it.
        HWND created = CreateWindowExW(0, u"HostDocument", u"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0,
            0, 100, 100, nullptr, nullptr, nullptr, nullptr);
        std::unique_lock<std::mutex> lock(mutex);
        other = created;
        changed.notify_all();
        // Keeps the window in existence during the switch. The thread then destroys it itself,
        // because Windows lets only the creating thread destroy a window.
        changed.wait(lock, [&] { return done; });
        DestroyWindow(created);
    });
    {
        std::unique_lock<std::mutex> lock(mutex);
        // The condition is checked before waiting, so a window announced earlier than this line is
        // not missed.
        changed.wait(lock, [&] { return other != nullptr; });
    }
    QVERIFY(SetForegroundWindow(other));
    // Lets the messages caused by the switch be handled before the calls are counted.
    testing::pumpMessages();
    {
        // Must happen before the join, since the thread does not end until it sees done.
        std::lock_guard<std::mutex> lock(mutex);
        done = true;
        changed.notify_all();
    }
    thread.join();
    QCOMPARE(Calls.size(), size_t(2));
    QCOMPARE(Calls[1].inputClass, 1u);
    QCOMPARE(Calls[1].input, 0u);
    // Brings the foreground back to the document window, which the following tests type into.
    QVERIFY(SetForegroundWindow(document));
}

void TestKeyClassification::qtFocusWidgetWithStrongFocusKeepsKeys()
{
    // QApplication keeps references to argc and argv, so both are declared before it and outlive
    // it.
    int argc = 1;
    char name[] = "tst_keyclassification";
    char *argv[] = {name, nullptr};
    // Lives only for this test. The widgets are declared after it and are therefore destroyed
    // first, as Qt requires.
    QApplication application(argc, argv);
    QWidget window;
    auto *edit = new QLineEdit(&window);
    auto *clickOnly = new QWidget(&window);
    // A click can focus this widget but Tab cannot, so it lacks the strong focus that a QLineEdit
    // has by default.
    clickOnly->setFocusPolicy(Qt::ClickFocus);
    window.show();
    window.activateWindow();
    // A widget gets the real keyboard focus only in an active window, so the checks of
    // focusWidget() below depend on this wait.
    QVERIFY(QTest::qWaitForWindowActive(&window));

    edit->setFocus();
    QCOMPARE(QApplication::focusWidget(), edit);
    testing::pressKey(VK_LEFT);
    QVERIFY(Calls.empty());

    clickOnly->setFocus();
    QCOMPARE(QApplication::focusWidget(), clickOnly);
    // Left is still down from the press above, so the check counts the calls and leaves the bits
    // alone.
    testing::pressKey(VK_LEFT);
    QCOMPARE(Calls.size(), size_t(1));
}

// What the host's message loop makes of a key down, with the keys held as they are.
void TestKeyClassification::translatedCharacters_data()
{
    QTest::addColumn<int>("held"); // 0 for none
    QTest::addColumn<int>("virtualKey");
    QTest::addColumn<int>("character"); // 0 for none
    // Letter keys have the code of the capital letter, so 'K' without Shift has to come out as
    // 'k'.
    QTest::newRow("letter") << 0 << int('K') << int('k');
    QTest::newRow("Shift and a letter") << VK_LSHIFT << int('K') << int('K');
    // Control keeps the low five bits of the letter: 'S' is 0x53, which leaves 0x13.
    QTest::newRow("Control and a letter") << VK_LCONTROL << int('S') << 0x13;
    QTest::newRow("digit") << 0 << int('5') << int('5');
    QTest::newRow("Shift and a digit") << VK_RSHIFT << int('5') << int('%');
    QTest::newRow("Return") << 0 << VK_RETURN << int('\r');
    QTest::newRow("Left") << 0 << VK_LEFT << 0;
    QTest::newRow("Delete") << 0 << VK_DELETE << 0;
}

void TestKeyClassification::translatedCharacters()
{
    QFETCH(int, held);
    QFETCH(int, virtualKey);
    QFETCH(int, character);
    if (held)
        testing::pressKey(held);
    // Handles what the held key itself has queued before the list is cleared, so that only
    // characters from the posted key are left to compare.
    testing::pumpMessages();
    Characters.clear();
    // Posted straight to the document window instead of being typed. The low word of the last
    // argument is the repeat count, 1, so at most one character is expected.
    QVERIFY(PostMessageW(document, WM_KEYDOWN, WPARAM(virtualKey), 0x00000001));
    testing::pumpMessages();
    QCOMPARE(
        Characters, character ? std::vector<WPARAM> {WPARAM(character)} : std::vector<WPARAM> {});
}

} // namespace keyclassification

// No application object is made here. The one test that needs Qt widgets builds its own, and the
// others run as in a host without one.
QTEST_APPLESS_MAIN(keyclassification::TestKeyClassification)
#include "tst_keyclassification.moc"
