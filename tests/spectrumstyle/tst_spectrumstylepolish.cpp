// What QSpectrumStyle does to widgets: construction with the system colours, polish and unpolish,
// the focus look of input fields, the busy-bar animation and the icon and palette forms.
#include "ZOVEKQtManager.h"
#include "appstyle/qappstyle.h"
#include "colorscheme/schemepalettes.h"
#include "colorscheme/uicolorscheme.h"
#include "platform/syscolors.h"
#include "resources/disablediconpixmap.h"
#include "spectrumstyle/combopopupdelegate.h"
#include "spectrumstyle/qspectrumstyle.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QMenu>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QProgressDialog>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSizeGrip>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QToolButton>

#include <memory>

using namespace ZOVEKQtManager;
using S = UIColorScheme;

// The rows of programPaletteStays_data carry colour roles as test data, which QtTest stores and
// fetches through the meta-type system.
Q_DECLARE_METATYPE(QPalette::ColorRole)

class ZOVEK_NonModalDialog : public QDialog
{
    Q_OBJECT
};

// A class whose palette a program sets through QApplication::setPalette.
class ClassPaletteWidget : public QWidget
{
    Q_OBJECT
};

namespace Lumidor {
// A search field as plug-ins build it: the line edit sits one widget deeper.
class SearchField : public QWidget
{
    Q_OBJECT
};
} // namespace Lumidor

namespace {

// A new QPixmap has undefined contents until fill() runs. Uniform pixels let a test sample one
// point, such as (1, 1), and know which pixmap is shown.
QPixmap filledPixmap(const QColor &color, int size = 4)
{
    QPixmap pixmap(size, size);
    pixmap.fill(color);
    return pixmap;
}

// Delivers the event synchronously, through the event filters installed on the widget. No window
// has to be shown or active and the focus policy is not consulted; hasFocus() does not change
// either, so only code that reacts to the event itself is exercised.
void sendFocus(QWidget *widget, QEvent::Type type)
{
    QFocusEvent event(type, Qt::TabFocusReason);
    QCoreApplication::sendEvent(widget, &event);
}

} // namespace

// QtTest runs the slots in declaration order, and these tests lean on it. They share the static
// scheme in UIColorScheme and the primary style: initTestCase sees both unset,
// constructionMakesTheScheme creates them, the later tests read their colours, and cleanupTestCase
// deletes the style. Most tests call polish() directly on a widget, so the style need not be the
// application's. The animation tests use local non-primary instances instead, so that timers and
// counts start from zero.
class TestSpectrumStylePolish : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void metaObjectName();
    // Has to stay ahead of every test that uses primary or compares with a scheme colour, and
    // nothing before it may build the scheme, because it first checks the state without one.
    void constructionMakesTheScheme();
    void standardPaletteIsSchemeDefault();
    void generatedIconPixmap_data();
    void generatedIconPixmap();

    void inputFieldPalettes();
    void panelPalettes();
    void programPaletteStays_data();
    void programPaletteStays();
    void styleSheetPropagation_data();
    void styleSheetPropagation();
    void modalButtonProperty_data();
    void modalButtonProperty();
    void defaultButtonProperty();
    void focusPolicy();
    void hoverAttribute_data();
    void hoverAttribute();
    void comboPopup();
    void sizeGrip();
    // Replaces the application style for all tests declared after it.
    void textFieldContextMenu();

    void focusLookOfField();
    void focusLookOfSearchField();

    void busyBarStartsAndStopsTimer();
    void hidingEveryBarReturnsToIdle();
    void destroyedBarLeavesAnimation_data();
    void destroyedBarLeavesAnimation();
    void timerRepaintsBusyBars();
    void styleDestroyedWhileAnimating();

private:
    // Set only by constructionMakesTheScheme. The object has no QObject parent, so cleanupTestCase
    // deletes it.
    QSpectrumStyle *primary = nullptr;
};

// Guards the starting point of constructionMakesTheScheme: a scheme or primary style built during
// static initialisation would make its first checks meaningless.
void TestSpectrumStylePolish::initTestCase()
{
    QVERIFY(!S::SchemeReady);
    QVERIFY(!S::PrimaryStyle);
}

void TestSpectrumStylePolish::cleanupTestCase()
{
    // Deleting null is harmless if the construction test never got as far as the assignment. The
    // check after it shows that the destructor clears the global pointer, so nobody is left with a
    // dangling primary style.
    delete primary;
    QVERIFY(!S::PrimaryStyle);
}

void TestSpectrumStylePolish::metaObjectName()
{
    QSpectrumStyle style(false);
    QCOMPARE(style.metaObject()->className(), "QSpectrumStyle");
    // methodCount() includes inherited methods, so equality means that the style adds no signals,
    // slots or invokable methods to those of QCommonStyle.
    QCOMPARE(style.metaObject()->methodCount(), QCommonStyle::staticMetaObject.methodCount());
}

