// GetUIScaleFactor: the Windows release and User32.dll are looked at once per process, so every
// row runs in a process of its own (this executable started again with the row's index) on a
// desktop set up for the row: the Windows release in the registry, whether User32.dll has
// "GetDpiForWindow", the host's scale and ratio (which also give the application's device pixel
// ratio), and the DPI of the widget's monitor. The simulated desktop is set up by the row's
// process; on Windows the test sets up the registry before it starts the process (the monitor's DPI
// as the system DPI, which wine reads when a process starts), and GetDpiForWindow is User32.dll's
// own.
#include "ZOVEKQtManager.h"
#include "hostsdk/hostsdk.h"
#include "testing/desktopsetup.h"
#include "testing/fakehost.h"

#if !defined(_WIN32)
#include "platform/sim/desktopcontrol.h"
#endif

#include <QtTest/QtTest>
#include <QtWidgets/QWidget>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

using namespace ZOVEKQtManager;

namespace {

enum class Target {
    NullWidget,
    TopLevel, // a top-level widget whose native window is on a monitor of the row's DPI
    ChildWithoutWindow, // a child of a top-level widget that has no native window yet
    AfterHostChange, // a null widget, asked again after the host's ratio changed to 1.5
    AskedBeforeFirstDialog // a top-level widget as above, after a null widget was asked before
                           // the host's suites were handed over
};

constexpr double ChangedHostRatio = 1.5;

// A "CurrentMajorVersionNumber" that is not a DWORD: the string "10".
constexpr platform::DWORD VersionAsString = platform::DWORD(-1);

struct ScaleRow
{
    const char *name;
    platform::DWORD windowsVersion; // 0: no "CurrentMajorVersionNumber" (before Windows 10)
    bool dpiForWindow; // User32.dll exports "GetDpiForWindow"
    bool userSuite; // the "AI User Suite" is available
    double hostScale;
    double hostRatio;
    Target target;
    unsigned int dpi;
    double expected;
};

// Application device pixel ratio = host scale (times the ratio from Windows 10 on), rounded.
const ScaleRow Rows[] = {
    {"Windows 10, 144 dpi", 10, true, true, 1.0, 1.0, Target::TopLevel, 144, 1.5},
    {"Windows 10, 120 dpi", 10, true, true, 1.0, 1.0, Target::TopLevel, 120, 1.25},
    {"Windows 10, 96 dpi, application ratio 2", 10, true, true, 2.0, 1.0, Target::TopLevel, 96,
        0.5},
    {"Windows 10, host ratio 1.1 rounds down", 10, true, true, 1.0, 1.1, Target::TopLevel, 96, 1.0},
    {"Windows 10, host ratio 1.2 rounds up", 10, true, true, 1.0, 1.2, Target::TopLevel, 96, 1.25},
    {"Windows 10, a half quarter rounds up", 10, true, true, 1.0, 1.25, Target::TopLevel, 144,
        2.0}, // 1.875
    {"Windows 11 reports 10 or more", 11, true, true, 1.0, 1.0, Target::TopLevel, 144, 1.5},
    {"Windows 10, null widget", 10, true, true, 1.0, 1.1, Target::NullWidget, 96, 1.1},
    {"Windows 10, child without native window", 10, true, true, 1.0, 1.1,
        Target::ChildWithoutWindow, 144, 1.1},
    {"Windows 10 without GetDpiForWindow", 10, false, true, 1.0, 1.5, Target::TopLevel, 144, 0.75},
    {"no registry value, host scale 2", 0, true, true, 2.0, 1.0, Target::TopLevel, 144, 1.0},
    {"registry value of another type, host scale 2", VersionAsString, true, true, 2.0, 1.0,
        Target::TopLevel, 144, 1.0},
    {"Windows 8 by the registry, host scale 2", 6, true, true, 2.0, 3.0, Target::TopLevel, 144,
        1.0},
    {"no user suite", 10, true, false, 2.0, 2.0, Target::TopLevel, 144, 1.5},
    {"follows the host's ratio change", 10, true, true, 1.0, 1.25, Target::AfterHostChange, 96,
        ChangedHostRatio},
    {"asked before the first dialog, then on a 144 dpi monitor", 10, true, true, 1.0, 2.0,
        Target::AskedBeforeFirstDialog, 144, 1.5},
    {"asked before the first dialog, before Windows 10", 0, true, true, 3.5, 1.0,
        Target::AskedBeforeFirstDialog, 144, 0.875}, // application ratio 4
    // The device pixel ratio of 8 would take a widget on a 96 dpi monitor to 0.125.
    {"Windows 10, application ratio 8", 10, true, true, 8.0, 1.0, Target::TopLevel, 96, 0.25},

    // A host answer that is no number counts as none; a huge one is held to a ratio of 8, which
    // the application's device pixel ratio then is too.
    {"Windows 10, host ratio NaN", 10, true, true, 1.0, std::nan(""), Target::TopLevel, 144, 1.5},
    {"Windows 10, host ratio 1e12", 10, true, true, 1.0, 1e12, Target::TopLevel, 96, 1.0},
    {"host scale NaN before Windows 10", 0, true, true, std::nan(""), 1.0, Target::TopLevel, 144,
        1.0},
    {"host scale -1e12 before Windows 10", 0, true, true, -1e12, 1.0, Target::NullWidget, 96, 0.25},
};

constexpr char RowOption[] = "--row";
constexpr int RowTimeout = 30000; // ms
constexpr const char *DesktopKey = "Control Panel\\Desktop";
constexpr const char *SystemDpiValue = "LogPixels";

// The registry of the row: the Windows release and, on Windows, the system DPI. False if it
// could not be written.
bool setUpRegistry(const ScaleRow &row)
{
    const bool version = row.windowsVersion == VersionAsString
        ? testing::setRegistryString(platform::HKEY_LOCAL_MACHINE, testing::CurrentVersionKey,
            testing::MajorVersionValue, "10")
        : testing::setWindowsMajorVersion(row.windowsVersion);
    return version
        && (testing::SimulatedDesktop
            || testing::setRegistryDword(
                platform::HKEY_CURRENT_USER, DesktopKey, SystemDpiValue, row.dpi));
}

double runRow(const ScaleRow &row)
{
    testing::FakeHost fake;
    fake.uiScale = row.hostScale;
    fake.uiScaleRatio = row.hostRatio;
    if (!row.userSuite)
        fake.missingSuites.insert(hostsdk::UserSuiteName);
#if !defined(_WIN32)
    setUpRegistry(row);
    platform::sim::setDpiForWindowAvailable(row.dpiForWindow);
#endif
    if (row.target == Target::AskedBeforeFirstDialog)
        QtManager::GetUIScaleFactor(nullptr);
    QtManager::SetSPBasicSuite(fake.basicSuite());
    QtManager::IncreaseDialogCount();
    double factor = 0.0;
    {
        QWidget top;
        auto *child = new QWidget(&top);
        switch (row.target) {
        case Target::NullWidget:
            factor = QtManager::GetUIScaleFactor(nullptr);
            break;
        case Target::TopLevel:
        case Target::AskedBeforeFirstDialog: {
#if !defined(_WIN32)
            // The native window is made a window of the simulated desktop on the row's monitor.
            auto native = reinterpret_cast<platform::HWND>(top.winId());
            platform::sim::adoptWindow(native);
            platform::sim::setWindowDpi(native, row.dpi);
#endif
            factor = QtManager::GetUIScaleFactor(&top);
            break;
        }
        case Target::ChildWithoutWindow:
            factor = QtManager::GetUIScaleFactor(child);
            if (top.windowHandle())
                factor = -1.0; // the child must not have made its top-level's window
            break;
        case Target::AfterHostChange:
            QtManager::GetUIScaleFactor(nullptr);
            fake.uiScaleRatio = ChangedHostRatio;
            factor = QtManager::GetUIScaleFactor(nullptr);
            break;
        }
    }
    QtManager::DecreaseDialogCount();
    return factor;
}

} // namespace

