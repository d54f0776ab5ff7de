// The host suites each host build acquires, in order, through the public interface only.
#include "ZOVEKQtManager.h"
#include "testing/fakehost.h"

#include <QtTest/QtTest>

using namespace ZOVEKQtManager;
using Acquisitions = std::vector<testing::FakeHost::Acquisition>;

namespace {

// The user suite version depends on the host the test is built for: 25 expects 18, 26 expects 19,
// and any other value falls through to 21.
int expectedUserSuiteVersion()
{
    switch (ZOVEK_HOST_VERSION) {
    case 25:
        return 18;
    case 26:
        return 19;
    default:
        return 21;
    }
}

// Joins name and version into one line per request, in logged order, so a single comparison checks
// all three, as in "SP Blocks Suite 2".
QStringList describe(const Acquisitions &acquisitions)
{
    QStringList lines;
    for (const auto &acquisition : acquisitions)
        lines << QStringLiteral("%1 %2")
                     .arg(QString::fromStdString(acquisition.name))
                     .arg(acquisition.version);
    return lines;
}

} // namespace

// The tests depend on their order: QtManager and the host keep their state between them, so each
// starts with the suites the one before it obtained.
class TestHostSuites : public QObject
{
    Q_OBJECT

private:
    testing::FakeHost host;

private Q_SLOTS:
    void nothingWithoutBasicSuite()
    {
        QtManager::IncreaseDialogCount();
        QtManager::DecreaseDialogCount();
        QVERIFY(host.acquisitions.empty());
    }

    void stopsWhenBlocksSuiteIsMissing()
    {
        // The gaps are set before the basic suite is handed over, so no request can be answered
        // ahead of them.
        host.missingSuites = {"SP Blocks Suite", "AI Context Suite"};
        QtManager::SetSPBasicSuite(host.basicSuite());
        QtManager::IncreaseDialogCount();
        QtManager::DecreaseDialogCount();
        // Refused requests are logged too. The missing context suite does not end the sequence,
        // but the missing blocks suite does: the panel and theme suites are not asked for.
        const QStringList expected
            = {QStringLiteral("AI Preference Suite 7"), QStringLiteral("AI Context Suite 10"),
                QStringLiteral("AI User Suite %1").arg(expectedUserSuiteVersion()),
                QStringLiteral("SP Blocks Suite 2")};
        QCOMPARE(describe(host.acquisitions), expected);
        // The scroll-button preference is read right after the preference suite arrives.
        QCOMPARE(host.calls.front(), std::string("GetBooleanPreference"));
    }

    void acquiresOnlyWhatIsStillMissing()
    {
        host.missingSuites.clear();
        host.acquisitions.clear();
        QtManager::IncreaseDialogCount();
        QtManager::DecreaseDialogCount();
        // The preference and user suites were obtained in the previous test, so they are absent
        // here.
        const QStringList expected = {QStringLiteral("AI Context Suite 10"),
            QStringLiteral("SP Blocks Suite 2"), QStringLiteral("AI Panel Suite 4"),
            QStringLiteral("AI User Interface Theme Suite 2")};
        QCOMPARE(describe(host.acquisitions), expected);

        // Once acquired, suites stay acquired across application cycles.
        host.acquisitions.clear();
        QtManager::IncreaseDialogCount();
        QtManager::DecreaseDialogCount();
        QVERIFY(host.acquisitions.empty());
    }
};

QTEST_APPLESS_MAIN(TestHostSuites)
#include "tst_hostsuites.moc"
