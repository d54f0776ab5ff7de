// Built-in icons and pixmaps for widgets: the brightness variant, the double-resolution pixmap on
// screens above ratio 1, the mode and state they are added under, and what fails. Host modules
// with images of the test's own making exist on the simulated desktop only; on Windows a module
// from the build (testing::ResourceModule) serves where its bytes need not be an image.
#include "ZOVEKQtManager.h"
#include "resources/builtinicontable.h"
#include "testing/desktopsetup.h"
#include "testing/fakehost.h"

#if !defined(_WIN32)
#include "platform/sim/modulecontrol.h"
#endif

#include <QtCore/QBuffer>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtTest/QtTest>
#include <QtWidgets/QDialog>

using namespace ZOVEKQtManager;
#if !defined(_WIN32)
namespace sim = platform::sim;
#endif

namespace {

constexpr const char *Dvaui = "C:\\Host\\Support Files\\dvaui.dll";
constexpr int InfoId = 16000;
constexpr double DarkBrightness = 0.1;
constexpr double LightBrightness = 1.0;

#if !defined(_WIN32)
std::vector<platform::BYTE> pngOf(const QColor &colour, int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return std::vector<platform::BYTE>(bytes.begin(), bytes.end());
}
#endif

QImage argb(const QImage &image)
{
    return image.convertToFormat(QImage::Format_ARGB32);
}

QImage bundleImage(const QString &file)
{
    return argb(QImage(QStringLiteral(":/HostIcons/") + file + QStringLiteral(".png")));
}

} // namespace

class TestBuiltinIcons : public QObject
{
    Q_OBJECT

private:
    testing::FakeHost host;

    // An application whose screens have the given device pixel ratio.
    void startApplication(int ratio)
    {
        host.uiScale = ratio;
        QtManager::IncreaseDialogCount();
        QVERIFY(qGuiApp);
        QCOMPARE(qGuiApp->devicePixelRatio(), qreal(ratio));
        QVERIFY(!QtManager::IsInDarkMode(nullptr));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The scheme then follows the brightness preference: light at every new application.
        host.missingSuites.insert(hostsdk::UIThemeSuiteName);
        QtManager::SetSPBasicSuite(host.basicSuite());
    }

    void cleanup()
    {
        if (qGuiApp)
            QtManager::DecreaseDialogCount();
#if !defined(_WIN32)
        for (const char *name : {"SP_Info_Sm_N", "SP_Info_Sm_N_at_2x"})
            sim::removeModulePngResource(Dvaui, name);
#endif
    }

