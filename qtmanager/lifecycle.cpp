#include "qtmanager/lifecycle.h"

#include "ZOVEKQtManager.h"
#include "appstyle/qappstyle.h"
#include "host/hostsuites.h"
#include "input/nativeeventfilter.h"
#include "platform/system.h"
#include "platform/timers.h"
#include "protocol/applicationthread.h"
#include "qtmanager/modality.h"
#include "qtmanager/windowsversion.h"
#include "resources/builtinicontable.h"
#include "resources/resourcebundles.h"
#include "spectrumstyle/qspectrumstyle.h"

#include <QtCore/QAbstractNativeEventFilter>
#include <QtCore/QEvent>
#include <QtCore/QLocale>
#include <QtCore/QMetaType>
#include <QtCore/QPointer>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtCore/QTranslator>
#include <QtCore/QVariant>
#include <QtGui/qpa/qwindowsysteminterface.h>
#include <QtWidgets/QApplication>

#include <boost/thread/lock_guard.hpp>
#include <boost/thread/mutex.hpp>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace ZOVEKQtManager {

// Kept by a watched object in a dynamic property, which Qt destroys with the object's last data:
// after its destroyed signal, its children and its Destroy event, whichever of them a plug-in
// hooks or eats. The last copy's end decreases the count, unless the guard that made it is gone.
class DialogCountRelease
{
public:
    explicit DialogCountRelease(QAppInstanceGuard *guard) : guard(guard) { }
    ~DialogCountRelease();
    DialogCountRelease(const DialogCountRelease &) = delete;
    DialogCountRelease &operator=(const DialogCountRelease &) = delete;

    const QPointer<QAppInstanceGuard> guard;
};

struct DialogCountWatch
{
    std::shared_ptr<DialogCountRelease> release;
};

} // namespace ZOVEKQtManager

Q_DECLARE_METATYPE(ZOVEKQtManager::DialogCountWatch)

namespace ZOVEKQtManager {

namespace {

// Application flags of the Qt interface the library is written against.
constexpr int ApplicationFlags = 0x050401;

constexpr double LegacyHighDpiScale = 1.5;
// The range a published device pixel ratio is held to; a host scale outside it is a host fault.
constexpr double MinimumDevicePixelRatio = 1.0;
constexpr double MaximumDevicePixelRatio = 8.0;

// Windows delivers a due thread timer at the message loop's next pass; 0 asks for the soonest.
constexpr platform::UINT TeardownTimerElapse = 0;
// When no thread timer could be made for a waiting teardown, the next try is this much later
// (milliseconds), from a Qt timer of the application.
constexpr int TeardownTimerRetryInterval = 50;
constexpr platform::UINT TimerMessage = 0x0113; // WM_TIMER
// Native event types of the messages Qt's Windows event dispatcher and platform plug-in see.
constexpr char GenericMessageType[] = "windows_generic_MSG";
constexpr char DispatcherMessageType[] = "windows_dispatcher_MSG";
// The dynamic property in which a watched object keeps its DialogCountWatch.
constexpr char DialogCountWatchProperty[] = "_zovekqtmanager_dialogcountwatch";

boost::mutex DialogLock;
// The thread that holds DialogLock, so that a call it makes again while holding it only counts.
std::atomic<std::thread::id> DialogLockOwner {};

unsigned int &dialogCount()
{
    static unsigned int count = 0;
    return count;
}

// The QApplication keeps references to the argument count and vector: both are static.
int ApplicationArgc = 0;
char *ApplicationArgv[6] = {};
char DummyArgument[] = "dummy";
char PluginPathOption[] = "-platformpluginpath";
char PluginPathBuffer[PluginPathBufferSize] = {};

QAppInstanceGuard *TheInstanceGuard = nullptr;
QTranslator *TheTranslator = nullptr;

// The thread that handed over the basic suite: the host's interface thread, unless the host's
// main window tells otherwise.
std::atomic<platform::DWORD> BasicSuiteThread {0};

// How deep this thread is in Qt's event delivery (the library's application counts it).
thread_local int NotifyDepth = 0;

// The application the library made; it tears down nothing else.
class HostApplication : public QApplication
{
public:
    using QApplication::QApplication;

