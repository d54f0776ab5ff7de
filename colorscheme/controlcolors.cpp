// The palette and colour queries that plug-ins use; widgets not drawn in the host look are
// answered from Qt's own palettes.
#include "ZOVEKQtManager.h"
#include "colorscheme/uicolorscheme.h"
#include "protocol/applicationthread.h"
#include "protocol/properties.h"

#include <QtCore/QVariant>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <cstring>

namespace ZOVEKQtManager {

namespace {

// Class names that choose a scheme palette by name.
constexpr const char *ComboBoxListViewClass = "QComboBoxListView";
constexpr const char *MenuClass = "QMenu";
constexpr const char *ItemViewClass = "QAbstractItemView";
constexpr const char *ScrollAreaClass = "QScrollArea";
constexpr const char *TextEditClass = "QTextEdit";

bool isClassName(const char *className, const char *name)
{
    // The null test comes first because strcmp must not be given a null pointer and className is
    // optional.
    return className && std::strcmp(className, name) == 0;
}

// Either the widget's class chain or the name from the caller can match. inherits also accepts
// subclasses, while className has to equal name exactly.
bool isKind(const QWidget *widget, const char *className, const char *name)
{
    return widget->inherits(name) || isClassName(className, name);
}

// A given class name takes precedence, and the widget is then not looked at.
QPalette qtPalette(const QWidget *widget, const char *className)
{
    return className ? QApplication::palette(className) : QApplication::palette(widget);
}

// Menus share the item view's class palette here. The default kind leaves the switch and gets the
// application palette.
QPalette fallbackPalette(QtManager::EControlPalette palette)
{
    switch (palette) {
    case QtManager::ControlPaletteTextEdit:
        return QApplication::palette(TextEditClass);
    case QtManager::ControlPaletteItemView:
    case QtManager::ControlPaletteMenu:
        return QApplication::palette(ItemViewClass);
    case QtManager::ControlPaletteDefault:
        break;
    }
    return QGuiApplication::palette();
}

// The reference points at a static palette that ApplySchemePalettes overwrites on a refresh, so a
// caller that keeps the result needs a copy, as GetPalette makes by returning by value. Text edits
// share the default palette.
const QPalette &schemePalette(QtManager::EControlPalette palette)
{
    switch (palette) {
    case QtManager::ControlPaletteItemView:
        return UIColorScheme::ItemViewPalette;
    case QtManager::ControlPaletteMenu:
        return UIColorScheme::MenuPalette;
    case QtManager::ControlPaletteDefault:
    case QtManager::ControlPaletteTextEdit:
        break;
    }
    return UIColorScheme::DefaultPalette;
}

QColor fallbackColor(QtManager::EControlColor color, bool enabled)
{
    // Only the active and disabled groups are used; whether the widget's window is active plays no
    // part.
    const QPalette::ColorGroup group = enabled ? QPalette::Active : QPalette::Disabled;
    switch (color) {
    case QtManager::ControlColorFrame:
        return QGuiApplication::palette().color(group, QPalette::Mid);
    case QtManager::ControlColorHighlight:
        return QGuiApplication::palette().color(group, QPalette::Highlight);
    case QtManager::ControlColorBackground:
        return QGuiApplication::palette().color(group, QPalette::Window);
    }
    // Reached only by a value that no case names.
    return QColor(Qt::black);
}

QColor frameColor(const QWidget *widget, bool enabled)
{
    // A widget without the property yields an invalid QVariant, which reads as false and selects
    // the frame border colours. With the separator set, enabled makes no difference, because
    // DeriveSchemeColors fills it with one colour throughout.
    const StateColors<3> &colors = widget->property(HasFrameAsSeparatorProperty).toBool()
        ? UIColorScheme::SeparatorColors
        : UIColorScheme::FrameBorderColors;
    return colors[enabled ? Normal : Disabled];
}

// The button fill set doubles as the source here: highlight is the hover fill and background the
// checked fill, so a disabled control gets the same colour for both.
QColor schemeColor(const QWidget *widget, QtManager::EControlColor color, bool enabled)
{
    const StateColors<5> &fill = UIColorScheme::ButtonFillColors;
    switch (color) {
    case QtManager::ControlColorFrame:
        return frameColor(widget, enabled);
    case QtManager::ControlColorHighlight:
        return fill[enabled ? Hover : Disabled];
    case QtManager::ControlColorBackground:
        return fill[enabled ? Checked : Disabled];
    }
    return QColor(Qt::black);
}

} // namespace

QPalette QtManager::GetPalette(const QWidget *widget, const char *className)
{
    if (!AcceptOnApplicationThread("QtManager::GetPalette"))
        return QPalette();
    // Before the first scheme is ready this overload still answers with Qt's palette, whereas the
    // EControlPalette overload returns a default-constructed one.
    if (!IsDVAStyleAware(widget) || !UIColorScheme::SchemeReady)
        return qtPalette(widget, className);
    // While the host-look style is the application's own, Qt's palettes are already the scheme's.
    if (UIColorScheme::PrimaryStyle && UIColorScheme::PrimaryStyle == QApplication::style())
        return qtPalette(widget, className);
    // The combo box list has to be tested before the item views: it is an item view itself and
    // would otherwise get ItemViewPalette instead of the menu palette.
    if (isKind(widget, className, ComboBoxListViewClass) || isKind(widget, className, MenuClass))
        return UIColorScheme::MenuPalette;
    // A subclass passed only by name is not recognised: "QTableView" with a plain widget falls
    // through to DefaultPalette, while a real QTableView matches through inherits.
    if (isKind(widget, className, ItemViewClass) || isKind(widget, className, ScrollAreaClass))
        return UIColorScheme::ItemViewPalette;
    return UIColorScheme::DefaultPalette;
}

QPalette QtManager::GetPalette(const QWidget *widget, EControlPalette palette)
{
    if (!AcceptOnApplicationThread("QtManager::GetPalette"))
        return QPalette();
    // The style test precedes the readiness test, so widgets outside the host look get Qt's
    // palettes even while no scheme has been derived.
    if (!IsDVAStyleAware(widget))
        return fallbackPalette(palette);
    if (!UIColorScheme::SchemeReady)
        return QPalette();
    return schemePalette(palette);
}

QColor QtManager::GetControlColor(const QWidget *widget, EControlColor color, bool enabled)
{
    if (!AcceptOnApplicationThread("QtManager::GetControlColor"))
        return QColor();
    if (!IsDVAStyleAware(widget))
        return fallbackColor(color, enabled);
    // The state colour sets are filled by DeriveSchemeColors, which also sets this flag; until
    // then black stands in for them.
    if (!UIColorScheme::SchemeReady)
        return QColor(Qt::black);
    return schemeColor(widget, color, enabled);
}

bool QtManager::IsInDarkMode(const QWidget *widget)
{
    if (!AcceptOnApplicationThread("QtManager::IsInDarkMode"))
        return false;
    // A null widget asks about the scheme itself. A widget outside the host look is reported as
    // light even when the scheme is dark, since it is not painted in scheme colours.
    if (widget && !IsDVAStyleAware(widget))
        return false;
    return UIColorScheme::DarkMode;
}

} // namespace ZOVEKQtManager
