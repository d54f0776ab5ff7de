// The user's clicks on host windows while a plug-in dialog is modal over them: the dialog comes
// to the front, or its caption flashes when it is there already; the press never reaches the
// host, the release does. Clicks and caption flashes exist only on the simulated desktop.
#include "platform/sim/desktopcontrol.h"
#include "tests/modality/modalfixture.h"

using namespace ZOVEKQtManager;
using namespace hostwindows;
using namespace platform;
using namespace modalitytest;

class TestModalityClicks : public QObject, public HostFixture
{
    Q_OBJECT

public:
    explicit TestModalityClicks(testing::FakeHost &host) : HostFixture(host) { }

private Q_SLOTS:
    void initTestCase();
    void clickOnHostBringsDialogForwardOrFlashes();
};

void TestModalityClicks::initTestCase()
{
    registerHostClasses();
}

void TestModalityClicks::clickOnHostBringsDialogForwardOrFlashes()
{
    createHostWindows();
    QDialog *dialog = showModalDialog();
    HWND native = nativeWindow(dialog);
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
    destroyHostWindows();
}

int main(int argc, char **argv)
{
    return runInApplication<TestModalityClicks>(argc, argv);
}

#include "tst_modalityclicks.moc"
