// SIZE creations and teardowns (10 by default) of the library's Qt application, or of a bare
// QApplication made with the same arguments.
#include "bench/benchharness.h"

#include "ZOVEKQtManager.h"
#include "testing/fakehost.h"

#include <QtWidgets/QApplication>

#include <memory>

namespace {

constexpr int DefaultCycles = 10;

} // namespace

int main(int argc, char **argv)
{
    const bench::Arguments arguments = bench::parseArguments(
        argc, argv, DefaultCycles, {QStringLiteral("host"), QStringLiteral("bare")});
    const bool host = arguments.mode == QLatin1String("host");
    ZOVEKQtManager::testing::FakeHost fake;
    ZOVEKQtManager::QtManager::SetSPBasicSuite(fake.basicSuite());
    const auto cycle = [host] {
        if (host) {
            ZOVEKQtManager::QtManager::IncreaseDialogCount();
            ZOVEKQtManager::QtManager::DecreaseDialogCount();
        } else {
            bench::Application application(false);
        }
    };
    // The first cycle loads the platform plug-in and fonts for good.
    cycle();
    bench::measure(arguments, nullptr, [&] {
        for (int round = 0; round < arguments.size; ++round)
            cycle();
    });
    return 0;
}
