// Modality of plug-in dialogs over host windows of the simulated desktop: the parent a dialog is
// given, host input swallowed while a modal dialog is shown and not after, activation pulled to the
// dialog, host windows that hold windows of other threads, the dialog's native owner, focus
// priming; and the non-modal answers stored on widgets.
#include "ZOVEKQtManager.h"
#include "platform/sim/desktopcontrol.h"
#include "platform/system.h"
#include "platform/windows.h"
#include "qtmanager/modality.h"
#include "spectrumstyle/properties.h"
#include "testing/fakehost.h"

#include <QtGui/QScreen>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <condition_variable>
#include <mutex>
#include <thread>

// Classes agreed with plug-ins and embedding widgets, recognised by their meta-object names.
class ZOVEK_NonModalDialog : public QDialog
{
    Q_OBJECT
};

class QWinWidget : public QWidget
{
    Q_OBJECT
};

using namespace ZOVEKQtManager;
using namespace platform;

namespace {

LRESULT ZOVEK_CALLBACK hostProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(window, message, wParam, lParam);
}

void registerHostClass(const WCHAR *name)
{
    WNDCLASSEXW windowClass {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &hostProcedure;
    windowClass.lpszClassName = name;
    RegisterClassExW(&windowClass);
}

HWND createHostWindow(const WCHAR *className, DWORD style, HWND parent = nullptr)
{
    return CreateWindowExW(
        0, className, u"", style, 0, 0, 400, 300, parent, nullptr, nullptr, nullptr);
}

HWND nativeOf(QWidget *widget)
{
    return reinterpret_cast<HWND>(widget->winId());
}

// A window of another thread, created as a child of a host window and kept until finish().
class ForeignWindow
{
public:
    explicit ForeignWindow(HWND parent)
    {
        thread = std::thread([this, parent] {
            HWND created = createHostWindow(u"ForeignChild", WS_CHILD | WS_VISIBLE, parent);
            std::unique_lock<std::mutex> lock(mutex);
            window = created;
            changed.notify_all();
            changed.wait(lock, [this] { return finished; });
        });
        // The creation waits for this thread to take the WM_PARENTNOTIFY sent to the parent.
        for (;;) {
            sim::pumpMessages();
            std::unique_lock<std::mutex> lock(mutex);
            if (changed.wait_for(lock, std::chrono::milliseconds(5), [this] { return window; }))
                break;
        }
    }
    ~ForeignWindow() { finish(); }
    void finish()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            finished = true;
        }
        changed.notify_all();
        if (thread.joinable())
            thread.join();
    }

    HWND window = nullptr;

private:
    std::thread thread;
    std::mutex mutex;
    std::condition_variable changed;
    bool finished = false;
};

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

enum class Container { PlainWindow, Dialog, NonModalDialog, Popup, WinWidget, None };

} // namespace

Q_DECLARE_METATYPE(Container)

class TestModality : public QObject
{
    Q_OBJECT

public:
    explicit TestModality(testing::FakeHost &host) : fake(host) { }

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void parentWithoutWidgetIsHiddenWindowAtScreenCentre_data();
    void parentWithoutWidgetIsHiddenWindowAtScreenCentre();
    void parentForWidget();
    void parentDeletesItselfWithItsLastChild();
    void hostInputIsSwallowedWhileDialogShown_data();
    void hostInputIsSwallowedWhileDialogShown();
    void clickOnHostBringsDialogForwardOrFlashes();
    void nativeModalDialogKeepsApplicationActivation();
    void hostWindowsHoldingOtherThreadsAreDisabled();
    void dialogIsOwnedByHostWindowOnActivation_data();
    void dialogIsOwnedByHostWindowOnActivation();
    void focusIsPrimedOnShow();
    void deferredDeletionsAreDeliveredFirst();
    void nonModalAnswersAreStoredOnWidgets_data();
    void nonModalAnswersAreStoredOnWidgets();
    void nonModalPropertyDecides();

private:
    QDialog *showModalDialog(bool adopt = true);

