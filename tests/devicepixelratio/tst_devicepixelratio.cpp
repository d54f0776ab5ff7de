// The device pixel ratio published before the Qt application is created, from the host's scale,
// the Windows release in the registry and the size of the primary screen. On Windows the registry
// is changed with the registry API (and put back); the screen is the one there is, so rows for
// other screen sizes run on the simulated desktop only.
#include "ZOVEKQtManager.h"
#include "host/hostsuites.h"
#include "platform/system.h"
#include "qtmanager/lifecycle.h"
#include "testing/desktopsetup.h"
#include "testing/fakehost.h"

#include <QtTest/QtTest>

#if !defined(_WIN32)
#include "platform/sim/simcontrol.h"
#endif

using namespace ZOVEKQtManager;

namespace {

// Gives the primary screen this size; false where the screen's size is not the test's to set
// and differs.
bool setScreenSize(const QSize &size)
{
#if defined(_WIN32)
    platform::HDC screen = platform::GetDC(nullptr);
    const QSize real(platform::GetDeviceCaps(screen, platform::HORZRES),
        platform::GetDeviceCaps(screen, platform::VERTRES));
    platform::ReleaseDC(nullptr, screen);
    return real == size;
#else
    platform::sim::setScreenSize(size.width(), size.height());
    return true;
#endif
}

} // namespace

class TestDevicePixelRatio : public QObject
{
    Q_OBJECT

private:
    testing::FakeHost host;
    testing::SavedRegistryValue savedVersion {
        platform::HKEY_LOCAL_MACHINE, testing::CurrentVersionKey, testing::MajorVersionValue};

private Q_SLOTS:
    void initTestCase()
    {
        QtManager::SetSPBasicSuite(host.basicSuite());
        AcquireHostSuites();
        QVERIFY(hostSuites().user);
    }

    void ratio_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("scaleRatio");
        // Windows version in the registry: a DWORD, -1 missing, -2 stored as a string.
        QTest::addColumn<int>("windowsVersion");
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<int>("expected");

        const QSize large(2560, 1440);
        const QSize small(1920, 1080);
        QTest::newRow("1.5 before 10, large screen") << 1.5 << 1.0 << 6 << large << 2;
        QTest::newRow("1.5 before 10, small screen") << 1.5 << 1.0 << 6 << small << 1;
        QTest::newRow("1.5 before 10, wide but short") << 1.5 << 1.0 << 6 << QSize(2560, 1439) << 1;
        QTest::newRow("1.505 before 10 counts as 1.5") << 1.505 << 1.0 << 6 << large << 2;
        QTest::newRow("1.25 before 10 is left as it is") << 1.25 << 1.0 << 6 << large << 1;
        QTest::newRow("1.75 before 10 rounds") << 1.75 << 1.0 << 6 << small << 2;
        QTest::newRow("1.5 on 10, ratio 1") << 1.5 << 1.0 << 10 << small << 2;
        QTest::newRow("1.0 on 10, ratio 2") << 1.0 << 2.0 << 10 << small << 2;
        QTest::newRow("1.0 on 11, ratio 1.25") << 1.0 << 1.25 << 11 << large << 1;
        QTest::newRow("2.0 on 10, ratio 1") << 2.0 << 1.0 << 10 << small << 2;
        QTest::newRow("version missing") << 1.5 << 3.0 << -1 << large << 2;
        QTest::newRow("version of another type") << 1.5 << 3.0 << -2 << small << 1;
        QTest::newRow("version 9 ignores ratio") << 1.0 << 3.0 << 9 << small << 1;
    }

    void ratio()
    {
        QFETCH(double, scale);
        QFETCH(double, scaleRatio);
        QFETCH(int, windowsVersion);
        QFETCH(QSize, screen);
        QFETCH(int, expected);

        host.uiScale = scale;
        host.uiScaleRatio = scaleRatio;
        if (!setScreenSize(screen))
            QSKIP("the primary screen has another size");
        if (windowsVersion == -1)
            QVERIFY(testing::setWindowsMajorVersion(0));
        else if (windowsVersion == -2)
            QVERIFY(testing::setRegistryString(platform::HKEY_LOCAL_MACHINE,
                testing::CurrentVersionKey, testing::MajorVersionValue, "10"));
        else
            QVERIFY(testing::setWindowsMajorVersion(platform::DWORD(windowsVersion)));

        QCOMPARE(ComputeDevicePixelRatio(), expected);

        // The same number reaches the environment that the new application reads.
        QtManager::IncreaseDialogCount();
        QCOMPARE(qgetenv("QT_DEVICE_PIXEL_RATIO").toInt(), expected);
        QCOMPARE(qRound(qApp->devicePixelRatio()), expected);
        QtManager::DecreaseDialogCount();
        // It stays set after the teardown.
        QCOMPARE(qgetenv("QT_DEVICE_PIXEL_RATIO").toInt(), expected);
    }

    void cleanupTestCase()
    {
        if (testing::SimulatedDesktop) {
            testing::setWindowsMajorVersion(10);
            setScreenSize(QSize(1920, 1080));
        }
    }
};

QTEST_APPLESS_MAIN(TestDevicePixelRatio)
#include "tst_devicepixelratio.moc"
