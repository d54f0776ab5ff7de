// MakeDVAStyleAware on a subtree that the application style polished already (the event loop has
// run, the dialog is shown) takes effect: the subtree is polished again in the chosen look.
#include "ZOVEKQtManager.h"
#include "spectrumstyle/combopopupdelegate.h"
#include "spectrumstyle/qspectrumstyle.h"
#include "testing/fakehost.h"

#include <QtTest/QtTest>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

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

    // A combo box of a marked dialog opens its first popup with the host look's rows, as tall as
    // every later one, whether the dialog was marked before its widgets were added or after.
    void comboPopupOfAMarkedDialog_data()
    {
        QTest::addColumn<bool>("markedFirst");
        QTest::newRow("marked, then built") << true;
        QTest::newRow("built, then marked") << false;
    }

    void comboPopupOfAMarkedDialog()
    {
        QFETCH(bool, markedFirst);
        constexpr int items = 4;
        QDialog dialog;
        if (markedFirst)
            QtManager::MakeDVAStyleAware(&dialog, true);
        auto *layout = new QVBoxLayout(&dialog);
        auto *combo = new QComboBox;
        for (int i = 0; i < items; ++i)
            combo->addItem(QStringLiteral("Item %1").arg(i));
        layout->addWidget(combo);
        if (!markedFirst)
            QtManager::MakeDVAStyleAware(&dialog, true);
        dialog.show();
        QCoreApplication::processEvents();
        QVERIFY(hostLook(combo));

        const auto popupHeight = [combo] {
            combo->showPopup();
            const int height = combo->view()->parentWidget()->height();
            combo->hidePopup();
            return height;
        };
        const int first = popupHeight();
        QVERIFY(dynamic_cast<QSpectrumStyle::ComboPopupDelegate *>(combo->view()->itemDelegate()));
        QCOMPARE(combo->view()->verticalScrollMode(), QAbstractItemView::ScrollPerPixel);
        QCOMPARE(popupHeight(), first);
        QVERIFY(first >= items * combo->view()->sizeHintForRow(0));
    }
};

QTEST_APPLESS_MAIN(TestLateMarking)
#include "tst_latemarking.moc"
