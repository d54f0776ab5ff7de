/*
 * Recognises a text field's context menu from the menu's parent, by class name or, for a viewport,
 * by looking one level further up.
 */
#include "protocol/widgetkinds.h"

#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QWidget>

namespace ZOVEKQtManager {

bool IsTextFieldContextMenu(const QWidget *widget)
{
    if (!widget || !widget->inherits("QMenu"))
        return false;
    const QWidget *parent = widget->parentWidget();
    if (!parent)
        return false;
    if (parent->inherits("QAbstractScrollArea") || parent->inherits("QLineEdit"))
        return true;
    const auto *scrollArea = qobject_cast<const QAbstractScrollArea *>(parent->parentWidget());
    // Another child of the scroll area does not count.
    return scrollArea && scrollArea->viewport() == parent;
}

} // namespace ZOVEKQtManager