void TestSpectrumStylePolish::constructionMakesTheScheme()
{
    {
        // A style made with false does not build the scheme, and without a scheme
        // standardPalette() falls back to the one of QCommonStyle. The block ends the life of this
        // instance before the scheme is made.
        QSpectrumStyle early(false);
        QVERIFY(!S::SchemeReady);
        QCOMPARE(early.standardPalette(), QCommonStyle().standardPalette());
    }

    // A refresh does not make the primary style, whose construction would refresh once more.
    QtManager::SetupUIColorScheme(0.0);
    // The dark result matters further down: the primary style's constructor turns it bright, and
    // that change is the evidence that construction rebuilt the scheme.
    QVERIFY(S::SchemeReady);
    QVERIFY(S::DarkMode);
    QVERIFY(!S::PrimaryStyle);

    primary = GetPrimaryStyle();
    QVERIFY(primary->isPrimary());
    QCOMPARE(S::PrimaryStyle, primary);
    // A second call hands out the existing instance instead of making another.
    QCOMPARE(GetPrimaryStyle(), primary);
    QVERIFY(!primary->parent());
    // Its construction rebuilt the scheme from the host (bright without a host here).
    QVERIFY(!S::DarkMode);
    // The channels are taken out one by one because a COLORREF orders its bytes differently from a
    // QRgb and cannot be passed to QColor as it is.
    const platform::COLORREF highlight = platform::GetSysColor(platform::COLOR_HIGHLIGHT);
    const QColor expected(platform::GetRValue(highlight), platform::GetGValue(highlight),
        platform::GetBValue(highlight));
    QCOMPARE(S::SystemHighlightColor, expected);
    QCOMPARE(S::DefaultPalette.color(QPalette::Active, QPalette::Highlight), expected);

    // The caller owns what CreateStyleInstance returns. With a primary style in place the new one
    // is secondary, and destroying it must leave the global pointer alone.
    std::unique_ptr<QSpectrumStyle> later(CreateStyleInstance());
    QVERIFY(!later->isPrimary());
    later.reset();
    QCOMPARE(S::PrimaryStyle, primary);
}

void TestSpectrumStylePolish::standardPaletteIsSchemeDefault()
{
    QVERIFY(S::SchemeReady);
    // Compares with a freshly built palette as well as with the stored one, so a stored palette
    // that no longer matches the current scheme colours would show up.
    QCOMPARE(primary->standardPalette(), BuildDefaultPalette());
    QCOMPARE(primary->standardPalette(), S::DefaultPalette);
    // Secondary instances use the shared scheme too once it is ready, unlike the early instance in
    // constructionMakesTheScheme.
    QSpectrumStyle other(false);
    QCOMPARE(other.standardPalette(), S::DefaultPalette);
}

// The expected values follow qGray, (11 r + 16 g + 5 b) / 32, with alpha cut to a quarter, both
// rounded down. Red gives 255 * 11 / 32 = 87 and 255 / 4 = 63; green gives 127. Alpha 128 becomes
// 32, and alpha 3 becomes 0 while the grey of blue, 39, is still stored.
void TestSpectrumStylePolish::generatedIconPixmap_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QColor>("disabled");
    QTest::newRow("opaque red") << QColor(255, 0, 0) << QColor(87, 87, 87, 63);
    QTest::newRow("opaque green") << QColor(0, 255, 0) << QColor(127, 127, 127, 63);
    QTest::newRow("white, half transparent")
        << QColor(255, 255, 255, 128) << QColor(255, 255, 255, 32);
    QTest::newRow("transparent") << QColor(0, 0, 255, 3) << QColor(39, 39, 39, 0);
}

void TestSpectrumStylePolish::generatedIconPixmap()
{
    QFETCH(QColor, color);
    QFETCH(QColor, disabled);
    // Three by two pixels, so that the sampled pixel (2, 1) is the last one of the last row; a
    // loop that stops short or swaps width and height would miss it.
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(color);
    // The image function is checked on unpremultiplied ARGB32, where the values are exact.
    QCOMPARE(DisabledIconImage(image).pixelColor(2, 1), disabled);
    const QPixmap pixmap = QPixmap::fromImage(image);
    // Pixmaps keep premultiplied pixels: the expected colour as it survives that storage.
    QImage expectedImage(1, 1, QImage::Format_ARGB32);
    // Sends the expected colour through the same conversion as the result. For opaque red, grey 87
    // at alpha 63 is stored as about 21 and reads back as about 85, so a comparison with 87 would
    // fail.
    expectedImage.fill(disabled);
    const QColor expected = QPixmap::fromImage(expectedImage)
                                .toImage()
                                .convertToFormat(QImage::Format_ARGB32)
                                .pixelColor(0, 0);
    QAppStyle appStyle;
    // Both styles have to give the same disabled icon, and both have to cope with a null style
    // option.
    for (QStyle *style : {static_cast<QStyle *>(primary), static_cast<QStyle *>(&appStyle)}) {
        const QImage result = style->generatedIconPixmap(QIcon::Disabled, pixmap, nullptr)
                                  .toImage()
                                  .convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(result.size(), image.size());
        QCOMPARE(result.pixelColor(2, 1), expected);
        // Selected icons are never tinted.
        QCOMPARE(style->generatedIconPixmap(QIcon::Selected, pixmap, nullptr).toImage(),
            pixmap.toImage());
    }
    // Normal and Active icons must come back pixel for pixel.
    for (QIcon::Mode mode : {QIcon::Normal, QIcon::Active}) {
        QCOMPARE(primary->generatedIconPixmap(mode, pixmap, nullptr).toImage(), pixmap.toImage());
    }
}

