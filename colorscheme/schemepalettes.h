// The three scheme palettes, the rule that chooses one for a widget, and their delivery to the
// host-look widgets after the scheme changed.
#pragma once

#include <QtCore/qglobal.h>
#include <QtGui/QPalette>

QT_BEGIN_NAMESPACE
QT_FORWARD_DECLARE_CLASS(QWidget)
QT_END_NAMESPACE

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

// Rebuilds DefaultPalette (from the primary style), ItemViewPalette and MenuPalette and pushes
// them to the host-look widgets.
void ApplySchemePalettes();

} // namespace ZOVEKQtManager
