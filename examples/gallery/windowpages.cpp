/*
 * Builds five pages of live widgets and appends them to a tab widget. Each page function makes a
 * widget without a parent, fills it through layouts and returns it, and addTab then takes it over.
 * Shared builders supply the menus, tool bars, layer model, tab widgets, dials and sliders, so
 * several pages show the same parts in different settings. Menus and models need an explicit
 * parent, because the views and buttons that use them do not take ownership.
 */
#include "windowpages.h"

#include "controlpages.h"

#include <QtGui/QPainter>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QAction>
#include <QtWidgets/QCommandLinkButton>
#include <QtWidgets/QDial>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeView>
#include <QtWidgets/QVBoxLayout>

namespace {

// Draws a dot 10 pixels wide, 3 pixels in from each side of a 16 pixel square (3 + 10 + 3), the
// same size the tool bars set for their icons.
QIcon dotIcon(const QColor &color)
{
    QPixmap pixmap(16, 16);
    // A new pixmap has undefined contents, so it must be cleared before painting on it.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Without this the default pen would add an outline around the dot.
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(QRectF(3, 3, 10, 10));
    return QIcon(pixmap);
}

// The sub-menu of the embedded File menu, shown beside it as if opened.
QMenu *recentMenu(QWidget *parent)
{
    auto *menu = new QMenu(QStringLiteral("&Recent"), parent);
    menu->addAction(QStringLiteral("&Poster.ai"));
    menu->addAction(QStringLiteral("&Logo.ai"));
    return menu;
}

// A File menu with mnemonics, shortcuts, a section, check items and a sub-menu.
QMenu *fileMenu(QWidget *parent)
{
    auto *menu = new QMenu(QStringLiteral("&File"), parent);
    // The text after the tab is only drawn in the shortcut column. No key is bound to the action.
    menu->addAction(QStringLiteral("&Open...\tCtrl+O"));
    menu->addAction(QStringLiteral("&Save\tCtrl+S"));
    menu->addSection(QStringLiteral("View"));
    QAction *rulers = menu->addAction(QStringLiteral("Show &rulers\tCtrl+R"));
    rulers->setCheckable(true);
    rulers->setChecked(true);
    QAction *grid = menu->addAction(QStringLiteral("Show &grid"));
    grid->setCheckable(true);
    menu->addSeparator();
    // addMenu does not take ownership, so the sub-menu is made a child of this menu and is deleted
    // with it.
    menu->addMenu(recentMenu(menu));
    // The doubled ampersand shows as a single one instead of marking a mnemonic.
    menu->addAction(QStringLiteral("Disabled && greyed"))->setEnabled(false);
    return menu;
}

// A menu shown in place as a child widget, so that its items appear in screenshots.
QMenu *inPlace(QMenu *menu, QAction *active)
{
    // Clears the popup window type, so the menu is laid out and painted inside its parent like any
    // other widget. A menu treated this way no longer serves as a popup, so pass one made for the
    // purpose.
    menu->setWindowFlags(Qt::Widget);
    // A null action leaves the menu without a highlighted item.
    if (active)
        menu->setActiveAction(active);
    // Keeps the layout from squeezing the menu below the size its items need.
    menu->setMinimumSize(menu->sizeHint());
    return menu;
}

// The bar comes back without a parent and belongs to whatever it is added to. QToolButton::setMenu
// does not take ownership, so menuParent owns both menus and must live as long as the bar.
QToolBar *toolBar(const QString &title, Qt::Orientation orientation, QWidget *menuParent)
{
    auto *bar = new QToolBar(title);
    bar->setOrientation(orientation);
    bar->setIconSize(QSize(16, 16));
    bar->addAction(dotIcon(QColor(70, 130, 200)), QStringLiteral("Select"));
    bar->addAction(dotIcon(QColor(200, 80, 60)), QStringLiteral("Pen"));
    bar->addSeparator();
    auto *split = new QToolButton;
    split->setIcon(dotIcon(QColor(80, 160, 90)));
    // The button and its arrow are separate areas here, and only the arrow opens the menu. The
    // text button further down uses InstantPopup, where a press anywhere opens it.
    split->setPopupMode(QToolButton::MenuButtonPopup);
    split->setMenu(recentMenu(menuParent));
    bar->addWidget(split);
    auto *arrow = new QToolButton;
    // The arrow points across the bar: down on a horizontal one, right on a vertical one.
    arrow->setArrowType(orientation == Qt::Horizontal ? Qt::DownArrow : Qt::RightArrow);
    bar->addWidget(arrow);
    bar->addSeparator();
    auto *menuButton = new QToolButton;
    menuButton->setText(QStringLiteral("&Menu"));
    menuButton->setPopupMode(QToolButton::InstantPopup);
    menuButton->setMenu(recentMenu(menuParent));
    bar->addWidget(menuButton);
    return bar;
}

QMdiArea *mdiArea()
{
    auto *area = new QMdiArea;
    // The window meant to be in front is created last.
    for (const char *title : {"Artboard 2", "Artboard 1"}) {
        auto *text = new QTextEdit(QString::fromLatin1(title));
        QMdiSubWindow *window = area->addSubWindow(text);
        window->setWindowTitle(QString::fromLatin1(title));
        window->resize(170, 90);
    }
    // The list is in creation order by default, so index 0 is "Artboard 2" and index 1 is
    // "Artboard 1". At 170 by 90 pixels, the 40 pixel offset leaves the active window partly
    // covering the other, so both title bar states can be seen.
    const QList<QMdiSubWindow *> windows = area->subWindowList();
    windows.at(0)->move(0, 0);
    windows.at(1)->move(40, 40);
    area->setActiveSubWindow(windows.at(1));
    return area;
}

// A main window with a menu bar, tool bars in both orientations, a dock widget with its title
// bar and an MDI area; below it the File menu and its sub-menu as if opened.
QWidget *windowsPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *window = new QMainWindow;
    // QMainWindow makes itself a top-level window in its constructor. Without this reset it would
    // open on its own instead of sitting in the page's layout.
    window->setWindowFlags(Qt::Widget);
    window->menuBar()->addMenu(fileMenu(window));
    window->menuBar()->addMenu(QStringLiteral("&Edit"))->addAction(QStringLiteral("&Undo"));
    window->menuBar()->addMenu(QStringLiteral("&View"));
    window->addToolBar(Qt::TopToolBarArea, toolBar(QStringLiteral("Tools"), Qt::Horizontal, page));
    window->addToolBar(Qt::LeftToolBarArea, toolBar(QStringLiteral("Shapes"), Qt::Vertical, page));
    auto *dock = new QDockWidget(QStringLiteral("Layers"));
    auto *layers = new QListWidget;
    layers->addItems({QStringLiteral("Layer 1"), QStringLiteral("Layer 2")});
    dock->setWidget(layers);
    window->addDockWidget(Qt::RightDockWidgetArea, dock);
    window->setCentralWidget(mdiArea());
    window->setMinimumSize(440, 250);
    layout->addWidget(window);