void TestSpectrumStylePolish::inputFieldPalettes()
{
    QDialog dialog;
    auto *readOnly = new QLineEdit(&dialog);
    // Read-only has to be set before polish(), which picks the palette and decides on the event
    // filter by it.
    readOnly->setReadOnly(true);
    auto *editable = new QLineEdit(&dialog);
    auto *own = new QLineEdit(&dialog);
    QPalette ownPalette = own->palette();
    // setColor() marks Base as explicitly set in the palette's resolve mask. That mark is how a
    // colour chosen by the program can be told from an inherited one.
    ownPalette.setColor(QPalette::Base, Qt::yellow);
    own->setPalette(ownPalette);
    auto *readOnlyText = new QTextEdit(&dialog);
    readOnlyText->setReadOnly(true);

    for (QWidget *widget : {static_cast<QWidget *>(readOnly), static_cast<QWidget *>(editable),
             static_cast<QWidget *>(own), static_cast<QWidget *>(readOnlyText)})
        primary->polish(widget);

    // Read-only fields blend into the dialog background, whether they are line edits or text
    // edits; editable ones get the input colours.
    QCOMPARE(readOnly->palette().color(QPalette::Base), S::BackgroundColor);
    QCOMPARE(readOnly->palette().color(QPalette::Text), S::TextColor);
    QCOMPARE(readOnlyText->palette().color(QPalette::Base), S::BackgroundColor);
    QCOMPARE(editable->palette().color(QPalette::Active, QPalette::Base), S::InputBaseColor);
    QCOMPARE(editable->palette().color(QPalette::Text), S::InputTextColor);
    QCOMPARE(own->palette().color(QPalette::Base), QColor(Qt::yellow));

    // The focus look comes from the event filter, which only editable fields get.
    sendFocus(editable, QEvent::FocusIn);
    QCOMPARE(editable->palette().color(QPalette::Active, QPalette::Base), S::FocusedInputBaseColor);
    sendFocus(readOnly, QEvent::FocusIn);
    QCOMPARE(readOnly->palette().color(QPalette::Active, QPalette::Base), S::BackgroundColor);

    // unpolish() removes the filter but does not restore the palette. The FocusOut that follows
    // therefore goes unnoticed, and the field keeps the focused base colour it had.
    primary->unpolish(editable);
    sendFocus(editable, QEvent::FocusOut);
    QCOMPARE(editable->palette().color(QPalette::Active, QPalette::Base), S::FocusedInputBaseColor);
}

void TestSpectrumStylePolish::panelPalettes()
{
    // A top-level widget paints the scheme background itself, hence the auto-fill flag along with
    // the Window colour.
    QWidget window;
    primary->polish(&window);
    QVERIFY(window.autoFillBackground());
    QCOMPARE(window.palette().color(QPalette::Window), S::BackgroundColor);

    QWidget host;
    auto *nonModal = new ZOVEK_NonModalDialog;
    // The Qt::Widget flag replaces the dialog's window flag and embeds it in the host. It must
    // still fill its background although it is no longer a window.
    nonModal->setParent(&host, Qt::Widget);
    QVERIFY(!nonModal->isWindow());
    primary->polish(nonModal);
    QVERIFY(nonModal->autoFillBackground());

    // The counterpart to the embedded dialog: an ordinary child stays unfilled and shows what lies
    // behind it.
    auto *child = new QWidget(&host);
    primary->polish(child);
    QVERIFY(!child->autoFillBackground());

    // Item views and menus use different highlight colours, so the two checks also show that they
    // are not treated alike.
    auto *list = new QListView(&host);
    primary->polish(list);
    QCOMPARE(list->palette().color(QPalette::Highlight), S::ItemSelectionColor);

    QMenu menu;
    primary->polish(&menu);
    QCOMPARE(menu.palette().color(QPalette::Highlight), S::MenuHighlightColor);
}

// Seven widget rows are crossed with two styles, giving fourteen cases named like "host: menu".
// The scheme colours are copied when this function runs, which is why the scheme must exist by
// then. The Fusion half shows that the program's colour also survives under a plain Qt style.
void TestSpectrumStylePolish::programPaletteStays_data()
{
    QTest::addColumn<bool>("host");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("byClass");
    QTest::addColumn<QPalette::ColorRole>("role");
    // A role the program left, and the scheme colour it shows under the host look.
    QTest::addColumn<QPalette::ColorRole>("otherRole");
    QTest::addColumn<QColor>("schemeColor");

    const struct
    {
        const char *name;
        const char *kind;
        bool byClass;
        QPalette::ColorRole role;
        QPalette::ColorRole otherRole;
        QColor schemeColor;
    } rows[] = {
        {"window", "QWidget", false, QPalette::Window, QPalette::WindowText, S::TextColor},
        {"window label", "QLabel", false, QPalette::WindowText, QPalette::Window,
            S::BackgroundColor},
        {"window, class palette", "ClassPaletteWidget", true, QPalette::WindowText,
            QPalette::Window, S::BackgroundColor},
        {"item view", "QListView", false, QPalette::Base, QPalette::Highlight,
            S::ItemSelectionColor},
        {"scroll area", "QScrollArea", false, QPalette::Base, QPalette::Highlight,
            S::ItemSelectionColor},
        {"menu", "QMenu", false, QPalette::Highlight, QPalette::Base, S::BackgroundColor},
        {"read-only field", "QLineEdit", false, QPalette::Text, QPalette::Base, S::BackgroundColor},
    };
    for (bool host : {true, false}) {
        for (const auto &row : rows) {
            QTest::addRow("%s: %s", host ? "host" : "fusion", row.name)
                << host << QString::fromLatin1(row.kind) << row.byClass << row.role << row.otherRole
                << row.schemeColor;
        }
    }
}