    bool notify(QObject *receiver, QEvent *event) override
    {
        struct Depth
        {
            Depth() { ++NotifyDepth; }
            ~Depth() { --NotifyDepth; }
        } depth;
        return QApplication::notify(receiver, event);
    }
};

HostApplication *TheApplication = nullptr;
// The phases of a teardown: the dialogs left on the library's parents go while the application
// is whole (and a dialog counted then keeps it), then the application goes.
enum class Teardown { None, Closing, Going };
Teardown TeardownPhase = Teardown::None;

// The application is kept while a teardown waits for a point without Qt frames on the stack.
bool TeardownPending = false;
platform::UINT_PTR TeardownTimer = 0;
bool TeardownTimerRetryScheduled = false;
// Set when Qt's own event dispatcher retrieved the teardown timer's message, so that its
// procedure runs inside Qt's processEvents and must wait for the host's loop.
bool TeardownTimerDispatchedByQt = false;

// Takes DialogLock, unless the calling thread holds it already: then the call is a re-entry from
// code that the creation or the teardown runs (a theme callback, an event handler).
class DialogLockScope
{
public:
    DialogLockScope() : reentered(DialogLockOwner.load() == std::this_thread::get_id())
    {
        if (reentered)
            return;
        DialogLock.lock();
        DialogLockOwner.store(std::this_thread::get_id());
    }
    ~DialogLockScope()
    {
        if (reentered)
            return;
        DialogLockOwner.store(std::thread::id());
        DialogLock.unlock();
    }
    DialogLockScope(const DialogLockScope &) = delete;
    DialogLockScope &operator=(const DialogLockScope &) = delete;