    void variantsForBrightnessAndRatio_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<int>("ratio");
        QTest::newRow("light, ratio 1") << false << 1;
        QTest::newRow("dark, ratio 1") << true << 1;
        QTest::newRow("light, ratio 2") << false << 2;
        QTest::newRow("dark, ratio 2") << true << 2;
    }

    void variantsForBrightnessAndRatio()
    {
        QFETCH(bool, dark);
        QFETCH(int, ratio);
        startApplication(ratio);
        QtManager::SetupUIColorScheme(dark ? DarkBrightness : LightBrightness);
        QCOMPARE(QtManager::IsInDarkMode(nullptr), dark);
        const QString name = QStringLiteral("SP_Info_Sm_N") + (dark ? "_D" : "");

        const QIcon icon = SharedResources::GetBuiltinIcon(InfoId, nullptr);
        QList<QSize> sizes {QSize(16, 16)};
        if (ratio == 2)
            sizes.append(QSize(32, 32));
        QCOMPARE(icon.availableSizes(), sizes);
        const QPixmap shown = icon.pixmap(QSize(16, 16));
        QCOMPARE(shown.devicePixelRatio(), qreal(ratio));
        QCOMPARE(argb(shown.toImage()), bundleImage(name + (ratio == 2 ? "@2x" : "")));

        // Pixmaps are always the single-resolution variant.
        const QPixmap pixmap = SharedResources::GetBuiltinPixmap(InfoId, nullptr);
        QCOMPARE(pixmap.devicePixelRatio(), 1.0);
        QCOMPARE(argb(pixmap.toImage()), bundleImage(name));
    }

    void brightnessOfTheWidget()
    {
        startApplication(1);
        QtManager::SetupUIColorScheme(DarkBrightness);
        QDialog dialog;
        QtManager::MakeDVAStyleAware(&dialog, true);
        QWidget *aware = new QWidget(&dialog);
        QWidget native;
        QtManager::MakeDVAStyleAware(&native, false);

        const QImage dark = bundleImage(QStringLiteral("SP_Info_Sm_N_D"));
        const QImage light = bundleImage(QStringLiteral("SP_Info_Sm_N"));
        QCOMPARE(argb(SharedResources::GetBuiltinPixmap(InfoId, aware).toImage()), dark);
        QCOMPARE(argb(SharedResources::GetBuiltinPixmap(InfoId, &native).toImage()), light);
        // A widget without the host look gets the light icon while the scheme is dark.
        const QIcon icon = SharedResources::GetBuiltinIcon(InfoId, &native);
        QCOMPARE(argb(icon.pixmap(QSize(16, 16)).toImage()), light);
    }

    void hostModuleServesBothResolutions()
    {
#if defined(_WIN32)
        QSKIP("the build's resource modules hold no images");
#else
        sim::setModulePngResource(Dvaui, "SP_Info_Sm_N", pngOf(Qt::red, 16));
        sim::setModulePngResource(Dvaui, "SP_Info_Sm_N_at_2x", pngOf(Qt::green, 32));
        startApplication(2);

        const QIcon icon = SharedResources::GetBuiltinIcon(InfoId, nullptr);
        const QPixmap shown = icon.pixmap(QSize(16, 16));
        QCOMPARE(shown.devicePixelRatio(), 2.0);
        QCOMPARE(shown.toImage().pixelColor(5, 5), QColor(Qt::green));
        QCOMPARE(SharedResources::GetBuiltinPixmap(InfoId, nullptr).toImage().pixelColor(5, 5),
            QColor(Qt::red));
#endif
    }

    void addedUnderModeAndState()
    {
        startApplication(1);
        QIcon icon;
        QVERIFY(SharedResources::AddBuiltinIcon(icon, 16041, nullptr, QIcon::Disabled, QIcon::On));
        QCOMPARE(icon.availableSizes(QIcon::Disabled, QIcon::On), QList<QSize> {QSize(16, 16)});
        QVERIFY(icon.availableSizes(QIcon::Normal, QIcon::Off).isEmpty());
        // A second icon goes into the same QIcon beside the first.
        QVERIFY(SharedResources::AddBuiltinIcon(icon, 16002, nullptr, QIcon::Normal, QIcon::Off));
        QCOMPARE(icon.availableSizes(QIcon::Normal, QIcon::Off), QList<QSize> {QSize(32, 32)});
    }

    // Built icons and pixmaps are shared while the application lives, rebuilt after a switch
    // between light and dark, and all gone before the application is.
    void cachedUntilFlipAndTeardown()
    {
        startApplication(1);
        const QIcon first = SharedResources::GetBuiltinIcon(InfoId, nullptr);
        QVERIFY(!first.isNull());
        QCOMPARE(SharedResources::GetBuiltinIcon(InfoId, nullptr).cacheKey(), first.cacheKey());
        const QPixmap firstPixmap = SharedResources::GetBuiltinPixmap(InfoId, nullptr);
        QVERIFY(!firstPixmap.isNull());
        QCOMPARE(
            SharedResources::GetBuiltinPixmap(InfoId, nullptr).cacheKey(), firstPixmap.cacheKey());
        QVERIFY(BuiltinIconCacheSize() > 0);

        QtManager::SetupUIColorScheme(DarkBrightness);
        const QIcon dark = SharedResources::GetBuiltinIcon(InfoId, nullptr);
        QVERIFY(dark.cacheKey() != first.cacheKey());
        QCOMPARE(argb(dark.pixmap(QSize(16, 16)).toImage()),
            bundleImage(QStringLiteral("SP_Info_Sm_N_D")));
        QCOMPARE(SharedResources::GetBuiltinIcon(InfoId, nullptr).cacheKey(), dark.cacheKey());
        const QPixmap darkPixmap = SharedResources::GetBuiltinPixmap(InfoId, nullptr);
        QVERIFY(darkPixmap.cacheKey() != firstPixmap.cacheKey());
        QCOMPARE(argb(darkPixmap.toImage()), bundleImage(QStringLiteral("SP_Info_Sm_N_D")));
        QCOMPARE(
            SharedResources::GetBuiltinPixmap(InfoId, nullptr).cacheKey(), darkPixmap.cacheKey());
        // A widget outside the host look still gets the light pixmap, from its own entry.
        QWidget native;
        QCOMPARE(argb(SharedResources::GetBuiltinPixmap(InfoId, &native).toImage()),
            bundleImage(QStringLiteral("SP_Info_Sm_N")));

        QtManager::DecreaseDialogCount();
        QVERIFY(!qGuiApp);
        QCOMPARE(BuiltinIconCacheSize(), 0);
    }

    void failures()
    {
        startApplication(2);
        QIcon icon;
        QVERIFY(!SharedResources::AddBuiltinIcon(icon, 16090, nullptr, QIcon::Normal, QIcon::Off));
        QVERIFY(icon.isNull());
        QVERIFY(SharedResources::GetBuiltinIcon(16799, nullptr).isNull());
        QVERIFY(SharedResources::GetBuiltinPixmap(16015, nullptr).isNull());

        // The host module wins, and its bytes are not an image: no fallback to the bundle.
        testing::ResourceModule module(Dvaui, {QStringLiteral("SP_Info_Sm_N")});
        QVERIFY(module.handle());
        QVERIFY(QImage::fromData(testing::resourceModuleBytes(Dvaui, "SP_Info_Sm_N")).isNull());
        QVERIFY(!SharedResources::AddBuiltinIcon(icon, InfoId, nullptr, QIcon::Normal, QIcon::Off));
        QVERIFY(icon.isNull());
        QVERIFY(SharedResources::GetBuiltinPixmap(InfoId, nullptr).isNull());
    }

    void withoutApplicationNoPixmaps()
    {
        // Qt cannot make a pixmap without its GUI application (it aborts the process), so even
        // an icon that the host module has is not delivered. GetBuiltinPixmap cannot be asked:
        // returning even a null QPixmap aborts.
        QVERIFY(!QCoreApplication::instance());
#if defined(_WIN32)
        QSKIP("the build's resource modules hold no images");
#else
        sim::setModulePngResource(Dvaui, "SP_Info_Sm_N", pngOf(Qt::blue, 16));
        QIcon icon;
        QVERIFY(!SharedResources::AddBuiltinIcon(icon, InfoId, nullptr, QIcon::Normal, QIcon::Off));
        QVERIFY(SharedResources::GetBuiltinIcon(InfoId, nullptr).isNull());
#endif
    }
};

QTEST_APPLESS_MAIN(TestBuiltinIcons)
#include "tst_builtinicons.moc"
