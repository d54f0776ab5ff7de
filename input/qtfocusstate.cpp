/*
 * Reduces the focus widget's policy to three states for the keyboard handlers.
 */
#include "input/qtfocusstate.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

namespace ZOVEKQtManager {

QtKeyboardFocus QtKeyboardFocusState()
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return NoQtFocus;
    const QWidget *focus = QApplication::focusWidget();
    if (!focus)
        return NoQtFocus;
    const int policy = focus->focusPolicy();
    // All StrongFocus bits must be present, so WheelFocus, which includes them, also counts as
    // strong, while ClickFocus alone does not.
    return (policy & Qt::StrongFocus) == Qt::StrongFocus ? QtStrongFocus : QtOtherFocus;
}

} // namespace ZOVEKQtManager
