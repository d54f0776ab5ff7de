#include "colorscheme/schemepalettes.h"

#include "colorscheme/colorramp.h"
#include "colorscheme/uicolorscheme.h"
#include "input/plugincall.h"
#include "spectrumstyle/properties.h"
#include "spectrumstyle/qspectrumstyle.h"

#include "ZOVEKQtManager.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtCore/QVector>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QWidget>

namespace ZOVEKQtManager {

namespace {

// Blend towards the background of the disabled forms of the palette colours.
constexpr double kDisabledMix = 0.25;
constexpr double kDisabledLinkMix = 0.5;
// Shading factors (QColor::lighter and darker) of the 3D roles: all groups, then disabled.
constexpr int kLightFactor = 120;
constexpr int kDisabledLightFactor = 105;
constexpr int kMidlightFactor = 110;
constexpr int kMidFactor = 110;
constexpr int kDarkFactor = 120;
constexpr int kDisabledDarkFactor = 105;
constexpr int kShadowFactor = 200;
constexpr int kDisabledShadowFactor = 125;

// role in every group, then its disabled form.
void setRole(QPalette &palette, QPalette::ColorRole role, const QColor &all, const QColor &disabled)
{
    palette.setColor(role, all);
    palette.setColor(QPalette::Disabled, role, disabled);
}

// role in every group, disabled the colour mixed a quarter towards the background.
void setFadingRole(QPalette &palette, QPalette::ColorRole role, const QColor &color)
{
    setRole(palette, role, color, mixColors(UIColorScheme::BackgroundColor, color, kDisabledMix));
}

QColor greyOf(const QColor &color)
{
    const int grey = qGray(color.rgb());
    return QColor(grey, grey, grey);
}

// The widgets of one refresh; a plug-in's event handler may delete some of them on the way.
using WidgetList = QVector<QPointer<QWidget>>;

template<typename Visit>
void forEachAwareWidget(const WidgetList &widgets, Visit visit)
{
    for (const QPointer<QWidget> &widget : widgets) {
        // The palette changes reach the widgets' event handlers, which are plug-in code; one
        // that throws does not keep the other widgets from their colours.
        if (widget && QtManager::IsDVAStyleAware(widget))
            CallPluginCode("palette change event handler", [&] { visit(widget.data()); });
    }
}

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

void applyPanelPalette(QWidget *widget)
{
    const QPalette *palette = SchemePaletteForWidget(widget);
    if (!palette)
        return;
    changeUnderStyleSheet(widget, [widget, palette] { widget->setPalette(*palette); });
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
    if (widget->testAttribute(Qt::WA_StyleSheet))
        kind.editable = true;
    return kind;
}

// Read-only fields show the panel background; an editable field follows the new default palette
// only while it still shows exactly the old one, so palettes set by plug-ins stay.
void applyInputFieldPalette(QWidget *widget, const QPalette &oldDefault)
{
    const InputFieldKind kind = inputFieldKind(widget);
    if (!kind.readOnly && !kind.editable)
        return;
    changeUnderStyleSheet(widget, [widget, kind, &oldDefault] {
        if (kind.readOnly)
            widget->setPalette(UIColorScheme::ItemViewPalette);
        else if (widget->palette().resolve(oldDefault) == oldDefault)
            widget->setPalette(UIColorScheme::DefaultPalette);
    });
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
    const QColor disabledLink = mixColors(bg, greyOf(S::AccentColor), kDisabledLinkMix);
    setRole(palette, QPalette::Link, S::AccentColor, disabledLink);
    setRole(palette, QPalette::LinkVisited, S::AccentColor, disabledLink);
    setRole(palette, QPalette::Light, bg.lighter(kLightFactor), bg.lighter(kDisabledLightFactor));
    setRole(palette, QPalette::Midlight, bg.lighter(kMidlightFactor), bg);
    setRole(palette, QPalette::Mid, bg.lighter(kMidFactor), bg);
    setRole(palette, QPalette::Dark, bg.darker(kDarkFactor), bg.darker(kDisabledDarkFactor));
    setRole(palette, QPalette::Shadow, bg.darker(kShadowFactor), bg.darker(kDisabledShadowFactor));
    return palette;
}

QPalette BuildItemViewPalette(const QPalette &defaultPalette)
{
    using S = UIColorScheme;
    // Resolving an empty palette copies the colours and marks no role as set.
    QPalette palette = QPalette().resolve(defaultPalette);
    palette.setColor(QPalette::Base, S::BackgroundColor);
    palette.setColor(QPalette::AlternateBase, S::BackgroundColor);
    setFadingRole(palette, QPalette::Text, S::TextColor);
    setFadingRole(palette, QPalette::Highlight, S::ItemSelectionColor);
    setFadingRole(palette, QPalette::HighlightedText, S::TextColor);
    return palette;
}

QPalette BuildMenuPalette(const QPalette &itemViewPalette)
{
    using S = UIColorScheme;
    const QColor disabledText = mixColors(S::BackgroundColor, S::TextColor, kDisabledMix);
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
    const QPalette *palette = nullptr;
    if (widget->isWindow() || widget->inherits(NonModalDialogClassName))
        palette = &UIColorScheme::DefaultPalette;
    if (widget->inherits("QAbstractItemView") || widget->inherits("QScrollArea"))
        palette = widget->inherits("QComboBoxListView") ? &UIColorScheme::MenuPalette
                                                        : &UIColorScheme::ItemViewPalette;
    if (widget->inherits("QMenu"))
        palette = &UIColorScheme::MenuPalette;
    return palette;
}

void ApplySchemePalettes()
{
    using S = UIColorScheme;
    const QPalette oldDefault = S::DefaultPalette;
    if (S::PrimaryStyle)
        S::DefaultPalette = S::PrimaryStyle->standardPalette();
    S::ItemViewPalette = BuildItemViewPalette(S::DefaultPalette);
    S::MenuPalette = BuildMenuPalette(S::ItemViewPalette);

    const QWidgetList all = QApplication::allWidgets();
    const WidgetList widgets(all.begin(), all.end());
    forEachAwareWidget(widgets, applyPanelPalette);
    forEachAwareWidget(widgets, sendPaletteChange);
    forEachAwareWidget(
        widgets, [&oldDefault](QWidget *widget) { applyInputFieldPalette(widget, oldDefault); });
}

} // namespace ZOVEKQtManager
