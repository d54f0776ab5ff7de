#include "colorscheme/schemepalettes.h"

#include "colorscheme/colorramp.h"
#include "colorscheme/uicolorscheme.h"
#include "protocol/plugincall.h"
#include "protocol/properties.h"

#include "ZOVEKQtManager.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QHash>
#include <QtCore/QMetaObject>
#include <QtCore/QPointer>
#include <QtCore/QVector>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <cstring>

namespace ZOVEKQtManager {

namespace {

// Blend towards the background of the disabled forms of the palette colours.
constexpr double DisabledMix = 0.25;
constexpr double DisabledLinkMix = 0.5;
// Shading factors (QColor::lighter and darker) of the 3D roles: all groups, then disabled.
constexpr int LightFactor = 120;
constexpr int DisabledLightFactor = 105;
constexpr int MidlightFactor = 110;
constexpr int MidFactor = 110;
constexpr int DarkFactor = 120;
constexpr int DisabledDarkFactor = 105;
constexpr int ShadowFactor = 200;
constexpr int DisabledShadowFactor = 125;

// role in every group, then its disabled form.
void setRole(QPalette &palette, QPalette::ColorRole role, const QColor &all, const QColor &disabled)
{
    palette.setColor(role, all);
    palette.setColor(QPalette::Disabled, role, disabled);
}

// role in every group, disabled the colour mixed a quarter towards the background.
void setFadingRole(QPalette &palette, QPalette::ColorRole role, const QColor &color)
{
    setRole(palette, role, color, mixColors(UIColorScheme::BackgroundColor, color, DisabledMix));
}

QColor greyOf(const QColor &color)
{
    const int grey = qGray(color.rgb());
    return QColor(grey, grey, grey);
}

// A host-look widget of one refresh, with what the refresh decided about it once: the panel palette
// of its kind (or none) and whether the input-field pass can change it. A plug-in's event handler
// may delete widgets on the way; the pointer then reads null.
struct RefreshTarget
{
    QPointer<QWidget> widget;
    const QPalette *panelPalette;
    bool inputField;
};
using RefreshTargets = QVector<RefreshTarget>;

// What the refresh asks of a widget's class, found once per class and refresh (a class's
// meta-object lives as long as the module that defines it, so nothing is kept across refreshes).
enum ClassFact : unsigned {
    MenuClass = 1,
    ItemViewClass = 2,
    ComboListViewClass = 4,
    ScrollAreaClass = 8,
    NonModalDialogClass = 16,
    InputFieldClass = 32
};

bool inheritsByName(const QMetaObject *meta, const char *className)
{
    for (; meta; meta = meta->superClass()) {
        if (std::strcmp(meta->className(), className) == 0)
            return true;
    }
    return false;
}

unsigned findClassFacts(const QMetaObject *meta)
{
    unsigned facts = 0;
    const auto note = [&facts, meta](const QMetaObject &base, ClassFact fact) {
        if (meta->inherits(&base))
            facts |= fact;
    };
    note(QMenu::staticMetaObject, MenuClass);
    note(QAbstractItemView::staticMetaObject, ItemViewClass);
    note(QScrollArea::staticMetaObject, ScrollAreaClass);
    note(QLineEdit::staticMetaObject, InputFieldClass);
    note(QTextEdit::staticMetaObject, InputFieldClass);
    note(QPlainTextEdit::staticMetaObject, InputFieldClass);
    note(QAbstractSpinBox::staticMetaObject, InputFieldClass);
    note(QComboBox::staticMetaObject, InputFieldClass);
    if (inheritsByName(meta, "QComboBoxListView"))
        facts |= ComboListViewClass;
    if (inheritsByName(meta, NonModalDialogClassName))
        facts |= NonModalDialogClass;
    return facts;
}

using ClassFacts = QHash<const QMetaObject *, unsigned>;

unsigned classFacts(const QWidget *widget, ClassFacts &known)
{
    const QMetaObject *meta = widget->metaObject();
    auto found = known.constFind(meta);
    if (found == known.constEnd())
        found = known.insert(meta, findClassFacts(meta));
    return *found;
}

// The rule of SchemePaletteForWidget, from the class's facts.
const QPalette *panelPaletteFor(const QWidget *widget, unsigned facts)
{
    if (facts & MenuClass)
        return &UIColorScheme::MenuPalette;
    if (facts & ItemViewClass)
        return (facts & ComboListViewClass) ? &UIColorScheme::MenuPalette
                                            : &UIColorScheme::ItemViewPalette;
    if (facts & ScrollAreaClass)
        return &UIColorScheme::ItemViewPalette;
    if (widget->isWindow() || (facts & NonModalDialogClass))
        return &UIColorScheme::DefaultPalette;
    return nullptr;
}

void appendSubtree(QWidget *widget, RefreshTargets &targets, ClassFacts &known)
{
    if (QtManager::IsDVAStyleAware(widget)) {
        const unsigned facts = classFacts(widget, known);
        targets.append({widget, panelPaletteFor(widget, facts),
            widget->testAttribute(Qt::WA_StyleSheet) || (facts & InputFieldClass)});
    }
    for (QObject *child : widget->children()) {
        if (child->isWidgetType())
            appendSubtree(static_cast<QWidget *>(child), targets, known);
    }
}

// Every host-look widget, each window's tree parents first: the passes then give the same result
// in every run, whatever order QApplication::allWidgets has (a combo box hands its palette on to
// its popup, a handler may delete a later widget).
RefreshTargets refreshTargets()
{
    const QWidgetList all = QApplication::allWidgets();
    RefreshTargets targets;
    targets.reserve(all.size());
    ClassFacts known;
    for (QWidget *widget : all) {
        if (!widget->parentWidget())
            appendSubtree(widget, targets, known);
    }
    return targets;
}

// The scheme palettes of before the refresh, to tell the roles they gave from the program's.
struct PreviousPalettes
{
    QPalette defaultPalette;
    QPalette itemView;
    QPalette menu;
};

// Palette changes on a widget under a style sheet go between unpolish and polish of its style.
template<typename Change>
void changeUnderStyleSheet(QWidget *widget, Change change)
{
    const bool styleSheet = widget->testAttribute(Qt::WA_StyleSheet);
    if (styleSheet)
        widget->style()->unpolish(widget);
    change();
    if (styleSheet)
        widget->style()->polish(widget);
}

// The scheme palette given before this refresh in place of a new one.
const QPalette &previousSchemePalette(const QPalette *palette, const PreviousPalettes &previous)
{
    if (palette == &UIColorScheme::ItemViewPalette)
        return previous.itemView;
    if (palette == &UIColorScheme::MenuPalette)
        return previous.menu;
    return previous.defaultPalette;
}

// Roles the program set stay; the rest follows the new scheme palette.
void applyPanelPalette(QWidget *widget, const QPalette *palette, const PreviousPalettes &previous)
{
    const ProgramPaletteRoles roles
        = ProgramRolesOf(widget, {&previousSchemePalette(palette, previous)});
    changeUnderStyleSheet(widget,
        [widget, palette, &roles] { widget->setPalette(WithProgramRoles(*palette, roles)); });
}

void sendPaletteChange(QWidget *widget)
{
    QEvent event(QEvent::ApplicationPaletteChange);
    QCoreApplication::sendEvent(widget, &event);
}

struct InputFieldKind
{
    bool readOnly = false;
    bool editable = false;
    bool styleSheetOnly = false; // no input field, refreshed as one for its style sheet
};

InputFieldKind inputFieldKind(const QWidget *widget)
{
    InputFieldKind kind;
    const auto fromReadOnly = [&kind](bool readOnly) {
        kind.readOnly = readOnly;
        kind.editable = !readOnly;
    };
    if (auto *lineEdit = qobject_cast<const QLineEdit *>(widget))
        fromReadOnly(lineEdit->isReadOnly());
    else if (auto *textEdit = qobject_cast<const QTextEdit *>(widget))
        fromReadOnly(textEdit->isReadOnly());
    else if (auto *plainTextEdit = qobject_cast<const QPlainTextEdit *>(widget))
        fromReadOnly(plainTextEdit->isReadOnly());
    else if (auto *spinBox = qobject_cast<const QAbstractSpinBox *>(widget))
        fromReadOnly(spinBox->isReadOnly());
    else if (auto *comboBox = qobject_cast<const QComboBox *>(widget))
        kind.editable = comboBox->isEditable();
    // Style-sheet widgets are refreshed like editable fields.
    if (widget->testAttribute(Qt::WA_StyleSheet) && !kind.readOnly && !kind.editable) {
        kind.editable = true;
        kind.styleSheetOnly = true;
    }
    return kind;
}

// Read-only fields show the panel background under the roles their program set; an editable field
// follows the new default palette only while it still shows exactly the old one, so palettes set
// by plug-ins stay. A child that inherits under style-sheet propagation keeps inheriting.
void applyInputFieldPalette(QWidget *widget, const PreviousPalettes &previous)
{
    const InputFieldKind kind = inputFieldKind(widget);
    if (!kind.readOnly && !kind.editable)
        return;
    if (kind.styleSheetOnly && InheritsPaletteUnderStyleSheet(widget))
        return;
    const ProgramPaletteRoles roles
        = ProgramRolesOf(widget, {&previous.itemView, &previous.defaultPalette});
    changeUnderStyleSheet(widget, [widget, kind, &previous, &roles] {
        if (kind.readOnly)
            widget->setPalette(WithProgramRoles(UIColorScheme::ItemViewPalette, roles));
        else if (widget->palette().resolve(previous.defaultPalette) == previous.defaultPalette)
            widget->setPalette(UIColorScheme::DefaultPalette);
    });
}

// The class palettes Qt gives widget classes from the platform theme when it makes the application
// (on Windows those of menus and menu bars), kept as the application had them at its first scheme
// refresh, before plug-ins ran: they are no program's.
struct ThemeClassPalettes
{
    QPointer<QCoreApplication> application;
    QVector<QPalette> palettes;
};

ThemeClassPalettes &themeClassPalettes()
{
    static ThemeClassPalettes kept;
    return kept;
}

void keepThemeClassPalettes()
{
    ThemeClassPalettes &kept = themeClassPalettes();
    if (!qApp || kept.application == qApp)
        return;
    // The classes Qt asks the platform theme palettes for.
    static const char *const themedClasses[] = {"QToolButton", "QAbstractButton", "QCheckBox",
        "QRadioButton", "QHeaderView", "QAbstractItemView", "QMessageBoxLabel", "QTabBar", "QLabel",
        "QGroupBox", "QMenu", "QMenuBar", "QTextEdit", "QTextControl", "QLineEdit"};
    kept.application = qApp;
    kept.palettes.clear();
    for (const char *className : themedClasses) {
        const QPalette palette = QApplication::palette(className);
        if (!palette.isCopyOf(QGuiApplication::palette()))
            kept.palettes.append(palette);
    }
}

bool isThemeClassPalette(const QPalette &palette)
{
    const ThemeClassPalettes &kept = themeClassPalettes();
    if (kept.application != qApp)
        return false;
    return std::any_of(kept.palettes.begin(), kept.palettes.end(),
        [&palette](const QPalette &theme) { return palette.isCopyOf(theme); });
}

// Equal brushes in all three groups.
bool sameRole(const QPalette &a, const QPalette &b, QPalette::ColorRole role)
{
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        const auto g = QPalette::ColorGroup(group);
        if (a.brush(g, role) != b.brush(g, role))
            return false;
    }
    return true;
}

} // namespace

