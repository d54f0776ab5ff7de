// The three scheme palettes, the rule that chooses one for a widget, and their delivery to the
// host-look widgets after the scheme changed.
#pragma once

#include <QtCore/qglobal.h>
#include <QtGui/QPalette>

#include <initializer_list>

QT_FORWARD_DECLARE_CLASS(QWidget)

namespace ZOVEKQtManager {

// The host-look default palette of the current scheme colours; what the host-look style's
// standardPalette answers once the scheme is ready.
QPalette BuildDefaultPalette();
// Item views and read-only fields: the default palette with only five roles of its own.
QPalette BuildItemViewPalette(const QPalette &defaultPalette);
// Menus and combo popups: the item-view palette with a grey highlight.
QPalette BuildMenuPalette(const QPalette &itemViewPalette);

// The scheme palette that a host-look widget of this kind gets, or null when none applies.
const QPalette *SchemePaletteForWidget(const QWidget *widget);

// The palette roles a program gave a widget, on the widget itself or for its class through
// QApplication::setPalette. A role that still shows one of the scheme palettes the widget may have
// been given (given) is the scheme's, not the program's.
struct ProgramPaletteRoles
{
    QPalette palette;
    uint mask = 0;
};
ProgramPaletteRoles ProgramRolesOf(
    const QWidget *widget, std::initializer_list<const QPalette *> given);
// The scheme palette with the program's roles over it: what a widget that gets a scheme palette
// is given, so that the roles a program set stay and the scheme fills the rest.
QPalette WithProgramRoles(const QPalette &scheme, const ProgramPaletteRoles &roles);

// True for a child styled by a style sheet while Qt hands palettes on to such children
// (Qt::AA_UseStyleSheetPropagationInWidgetStyles): it inherits its parent's palette, and a
// scheme palette of its own would block what the sheets give its parents.
bool InheritsPaletteUnderStyleSheet(const QWidget *widget);

// Rebuilds DefaultPalette (from the primary style), ItemViewPalette and MenuPalette and pushes
// them to the host-look widgets.
void ApplySchemePalettes();

} // namespace ZOVEKQtManager
