// The refresh of the colour scheme across the life of the Qt application: the application
// property, the broadcast on a switch between light and dark, the palettes and their delivery.
#include "ZOVEKQtManager.h"
#include "colorscheme/schemepalettes.h"
#include "colorscheme/uicolorscheme.h"
#include "protocol/properties.h"
#include "spectrumstyle/qspectrumstyle.h"
#include "testing/fakehost.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTextEdit>

#include <functional>
#include <memory>

using namespace ZOVEKQtManager;
using S = UIColorScheme;

namespace {

// Global because the callback is a plain function without state of its own. It is not reset
// between tests, so the totals in applicationPropertyAndBroadcast count from the registration in
// initTestCase and depend on the tests that ran before.
int Broadcasts = 0;
void countBroadcast(void *)
{
    ++Broadcasts;
}

// Needs an application object, since it reads through qApp. A property that was not set comes back
// as an invalid QVariant, which equals neither true nor false in the comparisons.
QVariant applicationDarkMode()
{
    return qApp->property(DvaGuiDarkModeProperty);
}

// Counts the library's ApplicationPaletteChange and notes the scheme's item-view base it saw.
class PaletteWatcher : public QWidget
{
public:
    using QWidget::QWidget;
    int paletteChanges = 0;
    QColor itemViewBaseSeen;
    // Called while the refresh is still delivering its events, so it can stand for foreign code
    // that changes the widget tree in the middle of it.
    std::function<void()> onChange;

protected:
    // Takes the count and the colour before it calls onChange, so they show the state at delivery
    // whatever the handler does. The event then goes on to QWidget as usual.
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::ApplicationPaletteChange) {
            ++paletteChanges;
            itemViewBaseSeen = S::ItemViewPalette.color(QPalette::Base);
            if (onChange)
                onChange();
        }
        return QWidget::event(event);
    }
};

// Matches the mask that QPalette::resolve() returns, which has one bit per colour role.
constexpr uint roleBit(QPalette::ColorRole role)
{
    return 1u << role;
}

QColor grey(int value)
{
    return QColor(value, value, value);
}

// The background of brightness 1.0, which most expected values of palettes_data build on.
const QColor LightBg = grey(240);
const QColor SystemHighlight(0, 120, 215);
const QColor SystemHighlightedText(255, 255, 255);

} // namespace

// The two enums are used as test data columns, so QMetaType has to know them.
Q_DECLARE_METATYPE(QPalette::ColorGroup)
Q_DECLARE_METATYPE(QPalette::ColorRole)

class TestSchemeRefresh : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void applicationPropertyAndBroadcast();
    void palettes_data();
    void palettes();
    void resolveMasks();
    void defaultPaletteFromPrimaryStyle();
    void panelPass();
    void paletteChangeEventPass();
    void inputFieldPass_data();
    void inputFieldPass();
    void inputFieldWithOwnBaseKeepsIt();
    void programRolesStay_data();
    void programRolesStay();
    void styleSheetPropagationAfterRefresh();

private:
    // Not a slot, so QtTest does not run it by itself: initTestCase calls it while there is still
    // no application, a state no later test can get back to.
    void firstDarkSchemeWithoutApplication();

    testing::FakeHost fake;
    // Only its address matters: it identifies the registration and must be the same when
    // unregistering.
    int key = 0;
};

// The order matters. The callback is registered before the first dark scheme, or that broadcast
// would go uncounted, and the part without an application has to finish before the dialog count
// rises, which brings the application into being.
void TestSchemeRefresh::initTestCase()
{
    QtManager::SetSPBasicSuite(fake.basicSuite());
    SharedResources::RegisterDynamicIcon(&key, countBroadcast);
    firstDarkSchemeWithoutApplication();
    // The host has no theme colours: the creation's refresh keeps the dark inputs.
    fake.themeColors.clear();
    QtManager::IncreaseDialogCount();
    QVERIFY(QCoreApplication::instance());
}

