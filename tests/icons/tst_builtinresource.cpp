// Where GetBuiltinResource finds an icon: the host module first, then the bundle, in the order of
// the variant fallbacks, with flags that say what was delivered.
#include "ZOVEKQtManager.h"
#include "platform/system.h"
#include "resources/builtinicontable.h"
#include "testing/desktopsetup.h"
#include "testing/fakehost.h"

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtTest/QtTest>

#include <cstdlib>
#include <memory>

using namespace ZOVEKQtManager;
using testing::ResourceModule;

namespace {

constexpr const char *Dvaui = "C:\\Host\\Support Files\\dvaui.dll";
constexpr const char *DvauiName = "dvaui.dll";
// Base name of icon 16000. Host modules add "_D" and "_at_2x" to it, while bundle files write the
// double size as "@2x".
constexpr const char *InfoName = "SP_Info_Sm_N";

// An empty suffix stands for the plain light icon: {"", "_D"} gives SP_Info_Sm_N and
// SP_Info_Sm_N_D.
QStringList infoResources(const QStringList &suffixes)
{
    QStringList names;
    for (const QString &suffix : suffixes)
        names << QLatin1String(InfoName) + suffix;
    return names;
}

// A file that cannot be opened gives empty bytes, so callers check that the result is not empty
// before comparing; otherwise two empty arrays would pass as equal.
QByteArray bundleBytes(const QString &file)
{
    QFile bundle(QStringLiteral(":/HostIcons/") + file + QStringLiteral(".png"));
    return bundle.open(QIODevice::ReadOnly) ? bundle.readAll() : QByteArray();
}

// GetBuiltinResource with the delivered bytes taken over (and freed).
struct Delivery
{
    std::uint64_t size = 0;
    int flags = 0;
    QByteArray bytes;
    // Kept apart from size, so that a call which returns 0 but still changes the caller's pointer
    // is noticed.
    bool dataTouched = false;
};

// The pointer starts at a sentinel's address, which no delivered buffer can share, so a changed
// pointer proves that something was handed over. The flags go in as the request and come back as
// what was delivered.
Delivery fetch(int id, int flags)
{
    static char sentinel;
    char *data = &sentinel;
    Delivery delivery;
    delivery.flags = flags;
    delivery.size = SharedResources::GetBuiltinResource(id, delivery.flags, data);
    delivery.dataTouched = data != &sentinel;
    if (delivery.dataTouched) {
        // QByteArray makes its own copy here, so the buffer, which belongs to the caller, can be
        // freed right after.
        delivery.bytes = QByteArray(data, int(delivery.size));
        std::free(data);
    }
    return delivery;
}

} // namespace

// Runs without an application except between IncreaseDialogCount and DecreaseDialogCount. That
// keeps the bundle out of the host module tests, where a lookup that misses the module must
// deliver nothing.
class TestBuiltinResource : public QObject
{
    Q_OBJECT

private:
    testing::FakeHost host;

private Q_SLOTS:
    void initTestCase() { QtManager::SetSPBasicSuite(host.basicSuite()); }

    void unknownIds_data()
    {
        QTest::addColumn<int>("id");
        for (int id : {16015, 16090, 16799, 15999, 16829, -1})
            QTest::addRow("%d", id) << id;
    }

    void unknownIds()
    {
        QFETCH(int, id);
        // The request is not zero, so the check below can tell flags left alone from flags
        // cleared. For an unknown id they stay as asked, whereas a known id that finds nothing
        // gets 0, as in the "no resources" row further down.
        const Delivery delivery = fetch(id, BuiltinResourceDark | BuiltinResourceDouble);
        QCOMPARE(delivery.size, std::uint64_t(0));
        QVERIFY(!delivery.dataTouched);
        QCOMPARE(delivery.flags, BuiltinResourceDark | BuiltinResourceDouble);
    }

