// Qt's own translations, embedded in the library and chosen by the system language.
#include "ZOVEKQtManager.h"
#include "qtmanager/lifecycle.h"
#include "resources/resourcebundles.h"
#include "testing/fakehost.h"

#include <QtCore/QLocale>
#include <QtCore/QTranslator>
#include <QtTest/QtTest>

using namespace ZOVEKQtManager;

// Checks the three stages separately: which file a locale selects, whether each file can be loaded
// and really translates, and whether the running library installs the right one with its
// application.
class TestTranslations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fileForLocale_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("file");
        QTest::newRow("traditional Chinese") << QLocale("zh_TW") << "qt_zh_TW.qm";
        QTest::newRow("simplified Chinese") << QLocale("zh_CN") << "qt_zh_CN.qm";
        // Only Taiwan gets the traditional file; other Chinese regions, Hong Kong included, get
        // the simplified one.
        QTest::newRow("Chinese, Hong Kong") << QLocale("zh_HK") << "qt_zh_CN.qm";
        QTest::newRow("Chinese, Singapore") << QLocale("zh_SG") << "qt_zh_CN.qm";
        QTest::newRow("French") << QLocale("fr_FR") << "qt_fr.qm";
        // Apart from Chinese the region plays no part, so Canada shares the file of France.
        QTest::newRow("French, Canada") << QLocale("fr_CA") << "qt_fr.qm";
        QTest::newRow("German") << QLocale("de_DE") << "qtbase_de.qm";
        QTest::newRow("German, Switzerland") << QLocale("de_CH") << "qtbase_de.qm";
        QTest::newRow("Italian") << QLocale("it_IT") << "qtbase_it.qm";
        QTest::newRow("Japanese") << QLocale("ja_JP") << "qtbase_ja.qm";
        QTest::newRow("Korean") << QLocale("ko_KR") << "qt_ko.qm";
        QTest::newRow("Portuguese, Brazil") << QLocale("pt_BR") << "qt_pt.qm";
        QTest::newRow("Portuguese") << QLocale("pt_PT") << "qt_pt.qm";
        QTest::newRow("Russian") << QLocale("ru_RU") << "qtbase_ru.qm";
        QTest::newRow("Spanish") << QLocale("es_ES") << "qt_es.qm";
        // English needs no translation and Dutch has no file here; both expect an empty answer.
        QTest::newRow("English") << QLocale("en_US") << "";
        QTest::newRow("Dutch") << QLocale("nl_NL") << "";
        QTest::newRow("C") << QLocale::c() << "";
    }

    void fileForLocale()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, file);
        // An empty name stands for no file at all, so the folder must not be put in front of it.
        const QString expected = file.isEmpty() ? QString() : TranslationsFolder + file;
        QCOMPARE(TranslationFileForLocale(locale), expected);
    }

    // The context varies by file because a lookup only succeeds for a string that the catalogue
    // holds under that context.
    void everyCatalogueLoadsFromTheBundle_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("context");
        for (const char *file : {"qtbase_de.qm", "qtbase_it.qm", "qtbase_ja.qm", "qtbase_ru.qm",
                 "qt_es.qm", "qt_fr.qm", "qt_ko.qm", "qt_zh_CN.qm", "qt_zh_TW.qm"})
            QTest::newRow(file) << QString::fromLatin1(file) << QByteArray("QPlatformTheme");
        // The Portuguese catalogue predates the platform theme's strings.
        QTest::newRow("qt_pt.qm") << QStringLiteral("qt_pt.qm") << QByteArray("QProgressDialog");
    }

    void everyCatalogueLoadsFromTheBundle()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, context);
        // Self-contained: no catalogue is pulled from outside the resource.
        QTranslator translator;
        QVERIFY(translator.load(TranslationsFolder + file, QString(), QString(), QString()));
        QVERIFY(!translator.isEmpty());
        const QString cancel = translator.translate(context.constData(), "Cancel");
        // A lookup that finds nothing gives an empty string, so both an empty result and the
        // unchanged English word count as failure.
        QVERIFY2(!cancel.isEmpty() && cancel != QLatin1String("Cancel"), qPrintable(cancel));
    }

    void systemLanguageInstallsItsTranslator()
    {
        // This executable runs with a German system locale (see CMakeLists.txt).
        QCOMPARE(QLocale::system().language(), QLocale::German);
        testing::FakeHost host;
        QtManager::SetSPBasicSuite(host.basicSuite());
        // Raising the count from zero creates the application, and the translator is installed
        // along with it.
        QtManager::IncreaseDialogCount();
        QVERIFY(ApplicationTranslator());
        // Asks through the application rather than the translator, which proves that it is
        // installed and not merely loaded.
        QCOMPARE(
            QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
        QtManager::DecreaseDialogCount();
        // The translator must go with the last dialog, or a pointer to it would outlive the
        // application it was installed in.
        QVERIFY(!ApplicationTranslator());
    }
};

QTEST_APPLESS_MAIN(TestTranslations)
#include "tst_translations.moc"
