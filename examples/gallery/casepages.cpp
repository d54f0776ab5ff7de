/*
 * Builds three gallery tabs out of fixed sample data: embedded main windows with docks, item views
 * with spin boxes and a late default button, and controls under a style sheet. Each page function
 * returns a parentless page, which AddCasePages hands to the tab widget; the widgets made on the
 * way get their owner when a layout, dock or main window takes them. The one piece of code here
 * that runs after the pages are built is DefaultWhenShown, an event filter on the items page.
 */
#include "casepages.h"

#include <QtCore/QEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

namespace {

QIcon squareIcon(const QColor &color)
{
    QPixmap pixmap(16, 16);
    // A new QPixmap holds undefined pixels; the clear leaves a transparent margin of 3 pixels
    // around the 10 pixel square.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.fillRect(QRect(3, 3, 10, 10), color);
    return QIcon(pixmap);
}

QDockWidget *dock(const QString &title, QWidget *content)
{
    auto *widget = new QDockWidget(title);
    widget->setWidget(content);
    return widget;
}

QListWidget *list(const QStringList &items)
{
    auto *widget = new QListWidget;
    widget->addItems(items);
    return widget;
}

// A main window with docks on both sides, two of them tabbed together, and one with its title
// bar on the side; below it a tool bar with more actions than its window has room for, which
// shows its extension button.
QWidget *docksPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *window = new QMainWindow;
    // Qt::Widget makes the main window an ordinary child that the page's layout can place, instead
    // of a window of its own.
    window->setWindowFlags(Qt::Widget);
    window->setCentralWidget(new QLabel(QStringLiteral("Artboard"), window));
    window->addDockWidget(Qt::LeftDockWidgetArea,
        dock(QStringLiteral("Layers"),
            list({QStringLiteral("Layer 1"), QStringLiteral("Layer 2")})));
    QDockWidget *colour = dock(QStringLiteral("Colour"), new QLabel(QStringLiteral("RGB")));
    QDockWidget *swatches = dock(QStringLiteral("Swatches"), new QLabel(QStringLiteral("Grey")));
    window->addDockWidget(Qt::RightDockWidgetArea, colour);
    // The first dock must already be in the window, as the second is placed relative to it. The
    // second lands on top, so raise brings Colour back to the front.
    window->tabifyDockWidget(colour, swatches);
    colour->raise();
    QDockWidget *brushes
        = dock(QStringLiteral("Brushes"), list({QStringLiteral("Round"), QStringLiteral("Flat")}));
    brushes->setFeatures(brushes->features() | QDockWidget::DockWidgetVerticalTitleBar);
    window->addDockWidget(Qt::BottomDockWidgetArea, brushes);
    window->setMinimumSize(380, 230);
    layout->addWidget(window);

    auto *overflow = new QMainWindow;
    overflow->setWindowFlags(Qt::Widget);
    auto *bar = new QToolBar(QStringLiteral("Tools"));
    bar->setIconSize(QSize(16, 16));
    const QColor colours[] = {QColor(70, 130, 200), QColor(200, 80, 60), QColor(80, 160, 90),
        QColor(200, 170, 40), QColor(140, 90, 180)};
    // The five colours repeat, so Tool 6 (i = 5) looks like Tool 1. Twelve 16 pixel icons take 192
    // pixels even without button margins, so the bar outgrows the 200 pixel window below.
    for (int i = 0; i < 12; ++i)
        bar->addAction(squareIcon(colours[i % 5]), QStringLiteral("Tool %1").arg(i + 1));
    overflow->addToolBar(bar);
    overflow->setCentralWidget(new QLabel(QStringLiteral("Too many tools for this window")));
    overflow->setFixedSize(200, 60);
    layout->addWidget(overflow);
    layout->addStretch();
    return page;
}

// Makes a button the dialog's default once its page is shown, as plug-ins do when a choice
// becomes possible.
class DefaultWhenShown : public QObject
{
public:
    // The page is both parent and watched object, so the filter is deleted with it and itemsPage
    // need not keep the pointer.
    DefaultWhenShown(QPushButton *button, QWidget *page) : QObject(page), button(button)
    {
        page->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // A tab page gets a Show event each time it becomes the current tab, so the button is made
        // the default again at every return.
        if (event->type() == QEvent::Show)
            button->setDefault(true);
        return false;
    }

private:
    QPushButton *button;
};

QTreeWidget *branchTree()
{
    auto *tree = new QTreeWidget;
    tree->setHeaderLabels({QStringLiteral("Object"), QStringLiteral("Kind")});
    auto *layer = new QTreeWidgetItem(tree, {QStringLiteral("Layer 1"), QStringLiteral("Layer")});
    auto *group = new QTreeWidgetItem(layer, {QStringLiteral("Group"), QStringLiteral("Group")});
    new QTreeWidgetItem(group, {QStringLiteral("Path"), QStringLiteral("Path")});
    new QTreeWidgetItem(layer, {QStringLiteral("Text"), QStringLiteral("Text")});
    auto *closed = new QTreeWidgetItem(tree, {QStringLiteral("Layer 2"), QStringLiteral("Layer")});
    new QTreeWidgetItem(closed, {QStringLiteral("Image"), QStringLiteral("Image")});
    // Layer 2 stays collapsed, so the tree shows branch arrows for both open and closed items.
    layer->setExpanded(true);
    group->setExpanded(true);
    tree->setCurrentItem(group);
    tree->setColumnWidth(0, 150);
    return tree;
}