    const bool reentered;
};

// The live application if the library made it.
HostApplication *ownApplication()
{
    return TheApplication && QCoreApplication::instance() == TheApplication ? TheApplication
                                                                            : nullptr;
}

// The thread on which the application is made and goes: the thread of the host's main window,
// else the one that handed over the basic suite; 0 when neither is known.
platform::DWORD interfaceThread()
{
    if (hostSuites().context) {
        auto *window = static_cast<platform::HWND>(GetHostAppWindow());
        if (const platform::DWORD thread
            = window ? platform::GetWindowThreadProcessId(window, nullptr) : 0)
            return thread;
    }
    return BasicSuiteThread.load();
}

bool onInterfaceThread()
{
    const platform::DWORD thread = interfaceThread();
    return thread == 0 || thread == platform::GetCurrentThreadId();
}

// Whether Qt is delivering an event or running an event loop further up this thread's stack;
// deleting the application there pulls Qt's state from under its own frames.
bool qtFrameOnStack()
{
    return NotifyDepth > 0 || QThread::currentThread()->loopLevel() > 0
        || TeardownTimerDispatchedByQt;
}

// Sees the messages that Qt's event dispatcher retrieves (on Windows every message of its
// processEvents passes here before it is dispatched).
class TeardownTimerWatch : public QAbstractNativeEventFilter
{
public:
    bool nativeEventFilter(const QByteArray &eventType, void *message, long *) override
    {
        // Other platforms' events are of other types and sizes.
        if (eventType != GenericMessageType && eventType != DispatcherMessageType)
            return false;
        const auto *native = static_cast<const platform::MSG *>(message);
        if (TeardownTimer && native && native->message == TimerMessage && !native->hwnd
            && native->wParam == TeardownTimer)
            TeardownTimerDispatchedByQt = true;
        return false;
    }
};

TeardownTimerWatch &teardownTimerWatch()
{
    static TeardownTimerWatch watch;
    return watch;
}

bool primaryScreenIsHighResolution()
{
    platform::HDC dc = platform::GetDC(nullptr);
    const int width = platform::GetDeviceCaps(dc, platform::HORZRES);
    const int height = platform::GetDeviceCaps(dc, platform::VERTRES);
    platform::ReleaseDC(nullptr, dc);
    return width >= 2560 && height >= 1440;
}

void publishDevicePixelRatio(int ratio)
{
    char assignment[32];
    std::snprintf(assignment, sizeof assignment, "QT_DEVICE_PIXEL_RATIO=%d", ratio);
    platform::_putenv(assignment);
}

void buildArguments()
{
    ApplicationArgv[0] = DummyArgument;
    ApplicationArgc = 1;
    PluginPathBuffer[0] = '\0';
    platform::HMODULE module = nullptr;
    platform::GetModuleHandleExA(platform::GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS
            | platform::GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
        reinterpret_cast<const char *>(&ComputeDevicePixelRatio), &module);
    platform::GetModuleFileNameA(module, PluginPathBuffer, ModuleFileNameLimit);
    MakePlatformPluginPath(PluginPathBuffer);
    ApplicationArgv[1] = PluginPathOption;
    ApplicationArgv[2] = PluginPathBuffer;
    ApplicationArgc = 3;
}

void loadTranslations()
{
    if (TheTranslator)
        return;
    const QString fileName = TranslationFileForLocale(QLocale::system());
    TheTranslator = new QTranslator();
    if (TheTranslator->load(fileName, QString(), QString(), QString())) {
        QCoreApplication::installTranslator(TheTranslator);
    } else {
        delete TheTranslator;
        TheTranslator = nullptr;
    }
}

// Undoes the creation; also used when the creation failed part-way.
void destroyApplication()
{
    delete TheInstanceGuard;
    TheInstanceGuard = nullptr;
    if (QCoreApplication *application = QCoreApplication::instance())
        application->removeNativeEventFilter(&NativeEventFilter());
    if (TheTranslator) {
        QCoreApplication::removeTranslator(TheTranslator);
        delete TheTranslator;
        TheTranslator = nullptr;
    }
    UnregisterIconBundle();
    if (QCoreApplication *application = QCoreApplication::instance()) {
        application->removeNativeEventFilter(&teardownTimerWatch());
        // ~QApplication sends no Hide: a dialog still shown must not leave the host blocked,
        // and a parent left over must not outlive the application it was made in.
        CloseModalDialogParents();
    }
    // No pixmap may outlive the application.
    DropBuiltinIconCache();
    TeardownTimerRetryScheduled = false;
    delete QCoreApplication::instance();
    TheApplication = nullptr;
}

void createApplication()
{
    AcquireHostSuites();
    GetPrimaryStyle();
    QWindowSystemInterface::setSynchronousWindowSystemEvents(true);
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings, true);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps, true);
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi, true);
    publishDevicePixelRatio(ComputeDevicePixelRatio());
    buildArguments();

    TheApplication = new HostApplication(ApplicationArgc, ApplicationArgv, ApplicationFlags);
    try {
        RegisterIconBundle();
        loadTranslations();
        qApp->installNativeEventFilter(&NativeEventFilter());
        qApp->installNativeEventFilter(&teardownTimerWatch());
        QApplication::setEffectEnabled(Qt::UI_AnimateCombo, false);
        QApplication::setEffectEnabled(Qt::UI_AnimateTooltip, false);
        QApplication::setEffectEnabled(Qt::UI_FadeTooltip, false);
        QApplication::setStyle(new QAppStyle());
        GetPrimaryStyle()->setParent(qApp);
        QtManager::UpdateUIColorScheme();
        QApplication::setGlobalStrut(QSize(0, 0));
        QPalette palette;
        palette = palette.resolve(QGuiApplication::palette());
        QApplication::setPalette(palette);
    } catch (...) {
        destroyApplication();
        throw;
    }
}

