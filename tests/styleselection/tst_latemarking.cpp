// MakeDVAStyleAware on a subtree that the application style polished already (the event loop has
// run, the dialog is shown) takes effect: the subtree is polished again in the chosen look.
#include "ZOVEKQtManager.h"
#include "spectrumstyle/qspectrumstyle.h"
#include "testing/fakehost.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QPushButton>

using namespace ZOVEKQtManager;

class TestLateMarking : public QObject
{
    Q_OBJECT

private:
    testing::FakeHost host;

    static bool hostLook(const QWidget *widget)
    {
        return qobject_cast<QSpectrumStyle *>(widget->style()) != nullptr;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QtManager::SetSPBasicSuite(host.basicSuite());
        QtManager::IncreaseDialogCount();
    }

    void cleanupTestCase() { QtManager::DecreaseDialogCount(); }

    void markingAPolishedSubtree()
    {
        QDialog dialog;
        auto *button = new QPushButton(QStringLiteral("OK"), &dialog);
        dialog.show();
        QCoreApplication::processEvents();
        QVERIFY(button->testAttribute(Qt::WA_WState_Polished));
        QVERIFY(!hostLook(&dialog));
        QVERIFY(!hostLook(button));

        QtManager::MakeDVAStyleAware(&dialog, true);
        QVERIFY(hostLook(&dialog));
        QVERIFY(hostLook(button));

        // And back: the subtree returns to the application's native look.
        QtManager::MakeDVAStyleAware(&dialog, false);
        QVERIFY(!hostLook(&dialog));
        QVERIFY(!hostLook(button));
        QCOMPARE(button->style(), QApplication::style());
    }
};

QTEST_APPLESS_MAIN(TestLateMarking)
#include "tst_latemarking.moc"
