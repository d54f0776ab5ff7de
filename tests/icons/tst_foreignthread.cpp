// Calls of the public interface from a thread other than the Qt application's. While the
// application's thread switches between light and dark, the icon and pixmap calls and the keyboard
// registrations are refused with a warning and an empty answer, the resource bytes and the icon
// registrations work from any thread. The QtManager calls that read or change the scheme, the
// styles, widgets or debug options are refused with a warning and an empty answer too, and change
// nothing.
#include "ZOVEKQtManager.h"
#include "colorscheme/uicolorscheme.h"
#include "hostsdk/hostsdk.h"
#include "input/handlerregistry.h"
#include "testing/fakehost.h"

#include <QtCore/QMutex>
#include <QtCore/QMutexLocker>
#include <QtCore/QStringList>
#include <QtTest/QtTest>
#include <QtWidgets/QDialog>
#include <QtWidgets/QPushButton>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <thread>

using namespace ZOVEKQtManager;

namespace {

// The icon calls and the resource call share this id, so it has to name an entry whose bytes and
// image both exist; otherwise the checks on the application's own thread would fail too.
constexpr int InfoId = 16000;
// The two brightness values must fall on opposite sides of the library's threshold: the tests
// expect DarkMode to be true after 0.1 and count on a real change when switching to 1.0 and back.
constexpr double DarkBrightness = 0.1;
constexpr double LightBrightness = 1.0;
// Serves as the loop length, as the exact number of refusals expected and as the number of icon
// keys registered.
constexpr int ForeignCalls = 300;

// The warnings of every thread, kept while a test case watches them.
QMutex WarningsLock;
QStringList Warnings;
QtMessageHandler PreviousHandler = nullptr;

// The library's refusals are counted, not logged: hundreds of them would hit Qt Test's limit.
void collectWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // The lock is held only while the list is touched. It is released before the message is passed
    // on, so the previous handler never runs under it. Warnings without the word "refused" are
    // both recorded and forwarded.
    if (type == QtWarningMsg) {
        const QMutexLocker locker(&WarningsLock);
        Warnings.append(message);
        if (message.contains(QLatin1String("refused")))
            return;
    }
    PreviousHandler(type, context, message);
}

// Counts the recorded warnings that hold both the function's name and the word "refused". The
// search is case-sensitive, so "RegisterKeyboardInputHandler" does not match a warning about
// "UnregisterKeyboardInputHandler", whose r is small.
int refusalsOf(const char *function)
{
    const QMutexLocker locker(&WarningsLock);
    int count = 0;
    for (const QString &warning : qAsConst(Warnings))
        count += warning.contains(QLatin1String(function)) && warning.contains("refused");
    return count;
}

// Runs work on a thread of its own while this thread flips the scheme between light and dark
// (which drops the icon cache and broadcasts the change) and fills the cache again.
template<typename Work>
void whileSchemeFlips(Work work)
{
    // Atomic because the worker sets it while this thread polls it. If the work ends before the
    // first poll, the loop below does not run at all, so callers cannot count on a flip having
    // happened.
    std::atomic<bool> done {false};
    std::thread worker([&] {
        work();
        done = true;
    });
    bool dark = false;
    // The first pass goes to dark and each further one to the opposite scheme. Which scheme is
    // left at the end depends on timing, so a test that needs a certain one sets it again
    // afterwards.
    while (!done) {
        dark = !dark;
        QtManager::SetupUIColorScheme(dark ? DarkBrightness : LightBrightness);
        SharedResources::GetBuiltinIcon(InfoId, nullptr);
    }
    // Once joined, the worker has finished all its writes, so callers may read what it captured by
    // reference without a lock.
    worker.join();
}

enum class IconCall { GetIcon, GetPixmap, AddIcon };

// A plain int is enough, because the tests reset and read it only after their worker threads have
// been joined.
int DynamicCalls = 0;
void countDynamicCall(void *)
{
    ++DynamicCalls;
}

void ignoreKey(InputHandlerManager::KeyboardInputClass, InputHandlerManager::KeyboardInput, void *)
{ }

} // namespace

// Lets the enum travel through the QVariant behind a test data column. The macro specialises a Qt
// template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(IconCall)

