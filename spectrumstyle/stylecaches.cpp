// The owner of the style's caches: it knows every cache and drops those of the application's
// lifetime together.
#include "spectrumstyle/stylecaches.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtGui/QGuiApplication>

#include <algorithm>
#include <vector>

namespace ZOVEKQtManager {

namespace {

std::vector<StyleCacheBase *> &registeredCaches()
{
    static std::vector<StyleCacheBase *> caches;
    return caches;
}

} // namespace

StyleCacheBase::StyleCacheBase(StyleCacheLifetime lifetime) : life(lifetime)
{
    registeredCaches().push_back(this);
}

StyleCacheBase::~StyleCacheBase()
{
    auto &caches = registeredCaches();
    caches.erase(std::remove(caches.begin(), caches.end(), this), caches.end());
}

void DropStyleCaches()
{
    for (StyleCacheBase *cache : registeredCaches()) {
        if (cache->lifetime() == StyleCacheLifetime::Application)
            cache->clear();
    }
}

void StyleCacheBase::keepWithApplication() const
{
    // Once per application: a new application after the last one needs the release again.
    static QPointer<QCoreApplication> watched;
    QCoreApplication *application = QCoreApplication::instance();
    if (!application || watched == application)
        return;
    watched = application;
    // Post routines run at the start of the application's destruction.
    qAddPostRoutine(DropStyleCaches);
    // An added font can change a text's glyphs; the signal comes to this thread.
    if (auto *gui = qobject_cast<QGuiApplication *>(application))
        QObject::connect(gui, &QGuiApplication::fontDatabaseChanged, gui, DropStyleCaches);
}

} // namespace ZOVEKQtManager
