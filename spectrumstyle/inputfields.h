// Input fields as the host look sees them: read-only fields look like item views, editable ones
// take the focus look.
#pragma once

#include <QtCore/qglobal.h>

QT_FORWARD_DECLARE_CLASS(QObject)

namespace ZOVEKQtManager {

enum class InputFieldKind { None, ReadOnly, Editable };

// Line edits, text edits and spin boxes by their read-only flag; combo boxes by their editable
// flag (a combo box is never read-only); every other object is no input field.
InputFieldKind ClassifyInputField(const QObject *object);

} // namespace ZOVEKQtManager