// Creates the application for dialogs already counted; on failure the count is what it was
// before the creation began, as nothing was made for the dialogs counted during it.
void createApplicationFor(unsigned int countBefore)
{
    try {
        createApplication();
    } catch (...) {
        dialogCount() = countBefore;
        throw;
    }
}

void ZOVEK_CALLBACK teardownTimerProcedure(
    platform::HWND, platform::UINT, platform::UINT_PTR, platform::DWORD);

void stopTeardownTimer()
{
    if (TeardownTimer)
        platform::KillTimer(nullptr, TeardownTimer);
    TeardownTimer = 0;
    TeardownTimerDispatchedByQt = false;
}

void cancelPendingTeardown()
{
    TeardownPending = false;
    // A thread timer is its thread's; the procedure ends one left running by another thread.
    if (OnApplicationThread())
        stopTeardownTimer();
}

// Runs under DialogLock with the count at 0 and no Qt frame on the stack, on the application's
// thread.
void tearDownNow()
{
    cancelPendingTeardown();
    QCoreApplication *application = ownApplication();
    if (!application)
        return;
    // The dialogs left on the library's parents go first, while the application is whole: their
    // handlers may still count and open dialogs, which then keep the application.
    TeardownPhase = Teardown::Closing;
    delete TheInstanceGuard;
    TheInstanceGuard = nullptr;
    CloseModalDialogParents();
    if (dialogCount() > 0) {
        TeardownPhase = Teardown::None;
        return;
    }
    TeardownPhase = Teardown::Going;
    try {
        destroyApplication();
    } catch (...) {
        TeardownPhase = Teardown::None;
        throw;
    }
    TeardownPhase = Teardown::None;
    // Counted while the application went (by an object it owned): a fresh application.
    if (dialogCount() > 0)
        createApplicationFor(0);
}

void scheduleTeardownTimerRetry();

// The host's message loop runs the teardown at its next pass; until then the application stays.
void deferTeardown()
{
    TeardownPending = true;
    if (!TeardownTimer)
        TeardownTimer
            = platform::SetTimer(nullptr, 0, TeardownTimerElapse, &teardownTimerProcedure);
    if (!TeardownTimer)
        scheduleTeardownTimerRetry();
}

// Runs a deferred teardown when the stack allows it; true if none is left waiting.
bool runPendingTeardown()
{
    if (!TeardownPending)
        return true;
    if (dialogCount() > 0 || !ownApplication()) {
        cancelPendingTeardown();
        return true;
    }
    // The application's thread finds it at its next call.
    if (!OnApplicationThread())
        return false;
    if (qtFrameOnStack()) {
        // Waiting needs a timer: one that could not be made is tried again.
        deferTeardown();
        return false;
    }
    tearDownNow();
    return true;
}

// The pending teardown is looked at again on the application's thread; called from Qt there.
void resumePendingTeardown()
{
    DialogLockScope lock;
    if (!lock.reentered)
        runPendingTeardown();
}

void scheduleTeardownTimerRetry()
{
    HostApplication *application = ownApplication();
    if (!application || TeardownTimerRetryScheduled)
        return;
    TeardownTimerRetryScheduled = true;
    QTimer::singleShot(TeardownTimerRetryInterval, application, [] {
        TeardownTimerRetryScheduled = false;
        resumePendingTeardown();
    });
}

