#include "qtmanager/lifecycle.h"

#include "ZOVEKQtManager.h"
#include "appstyle/qappstyle.h"
#include "input/nativeeventfilter.h"
#include "platform/system.h"
#include "qtmanager/hostsuites.h"
#include "qtmanager/windowsversion.h"
#include "resources/builtinicontable.h"
#include "resources/resourcebundles.h"
#include "spectrumstyle/qspectrumstyle.h"

#include <QtCore/QEvent>
#include <QtCore/QLocale>
#include <QtCore/QTranslator>
#include <QtGui/qpa/qwindowsysteminterface.h>
#include <QtWidgets/QApplication>

#include <boost/thread/lock_guard.hpp>
#include <boost/thread/mutex.hpp>

#include <cmath>
#include <cstdio>
#include <cstring>

namespace ZOVEKQtManager {

namespace {

// Application flags of the Qt interface the library is written against.
constexpr int kApplicationFlags = 0x050401;

constexpr double kLegacyHighDpiScale = 1.5;

boost::mutex DialogLock;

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

    new QApplication(ApplicationArgc, ApplicationArgv, kApplicationFlags);
    try {
        RegisterIconBundle();
        loadTranslations();
        qApp->installNativeEventFilter(&NativeEventFilter());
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

} // namespace

QAppInstanceGuard::QAppInstanceGuard() : QObject(nullptr) { }

bool QAppInstanceGuard::eventFilter(QObject *, QEvent *event)
{
    if (event->type() != QEvent::Destroy)
        return false;
    // May delete this guard (last dialog); nothing of it is touched afterwards.
    QtManager::DecreaseDialogCount();
    return true;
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
    boost::lock_guard<boost::mutex> lock(DialogLock);
    if (dialogCount() == 0)
        createApplication();
    ++dialogCount();
}

void QtManager::DecreaseDialogCount()
{
    boost::lock_guard<boost::mutex> lock(DialogLock);
    // Unbalanced decreases are ignored rather than wrapping the count.
    if (dialogCount() == 0)
        return;
    if (--dialogCount() == 0)
        destroyApplication();
}

void QtManager::DecreaseDialogCountLater(QObject *object)
{
    if (!object) {
        DecreaseDialogCount();
        return;
    }
    if (!TheInstanceGuard)
        TheInstanceGuard = new QAppInstanceGuard();
    object->installEventFilter(TheInstanceGuard);
}

} // namespace ZOVEKQtManager