class TestForeignThread : public QObject
{
    Q_OBJECT

private:
    testing::FakeHost host;

private Q_SLOTS:
    void initTestCase()
    {
        // The scheme follows the brightness given, not the host's theme colours.
        host.missingSuites.insert(hostsdk::UIThemeSuiteName);
        // Comes after the theme suite has been marked as missing, so no lookup by the library can
        // find that suite first.
        QtManager::SetSPBasicSuite(host.basicSuite());
        // Qt returns the handler that was active before, which collectWarnings needs for
        // everything it does not swallow.
        PreviousHandler = qInstallMessageHandler(collectWarnings);
    }

    void init()
    {
        // Balanced by the decrease in cleanup, which Qt Test also runs after a test function or
        // data row that failed.
        QtManager::IncreaseDialogCount();
        // Locked only after the library call above: a warning raised there would enter
        // collectWarnings, which takes the same non-recursive mutex. Clearing here makes the
        // refusal counts start from zero for each data row.
        const QMutexLocker locker(&WarningsLock);
        Warnings.clear();
    }

    void cleanup() { QtManager::DecreaseDialogCount(); }

    void iconCallsAreRefused_data()
    {
        QTest::addColumn<IconCall>("call");
        // Holds the name as it appears in the warning text, since refusalsOf searches for it.
        QTest::addColumn<QByteArray>("function");
        QTest::newRow("GetBuiltinIcon") << IconCall::GetIcon << QByteArray("GetBuiltinIcon");
        QTest::newRow("GetBuiltinPixmap") << IconCall::GetPixmap << QByteArray("GetBuiltinPixmap");
        QTest::newRow("AddBuiltinIcon") << IconCall::AddIcon << QByteArray("AddBuiltinIcon");
    }

    void iconCallsAreRefused()
    {
        QFETCH(IconCall, call);
        QFETCH(QByteArray, function);
        // Counts the calls that gave back something other than an empty answer.
        std::atomic<int> answered {0};
        whileSchemeFlips([&] {
            for (int i = 0; i < ForeignCalls; ++i) {
                bool made = false;
                switch (call) {
                case IconCall::GetIcon:
                    made = !SharedResources::GetBuiltinIcon(InfoId, nullptr).isNull();
                    break;
                case IconCall::GetPixmap:
                    made = !SharedResources::GetBuiltinPixmap(InfoId, nullptr).isNull();
                    break;
                // This call can show success in two ways, by its return value and by filling the
                // icon passed in. Either one counts as an answer, so a call that reports failure
                // but still changes the icon is caught.
                case IconCall::AddIcon: {
                    QIcon icon;
                    made = SharedResources::AddBuiltinIcon(
                        icon, InfoId, nullptr, QIcon::Normal, QIcon::Off);
                    made = made || !icon.isNull();
                    break;
                }
                }
                answered += made;
            }
        });
        QCOMPARE(answered.load(), 0);
        // Exactly one warning per call: 300 calls, 300 refusals. In the GetBuiltinIcon row the
        // application's thread calls the same function while it flips the scheme, so a refusal
        // there would push the count above 300.
        QCOMPARE(refusalsOf(function.constData()), ForeignCalls);
        // The application's own thread is served as ever.
        QVERIFY(!SharedResources::GetBuiltinIcon(InfoId, nullptr).isNull());
        QVERIFY(!SharedResources::GetBuiltinPixmap(InfoId, nullptr).isNull());
    }

    void qtManagerCallsAreRefused_data()
    {
        // Each name is both the key into the map of calls and the text looked for in the warning.
        // A name added here needs an entry in that map, because at() throws for an unknown key,
        // and on the worker thread that would end the program.
        QTest::addColumn<QByteArray>("function");
        for (const char *name :
            {"SetupUIColorScheme", "UpdateUIColorScheme", "MakeDVAStyleAware", "ForceRepolish",
                "CreateDVAStyleInstance", "CreateNativeStyleInstance", "IsDVAStyleAware",
                "IsOnNonModalDialog", "GetPalette", "GetControlColor", "IsInDarkMode",
                "EnableDebugOption", "IncreaseModalBlockingDialogs", "GetUIScaleFactor"})
            QTest::newRow(name) << QByteArray(name);
    }

