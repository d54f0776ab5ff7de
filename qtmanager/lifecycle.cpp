#include "qtmanager/lifecycle.h"

#include "ZOVEKQtManager.h"
#include "appstyle/qappstyle.h"
#include "input/nativeeventfilter.h"
#include "platform/system.h"
#include "platform/timers.h"
#include "qtmanager/hostsuites.h"
#include "qtmanager/modality.h"
#include "qtmanager/windowsversion.h"
#include "resources/builtinicontable.h"
#include "resources/resourcebundles.h"
#include "spectrumstyle/qspectrumstyle.h"

#include <QtCore/QAbstractNativeEventFilter>
#include <QtCore/QEvent>
#include <QtCore/QLocale>
#include <QtCore/QSet>
#include <QtCore/QThread>
#include <QtCore/QTranslator>
#include <QtGui/qpa/qwindowsysteminterface.h>
#include <QtWidgets/QApplication>

#include <boost/thread/lock_guard.hpp>
#include <boost/thread/mutex.hpp>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <thread>

namespace ZOVEKQtManager {

namespace {

// Application flags of the Qt interface the library is written against.
constexpr int kApplicationFlags = 0x050401;

constexpr double kLegacyHighDpiScale = 1.5;
// The range a published device pixel ratio is held to; a host scale outside it is a host fault.
constexpr double kMinimumDevicePixelRatio = 1.0;
constexpr double kMaximumDevicePixelRatio = 8.0;

// Windows delivers a due thread timer at the message loop's next pass; 0 asks for the soonest.
constexpr platform::UINT kTeardownTimerElapse = 0;
constexpr platform::UINT kTimerMessage = 0x0113; // WM_TIMER
// Native event types of the messages Qt's Windows event dispatcher and platform plug-in see.
constexpr char kGenericMessageType[] = "windows_generic_MSG";
constexpr char kDispatcherMessageType[] = "windows_dispatcher_MSG";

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
char PluginPathBuffer[kPluginPathBufferSize] = {};

QAppInstanceGuard *TheInstanceGuard = nullptr;
QTranslator *TheTranslator = nullptr;

// The application is kept while a teardown waits for a point without Qt frames on the stack.
bool TeardownPending = false;
platform::UINT_PTR TeardownTimer = 0;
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

// How deep this thread is in Qt's event delivery (the library's application counts it).
thread_local int NotifyDepth = 0;

// The application the library makes: every event Qt delivers passes its notify.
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
        if (eventType != kGenericMessageType && eventType != kDispatcherMessageType)
            return false;
        const auto *native = static_cast<const platform::MSG *>(message);
        if (TeardownTimer && native && native->message == kTimerMessage && !native->hwnd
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
    platform::GetModuleFileNameA(module, PluginPathBuffer, kModuleFileNameLimit);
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
    delete QCoreApplication::instance();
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

    new HostApplication(ApplicationArgc, ApplicationArgv, kApplicationFlags);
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
    stopTeardownTimer();
}

// Runs under DialogLock with the count at 0 and no Qt frame on the stack.
void tearDownNow()
{
    cancelPendingTeardown();
    destroyApplication();
    // Handlers the teardown ran may have counted new dialogs: they get a fresh application.
    if (dialogCount() > 0) {
        try {
            createApplication();
        } catch (...) {
            dialogCount() = 0;
            throw;
        }
    }
}

// The host's message loop runs the teardown at its next pass; until then the application stays.
void deferTeardown()
{
    TeardownPending = true;
    if (!TeardownTimer)
        TeardownTimer
            = platform::SetTimer(nullptr, 0, kTeardownTimerElapse, &teardownTimerProcedure);
}

// Runs a deferred teardown when the stack allows it; true if none is left waiting.
bool runPendingTeardown()
{
    if (!TeardownPending)
        return true;
    if (dialogCount() > 0) {
        cancelPendingTeardown();
        return true;
    }
    if (qtFrameOnStack())
        return false;
    tearDownNow();
    return true;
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

void decreaseDialogCount(bool deferred)
{
    DialogLockScope lock;
    // Unbalanced decreases are ignored rather than wrapping the count.
    if (dialogCount() == 0) {
        if (!lock.reentered)
            runPendingTeardown();
        return;
    }
    // A re-entry never tears down: the outer call still works on the application.
    if (--dialogCount() > 0 || lock.reentered)
        return;
    if (deferred || qtFrameOnStack())
        deferTeardown();
    else
        tearDownNow();
}

} // namespace

QAppInstanceGuard::QAppInstanceGuard() : QObject(nullptr) { }

void QAppInstanceGuard::watch(QObject *object)
{
    if (object->isWidgetType()) {
        // Installing again moves the filter to the front; it stays one filter.
        object->installEventFilter(this);
        return;
    }
    // Only widgets send Destroy to their filters; other objects tell through destroyed.
    if (watchedObjects.contains(object))
        return;
    watchedObjects.insert(object);
    connect(object, &QObject::destroyed, this, [this](QObject *destroyed) {
        watchedObjects.remove(destroyed);
        decreaseDialogCount(true);
    });
}

bool QAppInstanceGuard::eventFilter(QObject *, QEvent *event)
{
    if (event->type() != QEvent::Destroy)
        return false;
    // Inside Qt's event delivery: the teardown waits for the host's loop, so this guard lives on.
    decreaseDialogCount(true);
    return true;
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

int ComputeDevicePixelRatio()
{
    double ratio = hostSuites().user ? GetHostUIScale() : 1.0;
    platform::DWORD version = 0;
    if (ReadWindowsMajorVersion(&version) && version >= kWindows10MajorVersion) {
        ratio *= hostSuites().user ? GetHostUIScaleRatio() : 1.0;
    } else if (std::fabs(ratio - kLegacyHighDpiScale) < 0.01) {
        ratio = primaryScreenIsHighResolution() ? 2.0 : 1.0;
    }
    // NaN (no usable answer) counts as no scale; the conversion to int needs a bounded value.
    if (std::isnan(ratio))
        ratio = 1.0;
    ratio = std::clamp(ratio, kMinimumDevicePixelRatio, kMaximumDevicePixelRatio);
    return static_cast<int>(ratio + 0.5);
}

void MakePlatformPluginPath(char *path)
{
    if (char *separator = std::strrchr(path, platform::kPathSeparator))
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
    return QLatin1String(kTranslationsFolder) + QLatin1String(file);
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
}

void QtManager::IncreaseDialogCount()
{
    DialogLockScope lock;
    if (lock.reentered) {
        // The outer creation or teardown finishes the work and sees this count.
        ++dialogCount();
        return;
    }
    // A count that rises again before a deferred teardown ran keeps the application.
    cancelPendingTeardown();
    if (dialogCount() == 0 && !QCoreApplication::instance()) {
        try {
            createApplication();
        } catch (...) {
            dialogCount() = 0;
            throw;
        }
    }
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
    if (!TheInstanceGuard)
        TheInstanceGuard = new QAppInstanceGuard();
    TheInstanceGuard->watch(object);
}

} // namespace ZOVEKQtManager
