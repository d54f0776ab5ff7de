/*
 * Renders one PNG per widget property, with the plain widgets in a left column and the altered
 * ones in a right column. WritePropertyShots walks the Shots table. For each entry it builds a
 * fresh panel with two captioned columns, asks for the host look, lets the entry's filler add the
 * widgets, then shows, grabs and saves the panel. The small builder functions return widgets
 * without a parent; adding them to a column's layout makes them children of the panel, which later
 * deletes them.
 */
#include "propertyshots.h"

#include "ZOVEKQtManager.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QVector>
#include <QtGui/QImage>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <cstdio>
#include <functional>
#include <memory>

using ZOVEKQtManager::QtManager;

namespace {

// In pixels. Three times this, 24, separates the two columns.
constexpr int ShotMargin = 8;
constexpr int TabStop = 90;
// Room for the second column: the label's size hint knows nothing of the tab stop.
constexpr int TabulatedWidth = 200;
// JoinedEdges of three segments in a row: joined right; left and right; left.
constexpr int SegmentMasks[] = {2, 3, 1};

// One shot: a host-look panel with the "without" widgets on the left and the "with" on the right.
using Filler = std::function<void(QHBoxLayout *without, QHBoxLayout *with)>;

// The name becomes part of the file name, so it must be unique in the table: a second shot of the
// same name would overwrite the first.
struct Shot
{
    const char *name;
    Filler fill;
};

// Returns only the inner layout, which the fillers add to. The row already sits on the panel, so
// the caption becomes a child of the panel as soon as the box is added.
QHBoxLayout *column(QBoxLayout *row, const char *title)
{
    auto *box = new QVBoxLayout;
    auto *caption = new QLabel(QLatin1String(title));
    caption->setEnabled(false);
    box->addWidget(caption);
    auto *widgets = new QHBoxLayout;
    box->addLayout(widgets);
    row->addLayout(box);
    return widgets;
}

QPushButton *button(const char *text)
{
    return new QPushButton(QLatin1String(text));
}

QLabel *framedLabel(bool asSeparator)
{
    auto *label = new QLabel(QStringLiteral("Frame"));
    label->setFrameShape(QFrame::StyledPanel);
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumSize(80, 32);
    if (asSeparator)
        label->setProperty("_zovek_hasframeasseparator", true);
    return label;
}

// Setting a dynamic property to an invalid QVariant removes it, so an omitted argument means "no
// such property". toolButton("Flat", 2) carries the style hint alone, and toolButton("Tool",
// QVariant()) carries neither.
QToolButton *toolButton(const char *text, const QVariant &hint, const QVariant &mask = QVariant())
{
    auto *tool = new QToolButton;
    tool->setText(QLatin1String(text));
    tool->setProperty("_zovek_buttonstylehint", hint);
    tool->setProperty("_zovek_multibuttonstylehint", mask);
    return tool;
}

// A menu is a popup: drawn into a label of its own so that it sits in the panel.
QLabel *menuPicture(bool dropDown)
{
    QMenu menu;
    QtManager::MakeDVAStyleAware(&menu, true);
    if (dropDown)
        menu.setProperty("_zovek_isdropdownmenu", true);
    QAction *checked = menu.addAction(QStringLiteral("Snap to grid"));
    checked->setCheckable(true);
    checked->setChecked(true);
    menu.addAction(QStringLiteral("Show rulers"));
    // The menu is never shown, so no show event polishes it. The style has to be in place before
    // adjustSize measures the items.
    menu.ensurePolished();
    menu.adjustSize();
    auto *picture = new QLabel;
    // The pixmap is a finished picture, so the menu on the stack may go when the function returns.
    picture->setPixmap(menu.grab());
    return picture;
}

QLabel *tabulatedLabel(bool tabulated)
{
    auto *label = new QLabel(QStringLiteral("Letter\t8.5 x 11 in"));
    label->setMinimumWidth(TabulatedWidth);
    if (tabulated)
        label->setProperty("_zovek_texttabulation", QVariant::fromValue(QVector<int> {TabStop}));
    return label;
}

// The table is set up before main, but it holds only functions. No widget is made until a filler
// runs, by which time the Qt application must exist.
const Shot Shots[] = {
    {"dvagui_style",
        [](QHBoxLayout *without, QHBoxLayout *with) {
            // The plain pair gets a container of its own, because the surrounding panel already
            // has the host look and the opt-out below is made on a single widget.
            auto *native = new QWidget;
            auto *nativeRow = new QHBoxLayout(native);
            nativeRow->addWidget(button("Apply"));
            auto *check = new QCheckBox(QStringLiteral("Preview"));
            check->setChecked(true);
            nativeRow->addWidget(check);
            QtManager::MakeDVAStyleAware(native, false);
            without->addWidget(native);
            with->addWidget(button("Apply"));
            auto *hostCheck = new QCheckBox(QStringLiteral("Preview"));
            hostCheck->setChecked(true);
            with->addWidget(hostCheck);
        }},
    {"isdefault",
        [](QHBoxLayout *without, QHBoxLayout *with) {
            without->addWidget(button("OK"));
            QPushButton *ok = button("OK");
            // The library writes the property on default buttons.
            ok->setDefault(true);
            with->addWidget(ok);
        }},
    {"ismodalbutton",
        [](QHBoxLayout *without, QHBoxLayout *with) {
            QPushButton *plain = button("Reset");
            // Here "without" means present and false, not absent.
            plain->setProperty("_zovek_ismodalbutton", false);
            without->addWidget(plain);
            QPushButton *modal = button("Reset");
            modal->setProperty("_zovek_ismodalbutton", true);
            with->addWidget(modal);
        }},
    {"hasframeasseparator",
        [](QHBoxLayout *without, QHBoxLayout *with) {
            without->addWidget(framedLabel(false));
            with->addWidget(framedLabel(true));
        }},
    {"buttonstylehint",
        [](QHBoxLayout *without, QHBoxLayout *with) {
            without->addWidget(toolButton("Tool", QVariant()));
            with->addWidget(toolButton("Segment", 1, 0));
            with->addWidget(toolButton("Flat", 2));
        }},
    {"multibuttonstylehint",
        [](QHBoxLayout *without, QHBoxLayout *with) {
            // With no gap between the buttons, joined edges can meet. Both columns use the same
            // spacing, so only the masks differ.
            without->setSpacing(0);
            with->setSpacing(0);
            const char *labels[] = {"Left", "Centre", "Right"};
            for (int i = 0; i < 3; ++i) {
                without->addWidget(toolButton(labels[i], 1, 0));
                // Left gets 2, Centre 3 and Right 1, while the column on the left passes 0 for all
                // three.
                with->addWidget(toolButton(labels[i], 1, SegmentMasks[i]));
            }
        }},
    {"isdropdownmenu",
        [](QHBoxLayout *without, QHBoxLayout *with) {
            without->addWidget(menuPicture(false));
            with->addWidget(menuPicture(true));
        }},
    {"texttabulation",
        [](QHBoxLayout *without, QHBoxLayout *with) {
            without->addWidget(tabulatedLabel(false));
            with->addWidget(tabulatedLabel(true));
        }},
};

} // namespace

