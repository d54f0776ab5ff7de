// Host input while a plug-in dialog is modal over the host's windows: what the hooks swallow and
// what they let through, and that everything goes through again once the dialog is hidden.
#include "tests/modality/modalfixture.h"

namespace modalitytest {

using namespace ZOVEKQtManager;
using namespace hostwindows;
using namespace platform;
using platform::HWND;

class TestHostInput : public QObject, public HostFixture
{
    Q_OBJECT

public:
    explicit TestHostInput(testing::FakeHost &host) : HostFixture(host) { }

private Q_SLOTS:
    // One dialog over one set of host windows serves every row; only its showing is repeated.
    void initTestCase();
    void cleanupTestCase();
    void hostInputIsSwallowedWhileDialogShown_data();
    void hostInputIsSwallowedWhileDialogShown();

private:
    QDialog *dialog = nullptr;
};

void TestHostInput::initTestCase()
{
    registerHostClasses();
    createHostWindows();
    dialog = createModalDialog();
}

void TestHostInput::cleanupTestCase()
{
    destroyHostWindows();
}

void TestHostInput::hostInputIsSwallowedWhileDialogShown_data()
{
    QTest::addColumn<UINT>("message");
    QTest::addColumn<bool>("swallowed");
    QTest::newRow("key down") << WM_KEYDOWN << true;
    QTest::newRow("key up") << WM_KEYUP << true;
    QTest::newRow("character") << WM_CHAR << true;
    QTest::newRow("raw input") << WM_INPUT << true;
    QTest::newRow("non-client button") << WM_NCLBUTTONDOWN << true;
    QTest::newRow("mouse move") << WM_MOUSEMOVE << true;
    QTest::newRow("left button down") << WM_LBUTTONDOWN << true;
    QTest::newRow("left button up") << WM_LBUTTONUP << false;
    QTest::newRow("right button up") << WM_RBUTTONUP << false;
    QTest::newRow("middle button up") << WM_MBUTTONUP << false;
    QTest::newRow("horizontal wheel") << WM_MOUSEHWHEEL << true;
    QTest::newRow("timer") << WM_TIMER << false;
    QTest::newRow("application message") << WM_APP << false;
}

void TestHostInput::hostInputIsSwallowedWhileDialogShown()
{
    QFETCH(UINT, message);
    QFETCH(bool, swallowed);
    dialog->show();
    QVERIFY(HostModalityHooksInstalled());
    QVERIFY(BlockedHostWindows().count(hostMain));
    QVERIFY(BlockedHostWindows().count(hostPanel));
    QVERIFY(!BlockedHostWindows().count(nativeWindow(dialog)));
    QCOMPARE(deliver(hostMain, message), !swallowed);
    QCOMPARE(deliver(hostPanel, message), !swallowed);

    dialog->hide();
    QVERIFY(!HostModalityHooksInstalled());
    QVERIFY(BlockedHostWindows().empty());
    QVERIFY(deliver(hostMain, message));
    QVERIFY(deliver(hostPanel, message));
}

} // namespace modalitytest

int main(int argc, char **argv)
{
    return modalitytest::runInApplication<modalitytest::TestHostInput>(argc, argv);
}

#include "tst_hostinput.moc"
