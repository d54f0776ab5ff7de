#include "styleplugin/spectrumstyleplugin.h"

#include "spectrumstyle/qspectrumstyle.h"
#include "styleplugin/hostlook.h"

#include <QtWidgets/QApplication>

namespace ZOVEKQtManager {

namespace {

constexpr char StyleKey[] = "spectrum";

// Styles were made before the program's application existed (QApplication::setStyle before the
// QApplication, as Qt documents): the look is made ready when the application arrives.
bool StylesAwaitApplication = false;

// Through Qt's message handler, which prints on stderr unless the program says otherwise.
void reportNoWidgetApplication()
{
    qWarning("spectrum style: the program's application is no QApplication; the style needs one");
}

// Runs in the construction of every application after the first early style, once Qt has made
// the application's platform and before any widget of it is polished.
void prepareEarlyStyles()
{
    if (!StylesAwaitApplication)
        return;
    StylesAwaitApplication = false;
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
        reportNoWidgetApplication();
        return;
    }
    try {
        EnsureHostLook();
    } catch (...) {
        // No exception may leave the application's constructor.
        qWarning("spectrum style: the host look could not be made");
    }
}

} // namespace

QStyle *SpectrumStylePlugin::create(const QString &key)
{
    if (key.compare(QLatin1String(StyleKey), Qt::CaseInsensitive) != 0)
        return nullptr;
    if (!QCoreApplication::instance()) {
        // Nothing that needs the application is made now; the style's colours come with it.
        static const bool registered = [] {
            qAddPreRoutine(prepareEarlyStyles);
            return true;
        }();
        Q_UNUSED(registered);
        StylesAwaitApplication = true;
        return CreateStyleInstance();
    }
    // The program owns the application; the look's resources live as long as it does. Qt calls
    // this while the application is still being constructed (for -style), which is enough.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
        reportNoWidgetApplication();
        return nullptr;
    }
    EnsureHostLook();
    // Every caller owns the style it gets; the primary style stays the plugin's.
    return CreateStyleInstance();
}

} // namespace ZOVEKQtManager

using namespace ZOVEKQtManager;
#include "moc_spectrumstyleplugin.cpp"