    // Without an application only host modules can serve.
    void fallbackFromHostModule_data()
    {
        QTest::addColumn<int>("requested");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QString>("delivered"); // resource name suffix; "-" for nothing
        QTest::addColumn<int>("flags");

        const int dark = BuiltinResourceDark;
        const int twice = BuiltinResourceDouble;
        QTest::newRow("dark double as asked")
            << (dark | twice) << QStringList {"", "_D", "_D_at_2x"} << "_D_at_2x" << (dark | twice);
        QTest::newRow("dark double to dark")
            << (dark | twice) << QStringList {"", "_D"} << "_D" << dark;
        // Dark is given up last but size first: the lookup tries "_D_at_2x", then "_D", then the
        // plain name. It passes over the "_at_2x" that is present, so the flags come back as 0.
        QTest::newRow("dark double to light, not light double")
            << (dark | twice) << QStringList {"", "_at_2x"} << "" << 0;
        QTest::newRow("dark to light") << dark << QStringList {""} << "" << 0;
        QTest::newRow("light double to light") << twice << QStringList {"", "_D"} << "" << 0;
        QTest::newRow("light double as asked")
            << twice << QStringList {"", "_at_2x"} << "_at_2x" << twice;
        QTest::newRow("light never becomes dark")
            << 0 << QStringList {"_D", "_D_at_2x", "_at_2x"} << "-" << 0;
        QTest::newRow("light double only, dark double asked")
            << (dark | twice) << QStringList {"_at_2x"} << "-" << 0;
        QTest::newRow("no resources") << (dark | twice) << QStringList {} << "-" << 0;
    }

    void fallbackFromHostModule()
    {
        QFETCH(int, requested);
        QFETCH(QStringList, present);
        QFETCH(QString, delivered);
        QFETCH(int, flags);

        {
            // The inner block ends the test's own hold on the module before the check that it is
            // gone.
            ResourceModule module(Dvaui, infoResources(present));
            QVERIFY(module.handle());
            const Delivery delivery = fetch(16000, requested);
            QCOMPARE(delivery.flags, flags);
            if (delivery.size == 0)
                QVERIFY(!delivery.dataTouched);
            // "-" marks no delivery because the empty suffix already means the plain icon.
            if (delivered == QLatin1String("-")) {
                QCOMPARE(delivery.size, std::uint64_t(0));
            } else {
                QCOMPARE(delivery.bytes,
                    testing::resourceModuleBytes(Dvaui, QLatin1String(InfoName) + delivered));
                QCOMPARE(delivery.size, std::uint64_t(delivery.bytes.size()));
            }
            // Every lookup that found the module gave its reference back (where references are
            // counted; on Windows the module is gone with the test's own reference below).
            const int attempts = 1 + bool(requested & BuiltinResourceDouble)
                + bool(requested & BuiltinResourceDark);
            // A request makes one attempt for the plain name and one more for each flag: dark
            // double has up to 3, plain light just 1. A hit ends the search early, so the count
            // may be lower, but a request that finds nothing must have made and released them all.
            // A negative count means that references are not counted here.
            const int released = module.referencesReleased();
            if (released >= 0) {
                QVERIFY(released >= 1 && released <= attempts);
                if (delivered == QLatin1String("-"))
                    QCOMPARE(released, attempts);
            }
        }
        // A lookup that kept a reference would leave the module loaded.
        QVERIFY(!platform::GetModuleHandleA(DvauiName));
    }

    void moduleFileNames_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("module");
        QTest::addColumn<bool>("served");

