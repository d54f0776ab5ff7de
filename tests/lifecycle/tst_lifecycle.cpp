// The Qt application's lifecycle: created by the first dialog, destroyed after the last.
#include "ZOVEKQtManager.h"
#include "host/hostsuites.h"
#include "platform/system.h"
#include "qtmanager/lifecycle.h"
#include "testing/fakehost.h"
#include "tests/lifecycle/hostloop.h"

#include <QtCore/QEventLoop>
#include <QtCore/QPointer>
#include <QtCore/QScopeGuard>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtCore/QTranslator>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QStyle>
#include <QtWidgets/QWidget>

#include <cstring>
#include <thread>

using namespace ZOVEKQtManager;

// Counts dialogs from its destructor, as plug-in code run by the application's deletion may.
class DialogCountingChild : public QObject
{
public:
    DialogCountingChild(QObject *parent, int increases, int decreases)
        : QObject(parent), increases(increases), decreases(decreases)
    { }
    ~DialogCountingChild() override
    {
        for (int i = 0; i < increases; ++i)
            QtManager::IncreaseDialogCount();
        for (int i = 0; i < decreases; ++i)
            QtManager::DecreaseDialogCount();
    }

private:
    const int increases;
    const int decreases;
};

// Eats the Destroy event of the objects it filters, as a plug-in's filter may.
class DestroyEater : public QObject
{
protected:
    bool eventFilter(QObject *, QEvent *event) override { return event->type() == QEvent::Destroy; }
};

// Runs function on a thread of its own and waits for it.
template<typename Function>
void onWorker(Function function)
{
    std::thread(function).join();
}

class TestLifecycle : public QObject
{
    Q_OBJECT

private:
    testing::FakeHost host;

    static inline int reentryIncreases = 0;
    static inline int reentryDecreases = 0;
    static inline int reentryCalls = 0;
    static void countDialogsFromCallback(void *)
    {
        ++reentryCalls;
        for (int i = 0; i < reentryIncreases; ++i)
            QtManager::IncreaseDialogCount();
        for (int i = 0; i < reentryDecreases; ++i)
            QtManager::DecreaseDialogCount();
    }

    static bool iconBundleVisible() { return QDir(QStringLiteral(":/HostIcons")).exists(); }
    // Whether the system language has an embedded catalogue (German here, see main).
    static bool translationExpected()
    {
        return !TranslationFileForLocale(QLocale::system()).isEmpty();
    }

private Q_SLOTS:
    void initTestCase() { QtManager::SetSPBasicSuite(host.basicSuite()); }

    void cleanup()
    {
        // Each test leaves the library without an application, also when it failed midway.
        const unsigned int left = DialogCount();
        while (DialogCount() > 0)
            QtManager::DecreaseDialogCount();
        const bool pending = TeardownIsPending();
        hostloop::runUntilTimersDue();
        QCOMPARE(left, 0u);
        QVERIFY(!pending);
        QVERIFY(!QCoreApplication::instance());
    }

    void createdOnFirstIncreaseDestroyedOnLastDecrease()
    {
        QtManager::IncreaseDialogCount();
        QPointer<QCoreApplication> application = QCoreApplication::instance();
        QVERIFY(application);
        QVERIFY(qobject_cast<QApplication *>(application));
        QtManager::IncreaseDialogCount();
        QCOMPARE(QCoreApplication::instance(), application.data());
        QCOMPARE(DialogCount(), 2u);

        QtManager::DecreaseDialogCount();
        QVERIFY(application);
        QtManager::DecreaseDialogCount();
        QVERIFY(!application);
    }

    void applicationIsConfigured()
    {
        QtManager::IncreaseDialogCount();
        QVERIFY(QCoreApplication::testAttribute(Qt::AA_DontCreateNativeWidgetSiblings));
        QVERIFY(QCoreApplication::testAttribute(Qt::AA_UseHighDpiPixmaps));
        QVERIFY(QCoreApplication::testAttribute(Qt::AA_Use96Dpi));
        QVERIFY(!QApplication::isEffectEnabled(Qt::UI_AnimateCombo));
        QVERIFY(!QApplication::isEffectEnabled(Qt::UI_AnimateTooltip));
        QVERIFY(!QApplication::isEffectEnabled(Qt::UI_FadeTooltip));
        QCOMPARE(QApplication::globalStrut(), QSize(0, 0));
        QVERIFY(QApplication::style()->inherits("QAppStyle"));
        // The primary style is owned by the application and dies with it.
        QCOMPARE(GetPrimaryStyleForTest()->parent(), QCoreApplication::instance());
        QVERIFY(iconBundleVisible());
        QCOMPARE(ApplicationTranslator() != nullptr, translationExpected());
        QCOMPARE(QString::fromLatin1(qgetenv("QT_DEVICE_PIXEL_RATIO")), QStringLiteral("1"));
        QtManager::DecreaseDialogCount();
        QVERIFY(!iconBundleVisible());
        QVERIFY(!ApplicationTranslator());
    }

