// Style selection: which widgets are drawn in the host look and how they are handed its style.
#pragma once

#include <QtCore/qglobal.h>

QT_BEGIN_NAMESPACE
class QStyle;
class QWidget;
QT_END_NAMESPACE

namespace ZOVEKQtManager {

// The host-look style now serving widget when style (the application style when null) polishes
// it, or null when the widget keeps its style. Gives an aware widget the primary host-look style
// (through the base slot of a style sheet's style when it has one) or, when the widget has a
// style of its own, replaces the base of the proxy in that style's chain that wraps style.
// When null is returned, *resolved (if given) tells whether that decision is final or may still
// change; a null widget leaves it untouched unless style is a host-look style.
QStyle *ResolveHostLookStyle(QWidget *widget, QStyle *style, bool *resolved);
// The same; *polished (if given) tells whether the hand-over has had the returned style polish
// the widget already (QWidget::setStyle does so for a widget that Qt is polishing), so that the
// caller need not polish it again.
QStyle *ResolveHostLookStyle(QWidget *widget, QStyle *style, bool *resolved, bool *polished);

// The base-style slot of Qt's style-sheet style (the slot holds null while that style follows the
// application style), or null when style is not a style-sheet style.
QStyle **StyleSheetBaseSlot(QStyle *style);

// The key of the native Windows style for the running Windows version: "windowsxp" before
// Windows Vista, "windowsvista" from then on.
const char *NativeStyleKey();

} // namespace ZOVEKQtManager
