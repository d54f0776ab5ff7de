// SIZE rounds (10 by default) of GetBuiltinIcon ("host") or GetBuiltinPixmap ("pixmap") for every
// built-in id, warm, against the same number of QPixmap::loadFromData calls on each id's PNG.
#include "bench/benchharness.h"

#include "ZOVEKQtManager.h"
#include "resources/builtinicontable.h"

#include <QtCore/QByteArray>
#include <QtGui/QIcon>
#include <QtGui/QPixmap>

#include <cstdlib>
#include <vector>

namespace {

constexpr int DefaultRounds = 10;

} // namespace

int main(int argc, char **argv)
{
    using namespace ZOVEKQtManager;
    const bench::Arguments arguments = bench::parseArguments(argc, argv, DefaultRounds,
        {QStringLiteral("host"), QStringLiteral("pixmap"), QStringLiteral("png")});
    const bool host = arguments.mode == QLatin1String("host");
    const bool pixmap = arguments.mode == QLatin1String("pixmap");
    // Both read the PNGs through the library, so both run in its application.
    bench::Application application(true);
    std::vector<QByteArray> pngs;
    for (const BuiltinIconEntry &entry : BuiltinIconTable) {
        int flags = 0;
        char *data = nullptr;
        const std::uint64_t size = SharedResources::GetBuiltinResource(entry.id, flags, data);
        pngs.emplace_back(data, int(size));
        std::free(data);
    }
    std::vector<QIcon> icons(BuiltinIconCount);
    std::vector<QPixmap> pixmaps(BuiltinIconCount);
    const auto round = [&] {
        if (host) {
            for (std::size_t i = 0; i < BuiltinIconCount; ++i)
                icons[i] = SharedResources::GetBuiltinIcon(BuiltinIconTable[i].id, nullptr);
        } else if (pixmap) {
            for (std::size_t i = 0; i < BuiltinIconCount; ++i)
                pixmaps[i] = SharedResources::GetBuiltinPixmap(BuiltinIconTable[i].id, nullptr);
        } else {
            for (std::size_t i = 0; i < BuiltinIconCount; ++i)
                pixmaps[i].loadFromData(pngs[i]);
        }
    };
    round();
    bench::measure(arguments, nullptr, [&] {
        for (int i = 0; i < arguments.size; ++i)
            round();
    });
    icons.clear();
    pixmaps.clear();
    return 0;
}