// Palette roles a program set before the first polish stay; the scheme fills the rest.
void TestSpectrumStylePolish::programPaletteStays()
{
    QFETCH(bool, host);
    QFETCH(QString, kind);
    QFETCH(bool, byClass);
    QFETCH(QPalette::ColorRole, role);
    QFETCH(QPalette::ColorRole, otherRole);
    QFETCH(QColor, schemeColor);

    const QColor programColor(10, 20, 200);
    // The new palette has no role marked as set, so after setColor() exactly one role counts as
    // the program's. Leaving out the colour group sets that role in all groups, which the loop
    // over Active and Disabled relies on.
    QPalette program;
    program.setColor(role, programColor);
    if (byClass)
        QApplication::setPalette(program, "ClassPaletteWidget");
    // Class palettes are application-wide. The guard also runs when a failed QCOMPARE returns
    // early, so the colour cannot leak into the next row.
    const auto dropClassPalette = qScopeGuard([byClass] {
        if (byClass)
            QApplication::setPalette(QPalette(), "ClassPaletteWidget");
    });
    // setStyle() does not take ownership. Declared ahead of the widgets, the style is destroyed
    // after them.
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    QStyle *style = host ? static_cast<QStyle *>(primary) : fusion.get();

    // Item views, scroll areas and fields become children of this widget, while the other kinds
    // are top-level and owned by window. Whether a widget is a window matters, since the style
    // treats windows and plain children differently.
    QWidget parent;
    parent.setStyle(style);
    std::unique_ptr<QWidget> window;
    QWidget *widget = nullptr;
    if (kind == QLatin1String("QWidget"))
        widget = (window = std::make_unique<QWidget>()).get();
    else if (kind == QLatin1String("QLabel"))
        widget = (window = std::make_unique<QLabel>(QStringLiteral("Label"))).get();
    else if (kind == QLatin1String("ClassPaletteWidget"))
        widget = (window = std::make_unique<ClassPaletteWidget>()).get();
    else if (kind == QLatin1String("QMenu"))
        widget = (window = std::make_unique<QMenu>()).get();
    else if (kind == QLatin1String("QListView"))
        widget = new QListView(&parent);
    else if (kind == QLatin1String("QScrollArea"))
        widget = new QScrollArea(&parent);
    else {
        auto *edit = new QLineEdit(&parent);
        edit->setReadOnly(true);
        widget = edit;
    }
    if (!byClass)
        widget->setPalette(program);
    // A style set on the parent is not handed to its children, so the widget needs its own. The
    // palette is already in place here, and ensurePolished() then triggers the first polish.
    widget->setStyle(style);
    widget->ensurePolished();

    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Disabled})
        QCOMPARE(widget->palette().color(group, role), programColor);
    // Shows that the program's one colour did not make the style skip the whole palette. Fusion
    // knows nothing of the scheme, so the check is limited to the host look.
    if (host)
        QCOMPARE(widget->palette().color(otherRole), schemeColor);
}

void TestSpectrumStylePolish::styleSheetPropagation_data()
{
    QTest::addColumn<bool>("host");
    QTest::newRow("host") << true;
    QTest::newRow("fusion") << false;
}

// With Qt handing palettes on under style sheets, a child shows the colour its parent's sheet set.
void TestSpectrumStylePolish::styleSheetPropagation()
{
    QFETCH(bool, host);
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    QStyle *style = host ? static_cast<QStyle *>(primary) : fusion.get();
    // The attribute is global to the application, so a scope guard switches it off again even when
    // a check fails.
    QCoreApplication::setAttribute(Qt::AA_UseStyleSheetPropagationInWidgetStyles, true);
    const auto restore = qScopeGuard([] {
        QCoreApplication::setAttribute(Qt::AA_UseStyleSheetPropagationInWidgetStyles, false);
    });

    QWidget parent;
    parent.setObjectName(QStringLiteral("parent"));
    parent.setStyle(style);
    auto *label = new QLabel(QStringLiteral("Label"), &parent);
    // A rule for the parent alone: the label has none of its own.
    parent.setStyleSheet(QStringLiteral("#parent { color: red }"));
    // The parent goes first: its palette must hold the sheet's colour before the label is polished
    // and inherits from it.
    parent.ensurePolished();
    label->ensurePolished();
    QCOMPARE(label->palette().color(label->foregroundRole()), QColor(Qt::red));
}

// An invalid QVariant as preset means the property is absent and the button's role decides. The
// last two rows preset a value that contradicts the role, and there the preset wins.
void TestSpectrumStylePolish::modalButtonProperty_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("preset");
    QTest::addColumn<bool>("expected");
    using B = QDialogButtonBox;
    QTest::newRow("accept") << int(B::AcceptRole) << QVariant() << true;
    QTest::newRow("reject") << int(B::RejectRole) << QVariant() << true;
    QTest::newRow("destructive") << int(B::DestructiveRole) << QVariant() << true;
    QTest::newRow("yes") << int(B::YesRole) << QVariant() << true;
    QTest::newRow("no") << int(B::NoRole) << QVariant() << true;
    QTest::newRow("apply") << int(B::ApplyRole) << QVariant() << true;
    QTest::newRow("action") << int(B::ActionRole) << QVariant() << false;
    QTest::newRow("help") << int(B::HelpRole) << QVariant() << false;
    QTest::newRow("reset") << int(B::ResetRole) << QVariant() << false;
    QTest::newRow("plug-in false on accept") << int(B::AcceptRole) << QVariant(false) << false;
    QTest::newRow("plug-in true on reset") << int(B::ResetRole) << QVariant(true) << true;
}

