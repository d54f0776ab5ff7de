// Bad input from plug-ins never takes the host down: a null keyboard handler is refused, handlers
// and callbacks that throw are caught where the library calls them (and the library finishes its
// own work), handlers that unregister during a dispatch do not make others miss the key, every
// value of the public enums is a valid value, slider geometry with positions outside the range
// stays inside the control, the UI scale has a DPI for every shown widget, and the desktop frees
// the hooks the library removes.
#include "ZOVEKQtManager.h"
#include "input/handlerregistry.h"
#include "input/rawinputwindow.h"
#include "platform/keyboard.h"
#include "platform/windows.h"
#include "qtmanager/modality.h"
#include "resources/themebroadcast.h"
#include "testing/desktopsetup.h"
#include "testing/fakehost.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QSlider>
#include <QtWidgets/QStyleOptionSlider>

#if !defined(_WIN32)
#include "platform/sim/desktopcontrol.h"
#endif

#include <climits>
#include <stdexcept>
#include <type_traits>

using ZOVEKQtManager::InputHandlerManager;
using ZOVEKQtManager::QtManager;
using ZOVEKQtManager::SharedResources;
namespace testing = ZOVEKQtManager::testing;

namespace {

using Class = InputHandlerManager::KeyboardInputClass;
using Input = InputHandlerManager::KeyboardInput;

// Each handler below except throwingOther adds its own number here when it runs. init() empties
// the list before each test, so comparing it with an exact vector checks order, repeats and
// omissions at once.
std::vector<int> Called;

void recordFirst(Class, Input, void *)
{
    Called.push_back(1);
}
void recordSecond(Class, Input, void *)
{
    Called.push_back(2);
}
void recordThird(Class, Input, void *)
{
    Called.push_back(3);
}
void throwing(Class, Input, void *)
{
    // Noted before the throw, so the list shows that the handler ran although it never returns
    // normally.
    Called.push_back(0);
    throw std::runtime_error("handler failed");
}
void throwingOther(Class, Input, void *)
{
    // An int does not derive from std::exception, so a catch of std::exception alone would let it
    // through. This handler leaves no number in Called; its run shows only in the warning the test
    // expects.
    throw 42;
}
// Unregisters the handler and context its own context names.
struct Removal
{
    InputHandlerManager::KeyboardInputHandler handler;
    void *context;
};
void unregistering(Class, Input, void *context)
{
    // Noted before the removal, so the 9 stands even when the handler takes out its own
    // registration.
    Called.push_back(9);
    const auto *removal = static_cast<const Removal *>(context);
    // This runs inside DispatchKeyboardInput, so the registry changes while the dispatch is still
    // going through the handlers. Both handler and context are needed to name one registration.
    InputHandlerManager::UnregisterKeyboardInputHandler(removal->handler, removal->context);
}

int ThemeEvents = 0;
class ThemeWatcher : public QDialog
{
public:
    bool event(QEvent *event) override
    {
        // Counts and then passes the event on, so the dialog still handles it as any QDialog
        // would.
        if (event->type() == ZOVEKQtManager::ThemeChangeEventType)
            ++ThemeEvents;
        return QDialog::event(event);
    }
};

int IconCalls = 0;
void throwingIcon(void *)
{
    // Counted before the throw, so a flip that runs both icon callbacks gives 2 whichever of them
    // comes first.
    ++IconCalls;
    throw std::runtime_error("icon failed");
}
void countingIcon(void *)
{
    ++IconCalls;
}

// Leaves the handler registry empty (and the raw-input window gone).
void unregisterAll()
{
    // A handler that a new test registers must be added to this list, or its registration would
    // live on into the next test.
    for (auto handler :
        {recordFirst, recordSecond, recordThird, throwing, throwingOther, unregistering}) {
        // The loop walks a copy because unregistering changes the registry, which would upset
        // iterators into it. Each match is removed with the context of its own entry, so a handler
        // registered several times goes completely.
        for (const auto &entry :
            std::vector<ZOVEKQtManager::HandlerRegistryEntry>(ZOVEKQtManager::HandlerRegistry()))
            if (entry.handler == handler)
                InputHandlerManager::UnregisterKeyboardInputHandler(handler, entry.context);
    }
}

} // namespace

