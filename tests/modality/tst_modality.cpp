// Modality of plug-in dialogs over host windows: the parent a dialog is given, activation pulled
// to the dialog, host windows that hold windows of other threads, the dialog's native owner and
// focus priming.
#include "ZOVEKQtManager.h"
#include "platform/system.h"
#include "platform/windows.h"
#include "qtmanager/modality.h"
#include "testing/fakehost.h"
#include "tests/modality/modalfixture.h"

#include <QtGui/QScreen>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>

namespace modalitytest {

using namespace ZOVEKQtManager;
using namespace hostwindows;
using namespace platform;
// Qt's Windows headers declare these too, in the global namespace.
using platform::HWND;
using platform::MSG;

namespace {

// Records the focus events a widget receives.
class FocusRecorder : public QObject
{
public:
    QList<QPair<QEvent::Type, Qt::FocusReason>> events;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            events.append({event->type(), static_cast<QFocusEvent *>(event)->reason()});
        return false;
    }
};

} // namespace

class TestModality : public QObject, public HostFixture
{
    Q_OBJECT

public:
    explicit TestModality(testing::FakeHost &host) : HostFixture(host) { }

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void parentWithoutWidgetIsHiddenWindowAtScreenCentre_data();
    void parentWithoutWidgetIsHiddenWindowAtScreenCentre();
    void parentForWidget();
    void parentDeletesItselfWithItsLastChild();
    void nativeModalDialogKeepsApplicationActivation();
    void hostWindowsHoldingOtherThreadsAreDisabled();
    void nextShowEnablesWhatTheLastOneDisabled();
    void dialogIsOwnedByHostWindowOnActivation_data();
    void dialogIsOwnedByHostWindowOnActivation();
    void focusIsPrimedOnShow();
    void deferredDeletionsAreDeliveredFirst();
};

void TestModality::initTestCase()
{
    registerHostClasses();
}

void TestModality::init()
{
    createHostWindows();
}

void TestModality::cleanup()
{
    destroyHostWindows();
    QVERIFY(!HostModalityHooksInstalled());
}

void TestModality::parentWithoutWidgetIsHiddenWindowAtScreenCentre_data()
{
    QTest::addColumn<bool>("dvaStyle");
    QTest::newRow("host look") << true;
    QTest::newRow("native look") << false;
}

void TestModality::parentWithoutWidgetIsHiddenWindowAtScreenCentre()
{
    QFETCH(bool, dvaStyle);
    QWidget *parent = QtManager::GetModalDialogParent(nullptr, dvaStyle);
    dialogParent.reset(parent);
    auto *modalParent = dynamic_cast<ModalDialogParent *>(parent);
    QVERIFY(modalParent);
    QCOMPARE(modalParent->hostWindow, hostMain);
    QVERIFY(parent->isWindow());
    QVERIFY(parent->isHidden());
    QVERIFY(parent->windowFlags() & Qt::FramelessWindowHint);
    const QRect screen = QGuiApplication::screenAt(QCursor::pos())->geometry();
    const QPoint centre((screen.left() + screen.right()) / 2, (screen.top() + screen.bottom()) / 2);
    QCOMPARE(parent->geometry(), QRect(centre - QPoint(1, 1), QSize(2, 2)));
    QCOMPARE(QtManager::IsDVAStyleAware(parent), dvaStyle);

    fake.appWindow = nullptr; // no host window: nothing to own the dialog later
    std::unique_ptr<QWidget> second(QtManager::GetModalDialogParent(nullptr, dvaStyle));
    QCOMPARE(static_cast<ModalDialogParent *>(second.get())->hostWindow, HWND(nullptr));
}

void TestModality::parentForWidget()
{
    QWidget widget;
    widget.resize(300, 200);
    const bool aware = QtManager::IsDVAStyleAware(&widget);
    QCOMPARE(QtManager::GetModalDialogParent(&widget, aware), &widget);
    QVERIFY(widget.children().isEmpty());

    QWidget *parent = QtManager::GetModalDialogParent(&widget, !aware);
    QCOMPARE(parent->parentWidget(), &widget);
    QCOMPARE(parent->geometry(), widget.rect());
    QVERIFY(parent->isHidden());
    QCOMPARE(QtManager::IsDVAStyleAware(parent), !aware);
    QCOMPARE(static_cast<ModalDialogParent *>(parent)->hostWindow, HWND(nullptr));

    // It only carries the look: a dialog on it starts no modality.
    auto *dialog = new QDialog(parent, Qt::Dialog);
    nativeWindow(dialog);
    dialog->show();
    QVERIFY(!HostModalityHooksInstalled());
    QVERIFY(deliver(hostMain, WM_KEYDOWN));
    delete dialog;
}

void TestModality::parentDeletesItselfWithItsLastChild()
{
    QPointer<QWidget> parent = QtManager::GetModalDialogParent(nullptr, true);
    auto *first = new QDialog(parent);
    auto *second = new QDialog(parent);
    delete first;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(parent);
    delete second;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!parent);
}