class TestUIScale : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void scaleFactor_data();
    void scaleFactor();
};

namespace {

// The registry values the rows change on Windows, put back afterwards.
struct SavedRegistry
{
    testing::SavedRegistryValue version {
        platform::HKEY_LOCAL_MACHINE, testing::CurrentVersionKey, testing::MajorVersionValue};
    testing::SavedRegistryValue dpi {platform::HKEY_CURRENT_USER, DesktopKey, SystemDpiValue};
};

} // namespace

void TestUIScale::scaleFactor_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<double>("expected");
    for (int i = 0; i < int(sizeof Rows / sizeof Rows[0]); ++i)
        QTest::newRow(Rows[i].name) << i << Rows[i].expected;
}

void TestUIScale::scaleFactor()
{
    QFETCH(int, index);
    QFETCH(double, expected);
    const ScaleRow &row = Rows[index];
    std::unique_ptr<SavedRegistry> saved;
    if (!testing::SimulatedDesktop) {
        // Windows 10's User32.dll cannot be made to lack it.
        if (!row.dpiForWindow)
            QSKIP("User32.dll has GetDpiForWindow");
        saved = std::make_unique<SavedRegistry>();
        QVERIFY(setUpRegistry(row));
    }
    const testing::ChildRun run = testing::runTestExecutable(
        {QLatin1String(RowOption), QString::number(index)}, RowTimeout);
    QVERIFY2(run.finished, run.failure.constData());
    QCOMPARE(run.exitCode, 0);
    const QByteArray output = run.output.trimmed();
    bool ok = false;
    const double factor = output.toDouble(&ok);
    QVERIFY2(ok, output.constData());
    QCOMPARE(factor, expected);
}

int main(int argc, char **argv)
{
    if (argc == 3 && std::strcmp(argv[1], RowOption) == 0) {
        const int index = std::atoi(argv[2]);
        if (index < 0 || index >= int(sizeof Rows / sizeof Rows[0]))
            return 2;
        std::printf("%.6f\n", runRow(Rows[index]));
        return 0;
    }
    QCoreApplication application(argc, argv);
    TestUIScale test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_uiscale.moc"