    void recreatedWithoutAcquiringSuitesAgain()
    {
        QtManager::IncreaseDialogCount();
        const size_t acquisitions = host.acquisitions.size();
        QVERIFY(acquisitions > 0);
        QCOMPARE(ApplicationTranslator() != nullptr, translationExpected());
        QtManager::DecreaseDialogCount();

        QtManager::IncreaseDialogCount();
        QVERIFY(QCoreApplication::instance());
        QCOMPARE(host.acquisitions.size(), acquisitions);
        QCOMPARE(ApplicationTranslator() != nullptr, translationExpected());
        if (translationExpected())
            QVERIFY(
                QCoreApplication::translate("QPlatformTheme", "Cancel") != QLatin1String("Cancel"));
        QVERIFY(iconBundleVisible());
        QtManager::DecreaseDialogCount();
    }

    void unbalancedDecreaseIsIgnored()
    {
        QtManager::DecreaseDialogCount();
        QCOMPARE(DialogCount(), 0u);
        QtManager::IncreaseDialogCount();
        QCOMPARE(DialogCount(), 1u);
        QtManager::DecreaseDialogCount();
    }

    void decreaseLaterWithNullObjectDecreasesAtOnce()
    {
        QtManager::IncreaseDialogCount();
        QtManager::IncreaseDialogCount();
        QtManager::DecreaseDialogCountLater(nullptr);
        QCOMPARE(DialogCount(), 1u);
        QVERIFY(!InstanceGuard());
        QtManager::DecreaseDialogCount();
    }

    void decreaseLaterWaitsForDestruction()
    {
        QtManager::IncreaseDialogCount();
        QtManager::IncreaseDialogCount();
        auto *dialog = new QWidget;
        QtManager::DecreaseDialogCountLater(dialog);
        // Installed twice, still one decrease.
        QtManager::DecreaseDialogCountLater(dialog);
        QCOMPARE(DialogCount(), 2u);
        QObject plain;
        QtManager::DecreaseDialogCountLater(&plain);
        QCOMPARE(InstanceGuard()->parent(), nullptr);
        delete dialog;
        QCOMPARE(DialogCount(), 1u);
        QVERIFY(InstanceGuard());
        QtManager::DecreaseDialogCount();
        QVERIFY(!InstanceGuard());
    }

    // Nothing that needs the application aborts the host when there is none.
    void noWidgetOrPixmapWithoutApplication()
    {
        QVERIFY(!QCoreApplication::instance());
        QCOMPARE(QtManager::GetModalDialogParent(nullptr, true), nullptr);
        const QPixmap pixmap = SharedResources::GetBuiltinPixmap(1, nullptr);
        QVERIFY(pixmap.isNull());
        QVERIFY(SharedResources::GetBuiltinIcon(1, nullptr).isNull());
        // The rest answers from the library's own state, or does nothing.
        QtManager::GetPalette(nullptr, QtManager::ControlPaletteDefault);
        QtManager::GetPalette(nullptr, "QLineEdit");
        QtManager::GetControlColor(nullptr, QtManager::ControlColorFrame, true);
        QtManager::IsInDarkMode(nullptr);
        QtManager::GetUIScaleFactor(nullptr);
        QtManager::EnableDebugOption(QtManager::DebugOptionDrawBorders);
        QtManager::DisableDebugOption(QtManager::DebugOptionDrawBorders);
        QtManager::EnableDebugOption(QtManager::DebugOptionNativeWindows);
        QtManager::DisableDebugOption(QtManager::DebugOptionNativeWindows);
        delete QtManager::CreateNativeStyleInstance(nullptr);
        delete QtManager::CreateDVAStyleInstance(nullptr);
        QtManager::IncreaseModalBlockingDialogs();
        QtManager::DecreaseModalBlockingDialogs();
        QVERIFY(!QCoreApplication::instance());
    }

