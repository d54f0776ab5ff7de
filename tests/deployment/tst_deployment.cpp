// A host library in its deployment folder loads the Windows platform plug-in from the "platforms"
// folder next to it.
#include "ZOVEKQtManager.h"
#include "platform/system.h"
#include "testing/fakehost.h"

#include <QtCore/QDir>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

using namespace ZOVEKQtManager;

namespace {

// The path is asked of the loaded module, so it shows where the loader found the file.
QString moduleFileName(const char *module)
{
    char name[1024] = {};
    platform::GetModuleFileNameA(platform::GetModuleHandleA(module), name, sizeof name);
    return QDir::fromNativeSeparators(QString::fromLocal8Bit(name));
}

} // namespace

class TestDeployment : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void platformPluginComesFromTheLibraryFolder()
    {
        testing::FakeHost host;
        QtManager::SetSPBasicSuite(host.basicSuite());
        // The first count creates the application, which loads the plug-in, so both module lookups
        // must come after it.
        QtManager::IncreaseDialogCount();
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("windows"));
        const QString library = moduleFileName(ZOVEK_LIBRARY_FILE);
        QVERIFY(!library.isEmpty());
        // A library at C:/Host/x.dll must give C:/Host/platforms/qwindows.dll.
        QCOMPARE(moduleFileName("qwindows.dll"),
            QFileInfo(library).absolutePath() + QStringLiteral("/platforms/qwindows.dll"));
        QtManager::DecreaseDialogCount();
    }
};

// Appless, because an application made by the test's main would load a platform plug-in before the
// library does.
QTEST_APPLESS_MAIN(TestDeployment)
#include "tst_deployment.moc"
