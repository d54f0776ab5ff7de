/*
 * Fills a dialog with sample widgets on tabs and asks the library for the host look. The helper
 * functions build a page or the tool button row without a parent and hand it back; the constructor
 * adds the result to the tab widget or the layout, which takes it into the dialog's ownership.
 * Looks that have no setter in Qt are requested through dynamic properties or item data whose
 * names start with _zovek_. They are set while the widgets are built, before the constructor's
 * last step turns the host look on.
 */
#include "gallerydialog.h"

#include "ZOVEKQtManager.h"
#include "casepages.h"
#include "controlpages.h"
#include "windowpages.h"

#include <QtGui/QStandardItemModel>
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
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

namespace {

// Rows go into a form layout already installed on the page, so each added widget becomes a child
// of the page and is deleted with it.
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
    // The slider keeps Qt's default range of 0 to 99, so 60 lies a little past the middle.
    slider->setValue(60);
    form->addRow(QStringLiteral("Size:"), slider);
    auto *progress = new QProgressBar;
    progress->setValue(35);
    form->addRow(QStringLiteral("Progress:"), progress);
    auto *busy = new QProgressBar;
    // An empty range, with minimum and maximum both 0, switches a progress bar to its busy form,
    // which shows movement instead of a percentage.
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
    // Tristate lets clicks cycle through unchecked, partial and checked, so the partial state can
    // be reached again by hand.
    partial->setTristate(true);
    partial->setCheckState(Qt::PartiallyChecked);
    groupLayout->addWidget(partial);
    auto *disabled = new QCheckBox(QStringLiteral("Disabled"));
    disabled->setEnabled(false);
    groupLayout->addWidget(disabled);
    auto *radio = new QRadioButton(QStringLiteral("Fill"));
    // Radio buttons with the same parent exclude each other. Both end up in the group box, so
    // choosing "Stroke" clears "Fill".
    radio->setChecked(true);
    groupLayout->addWidget(radio);
    groupLayout->addWidget(new QRadioButton(QStringLiteral("Stroke")));
    layout->addWidget(group);
    auto *list = new QListWidget;
    list->addItems(
        {QStringLiteral("Artboard 1"), QStringLiteral("Artboard 2"), QStringLiteral("Artboard 3")});
    // Rows count from 0: this selects "Artboard 2", leaving an unselected row above and below it.
    list->setCurrentRow(1);
    layout->addWidget(list);
    auto *rightToLeft = new QLineEdit(QStringLiteral("right to left"));
    // A direction set on the widget itself is not replaced by its parent's, so this field stays
    // right-to-left when the dialog's direction is switched.
    rightToLeft->setLayoutDirection(Qt::RightToLeft);
    layout->addWidget(rightToLeft);
    return page;
}