QPalette BuildDefaultPalette()
{
    using S = UIColorScheme;
    const QColor bg = S::BackgroundColor;
    QPalette palette(bg);
    palette.setColor(QPalette::Window, bg);
    setFadingRole(palette, QPalette::WindowText, S::TextColor);
    palette.setColor(QPalette::Button, bg);
    setFadingRole(palette, QPalette::ButtonText, S::TextColor);
    setRole(palette, QPalette::Base, S::InputBaseColor, S::FrameBorderColors[Disabled]);
    setRole(palette, QPalette::AlternateBase, S::InputBaseColor, S::FrameBorderColors[Disabled]);
    setFadingRole(palette, QPalette::Text, S::InputTextColor);
    setFadingRole(palette, QPalette::Highlight, S::SystemHighlightColor);
    setFadingRole(palette, QPalette::HighlightedText, S::SystemHighlightedTextColor);
    const QColor disabledLink = mixColors(bg, greyOf(S::AccentColor), DisabledLinkMix);
    setRole(palette, QPalette::Link, S::AccentColor, disabledLink);
    setRole(palette, QPalette::LinkVisited, S::AccentColor, disabledLink);
    setRole(palette, QPalette::Light, bg.lighter(LightFactor), bg.lighter(DisabledLightFactor));
    setRole(palette, QPalette::Midlight, bg.lighter(MidlightFactor), bg);
    setRole(palette, QPalette::Mid, bg.lighter(MidFactor), bg);
    setRole(palette, QPalette::Dark, bg.darker(DarkFactor), bg.darker(DisabledDarkFactor));
    setRole(palette, QPalette::Shadow, bg.darker(ShadowFactor), bg.darker(DisabledShadowFactor));
    return palette;
}