QTableWidget *alternatingTable()
{
    auto *table = new QTableWidget(5, 2);
    table->setHorizontalHeaderLabels({QStringLiteral("Swatch"), QStringLiteral("Value")});
    for (int row = 0; row < 5; ++row) {
        // Each row is 20 percent lighter, 51 of 255: row 4 reads Grey 80 and 204.
        table->setItem(row, 0, new QTableWidgetItem(QStringLiteral("Grey %1").arg(row * 20)));
        table->setItem(row, 1, new QTableWidgetItem(QString::number(row * 51)));
    }
    table->setAlternatingRowColors(true);
    return table;
}

QSpinBox *spinBox(int minimum, int maximum, int value)
{
    auto *spin = new QSpinBox;
    // The range comes first because setValue clamps to the range in force, which is 0 to 99 in a
    // new QSpinBox.
    spin->setRange(minimum, maximum);
    spin->setValue(value);
    return spin;
}

// A tree with branch arrows, a table and a list with alternating rows, spin boxes at their lower
// and upper limits, and a default button chosen after the dialog was shown.
QWidget *itemsPage()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    grid->addWidget(branchTree(), 0, 0);
    grid->addWidget(alternatingTable(), 0, 1);
    auto *alternating = list({QStringLiteral("Artboard 1"), QStringLiteral("Artboard 2"),
        QStringLiteral("Artboard 3"), QStringLiteral("Artboard 4")});
    alternating->setAlternatingRowColors(true);
    alternating->setMaximumHeight(80);
    grid->addWidget(alternating, 1, 0, 1, 2);

    auto *limits = new QGroupBox(QStringLiteral("At their limits"));
    auto *row = new QHBoxLayout(limits);
    // A value equal to a limit leaves one step direction: 0 cannot go down, 10 cannot go up.
    row->addWidget(spinBox(0, 10, 0));
    row->addWidget(spinBox(0, 10, 10));
    auto *real = new QDoubleSpinBox;
    real->setRange(0.0, 1.0);
    real->setValue(1.0);
    row->addWidget(real);
    QSpinBox *disabled = spinBox(0, 10, 10);
    disabled->setEnabled(false);
    row->addWidget(disabled);
    grid->addWidget(limits, 2, 0, 1, 2);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *apply = new QPushButton(QStringLiteral("Apply"));
    buttons->addWidget(apply);
    buttons->addWidget(new QPushButton(QStringLiteral("Reset")));
    new DefaultWhenShown(apply, page);
    grid->addLayout(buttons, 3, 0, 1, 2);
    return page;
}

// Widgets of the kinds plug-ins style with style sheets, each enabled and disabled.
QWidget *sheetsPage()
{
    auto *page = new QWidget;
    // The sheet is set once on the page and reaches the children through its type selectors, so a
    // control gets its rule when the grid makes it a child.
    page->setStyleSheet(QStringLiteral("QPushButton { background: #88c }"
                                       "QSpinBox { padding-left: 6px }"
                                       "QLineEdit { border: 1px solid green }"
                                       "QComboBox { padding: 4px }"));
    auto *grid = new QGridLayout(page);
    for (int column = 0; column < 2; ++column) {
        const bool enabled = column == 0;
        QList<QWidget *> widgets;
        widgets.append(new QPushButton(QStringLiteral("Button")));
        auto *spin = new QSpinBox;
        spin->setValue(7);
        widgets.append(spin);
        widgets.append(new QLineEdit(QStringLiteral("Line edit")));
        auto *combo = new QComboBox;
        combo->addItems({QStringLiteral("Points"), QStringLiteral("Pixels")});
        widgets.append(combo);
        // Both columns hold the same four kinds in the same order, so rows 0 to 3 pair an enabled
        // control with its disabled twin; row 4 stays empty and takes the spare height.
        for (int row = 0; row < widgets.size(); ++row) {
            widgets.at(row)->setEnabled(enabled);
            grid->addWidget(widgets.at(row), row, column);
        }
    }
    grid->setRowStretch(4, 1);
    return page;
}

} // namespace

// addTab makes the tab widget the owner of the page, and the order of the calls is the order of
// the tabs.
void AddCasePages(QTabWidget *tabs)
{
    tabs->addTab(docksPage(), QStringLiteral("Docks"));
    tabs->addTab(itemsPage(), QStringLiteral("Items"));
    tabs->addTab(sheetsPage(), QStringLiteral("Sheets"));
}
