#include "styleplugin/spectrumstyleplugin.h"

#include "spectrumstyle/qspectrumstyle.h"
#include "styleplugin/hostlook.h"

#include <QtWidgets/QApplication>

namespace ZOVEKQtManager {

namespace {

constexpr char kStyleKey[] = "spectrum";

} // namespace

QStyle *SpectrumStylePlugin::create(const QString &key)
{
    if (key.compare(QLatin1String(kStyleKey), Qt::CaseInsensitive) != 0)
        return nullptr;
    // The program owns the application; the look's resources live as long as it does. Qt calls
    // this while the application is still being constructed (for -style), which is enough.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return nullptr;
    EnsureHostLook();
    // Every caller owns the style it gets; the primary style stays the plugin's.
    return CreateStyleInstance();
}

} // namespace ZOVEKQtManager

using namespace ZOVEKQtManager;
#include "moc_spectrumstyleplugin.cpp"