QPalette BuildItemViewPalette(const QPalette &defaultPalette)
{
    using S = UIColorScheme;
    // Resolving an empty palette copies the colours and marks no role as set.
    QPalette palette = QPalette().resolve(defaultPalette);
    palette.setColor(QPalette::Base, S::BackgroundColor);
    // Alternate rows take the recessed grey of the scheme: a quiet band that still shows, where
    // the panel background itself would leave alternating rows plain.
    palette.setColor(QPalette::AlternateBase, S::FrameBorderColors[Disabled]);
    setFadingRole(palette, QPalette::Text, S::TextColor);
    setFadingRole(palette, QPalette::Highlight, S::ItemSelectionColor);
    setFadingRole(palette, QPalette::HighlightedText, S::TextColor);
    return palette;
}

QPalette BuildMenuPalette(const QPalette &itemViewPalette)
{
    using S = UIColorScheme;
    const QColor disabledText = mixColors(S::BackgroundColor, S::TextColor, DisabledMix);
    QPalette palette = itemViewPalette;
    palette.setColor(QPalette::Base, S::BackgroundColor);
    palette.setColor(QPalette::AlternateBase, S::BackgroundColor);
    setFadingRole(palette, QPalette::Highlight, S::MenuHighlightColor);
    palette.setColor(QPalette::Disabled, QPalette::Text, disabledText);
    palette.setColor(QPalette::Disabled, QPalette::HighlightedText, disabledText);
    return palette;
}

