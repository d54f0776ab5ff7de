// Kinds of widget that several layers treat alike, told apart by their classes and parents.
#pragma once

#include <QtCore/QtGlobal>

QT_FORWARD_DECLARE_CLASS(QWidget)

namespace ZOVEKQtManager {

// A context menu of a text field (a line edit or any scroll area, also opened on its viewport);
// such menus keep the application's native look.
bool IsTextFieldContextMenu(const QWidget *widget);

} // namespace ZOVEKQtManager
