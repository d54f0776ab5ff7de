#include "gallerydialog.h"

#include "ZOVEKQtManager.h"
#include "controlpages.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

namespace {

QWidget *controlsPage()
{
    auto *page = new QWidget;
    auto *form = new QFormLayout(page);
    form->addRow(QStringLiteral("Name:"), new QLineEdit(QStringLiteral("Layer 1")));
    auto *readOnly = new QLineEdit(QStringLiteral("read-only"));
    readOnly->setReadOnly(true);
    form->addRow(QStringLiteral("Read-only:"), readOnly);
    auto *disabled = new QLineEdit(QStringLiteral("disabled"));
    disabled->setEnabled(false);
    form->addRow(QStringLiteral("Disabled:"), disabled);
    auto *combo = new QComboBox;
    combo->addItems(
        {QStringLiteral("Points"), QStringLiteral("Pixels"), QStringLiteral("Millimetres")});
    form->addRow(QStringLiteral("Units:"), combo);
    auto *spin = new QSpinBox;
    spin->setRange(0, 100);
    spin->setValue(42);
    form->addRow(QStringLiteral("Opacity:"), spin);
    auto *slider = new QSlider(Qt::Horizontal);
    slider->setValue(60);
    form->addRow(QStringLiteral("Size:"), slider);
    auto *progress = new QProgressBar;
    progress->setValue(35);
    form->addRow(QStringLiteral("Progress:"), progress);
    auto *busy = new QProgressBar;
    busy->setRange(0, 0);
    form->addRow(QStringLiteral("Busy:"), busy);
    return page;
}

QWidget *choicesPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *group = new QGroupBox(QStringLiteral("Options"));
    auto *groupLayout = new QVBoxLayout(group);
    auto *checked = new QCheckBox(QStringLiteral("Preview"));
    checked->setChecked(true);
    groupLayout->addWidget(checked);
    auto *partial = new QCheckBox(QStringLiteral("Some layers"));
    partial->setTristate(true);
    partial->setCheckState(Qt::PartiallyChecked);
    groupLayout->addWidget(partial);
    auto *disabled = new QCheckBox(QStringLiteral("Disabled"));
    disabled->setEnabled(false);
    groupLayout->addWidget(disabled);
    auto *radio = new QRadioButton(QStringLiteral("Fill"));
    radio->setChecked(true);
    groupLayout->addWidget(radio);
    groupLayout->addWidget(new QRadioButton(QStringLiteral("Stroke")));
    layout->addWidget(group);
    auto *list = new QListWidget;
    list->addItems(
        {QStringLiteral("Artboard 1"), QStringLiteral("Artboard 2"), QStringLiteral("Artboard 3")});
    list->setCurrentRow(1);
    layout->addWidget(list);
    auto *rightToLeft = new QLineEdit(QStringLiteral("right to left"));
    rightToLeft->setLayoutDirection(Qt::RightToLeft);
    layout->addWidget(rightToLeft);
    return page;
}

} // namespace

GalleryDialog::GalleryDialog(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Plug-in dialog"));
    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(QStringLiteral("Every widget kind of a plug-in dialog"));
    layout->addWidget(title);
    auto *tabs = new QTabWidget;
    tabs->addTab(controlsPage(), QStringLiteral("Controls"));
    tabs->addTab(choicesPage(), QStringLiteral("Choices"));
    AddControlPages(tabs);
    layout->addWidget(tabs);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(420, 420);
    // The plug-in asks for the host look for its whole dialog.
    ZOVEKQtManager::QtManager::MakeDVAStyleAware(this, true);
}
