/*
 * Builds three gallery tabs that show standard controls side by side in normal, checked, disabled,
 * mirrored and similar states. Each page function sets its widgets up once and returns a
 * parentless page for AddControlPages to hand over; no signals are connected. The helpers make the
 * small icons, the menus and the tool buttons. FocusedWidgetName is the object name of two
 * widgets, a button on the first page and a slider on the second, so a search by that name has to
 * start from one page.
 */
#include "controlpages.h"

#include <QtGui/QPainter>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QActionGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSizeGrip>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace {

// A small icon drawn on the fly: a filled square with a darker outline.
QIcon swatchIcon(const QColor &color)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(color.darker(160));
    painter.setBrush(color);
    // With the half-pixel offset the one pixel pen lies on pixel centres, with edges at 1.5 and
    // 14.5, and about one pixel stays free on each side of the 16.
    painter.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 2, 2);
    return QIcon(pixmap);
}

// setMenu of a button does not take ownership, so the parent given here is what deletes the menu.
QMenu *sampleMenu(QWidget *parent)
{
    auto *menu = new QMenu(parent);
    menu->addAction(QStringLiteral("Duplicate"));
    menu->addAction(QStringLiteral("Delete"));
    return menu;
}

QToolButton *toolButton(const QString &text, Qt::ToolButtonStyle style,
    QToolButton::ToolButtonPopupMode mode, QWidget *menuParent)
{
    auto *button = new QToolButton;
    button->setText(text);
    button->setIcon(swatchIcon(QColor(70, 130, 200)));
    button->setToolButtonStyle(style);
    button->setPopupMode(mode);
    // menuParent does two jobs: a null pointer means no menu at all, otherwise it owns the menu.
    if (menuParent)
        button->setMenu(sampleMenu(menuParent));
    return button;
}

QWidget *buttonsPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);

    auto *pushRow = new QHBoxLayout;
    auto *defaultButton = new QPushButton(QStringLiteral("Default"));
    defaultButton->setDefault(true);
    pushRow->addWidget(defaultButton);
    auto *focused = new QPushButton(QStringLiteral("Focused"));
    focused->setObjectName(QLatin1String(FocusedWidgetName));
    pushRow->addWidget(focused);
    auto *flat = new QPushButton(QStringLiteral("Flat"));
    flat->setFlat(true);
    pushRow->addWidget(flat);
    layout->addLayout(pushRow);

    auto *pushRow2 = new QHBoxLayout;
    auto *withMenu = new QPushButton(QStringLiteral("With menu"));
    withMenu->setMenu(sampleMenu(withMenu));
    pushRow2->addWidget(withMenu);
    auto *withIcon = new QPushButton(swatchIcon(QColor(200, 80, 60)), QStringLiteral("Icon"));
    pushRow2->addWidget(withIcon);
    auto *checked = new QPushButton(QStringLiteral("Checked"));
    // The order matters: setChecked has no effect on a button that is not checkable yet. The same
    // holds for the tool button below.
    checked->setCheckable(true);
    checked->setChecked(true);
    pushRow2->addWidget(checked);
    auto *disabled = new QPushButton(QStringLiteral("Disabled"));
    disabled->setEnabled(false);
    pushRow2->addWidget(disabled);
    layout->addLayout(pushRow2);

    auto *toolRow = new QHBoxLayout;
    // The modes differ in how the menu opens: DelayedPopup after holding the button down,
    // InstantPopup at once, MenuButtonPopup from a separate arrow part.
    toolRow->addWidget(toolButton(
        QStringLiteral("Icon"), Qt::ToolButtonIconOnly, QToolButton::DelayedPopup, page));
    toolRow->addWidget(toolButton(
        QStringLiteral("Instant"), Qt::ToolButtonTextBesideIcon, QToolButton::InstantPopup, page));
    toolRow->addWidget(toolButton(
        QStringLiteral("Split"), Qt::ToolButtonTextBesideIcon, QToolButton::MenuButtonPopup, page));
    toolRow->addWidget(toolButton(
        QStringLiteral("Under"), Qt::ToolButtonTextUnderIcon, QToolButton::DelayedPopup, nullptr));
    auto *checkedTool = toolButton(
        QStringLiteral("Text"), Qt::ToolButtonTextOnly, QToolButton::DelayedPopup, nullptr);
    checkedTool->setCheckable(true);
    checkedTool->setChecked(true);
    toolRow->addWidget(checkedTool);
    auto *disabledTool = toolButton(
        QStringLiteral("Off"), Qt::ToolButtonTextBesideIcon, QToolButton::DelayedPopup, page);
    disabledTool->setEnabled(false);
    toolRow->addWidget(disabledTool);
    toolRow->addStretch();
    layout->addLayout(toolRow);

    // Children inherit the layout direction, so one container mirrors the whole row and leaves the
    // rest of the page as it is.
    auto *rightToLeft = new QWidget;
    rightToLeft->setLayoutDirection(Qt::RightToLeft);
    auto *rtlRow = new QHBoxLayout(rightToLeft);
    // Without this the container's own margins would indent the row against its neighbours.
    rtlRow->setContentsMargins(0, 0, 0, 0);
    rtlRow->addWidget(new QPushButton(swatchIcon(QColor(80, 160, 90)), QStringLiteral("Mirrored")));
    rtlRow->addWidget(toolButton(
        QStringLiteral("Split"), Qt::ToolButtonTextBesideIcon, QToolButton::MenuButtonPopup, page));
    auto *rtlCombo = new QComboBox;
    rtlCombo->addItem(swatchIcon(QColor(80, 160, 90)), QStringLiteral("Green"));
    rtlRow->addWidget(rtlCombo);
    auto *rtlSpin = new QSpinBox;
    rtlSpin->setValue(7);
    rtlRow->addWidget(rtlSpin);
    layout->addWidget(rightToLeft);

    auto *fieldRow = new QHBoxLayout;
    auto *editable = new QComboBox;
    editable->setEditable(true);
    editable->addItem(QStringLiteral("Editable"));
    fieldRow->addWidget(editable);
    auto *iconCombo = new QComboBox;
    iconCombo->addItem(swatchIcon(QColor(200, 80, 60)), QStringLiteral("Red"));
    fieldRow->addWidget(iconCombo);
    auto *readOnlySpin = new QSpinBox;
    // Read-only stops the user's edits; setValue from code still works.
    readOnlySpin->setReadOnly(true);
    readOnlySpin->setValue(3);
    fieldRow->addWidget(readOnlySpin);
    auto *plusMinus = new QSpinBox;
    plusMinus->setButtonSymbols(QAbstractSpinBox::PlusMinus);
    fieldRow->addWidget(plusMinus);
    auto *disabledSpin = new QSpinBox;
    disabledSpin->setEnabled(false);
    fieldRow->addWidget(disabledSpin);
    layout->addLayout(fieldRow);
    layout->addStretch();
    return page;
}