class TestHardening : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        Called.clear();
        // Qt Test calls init() before every test function and every data row, so each one starts
        // with no handlers, whatever ran before.
        unregisterAll();
    }
    // Runs after a failed check too, when QVERIFY has returned early from the test, so tests need
    // not unregister their keyboard handlers themselves.
    void cleanup() { unregisterAll(); }

    void nullKeyboardHandlerIsRefused();
    void throwingHandlerDoesNotStopTheOthers();
    void throwingHandlerDoesNotLeaveTheWindowProcedure();
    void handlerRemovingItselfOrAnEarlierOne_data();
    void handlerRemovingItselfOrAnEarlierOne();
    void throwingIconCallbackLeavesTheFlipComplete();
    void publicEnumsHoldEveryInt();
    void outOfRangeEnumValuesGetTheDocumentedAnswer();
    void sliderPositionsOutsideTheRange_data();
    void sliderPositionsOutsideTheRange();
#if !defined(_WIN32)
    void shownWidgetHasAScale();
    void failedDpiFallsBackToTheSystemDpi_data();
    void failedDpiFallsBackToTheSystemDpi();
    void removedHooksAreFreed();
#endif
};

void TestHardening::nullKeyboardHandlerIsRefused()
{
    // The refusal is measured against the size found here, so the check is that the call changed
    // nothing.
    const std::size_t before = ZOVEKQtManager::HandlerRegistry().size();
    QVERIFY(!InputHandlerManager::RegisterKeyboardInputHandler(
        InputHandlerManager::KeyboardInputNavigation, nullptr, &Called));
    QCOMPARE(ZOVEKQtManager::HandlerRegistry().size(), before);
    // A registration that succeeds creates this window, so finding one here would mean that the
    // refused call had still started the raw-input setup.
    QVERIFY(!ZOVEKQtManager::RawInputWindow());
    // The next key reaches nothing that could be null.
    ZOVEKQtManager::DispatchKeyboardInput(InputHandlerManager::KeyboardInputNavigation, 0x100);
}

void TestHardening::throwingHandlerDoesNotStopTheOthers()
{
    QVERIFY(InputHandlerManager::RegisterKeyboardInputHandler(0xf, recordFirst, nullptr));
    QVERIFY(InputHandlerManager::RegisterKeyboardInputHandler(0xf, throwing, nullptr));
    QVERIFY(InputHandlerManager::RegisterKeyboardInputHandler(0xf, throwingOther, nullptr));
    QVERIFY(InputHandlerManager::RegisterKeyboardInputHandler(0xf, recordSecond, nullptr));
    // The expected warnings must be announced before the dispatch. Qt Test also fails the test if
    // an announced message never comes, so these two lines prove that both exceptions were caught
    // and reported. The first pattern asks for the text of what().
    QTest::ignoreMessage(
        QtWarningMsg, QRegularExpression("keyboard handler threw.*handler failed"));
    // An int carries no text, so this pattern expects the message to go on with a semicolon
    // straight after "exception".
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("keyboard handler threw an exception;"));
    ZOVEKQtManager::DispatchKeyboardInput(InputHandlerManager::KeyboardInputNavigation, 0x100);
    // Four handlers leave three numbers: 1, then 0 from the one that throws a runtime_error,
    // nothing from throwingOther, then 2. The final 2 shows that neither exception ended the
    // dispatch.
    QCOMPARE(Called, (std::vector<int> {1, 0, 2}));
}

// Sends the key through the simulated or real desktop instead of calling the dispatch directly,
// because an exception that left the window procedure would unwind into the system code that
// called it.
void TestHardening::throwingHandlerDoesNotLeaveTheWindowProcedure()
{
    QVERIFY(InputHandlerManager::RegisterKeyboardInputHandler(0xf, throwing, nullptr));
    // The registration above has already created the window, so there is one to receive the key.
    const platform::HWND window = ZOVEKQtManager::RawInputWindow();
    QVERIFY(window);
    platform::WNDCLASSEXW hostClass {};
    hostClass.cbSize = sizeof hostClass;
    // The default procedure gives the host window no key handling of its own that could blur the
    // result.
    hostClass.lpfnWndProc = &platform::DefWindowProcW;
    hostClass.lpszClassName = u"HostHardening";
    platform::RegisterClassExW(&hostClass);
    platform::HWND host = platform::CreateWindowExW(0, u"HostHardening", u"",
        platform::WS_OVERLAPPEDWINDOW | platform::WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr,
        nullptr, nullptr);
    QVERIFY(host);
    QVERIFY(platform::SetForegroundWindow(host));
    // Waits out the takeover delay with 200 to spare, so that the keys come after the takeover and
    // not during the wait.
    testing::letTimePass(ZOVEKQtManager::RawInputTakeoverDelay + 200);
    // One expected message covers one warning, hence two equal lines: one for the press and one
    // for the release.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("keyboard handler threw"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("keyboard handler threw"));
    // A flag carries the result out of the catch block. If the press threw, the release would be
    // skipped and the list would hold one 0 at most.
    bool escaped = false;
    try {
        testing::pressKey(platform::VK_LEFT);
        testing::releaseKey(platform::VK_LEFT);
    } catch (...) {
        escaped = true;
    }
    QVERIFY(!escaped);
    // Two zeros mean that press and release both reached the handler, so the first exception did
    // not cut off later input.
    QCOMPARE(Called, (std::vector<int> {0, 0}));
    platform::DestroyWindow(host);
}

