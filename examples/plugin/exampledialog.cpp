/*
 * Fills a dialog with a sample form whose controls only hold their own values; nothing here reads
 * them back. The caller learns only whether the dialog was accepted or rejected.
 */
#include "exampledialog.h"

#include <ZOVEKQtManager.h>

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSlider>

namespace {

// The host's small information icon, one of the library's built-in icons.
constexpr int InfoIconId = 16000;

} // namespace

ExampleDialog::ExampleDialog(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Example plug-in"));
    // Installs the layout on the dialog, so each widget added below becomes its child and is
    // deleted with it.
    auto *form = new QFormLayout(this);
    auto *note = new QLabel;
    note->setPixmap(ZOVEKQtManager::SharedResources::GetBuiltinPixmap(InfoIconId, this));
    form->addRow(note, new QLabel(QStringLiteral("Applies to the selected objects.")));
    form->addRow(QStringLiteral("Name:"), new QLineEdit(QStringLiteral("Layer 1")));
    auto *units = new QComboBox;
    units->addItems({QStringLiteral("Points"), QStringLiteral("Millimetres")});
    form->addRow(QStringLiteral("Units:"), units);
    auto *opacity = new QSlider(Qt::Horizontal);
    opacity->setValue(80);
    form->addRow(QStringLiteral("Opacity:"), opacity);
    auto *preview = new QCheckBox(QStringLiteral("Preview"));
    preview->setChecked(true);
    // A row with a single widget spans both the label and the field column.
    form->addRow(preview);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // The button box only emits signals; without these two connections OK and Cancel would not
    // close the dialog.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}