    void plainObjectDecreasesWhenDestroyed()
    {
        QtManager::IncreaseDialogCount();
        QtManager::IncreaseDialogCount();
        {
            // A plain QObject sends no Destroy event; its destroyed signal tells instead.
            QObject plain;
            QtManager::DecreaseDialogCountLater(&plain);
            QtManager::DecreaseDialogCountLater(&plain);
        }
        QCOMPARE(DialogCount(), 1u);
        QtManager::DecreaseDialogCount();
    }

    // How plug-ins let go of their last dialog; each ends inside Qt's event delivery.
    void lastDialogDeletedByQtTearsDownFromTheHostLoop_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("deleteLater, processEvents") << QStringLiteral("processEvents");
        QTest::newRow("deleteLater, sendPostedEvents") << QStringLiteral("sendPostedEvents");
        QTest::newRow("WA_DeleteOnClose, closed in exec") << QStringLiteral("exec");
        QTest::newRow("deleted by the host") << QStringLiteral("delete");
    }

    void lastDialogDeletedByQtTearsDownFromTheHostLoop()
    {
        QFETCH(QString, how);
        QtManager::IncreaseDialogCount();
        QPointer<QCoreApplication> application = QCoreApplication::instance();
        auto *dialog = new QDialog;
        QtManager::DecreaseDialogCountLater(dialog);
        QPointer<QAppInstanceGuard> guard = InstanceGuard();
        if (how == QLatin1String("exec")) {
            dialog->setAttribute(Qt::WA_DeleteOnClose);
            QTimer::singleShot(0, dialog, &QWidget::close);
            dialog->exec();
        } else if (how == QLatin1String("delete")) {
            delete dialog;
        } else {
            if (how == QLatin1String("processEvents")) {
                // As a slot of the dialog does it; the deletion is due at the next pass.
                QMetaObject::invokeMethod(
                    dialog, [dialog] { dialog->deleteLater(); }, Qt::QueuedConnection);
                QCoreApplication::processEvents();
                QCoreApplication::processEvents();
            } else {
                // As GetModalDialogParent and IncreaseModalBlockingDialogs deliver them.
                dialog->deleteLater();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
        }
        // Qt's frames have all returned, and the application with them is still whole.
        QCOMPARE(DialogCount(), 0u);
        QVERIFY(application);
        QVERIFY(guard);
        QVERIFY(TeardownIsPending());
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();

        hostloop::runUntilTimersDue();
        QVERIFY(!application);
        QVERIFY(!guard);
        QVERIFY(!InstanceGuard());
        QVERIFY(!TeardownIsPending());
    }

    void countRisingBeforeTheHostLoopKeepsTheApplication()
    {
        QtManager::IncreaseDialogCount();
        QPointer<QCoreApplication> application = QCoreApplication::instance();
        auto *dialog = new QDialog;
        QtManager::DecreaseDialogCountLater(dialog);
        dialog->deleteLater();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(TeardownIsPending());

        QtManager::IncreaseDialogCount();
        QVERIFY(!TeardownIsPending());
        hostloop::runUntilTimersDue();
        QCOMPARE(QCoreApplication::instance(), application.data());
        QCOMPARE(DialogCount(), 1u);
        // From the host's own code the last decrease tears down at once.
        QtManager::DecreaseDialogCount();
        QVERIFY(!application);
    }

    // The host's loop may be entered from inside Qt (a native modal loop in an event handler):
    // the teardown waits until Qt's frames are gone.
    void teardownWaitsWhileQtRunsAnEventLoop()
    {
        QtManager::IncreaseDialogCount();
        QPointer<QCoreApplication> application = QCoreApplication::instance();
        auto *dialog = new QDialog;
        QtManager::DecreaseDialogCountLater(dialog);
        QEventLoop loop;
        bool aliveInLoop = false;
        QTimer::singleShot(0, &loop, [&] {
            delete dialog;
            hostloop::runUntilTimersDue(false);
            aliveInLoop = application && TeardownIsPending();
            loop.quit();
        });
        loop.exec();
        QVERIFY(aliveInLoop);
        QVERIFY(application);
        hostloop::runUntilTimersDue();
        QVERIFY(!application);
    }

    // A theme callback that the creation's colour scheme refresh runs counts dialogs itself.
    void reentryDuringCreationCounts_data()
    {
        QTest::addColumn<int>("increases");
        QTest::addColumn<int>("decreases");
        QTest::newRow("increase and decrease") << 1 << 1;
        QTest::newRow("increase") << 1 << 0;
    }

    void reentryDuringCreationCounts()
    {
        QFETCH(int, increases);
        QFETCH(int, decreases);
        reentryIncreases = increases;
        reentryDecreases = decreases;
        reentryCalls = 0;
        // A light scheme now; the host's theme is dark at the next creation, whose refresh then
        // broadcasts the theme change.
        QtManager::SetupUIColorScheme(1.0);
        host.themeColors[0] = {1.0, 0.2, 0.2, 0.2};
        SharedResources::RegisterDynamicIcon(this, &TestLifecycle::countDialogsFromCallback);
        QtManager::IncreaseDialogCount();
        SharedResources::UnregisterDynamicIcon(this);
        host.themeColors.clear();
        QCOMPARE(reentryCalls, 1);
        QVERIFY(QCoreApplication::instance());
        QCOMPARE(DialogCount(), unsigned(1 + increases - decreases));
        for (int left = 1 + increases - decreases; left > 0; --left)
            QtManager::DecreaseDialogCount();
        QVERIFY(!QCoreApplication::instance());
        QtManager::SetupUIColorScheme(1.0);
    }

    // An object that the application's deletion destroys counts dialogs from its destructor:
    // the increase warns that no widget can be made then, and once the teardown has returned a
    // dialog it counted has a fresh application.
    void reentryDuringTeardownCounts_data()
    {
        QTest::addColumn<int>("increases");
        QTest::addColumn<int>("decreases");
        QTest::addColumn<bool>("applicationAfter");
        QTest::newRow("increase and decrease") << 1 << 1 << false;
        QTest::newRow("increase") << 1 << 0 << true;
    }

    void reentryDuringTeardownCounts()
    {
        QFETCH(int, increases);
        QFETCH(int, decreases);
        QFETCH(bool, applicationAfter);
        QtManager::IncreaseDialogCount();
        QPointer<QCoreApplication> first = QCoreApplication::instance();
        new DialogCountingChild(first, increases, decreases);
        QTest::ignoreMessage(QtWarningMsg,
            QRegularExpression(QStringLiteral(
                "^IncreaseDialogCount: called while the Qt application is being deleted")));
        QtManager::DecreaseDialogCount();
        QVERIFY(!first);
        // The outer call finished the work: a dialog counted during the teardown has its
        // application.
        QCOMPARE(DialogCount(), unsigned(increases - decreases));
        QCOMPARE(QCoreApplication::instance() != nullptr, applicationAfter);
        if (applicationAfter) {
            QWidget widget;
            widget.show();
        }
        while (DialogCount() > 0)
            QtManager::DecreaseDialogCount();
    }

    void failedCreationLeavesLibraryUsable()
    {
        // A fresh suite whose acquisition throws: nothing is created and nothing is counted.
        HostSuites saved = hostSuites();
        hostSuites() = HostSuites {host.basicSuite()};
        host.throwingSuites.insert(hostsdk::ContextSuiteName);
        QVERIFY_EXCEPTION_THROWN(QtManager::IncreaseDialogCount(), ai::Error);
        QCOMPARE(DialogCount(), 0u);
        QVERIFY(!QCoreApplication::instance());

        // The lock was released: the next increase creates the application.
        host.throwingSuites.clear();
        QtManager::IncreaseDialogCount();
        QVERIFY(QCoreApplication::instance());
        QCOMPARE(DialogCount(), 1u);
        QtManager::DecreaseDialogCount();
        hostSuites() = saved;
    }

    void failedSchemeRefreshLeavesLibraryUsable()
    {
        // A light scheme now; the host's theme turns dark at the next creation, whose refresh then
        // sets a registered panel's icons and fails to allocate the host's id lists.
        QtManager::SetupUIColorScheme(1.0);
        host.themeColors[0] = {1.0, 0.2, 0.2, 0.2};
        host.themeColors[1] = {1.0, 0.9, 0.9, 0.9};
        host.allocationFails = true;
        int panel = 0;
        auto *panelRef = reinterpret_cast<_opaque_AIPanel *>(&panel);
        SharedResources::RegisterPanelIcon(panelRef, 16000, 16001);

        QVERIFY_EXCEPTION_THROWN(QtManager::IncreaseDialogCount(), ai::Error);
        QCOMPARE(DialogCount(), 0u);
        QVERIFY(!QCoreApplication::instance());
        QVERIFY(!ApplicationTranslator());
        QVERIFY(!iconBundleVisible());
        QCOMPARE(host.liveBlocks, 0);

        host.allocationFails = false;
        SharedResources::UnregisterPanelIcon(panelRef);
        QtManager::IncreaseDialogCount();
        QVERIFY(QCoreApplication::instance());
        QCOMPARE(DialogCount(), 1u);
        QtManager::DecreaseDialogCount();
        host.themeColors.clear();
    }

    // However a watched object goes, and from wherever it is watched, it decreases once.
    void watchedObjectDecreasesOnce_data()
    {
        QTest::addColumn<bool>("widget");
        QTest::addColumn<QString>("how");
        QTest::newRow("object watched from its destroyed signal") << false << "destroyed";
        QTest::newRow("widget watched from its destroyed signal") << true << "destroyed";
        QTest::newRow("object watched before and from destroyed") << false << "twice";
        QTest::newRow("widget watched before and from destroyed") << true << "twice";
        QTest::newRow("widget whose Destroy a filter eats") << true << "eaten";
    }

    void watchedObjectDecreasesOnce()
    {
        QFETCH(bool, widget);
        QFETCH(QString, how);
        for (int i = 0; i < 3; ++i)
            QtManager::IncreaseDialogCount();
        QObject *object = widget ? new QWidget : new QObject;
        DestroyEater eater;
        if (how == QLatin1String("eaten")) {
            QtManager::DecreaseDialogCountLater(object);
            // Installed later, so it sees the event first.
            object->installEventFilter(&eater);
        } else {
            if (how == QLatin1String("twice"))
                QtManager::DecreaseDialogCountLater(object);
            QObject::connect(object, &QObject::destroyed,
                [object] { QtManager::DecreaseDialogCountLater(object); });
        }
        delete object;
        QCOMPARE(DialogCount(), 2u);
        QtManager::DecreaseDialogCount();
        QtManager::DecreaseDialogCount();
    }

    // An object watched for an application that is gone does not count for the next one.
    void watchOfAnEarlierApplicationEndsWithoutADecrease()
    {
        QtManager::IncreaseDialogCount();
        QObject survivor;
        QtManager::DecreaseDialogCountLater(&survivor);
        QtManager::DecreaseDialogCount();
        QVERIFY(!QCoreApplication::instance());
        QtManager::IncreaseDialogCount();
        // Watched again by the new guard: still one decrease, for the new count only.
        auto *again = new QObject;
        QtManager::DecreaseDialogCountLater(again);
        QtManager::IncreaseDialogCount();
        QtManager::DecreaseDialogCountLater(&survivor);
        delete again;
        QCOMPARE(DialogCount(), 1u);
        QtManager::DecreaseDialogCount();
        QVERIFY(!QCoreApplication::instance());
    }

    // A program that made its own application (a Qt-based tool, a program using the style
    // plugin) may count dialogs too: the library tears down only what it made.
    void programsOwnApplicationIsLeftAlone_data()
    {
        QTest::addColumn<bool>("later");
        QTest::newRow("decrease") << false;
        QTest::newRow("decrease when a dialog goes") << true;
    }

    void programsOwnApplicationIsLeftAlone()
    {
        QFETCH(bool, later);
        // The program's own arguments, with the platform plug-ins found where the library's are.
        static QByteArray pluginPath;
        pluginPath = QFile::encodeName(
            QFileInfo(QString::fromLocal8Bit(qgetenv("ZOVEK_TEST_EXECUTABLE"))).absolutePath()
            + QStringLiteral("/platforms"));
        static char program[] = "program";
        static char option[] = "-platformpluginpath";
        static char *argv[] = {program, option, pluginPath.data(), nullptr};
        static int argc = 3;
        auto *own = new QApplication(argc, argv);
        QPointer<QCoreApplication> application = own;

        QtManager::IncreaseDialogCount();
        QCOMPARE(QCoreApplication::instance(), static_cast<QCoreApplication *>(own));
        if (later) {
            auto *dialog = new QDialog;
            QtManager::DecreaseDialogCountLater(dialog);
            delete dialog;
        } else {
            QtManager::DecreaseDialogCount();
        }
        hostloop::runUntilTimersDue();
        QCOMPARE(DialogCount(), 0u);
        QVERIFY(application);
        {
            // The program's next widget.
            QWidget widget;
            widget.show();
            QCoreApplication::processEvents();
        }
        delete own;
    }

    // A worker's increase only counts; the interface thread (the one that handed over the basic
    // suite here) makes the application at its own increase.
    void firstIncreaseOnAWorkerLeavesTheCreationToTheInterfaceThread()
    {
        QTest::ignoreMessage(QtWarningMsg,
            QRegularExpression(QStringLiteral("^IncreaseDialogCount: called on a thread other")));
        onWorker([] { QtManager::IncreaseDialogCount(); });
        QVERIFY(!QCoreApplication::instance());
        QCOMPARE(DialogCount(), 1u);

        QtManager::IncreaseDialogCount();
        QVERIFY(QCoreApplication::instance());
        QCOMPARE(QCoreApplication::instance()->thread(), QThread::currentThread());
        QCOMPARE(DialogCount(), 2u);
        {
            QWidget widget;
            widget.show();
            QCoreApplication::processEvents();
        }
        // Further increases of a worker count without a word.
        onWorker([] { QtManager::IncreaseDialogCount(); });
        QCOMPARE(DialogCount(), 3u);
        QtManager::DecreaseDialogCount();
        QtManager::DecreaseDialogCount();
        QtManager::DecreaseDialogCount();
        QVERIFY(!QCoreApplication::instance());
    }

    // A worker's calls keep to their thread: no widget made there, and a dialog of the interface
    // thread watched from the worker decreases once when it goes.
    void workerCallsKeepToTheirThread()
    {
        QtManager::IncreaseDialogCount();
        QtManager::IncreaseDialogCount();
        QTest::ignoreMessage(QtWarningMsg,
            QRegularExpression(QStringLiteral("^GetModalDialogParent: called on a thread other")));
        QPointer<QWidget> parent;
        bool asked = false;
        onWorker([&] {
            parent = QtManager::GetModalDialogParent(nullptr, true);
            asked = true;
        });
        QVERIFY(asked);
        QVERIFY(!parent);
        auto *dialog = new QDialog;
        onWorker([dialog] {
            QtManager::DecreaseDialogCountLater(dialog);
            QtManager::DecreaseDialogCountLater(dialog);
        });
        QCOMPARE(DialogCount(), 2u);
        delete dialog;
        QCOMPARE(DialogCount(), 1u);
        QtManager::DecreaseDialogCount();
        QVERIFY(!QCoreApplication::instance());
    }

    // A worker's last decrease leaves the teardown to the interface thread, which finds it in its
    // event queue, also while it runs an event loop, and runs it from the host's loop.
    void lastDecreaseOnAWorkerTearsDownOnTheInterfaceThread_data()
    {
        QTest::addColumn<bool>("duringExec");
        QTest::newRow("from the host's code") << false;
        QTest::newRow("while the interface thread runs exec") << true;
    }

    void lastDecreaseOnAWorkerTearsDownOnTheInterfaceThread()
    {
        QFETCH(bool, duringExec);
        QtManager::IncreaseDialogCount();
        QPointer<QCoreApplication> application = QCoreApplication::instance();
        bool aliveAfterWorker = false;
        if (duringExec) {
            QEventLoop loop;
            QTimer::singleShot(0, &loop, [&] {
                onWorker([] { QtManager::DecreaseDialogCount(); });
                aliveAfterWorker = application;
                QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
            });
            loop.exec();
        } else {
            onWorker([] { QtManager::DecreaseDialogCount(); });
            aliveAfterWorker = application;
            QCoreApplication::sendPostedEvents();
        }
        QVERIFY(aliveAfterWorker);
        QVERIFY(application);
        QVERIFY(TeardownIsPending());
        hostloop::runUntilTimersDue();
        QVERIFY(!application);
    }

    // A waiting teardown whose thread timer could not be made runs once timers work again: tried
    // again by the library, or at the next decrease from the host's code.
    void teardownRunsAfterItsTimerCouldNotBeMade_data()
    {
        QTest::addColumn<bool>("nextDecrease");
        QTest::newRow("tried again") << false;
        QTest::newRow("at the next decrease") << true;
    }

    void teardownRunsAfterItsTimerCouldNotBeMade()
    {
#if defined(_WIN32)
        QSKIP("Only the simulated desktop can make SetTimer fail");
#else
        QFETCH(bool, nextDecrease);
        QtManager::IncreaseDialogCount();
        QPointer<QCoreApplication> application = QCoreApplication::instance();
        auto *dialog = new QDialog;
        QtManager::DecreaseDialogCountLater(dialog);
        platform::sim::setTimersFail(true);
        // Timers work again also when a check below fails.
        const auto restore = qScopeGuard([] { platform::sim::setTimersFail(false); });
        delete dialog;
        QVERIFY(TeardownIsPending());
        if (!nextDecrease) {
            // Tries while timers still fail change nothing.
            QTest::qWait(100);
            hostloop::runUntilTimersDue(false);
        }
        platform::sim::setTimersFail(false);
        QVERIFY(application);
        if (nextDecrease) {
            QtManager::DecreaseDialogCount();
            QVERIFY(!application);
        } else {
            QTRY_VERIFY((hostloop::runUntilTimersDue(), application.isNull()));
        }
        QVERIFY(!TeardownIsPending());
#endif
    }

    void pluginPathNextToLibrary()
    {
        QtManager::IncreaseDialogCount();
        const QString path = QString::fromLocal8Bit(PlatformPluginPath());
        QtManager::DecreaseDialogCount();
        // This test links the library statically: its module is the test executable.
        const QFileInfo executable(QString::fromLocal8Bit(qgetenv("ZOVEK_TEST_EXECUTABLE")));
        QCOMPARE(QDir::fromNativeSeparators(path),
            executable.absolutePath() + QStringLiteral("/platforms"));
    }

    void pluginPathFromModuleFileName_data()
    {
        QTest::addColumn<QByteArray>("moduleFileName");
        QTest::addColumn<QByteArray>("expected");
        const char s = platform::PathSeparator;
        QTest::newRow("folder") << QByteArray("host") + s + "ZOVEK.dll"
                                << QByteArray("host") + s + "platforms";
        QTest::newRow("nested") << QByteArray("a") + s + "b" + s + "lib.so"
                                << QByteArray("a") + s + "b" + s + "platforms";
        QTest::newRow("no separator") << QByteArray("library") << QByteArray("libraryplatforms");
        QTest::newRow("empty") << QByteArray() << QByteArray("platforms");
    }

    void pluginPathFromModuleFileName()
    {
        QFETCH(QByteArray, moduleFileName);
        QFETCH(QByteArray, expected);
        char buffer[PluginPathBufferSize] = {};
        std::strncpy(buffer, moduleFileName.constData(), ModuleFileNameLimit);
        MakePlatformPluginPath(buffer);
        QCOMPARE(QByteArray(buffer), expected);
    }

    void longModuleFileNameFitsTheBuffer()
    {
        // The module name is fetched with a limit that leaves room for "platforms".
        QByteArray longName(400, 'x');
        char buffer[PluginPathBufferSize] = {};
        std::memcpy(buffer, longName.constData(), ModuleFileNameLimit - 1);
        MakePlatformPluginPath(buffer);
        QCOMPARE(std::strlen(buffer), size_t(ModuleFileNameLimit - 1 + 9));
        QVERIFY(std::strlen(buffer) < size_t(PluginPathBufferSize));
    }

private:
    static QObject *GetPrimaryStyleForTest();
};

#include "spectrumstyle/qspectrumstyle.h"

QObject *TestLifecycle::GetPrimaryStyleForTest()
{
    return GetPrimaryStyle();
}

int main(int argc, char **argv)
{
    // Offer a translation so that the translator's set-up is visible in every cycle (the system
    // locale of Windows is not set from the environment).
    qputenv("LC_ALL", "de_DE.UTF-8");
    qputenv("ZOVEK_TEST_EXECUTABLE",
        QFileInfo(QString::fromLocal8Bit(argv[0])).absoluteFilePath().toLocal8Bit());
    TestLifecycle test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_lifecycle.moc"