void TestHardening::handlerRemovingItselfOrAnEarlierOne_data()
{
    // The other handlers, in order, with the remover put in at its position; target is the
    // position of the registration it removes.
    QTest::addColumn<int>("remover");
    QTest::addColumn<int>("target");
    QTest::addColumn<std::vector<int>>("expected");
    // The order is 1, 2, 9, 3. Once the entry at position 2 is gone, the third handler moves from
    // 3 to 2, and a walk by index over the live list would go on at 3 and miss it.
    QTest::newRow("removes itself") << 2 << 2 << std::vector<int> {1, 2, 9, 3};
    // Removing position 0 shifts the remover to 1 and the third handler to 2, with the same risk
    // of a skip; the 1 stays in the result because that handler had already run.
    QTest::newRow("removes an earlier one") << 2 << 0 << std::vector<int> {1, 2, 9, 3};
    // Position 3 is the third handler, which has not run yet. Once removed it must not be called,
    // so a dispatch over a plain copy of the list would fail this row.
    QTest::newRow("removes a later one") << 2 << 3 << std::vector<int> {1, 2, 9};
    QTest::newRow("first removes itself") << 0 << 0 << std::vector<int> {9, 1, 2, 3};
}

void TestHardening::handlerRemovingItselfOrAnEarlierOne()
{
    QFETCH(int, remover);
    QFETCH(int, target);
    QFETCH(std::vector<int>, expected);
    // Static because the registry keeps these addresses until cleanup() runs, after the locals of
    // this function are gone. The contexts only need distinct addresses; their values are not
    // read.
    static int contexts[3];
    static Removal removal;
    std::vector<std::pair<InputHandlerManager::KeyboardInputHandler, void *>> order
        = {{recordFirst, &contexts[0]}, {recordSecond, &contexts[1]}, {recordThird, &contexts[2]}};
    order.insert(order.begin() + remover, {unregistering, &removal});
    // Filled in after the insertion so that target counts positions with the remover included.
    // With remover 2 and target 2 it names unregistering and &removal, that is, itself.
    removal = {order[std::size_t(target)].first, order[std::size_t(target)].second};
    for (const auto &entry : order)
        QVERIFY(InputHandlerManager::RegisterKeyboardInputHandler(0xf, entry.first, entry.second));
    ZOVEKQtManager::DispatchKeyboardInput(InputHandlerManager::KeyboardInputEditing, 0x100);
    QCOMPARE(Called, expected);
}

void TestHardening::throwingIconCallbackLeavesTheFlipComplete()
{
    testing::FakeHost host;
    QtManager::SetSPBasicSuite(host.basicSuite());
    // Starts from the light scheme, so that the 0.0 below is a real flip to dark.
    QtManager::SetupUIColorScheme(1.0);
    QtManager::IncreaseDialogCount();
    {
        ThemeWatcher watcher;
        auto *panel = reinterpret_cast<_opaque_AIPanel *>(&watcher);
        SharedResources::RegisterPanelIcon(panel, 11, 12);
        static int keys[2];
        SharedResources::RegisterDynamicIcon(&keys[0], throwingIcon);
        SharedResources::RegisterDynamicIcon(&keys[1], countingIcon);
        // Both counters are cleared after the registrations, so they count the flip alone.
        ThemeEvents = 0;
        IconCalls = 0;
        QTest::ignoreMessage(
            QtWarningMsg, QRegularExpression("dynamic icon callback threw.*icon failed"));
        bool escaped = false;
        try {
            QtManager::SetupUIColorScheme(0.0);
        } catch (...) {
            escaped = true;
        }
        QVERIFY(!escaped);
        QVERIFY(QtManager::IsInDarkMode(nullptr));
        // One call from each callback: the exception did not keep the other icon from being told.
        QCOMPARE(IconCalls, 2);
        QCOMPARE(ThemeEvents, 1);
        QCOMPARE(int(host.panelIconCalls.size()), 1);
        // Going dark hands the host 11, the first of the two icon ids registered for the panel,
        // and not 12.
        QCOMPARE(host.panelIconCalls[0].first, (std::vector<std::uint32_t> {11}));
        // These must go before the scheme turns light again below. Otherwise throwingIcon would
        // run once more, and the panel's address would be that of a watcher already destroyed.
        SharedResources::UnregisterDynamicIcon(&keys[0]);
        SharedResources::UnregisterDynamicIcon(&keys[1]);
        SharedResources::UnregisterPanelIcon(panel);
    }
    QtManager::SetupUIColorScheme(1.0);
    QtManager::DecreaseDialogCount();
}

