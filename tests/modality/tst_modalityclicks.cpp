// The user's clicks on host windows while a plug-in dialog is modal over them: the dialog comes
// to the front, or its caption flashes when it is there already; the press never reaches the
// host, the release does. Clicks and caption flashes exist only on the simulated desktop.
#include "ZOVEKQtManager.h"
#include "platform/sim/desktopcontrol.h"
#include "qtmanager/modality.h"
#include "testing/fakehost.h"
#include "tests/modality/hostwindows.h"

#include <QtTest/QtTest>
#include <QtWidgets/QDialog>

using namespace ZOVEKQtManager;
using namespace hostwindows;
using namespace platform;

class TestModalityClicks : public QObject
{
    Q_OBJECT

public:
    explicit TestModalityClicks(testing::FakeHost &host) : fake(host) { }

private Q_SLOTS:
    void initTestCase();
    void clickOnHostBringsDialogForwardOrFlashes();

private:
    testing::FakeHost &fake;
};

void TestModalityClicks::initTestCase()
{
    registerHostClass(u"illustrator");
}

void TestModalityClicks::clickOnHostBringsDialogForwardOrFlashes()
{
    HWND hostMain = createHostWindow(u"illustrator", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND hostPanel = createHostWindow(u"illustrator", WS_CHILD | WS_VISIBLE, hostMain);
    fake.appWindow = hostMain;
    std::unique_ptr<QWidget> parent(QtManager::GetModalDialogParent(nullptr, true));
    auto *dialog = new QDialog(parent.get(), Qt::Dialog);
    dialog->setWindowModality(Qt::ApplicationModal);
    HWND native = nativeWindow(dialog);
    dialog->show();
    QCOMPARE(GetForegroundWindow(), hostMain);
    SetCursor(LoadCursorW(nullptr, IDC_WAIT));

    receivedLog().clear();
    sim::clickWindow(hostMain);
    QCOMPARE(GetForegroundWindow(), native);
    QVERIFY(sim::flashRequests().empty());
    QCOMPARE(GetCursor(), LoadCursorW(nullptr, IDC_ARROW));
    pump();
    QVERIFY(!reached(hostMain, WM_LBUTTONDOWN));
    QVERIFY(reached(hostMain, WM_LBUTTONUP));

    // Already in front: the caption flashes instead (the panel's WM_MOUSEACTIVATE also goes up to
    // the main window, and both flash).
    receivedLog().clear();
    sim::clickWindow(hostPanel);
    const std::vector<sim::FlashRequest> flashes = sim::flashRequests();
    QVERIFY(!flashes.empty());
    for (const sim::FlashRequest &flash : flashes) {
        QCOMPARE(flash.window, native);
        QCOMPARE(flash.flags, FLASHW_CAPTION);
        QCOMPARE(flash.count, UINT(6));
        QCOMPARE(flash.timeout, DWORD(75));
    }
    QCOMPARE(GetForegroundWindow(), native);
    pump();
    QVERIFY(!reached(hostPanel, WM_LBUTTONDOWN));

    dialog->hide();
    sim::clearFlashRequests();
    receivedLog().clear();
    sim::clickWindow(hostPanel);
    QCOMPARE(GetForegroundWindow(), hostMain);
    QVERIFY(sim::flashRequests().empty());
    pump();
    QVERIFY(reached(hostPanel, WM_LBUTTONDOWN));
    parent.reset();
    DestroyWindow(hostMain);
}

int main(int argc, char **argv)
{
    testing::FakeHost fake;
    QtManager::SetSPBasicSuite(fake.basicSuite());
    QtManager::IncreaseDialogCount();
    int result = 0;
    {
        TestModalityClicks test(fake);
        result = QTest::qExec(&test, argc, argv);
    }
    QtManager::DecreaseDialogCount();
    return result;
}

#include "tst_modalityclicks.moc"