// QtTest calls this even if initTestCase failed, perhaps before an application existed. The check
// keeps the dialog count from being lowered without having been raised.
void TestSchemeRefresh::cleanupTestCase()
{
    SharedResources::UnregisterDynamicIcon(&key);
    if (QCoreApplication::instance())
        QtManager::DecreaseDialogCount();
}

void TestSchemeRefresh::firstDarkSchemeWithoutApplication()
{
    QVERIFY(!QCoreApplication::instance());
    QVERIFY(!S::DarkMode);
    // The first refresh compares with the initial light flag: a dark first scheme broadcasts.
    QtManager::SetupUIColorScheme(0.0);
    // One switch from light to dark gives one broadcast; the same brightness again leaves the flag
    // as it is and the count at 1.
    QVERIFY(S::DarkMode);
    QCOMPARE(Broadcasts, 1);
    QtManager::SetupUIColorScheme(0.0);
    QCOMPARE(Broadcasts, 1);
    // The style's icons are loaded only once an application exists.
    QVERIFY(S::MenuCheckMarkIcon.isNull());
    // Palettes are built all the same; the default stays empty without a primary style.
    QVERIFY(!S::PrimaryStyle);
    // Item views use the scheme's background as their base, 50 at brightness 0.0, and menus use
    // the menu highlight, 62 there.
    QCOMPARE(S::ItemViewPalette.color(QPalette::Base), grey(50));
    QCOMPARE(S::MenuPalette.color(QPalette::Highlight), grey(62));
}

void TestSchemeRefresh::applicationPropertyAndBroadcast()
{
    // The refresh at the application's creation wrote the property. It found the scheme dark
    // already, so the broadcast count is still the 1 of initTestCase.
    QCOMPARE(applicationDarkMode(), QVariant(true));
    QCOMPARE(Broadcasts, 1);

    // Written at every refresh, also when the flag stays.
    qApp->setProperty(DvaGuiDarkModeProperty, QStringLiteral("stale"));
    // Brightness 0.1 is still in the dark band: the stale text must be replaced although there is
    // no switch to report.
    QtManager::SetupUIColorScheme(0.1);
    QCOMPARE(applicationDarkMode(), QVariant(true));
    QCOMPARE(Broadcasts, 1);

    QtManager::SetupUIColorScheme(1.0);
    QCOMPARE(applicationDarkMode(), QVariant(false));
    QCOMPARE(Broadcasts, 2);
    // Another brightness but the same band, so the colours change without a broadcast.
    QtManager::SetupUIColorScheme(0.9);
    QCOMPARE(Broadcasts, 2);

    // The same through the host's theme colours: two identical dark refreshes, one broadcast.
    fake.themeColors = {{0, hostsdk::ThemeColor {1.0, 0.2, 0.2, 0.2}},
        {1, hostsdk::ThemeColor {1.0, 0.9, 0.9, 0.9}}};
    // The first call switches from light to dark, as a background of 0.2 * 255 = 51 is dark, and
    // raises the count from 2 to 3. The second finds the flag already set.
    QtManager::UpdateUIColorScheme();
    QtManager::UpdateUIColorScheme();
    QCOMPARE(Broadcasts, 3);
    QCOMPARE(applicationDarkMode(), QVariant(true));
}