void TestHardening::publicEnumsHoldEveryInt()
{
    // A fixed type makes every int a value of the enum (and keeps the enums as wide as int).
    QVERIFY((std::is_same<std::underlying_type_t<QtManager::EDebugOption>, int>::value));
    // The inner parentheses keep the comma between the template arguments from splitting the
    // macro's argument in two.
    QVERIFY((std::is_same<std::underlying_type_t<QtManager::EControlColor>, int>::value));
    QVERIFY((std::is_same<std::underlying_type_t<QtManager::EControlPalette>, int>::value));
    QVERIFY((
        std::is_same<std::underlying_type_t<InputHandlerManager::KeyboardInputClass>, int>::value));
}

void TestHardening::outOfRangeEnumValuesGetTheDocumentedAnswer()
{
    testing::FakeHost host;
    QtManager::SetSPBasicSuite(host.basicSuite());
    QtManager::IncreaseDialogCount();
    {
        QWidget plain;
        // Another debug option value is ignored.
        QtManager::EnableDebugOption(QtManager::EDebugOption(100));
        // Values on both sides of the enum are tried, 100 above and -7 below.
        QtManager::DisableDebugOption(QtManager::EDebugOption(-7));
        // Another colour gives black; another palette the default palette.
        QCOMPARE(QtManager::GetControlColor(&plain, QtManager::EControlColor(7), true),
            QColor(Qt::black));
        QWidget aware;
        QtManager::MakeDVAStyleAware(&aware, true);
        QCOMPARE(QtManager::GetControlColor(&aware, QtManager::EControlColor(7), false),
            QColor(Qt::black));
        QCOMPARE(QtManager::GetPalette(&plain, QtManager::EControlPalette(4)),
            QGuiApplication::palette());
        // Compared with the same widget's default palette instead of fixed colours, so the check
        // holds under whichever scheme is set.
        QCOMPARE(QtManager::GetPalette(&aware, QtManager::EControlPalette(4)),
            QtManager::GetPalette(&aware, QtManager::ControlPaletteDefault));
    }
    QtManager::DecreaseDialogCount();
}

void TestHardening::sliderPositionsOutsideTheRange_data()
{
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("upsideDown");
    // The length of the range is 10 - INT_MIN = 2147483658, which is more than an int can hold.
    QTest::newRow("above a range from INT_MIN") << INT_MIN << 10 << 20 << false;
    // Here the length is 2147483647 and just fits, but the distance from minimum to position is
    // 4294967294 and does not.
    QTest::newRow("above, upside down") << INT_MIN + 1 << 0 << INT_MAX << true;
    // The position lies 5 below the minimum, so its offset is -5, while the length is 4294967290.
    QTest::newRow("below the range") << INT_MIN + 5 << INT_MAX << INT_MIN << false;
    // The position is inside the range this time; only the length, 4294967295, and the offset,
    // 2147483648, are beyond int.
    QTest::newRow("whole int range") << INT_MIN << INT_MAX << 0 << false;
    // Nothing overflows here, so this row tests the clamping by itself.
    QTest::newRow("above a small range") << 0 << 10 << 1000 << false;
}

