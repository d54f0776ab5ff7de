// The native style key follows the Windows version that the simulated desktop reports.
#include "platform/sim/versioncontrol.h"
#include "platform/version.h"
#include "qtmanager/styleselection.h"

#include <QtTest/QtTest>

class TestNativeStyleKey : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void versionQuery();
    void nativeStyleKey_data();
    void nativeStyleKey();
};

void TestNativeStyleKey::cleanup()
{
    platform::sim::setWindowsVersion(10, 0, 19045);
}

void TestNativeStyleKey::versionQuery()
{
    QCOMPARE(platform::RtlGetVersion(nullptr), platform::STATUS_INVALID_PARAMETER);
    platform::RTL_OSVERSIONINFOW version {};
    version.dwOSVersionInfoSize = sizeof(version);
    version.szCSDVersion[0] = u'x';
    QCOMPARE(platform::RtlGetVersion(&version), platform::STATUS_SUCCESS);
    QCOMPARE(version.dwMajorVersion, platform::DWORD(10));
    QCOMPARE(version.dwMinorVersion, platform::DWORD(0));
    QCOMPARE(version.dwBuildNumber, platform::DWORD(19045));
    QCOMPARE(version.dwPlatformId, platform::VER_PLATFORM_WIN32_NT);
    QCOMPARE(version.szCSDVersion[0], platform::WCHAR(0));

    platform::sim::setWindowsVersion(6, 1, 7601);
    QCOMPARE(platform::RtlGetVersion(&version), platform::STATUS_SUCCESS);
    QCOMPARE(version.dwMajorVersion, platform::DWORD(6));
    QCOMPARE(version.dwMinorVersion, platform::DWORD(1));
    QCOMPARE(version.dwBuildNumber, platform::DWORD(7601));
}

void TestNativeStyleKey::nativeStyleKey_data()
{
    QTest::addColumn<uint>("major");
    QTest::addColumn<uint>("minor");
    QTest::addColumn<QByteArray>("key");
    QTest::newRow("Windows 2000") << 5u << 0u << QByteArray("windowsxp");
    QTest::newRow("Windows XP") << 5u << 1u << QByteArray("windowsxp");
    QTest::newRow("Windows Vista") << 6u << 0u << QByteArray("windowsvista");
    QTest::newRow("Windows 8.1") << 6u << 3u << QByteArray("windowsvista");
    QTest::newRow("Windows 10") << 10u << 0u << QByteArray("windowsvista");
}

void TestNativeStyleKey::nativeStyleKey()
{
    QFETCH(uint, major);
    QFETCH(uint, minor);
    QFETCH(QByteArray, key);
    platform::sim::setWindowsVersion(major, minor, 1000);
    QCOMPARE(QByteArray(ZOVEKQtManager::NativeStyleKey()), key);
}

QTEST_APPLESS_MAIN(TestNativeStyleKey)
#include "tst_nativestylekey.moc"
