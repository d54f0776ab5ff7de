// The native style key follows the Windows release the desktop reports. Each release is reported
// to a process of its own (this executable started again with the row's release), as wine sets a
// program's Windows version when it starts.
#include "platform/version.h"
#include "qtmanager/styleselection.h"
#include "testing/desktopsetup.h"

#include <QtTest/QtTest>

#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace ZOVEKQtManager;

namespace {

constexpr char ReleaseOption[] = "--release";
constexpr int ReleaseTimeout = 30000; // ms

// What the row's process reports: "major minor build platform service-pack-empty key".
int reportRelease(platform::DWORD major, platform::DWORD minor)
{
    if (testing::SimulatedDesktop && !testing::setWindowsRelease(major, minor))
        return 2;
    platform::RTL_OSVERSIONINFOW version {};
    version.dwOSVersionInfoSize = sizeof(version);
    version.szCSDVersion[0] = u'x';
    if (platform::RtlGetVersion(&version) != platform::STATUS_SUCCESS)
        return 3;
    std::printf("%u %u %u %u %d %s\n", unsigned(version.dwMajorVersion),
        unsigned(version.dwMinorVersion), unsigned(version.dwBuildNumber),
        unsigned(version.dwPlatformId), version.szCSDVersion[0] == 0, NativeStyleKey());
    return 0;
}

} // namespace

class TestNativeStyleKey : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanupTestCase();
    void invalidVersionQuery();
    void nativeStyleKey_data();
    void nativeStyleKey();
};

void TestNativeStyleKey::cleanupTestCase()
{
    testing::resetWindowsRelease();
}

void TestNativeStyleKey::invalidVersionQuery()
{
    // Windows leaves a null structure undocumented (wine 8 writes through it and crashes); the
    // simulated desktop refuses it.
    if (!testing::SimulatedDesktop)
        QSKIP("a null structure is not for real Windows");
    QCOMPARE(platform::RtlGetVersion(nullptr), platform::STATUS_INVALID_PARAMETER);
}

void TestNativeStyleKey::nativeStyleKey_data()
{
    QTest::addColumn<uint>("major");
    QTest::addColumn<uint>("minor");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<bool>("servicePackNamed"); // real releases name their last service pack
    QTest::newRow("Windows 2000") << 5u << 0u << QByteArray("windowsxp") << true;
    QTest::newRow("Windows XP") << 5u << 1u << QByteArray("windowsxp") << true;
    QTest::newRow("Windows Vista") << 6u << 0u << QByteArray("windowsvista") << true;
    QTest::newRow("Windows 8.1") << 6u << 3u << QByteArray("windowsvista") << false;
    QTest::newRow("Windows 10") << 10u << 0u << QByteArray("windowsvista") << false;
}

void TestNativeStyleKey::nativeStyleKey()
{
    QFETCH(uint, major);
    QFETCH(uint, minor);
    QFETCH(QByteArray, key);
    QFETCH(bool, servicePackNamed);
    if (!testing::SimulatedDesktop)
        QVERIFY(testing::setWindowsRelease(major, minor));
    const testing::ChildRun run = testing::runTestExecutable(
        {QLatin1String(ReleaseOption), QString::number(major), QString::number(minor)},
        ReleaseTimeout);
    QVERIFY2(run.finished, run.failure.constData());
    QCOMPARE(run.exitCode, 0);
    const QList<QByteArray> fields = run.output.trimmed().split(' ');
    QCOMPARE(fields.size(), 6);
    QCOMPARE(fields[0].toUInt(), major);
    QCOMPARE(fields[1].toUInt(), minor);
    QVERIFY(fields[2].toUInt() > 0);
    QCOMPARE(fields[3].toUInt(), uint(platform::VER_PLATFORM_WIN32_NT));
    // The simulated desktop has no service packs; the structure's text is cleared all the same.
    QCOMPARE(fields[4], QByteArray(servicePackNamed && !testing::SimulatedDesktop ? "0" : "1"));
    QCOMPARE(fields[5], key);
}

int main(int argc, char **argv)
{
    if (argc == 4 && std::strcmp(argv[1], ReleaseOption) == 0)
        return reportRelease(
            platform::DWORD(std::atoi(argv[2])), platform::DWORD(std::atoi(argv[3])));
    QCoreApplication application(argc, argv);
    TestNativeStyleKey test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_nativestylekey.moc"
