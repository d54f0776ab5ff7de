// The palette and control colour queries of plug-ins, before and after the scheme is ready, for
// widgets with and without the host look.
#include "ZOVEKQtManager.h"
#include "colorscheme/uicolorscheme.h"
#include "protocol/properties.h"
#include "spectrumstyle/qspectrumstyle.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QListView>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollArea>

using namespace ZOVEKQtManager;
using S = UIColorScheme;
using QM = QtManager;

namespace {

// Data rows store one of these names instead of a palette, so that the palette is looked up when
// the comparison runs. The first three come from Qt's application palettes, the last three from
// the scheme.
enum class Expected { AppPalette, TextEditPalette, ItemViewAppPalette, Default, ItemView, Menu };

QPalette expectedPalette(Expected expected)
{
    switch (expected) {
    case Expected::AppPalette:
        return QGuiApplication::palette();
    case Expected::TextEditPalette:
        return QApplication::palette("QTextEdit");
    case Expected::ItemViewAppPalette:
        return QApplication::palette("QAbstractItemView");
    case Expected::Default:
        return S::DefaultPalette;
    case Expected::ItemView:
        return S::ItemViewPalette;
    case Expected::Menu:
        return S::MenuPalette;
    }
    // Reached only by a value outside the enum, since each of the six names returns above.
    return QPalette();
}

} // namespace

// Lets QTest::addColumn and QFETCH carry the type in a QVariant. The macro has to stand at global
// scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Expected)

class TestControlColors : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    // Qt Test runs the slots in the order of declaration. This one has to stay first after
    // initTestCase: it needs a scheme that is not ready, and it leaves behind the dark scheme that
    // the later tests compare with.
    void beforeTheSchemeIsReady();
    void paletteByEnum_data();
    void paletteByEnum();
    void controlColor_data();
    void controlColor();
    void frameAsSeparator();
    void paletteByName_data();
    void paletteByName();
    void paletteByNameForWidgetKinds();
    void darkMode();
    // Stays last because it changes the application's style for good.
    void primaryStyleAsApplicationStyle();

private:
    QWidget *widgetFor(const QString &kind);

    QDialog awareDialog;
    // Owned by awareDialog, its parent.
    QWidget *aware = nullptr;
    QWidget native;
};

void TestControlColors::initTestCase()
{
    QVERIFY(!S::SchemeReady);
    QM::MakeDVAStyleAware(&awareDialog, true);
    // The child is never made aware itself, so the tests that use it also check that the host look
    // is found through its parent.
    aware = new QWidget(&awareDialog);
    // Class palettes of their own, so that every fallback can be told apart.
    QPalette textEdit(Qt::darkCyan);
    QApplication::setPalette(textEdit, "QTextEdit");
    QPalette itemView(Qt::darkMagenta);
    QApplication::setPalette(itemView, "QAbstractItemView");
}

void TestControlColors::beforeTheSchemeIsReady()
{
    QVERIFY(QM::IsDVAStyleAware(aware));
    // Before the scheme is ready, a query by enum gives a default-constructed palette, while a
    // query by name below gives Qt's palette for that class.
    QCOMPARE(QM::GetPalette(aware, QM::ControlPaletteMenu), QPalette());
    QCOMPARE(QM::GetPalette(aware, QM::ControlPaletteDefault), QPalette());
    QCOMPARE(QM::GetPalette(aware, "QMenu"), QApplication::palette("QMenu"));
    QCOMPARE(QM::GetPalette(aware, "QTextEdit"), QApplication::palette("QTextEdit"));
    // Colours have no such fallback to Qt for an aware widget: both enabled states answer black
    // until there is a scheme.
    QCOMPARE(QM::GetControlColor(aware, QM::ControlColorFrame, true), QColor(Qt::black));
    QCOMPARE(QM::GetControlColor(aware, QM::ControlColorBackground, false), QColor(Qt::black));
    // Widgets without the host look get Qt's answers at any time.
    QCOMPARE(
        QM::GetPalette(&native, QM::ControlPaletteTextEdit), QApplication::palette("QTextEdit"));
    // A null widget is treated like one without the host look.
    QCOMPARE(QM::GetControlColor(nullptr, QM::ControlColorHighlight, true),
        QGuiApplication::palette().color(QPalette::Active, QPalette::Highlight));

    // As when the library creates its application: the primary style first (which builds a light
    // scheme without host), then a dark scheme.
    QVERIFY(GetPrimaryStyle());
    QVERIFY(S::SchemeReady);
    QVERIFY(!S::DarkMode);
    // The scheme stays dark from here on; the grey values in controlColor_data depend on it.
    QM::SetupUIColorScheme(0.0);
    QVERIFY(S::DarkMode);
}