const QPalette *SchemePaletteForWidget(const QWidget *widget)
{
    // Later rules override earlier ones: a menu is a window, but gets the menu palette.
    // Meta-object casts where the class is exported: cheaper than a name search.
    if (qobject_cast<const QMenu *>(widget))
        return &UIColorScheme::MenuPalette;
    if (qobject_cast<const QAbstractItemView *>(widget))
        return widget->inherits("QComboBoxListView") ? &UIColorScheme::MenuPalette
                                                     : &UIColorScheme::ItemViewPalette;
    if (qobject_cast<const QScrollArea *>(widget))
        return &UIColorScheme::ItemViewPalette;
    if (widget->isWindow() || widget->inherits(NonModalDialogClassName))
        return &UIColorScheme::DefaultPalette;
    return nullptr;
}

ProgramPaletteRoles ProgramRolesOf(
    const QWidget *widget, std::initializer_list<const QPalette *> given)
{
    ProgramPaletteRoles roles;
    const QPalette &own = widget->palette();
    // A class palette is one that is neither the application's own nor the platform theme's; it
    // reaches the widget as its natural palette, with no role marked on the widget.
    const QPalette classPalette = QApplication::palette(widget);
    const uint classMask
        = classPalette.isCopyOf(QGuiApplication::palette()) || isThemeClassPalette(classPalette)
        ? 0
        : classPalette.resolve();
    for (int r = 0; r < QPalette::NColorRoles; ++r) {
        const auto role = QPalette::ColorRole(r);
        const uint bit = 1u << r;
        const QPalette *source = nullptr;
        if (own.resolve() & bit)
            source = &own;
        else if ((classMask & bit) && !sameRole(classPalette, QGuiApplication::palette(), role))
            source = &classPalette;
        if (!source
            || std::any_of(given.begin(), given.end(), [source, role](const QPalette *scheme) {
                   return sameRole(*source, *scheme, role);
               }))
            continue;
        for (int group = 0; group < QPalette::NColorGroups; ++group) {
            const auto g = QPalette::ColorGroup(group);
            roles.palette.setBrush(g, role, source->brush(g, role));
        }
        roles.mask |= bit;
    }
    return roles;
}

