// The Qt application inside the host: created on the first dialog, destroyed after the last.
#pragma once

#include <QtCore/QMutex>
#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QString>

QT_BEGIN_NAMESPACE
class QLocale;
class QTranslator;
QT_END_NAMESPACE

namespace ZOVEKQtManager {

// Decreases the dialog count once when a watched object is destroyed; one guard serves all
// objects. Deleting the guard (as the teardown does first) lets go of every watch it made.
class QAppInstanceGuard : public QObject
{
    Q_OBJECT

public:
    QAppInstanceGuard();

    // Decreases the count once when object is destroyed, however often it is watched and however
    // it goes (also when watched from its own destroyed signal, on the object's thread).
    void watch(QObject *object);

private:
    // Objects of other threads, watched through their destroyed signal.
    QMutex otherThreadObjectsMutex;
    QSet<QObject *> otherThreadObjects;
};

// Size of the platform plug-in path buffer, and the part of it the module file name may fill.
constexpr int PluginPathBufferSize = 256;
constexpr int ModuleFileNameLimit = 246;

// The device pixel ratio for the next application, from the host scale and the Windows version.
int ComputeDevicePixelRatio();
// Cuts a module file name after its last path separator and appends "platforms".
void MakePlatformPluginPath(char *path);
// The embedded catalogue for the system locale, or an empty name for languages without one.
QString TranslationFileForLocale(const QLocale &locale);

// State for tests and diagnostics.
unsigned int DialogCount();
QTranslator *ApplicationTranslator();
QAppInstanceGuard *InstanceGuard();
const char *PlatformPluginPath();
// Whether the last decrease left the application waiting for a point where no Qt frame is on the
// stack; RunPendingTeardown runs it now if the stack allows (true when none is left waiting).
bool TeardownIsPending();
bool RunPendingTeardown();
// Whether the teardown of the application is running with nothing counted that would keep it:
// no dialog can be made now.
bool ApplicationTeardownRunning();

} // namespace ZOVEKQtManager