void TestSpectrumStylePolish::modalButtonProperty()
{
    QFETCH(int, role);
    QFETCH(QVariant, preset);
    QFETCH(bool, expected);
    QDialogButtonBox box;
    QPushButton *button
        = box.addButton(QStringLiteral("Button"), QDialogButtonBox::ButtonRole(role));
    // Setting an invalid QVariant creates no dynamic property, so those rows reach polish()
    // without one.
    button->setProperty("_zovek_ismodalbutton", preset);
    primary->polish(button);
    // The type is checked as well because toBool() also gives false for a missing property. Roles
    // such as help must end up with a stored false, not with nothing.
    QCOMPARE(button->property("_zovek_ismodalbutton").userType(), int(QMetaType::Bool));
    QCOMPARE(button->property("_zovek_ismodalbutton").toBool(), expected);
}

void TestSpectrumStylePolish::defaultButtonProperty()
{
    // A button in a progress dialog counts as a modal button although no button box assigns it a
    // role.
    QProgressDialog progress;
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), &progress);
    primary->polish(cancel);
    QCOMPARE(cancel->property("_zovek_ismodalbutton"), QVariant(true));

    QDialog dialog;
    auto *plain = new QPushButton(&dialog);
    auto *isDefault = new QPushButton(&dialog);
    isDefault->setDefault(true);
    primary->polish(plain);
    primary->polish(isDefault);
    // An invalid QVariant means that the property was never set: a plain dialog button gets
    // neither mark, not even as false.
    QVERIFY(!plain->property("_zovek_ismodalbutton").isValid());
    QVERIFY(!plain->property("_zovek_isdefault").isValid());
    QCOMPARE(isDefault->property("_zovek_isdefault"), QVariant(true));
    // unpolish() removes the property altogether instead of setting it to false.
    primary->unpolish(isDefault);
    QVERIFY(!isDefault->property("_zovek_isdefault").isValid());
}

void TestSpectrumStylePolish::focusPolicy()
{
    QDialog dialog;
    // Made with the class's default policy, which the host look turns into StrongFocus.
    auto *plain = new QPushButton(&dialog);
    // Asks the style for the class default because that value depends on the platform's style.
    plain->setFocusPolicy(Qt::FocusPolicy(
        QApplication::style()->styleHint(QStyle::SH_Button_FocusPolicy, nullptr, nullptr)));
    // Policies the program set stay.
    auto *button = new QPushButton(&dialog);
    button->setFocusPolicy(Qt::TabFocus);
    auto *flat = new QPushButton(&dialog);
    flat->setFlat(true);
    flat->setFocusPolicy(Qt::NoFocus);
    auto *check = new QCheckBox(&dialog);
    check->setFocusPolicy(Qt::ClickFocus);
    auto *tool = new QToolButton(&dialog);
    tool->setFocusPolicy(Qt::TabFocus);
    // Covers a button whose dialog is a ZOVEK_NonModalDialog rather than an ordinary one.
    ZOVEK_NonModalDialog panel;
    auto *panelButton = new QPushButton(&panel);
    panelButton->setFocusPolicy(Qt::TabFocus);

    for (QWidget *widget : {static_cast<QWidget *>(plain), static_cast<QWidget *>(button),
             static_cast<QWidget *>(flat), static_cast<QWidget *>(check),
             static_cast<QWidget *>(tool), static_cast<QWidget *>(panelButton)})
        primary->polish(widget);
    QCOMPARE(plain->focusPolicy(), Qt::StrongFocus);
    QCOMPARE(button->focusPolicy(), Qt::TabFocus);
    QCOMPARE(check->focusPolicy(), Qt::ClickFocus);
    QCOMPARE(flat->focusPolicy(), Qt::NoFocus);
    QCOMPARE(tool->focusPolicy(), Qt::TabFocus);
    QCOMPARE(panelButton->focusPolicy(), Qt::TabFocus);
}

// Interactive controls get hover tracking; the label and the line edit stand for widgets whose
// attribute the style must not touch.
void TestSpectrumStylePolish::hoverAttribute_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("hover");
    QTest::newRow("push button") << "QPushButton" << true;
    QTest::newRow("tool button") << "QToolButton" << true;
    QTest::newRow("slider") << "QSlider" << true;
    QTest::newRow("scroll bar") << "QScrollBar" << true;
    QTest::newRow("spin box") << "QSpinBox" << true;
    QTest::newRow("combo box") << "QComboBox" << true;
    QTest::newRow("tab bar") << "QTabBar" << true;
    QTest::newRow("label") << "QLabel" << false;
    QTest::newRow("line edit") << "QLineEdit" << false;
}