QWidget *barsPage()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);

    auto *progress = new QVBoxLayout;
    auto *half = new QProgressBar;
    // A new QProgressBar runs from 0 to 100, so the values given to the bars read as percentages.
    half->setValue(50);
    progress->addWidget(half);
    auto *busy = new QProgressBar;
    // A minimum and maximum of 0 switch the bar to its busy state, in which it shows no
    // percentage.
    busy->setRange(0, 0);
    progress->addWidget(busy);
    auto *inverted = new QProgressBar;
    inverted->setValue(30);
    inverted->setInvertedAppearance(true);
    progress->addWidget(inverted);
    auto *rightToLeft = new QProgressBar;
    rightToLeft->setValue(70);
    rightToLeft->setLayoutDirection(Qt::RightToLeft);
    progress->addWidget(rightToLeft);
    auto *disabled = new QProgressBar;
    disabled->setValue(40);
    disabled->setEnabled(false);
    progress->addWidget(disabled);
    grid->addLayout(progress, 0, 0);
    auto *vertical = new QProgressBar;
    vertical->setOrientation(Qt::Vertical);
    vertical->setValue(60);
    vertical->setMaximumHeight(110);
    grid->addWidget(vertical, 0, 1);
    auto *verticalScroll = new QScrollBar(Qt::Vertical);
    verticalScroll->setRange(0, 100);
    verticalScroll->setValue(30);
    verticalScroll->setMaximumHeight(110);
    grid->addWidget(verticalScroll, 0, 2);

    auto *horizontalScroll = new QScrollBar(Qt::Horizontal);
    horizontalScroll->setRange(0, 100);
    // The page step sets the handle's share of the groove: by Qt's usual formula 40 / (100 + 40),
    // a little over a quarter.
    horizontalScroll->setPageStep(40);
    horizontalScroll->setValue(60);
    grid->addWidget(horizontalScroll, 1, 0);
    auto *disabledScroll = new QScrollBar(Qt::Horizontal);
    disabledScroll->setEnabled(false);
    grid->addWidget(disabledScroll, 2, 0);

    auto *ticks = new QSlider(Qt::Horizontal);
    ticks->setTickPosition(QSlider::TicksBelow);
    // A new QSlider runs from 0 to 99, so this asks for a tick every ten steps. The vertical
    // slider below sets no interval, and Qt then picks one from its step sizes.
    ticks->setTickInterval(10);
    ticks->setValue(40);
    ticks->setObjectName(QLatin1String(FocusedWidgetName));
    grid->addWidget(ticks, 3, 0);
    auto *disabledSlider = new QSlider(Qt::Horizontal);
    disabledSlider->setValue(70);
    disabledSlider->setEnabled(false);
    grid->addWidget(disabledSlider, 4, 0);
    auto *verticalSlider = new QSlider(Qt::Vertical);
    verticalSlider->setTickPosition(QSlider::TicksBothSides);
    verticalSlider->setValue(25);
    verticalSlider->setMaximumHeight(110);
    // Spans rows 1 to 4, beside the two scroll bars and the two horizontal sliders.
    grid->addWidget(verticalSlider, 1, 1, 4, 1);

    auto *tabs = new QTabBar;
    tabs->addTab(QStringLiteral("Stroke"));
    tabs->addTab(QStringLiteral("Fill"));
    tabs->addTab(QStringLiteral("Effects"));
    tabs->setCurrentIndex(1);
    grid->addWidget(tabs, 5, 0, 1, 3);
    auto *documentTabs = new QTabBar;
    documentTabs->setDocumentMode(true);
    documentTabs->addTab(QStringLiteral("Document"));
    documentTabs->addTab(QStringLiteral("Mode"));
    grid->addWidget(documentTabs, 6, 0, 1, 3);
    auto *mirroredTabs = new QTabBar;
    mirroredTabs->setLayoutDirection(Qt::RightToLeft);
    mirroredTabs->addTab(QStringLiteral("First"));
    mirroredTabs->addTab(QStringLiteral("Second"));
    grid->addWidget(mirroredTabs, 7, 0, 1, 3);
    // Row 8 holds nothing and takes the spare height, so the rows above stay together.
    grid->setRowStretch(8, 1);
    return page;
}