    auto *menus = new QHBoxLayout;
    // A second File menu is needed, because inPlace takes away the popup behaviour that the one in
    // the menu bar relies on.
    QMenu *file = fileMenu(page);
    QAction *recent = nullptr;
    // Finds the item that opens the sub-menu, the only one with a menu attached. It is highlighted
    // as if the menu beside it had been opened from it.
    for (QAction *action : file->actions())
        if (action->menu())
            recent = action;
    menus->addWidget(inPlace(file, recent), 0, Qt::AlignTop);
    QMenu *sub = recentMenu(page);
    menus->addWidget(inPlace(sub, sub->actions().at(0)), 0, Qt::AlignTop);
    // Takes up the spare width, so the two menus stay side by side at the leading edge.
    menus->addStretch();
    layout->addLayout(menus);
    return page;
}

// Makes a fresh model for each view, owned by the parent passed in. Sorting reorders a
// QStandardItemModel itself, so views sharing one model would change each other's order.
QStandardItemModel *layerModel(QObject *parent)
{
    auto *model = new QStandardItemModel(4, 3, parent);
    model->setHorizontalHeaderLabels(
        {QStringLiteral("Name"), QStringLiteral("Blend mode"), QStringLiteral("Opacity")});
    const char *names[] = {"Background", "Sketch", "Ink", "Colour"};
    const char *modes[] = {"Normal", "Multiply", "Normal", "Overlay"};
    for (int row = 0; row < 4; ++row) {
        model->setItem(row, 0, new QStandardItem(QString::fromLatin1(names[row])));
        model->setItem(row, 1, new QStandardItem(QString::fromLatin1(modes[row])));
        // Rows 0 to 3 give 100, 80, 60 and 40. The second percent sign has no digit after it, so
        // arg leaves it as text.
        model->setItem(row, 2, new QStandardItem(QStringLiteral("%1 %").arg(100 - 20 * row)));
    }
    return model;
}