void TestModality::nativeModalDialogKeepsApplicationActivation()
{
    QDialog *dialog = showModalDialog();
    HWND native = nativeWindow(dialog);
    // A window made after the dialog was shown is not blocked; it takes the foreground.
    HWND other = createHostWindow(u"Other", WS_POPUP | WS_VISIBLE);
    const WPARAM activated = TRUE;

    QtManager::IncreaseModalBlockingDialogs();
    QCOMPARE(ModalBlockingDialogCount(), 1);
    SetForegroundWindow(other);
    SendMessageW(hostMain, WM_ACTIVATEAPP, activated, 0);
    QCOMPARE(GetForegroundWindow(), other);
    // Activating a host window itself still brings the dialog forward.
    SendMessageW(hostMain, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(other));
    QCOMPARE(GetForegroundWindow(), native);
    QtManager::DecreaseModalBlockingDialogs();
    QCOMPARE(ModalBlockingDialogCount(), 0);

    SetForegroundWindow(other);
    QCOMPARE(SendMessageW(hostMain, WM_ACTIVATEAPP, activated, 0), LRESULT(0));
    QCOMPARE(GetForegroundWindow(), native);
    SendMessageW(hostMain, WM_ACTIVATEAPP, FALSE, 0);
    QCOMPARE(GetForegroundWindow(), native);
    dialog->hide();
    DestroyWindow(other);
}

void TestModality::hostWindowsHoldingOtherThreadsAreDisabled()
{
    // A window of another thread in the host's tree before the dialog is shown.
    ForeignWindow before(hostPanel);
    QDialog *dialog = showModalDialog();
    QVERIFY(!IsWindowEnabled(hostPanel));
    QVERIFY(IsWindowEnabled(hostMain));
    QVERIFY(DisabledHostWindows().count(hostPanel));
    QVERIFY(!BlockedHostWindows().count(before.window));

    // One that appears while it is shown.
    HWND otherTopLevel = createHostWindow(u"Other", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    ForeignWindow during(hostMain);
    QVERIFY(!IsWindowEnabled(hostMain));
    QVERIFY(IsWindowEnabled(otherTopLevel)); // not blocked, so not watched

    dialog->hide();
    QVERIFY(IsWindowEnabled(hostPanel));
    QVERIFY(IsWindowEnabled(hostMain));
    QVERIFY(DisabledHostWindows().empty());
    DestroyWindow(otherTopLevel);
}

void TestModality::nextShowEnablesWhatTheLastOneDisabled()
{
    // Two dialogs on parents of their own, made before either is shown.
    std::unique_ptr<QWidget> secondParent(QtManager::GetModalDialogParent(nullptr, true));
    auto *second = new QDialog(secondParent.get(), Qt::Dialog);
    nativeWindow(second);
    QDialog *first = showModalDialog();
    {
        ForeignWindow foreign(hostPanel);
        QVERIFY(!IsWindowEnabled(hostPanel));
    }
    // The second Show starts over: the window of the other thread is gone, so nothing stays
    // disabled, and the first dialog is now one of the windows behind.
    second->show();
    QVERIFY(HostModalityHooksInstalled());
    QVERIFY(IsWindowEnabled(hostPanel));
    QVERIFY(IsWindowEnabled(hostMain));
    QVERIFY(DisabledHostWindows().empty());
    QVERIFY(BlockedHostWindows().count(nativeWindow(first)));
    second->hide();
    first->hide();
}

void TestModality::dialogIsOwnedByHostWindowOnActivation_data()
{
    QTest::addColumn<bool>("hostWindowKnown");
    QTest::newRow("host window") << true;
    QTest::newRow("no host window") << false;
}

void TestModality::dialogIsOwnedByHostWindowOnActivation()
{
    QFETCH(bool, hostWindowKnown);
    if (!hostWindowKnown)
        fake.appWindow = nullptr;
    QDialog *dialog = showModalDialog();
    HWND native = nativeWindow(dialog);
    // Showing activated it already; the owner is put back on every activation. Without a host
    // window the owner stays whatever the toolkit made it.
    QCOMPARE(GetWindow(native, GW_OWNER) == hostMain, hostWindowKnown);
    SetWindowLongPtrW(native, GWLP_HWNDPARENT, 0);
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(dialog, &activate);
    QCOMPARE(GetWindow(native, GW_OWNER), hostWindowKnown ? hostMain : HWND(nullptr));
    dialog->hide();
}

void TestModality::focusIsPrimedOnShow()
{
    QWidget *parent = QtManager::GetModalDialogParent(nullptr, true);
    dialogParent.reset(parent);
    auto *dialog = new QDialog(parent, Qt::Dialog);
    auto *disabled = new QLineEdit(dialog);
    disabled->setEnabled(false);
    auto *field = new QLineEdit(dialog);
    FocusRecorder disabledEvents;
    FocusRecorder fieldEvents;
    disabled->installEventFilter(&disabledEvents);
    field->installEventFilter(&fieldEvents);
    QVERIFY(!dialog->focusWidget());
    dialog->show();
    QVERIFY(disabledEvents.events.isEmpty());
    QVERIFY(fieldEvents.events.size() >= 2);
    QCOMPARE(fieldEvents.events[0], qMakePair(QEvent::FocusIn, Qt::TabFocusReason));
    QCOMPARE(fieldEvents.events[1], qMakePair(QEvent::FocusOut, Qt::ActiveWindowFocusReason));
    dialog->hide();
}

void TestModality::deferredDeletionsAreDeliveredFirst()
{
    QPointer<QObject> doomed = new QObject();
    doomed->deleteLater();
    QtManager::IncreaseModalBlockingDialogs();
    QVERIFY(!doomed);
    QtManager::DecreaseModalBlockingDialogs();

    doomed = new QObject();
    doomed->deleteLater();
    std::unique_ptr<QWidget> parent(QtManager::GetModalDialogParent(nullptr, false));
    QVERIFY(!doomed);
}

} // namespace modalitytest

int main(int argc, char **argv)
{
    return modalitytest::runInApplication<modalitytest::TestModality>(argc, argv);
}

#include "tst_modality.moc"
