// The style fuzzer as a libFuzzer target: each input's bytes are the choices of one call.
#include "ZOVEKQtManager.h"
#include "stylefuzzer.h"
#include "testing/fakehost.h"

#include <cstddef>
#include <cstdint>

using namespace ZOVEKQtManager;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // The application and the style live for the whole run, as in the host.
    static testing::FakeHost *host = [] {
        auto *made = new testing::FakeHost;
        QtManager::SetSPBasicSuite(made->basicSuite());
        QtManager::IncreaseDialogCount();
        return made;
    }();
    static fuzz::StyleFuzzer *fuzzer = new fuzz::StyleFuzzer;
    (void)host;
    fuzz::Choices choices(data, size);
    QByteArray what;
    const QString failure = fuzzer->run(choices, &what);
    if (!failure.isEmpty())
        qFatal("%s: %s", what.constData(), qPrintable(failure));
    return 0;
}