// Item views with sortable headers (one sorted column, captions that must fit or elide), a
// focused current item, a splitter between them and command links.
QWidget *viewsPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *splitter = new QSplitter(Qt::Horizontal);
    auto *tree = new QTreeView;
    tree->setModel(layerModel(tree));
    // The rows have no children, so the space for expand arrows is dropped.
    tree->setRootIsDecorated(false);
    tree->setSortingEnabled(true);
    tree->sortByColumn(0, Qt::AscendingOrder);
    tree->header()->resizeSection(0, 90);
    tree->header()->resizeSection(1, 78);
    // Taken after the sort, so the row is the visible one. By name the order is Background,
    // Colour, Ink, Sketch, which makes row 1, column 1 the "Overlay" cell of Colour.
    tree->setCurrentIndex(tree->model()->index(1, 1));
    // Marks the tree by object name as this page's widget to show with focus. The dials page uses
    // the same name for its first dial, so a lookup should start from a single page.
    tree->setObjectName(QLatin1String(FocusedWidgetName));
    splitter->addWidget(tree);
    auto *table = new QTableView;
    table->setModel(layerModel(table));
    table->setSortingEnabled(true);
    table->sortByColumn(2, Qt::DescendingOrder);
    table->horizontalHeader()->resizeSection(1, 60);
    table->setCurrentIndex(table->model()->index(0, 0));
    splitter->addWidget(table);
    // The stretch factor gives the views the spare height; the splitter and links below have none.
    layout->addWidget(splitter, 1);

    auto *vertical = new QSplitter(Qt::Vertical);
    vertical->addWidget(new QLabel(QStringLiteral("Above the handle")));
    vertical->addWidget(new QLabel(QStringLiteral("Below the handle")));
    layout->addWidget(vertical);

    auto *links = new QHBoxLayout;
    links->addWidget(new QCommandLinkButton(
        QStringLiteral("Export for screens"), QStringLiteral("PNG and SVG at 1x and 2x")));
    // Has no description line, unlike the link before it.
    auto *disabled = new QCommandLinkButton(QStringLiteral("Print"));
    disabled->setEnabled(false);
    links->addWidget(disabled);
    layout->addLayout(links);
    return page;
}

// The name is the text of every tab's content, which tells the positions apart in a picture.
QTabWidget *positionedTabs(QTabWidget::TabPosition position, const QString &name)
{
    auto *tabs = new QTabWidget;
    tabs->setTabPosition(position);
    for (const char *text : {"Stroke", "Fill", "Effects"})
        tabs->addTab(new QLabel(name), QString::fromLatin1(text));
    // Selects the middle tab, so the selected one has a neighbour on both sides.
    tabs->setCurrentIndex(1);
    return tabs;
}

// Tab widgets with their tabs on every side.
QWidget *tabsPage()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    grid->addWidget(positionedTabs(QTabWidget::North, QStringLiteral("North")), 0, 0);
    grid->addWidget(positionedTabs(QTabWidget::South, QStringLiteral("South")), 0, 1);
    grid->addWidget(positionedTabs(QTabWidget::West, QStringLiteral("West")), 1, 0);
    grid->addWidget(positionedTabs(QTabWidget::East, QStringLiteral("East")), 1, 1);
    // Spans both columns below the four positions. Document mode drops the frame around the tab
    // content.
    auto *document = positionedTabs(QTabWidget::South, QStringLiteral("Document mode"));
    document->setDocumentMode(true);
    grid->addWidget(document, 2, 0, 1, 2);
    return page;
}