void TestSpectrumStylePolish::hoverAttribute()
{
    QFETCH(QString, kind);
    QFETCH(bool, hover);
    std::unique_ptr<QWidget> widget;
    if (kind == "QPushButton")
        widget = std::make_unique<QPushButton>();
    else if (kind == "QToolButton")
        widget = std::make_unique<QToolButton>();
    else if (kind == "QSlider")
        widget = std::make_unique<QSlider>();
    else if (kind == "QScrollBar")
        widget = std::make_unique<QScrollBar>();
    else if (kind == "QSpinBox")
        widget = std::make_unique<QSpinBox>();
    else if (kind == "QComboBox")
        widget = std::make_unique<QComboBox>();
    else if (kind == "QTabBar")
        widget = std::make_unique<QTabBar>();
    else if (kind == "QLabel")
        widget = std::make_unique<QLabel>();
    else
        widget = std::make_unique<QLineEdit>();
    // The attribute is forced to the opposite of what each step would set. For a push button,
    // polish turns false into true and unpolish turns true into false. For a label both calls
    // leave the value alone, so it stays false and later true, which is again !hover.
    widget->setAttribute(Qt::WA_Hover, false);
    primary->polish(widget.get());
    QCOMPARE(widget->testAttribute(Qt::WA_Hover), hover);
    widget->setAttribute(Qt::WA_Hover, true);
    primary->unpolish(widget.get());
    QCOMPARE(widget->testAttribute(Qt::WA_Hover), !hover);
}

void TestSpectrumStylePolish::comboPopup()
{
    QComboBox combo;
    // view() creates the popup's list on demand. Its class is private to Qt, so it can only be
    // recognised by its meta-object name.
    auto *view = qobject_cast<QAbstractItemView *>(combo.view());
    QVERIFY(view && view->inherits("QComboBoxListView"));
    // The QPointer turns null when the delegate dies, which makes the moment of deletion
    // observable below.
    QPointer<QAbstractItemDelegate> previous = view->itemDelegate();
    QVERIFY(previous);
    primary->polish(view);

    auto *delegate = dynamic_cast<QSpectrumStyle::ComboPopupDelegate *>(view->itemDelegate());
    QVERIFY(delegate);
    // setItemDelegate() takes no ownership, so the view has to own the new delegate as its parent.
    QCOMPARE(delegate->parent(), view);
    QCOMPARE(view->verticalScrollBar()->style(), primary);
    QCOMPARE(view->verticalScrollMode(), QAbstractItemView::ScrollPerPixel);
    // A combo popup is highlighted like a menu, not like the ordinary list view in panelPalettes.
    QCOMPARE(view->palette().color(QPalette::Highlight), S::MenuHighlightColor);
    // The previous delegate goes with the event loop, not at once.
    QVERIFY(previous);
    // Deferred deletes are normally carried out on return to the event loop, which does not happen
    // inside a test function, so they are flushed explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!previous);
}

void TestSpectrumStylePolish::sizeGrip()
{
    QWidget window;
    auto *grip = new QSizeGrip(&window);
    // Clears any minimum first, so that the size compared below can only come from polish().
    grip->setMinimumSize(0, 0);
    primary->polish(grip);
    QCOMPARE(grip->minimumSize(), grip->sizeHint());
}

void TestSpectrumStylePolish::textFieldContextMenu()
{
    auto *appStyle = new QAppStyle;
    // The application takes ownership of the style, so it is not deleted here, and it stays in
    // force for the remaining tests.
    QApplication::setStyle(appStyle);
    QWidget window;
    auto *edit = new QLineEdit(&window);
    auto *menu = new QMenu(edit);
    // A menu parented to a line edit is the field's own context menu and is left to the
    // application style. The highlight colour tells the two cases apart, because style() is the
    // same for the ordinary menu below.
    primary->polish(menu);
    QCOMPARE(menu->style(), appStyle);
    QVERIFY(menu->palette().color(QPalette::Highlight) != S::MenuHighlightColor);

    auto *text = new QTextEdit(&window);
    // For a text edit the menu's parent is the viewport, one level below the field itself, so the
    // field has to be found from there.
    auto *viewportMenu = new QMenu(text->viewport());
    primary->polish(viewportMenu);
    QCOMPARE(viewportMenu->style(), appStyle);

    // An ordinary menu is a host-look menu.
    auto *other = new QMenu(&window);
    primary->polish(other);
    QCOMPARE(other->palette().color(QPalette::Highlight), S::MenuHighlightColor);
    QCOMPARE(other->style(), appStyle);
}

void TestSpectrumStylePolish::focusLookOfField()
{
    QDialog dialog;
    auto *edit = new QLineEdit(&dialog);
    primary->polish(edit);
    // Taken after polish(), so it holds the unfocused input colours that the checks below refer
    // to.
    const QPalette before = edit->palette();
    auto *colored = new QLabel(edit);
    QPalette labelPalette = colored->palette();
    // Setting Text marks it as the label's own, so the label no longer inherits the field's text
    // colour and the style has to update it separately. Highlight serves as the role that must not
    // be touched.
    labelPalette.setColor(QPalette::Text, Qt::green);
    labelPalette.setColor(QPalette::Highlight, Qt::magenta);
    colored->setPalette(labelPalette);
    auto *plain = new QLabel(edit);

    sendFocus(edit, QEvent::FocusIn);
    QPalette focused = edit->palette();
    QCOMPARE(focused.color(QPalette::Active, QPalette::Base), S::FocusedInputBaseColor);
    QCOMPARE(focused.color(QPalette::Active, QPalette::Text), S::FocusedInputTextColor);
    // Only the Active group changes on focus. The Inactive group keeps the unfocused colours and
    // is the source for going back.
    QCOMPARE(focused.color(QPalette::Inactive, QPalette::Base),
        before.color(QPalette::Inactive, QPalette::Base));
    // A descendant with its own text colour follows the field; its other roles stay.
    QCOMPARE(colored->palette().color(QPalette::Active, QPalette::Text), S::FocusedInputTextColor);
    QCOMPARE(colored->palette().color(QPalette::Active, QPalette::Base), S::FocusedInputBaseColor);
    QCOMPARE(colored->palette().color(QPalette::Highlight), QColor(Qt::magenta));
    // Bit n of the resolve mask stands for role n: Text is 6 and Base is 9, so the two give 0x40
    // and 0x200. The coloured label now owns Base, while the plain one must have neither bit, or
    // it would stop inheriting from the field.
    QVERIFY(colored->palette().resolve() & (1u << QPalette::Base));
    QCOMPARE(plain->palette().resolve() & ((1u << QPalette::Base) | (1u << QPalette::Text)), 0u);

    // Losing focus copies the Inactive colours into the Active group. The coloured label gets the
    // field's unfocused text colour as well, not its former green.
    sendFocus(edit, QEvent::FocusOut);
    QCOMPARE(edit->palette().color(QPalette::Active, QPalette::Base),
        before.color(QPalette::Inactive, QPalette::Base));
    QCOMPARE(edit->palette().color(QPalette::Active, QPalette::Text),
        before.color(QPalette::Inactive, QPalette::Text));
    QCOMPARE(colored->palette().color(QPalette::Active, QPalette::Text),
        before.color(QPalette::Inactive, QPalette::Text));
}