    void qtManagerCallsAreRefused()
    {
        QFETCH(QByteArray, function);
        // Starts from dark, so that a light scheme set by the worker would be visible in DarkMode.
        QtManager::SetupUIColorScheme(DarkBrightness);
        QDialog dialog;
        auto *button = new QPushButton(QStringLiteral("OK"), &dialog);
        QtManager::MakeDVAStyleAware(&dialog, true);
        // The dialog is never shown, so the polishing that showing would bring is requested here,
        // before the palette is read.
        dialog.ensurePolished();
        // This is what a served GetPalette call answers for the button. The entry in the map
        // compares with it, so a refusal has to answer a different palette.
        const QPalette schemePalette = QtManager::GetPalette(button, nullptr);
        // Without this starting point, a false from IsInDarkMode on the worker would not tell a
        // refusal from a true answer.
        QVERIFY(QtManager::IsInDarkMode(button));

        // Each call answers what a refusal answers, or reports a change it made.
        const std::map<QByteArray, std::function<bool()>> calls {
            {"SetupUIColorScheme",
                [] {
                    QtManager::SetupUIColorScheme(LightBrightness);
                    return !UIColorScheme::DarkMode;
                }},
            {"UpdateUIColorScheme",
                [] {
                    QtManager::UpdateUIColorScheme();
                    return !UIColorScheme::DarkMode;
                }},
            {"MakeDVAStyleAware",
                [button] {
                    QtManager::MakeDVAStyleAware(button, false);
                    // Only an explicit false counts as a change. An unset property gives an
                    // invalid QVariant and is read as untouched.
                    const QVariant aware = button->property("_zovek_dvagui_style");
                    return aware.isValid() && !aware.toBool();
                }},
            {"ForceRepolish",
                [button] {
                    // The call returns nothing to judge by, so the entry reports false, and the
                    // warning counted at the end is what shows the refusal.
                    QtManager::ForceRepolish(button);
                    return false;
                }},
            {"CreateDVAStyleInstance",
                [] {
                    // The pointer takes ownership, so a style that was created after all is freed
                    // when the lambda returns.
                    std::unique_ptr<QStyle> style(QtManager::CreateDVAStyleInstance(nullptr));
                    return style != nullptr;
                }},
            {"CreateNativeStyleInstance",
                [] {
                    std::unique_ptr<QStyle> style(QtManager::CreateNativeStyleInstance(nullptr));
                    return style != nullptr;
                }},
            {"IsDVAStyleAware", [button] { return QtManager::IsDVAStyleAware(button); }},
            {"IsOnNonModalDialog", [button] { return QtManager::IsOnNonModalDialog(button); }},
            {"GetPalette",
                [button, schemePalette] {
                    return QtManager::GetPalette(button, nullptr) == schemePalette;
                }},
            {"GetControlColor",
                [button] {
                    // A default-constructed QColor is invalid, which is the empty answer expected
                    // here.
                    return QtManager::GetControlColor(button, QtManager::ControlColorFrame, true)
                        .isValid();
                }},
            {"IsInDarkMode", [button] { return QtManager::IsInDarkMode(button); }},
            {"EnableDebugOption",
                [] {
                    QtManager::EnableDebugOption(QtManager::DebugOptionDrawBorders);
                    return false;
                }},
            {"GetUIScaleFactor", [button] { return QtManager::GetUIScaleFactor(button) != 1.0; }},
            {"IncreaseModalBlockingDialogs",
                [] {
                    QtManager::IncreaseModalBlockingDialogs();
                    return false;
                }},
        };
        // Starts as true, so the check fails unless the call really ran and stored false. The join
        // makes reading this plain bool on the test's thread well defined.
        bool answered = true;
        std::thread worker([&] { answered = calls.at(function)(); });
        worker.join();
        QVERIFY(!answered);
        QCOMPARE(refusalsOf(function.constData()), 1);
        QVERIFY(UIColorScheme::DarkMode);
        // The style was requested for the dialog, and the button counts as aware through it. The
        // worker's attempt to switch the button off must not have changed that.
        QVERIFY(QtManager::IsDVAStyleAware(button));
    }

    void resourceBytesFromAnyThread()
    {
        int flags = 0;
        char *expected = nullptr;
        const std::uint64_t expectedSize
            = SharedResources::GetBuiltinResource(InfoId, flags, expected);
        // An empty resource would make the byte comparison below succeed without comparing
        // anything.
        QVERIFY(expectedSize > 0);
        std::atomic<int> differing {0};
        whileSchemeFlips([&] {
            for (int i = 0; i < ForeignCalls; ++i) {
                int foreignFlags = 0;
                char *data = nullptr;
                const std::uint64_t size
                    = SharedResources::GetBuiltinResource(InfoId, foreignFlags, data);
                // The order matters: memcmp runs only when the sizes agree, so it never reads past
                // the shorter buffer. The whole condition adds 0 or 1 to the counter.
                differing += size != expectedSize || foreignFlags != flags
                    || std::memcmp(data, expected, size) != 0;
                std::free(data);
            }
        });
        // Freed only after the worker has been joined, as the worker compares against this buffer
        // until its last pass.
        std::free(expected);
        QCOMPARE(differing.load(), 0);
    }