// The same kinds of widget laid out right to left.
QWidget *mirroredPage()
{
    auto *page = new QWidget;
    // Children inherit the direction unless they set their own, so this one call mirrors the whole
    // page. The grid is mirrored too: column 0 is on the right.
    page->setLayoutDirection(Qt::RightToLeft);
    auto *grid = new QGridLayout(page);
    grid->addWidget(positionedTabs(QTabWidget::North, QStringLiteral("North")), 0, 0);
    grid->addWidget(positionedTabs(QTabWidget::West, QStringLiteral("West")), 0, 1);
    auto *fields = new QHBoxLayout;
    auto *spin = new QSpinBox;
    spin->setValue(12);
    fields->addWidget(spin);
    auto *disabledSpin = new QSpinBox;
    disabledSpin->setEnabled(false);
    fields->addWidget(disabledSpin);
    auto *progress = new QProgressBar;
    progress->setValue(40);
    fields->addWidget(progress);
    grid->addLayout(fields, 1, 0, 1, 2);
    auto *table = new QTableView;
    table->setModel(layerModel(table));
    table->setSortingEnabled(true);
    table->sortByColumn(1, Qt::AscendingOrder);
    // Caps the table's height, since a table would otherwise take a large share of the page.
    table->setMaximumHeight(110);
    grid->addWidget(table, 2, 0, 1, 2);
    // Outside a main window the bar is an ordinary widget in the grid. The page owns its menus.
    grid->addWidget(toolBar(QStringLiteral("Tools"), Qt::Horizontal, page), 3, 0, 1, 2);
    return page;
}

QDial *dial(int value, bool notches)
{
    auto *dial = new QDial;
    dial->setRange(0, 100);
    dial->setValue(value);
    dial->setNotchesVisible(notches);
    // A fixed size keeps the dials equal whatever space the row has.
    dial->setFixedSize(64, 64);
    return dial;
}

// Leaves the range at Qt's default of 0 to 99, so values must lie within it. There is one tick for
// every ten steps.
QSlider *slider(Qt::Orientation orientation, QSlider::TickPosition ticks, int value)
{
    auto *slider = new QSlider(orientation);
    slider->setTickPosition(ticks);
    slider->setTickInterval(10);
    slider->setValue(value);
    return slider;
}

// Dials, sliders with tick marks and vertical progress bars.
QWidget *dialsPage()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    auto *dials = new QHBoxLayout;
    QDial *focused = dial(30, true);
    focused->setObjectName(QLatin1String(FocusedWidgetName));
    dials->addWidget(focused);
    dials->addWidget(dial(70, false));
    QDial *wrapping = dial(50, true);
    // With wrapping the scale runs round the full circle, and its two ends meet instead of leaving
    // a gap.
    wrapping->setWrapping(true);
    dials->addWidget(wrapping);
    QDial *disabled = dial(10, true);
    disabled->setEnabled(false);
    dials->addWidget(disabled);
    dials->addStretch();
    grid->addLayout(dials, 0, 0, 1, 2);

    auto *sliders = new QVBoxLayout;
    sliders->addWidget(slider(Qt::Horizontal, QSlider::TicksAbove, 20));
    sliders->addWidget(slider(Qt::Horizontal, QSlider::TicksBelow, 50));
    sliders->addWidget(slider(Qt::Horizontal, QSlider::TicksBothSides, 80));
    QSlider *disabledSlider = slider(Qt::Horizontal, QSlider::TicksBelow, 40);
    disabledSlider->setEnabled(false);
    sliders->addWidget(disabledSlider);
    grid->addLayout(sliders, 1, 0);

    auto *columns = new QHBoxLayout;
    columns->addWidget(slider(Qt::Vertical, QSlider::TicksBothSides, 60));
    columns->addWidget(slider(Qt::Vertical, QSlider::TicksLeft, 30));
    // The default range is 0 to 100, so these are percentages, the last one a full bar.
    for (int value : {25, 70, 100}) {
        auto *bar = new QProgressBar;
        bar->setOrientation(Qt::Vertical);
        bar->setValue(value);
        columns->addWidget(bar);
    }
    auto *busy = new QProgressBar;
    busy->setOrientation(Qt::Vertical);
    // An empty range, with minimum and maximum both 0, turns the bar into a busy indicator without
    // a percentage.
    busy->setRange(0, 0);
    columns->addWidget(busy);
    grid->addLayout(columns, 1, 1);
    // Row 2 is empty and takes the spare height, which keeps the two filled rows together at the
    // top.
    grid->setRowStretch(2, 1);
    return page;
}

} // namespace

// All pages are built during this call, not when their tabs are first opened.
void AddWindowPages(QTabWidget *tabs)
{
    // The window page comes last: its MDI window takes the keyboard focus back when shown,
    // and the pages after it could not show their focused widgets.
    tabs->addTab(viewsPage(), QStringLiteral("Views"));
    tabs->addTab(tabsPage(), QStringLiteral("Tabs"));
    tabs->addTab(mirroredPage(), QStringLiteral("Mirrored"));
    tabs->addTab(dialsPage(), QStringLiteral("Dials"));
    tabs->addTab(windowsPage(), QStringLiteral("Windows"));
}
