// The host's modality ends whenever the dialog stops being shown, whatever the way: hidden,
// destroyed, its parent destroyed, or the application torn down under it. Afterwards no hook is
// left, the host windows are enabled again and take their keys.
#include "ZOVEKQtManager.h"
#include "platform/windows.h"
#include "qtmanager/lifecycle.h"
#include "qtmanager/modality.h"
#include "testing/fakehost.h"
#include "tests/lifecycle/hostloop.h"
#include "tests/modality/modalfixture.h"

#include <QtCore/QPointer>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>

namespace modalitytest {

using namespace ZOVEKQtManager;
using namespace hostwindows;
using namespace platform;
// Qt's Windows headers declare these too, in the global namespace.
using platform::HWND;

class TestModalityEnd : public QObject, public HostFixture
{
    Q_OBJECT

public:
    explicit TestModalityEnd(testing::FakeHost &host) : HostFixture(host) { }

private Q_SLOTS:
    void initTestCase()
    {
        QtManager::SetSPBasicSuite(fake.basicSuite());
        registerHostClasses();
    }

    void init()
    {
        QtManager::IncreaseDialogCount();
        createHostWindows();
    }

    void cleanup()
    {
        if (DialogCount() > 0) {
            destroyHostWindows();
            QtManager::DecreaseDialogCount();
        } else {
            // Torn down already, the dialog's parent with it.
            (void)dialogParent.release();
            DestroyWindow(hostMain);
        }
        hostloop::runUntilTimersDue();
        QVERIFY(!QCoreApplication::instance());
        QVERIFY(!HostModalityHooksInstalled());
    }

    void modalityEndsWhenTheDialogStopsBeingShown_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("hidden") << QStringLiteral("hide");
        QTest::newRow("dialog deleted") << QStringLiteral("deleteDialog");
        QTest::newRow("parent deleted") << QStringLiteral("deleteParent");
        QTest::newRow("application torn down") << QStringLiteral("teardown");
    }

    void modalityEndsWhenTheDialogStopsBeingShown()
    {
        QFETCH(QString, how);
        QPointer<QWidget> parent;
        {
            // A window of another thread makes the library disable its host window.
            ForeignWindow foreign(hostPanel);
            QDialog *dialog = showModalDialog();
            parent = dialogParent.get();
            QVERIFY(HostModalityHooksInstalled());
            QVERIFY(!IsWindowEnabled(hostPanel));
            QVERIFY(!deliver(hostMain, WM_KEYDOWN));

            if (how == QLatin1String("hide")) {
                dialog->hide();
            } else if (how == QLatin1String("deleteDialog")) {
                delete dialog;
                // Without its last child the parent deletes itself, at the host loop's next pass
                // on Windows: the fixture lets go of it.
                (void)dialogParent.release();
            } else if (how == QLatin1String("deleteParent")) {
                dialogParent.reset();
            } else {
                QtManager::DecreaseDialogCount();
                QVERIFY(!QCoreApplication::instance());
                // The parent is the library's: it went with the application.
                QVERIFY(!parent);
            }
            QVERIFY(!HostModalityHooksInstalled());
            QVERIFY(BlockedHostWindows().empty());
            QVERIFY(DisabledHostWindows().empty());
            QVERIFY(IsWindowEnabled(hostPanel));
            QVERIFY(IsWindowEnabled(hostMain));
        }
        QVERIFY(deliver(hostMain, WM_KEYDOWN));
        QVERIFY(deliver(hostPanel, WM_LBUTTONDOWN));
        if (how == QLatin1String("deleteDialog")) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(!parent);
        }
    }

    // A dialog left on the library's parent whose destroyed handler opens a modal dialog while
    // the application goes: not counted, it is refused; counted, it keeps the application and is
    // shown there. Either way no host window is left blocked by a dialog that is not shown.
    void dialogReopenedDuringTheTeardown_data()
    {
        QTest::addColumn<bool>("counted");
        QTest::newRow("not counted") << false;
        QTest::newRow("counted") << true;
    }

    void dialogReopenedDuringTheTeardown()
    {
        QFETCH(bool, counted);
        QDialog *dialog = showModalDialog();
        QPointer<QWidget> leftParent = dialogParent.get();
        QPointer<QWidget> reopenedParent;
        QPointer<QDialog> reopened;
        QObject::connect(dialog, &QObject::destroyed, [&] {
            if (counted)
                QtManager::IncreaseDialogCount();
            reopenedParent = QtManager::GetModalDialogParent(nullptr, true);
            if (!reopenedParent)
                return;
            reopened = new QDialog(reopenedParent, Qt::Dialog);
            reopened->setWindowModality(Qt::ApplicationModal);
            reopened->show();
        });
        if (!counted)
            QTest::ignoreMessage(QtWarningMsg,
                QRegularExpression(QStringLiteral(
                    "^GetModalDialogParent: the Qt application is being torn down")));
        QtManager::DecreaseDialogCount();
        QVERIFY(!leftParent);
        (void)dialogParent.release();
        if (counted) {
            QVERIFY(QCoreApplication::instance());
            QVERIFY(reopened);
            QVERIFY(reopened->isVisible());
            QVERIFY(reopened->windowHandle());
            QCOMPARE(QApplication::activeModalWidget(), reopened.data());
            QVERIFY(HostModalityHooksInstalled());
            QVERIFY(!deliver(hostMain, WM_KEYDOWN));
            // The cleanup deletes it and ends the count.
            dialogParent.reset(reopenedParent.data());
        } else {
            QVERIFY(!reopenedParent);
            QVERIFY(!reopened);
            QVERIFY(!QCoreApplication::instance());
            QVERIFY(!HostModalityHooksInstalled());
            QVERIFY(deliver(hostMain, WM_KEYDOWN));
        }
    }

    // A parent left over after its dialog went is deleted with the application rather than
    // outliving it.
    void lastParentGoesWithTheApplication()
    {
        QPointer<QWidget> parent = QtManager::GetModalDialogParent(nullptr, true);
        QVERIFY(parent);
        QtManager::DecreaseDialogCount();
        QVERIFY(!QCoreApplication::instance());
        QVERIFY(!parent);
    }

    // Asked for before its own increase, while an earlier dialog's deletion is still pending: the
    // deletions it delivers end the last count, and the parent is still made in a live
    // application, which the plug-in's increase then keeps.
    void parentAskedForWhileTheLastDialogGoes()
    {
        auto *earlier = new QDialog;
        QtManager::DecreaseDialogCountLater(earlier);
        earlier->deleteLater();
        QPointer<QWidget> parent = QtManager::GetModalDialogParent(nullptr, true);
        QVERIFY(parent);
        QCOMPARE(DialogCount(), 0u);
        QtManager::IncreaseDialogCount();
        hostloop::runUntilTimersDue();
        QVERIFY(QCoreApplication::instance());
        QVERIFY(parent);
        dialogParent.reset(parent.data());
    }
};

} // namespace modalitytest

int main(int argc, char **argv)
{
    ZOVEKQtManager::testing::FakeHost fake;
    modalitytest::TestModalityEnd test(fake);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_modalityend.moc"
