/*
 * Sorts an object by its Qt class, then by its current flag; nothing is kept, so a changed flag
 * counts from the next call.
 */
#include "spectrumstyle/inputfields.h"

#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTextEdit>

namespace ZOVEKQtManager {

namespace {

InputFieldKind byReadOnly(bool readOnly)
{
    return readOnly ? InputFieldKind::ReadOnly : InputFieldKind::Editable;
}

} // namespace

// Only widgets may yield Editable: inputFieldFocusEvent then casts the object to QWidget
// unchecked.
InputFieldKind ClassifyInputField(const QObject *object)
{
    if (const auto *lineEdit = qobject_cast<const QLineEdit *>(object))
        return byReadOnly(lineEdit->isReadOnly());
    if (const auto *textEdit = qobject_cast<const QTextEdit *>(object))
        return byReadOnly(textEdit->isReadOnly());
    // QPlainTextEdit does not derive from QTextEdit, so the cast above misses it.
    if (const auto *plainTextEdit = qobject_cast<const QPlainTextEdit *>(object))
        return byReadOnly(plainTextEdit->isReadOnly());
    if (const auto *spinBox = qobject_cast<const QAbstractSpinBox *>(object))
        return byReadOnly(spinBox->isReadOnly());
    if (const auto *comboBox = qobject_cast<const QComboBox *>(object))
        return comboBox->isEditable() ? InputFieldKind::Editable : InputFieldKind::None;
    // A null object ends here too, since qobject_cast passes null through.
    return InputFieldKind::None;
}

} // namespace ZOVEKQtManager
