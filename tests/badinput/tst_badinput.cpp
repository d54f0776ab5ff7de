// Every exported function with bad arguments (null, negative, huge and not-a-number values,
// unknown enum values), called before the host's basic suite is handed over, while the Qt
// application lives and after the last dialog is gone: each gives its documented result and
// none aborts. The phases run in this order in one process, as a host would go through them.
#include "ZOVEKQtManager.h"
#include "qtmanager/modality.h"
#include "testing/fakehost.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>

#include <climits>
#include <functional>
#include <limits>

using ZOVEKQtManager::InputHandlerManager;
using ZOVEKQtManager::QtManager;
using ZOVEKQtManager::SharedResources;

namespace {

// NaN is unequal to everything and fails each ordering comparison, so code that merely tests
// limits can let it slip through.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Infinity = std::numeric_limits<double>::infinity();

// A check gives an empty string for the documented result, else what came instead.
using Check = std::function<QString()>;
// The name becomes the QtTest row name. The check is stored and not run when the table is built,
// so a table may be made while no application exists.
struct Row
{
    const char *name;
    Check check;
};

// The second argument names the wrong outcome, not the wanted one: a failing row reports "true"
// when false was due.
QString expect(bool holds, const char *what)
{
    return holds ? QString() : QString::fromUtf8(what);
}

// Stands in where a handler pointer must not be null. Its address, together with the context
// pointer, also identifies the registration to remove.
void noHandler(InputHandlerManager::KeyboardInputClass, InputHandlerManager::KeyboardInput, void *)
{ }

// Rows that hold whether or not an application lives.
std::vector<Row> anyTimeRows()
{
    return {
        {"IsOnNonModalDialog(null)",
            [] { return expect(!QtManager::IsOnNonModalDialog(nullptr), "true"); }},
        {"IsOnNonModalDialog(null, null)",
            [] { return expect(!QtManager::IsOnNonModalDialog(nullptr, nullptr), "true"); }},
        {"IsDVAStyleAware(null)",
            [] { return expect(!QtManager::IsDVAStyleAware(nullptr), "true"); }},
        {"IsDVAStyleAware(null, null)",
            [] { return expect(!QtManager::IsDVAStyleAware(nullptr, nullptr), "true"); }},
        {"MakeDVAStyleAware(null)",
            [] {
                // Rows that end in an empty string whatever happens test just one thing: that the
                // calls return.
                QtManager::MakeDVAStyleAware(nullptr, true);
                QtManager::MakeDVAStyleAware(nullptr, false);
                return QString();
            }},
        {"ForceRepolish(null)",
            [] {
                QtManager::ForceRepolish(nullptr);
                return QString();
            }},
        {"Enable/DisableDebugOption(unknown)",
            [] {
                // Each value is enabled and disabled in turn, so no row after this one runs with
                // an option left on.
                for (int option : {3, 100, -1, INT_MIN, INT_MAX}) {
                    QtManager::EnableDebugOption(QtManager::EDebugOption(option));
                    QtManager::DisableDebugOption(QtManager::EDebugOption(option));
                }
                return QString();
            }},
        {"SetupUIColorScheme(NaN) is dark",
            [] {
                QtManager::SetupUIColorScheme(NaN);
                // Neither "below" nor "above" a threshold is true for NaN, so the result depends
                // on how the comparison is written. The rule is that it counts as dark.
                return expect(QtManager::IsInDarkMode(nullptr), "light");
            }},
        {"SetupUIColorScheme(-infinity) is dark",
            [] {
                QtManager::SetupUIColorScheme(-Infinity);
                return expect(QtManager::IsInDarkMode(nullptr), "light");
            }},
        {"SetupUIColorScheme(infinity) is light",
            [] {
                // The row starts by setting the scheme itself, so its answer does not depend on
                // what earlier rows left behind.
                QtManager::SetupUIColorScheme(Infinity);
                return expect(!QtManager::IsInDarkMode(nullptr), "dark");
            }},
        {"SetupUIColorScheme(-1e300) is dark",
            [] {
                // Large finite values take the same side as the infinity of their sign.
                QtManager::SetupUIColorScheme(-1e300);
                return expect(QtManager::IsInDarkMode(nullptr), "light");
            }},
        {"SetupUIColorScheme(1e300) is light",
            [] {
                QtManager::SetupUIColorScheme(1e300);
                return expect(!QtManager::IsInDarkMode(nullptr), "dark");
            }},
        {"GetControlColor(null, unknown) is black",
            [] {
                // Two unknown values, one small and one extreme, with both settings of the flag;
                // each has to fall back to black.
                return expect(QtManager::GetControlColor(nullptr, QtManager::EControlColor(7), true)
                            == QColor(Qt::black)
                        && QtManager::GetControlColor(
                               nullptr, QtManager::EControlColor(INT_MIN), false)
                            == QColor(Qt::black),
                    "not black");
            }},
        {"GetPalette(null, unknown) is the application palette",
            [] {
                // For a null widget an unknown palette value falls back to the application
                // palette. An aware widget falls back to its default control palette instead, as a
                // row in applicationRows checks.
                return expect(QtManager::GetPalette(nullptr, QtManager::EControlPalette(4))
                        == QGuiApplication::palette(),
                    "another palette");
            }},
        {"GetPalette(null, null class)",
            [] {
                // The cast selects the overload that takes a class name; a bare nullptr would not
                // say which one is meant.
                QtManager::GetPalette(nullptr, static_cast<const char *>(nullptr));
                QtManager::GetPalette(nullptr, "");
                return QString();
            }},
        {"IsInDarkMode(null)",
            [] {
                // Sets a light scheme first, because the scheme is global and the rows above
                // change it.
                QtManager::SetupUIColorScheme(1.0);
                return expect(!QtManager::IsInDarkMode(nullptr), "dark");
            }},
        {"GetBuiltinResource(unknown id) is 0, data untouched",
            [] {
                for (int id : {0, -1, INT_MIN, INT_MAX, 1}) {
                    int flags = -1;
                    // A pointer to a local gives the out parameter a known value, so any write to
                    // it shows up in the comparison below.
                    char marker = 0;
                    char *data = &marker;
                    // Both conditions count: a size other than 0, or a changed pointer even with
                    // size 0, is a failure that names the id.
                    if (SharedResources::GetBuiltinResource(id, flags, data) != 0
                        || data != &marker)
                        return QString("id %1 delivered").arg(id);
                }
                return QString();
            }},
        {"RegisterPanelIcon(null), UnregisterPanelIcon(unknown)",
            [] {
                SharedResources::RegisterPanelIcon(nullptr, 0, UINT_MAX);
                SharedResources::UnregisterPanelIcon(nullptr);
                // An address that was not registered and points to nothing usable. The call can be
                // survived only if the pointer is compared and not followed.
                SharedResources::UnregisterPanelIcon(reinterpret_cast<_opaque_AIPanel *>(8));
                return QString();
            }},
        {"RegisterDynamicIcon(null, null) registers nothing",
            [] {
                SharedResources::RegisterDynamicIcon(nullptr, nullptr);
                SharedResources::UnregisterDynamicIcon(nullptr);
                // Like the panel above, this is a key that matches nothing and must not be
                // dereferenced.
                SharedResources::UnregisterDynamicIcon(reinterpret_cast<void *>(-1));
                // A broadcast would call a null callback if one had been registered.
                QtManager::SetupUIColorScheme(0.0);
                // The two calls use different brightness values, so at least one of them is a
                // change whatever the scheme was before. The row ends with a light scheme.
                QtManager::SetupUIColorScheme(1.0);
                return QString();
            }},
        {"RegisterKeyboardInputHandler(null) is refused",
            [] {
                // The mask has every bit set, so the null handler is the one reason left to
                // refuse.
                return expect(!InputHandlerManager::RegisterKeyboardInputHandler(
                                  0xffffffffu, nullptr, nullptr),
                    "registered");
            }},
        {"UnregisterKeyboardInputHandler(unknown) is false",
            [] {
                // Covers a null handler and a real handler with a context it was not registered
                // with.
                return expect(!InputHandlerManager::UnregisterKeyboardInputHandler(nullptr, nullptr)
                        && !InputHandlerManager::UnregisterKeyboardInputHandler(
                            noHandler, reinterpret_cast<void *>(-1)),
                    "true");
            }},
        {"RegisterKeyboardInputHandler(mask 0) registers a handler that no key reaches",
            [] {
                const bool registered
                    = InputHandlerManager::RegisterKeyboardInputHandler(0, noHandler, nullptr);
                // Removed at once and whatever the registration returned, so no handler stays
                // behind for later rows or phases.
                const bool removed
                    = InputHandlerManager::UnregisterKeyboardInputHandler(noHandler, nullptr);
                return expect(registered && removed, "not registered or not removed");
            }},
        {"CreateNativeStyleInstance(null)",
            [] {
                // The caller owns the result. Deleting null does nothing, so the row accepts both
                // a style and null.
                delete QtManager::CreateNativeStyleInstance(nullptr);
                return QString();
            }},
        {"GetBuiltinIcon(unknown id) is null",
            [] {
                return expect(SharedResources::GetBuiltinIcon(-1, nullptr).isNull()
                        && SharedResources::GetBuiltinIcon(INT_MAX, nullptr).isNull(),
                    "an icon");
            }},
        {"AddBuiltinIcon(unknown id) is false",
            [] {
                QIcon icon;
                // The mode and the state lie outside Qt's enums as well, so the call has to fail
                // without using them.
                return expect(!SharedResources::AddBuiltinIcon(
                                  icon, -3, nullptr, QIcon::Mode(17), QIcon::State(-1)),
                    "true");
            }},
    };
}

// Rows without an application: before the basic suite, and after the last decrease.
std::vector<Row> noApplicationRows()
{
    std::vector<Row> rows = anyTimeRows();
    const std::vector<Row> more = {
        {"GetUIScaleFactor(null) is the host scale",
            [] { return expect(QtManager::GetUIScaleFactor(nullptr) == 1.0, "another scale"); }},
        {"DecreaseDialogCount at 0 is ignored",
            [] {
                // The count is 0 here. If either decrease took it below 0, the next increase would
                // not bring it to 1 and no application would be made. Correctly it goes 0, 0, 0, 1
                // with an application, then 0 without one.
                QtManager::DecreaseDialogCount();
                QtManager::DecreaseDialogCountLater(nullptr);
                QtManager::IncreaseDialogCount();
                // Read before the decrease, because that call destroys the application.
                const bool made = QCoreApplication::instance() != nullptr;
                QtManager::DecreaseDialogCount();
                return expect(made && !QCoreApplication::instance(),
                    "the next increase made no application, or the decrease left it");
            }},
        {"DecreaseModalBlockingDialogs at 0 is ignored",
            [] {
                // The same trap as with the dialog count: dropping to -1 would make the following
                // increase end at 0, and the comparison with 1 would fail.
                QtManager::DecreaseModalBlockingDialogs();
                QtManager::IncreaseModalBlockingDialogs();
                const int count = ZOVEKQtManager::ModalBlockingDialogCount();
                // Brings the count back to 0, since it outlives the row and this table runs in two
                // phases.
                QtManager::DecreaseModalBlockingDialogs();
                return expect(count == 1, "a native modal dialog after it does not block");
            }},
        {"UpdateUIColorScheme without application",
            [] {
                QtManager::UpdateUIColorScheme();
                return QString();
            }},
        {"GetModalDialogParent without application is null",
            [] {
                // A widget cannot exist without an application, so null is the only possible
                // answer even when a parent is asked for.
                return expect(
                    QtManager::GetModalDialogParent(nullptr, true) == nullptr, "a widget");
            }},
        {"GetBuiltinPixmap(unknown id) is null",
            [] {
                return expect(
                    SharedResources::GetBuiltinPixmap(INT_MIN, nullptr).isNull(), "a pixmap");
            }},
        {"GetBuiltinPixmap(known id) without application is null",
            [] {
                // The same id delivers a pixmap in applicationRows, so the null here is due to the
                // missing application and not to the id.
                return expect(
                    SharedResources::GetBuiltinPixmap(16082, nullptr).isNull(), "a pixmap");
            }},
    };
    rows.insert(rows.end(), more.begin(), more.end());
    return rows;
}

// These checks need a living application and therefore run inside whileApplicationLives. The data
// slot builds the same table without one, which works because it reads nothing but names and
// positions.
std::vector<Row> applicationRows()
{
    std::vector<Row> rows = anyTimeRows();
    const std::vector<Row> more = {
        {"GetModalDialogParent(null) is a widget",
            [] {
                QWidget *parent = QtManager::GetModalDialogParent(nullptr, true);
                // The result is noted before the delete, so the pointer is not used afterwards.
                const bool made = parent != nullptr;
                // It would delete itself with its last child; this one never gets one.
                delete parent;
                return expect(made, "null");
            }},
        {"GetUIScaleFactor of a widget without window",
            [] {
                QWidget top;
                QWidget child(&top);
                const double factor = QtManager::GetUIScaleFactor(&child);
                // An infinite factor would pass the first comparison, so it is tested for
                // separately.
                return expect(factor > 0 && std::isfinite(factor), "no scale");
            }},
        {"CreateDVAStyleInstance(null) is a style",
            [] {
                QStyle *style = QtManager::CreateDVAStyleInstance(nullptr);
                const bool made = style != nullptr;
                // The instance belongs to the caller; deleting it here keeps it from outliving the
                // application of this row.
                delete style;
                return expect(made, "null");
            }},
        {"GetBuiltinPixmap(unknown id) is null",
            [] {
                return expect(
                    SharedResources::GetBuiltinPixmap(INT_MIN, nullptr).isNull(), "a pixmap");
            }},
        {"GetBuiltinPixmap(known id, null widget)",
            [] {
                return expect(
                    !SharedResources::GetBuiltinPixmap(16082, nullptr).isNull(), "a null pixmap");
            }},
        {"GetPalette and GetControlColor of an aware widget, unknown enums",
            [] {
                QWidget widget;
                QtManager::MakeDVAStyleAware(&widget, true);
                const bool black
                    = QtManager::GetControlColor(&widget, QtManager::EControlColor(-1), true)
                    == QColor(Qt::black);
                // For an aware widget an unknown palette value means the default control palette,
                // so the two calls have to agree.
                const bool palette
                    = QtManager::GetPalette(&widget, QtManager::EControlPalette(INT_MAX))
                    == QtManager::GetPalette(&widget, QtManager::ControlPaletteDefault);
                return expect(black && palette, "another colour or palette");
            }},
        {"DecreaseDialogCountLater(null) decreases at once",
            [] {
                // whileApplicationLives already holds one count, so this goes 1, 2 and back to 1,
                // and the application must survive. If the null call did not decrease at once, the
                // count would end at 1 after the final decrease, and the check there would find
                // the application still alive.
                QtManager::IncreaseDialogCount();
                QtManager::DecreaseDialogCountLater(nullptr);
                return expect(QCoreApplication::instance() != nullptr, "the application went");
            }},
    };
    rows.insert(rows.end(), more.begin(), more.end());
    return rows;
}

// Only the position is passed as test data. The test slot builds its table anew and looks the row
// up, so a data slot and its test slot must use the same table function.
void addRows(const std::vector<Row> &rows)
{
    QTest::addColumn<int>("row");
    for (std::size_t i = 0; i < rows.size(); ++i)
        QTest::newRow(rows[i].name) << int(i);
}

void runRow(const std::vector<Row> &rows)
{
    QFETCH(int, row);
    const Row &entry = rows[std::size_t(row)];
    // The check runs exactly once, here; its text is kept for the failure message.
    const QString failure = entry.check();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

} // namespace

// QtTest runs the slots in declaration order, and that order is the sequence of phases. Moving a
// slot would change what the library has already been given when its rows run.
class TestBadInput : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void beforeBasicSuite_data() { addRows(noApplicationRows()); }
    void beforeBasicSuite() { runRow(noApplicationRows()); }
    void whileApplicationLives_data() { addRows(applicationRows()); }
    void whileApplicationLives();
    // Repeats the first phase's table, now with a basic suite set and after applications have come
    // and gone, to catch state left over from the middle phase.
    void afterLastDecrease_data() { addRows(noApplicationRows()); }
    void afterLastDecrease() { runRow(noApplicationRows()); }
};

void TestBadInput::whileApplicationLives()
{
    // Static because the slot runs once per row and the library still holds the suite in the last
    // phase. It is created on the first row, so the first phase runs without any host.
    static ZOVEKQtManager::testing::FakeHost host;
    // A null basic suite is taken as no suite at all.
    QtManager::SetSPBasicSuite(nullptr);
    QtManager::SetSPBasicSuite(host.basicSuite());
    // Each row gets an application of its own: the count goes from 0 to 1 here and back to 0
    // below.
    QtManager::IncreaseDialogCount();
    // A failed check returns from runRow, not from this function, so the decrease below still
    // happens and the next row starts at 0.
    runRow(applicationRows());
    QtManager::DecreaseDialogCount();
    // Also catches a row that raised the count without lowering it again, since the application
    // would then still exist.
    QVERIFY(!QCoreApplication::instance());
}

// No application is made by the test program, because the library has to create and destroy it
// through the dialog count. With one already present, the rows that expect none would fail.
QTEST_APPLESS_MAIN(TestBadInput)
#include "tst_badinput.moc"