void TestSchemeRefresh::palettes_data()
{
    QTest::addColumn<QString>("palette");
    QTest::addColumn<QPalette::ColorGroup>("group");
    QTest::addColumn<QPalette::ColorRole>("role");
    QTest::addColumn<QColor>("expected");

    // Light level: background 240, text 41, input base 255, input text 72, accent
    // (20, 117, 228) whose qGray is 101, selection (185, 209, 237), menu highlight 220.
    struct Row
    {
        // The enabled colour is expected for both the active and the inactive group, so a window
        // that loses focus keeps its look.
        QPalette::ColorRole role;
        QColor enabled;
        QColor disabled;
    };
    // The disabled texts and highlights fit a quarter of the way from the background to the
    // enabled colour: text 41 gives 240 - 199 / 4, about 190, and highlight red 0 gives 240 - 60 =
    // 180. Disabled links fit half the way to the accent's grey: (240 + 101) / 2 rounds to 171.
    // The shades follow from QColor's factors, so darker(120) of 240 is 200.
    const Row defaultRows[] = {
        {QPalette::Window, LightBg, LightBg},
        {QPalette::WindowText, grey(41), grey(190)},
        {QPalette::Button, LightBg, LightBg},
        {QPalette::ButtonText, grey(41), grey(190)},
        {QPalette::Base, grey(255), grey(230)},
        {QPalette::AlternateBase, grey(255), grey(230)},
        {QPalette::Text, grey(72), grey(198)},
        {QPalette::Highlight, SystemHighlight, QColor(180, 210, 234)},
        {QPalette::HighlightedText, SystemHighlightedText, grey(244)},
        {QPalette::Link, QColor(20, 117, 228), grey(171)},
        {QPalette::LinkVisited, QColor(20, 117, 228), grey(171)},
        {QPalette::Light, LightBg.lighter(120), LightBg.lighter(105)},
        {QPalette::Midlight, LightBg.lighter(110), LightBg},
        {QPalette::Mid, LightBg.lighter(110), LightBg},
        {QPalette::Dark, LightBg.darker(120), LightBg.darker(105)},
        {QPalette::Shadow, LightBg.darker(200), LightBg.darker(125)},
    };
    // The last two rows, Window and Link, are roles that resolveMasks does not count as set. The
    // palette still has to hold the scheme's colours for them.
    const Row itemViewRows[] = {
        {QPalette::Base, LightBg, LightBg},
        // Alternate rows in the recessed grey.
        {QPalette::AlternateBase, grey(230), grey(230)},
        {QPalette::Text, grey(41), grey(190)},
        {QPalette::Highlight, QColor(185, 209, 237), QColor(227, 233, 240)},
        {QPalette::HighlightedText, grey(41), grey(190)},
        {QPalette::Window, LightBg, LightBg},
        {QPalette::Link, QColor(20, 117, 228), grey(171)},
    };
    // Unlike an item view, a menu has no separate grey for alternate rows. The disabled highlight
    // again lies a quarter of the way from the background: 240 - 20 / 4 = 235.
    const Row menuRows[] = {
        {QPalette::Base, LightBg, LightBg},
        {QPalette::AlternateBase, LightBg, LightBg},
        {QPalette::Highlight, grey(220), grey(235)},
        {QPalette::Text, grey(41), grey(190)},
        {QPalette::HighlightedText, grey(41), grey(190)},
        {QPalette::ButtonText, grey(41), grey(190)},
    };
    // Generic because the three arrays differ in length: taken by reference, they keep their size
    // for the range loop.
    const auto addRows = [](const char *palette, const auto &rows) {
        const QPalette::ColorGroup groups[]
            = {QPalette::Active, QPalette::Inactive, QPalette::Disabled};
        const char *groupNames[] = {"active", "inactive", "disabled"};
        for (const Row &row : rows) {
            for (int g = 0; g < 3; ++g) {
                // The role's key name makes a readable row name such as "default/Text/disabled",
                // so a failure tells palette, role and group at once.
                const QByteArray roleName
                    = QMetaEnum::fromType<QPalette::ColorRole>().valueToKey(row.role);
                QTest::addRow("%s/%s/%s", palette, roleName.constData(), groupNames[g])
                    << QString::fromLatin1(palette) << groups[g] << row.role
                    << (groups[g] == QPalette::Disabled ? row.disabled : row.enabled);
            }
        }
    };
    addRows("default", defaultRows);
    addRows("itemView", itemViewRows);
    addRows("menu", menuRows);

    // Roles the default palette does not set keep what QPalette derives from the background.
    const QPalette derived(LightBg);
    // Checked in the disabled group only, against a palette that Qt derives from the same
    // background.
    for (QPalette::ColorRole role :
        {QPalette::BrightText, QPalette::ToolTipBase, QPalette::ToolTipText}) {
        QTest::addRow("default/derived %d", int(role)) << QStringLiteral(
            "default") << QPalette::Disabled << role << derived.color(QPalette::Disabled, role);
    }
}

