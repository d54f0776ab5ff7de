// The theme broadcast: plug-in callbacks in key order, the theme event to every widget, and the
// icons of registered host panels, with every host block returned.
#include "ZOVEKQtManager.h"
#include "host/hostsuites.h"
#include "resources/themebroadcast.h"
#include "testing/fakehost.h"

#include <QtCore/QPointer>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

using namespace ZOVEKQtManager;
using PanelIconCall = testing::FakeHost::PanelIconCall;

namespace {

// Keys and panels are compared by address: slots of one array give a known order.
char keySlots[4];
void *const keyA = &keySlots[0];
void *const keyB = &keySlots[1];
void *const keyC = &keySlots[2];

_opaque_AIPanel *panel(int index)
{
    static char panels[4];
    return reinterpret_cast<_opaque_AIPanel *>(&panels[index]);
}

// What the callbacks saw, in order: the key and which callback ran.
std::vector<std::pair<void *, char>> callbackLog;
// Run by the first callback after logging, if set.
std::function<void()> duringCallback;

// The key is logged before the hook runs, so the log holds this call whatever the hook does to the
// registry.
void callbackOne(void *key)
{
    callbackLog.emplace_back(key, '1');
    if (duringCallback)
        duringCallback();
}

// Logs '2' so that a replaced callback can be told from the one it replaced. It ignores
// duringCallback, so a hook set by a test runs from callbackOne alone.
void callbackTwo(void *key)
{
    callbackLog.emplace_back(key, '2');
}

// Counts the theme events that reach it and then runs an optional hook, which lets a test create
// or delete widgets, or look at the host, in the middle of the broadcast.
class ThemeWidget : public QWidget
{
public:
    int themeEvents = 0;
    std::function<void()> onTheme;

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == ThemeChangeEventType) {
            // Raised before the hook, so the count is already right if the hook reads it.
            ++themeEvents;
            if (onTheme)
                onTheme();
        }
        return QWidget::event(event);
    }
};

// A blocks suite that fails its n-th allocation and forwards everything else to the fake host.
struct FailingBlocks
{
    static inline const hostsdk::BlocksSuite *original = nullptr;
    // Counts down to the failing call: 1 fails the next allocation, 3 lets two through first.
    // Below zero it no longer matches, so allocations after the failure are forwarded again.
    static inline int allocationsLeft = 0;

    // The failing call returns before the fake host is reached, so it leaves no entry in
    // host.calls and adds nothing to liveBlocks.
    static hostsdk::Status allocate(std::size_t size, const char *info, void **block)
    {
        if (--allocationsLeft == 0)
            return hostsdk::OutOfMemoryError;
        return original->AllocateBlock(size, info, block);
    }
    // Blocks handed out before the failure belong to the fake host and have to go back to it, or
    // its count of live blocks would not fall.
    static hostsdk::Status free(void *block) { return original->FreeBlock(block); }

    // Static, so the address put into hostSuites().blocks stays valid for the whole swap.
    static inline const hostsdk::BlocksSuite table = {allocate, free};
};

} // namespace

class TestThemeBroadcast : public QObject
{
    Q_OBJECT

private:
    // One host serves all test functions, so its records have to be emptied between them and its
    // settings put back by the test that changes them.
    testing::FakeHost host;

    // Empties the records and the hook but leaves the registrations alone. A test can thus call it
    // halfway and check the next broadcast against the registry it has built up.
    void resetRecords()
    {
        callbackLog.clear();
        duringCallback = nullptr;
        host.calls.clear();
        host.panelIconCalls.clear();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Suites without an application: the registries and the broadcast do not need one.
        QtManager::SetSPBasicSuite(host.basicSuite());
        // Comes after the basic suite is set and before any test, as later tests swap single suite
        // pointers and put back what was acquired here.
        AcquireHostSuites();
        QVERIFY(hostSuites().panel && hostSuites().blocks);
    }

    void init() { resetRecords(); }

    // The registries outlive a test function, so each key and panel a test may have used is taken
    // out here, also after a failed test. Unregistering one that was not registered has to be
    // harmless.
    void cleanup()
    {
        for (void *key : {keyA, keyB, keyC})
            SharedResources::UnregisterDynamicIcon(key);
        for (int index = 0; index < 4; ++index)
            SharedResources::UnregisterPanelIcon(panel(index));
        SharedResources::UnregisterPanelIcon(nullptr);
        // Tests that need widgets raise the dialog count themselves, and an existing application
        // is the sign that they did. Lowering it here keeps the count balanced even when a check
        // ended the test early.
        if (QCoreApplication::instance())
            QtManager::DecreaseDialogCount();
        // Covers every test: whatever path the broadcast took, the host got all its blocks back.
        QCOMPARE(host.liveBlocks, 0);
    }