QWidget *TestControlColors::widgetFor(const QString &kind)
{
    if (kind == QLatin1String("aware"))
        return aware;
    if (kind == QLatin1String("native"))
        return &native;
    // The rows write "null" for this case, but any unknown name ends here as well.
    return nullptr;
}

void TestControlColors::paletteByEnum_data()
{
    QTest::addColumn<QString>("widget");
    // Kept as int so that a row can hold a number outside the enum; paletteByEnum casts it back
    // for the call.
    QTest::addColumn<int>("palette");
    QTest::addColumn<Expected>("expected");

    // Plug-ins may pass numbers outside the enumeration.
    const int outside = 9;
    // Null and a widget without the host look must get the same answers, so one loop writes the
    // rows for both.
    for (const char *kind : {"null", "native"}) {
        QTest::addRow("%s/default", kind)
            << kind << int(QM::ControlPaletteDefault) << Expected::AppPalette;
        QTest::addRow("%s/textEdit", kind)
            << kind << int(QM::ControlPaletteTextEdit) << Expected::TextEditPalette;
        QTest::addRow("%s/itemView", kind)
            << kind << int(QM::ControlPaletteItemView) << Expected::ItemViewAppPalette;
        // Without the host look a menu gets the QAbstractItemView class palette, not the one for
        // QMenu.
        QTest::addRow("%s/menu", kind)
            << kind << int(QM::ControlPaletteMenu) << Expected::ItemViewAppPalette;
        QTest::addRow("%s/9", kind) << kind << outside << Expected::AppPalette;
    }
    QTest::newRow("aware/default")
        << "aware" << int(QM::ControlPaletteDefault) << Expected::Default;
    // The scheme's answer for text edits is its default palette, unlike Qt's side, where QTextEdit
    // has a palette of its own.
    QTest::newRow("aware/textEdit")
        << "aware" << int(QM::ControlPaletteTextEdit) << Expected::Default;
    QTest::newRow("aware/itemView")
        << "aware" << int(QM::ControlPaletteItemView) << Expected::ItemView;
    QTest::newRow("aware/menu") << "aware" << int(QM::ControlPaletteMenu) << Expected::Menu;
    QTest::newRow("aware/9") << "aware" << outside << Expected::Default;
}

void TestControlColors::paletteByEnum()
{
    QFETCH(QString, widget);
    QFETCH(int, palette);
    QFETCH(Expected, expected);

    QCOMPARE(
        QM::GetPalette(widgetFor(widget), QM::EControlPalette(palette)), expectedPalette(expected));
}