void TestSpectrumStylePolish::focusLookOfSearchField()
{
    QDialog dialog;
    auto *field = new Lumidor::SearchField;
    field->setParent(&dialog);
    auto *inner = new QWidget(field);
    // The edit is a grandchild of the field, so looking only at its direct parent would not find
    // the search field.
    auto *edit = new QLineEdit(inner);
    auto *button = new QToolButton(field);
    const QIcon ownIcon(filledPixmap(Qt::blue));
    const QIcon activeIcon(filledPixmap(Qt::red));
    button->setIcon(ownIcon);
    // Names the icon to show while the field has focus. The style keeps the replaced one in
    // _zovek_inactiveinputicon until focus leaves.
    button->setProperty("_zovek_activeinputicon", activeIcon);
    auto *label = new QLabel(field);
    label->resize(4, 4);
    label->setPixmap(filledPixmap(Qt::green));
    label->setProperty("_zovek_activeinputicon", activeIcon);
    auto *nullIcon = new QToolButton(field);
    nullIcon->setIcon(ownIcon);
    // A null icon or a value of another type must be ignored: the button keeps its own icon and
    // nothing is saved for it.
    nullIcon->setProperty("_zovek_activeinputicon", QIcon());
    auto *wrongType = new QToolButton(field);
    wrongType->setIcon(ownIcon);
    wrongType->setProperty("_zovek_activeinputicon", QStringLiteral("not an icon"));
    primary->polish(edit);
    const QPalette editBefore = edit->palette();

    sendFocus(edit, QEvent::FocusIn);
    // The focus look goes to the surrounding search field as a whole, and the inner edit's own
    // Base colour stays as it was.
    QCOMPARE(field->palette().color(QPalette::Active, QPalette::Base), S::FocusedInputBaseColor);
    QCOMPARE(edit->palette().color(QPalette::Active, QPalette::Base),
        editBefore.color(QPalette::Active, QPalette::Base));
    // Copies of a QIcon share their cache key, so equal keys prove that it is the same icon
    // without rendering it.
    QCOMPARE(button->icon().cacheKey(), activeIcon.cacheKey());
    QCOMPARE(
        button->property("_zovek_inactiveinputicon").value<QIcon>().cacheKey(), ownIcon.cacheKey());
    // A label has no icon property, so the icon must be turned into a pixmap; sampling a pixel
    // shows which one is displayed.
    QCOMPARE(label->pixmap(Qt::ReturnByValue).toImage().pixelColor(1, 1), QColor(Qt::red));
    QVERIFY(label->property("_zovek_inactiveinputicon").canConvert<QIcon>());
    QCOMPARE(nullIcon->icon().cacheKey(), ownIcon.cacheKey());
    QVERIFY(!nullIcon->property("_zovek_inactiveinputicon").isValid());
    QCOMPARE(wrongType->icon().cacheKey(), ownIcon.cacheKey());

    sendFocus(edit, QEvent::FocusOut);
    QCOMPARE(button->icon().cacheKey(), ownIcon.cacheKey());
    // The saved icon is removed after being restored. If it stayed, a later focus change could
    // bring back an outdated icon.
    QVERIFY(!button->property("_zovek_inactiveinputicon").isValid());
    QCOMPARE(label->pixmap(Qt::ReturnByValue).toImage().pixelColor(1, 1), QColor(Qt::green));
    QVERIFY(!label->property("_zovek_inactiveinputicon").isValid());
}