    void callbacksInKeyOrder()
    {
        // Shows that callbacks run without an application. It also relies on earlier tests having
        // left none behind.
        QVERIFY(!QCoreApplication::instance());
        SharedResources::RegisterDynamicIcon(keyB, callbackOne);
        SharedResources::RegisterDynamicIcon(keyA, callbackOne);
        BroadcastThemeChange();
        QCOMPARE(callbackLog, (std::vector<std::pair<void *, char>> {{keyA, '1'}, {keyB, '1'}}));

        // Another callback for a known key replaces it; a null callback takes the key's away,
        // and an unknown key changes nothing.
        resetRecords();
        // Starting from A and B both on callbackOne, A moves to callbackTwo, B is removed by the
        // null and C does not get an entry, which leaves the single call {A, '2'}.
        SharedResources::RegisterDynamicIcon(keyA, callbackTwo);
        SharedResources::RegisterDynamicIcon(keyB, nullptr);
        SharedResources::RegisterDynamicIcon(keyC, nullptr);
        SharedResources::UnregisterDynamicIcon(keyC);
        BroadcastThemeChange();
        QCOMPARE(callbackLog, (std::vector<std::pair<void *, char>> {{keyA, '2'}}));

        resetRecords();
        // A key removed through a null callback can be registered again, and removing A leaves B
        // as the only call.
        SharedResources::RegisterDynamicIcon(keyB, callbackOne);
        SharedResources::UnregisterDynamicIcon(keyA);
        BroadcastThemeChange();
        QCOMPARE(callbackLog, (std::vector<std::pair<void *, char>> {{keyB, '1'}}));
    }

    void callbackUnregisteringALaterKey()
    {
        SharedResources::RegisterDynamicIcon(keyA, callbackOne);
        SharedResources::RegisterDynamicIcon(keyB, callbackTwo);
        // Runs inside A's callback, before B's turn. The registry changes while the broadcast
        // walks it, and B must then not be called: its plug-in may already be gone.
        duringCallback = [] { SharedResources::UnregisterDynamicIcon(keyB); };
        BroadcastThemeChange();
        QCOMPARE(callbackLog, (std::vector<std::pair<void *, char>> {{keyA, '1'}}));
    }

    void panelIconsHandedToTheHost()
    {
        // Registered out of order and with panel(1) twice, to show that the calls follow the
        // address order and that the later pair, 3 and 4, replaces 1 and 2. The null panel adds no
        // call, so two remain.
        SharedResources::RegisterPanelIcon(panel(2), 5, 6);
        SharedResources::RegisterPanelIcon(panel(1), 1, 2);
        SharedResources::RegisterPanelIcon(panel(1), 3, 4);
        SharedResources::RegisterPanelIcon(nullptr, 7, 8);
        // Registering alone tells the host nothing.
        QCOMPARE(host.callCount("SetIcons"), 0);

        BroadcastThemeChange();
        QCOMPARE(host.panelIconCalls.size(), std::size_t(2));
        QCOMPARE(host.panelIconCalls[0].panel, panel(1));
        QCOMPARE(host.panelIconCalls[0].first, std::vector<std::uint32_t> {3});
        QCOMPARE(host.panelIconCalls[0].second, std::vector<std::uint32_t> {4});
        QCOMPARE(host.panelIconCalls[1].panel, panel(2));
        QCOMPARE(host.panelIconCalls[1].first, std::vector<std::uint32_t> {5});
        QCOMPARE(host.panelIconCalls[1].second, std::vector<std::uint32_t> {6});
        // Each panel takes one block per icon list. Both are allocated before SetIcons and
        // released after it, before the next panel starts, so two panels give ten calls in all.
        const std::vector<std::string> perPanel
            = {"AllocateBlock", "AllocateBlock", "SetIcons", "FreeBlock", "FreeBlock"};
        std::vector<std::string> expected = perPanel;
        expected.insert(expected.end(), perPanel.begin(), perPanel.end());
        QCOMPARE(host.calls, expected);
        QCOMPARE(host.liveBlocks, 0);

        // An unregistered panel keeps what it has: it is simply not called again.
        resetRecords();
        SharedResources::UnregisterPanelIcon(panel(1));
        // panel(3) was not registered, so this must change nothing.
        SharedResources::UnregisterPanelIcon(panel(3));
        QVERIFY(host.calls.empty());
        BroadcastThemeChange();
        QCOMPARE(host.panelIconCalls.size(), std::size_t(1));
        QCOMPARE(host.panelIconCalls[0].panel, panel(2));
    }

    // Without the panel suite the icon step is left out entirely, without even an allocation,
    // while the callbacks still run.
    void withoutPanelSuite()
    {
        SharedResources::RegisterPanelIcon(panel(1), 1, 2);
        SharedResources::RegisterDynamicIcon(keyA, callbackOne);
        const hostsdk::PanelSuite *suite = hostSuites().panel;
        hostSuites().panel = nullptr;
        BroadcastThemeChange();
        // Put back before the checks, because a failing check returns at once and would leave the
        // later tests without the suite.
        hostSuites().panel = suite;
        QVERIFY(host.calls.empty());
        QCOMPARE(callbackLog.size(), std::size_t(1));
    }