void TestControlColors::controlColor_data()
{
    QTest::addColumn<QString>("widget");
    QTest::addColumn<int>("color");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QColor>("expected");

    // The scheme is dark (background 50): the fallbacks still answer Qt's light palette.
    const QPalette app = QGuiApplication::palette();
    const int outside = 7;
    for (const char *kind : {"null", "native"}) {
        QTest::addRow("%s/frame", kind) << kind << int(QM::ControlColorFrame) << true
                                        << app.color(QPalette::Active, QPalette::Mid);
        QTest::addRow("%s/frame disabled", kind) << kind << int(QM::ControlColorFrame) << false
                                                 << app.color(QPalette::Disabled, QPalette::Mid);
        QTest::addRow("%s/highlight", kind) << kind << int(QM::ControlColorHighlight) << true
                                            << app.color(QPalette::Active, QPalette::Highlight);
        QTest::addRow("%s/background disabled", kind)
            << kind << int(QM::ControlColorBackground) << false
            << app.color(QPalette::Disabled, QPalette::Window);
        // An unknown colour is black and not some colour of the application palette, whereas an
        // unknown palette number above falls back to the application palette.
        QTest::addRow("%s/7", kind) << kind << outside << true << QColor(Qt::black);
    }
    const auto grey = [](int value) { return QColor(value, value, value); };
    // Frame and highlight share their greys, 62 enabled and 57 disabled. The background differs
    // only when enabled, with 31, so the enabled rows are the ones that tell it from the others.
    QTest::newRow("aware/frame") << "aware" << int(QM::ControlColorFrame) << true << grey(62);
    QTest::newRow("aware/frame disabled")
        << "aware" << int(QM::ControlColorFrame) << false << grey(57);
    QTest::newRow("aware/highlight")
        << "aware" << int(QM::ControlColorHighlight) << true << grey(62);
    QTest::newRow("aware/highlight disabled")
        << "aware" << int(QM::ControlColorHighlight) << false << grey(57);
    QTest::newRow("aware/background")
        << "aware" << int(QM::ControlColorBackground) << true << grey(31);
    QTest::newRow("aware/background disabled")
        << "aware" << int(QM::ControlColorBackground) << false << grey(57);
    // Unknown colours skip the enabled state: both rows expect black, not the disabled grey 57.
    QTest::newRow("aware/7") << "aware" << outside << true << QColor(Qt::black);
    QTest::newRow("aware/7 disabled") << "aware" << outside << false << QColor(Qt::black);
}

void TestControlColors::controlColor()
{
    QFETCH(QString, widget);
    QFETCH(int, color);
    QFETCH(bool, enabled);
    QFETCH(QColor, expected);

    QCOMPARE(QM::GetControlColor(widgetFor(widget), QM::EControlColor(color), enabled), expected);
}

void TestControlColors::frameAsSeparator()
{
    // A child of the aware dialog with the host look. It is destroyed at the end of the test and
    // takes itself off its parent then.
    QWidget frame(&awareDialog);
    frame.setProperty(HasFrameAsSeparatorProperty, true);
    QCOMPARE(QM::GetControlColor(&frame, QM::ControlColorFrame, true), S::SeparatorColors[Normal]);
    QCOMPARE(
        QM::GetControlColor(&frame, QM::ControlColorFrame, false), S::SeparatorColors[Disabled]);
    // Pins the separator's disabled grey at 42. The frame's is 57, so the comparison above cannot
    // pass with the wrong set of colours.
    QCOMPARE(S::SeparatorColors[Disabled], QColor(42, 42, 42));
    // Set to false rather than removed, so this checks that the property's value counts and not
    // merely its presence.
    frame.setProperty(HasFrameAsSeparatorProperty, false);
    QCOMPARE(
        QM::GetControlColor(&frame, QM::ControlColorFrame, false), S::FrameBorderColors[Disabled]);
}

void TestControlColors::paletteByName_data()
{
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QByteArray>("className");
    QTest::addColumn<Expected>("expected");

    QTest::newRow("aware/QMenu") << "aware" << QByteArray("QMenu") << Expected::Menu;
    // This row and the next two bracket the name: one letter short, a longer name with the same
    // start, and another case. None may match QMenu.
    QTest::newRow("aware/QMen") << "aware" << QByteArray("QMen") << Expected::Default;
    QTest::newRow("aware/QMenuBar") << "aware" << QByteArray("QMenuBar") << Expected::Default;
    QTest::newRow("aware/qmenu") << "aware" << QByteArray("qmenu") << Expected::Default;
    // The list in a combo box popup counts as a menu, although it is an item view by class.
    QTest::newRow("aware/QComboBoxListView")
        << "aware" << QByteArray("QComboBoxListView") << Expected::Menu;
    QTest::newRow("aware/QAbstractItemView")
        << "aware" << QByteArray("QAbstractItemView") << Expected::ItemView;
    QTest::newRow("aware/QScrollArea")
        << "aware" << QByteArray("QScrollArea") << Expected::ItemView;
    // A null QByteArray stands for a null name pointer; paletteByName makes the change.
    QTest::newRow("aware/no name") << "aware" << QByteArray() << Expected::Default;
    QTest::newRow("null/QTextEdit")
        << "null" << QByteArray("QTextEdit") << Expected::TextEditPalette;
    // Qt's class palettes go by the exact class name.
    QTest::newRow("null/QListView") << "null" << QByteArray("QListView") << Expected::AppPalette;
    QTest::newRow("null/QAbstractItemView")
        << "null" << QByteArray("QAbstractItemView") << Expected::ItemViewAppPalette;
    QTest::newRow("null/no name") << "null" << QByteArray() << Expected::AppPalette;
    QTest::newRow("native/QAbstractItemView")
        << "native" << QByteArray("QAbstractItemView") << Expected::ItemViewAppPalette;
}

