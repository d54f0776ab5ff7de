// The desktop set-ups on the simulated desktop: its own controls.
#include "testing/desktopsetup.h"

#include "platform/sim/inputcontrol.h"
#include "platform/sim/modulecontrol.h"
#include "platform/sim/simcontrol.h"
#include "platform/sim/syscolorcontrol.h"
#include "platform/sim/versioncontrol.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QProcess>

#include <cstring>

namespace ZOVEKQtManager::testing {

bool setRegistryDword(
    platform::HKEY root, const char *path, const char *name, platform::DWORD value)
{
    platform::sim::setRegistryDword(root, path, name, value);
    return true;
}

bool setRegistryString(platform::HKEY root, const char *path, const char *name, const char *value)
{
    const auto *bytes = reinterpret_cast<const platform::BYTE *>(value);
    // The size counts the terminating null, as REG_SZ data does: "ab" is stored as three bytes.
    platform::sim::setRegistryValue(root, path, name, platform::REG_SZ,
        std::vector<platform::BYTE>(bytes, bytes + std::strlen(value) + 1));
    return true;
}

bool removeRegistryValue(platform::HKEY root, const char *path, const char *name)
{
    platform::sim::removeRegistryValue(root, path, name);
    return true;
}

// Build numbers of the releases, as their last updates report them.
bool setWindowsRelease(platform::DWORD major, platform::DWORD minor)
{
    // No release is refused here: 6.1 is reported with build 1000, 10.0 with 19045, which is also
    // what resetWindowsRelease sets.
    platform::sim::setWindowsVersion(major, minor, major >= 10 ? 19045 : 1000);
    return true;
}

void resetWindowsRelease()
{
    platform::sim::setWindowsVersion(10, 0, 19045);
}

ChildRun runTestExecutable(const QStringList &arguments, int timeoutMilliseconds)
{
    QProcess process;
    // Only standard error is passed on to this process; standard output stays captured for
    // run.output.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QCoreApplication::applicationFilePath(), arguments);
    ChildRun run;
    // False when the child could not start as well as when the time ran out. A child still running
    // then is killed by QProcess's destructor on return.
    run.finished = process.waitForFinished(timeoutMilliseconds);
    if (!run.finished)
        run.failure = process.errorString().toUtf8();
    // A child that crashed has finished, but its exitCode stays -1, since there is no code of its
    // own to report.
    if (run.finished && process.exitStatus() == QProcess::NormalExit)
        run.exitCode = process.exitCode();
    run.output = process.readAllStandardOutput();
    return run;
}

void setSysColor(int index, platform::COLORREF color)
{
    platform::sim::setSysColor(index, color);
}

void resetSysColors()
{
    platform::sim::resetSysColors();
}

void pressKey(int virtualKey)
{
    platform::sim::pressKey(virtualKey);
}

void releaseKey(int virtualKey)
{
    platform::sim::releaseKey(virtualKey);
}

void strokeKey(int virtualKey, platform::WORD scanCode, bool e0, bool release)
{
    // The members are filled by position, so their order has to match the simulated keystroke's
    // declaration.
    platform::sim::strokeKey({virtualKey, scanCode, e0, release});
}

void releaseAllKeys()
{
    platform::sim::releaseAllKeys();
}

void letTimePass(platform::DWORD milliseconds)
{
    // The clock moves first, so that messages left waiting by the step are dispatched before this
    // returns.
    platform::sim::advanceTime(milliseconds);
    pumpMessages();
}

// Only dc, width and height are set; bitmap and bits stay null, because the image is fetched
// through the handle.
MemoryDC::MemoryDC(int width, int height)
    : dc(platform::sim::createMemoryDC(width, height)), width(width), height(height)
{ }

MemoryDC::~MemoryDC()
{
    platform::sim::deleteMemoryDC(dc);
}

QImage MemoryDC::image() const
{
    return platform::sim::memoryDCImage(dc);
}

ResourceModule::ResourceModule(const std::string &fileName, const QStringList &resourceNames)
    : fileName(fileName), resourceNames(resourceNames)
{
    // The simulated desktop finds modules by file name, so the same fileName is used here for
    // loading, for adding resources and for counting.
    module = platform::sim::loadModule(fileName);
    for (const QString &name : resourceNames) {
        const QByteArray bytes = resourceModuleBytes(QString::fromStdString(fileName), name);
        platform::sim::setModulePngResource(
            fileName, name.toStdString(), std::vector<platform::BYTE>(bytes.begin(), bytes.end()));
    }
    // The count does not start at zero for each object, so its present value is the baseline: with
    // 3 now and 5 later, referencesReleased returns 2.
    releasedBefore = platform::sim::moduleReferencesReleased(fileName);
}

ResourceModule::~ResourceModule()
{
    // The resources belong to the file name and not to the handle, so each one added by the
    // constructor is taken out by name before the module is unloaded.
    for (const QString &name : resourceNames)
        platform::sim::removeModulePngResource(fileName, name.toStdString());
    platform::sim::unloadModule(fileName);
}

int ResourceModule::referencesReleased() const
{
    return platform::sim::moduleReferencesReleased(fileName) - releasedBefore;
}

} // namespace ZOVEKQtManager::testing
