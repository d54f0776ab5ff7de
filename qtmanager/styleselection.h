// Style selection: which widgets are drawn in the host look and how they are handed its style.
#pragma once

#include <QtCore/qglobal.h>

QT_BEGIN_NAMESPACE
QT_FORWARD_DECLARE_CLASS(QStyle)
QT_FORWARD_DECLARE_CLASS(QWidget)
QT_END_NAMESPACE

namespace ZOVEKQtManager {

// The host-look style now serving widget when style (the application style when null) polishes
// it, or null when the widget keeps its style. Gives an aware widget the primary host-look style
// (through the base slot of a style sheet's style when it has one) or, when the widget has a
// style of its own, replaces the base of the proxy in that style's chain that wraps style.
// *resolved (if given) tells whether the awareness of widget is settled.
QStyle *ResolveHostLookStyle(QWidget *widget, QStyle *style, bool *resolved);

} // namespace ZOVEKQtManager