// One failed file does not stop the run: the remaining shots are still written and the result is
// false.
bool WritePropertyShots(const QString &folder)
{
    QDir().mkpath(folder);
    bool written = true;
    for (const Shot &shot : Shots) {
        // Each round has its own panel, deleted with all its widgets at the end of the round.
        auto panel = std::make_unique<QWidget>();
        auto *row = new QHBoxLayout(panel.get());
        row->setContentsMargins(ShotMargin, ShotMargin, ShotMargin, ShotMargin);
        row->setSpacing(3 * ShotMargin);
        QHBoxLayout *without = column(row, "without");
        QHBoxLayout *with = column(row, "with");
        QtManager::MakeDVAStyleAware(panel.get(), true);
        shot.fill(without, with);
        panel->show();
        // Delivers the pending show and layout events, so that the grab sees the widgets in their
        // final places.
        QCoreApplication::processEvents();
        const QString file = QDir(folder).filePath(
            QStringLiteral("property-%1.png").arg(QLatin1String(shot.name)));
        // The image format follows from the .png suffix.
        if (panel->grab().toImage().save(file)) {
            std::printf("%s\n", qPrintable(file));
        } else {
            std::fprintf(stderr, "could not write %s\n", qPrintable(file));
            written = false;
        }
    }
    return written;
}