void TestSchemeRefresh::palettes()
{
    QFETCH(QString, palette);
    QFETCH(QPalette::ColorGroup, group);
    QFETCH(QPalette::ColorRole, role);
    QFETCH(QColor, expected);

    // Comes before the setup and the build, so that the default palette takes its highlight from
    // these values and not from the platform.
    S::SystemHighlightColor = SystemHighlight;
    S::SystemHighlightedTextColor = SystemHighlightedText;
    QtManager::SetupUIColorScheme(1.0);
    // Built here directly, so the rows for the default palette do not depend on the primary style.
    // The local copy also outlives the reference taken below.
    const QPalette defaultPalette = BuildDefaultPalette();
    const QPalette &actual = palette == QLatin1String("default")
        ? defaultPalette
        : (palette == QLatin1String("itemView") ? S::ItemViewPalette : S::MenuPalette);
    QCOMPARE(actual.color(group, role), expected);
    // A brush can hold the right colour and still paint nothing or a pattern, so the style is
    // checked as well.
    QCOMPARE(actual.brush(group, role).style(), Qt::SolidPattern);
}

void TestSchemeRefresh::resolveMasks()
{
    QtManager::SetupUIColorScheme(1.0);
    // Only the five roles of their own count as set, so a widget inherits all others; Qt itself
    // sets the placeholder text with the text.
    const uint fiveRoles = roleBit(QPalette::Base) | roleBit(QPalette::AlternateBase)
        | roleBit(QPalette::Text) | roleBit(QPalette::Highlight)
        | roleBit(QPalette::HighlightedText) | roleBit(QPalette::PlaceholderText);
    // Compares the whole mask, so one more role set on either palette fails here. On a widget such
    // a role would no longer come from its parent.
    QCOMPARE(S::ItemViewPalette.resolve(), fiveRoles);
    QCOMPARE(S::MenuPalette.resolve(), fiveRoles);
}

void TestSchemeRefresh::defaultPaletteFromPrimaryStyle()
{
    // Set by now because the application exists; firstDarkSchemeWithoutApplication saw it null.
    QVERIFY(S::PrimaryStyle);
    QtManager::SetupUIColorScheme(0.0);
    QCOMPARE(S::DefaultPalette, S::PrimaryStyle->standardPalette());
    QCOMPARE(S::DefaultPalette, BuildDefaultPalette());
    // The two comparisons above would also hold for palettes left over from a light scheme. The
    // input base of 38, where the light one is 255, shows that they were rebuilt.
    QCOMPARE(S::DefaultPalette.color(QPalette::Base), grey(38));
}

void TestSchemeRefresh::panelPass()
{
    // Starts light, so the widgets are created with other colours than the dark refresh below has
    // to give them.
    QtManager::SetupUIColorScheme(1.0);
    QDialog dialog;
    // Only the dialog is marked; the children count through their parent. The parentless native
    // widget stays outside and serves as the counterexample.
    QtManager::MakeDVAStyleAware(&dialog, true);
    auto *list = new QListView(&dialog);
    auto *combo = new QComboBox(&dialog);
    // The popup list is made on first use.
    QAbstractItemView *popupList = combo->view();
    auto *menu = new QMenu(&dialog);
    auto *plain = new QWidget(&dialog);
    QWidget native;

    QtManager::SetupUIColorScheme(0.0);
    QCOMPARE(dialog.palette().color(QPalette::Base), S::InputBaseColor);
    QCOMPARE(list->palette().color(QPalette::Base), S::BackgroundColor);
    QCOMPARE(list->palette().color(QPalette::Highlight), S::ItemSelectionColor);
    // The popup of a combo box is an item view by class but has to look like a menu: its highlight
    // is the menu's 62 and not the item selection that the plain list gets.
    QCOMPARE(popupList->palette().color(QPalette::Highlight), S::MenuHighlightColor);
    QCOMPARE(menu->palette().color(QPalette::Highlight), S::MenuHighlightColor);
    // A widget no row matches is left to inherit; a widget without the host look is left alone.
    QVERIFY(!plain->testAttribute(Qt::WA_SetPalette));
    QVERIFY(!native.testAttribute(Qt::WA_SetPalette));
}