// Frames of every shape, the separator-look frame and a line.
QWidget *framesPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    // This row belongs to no widget yet. Its labels become children of the page when addLayout()
    // attaches the row below.
    auto *shapes = new QHBoxLayout;
    const QList<QPair<QFrame::Shape, const char *>> kinds
        = {{QFrame::Box, "Box"}, {QFrame::Panel, "Panel"}, {QFrame::WinPanel, "WinPanel"},
            {QFrame::StyledPanel, "StyledPanel"}};
    for (const auto &kind : kinds) {
        // QLabel derives from QFrame, so the label draws the shape and names it at once.
        auto *frame = new QLabel(QString::fromLatin1(kind.second));
        frame->setFrameShape(kind.first);
        frame->setAlignment(Qt::AlignCenter);
        frame->setMinimumHeight(36);
        shapes->addWidget(frame);
    }
    auto *separatorLook = new QLabel(QStringLiteral("Separator look"));
    separatorLook->setFrameShape(QFrame::StyledPanel);
    separatorLook->setAlignment(Qt::AlignCenter);
    // The shape is the same StyledPanel as the last one in the loop; this property is what
    // requests the other look.
    separatorLook->setProperty("_zovek_hasframeasseparator", true);
    shapes->addWidget(separatorLook);
    layout->addLayout(shapes);
    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    layout->addWidget(line);
    auto *tree = new QTreeWidget;
    tree->setHeaderLabels({QStringLiteral("Layer"), QStringLiteral("Objects")});
    // With sorting on, items take their place by text as they are inserted. The counts are strings
    // too, so in the second column "10" would come before "3".
    tree->setSortingEnabled(true);
    tree->sortByColumn(0, Qt::AscendingOrder);
    // Passing the tree or an item as parent inserts the new item there and gives the parent
    // ownership, so no pointer has to be kept for cleanup.
    auto *layer = new QTreeWidgetItem(tree, {QStringLiteral("Layer 1"), QStringLiteral("3")});
    new QTreeWidgetItem(layer, {QStringLiteral("Group"), QStringLiteral("2")});
    auto *closed = new QTreeWidgetItem(tree, {QStringLiteral("Layer 2"), QStringLiteral("1")});
    new QTreeWidgetItem(closed, {QStringLiteral("Path"), QStringLiteral("1")});
    // One branch is open and the other stays closed, so both states are on view. The current item
    // is a child of the open branch and therefore visible.
    layer->setExpanded(true);
    tree->setCurrentItem(layer->child(0));
    layout->addWidget(tree);
    // A combo box whose popup has a section title, a separator and tabulated entries.
    auto *combo = new QComboBox;
    // setModel() does not take ownership; the combo box as parent is what frees the model.
    auto *model = new QStandardItemModel(combo);
    auto *title = new QStandardItem(QStringLiteral("Recent"));
    // Model items are not QObjects and have no dynamic properties, so the title is marked through
    // a data role instead.
    title->setData(
        QStringLiteral("_zovek_comboboxrole_section_title"), Qt::AccessibleDescriptionRole);
    model->appendRow(title);
    model->appendRow(new QStandardItem(QStringLiteral("Letter\t8.5 x 11 in")));
    model->appendRow(new QStandardItem(QStringLiteral("A4\t210 x 297 mm")));
    combo->setModel(model);
    // The model holds rows 0 to 2, so index 3 appends the separator, and "Custom" becomes row 4.
    // This has to follow setModel(), as it inserts into the combo box's current model.
    combo->insertSeparator(3);
    combo->addItem(QStringLiteral("Custom\t..."));
    // Row 0 is the section title, so the first real entry is row 1, "Letter".
    combo->setCurrentIndex(1);
    // The property goes on the popup's view, not on the combo box. It holds one value, matching
    // the single tab character in each tabulated entry.
    combo->view()->setProperty("_zovek_texttabulation", QVariant::fromValue(QVector<int> {90}));
    layout->addWidget(combo);
    return page;
}

// Tool buttons: a segmented row of three, a flat one and a standalone one, one of them checked.
QLayout *toolButtonRow()
{
    auto *row = new QHBoxLayout;
    // Without spacing the segmented buttons touch each other; the gaps around the flat button are
    // therefore added by hand.
    row->setSpacing(0);
    const int masks[] = {2, 3, 1}; // joined right; left and right; left
    const char *labels[] = {"Left", "Centre", "Right"};
    for (int i = 0; i < 3; ++i) {
        auto *button = new QToolButton;
        button->setText(QString::fromLatin1(labels[i]));
        // A button has to be checkable before setChecked() has an effect. No exclusive group is
        // set up, so each segment toggles on its own.
        button->setCheckable(true);
        button->setChecked(i == 0);
        button->setProperty("_zovek_buttonstylehint", 1);
        // The mask is a pair of bits, 1 for joined left and 2 for joined right: the middle button
        // has both, 1 + 2 = 3.
        button->setProperty("_zovek_multibuttonstylehint", masks[i]);
        row->addWidget(button);
    }
    row->addSpacing(12);
    auto *flat = new QToolButton;
    flat->setText(QStringLiteral("Flat"));
    flat->setProperty("_zovek_buttonstylehint", 2);
    row->addWidget(flat);
    row->addSpacing(12);
    auto *standalone = new QToolButton;
    standalone->setText(QStringLiteral("Tool"));
    standalone->setArrowType(Qt::DownArrow);
    // The arrow takes the place of the icon. The default icon-only style would show the arrow
    // without the text.
    standalone->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    row->addWidget(standalone);
    row->addStretch();
    return row;
}

} // namespace

// The order of the addTab() calls fixes each page's index. The gallery host keeps two of these
// dialogs on the same page by index alone, so the order must not differ between instances.
GalleryDialog::GalleryDialog(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Plug-in dialog"));
    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(QStringLiteral("Every widget kind of a plug-in dialog"));
    layout->addWidget(title);
    layout->addLayout(toolButtonRow());
    auto *tabs = new QTabWidget;
    tabs->addTab(controlsPage(), QStringLiteral("Controls"));
    tabs->addTab(choicesPage(), QStringLiteral("Choices"));
    tabs->addTab(framesPage(), QStringLiteral("Frames"));
    AddControlPages(tabs);
    AddCasePages(tabs);
    AddWindowPages(tabs);
    layout->addWidget(tabs);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // accept() and reject() close the dialog without deleting it; its lifetime stays with whoever
    // created it.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(420, 420);
    // The plug-in asks for the host look for its whole dialog.
    ZOVEKQtManager::QtManager::MakeDVAStyleAware(this, true);
}
