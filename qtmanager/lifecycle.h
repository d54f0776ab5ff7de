// The Qt application inside the host: created on the first dialog, destroyed after the last.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

QT_BEGIN_NAMESPACE
class QLocale;
class QTranslator;
QT_END_NAMESPACE

namespace ZOVEKQtManager {

// Decreases the dialog count when a watched object is destroyed; one guard serves all objects.
class QAppInstanceGuard : public QObject
{
    Q_OBJECT

public:
    QAppInstanceGuard();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// Size of the platform plug-in path buffer, and the part of it the module file name may fill.
constexpr int kPluginPathBufferSize = 256;
constexpr int kModuleFileNameLimit = 246;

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

} // namespace ZOVEKQtManager