    // Every panel needs two allocations, so numbers 1 and 2 belong to the first panel, and 3 and 4
    // to the second. A failure at 3 or 4 therefore comes after one panel has been set.
    void allocationFailure_data()
    {
        QTest::addColumn<int>("failingAllocation");
        QTest::addColumn<int>("panelsSet");
        QTest::newRow("first list of the first panel") << 1 << 0;
        QTest::newRow("second list of the first panel") << 2 << 0;
        QTest::newRow("first list of the second panel") << 3 << 1;
        QTest::newRow("second list of the second panel") << 4 << 1;
    }

    void allocationFailure()
    {
        QFETCH(int, failingAllocation);
        QFETCH(int, panelsSet);
        SharedResources::RegisterPanelIcon(panel(1), 1, 2);
        SharedResources::RegisterPanelIcon(panel(2), 3, 4);
        // A third panel that must not be reached: the error ends the broadcast instead of skipping
        // to the next panel.
        SharedResources::RegisterPanelIcon(panel(3), 5, 6);

        FailingBlocks::original = hostSuites().blocks;
        FailingBlocks::allocationsLeft = failingAllocation;
        hostSuites().blocks = &FailingBlocks::table;
        hostsdk::Status code = hostsdk::NoError;
        // Caught here so that the suite pointer is restored before any check can leave the
        // function.
        try {
            BroadcastThemeChange();
        } catch (const ai::Error &error) {
            code = error.code;
        }
        hostSuites().blocks = FailingBlocks::original;

        QCOMPARE(code, hostsdk::OutOfMemoryError);
        // Matters most for failures 2 and 4, where the first list's block is already held and has
        // to be released while the exception travels out.
        QCOMPARE(host.liveBlocks, 0);
        QCOMPARE(host.panelIconCalls.size(), std::size_t(panelsSet));
    }

    // Here the host itself refuses the very first allocation, so no SetIcons call can follow.
    void allocationFailureOfTheFakeHost()
    {
        SharedResources::RegisterPanelIcon(panel(1), 1, 2);
        host.allocationFails = true;
        QVERIFY_EXCEPTION_THROWN(BroadcastThemeChange(), ai::Error);
        host.allocationFails = false;
        QCOMPARE(host.liveBlocks, 0);
        QCOMPARE(host.callCount("SetIcons"), 0);
    }

    void eventReachesEveryWidget()
    {
        // Gives the widgets below the application they need. They are gone when this function
        // returns, before cleanup lowers the count again.
        QtManager::IncreaseDialogCount();
        ThemeWidget first;
        ThemeWidget second;
        // The steps run in order: callbacks, widget events, panel icons.
        SharedResources::RegisterPanelIcon(panel(1), 1, 2);
        SharedResources::RegisterDynamicIcon(keyA, callbackOne);
        // Starts at -1 so that a callback that did not run cannot pass for one that saw 0 events.
        int eventsBeforeCallback = -1;
        std::unique_ptr<ThemeWidget> fromCallback;
        duringCallback = [&] {
            eventsBeforeCallback = first.themeEvents + second.themeEvents;
            fromCallback = std::make_unique<ThemeWidget>();
        };
        int panelCallsBeforeEvent = -1;
        std::unique_ptr<ThemeWidget> fromEvent;
        first.onTheme = [&] {
            // Reads the host's call count during the event; 0 proves that the icons are handed
            // over after the widgets were told.
            panelCallsBeforeEvent = host.callCount("SetIcons");
            // Creates the widget on the first event only, so a repeated event would not replace
            // the one being checked.
            if (!fromEvent)
                fromEvent = std::make_unique<ThemeWidget>();
        };

        BroadcastThemeChange();
        QCOMPARE(eventsBeforeCallback, 0);
        QCOMPARE(panelCallsBeforeEvent, 0);
        QCOMPARE(host.callCount("SetIcons"), 1);
        QCOMPARE(first.themeEvents, 1);
        QCOMPARE(second.themeEvents, 1);
        // Widgets made by a callback are there for the events; those made by a handler are not.
        QCOMPARE(fromCallback->themeEvents, 1);
        QVERIFY(fromEvent);
        QCOMPARE(fromEvent->themeEvents, 0);
    }

    void widgetDeletedByAnEarlierHandler()
    {
        QtManager::IncreaseDialogCount();
        // QPointer turns null when its widget is deleted, so the handlers and the checks can tell
        // which of the two is left.
        QPointer<ThemeWidget> first = new ThemeWidget;
        QPointer<ThemeWidget> second = new ThemeWidget;
        // Whichever is reached first deletes the other, which is then skipped.
        first->onTheme = [&] { delete second.data(); };
        second->onTheme = [&] { delete first.data(); };
        BroadcastThemeChange();
        // The order in which widgets are reached is not fixed, so the check only asks that exactly
        // one of them is gone.
        QCOMPARE(int(first.isNull()) + int(second.isNull()), 1);
        QPointer<ThemeWidget> survivor = first ? first : second;
        QCOMPARE(survivor->themeEvents, 1);
        // Has no parent to delete it, and must go before cleanup lowers the dialog count.
        delete survivor.data();
    }
};

// Starts without an application object, as the first test requires; tests with widgets get theirs
// through the dialog count.
QTEST_APPLESS_MAIN(TestThemeBroadcast)
#include "tst_themebroadcast.moc"