    testing::FakeHost &fake;
    HWND hostMain = nullptr;
    HWND hostPanel = nullptr;
    std::unique_ptr<QWidget> dialogParent;
};

void TestModality::initTestCase()
{
    registerHostClass(u"illustrator");
    registerHostClass(u"ForeignChild");
    registerHostClass(u"Other");
}

void TestModality::init()
{
    hostMain = createHostWindow(u"illustrator", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    hostPanel = createHostWindow(u"illustrator", WS_CHILD | WS_VISIBLE, hostMain);
    fake.appWindow = hostMain;
    sim::clearFlashRequests();
}

void TestModality::cleanup()
{
    dialogParent.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!HostModalityHooksInstalled());
    DestroyWindow(hostMain);
}

// A shown application-modal dialog on a parent made for no widget; its native window is made a
// window of the simulated desktop as the Windows platform plug-in would.
QDialog *TestModality::showModalDialog(bool adopt)
{
    QWidget *parent = QtManager::GetModalDialogParent(nullptr, true);
    dialogParent.reset(parent);
    auto *dialog = new QDialog(parent, Qt::Dialog);
    dialog->setWindowModality(Qt::ApplicationModal);
    if (adopt)
        sim::adoptWindow(nativeOf(dialog));
    dialog->show();
    return dialog;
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
    sim::adoptWindow(nativeOf(dialog));
    dialog->show();
    QVERIFY(!HostModalityHooksInstalled());
    QVERIFY(sim::deliverMessage(hostMain, WM_KEYDOWN, 0x41, 0));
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

void TestModality::hostInputIsSwallowedWhileDialogShown_data()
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

void TestModality::hostInputIsSwallowedWhileDialogShown()
{
    QFETCH(UINT, message);
    QFETCH(bool, swallowed);
    QDialog *dialog = showModalDialog();
    QVERIFY(HostModalityHooksInstalled());
    QVERIFY(BlockedHostWindows().count(hostMain));
    QVERIFY(BlockedHostWindows().count(hostPanel));
    QVERIFY(!BlockedHostWindows().count(nativeOf(dialog)));
    QCOMPARE(sim::deliverMessage(hostMain, message, 0, 0), !swallowed);
    QCOMPARE(sim::deliverMessage(hostPanel, message, 0, 0), !swallowed);

    dialog->hide();
    QVERIFY(!HostModalityHooksInstalled());
    QVERIFY(BlockedHostWindows().empty());
    QVERIFY(sim::deliverMessage(hostMain, message, 0, 0));
    QVERIFY(sim::deliverMessage(hostPanel, message, 0, 0));
}

void TestModality::clickOnHostBringsDialogForwardOrFlashes()
{
    QDialog *dialog = showModalDialog();
    HWND native = nativeOf(dialog);
    QCOMPARE(GetForegroundWindow(), hostMain);
    SetCursor(LoadCursorW(nullptr, IDC_WAIT));

    sim::clickWindow(hostMain);
    QCOMPARE(GetForegroundWindow(), native);
    QVERIFY(sim::flashRequests().empty());
    QCOMPARE(GetCursor(), LoadCursorW(nullptr, IDC_ARROW));
    sim::pumpMessages();
    QVERIFY(!sim::messageReached(hostMain, WM_LBUTTONDOWN)); // swallowed
    QVERIFY(sim::messageReached(hostMain, WM_LBUTTONUP));

    // Already in front: the caption flashes instead (the panel's WM_MOUSEACTIVATE also goes up to
    // the main window, and both flash).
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
    sim::pumpMessages();
    QVERIFY(!sim::messageReached(hostPanel, WM_LBUTTONDOWN));

    dialog->hide();
    sim::clearFlashRequests();
    sim::clickWindow(hostPanel);
    QCOMPARE(GetForegroundWindow(), hostMain);
    QVERIFY(sim::flashRequests().empty());
    sim::pumpMessages();
    QVERIFY(sim::messageReached(hostPanel, WM_LBUTTONDOWN));
}

void TestModality::nativeModalDialogKeepsApplicationActivation()
{
    QDialog *dialog = showModalDialog();
    HWND native = nativeOf(dialog);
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
    HWND native = nativeOf(dialog);
    // Showing activated it already; the owner is put back on every activation.
    QCOMPARE(GetWindow(native, GW_OWNER), hostWindowKnown ? hostMain : HWND(nullptr));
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

void TestModality::nonModalAnswersAreStoredOnWidgets_data()
{
    QTest::addColumn<Container>("container");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("resolved");
    QTest::newRow("plain window") << Container::PlainWindow << false << false;
    QTest::newRow("dialog") << Container::Dialog << false << true;
    QTest::newRow("non-modal dialog") << Container::NonModalDialog << true << true;
    QTest::newRow("popup") << Container::Popup << true << true;
    QTest::newRow("embedding widget") << Container::WinWidget << false << true;
}

void TestModality::nonModalAnswersAreStoredOnWidgets()
{
    QFETCH(Container, container);
    QFETCH(bool, answer);
    QFETCH(bool, resolved);
    std::unique_ptr<QWidget> top;
    switch (container) {
    case Container::PlainWindow:
        top = std::make_unique<QWidget>();
        break;
    case Container::Dialog:
        top = std::make_unique<QDialog>();
        break;
    case Container::NonModalDialog:
        top = std::make_unique<ZOVEK_NonModalDialog>();
        break;
    case Container::Popup:
        top = std::make_unique<QWidget>(nullptr, Qt::Popup);
        break;
    case Container::WinWidget:
        top = std::make_unique<QWinWidget>();
        break;
    case Container::None:
        break;
    }
    auto *middle = new QWidget(top.get());
    auto *widget = new QPushButton(middle);

    bool settled = !resolved;
    QCOMPARE(QtManager::IsOnNonModalDialog(widget, &settled), answer);
    QCOMPARE(settled, resolved);
    const QVariant stored = widget->property(OnNonModalDialogProperty);
    QCOMPARE(stored.isValid(), resolved);
    if (resolved)
        QCOMPARE(stored.toBool(), answer);
    QVERIFY(!middle->property(OnNonModalDialogProperty).isValid());
    QCOMPARE(QtManager::IsOnNonModalDialog(widget), answer);
}

void TestModality::nonModalPropertyDecides()
{
    bool resolved = true;
    QVERIFY(!QtManager::IsOnNonModalDialog(nullptr, &resolved));
    QVERIFY(!resolved);

    QDialog dialog;
    auto *group = new QWidget(&dialog);
    auto *widget = new QWidget(group);
    // An ancestor's value wins over the dialog above it and is stored on the widget asked about.
    group->setProperty(OnNonModalDialogProperty, true);
    QVERIFY(QtManager::IsOnNonModalDialog(widget, &resolved));
    QVERIFY(resolved);
    QCOMPARE(widget->property(OnNonModalDialogProperty), QVariant(true));

    // A value that is not a bool counts as absent.
    auto *other = new QWidget(&dialog);
    other->setProperty(OnNonModalDialogProperty, QStringLiteral("true"));
    QVERIFY(!QtManager::IsOnNonModalDialog(other, &resolved));
    QVERIFY(resolved);
    QCOMPARE(other->property(OnNonModalDialogProperty), QVariant(false));
}

int main(int argc, char **argv)
{
    testing::FakeHost fake;
    QtManager::SetSPBasicSuite(fake.basicSuite());
    QtManager::IncreaseDialogCount();
    int result = 0;
    {
        TestModality test(fake);
        result = QTest::qExec(&test, argc, argv);
    }
    QtManager::DecreaseDialogCount();
    return result;
}

#include "tst_modality.moc"
