// The rule of the style's caches: each keeps its bound by evicting the least recently used entry,
// and those of the application's lifetime are dropped on a scheme change, on a change of the
// application's font database and at the application's end, also of an application made after
// the first; a cache kept for the process stays.
#include "ZOVEKQtManager.h"
#include "spectrumstyle/stylecaches.h"
#include "testing/fakehost.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

#include <memory>

using namespace ZOVEKQtManager;

namespace {

enum Event { SchemeChange, FontDatabaseChange, ApplicationEnd };

std::unique_ptr<QApplication> makeApplication()
{
    static int argc = 1;
    static char name[] = "tst_stylecaches";
    static char *argv[] = {name, nullptr};
    return std::make_unique<QApplication>(argc, argv);
}

} // namespace

class TestStyleCaches : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QtManager::SetSPBasicSuite(fake.basicSuite()); }

    // Operations: "+k" keeps key k (its value is k * 10), "?k" looks it up.
    void evictsLeastRecentlyUsed_data()
    {
        QTest::addColumn<int>("capacity");
        QTest::addColumn<QString>("operations");
        QTest::addColumn<QString>("kept");
        QTest::newRow("oldest goes") << 2 << "+1 +2 +3"
                                     << "2 3";
        QTest::newRow("a lookup keeps it") << 2 << "+1 +2 ?1 +3"
                                           << "1 3";
        QTest::newRow("a miss keeps nothing") << 2 << "+1 +2 ?5 +3"
                                              << "2 3";
        QTest::newRow("one entry") << 1 << "+1 +2 ?1 +3"
                                   << "3";
        QTest::newRow("lookups reorder") << 3 << "+1 +2 +3 ?1 ?2 +4 +5"
                                         << "2 4 5";
    }

    void evictsLeastRecentlyUsed()
    {
        QFETCH(int, capacity);
        QFETCH(QString, operations);
        QFETCH(QString, kept);
        StyleCache<int, int> cache(capacity);
        for (const QString &operation : operations.split(QLatin1Char(' '))) {
            const int key = operation.mid(1).toInt();
            if (operation.startsWith(QLatin1Char('+')))
                QCOMPARE(cache.insert(key, key * 10), key * 10);
            else
                cache.find(key);
        }
        QStringList present;
        for (int key = 1; key <= 9; ++key) {
            if (const int *value = cache.find(key)) {
                QCOMPARE(*value, key * 10);
                present << QString::number(key);
            }
        }
        QCOMPARE(present.join(QLatin1Char(' ')), kept);
        QVERIFY(cache.size() <= capacity);
    }

    void droppedBy_data()
    {
        QTest::addColumn<int>("event");
        QTest::newRow("scheme change") << int(SchemeChange);
        QTest::newRow("font database change") << int(FontDatabaseChange);
        QTest::newRow("application end") << int(ApplicationEnd);
    }

    // In a second application too: the release is registered with each.
    void droppedBy()
    {
        QFETCH(int, event);
        StyleCache<int, int> applicationCache(4);
        StyleCache<int, int> processCache(4, StyleCacheLifetime::Process);
        for (int round = 0; round < 2; ++round) {
            std::unique_ptr<QApplication> application = makeApplication();
            applicationCache.insert(round, 1);
            processCache.insert(round, 1);
            QCOMPARE(applicationCache.size(), 1);
            switch (Event(event)) {
            case SchemeChange:
                QtManager::UpdateUIColorScheme();
                break;
            case FontDatabaseChange:
                Q_EMIT application->fontDatabaseChanged();
                break;
            case ApplicationEnd:
                application.reset();
                break;
            }
            QCOMPARE(applicationCache.size(), 0);
            QCOMPARE(processCache.size(), round + 1);
        }
    }

    // An entry kept while no application exists stays until the caches are dropped.
    void keptWithoutApplicationUntilDropped()
    {
        StyleCache<int, int> cache(4);
        {
            std::unique_ptr<QApplication> application = makeApplication();
            cache.insert(1, 1);
        }
        QCOMPARE(cache.size(), 0);
        cache.insert(2, 2);
        QCOMPARE(cache.size(), 1);
        DropStyleCaches();
        QCOMPARE(cache.size(), 0);
    }

private:
    testing::FakeHost fake;
};

QTEST_APPLESS_MAIN(TestStyleCaches)
#include "tst_stylecaches.moc"