    // Registrations made on another thread during the broadcasts are the ones that count after.
    void iconRegistrationsFromAnotherThread()
    {
        // Only the addresses are used, as 300 distinct registration keys. Static storage keeps
        // them valid even when a failed check leaves the function while a key is still registered.
        static int keys[ForeignCalls];
        // Just a handle to recognise in the host's recorded calls; the test reads nothing through
        // it.
        auto *panel = reinterpret_cast<_opaque_AIPanel *>(&keys[0]);
        whileSchemeFlips([&] {
            for (int &key : keys) {
                SharedResources::RegisterDynamicIcon(&key, &countDynamicCall);
                SharedResources::RegisterPanelIcon(panel, 1, 2);
            }
            // Starts at 1, so 299 of the 300 keys are removed and keys[0] stays registered.
            for (int i = 1; i < ForeignCalls; ++i)
                SharedResources::UnregisterDynamicIcon(&keys[i]);
        });
        // The flipping may have ended on either scheme. Going to light first makes the switch to
        // dark below a real change, and the counters are cleared in between so that they hold a
        // single broadcast.
        QtManager::SetupUIColorScheme(LightBrightness);
        DynamicCalls = 0;
        host.panelIconCalls.clear();
        QtManager::SetupUIColorScheme(DarkBrightness);
        QCOMPARE(DynamicCalls, 1);
        // The same panel was registered 300 times, yet the host is called once for it: repeated
        // registrations replace each other instead of adding up.
        QCOMPARE(host.panelIconCalls.size(), size_t(1));
        QCOMPARE(host.panelIconCalls[0].panel, reinterpret_cast<hostsdk::PanelRef>(panel));

        std::thread([&] {
            SharedResources::UnregisterDynamicIcon(&keys[0]);
            SharedResources::UnregisterPanelIcon(panel);
        }).join();
        DynamicCalls = 0;
        host.panelIconCalls.clear();
        // Dark to light is a change again, so a registration that had survived would be called
        // here.
        QtManager::SetupUIColorScheme(LightBrightness);
        QCOMPARE(DynamicCalls, 0);
        QVERIFY(host.panelIconCalls.empty());
    }

    void keyboardRegistrationsAreRefused()
    {
        int context = 0;
        // Runs one call on a new thread, waits for it and returns its result. The result starts as
        // true, so a false can only come from the call itself.
        const auto foreign = [&](auto call) {
            bool result = true;
            std::thread([&] { result = call(); }).join();
            return result;
        };
        const auto registerThere = [&] {
            return InputHandlerManager::RegisterKeyboardInputHandler(2, &ignoreKey, &context);
        };
        const auto unregisterThere = [&] {
            return InputHandlerManager::UnregisterKeyboardInputHandler(&ignoreKey, &context);
        };

        // Before the first registration the application's thread is the one.
        QVERIFY(!foreign(registerThere));
        QVERIFY(HandlerRegistry().empty());
        QCOMPARE(refusalsOf("RegisterKeyboardInputHandler"), 1);

        // Then the thread whose raw-input window calls the handlers.
        QVERIFY(InputHandlerManager::RegisterKeyboardInputHandler(2, &ignoreKey, &context));
        QVERIFY(!foreign(registerThere));
        QVERIFY(!foreign(unregisterThere));
        // Still one entry: the refused registration added none, and the refused removal, though it
        // named the right handler and context, took none away.
        QCOMPARE(HandlerRegistry().size(), size_t(1));
        QCOMPARE(refusalsOf("UnregisterKeyboardInputHandler"), 1);
        QVERIFY(InputHandlerManager::UnregisterKeyboardInputHandler(&ignoreKey, &context));
        QVERIFY(HandlerRegistry().empty());
    }
};

// This main creates no application object, so the one that the dialog and the pixmaps need has to
// come from the library calls in initTestCase and init.
QTEST_APPLESS_MAIN(TestForeignThread)
#include "tst_foreignthread.moc"