void TestHardening::sliderPositionsOutsideTheRange()
{
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, position);
    QFETCH(bool, upsideDown);
    testing::FakeHost host;
    QtManager::SetSPBasicSuite(host.basicSuite());
    QtManager::IncreaseDialogCount();
    {
        QStyle *style = QtManager::CreateDVAStyleInstance(nullptr);
        QStyleOptionSlider option;
        option.rect = QRect(0, 0, 200, 20);
        option.minimum = minimum;
        option.maximum = maximum;
        option.sliderPosition = position;
        // Both fields get the same number, so the style meets the bad position whichever of them
        // it reads.
        option.sliderValue = position;
        option.upsideDown = upsideDown;
        option.pageStep = 1;
        for (const auto control : {QStyle::CC_Slider, QStyle::CC_ScrollBar}) {
            option.orientation = Qt::Horizontal;
            const auto part = control == QStyle::CC_Slider ? QStyle::SC_SliderHandle
                                                           : QStyle::SC_ScrollBarSlider;
            const QRect handle = style->subControlRect(control, &option, part, nullptr);
            // The handle stays on the control, at the end the position is past.
            QVERIFY2(option.rect.contains(handle.topLeft()) && handle.left() <= option.rect.right(),
                qPrintable(
                    QString("%1: %2,%3").arg(int(control)).arg(handle.left()).arg(handle.width())));
        }
        // The caller owns the style instance and deletes it while the dialog count is still
        // raised.
        delete style;
    }
    QtManager::DecreaseDialogCount();
}

#if !defined(_WIN32)
void TestHardening::shownWidgetHasAScale()
{
    testing::FakeHost host;
    testing::setWindowsMajorVersion(10);
    QtManager::SetSPBasicSuite(host.basicSuite());
    QtManager::IncreaseDialogCount();
    {
        QDialog dialog;
        dialog.show();
        // A native window is enough if exposure is not reported in time, since the DPI is looked
        // up by window handle.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog) || dialog.windowHandle());
        // Qt's window is on the desktop's monitor, at the system DPI.
        QCOMPARE(QtManager::GetUIScaleFactor(&dialog), 1.0);
        // 144 / 96 = 1.5. The second query must follow the change, so the 1.0 answered before
        // cannot simply be kept.
        platform::sim::setWindowDpi(reinterpret_cast<platform::HWND>(dialog.winId()), 144);
        QCOMPARE(QtManager::GetUIScaleFactor(&dialog), 1.5);
    }
    QtManager::DecreaseDialogCount();
}

void TestHardening::failedDpiFallsBackToTheSystemDpi_data()
{
    QTest::addColumn<unsigned>("systemDpi");
    QTest::addColumn<double>("expected");
    // 120 / 96 = 1.25.
    QTest::newRow("system 120") << 120u << 1.25;
    QTest::newRow("system 96") << 96u << 1.0;
    // A system DPI of 0 must count as 96; dividing it by 96 would give a scale of 0.
    QTest::newRow("system reports none") << 0u << 1.0;
}

void TestHardening::failedDpiFallsBackToTheSystemDpi()
{
    QFETCH(unsigned, systemDpi);
    QFETCH(double, expected);
    testing::FakeHost host;
    testing::setWindowsMajorVersion(10);
    QtManager::SetSPBasicSuite(host.basicSuite());
    QtManager::IncreaseDialogCount();
    {
        QDialog dialog;
        dialog.show();
        platform::sim::setSystemDpi(systemDpi);
        platform::sim::setDpiForWindowFails(true);
        const double factor = QtManager::GetUIScaleFactor(&dialog);
        // The simulated desktop is put back before the comparison, because a failing QCOMPARE
        // returns at once and would leave the changed DPI to later tests.
        platform::sim::setDpiForWindowFails(false);
        platform::sim::setSystemDpi(96);
        QCOMPARE(factor, expected);
    }
    QtManager::DecreaseDialogCount();
}

void TestHardening::removedHooksAreFreed()
{
    testing::FakeHost host;
    QtManager::SetSPBasicSuite(host.basicSuite());
    QtManager::IncreaseDialogCount();
    // Taken as a baseline, since the desktop may already hold hook records from elsewhere.
    const std::size_t before = platform::sim::hookRecordCount();
    // Each modal plug-in dialog hooks the thread while it is shown.
    for (int i = 0; i < 3; ++i) {
        QDialog dialog;
        ZOVEKQtManager::BeginHostModality(&dialog);
        // Without this check the final comparison would also pass if no hook had ever been set.
        QVERIFY(platform::sim::hookRecordCount() > before);
        ZOVEKQtManager::EndHostModality();
    }
    // Three rounds that each left a record behind would show up here as before + 3.
    QCOMPARE(platform::sim::hookRecordCount(), before);
    QtManager::DecreaseDialogCount();
}
#endif

// This main creates no application. The library makes its own when the dialog count is raised, so
// the tests create widgets after IncreaseDialogCount and destroy them before DecreaseDialogCount.
QTEST_APPLESS_MAIN(TestHardening)
#include "tst_hardening.moc"
