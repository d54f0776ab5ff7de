// A host for trying plug-ins outside the real application: it loads a plug-in library, hands it
// a basic suite of the fake host (settable brightness, no theme colours) and runs its dialog.
//   zovek_example_host PLUGIN [--brightness 0.0-1.0] [--close-after MILLISECONDS]
#include "examplehost.h"
#include "testing/fakehost.h"

#include <QtCore/QLibrary>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace ZOVEKQtManager;

namespace {

constexpr int UsageError = 2;
constexpr int KeepOpen = -1;

int usage()
{
    std::fprintf(stderr,
        "usage: zovek_example_host PLUGIN [--brightness 0.0-1.0] [--close-after MILLISECONDS]\n");
    return UsageError;
}

} // namespace

int main(int argc, char **argv)
{
    const char *pluginFile = nullptr;
    double brightness = 1.0;
    int closeAfter = KeepOpen;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--brightness") == 0 && hasValue)
            brightness = std::atof(argv[++i]);
        else if (std::strcmp(argv[i], "--close-after") == 0 && hasValue)
            closeAfter = std::atoi(argv[++i]);
        else if (!pluginFile && argv[i][0] != '-')
            pluginFile = argv[i];
        else
            return usage();
    }
    if (!pluginFile)
        return usage();

    testing::FakeHost host;
    // The scheme follows the brightness preference, as in hosts without theme colours.
    host.missingSuites.insert(hostsdk::UIThemeSuiteName);
    host.brightness = brightness;

    QLibrary plugin(QString::fromLocal8Bit(pluginFile));
    auto entry = reinterpret_cast<ExamplePluginEntry>(plugin.resolve(ExamplePluginEntryName));
    if (!entry) {
        std::fprintf(stderr, "%s\n", qPrintable(plugin.errorString()));
        return 1;
    }
    int result = entry(host.basicSuite(), StartupSelector, closeAfter);
    if (result == 0)
        result = entry(host.basicSuite(), DialogSelector, closeAfter);
    const int shutdown = entry(host.basicSuite(), ShutdownSelector, closeAfter);
    std::printf("plug-in finished: %s\n", result == 0 && shutdown == 0 ? "ok" : "failed");
    return result != 0 ? result : shutdown;
}