QPalette WithProgramRoles(const QPalette &scheme, const ProgramPaletteRoles &roles)
{
    QPalette palette = scheme;
    for (int r = 0; r < QPalette::NColorRoles; ++r) {
        if (!(roles.mask & (1u << r)))
            continue;
        const auto role = QPalette::ColorRole(r);
        for (int group = 0; group < QPalette::NColorGroups; ++group) {
            const auto g = QPalette::ColorGroup(group);
            palette.setBrush(g, role, roles.palette.brush(g, role));
        }
    }
    return palette;
}

bool InheritsPaletteUnderStyleSheet(const QWidget *widget)
{
    return widget->testAttribute(Qt::WA_StyleSheet)
        && QCoreApplication::testAttribute(Qt::AA_UseStyleSheetPropagationInWidgetStyles)
        && !widget->isWindow() && widget->parentWidget();
}

void ApplySchemePalettes()
{
    using S = UIColorScheme;
    const PreviousPalettes previous {S::DefaultPalette, S::ItemViewPalette, S::MenuPalette};
    keepThemeClassPalettes();
    if (S::PrimaryStyle)
        S::DefaultPalette = S::PrimaryStyle->standardPalette();
    S::ItemViewPalette = BuildItemViewPalette(S::DefaultPalette);
    S::MenuPalette = BuildMenuPalette(S::ItemViewPalette);

    // The palette changes reach the widgets' event handlers, which are plug-in code; one that
    // throws does not keep the other widgets from their colours.
    const auto visit = [](const RefreshTarget &target, auto &&apply) {
        CallPluginCode("palette change event handler", [&] { apply(target.widget.data()); });
    };
    const RefreshTargets targets = refreshTargets();
    for (const RefreshTarget &target : targets) {
        if (target.panelPalette && target.widget)
            visit(target, [&](QWidget *w) { applyPanelPalette(w, target.panelPalette, previous); });
    }
    for (const RefreshTarget &target : targets) {
        if (target.widget)
            visit(target, sendPaletteChange);
    }
    for (const RefreshTarget &target : targets) {
        if (target.inputField && target.widget)
            visit(target, [&](QWidget *w) { applyInputFieldPalette(w, previous); });
    }
}

} // namespace ZOVEKQtManager