void TestSchemeRefresh::paletteChangeEventPass()
{
    QDialog dialog;
    QtManager::MakeDVAStyleAware(&dialog, true);
    auto *aware = new PaletteWatcher(&dialog);
    PaletteWatcher native;
    auto *doomed = new QListView(&dialog);
    // The guard becomes null when the list is deleted, which makes a second call of the handler
    // harmless and lets the test see that the deletion took place.
    QPointer<QListView> doomedGuard(doomed);
    // A plug-in handler that deletes a widget of the same refresh.
    aware->onChange = [&doomedGuard] { delete doomedGuard.data(); };

    QtManager::SetupUIColorScheme(1.0);
    // One refresh delivers the event exactly once to a widget with the host look and not at all to
    // the other one.
    QCOMPARE(aware->paletteChanges, 1);
    QCOMPARE(native.paletteChanges, 0);
    // The handler runs after the palettes were rebuilt.
    QCOMPARE(aware->itemViewBaseSeen, LightBg);
    QVERIFY(!doomedGuard);
}

// The readOnly flag has a second meaning in the last four rows: for a combo box true means not
// editable, and for a plain widget it means without a style sheet. The expected column names the
// palette that the field must show after the refresh.
void TestSchemeRefresh::inputFieldPass_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("expected");

    QTest::newRow("line edit") << "QLineEdit" << false << "default";
    QTest::newRow("read-only line edit") << "QLineEdit" << true << "itemView";
    QTest::newRow("text edit") << "QTextEdit" << false << "default";
    QTest::newRow("read-only text edit") << "QTextEdit" << true << "itemView";
    QTest::newRow("plain text edit") << "QPlainTextEdit" << false << "default";
    QTest::newRow("read-only plain text edit") << "QPlainTextEdit" << true << "itemView";
    QTest::newRow("spin box") << "QSpinBox" << false << "default";
    QTest::newRow("read-only spin box") << "QSpinBox" << true << "itemView";
    QTest::newRow("editable combo box") << "QComboBox" << false << "default";
    // Neither editable nor read-only: keeps the palette it had.
    QTest::newRow("fixed combo box") << "QComboBox" << true << "old";
    QTest::newRow("style-sheet widget") << "QWidget" << false << "default";
    QTest::newRow("plain widget") << "QWidget" << true << "old";
}