void ZOVEK_CALLBACK teardownTimerProcedure(
    platform::HWND, platform::UINT, platform::UINT_PTR id, platform::DWORD)
{
    DialogLockScope lock;
    if (lock.reentered)
        return;
    // A timer that another thread's increase could not kill (thread timers are the creating
    // thread's) ends here.
    if (id != TeardownTimer) {
        platform::KillTimer(nullptr, id);
        return;
    }
    const bool fromQt = TeardownTimerDispatchedByQt;
    TeardownTimerDispatchedByQt = false;
    // Dispatched by a Qt event loop: the timer stays and the host's own loop gets it next.
    if (fromQt)
        return;
    // Nothing may leave through the host's message loop. A creation for dialogs counted during
    // the teardown that failed has left no application and no count.
    try {
        if (runPendingTeardown())
            stopTeardownTimer();
    } catch (...) {
        stopTeardownTimer();
    }
}

// One decrease; guard, when given, is the guard whose watch ended, and the decrease counts only
// if it is still the live one (the teardown let go of the others' watches).
void decreaseDialogCount(bool deferred, const QAppInstanceGuard *const *guard = nullptr)
{
    DialogLockScope lock;
    if (guard && (!*guard || *guard != TheInstanceGuard))
        return;
    // Unbalanced decreases are ignored rather than wrapping the count.
    if (dialogCount() == 0) {
        if (!lock.reentered)
            runPendingTeardown();
        return;
    }
    // A re-entry never tears down: the outer call still works on the application.
    if (--dialogCount() > 0 || lock.reentered)
        return;
    HostApplication *application = ownApplication();
    // The program's own application is never torn down.
    if (!application)
        return;
    if (!OnApplicationThread()) {
        // The application's thread tears it down: it is told through its event queue, which its
        // event loop or the host's message loop (on Windows) delivers.
        TeardownPending = true;
        QMetaObject::invokeMethod(application, &resumePendingTeardown, Qt::QueuedConnection);
        return;
    }
    if (deferred || qtFrameOnStack())
        deferTeardown();
    else
        tearDownNow();
}

} // namespace

DialogCountRelease::~DialogCountRelease()
{
    // Read once: the guard may go on another thread; the decrease checks it under the lock.
    const QAppInstanceGuard *live = guard.data();
    decreaseDialogCount(true, &live);
}

QAppInstanceGuard::QAppInstanceGuard() : QObject(nullptr) { }

void QAppInstanceGuard::watch(QObject *object)
{
    if (object->thread() != QThread::currentThread()) {
        // The object's properties are its own thread's; its destroyed signal tells instead.
        {
            QMutexLocker lock(&otherThreadObjectsMutex);
            if (otherThreadObjects.contains(object))
                return;
            otherThreadObjects.insert(object);
        }
        connect(
            object, &QObject::destroyed, this,
            [this](QObject *destroyed) {
                {
                    QMutexLocker lock(&otherThreadObjectsMutex);
                    otherThreadObjects.remove(destroyed);
                }
                const QAppInstanceGuard *live = this;
                decreaseDialogCount(true, &live);
            },
            Qt::DirectConnection);
        return;
    }
    const QVariant kept = object->property(DialogCountWatchProperty);
    if (kept.canConvert<DialogCountWatch>()) {
        const DialogCountWatch watch = kept.value<DialogCountWatch>();
        if (watch.release && watch.release->guard == this)
            return;
    }
    // A watch of an earlier guard is replaced; it ends without a decrease.
    object->setProperty(DialogCountWatchProperty,
        QVariant::fromValue(DialogCountWatch {std::make_shared<DialogCountRelease>(this)}));
}

bool TeardownIsPending()
{
    return TeardownPending;
}

bool RunPendingTeardown()
{
    DialogLockScope lock;
    return !lock.reentered && runPendingTeardown();
}

bool ApplicationTeardownRunning()
{
    return TeardownPhase != Teardown::None && dialogCount() == 0;
}