// A menu shown in place, as a child widget, so that its items appear in screenshots.
QMenu *embeddedMenu(bool dropDown)
{
    auto *menu = new QMenu;
    menu->setWindowFlags(Qt::Widget);
    // The two menus of the page differ only in this property: the first has it set to true, the
    // second lacks it.
    if (dropDown)
        menu->setProperty("_zovek_isdropdownmenu", true);
    // A QActionGroup is exclusive by default, so of these three actions one at most is checked;
    // index 1 below is Pixels.
    auto *group = new QActionGroup(menu);
    for (const char *text : {"Points", "Pixels", "Millimetres"}) {
        QAction *action = menu->addAction(QString::fromLatin1(text));
        action->setCheckable(true);
        group->addAction(action);
    }
    group->actions().at(1)->setChecked(true);
    menu->addSeparator();
    menu->addAction(swatchIcon(QColor(200, 80, 60)), QStringLiteral("With icon"));
    menu->addMenu(QStringLiteral("Sub-menu"))->addAction(QStringLiteral("Inside"));
    menu->addAction(QStringLiteral("Disabled"))->setEnabled(false);
    // Highlights Points without a mouse over it; the item has to exist first.
    menu->setActiveAction(menu->actions().at(0));
    // Read after the last item is added, since the size hint grows with the items.
    menu->setMinimumSize(menu->sizeHint());
    return menu;
}

QWidget *viewsPage()
{
    auto *page = new QWidget;
    auto *layout = new QGridLayout(page);
    layout->addWidget(embeddedMenu(true), 0, 0);
    layout->addWidget(embeddedMenu(false), 0, 1);

    // A view does not own its model, so the page is made its parent.
    auto *model = new QStandardItemModel(3, 3, page);
    model->setHorizontalHeaderLabels(
        {QStringLiteral("Layer"), QStringLiteral("Opacity"), QStringLiteral("Mode")});
    // Texts are row and column counted from 1: row 0, column 2 reads 1.3.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            model->setItem(row, column,
                new QStandardItem(QStringLiteral("%1.%2").arg(row + 1).arg(column + 1)));
    auto *table = new QTableView;
    table->setModel(model);
    table->setSortingEnabled(true);
    // Places the sort indicator on Opacity. Its texts sort as 1.2, 2.2, 3.2, so the rows end up in
    // the order they were filled in.
    table->sortByColumn(1, Qt::AscendingOrder);
    table->setMaximumHeight(120);
    layout->addWidget(table, 1, 0, 1, 2);

    auto *checkable = new QGroupBox(QStringLiteral("Checkable"));
    checkable->setCheckable(true);
    auto *checkableLayout = new QVBoxLayout(checkable);
    checkableLayout->addWidget(new QCheckBox(QStringLiteral("Inside")));
    layout->addWidget(checkable, 2, 0);
    auto *untitled = new QGroupBox;
    auto *untitledLayout = new QVBoxLayout(untitled);
    untitledLayout->addWidget(new QLabel(QStringLiteral("No title")));
    auto *disabledGroup = new QGroupBox(QStringLiteral("Disabled"));
    disabledGroup->setCheckable(true);
    // An unchecked group box disables its contents; setEnabled then disables the box with its
    // title as well.
    disabledGroup->setChecked(false);
    disabledGroup->setEnabled(false);
    auto *disabledLayout = new QVBoxLayout(disabledGroup);
    disabledLayout->addWidget(new QLabel(QStringLiteral("Off")));
    auto *groups = new QHBoxLayout;
    groups->addWidget(untitled);
    groups->addWidget(disabledGroup);
    layout->addLayout(groups, 2, 1);
    // A size grip resizes the window that holds the page, not the page itself.
    layout->addWidget(new QSizeGrip(page), 3, 1, Qt::AlignRight | Qt::AlignBottom);
    return page;
}

} // namespace

// The tab widget takes ownership of each page, and the call order is the tab order.
void AddControlPages(QTabWidget *tabs)
{
    tabs->addTab(buttonsPage(), QStringLiteral("Buttons"));
    tabs->addTab(barsPage(), QStringLiteral("Bars"));
    tabs->addTab(viewsPage(), QStringLiteral("Menus"));
}