void TestSchemeRefresh::inputFieldPass()
{
    QFETCH(QString, kind);
    QFETCH(bool, readOnly);
    QFETCH(QString, expected);

    QtManager::SetupUIColorScheme(1.0);
    // A copy, because the dark refresh replaces S::DefaultPalette. It is the palette the field
    // starts with and the reference for the rows that expect "old".
    const QPalette oldDefault = S::DefaultPalette;
    QDialog dialog;
    QtManager::MakeDVAStyleAware(&dialog, true);
    QWidget *field = nullptr;
    if (kind == QLatin1String("QLineEdit")) {
        auto *edit = new QLineEdit(&dialog);
        edit->setReadOnly(readOnly);
        field = edit;
    } else if (kind == QLatin1String("QTextEdit")) {
        auto *edit = new QTextEdit(&dialog);
        edit->setReadOnly(readOnly);
        field = edit;
    } else if (kind == QLatin1String("QPlainTextEdit")) {
        auto *edit = new QPlainTextEdit(&dialog);
        edit->setReadOnly(readOnly);
        field = edit;
    } else if (kind == QLatin1String("QSpinBox")) {
        auto *spin = new QSpinBox(&dialog);
        spin->setReadOnly(readOnly);
        field = spin;
    } else if (kind == QLatin1String("QComboBox")) {
        auto *combo = new QComboBox(&dialog);
        // The flag is inverted here: true gives a fixed combo box.
        combo->setEditable(!readOnly);
        field = combo;
    } else {
        field = new QWidget(&dialog);
        if (!readOnly) {
            // Qt marks a widget as styled by its sheet when it polishes it.
            field->setStyleSheet(QStringLiteral("QWidget { border: 1px solid; }"));
            // Polishing normally waits until the widget is shown. It is forced here, or the
            // refresh would meet a widget not yet marked as styled.
            field->ensurePolished();
            QVERIFY(field->testAttribute(Qt::WA_StyleSheet));
        }
    }
    // As the host-look style's polish leaves a field.
    field->setPalette(oldDefault);

    QtManager::SetupUIColorScheme(0.0);
    const QPalette shown = field->palette();
    // The base alone tells the three outcomes apart after the refresh to 0.0: 38 for the default
    // palette, 50 for the item-view palette and 255 for the old one.
    if (expected == QLatin1String("default")) {
        QCOMPARE(shown.color(QPalette::Base), S::InputBaseColor);
        QCOMPARE(shown.color(QPalette::Text), S::InputTextColor);
    } else if (expected == QLatin1String("itemView")) {
        QCOMPARE(shown.color(QPalette::Base), S::BackgroundColor);
        QCOMPARE(shown.color(QPalette::Text), S::TextColor);
    } else {
        QCOMPARE(shown.color(QPalette::Base), oldDefault.color(QPalette::Base));
    }
}

void TestSchemeRefresh::inputFieldWithOwnBaseKeepsIt()
{
    QtManager::SetupUIColorScheme(1.0);
    QDialog dialog;
    QtManager::MakeDVAStyleAware(&dialog, true);
    auto *edit = new QLineEdit(&dialog);
    // Equal to the default palette except for the base, the smallest change that makes the palette
    // the program's own.
    QPalette own = S::DefaultPalette;
    own.setColor(QPalette::Base, Qt::yellow);
    edit->setPalette(own);

    QtManager::SetupUIColorScheme(0.0);
    QCOMPARE(edit->palette().color(QPalette::Base), QColor(Qt::yellow));
    // The field is left alone as a whole: the text stays the light scheme's 72 and does not become
    // 205, which would be hard to read on the yellow base.
    QCOMPARE(edit->palette().color(QPalette::Text), own.color(QPalette::Text));
}

void TestSchemeRefresh::programRolesStay_data()
{
    // In a row, role is what the program sets on a widget of this kind, and schemePalette names
    // the palette that must supply otherRole after the refresh.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QPalette::ColorRole>("role");
    // A role the program left, which follows the scheme.
    QTest::addColumn<QPalette::ColorRole>("otherRole");
    QTest::addColumn<QString>("schemePalette");

    QTest::newRow("window") << "QDialog" << QPalette::Window << QPalette::WindowText << "default";
    QTest::newRow("item view") << "QListView" << QPalette::Base << QPalette::Highlight
                               << "itemView";
    QTest::newRow("menu") << "QMenu" << QPalette::Highlight << QPalette::Base << "menu";
    QTest::newRow("read-only field")
        << "QLineEdit" << QPalette::Text << QPalette::Base << "itemView";
}