void TestSpectrumStylePolish::busyBarStartsAndStopsTimer()
{
    QSpectrumStyle style(false);
    QProgressBar bar;
    bar.setStyle(&style);
    // Equal minimum and maximum of zero make a QProgressBar a busy indicator. It is still hidden
    // here, so no timer may run yet.
    bar.setRange(0, 0);
    QCOMPARE(style.progressAnimationTimerId(), 0);
    bar.show();
    QVERIFY(style.isAnimating(&bar));
    QVERIFY(style.progressAnimationTimerId() != 0);
    QVERIFY(style.animationClockReading() >= 0);
    QVERIFY(style.animationStartTime(&bar) >= 0);

    // Each paint asks again (sent here, so that no window system is needed); a running
    // animation keeps its start time.
    QEvent repaint(QEvent::StyleChange);
    const int started = style.animationStartTime(&bar);
    // Lets the clock advance, so that an animation wrongly restarted by the next event would get a
    // different start time.
    QTest::qWait(5);
    QCoreApplication::sendEvent(&bar, &repaint);
    QCOMPARE(style.animationStartTime(&bar), started);

    // The bar is no longer busy, which the style notices at the next event. As it was the last
    // animated bar, the timer id returns to 0 and the clock reads -1, the idle values.
    bar.setRange(0, 100);
    QCoreApplication::sendEvent(&bar, &repaint);
    QVERIFY(!style.isAnimating(&bar));
    QCOMPARE(style.progressAnimationTimerId(), 0);
    QCOMPARE(style.animationClockReading(), qint64(-1));
    // Detaches the bar while the local style is still alive.
    bar.setStyle(nullptr);
}

void TestSpectrumStylePolish::hidingEveryBarReturnsToIdle()
{
    QSpectrumStyle style(false);
    QWidget window;
    auto *first = new QProgressBar(&window);
    auto *second = new QProgressBar(&window);
    for (QProgressBar *bar : {first, second}) {
        bar->setRange(0, 0);
        bar->setStyle(&style);
    }
    window.show();
    QCOMPARE(style.animatedProgressBarCount(), 2);
    // Equality is allowed because both bars may start within the same clock tick.
    QVERIFY(style.animationStartTime(second) >= style.animationStartTime(first));
    // One timer serves all bars. Hiding the first must not restart it, so the id has to stay the
    // same until the last bar is hidden.
    const int timer = style.progressAnimationTimerId();
    first->hide();
    QCOMPARE(style.animatedProgressBarCount(), 1);
    QCOMPARE(style.progressAnimationTimerId(), timer);
    second->hide();
    QCOMPARE(style.animatedProgressBarCount(), 0);
    QCOMPARE(style.progressAnimationTimerId(), 0);
    QCOMPARE(style.animationClockReading(), qint64(-1));
    first->setStyle(nullptr);
    second->setStyle(nullptr);
}

void TestSpectrumStylePolish::destroyedBarLeavesAnimation_data()
{
    QTest::addColumn<bool>("filterRemoved");
    QTest::newRow("destroy event reaches the filter") << false;
    QTest::newRow("filter removed before destruction") << true;
}

void TestSpectrumStylePolish::destroyedBarLeavesAnimation()
{
    QFETCH(bool, filterRemoved);
    QSpectrumStyle style(false);
    auto *bar = new QProgressBar;
    bar->setRange(0, 0);
    // polish() is called directly and the bar's style stays the application's, so the later
    // unpolish() controls the filter alone.
    style.polish(bar);
    bar->show();
    QCOMPARE(style.animatedProgressBarCount(), 1);
    // unpolish leaves the animation running, so the bar's Hide and Destroy events go unseen.
    if (filterRemoved)
        style.unpolish(bar);
    // In the second row no filter sees the bar go, so its removal from the animation must not
    // depend on the filter alone. Both rows have to end with no bars and no timer.
    delete bar;
    QCOMPARE(style.animatedProgressBarCount(), 0);
    QCOMPARE(style.progressAnimationTimerId(), 0);
    // The timer of an instance that still runs would update a dangling widget here.
    QTest::qWait(60);
}

void TestSpectrumStylePolish::timerRepaintsBusyBars()
{
    // Counts paint events of the watched widget.
    struct PaintCounter : QObject
    {
        int paints = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                ++paints;
            return false;
        }
    } counter;

    QSpectrumStyle style(false);
    QProgressBar bar;
    bar.setRange(0, 0);
    bar.setStyle(&style);
    bar.show();
    if (!QTest::qWaitForWindowExposed(&bar))
        QSKIP("windows are not exposed on this platform, so nothing is painted");
    // Works off the paints caused by showing the window before the counter is installed, so that
    // those counted later come from the timer.
    QCoreApplication::processEvents();
    bar.installEventFilter(&counter);
    const qint64 before = style.animationClockReading();
    // Two paints are required because a single one could be left over from showing the bar.
    QTRY_VERIFY_WITH_TIMEOUT(counter.paints >= 2, 2000);
    QVERIFY(style.animationClockReading() > before);
    bar.removeEventFilter(&counter);
    bar.setStyle(nullptr);
}

void TestSpectrumStylePolish::styleDestroyedWhileAnimating()
{
    auto style = std::make_unique<QSpectrumStyle>(false);
    // Declared after the style but outlives it, since the test resets the style by hand.
    QProgressBar bar;
    bar.setRange(0, 0);
    // As the bar is only polished and never given this style, it holds no pointer to it that could
    // dangle after the reset.
    style->polish(&bar);
    bar.show();
    QCOMPARE(style->animatedProgressBarCount(), 1);
    style.reset();
    // The bar simply stops repainting; its later events and its destruction reach no style.
    bar.hide();
    bar.show();
    // Gives a timer that survived its style the chance to fire before the bar is destroyed.
    QTest::qWait(60);
}

// Creates the QApplication that the widgets and pixmaps need, then runs the slots in order.
QTEST_MAIN(TestSpectrumStylePolish)
#include "tst_spectrumstylepolish.moc"