        // The file name must match with its extension, but letter case does not matter: DVAUI.DLL
        // serves 16046, while ActionPalette.dll cannot stand in for ActionPalette.aip.
        QTest::newRow("executable") << 16009 << "C:\\Host\\ZOVEKHost.exe" << true;
        QTest::newRow("plug-in") << 16012 << "C:\\Host\\Plug-ins\\ActionPalette.aip" << true;
        QTest::newRow("plug-in name as a library")
            << 16012 << "C:\\Host\\ActionPalette.dll" << false;
        QTest::newRow("library") << 16046 << "C:\\Host\\DVAUI.DLL" << true;
        QTest::newRow("library of another name") << 16046 << "C:\\Host\\dvaui2.dll" << false;
    }

    void moduleFileNames()
    {
        QFETCH(int, id);
        QFETCH(QString, module);
        QFETCH(bool, served);

        // The name comes from the icon table, so the module surely holds the right resource and
        // only its file name decides the outcome. The result is used without a null check, so ids
        // in the rows must be in the table.
        const QString resource = QLatin1String(FindBuiltinIcon(id)->name);
        // Another module holds the same name: only the entry's own module may answer.
        ResourceModule loaded(module.toStdString(), {resource});
        QVERIFY(loaded.handle());
        const Delivery delivery = fetch(id, 0);
        QCOMPARE(delivery.size != 0, served);
        if (served)
            QCOMPARE(delivery.bytes, testing::resourceModuleBytes(module, resource));
    }

    void moduleNotLoadedIsNotLoaded()
    {
        {
            // Loaded and dropped again before the lookup, which must then find nothing.
            ResourceModule module(Dvaui, {QLatin1String(InfoName)});
        }
        QCOMPARE(fetch(16000, 0).size, std::uint64_t(0));
        // The lookup did not load it either.
        QVERIFY(!platform::GetModuleHandleA(DvauiName));
    }

    void bundleOnlyIconsNeedTheApplication_data()
    {
        QTest::addColumn<int>("id");
        QTest::newRow("horizontal gripper") << 16085;
        QTest::newRow("vertical gripper") << 16086;
        QTest::newRow("resize gripper") << 16087;
    }

    void bundleOnlyIconsNeedTheApplication()
    {
        QFETCH(int, id);
        // No module is loaded and no application runs, so there is no source yet.
        QCOMPARE(fetch(id, 0).size, std::uint64_t(0));

        QtManager::IncreaseDialogCount();
        // Results are collected first and checked after DecreaseDialogCount, because a failed
        // check returns from the test at once and would leave the application running for the
        // tests that follow.
        const Delivery delivery = fetch(id, BuiltinResourceDark | BuiltinResourceDouble);
        const QByteArray expected = bundleBytes(QLatin1String(FindBuiltinIcon(id)->name) + "_D@2x");
        QtManager::DecreaseDialogCount();
        // Served by the bundle, which is their only source: not marked as a fallback.
        QCOMPARE(delivery.flags, BuiltinResourceDark | BuiltinResourceDouble);
        QVERIFY(!expected.isEmpty());
        QCOMPARE(delivery.bytes, expected);

        // The bundle stops serving again once the application has ended.
        QCOMPARE(fetch(id, 0).size, std::uint64_t(0));
    }

    void bundleServesWhatTheModuleLacks()
    {
        // The module lacks the dark double icon. Without an application this request falls back to
        // the module's "_D"; with one, the bundle's "_D@2x" comes before that smaller variant.
        ResourceModule module(Dvaui, infoResources({"", "_D"}));
        QtManager::IncreaseDialogCount();
        const Delivery fromBundle = fetch(16000, BuiltinResourceDark | BuiltinResourceDouble);
        const Delivery fromHost = fetch(16000, BuiltinResourceDark);
        const QByteArray expected = bundleBytes(QStringLiteral("SP_Info_Sm_N_D@2x"));
        QtManager::DecreaseDialogCount();

        // Here the bundle stands in for a module, so its flag is added to the two requested ones.
        QCOMPARE(fromBundle.flags,
            BuiltinResourceDark | BuiltinResourceDouble | BuiltinResourceFromBundle);
        QCOMPARE(fromBundle.size, std::uint64_t(fromBundle.bytes.size()));
        QVERIFY(!expected.isEmpty());
        QCOMPARE(fromBundle.bytes, expected);

        // With only dark asked for, the module has the exact variant and is used ahead of the
        // bundle, so no bundle flag appears.
        QCOMPARE(fromHost.flags, BuiltinResourceDark);
        QCOMPARE(
            fromHost.bytes, testing::resourceModuleBytes(Dvaui, QStringLiteral("SP_Info_Sm_N_D")));
    }
};

// No application object is made here, since the tests start and end it themselves through the
// dialog count.
QTEST_APPLESS_MAIN(TestBuiltinResource)
#include "tst_builtinresource.moc"