void TestControlColors::paletteByName()
{
    QFETCH(QString, widget);
    QFETCH(QByteArray, className);
    QFETCH(Expected, expected);

    // constData() of a null QByteArray points to an empty string and is not null, so the null name
    // has to be passed explicitly.
    const char *name = className.isNull() ? nullptr : className.constData();
    QCOMPARE(QM::GetPalette(widgetFor(widget), name), expectedPalette(expected));
}

void TestControlColors::paletteByNameForWidgetKinds()
{
    // The dialog owns these four widgets, so the test does not delete them.
    auto *list = new QListView(&awareDialog);
    auto *combo = new QComboBox(&awareDialog);
    auto *scroll = new QScrollArea(&awareDialog);
    auto *menu = new QMenu(&awareDialog);
    QCOMPARE(QM::GetPalette(list, nullptr), S::ItemViewPalette);
    QCOMPARE(QM::GetPalette(scroll, nullptr), S::ItemViewPalette);
    // The popup's view is an item view too, so the menu palette has to be chosen ahead of the item
    // view palette. The combo box itself, two lines down, gets the default.
    QCOMPARE(QM::GetPalette(combo->view(), nullptr), S::MenuPalette);
    QCOMPARE(QM::GetPalette(menu, nullptr), S::MenuPalette);
    QCOMPARE(QM::GetPalette(combo, nullptr), S::DefaultPalette);
    // The widget's kind wins over a name of a plainer kind.
    QCOMPARE(QM::GetPalette(list, "QMenu"), S::MenuPalette);
    QCOMPARE(QM::GetPalette(menu, "QWidget"), S::MenuPalette);
    // If two of these palettes were equal, the comparisons above could pass with the wrong one.
    QVERIFY(S::MenuPalette != S::ItemViewPalette);
    QVERIFY(S::ItemViewPalette != S::DefaultPalette);
}

void TestControlColors::darkMode()
{
    QVERIFY(QM::IsInDarkMode(nullptr));
    QVERIFY(QM::IsInDarkMode(aware));
    // The native widget is not dark even while the scheme is, because it does not wear the host
    // look.
    QVERIFY(!QM::IsInDarkMode(&native));
    QM::SetupUIColorScheme(1.0);
    QVERIFY(!QM::IsInDarkMode(nullptr));
    QVERIFY(!QM::IsInDarkMode(aware));
    // Goes back to the dark scheme that the other tests start from.
    QM::SetupUIColorScheme(0.0);
}

void TestControlColors::primaryStyleAsApplicationStyle()
{
    QVERIFY(GetPrimaryStyle());
    // The application takes the style over and deletes it with itself.
    QApplication::setStyle(S::PrimaryStyle);
    // Once the primary style is the application's own, queries by name answer with QApplication's
    // palettes for aware widgets too. A null name asks for the palette of the widget itself.
    QCOMPARE(QM::GetPalette(aware, "QMenu"), QApplication::palette("QMenu"));
    QCOMPARE(QM::GetPalette(aware, nullptr), QApplication::palette(aware));
    // Queries by enum still read the scheme directly and are not affected by the change of style.
    QCOMPARE(QM::GetPalette(aware, QM::ControlPaletteMenu), S::MenuPalette);
}

// This main builds the QApplication before the test object, which is required because awareDialog
// and native are widgets held as members.
QTEST_MAIN(TestControlColors)
#include "tst_controlcolors.moc"