int ComputeDevicePixelRatio()
{
    double ratio = hostSuites().user ? GetHostUIScale() : 1.0;
    platform::DWORD version = 0;
    if (ReadWindowsMajorVersion(&version) && version >= Windows10MajorVersion) {
        ratio *= hostSuites().user ? GetHostUIScaleRatio() : 1.0;
    } else if (std::fabs(ratio - LegacyHighDpiScale) < 0.01) {
        ratio = primaryScreenIsHighResolution() ? 2.0 : 1.0;
    }
    // NaN (no usable answer) counts as no scale; the conversion to int needs a bounded value.
    if (std::isnan(ratio))
        ratio = 1.0;
    ratio = std::clamp(ratio, MinimumDevicePixelRatio, MaximumDevicePixelRatio);
    return static_cast<int>(ratio + 0.5);
}

void MakePlatformPluginPath(char *path)
{
    if (char *separator = std::strrchr(path, platform::PathSeparator))
        separator[1] = '\0';
    std::strcat(path, "platforms");
}

QString TranslationFileForLocale(const QLocale &locale)
{
    const char *file = nullptr;
    switch (locale.language()) {
    case QLocale::Chinese:
        file = locale.name() == QLatin1String("zh_TW") ? "qt_zh_TW.qm" : "qt_zh_CN.qm";
        break;
    case QLocale::French:
        file = "qt_fr.qm";
        break;
    case QLocale::German:
        file = "qtbase_de.qm";
        break;
    case QLocale::Italian:
        file = "qtbase_it.qm";
        break;
    case QLocale::Japanese:
        file = "qtbase_ja.qm";
        break;
    case QLocale::Korean:
        file = "qt_ko.qm";
        break;
    case QLocale::Portuguese:
        file = "qt_pt.qm";
        break;
    case QLocale::Russian:
        file = "qtbase_ru.qm";
        break;
    case QLocale::Spanish:
        file = "qt_es.qm";
        break;
    default:
        return QString();
    }
    return QLatin1String(TranslationsFolder) + QLatin1String(file);
}

unsigned int DialogCount()
{
    return dialogCount();
}

QTranslator *ApplicationTranslator()
{
    return TheTranslator;
}

QAppInstanceGuard *InstanceGuard()
{
    return TheInstanceGuard;
}

const char *PlatformPluginPath()
{
    return PluginPathBuffer;
}

void QtManager::SetSPBasicSuite(SPBasicSuite *basicSuite)
{
    hostSuites().basic = basicSuite;
    BasicSuiteThread.store(platform::GetCurrentThreadId());
}

void QtManager::IncreaseDialogCount()
{
    DialogLockScope lock;
    if (lock.reentered) {
        // The outer creation or teardown finishes the work and sees this count.
        ++dialogCount();
        if (TeardownPhase == Teardown::Going)
            qWarning("IncreaseDialogCount: called while the Qt application is being deleted; no "
                     "widget can be made before the teardown returns, then a new application "
                     "is made");
        return;
    }
    // Another thread only counts: the application is made, used and deleted on the interface
    // thread (a thread timer or a widget of another thread would strand or hang it).
    if (!onInterfaceThread() || !OnApplicationThread()) {
        ++dialogCount();
        TeardownPending = false;
        if (!QCoreApplication::instance())
            qWarning("IncreaseDialogCount: called on a thread other than the host's interface "
                     "thread; the Qt application is made at the next increase on that thread");
        return;
    }
    // A count that rises again before a deferred teardown ran keeps the application.
    cancelPendingTeardown();
    // Also for dialogs that other threads counted while there was no application.
    if (!QCoreApplication::instance())
        createApplicationFor(dialogCount());
    ++dialogCount();
}

void QtManager::DecreaseDialogCount()
{
    decreaseDialogCount(false);
}

void QtManager::DecreaseDialogCountLater(QObject *object)
{
    if (!object) {
        DecreaseDialogCount();
        return;
    }
    QAppInstanceGuard *guard = nullptr;
    {
        DialogLockScope lock;
        if (!TheInstanceGuard)
            TheInstanceGuard = new QAppInstanceGuard();
        guard = TheInstanceGuard;
    }
    guard->watch(object);
}

} // namespace ZOVEKQtManager