// A refresh keeps the palette roles a program set on a widget that gets a scheme palette, at its
// polish and in the refresh alike; the scheme fills the rest.
void TestSchemeRefresh::programRolesStay()
{
    QFETCH(QString, kind);
    QFETCH(QPalette::ColorRole, role);
    QFETCH(QPalette::ColorRole, otherRole);
    QFETCH(QString, schemePalette);

    QtManager::SetupUIColorScheme(1.0);
    // Owns the dialog and, through Qt's parent relation, the widget created below, so the plain
    // pointer to that widget stays valid until the end of the test.
    auto dialog = std::make_unique<QDialog>();
    QtManager::MakeDVAStyleAware(dialog.get(), true);
    QWidget *widget = dialog.get();
    if (kind == QLatin1String("QListView")) {
        widget = new QListView(dialog.get());
    } else if (kind == QLatin1String("QMenu")) {
        widget = new QMenu(dialog.get());
    } else if (kind == QLatin1String("QLineEdit")) {
        auto *edit = new QLineEdit(dialog.get());
        edit->setReadOnly(true);
        widget = edit;
    }
    const QColor programColor(10, 20, 200);
    // A default palette has no roles marked as set, so after setColor only this one counts as the
    // program's choice. A palette copied from the scheme could mark further roles, and the refresh
    // could not tell those from the program's.
    QPalette program;
    program.setColor(role, programColor);
    widget->setPalette(program);
    // The style also assigns palettes at polish, so the program's colour has to come through that
    // step before the refresh is tried.
    widget->ensurePolished();
    QCOMPARE(widget->palette().color(role), programColor);

    QtManager::SetupUIColorScheme(0.0);
    const QPalette &scheme = schemePalette == QLatin1String("default")
        ? S::DefaultPalette
        : (schemePalette == QLatin1String("itemView") ? S::ItemViewPalette : S::MenuPalette);
    // setColor without a group sets the role for all groups, so the program's colour must hold for
    // the disabled state too, where the scheme would have a paler one.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Disabled}) {
        QCOMPARE(widget->palette().color(group, role), programColor);
        QCOMPARE(widget->palette().color(group, otherRole), scheme.color(group, otherRole));
    }
}

// While Qt hands palettes on under style sheets, a refresh leaves a child to inherit: a rule set
// on its parent later still reaches it.
void TestSchemeRefresh::styleSheetPropagationAfterRefresh()
{
    // The attribute applies to the whole application, so the guard below resets it on any way out,
    // a failed check included, and later tests keep the default propagation.
    QCoreApplication::setAttribute(Qt::AA_UseStyleSheetPropagationInWidgetStyles, true);
    const auto restore = qScopeGuard([] {
        QCoreApplication::setAttribute(Qt::AA_UseStyleSheetPropagationInWidgetStyles, false);
    });
    QtManager::SetupUIColorScheme(1.0);
    QDialog dialog;
    // The rules select by this name, so they match the dialog and not the label. The label can get
    // the red only by inheriting it.
    dialog.setObjectName(QStringLiteral("dialog"));
    QtManager::MakeDVAStyleAware(&dialog, true);
    auto *label = new QLabel(QStringLiteral("Label"), &dialog);
    dialog.setStyleSheet(QStringLiteral("#dialog { border: 1px solid gray }"));
    dialog.ensurePolished();
    label->ensurePolished();
    // Makes sure that the dialog's sheet covers the label too; otherwise the test would not
    // exercise the propagation under style sheets.
    QVERIFY(label->testAttribute(Qt::WA_StyleSheet));

    QtManager::SetupUIColorScheme(0.0);
    // The label has the dark scheme's text colour already, but by inheritance. Had the refresh set
    // this role on the label itself, the red from the parent would stop there and the last
    // comparison would fail.
    QCOMPARE(label->palette().color(QPalette::WindowText), S::TextColor);
    dialog.setStyleSheet(QStringLiteral("#dialog { color: red }"));
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::red));
}

// Creates no application, which initTestCase depends on for its first checks; the application
// comes later, with the dialog count.
QTEST_APPLESS_MAIN(TestSchemeRefresh)
#include "tst_schemerefresh.moc"
