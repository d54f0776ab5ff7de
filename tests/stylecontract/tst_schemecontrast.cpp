// What real programs show in the host look at every brightness level: glyphs, arrows and marks
// stand out from their background, blocked spin arrows look blocked, alternate rows differ and
// panels follow the scheme. Where cheap, the same check runs against Fusion as its baseline.
#include "ZOVEKQtManager.h"
#include "colorscheme/uicolorscheme.h"
#include "resources/resourcebundles.h"
#include "spectrumstyle/qspectrumstyle.h"
#include "tests/controlpainting/paintprobe.h"
#include "tests/stylecontract/contrast.h"

#include <QtGui/QStandardItemModel>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QDialog>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QTreeView>
#include <QtWidgets/QTreeWidget>

#include <cmath>
#include <memory>

using namespace ZOVEKQtManager;
using namespace PaintProbe;
using S = UIColorScheme;

namespace {

// The four anchor levels of the scheme, as brightness values.
const struct
{
    const char *name;
    // 128.0 / 255.0 is about 0.502, so the two medium levels lie only some 0.002 apart. Rounding
    // them to two decimals would turn both into 0.50 and test one level twice.
    double brightness;
} Levels[] = {{"light", 1.0}, {"medium light", 128.0 / 255.0}, {"medium dark", 0.5}, {"dark", 0.0}};

// The strongest contrast any pixel of area has against the background colour.
double strongestContrast(const QImage &image, const QRect &area, const QColor &background)
{
    // Stays at 1.0 when the area is empty or lies outside the image, so a threshold above 1.0
    // fails then instead of passing unmeasured.
    double best = 1.0;
    // Clipped so that no pixel outside the image is read; an empty intersection makes both loops
    // run zero times.
    const QRect r = area & image.rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            best = std::max(best, contrast(pixel(image, x, y), background));
    return best;
}

// An image filled with the background and painted over.
QImage paintOn(
    const QColor &background, const QSize &size, const std::function<void(QPainter *)> &draw)
{
    // The fill comes before the drawing, so translucent and antialiased pixels blend with the real
    // panel colour and are measured as they would show on it.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    QPainter painter(&image);
    draw(&painter);
    // Ended by hand because the painter still lives at the return, and the image must not be
    // handed on with a painter active on it.
    painter.end();
    return image;
}

// The caller owns the style and has to keep it alive as long as a widget uses it, since
// QWidget::setStyle takes no ownership. The tests set the scheme's brightness first and make the
// style after it.
std::unique_ptr<QStyle> makeStyle(bool fusion)
{
    if (fusion)
        return std::unique_ptr<QStyle>(QStyleFactory::create(QStringLiteral("fusion")));
    return std::make_unique<QSpectrumStyle>(false);
}

// The panel colour a style paints its glyphs on.
QColor panelColor(const QStyle *style, bool fusion)
{
    // S::BackgroundColor is shared and belongs to the current level, so this is asked after
    // SetupUIColorScheme. Fusion knows nothing of the scheme and is measured on its own window
    // colour.
    return fusion ? style->standardPalette().color(QPalette::Window) : S::BackgroundColor;
}

} // namespace

// Paints primitives, icons and whole widgets off screen and measures the contrast of the resulting
// pixels. The scheme is static state shared by all tests, so each one calls SetupUIColorScheme
// itself before it reads a colour or palette, and none relies on the level another left behind.
// The data tables that vary brightness add one Fusion row at 1.0 beside the four levels, where the
// value does not affect Fusion's own colours. The row focus test runs at 1.0 only, and the MDI
// test walks the levels in a loop because it checks the change between them.
class TestSchemeContrast : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void standardGlyphsStandOut_data();
    void standardGlyphsStandOut();
    void tabCloseGlyphStandsOut_data();
    void tabCloseGlyphStandsOut();
    void branchArrowWithBareState_data();
    void branchArrowWithBareState();
    void blockedSpinArrowLooksDisabled_data();
    void blockedSpinArrowLooksDisabled();
    void alternateRowsDiffer_data();
    void alternateRowsDiffer();
    void toolBarSeparatorShows_data();
    void toolBarSeparatorShows();
    void mdiBackgroundFollowsScheme();
    void rowFocusFrameOfTreeView_data();
    void rowFocusFrameOfTreeView();
};

void TestSchemeContrast::initTestCase()
{
    // Done once, before any test asks a style for an icon.
    RegisterIconBundle();
    QtManager::SetupUIColorScheme(1.0);
    // A failure here makes QtTest skip the test functions, so none runs against a half-made
    // scheme.
    QVERIFY(S::SchemeReady);
}

void TestSchemeContrast::standardGlyphsStandOut_data()
{
    QTest::addColumn<double>("brightness");
    // The enum travels as int, which QFETCH can read without a metatype declared for
    // QStyle::StandardPixmap; the test casts it back.
    QTest::addColumn<int>("glyph");
    QTest::addColumn<bool>("fusion");
    const struct
    {
        const char *name;
        QStyle::StandardPixmap glyph;
    } glyphs[] = {{"tool-bar extension", QStyle::SP_ToolBarHorizontalExtensionButton},
        {"vertical tool-bar extension", QStyle::SP_ToolBarVerticalExtensionButton},
        {"arrow up", QStyle::SP_ArrowUp}, {"arrow down", QStyle::SP_ArrowDown},
        {"arrow left", QStyle::SP_ArrowLeft}, {"arrow right", QStyle::SP_ArrowRight},
        {"arrow back", QStyle::SP_ArrowBack}, {"arrow forward", QStyle::SP_ArrowForward},
        {"title-bar close", QStyle::SP_TitleBarCloseButton},
        {"dock close", QStyle::SP_DockWidgetCloseButton}, {"media play", QStyle::SP_MediaPlay},
        {"media stop", QStyle::SP_MediaStop}, {"media seek forward", QStyle::SP_MediaSkipForward},
        {"media volume", QStyle::SP_MediaVolume},
        {"line-edit clear", QStyle::SP_LineEditClearButton}, {"media pause", QStyle::SP_MediaPause},
        {"media skip back", QStyle::SP_MediaSkipBackward},
        {"media seek back", QStyle::SP_MediaSeekBackward},
        {"media muted", QStyle::SP_MediaVolumeMuted},
        {"title-bar help", QStyle::SP_TitleBarContextHelpButton},
        {"title-bar minimise", QStyle::SP_TitleBarMinButton},
        {"file dialog parent", QStyle::SP_FileDialogToParent},
        {"file dialog new folder", QStyle::SP_FileDialogNewFolder},
        {"file dialog details", QStyle::SP_FileDialogDetailedView},
        {"file dialog list", QStyle::SP_FileDialogListView},
        {"file dialog info", QStyle::SP_FileDialogInfoView},
        {"file dialog contents", QStyle::SP_FileDialogContentsView},
        {"file dialog back", QStyle::SP_FileDialogBack},
        {"browser reload", QStyle::SP_BrowserReload}, {"browser stop", QStyle::SP_BrowserStop}};
    // Five rows for each glyph: the host look at the four levels, then the Fusion baseline.
    for (const auto &glyph : glyphs) {
        for (const auto &level : Levels)
            QTest::addRow("%s, %s", glyph.name, level.name)
                << level.brightness << int(glyph.glyph) << false;
        QTest::addRow("%s, fusion", glyph.name) << 1.0 << int(glyph.glyph) << true;
    }
}

void TestSchemeContrast::standardGlyphsStandOut()
{
    QFETCH(double, brightness);
    QFETCH(int, glyph);
    QFETCH(bool, fusion);
    // Must come first: both the style and the background colour below are taken from the scheme of
    // this level.
    QtManager::SetupUIColorScheme(brightness);
    const auto style = makeStyle(fusion);
    const QColor background = panelColor(style.get(), fusion);
    const auto sp = QStyle::StandardPixmap(glyph);
    const QIcon icon = style->standardIcon(sp);
    // A null icon paints nothing; checked here, it is reported as missing rather than as low
    // contrast.
    QVERIFY(!icon.isNull());
    const QImage fromIcon = paintOn(background, QSize(16, 16),
        [&](QPainter *painter) { icon.paint(painter, QRect(0, 0, 16, 16)); });
    const double iconContrast = strongestContrast(fromIcon, fromIcon.rect(), background);
    // The measure is a maximum, so one strong pixel is enough. A thin glyph with faint antialiased
    // edges passes by its core, while one drawn in nearly the panel's colour fails.
    QVERIFY2(iconContrast >= 3.0, qPrintable(QString::number(iconContrast)));

    // standardPixmap is a virtual of its own beside standardIcon, so a good icon does not prove a
    // good pixmap. The deprecation warning is silenced for this one call only.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    const QPixmap pixmap = style->standardPixmap(sp);
    QT_WARNING_POP
    if (pixmap.isNull())
        return;
    // Reached only when the style has a pixmap for the glyph; with a null one the icon check above
    // has already decided the row. The pixmap is drawn at its own size, so no scaling softens it.
    const QImage fromPixmap = paintOn(
        background, pixmap.size(), [&](QPainter *painter) { painter->drawPixmap(0, 0, pixmap); });
    const double pixmapContrast = strongestContrast(fromPixmap, fromPixmap.rect(), background);
    QVERIFY2(pixmapContrast >= 3.0, qPrintable(QString::number(pixmapContrast)));
}

void TestSchemeContrast::tabCloseGlyphStandsOut_data()
{
    QTest::addColumn<double>("brightness");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("fusion");
    // QTabBar's close button marks hovering with State_Raised and the current tab with
    // State_Selected, so these flags reproduce what a real tab bar passes.
    const struct
    {
        const char *name;
        QStyle::State state;
    } states[] = {{"selected tab", QStyle::State_Enabled | QStyle::State_Selected},
        {"hovered", QStyle::State_Enabled | QStyle::State_Raised}};
    for (const auto &state : states) {
        for (const auto &level : Levels)
            QTest::addRow("%s, %s", state.name, level.name)
                << level.brightness << int(state.state) << false;
        QTest::addRow("%s, fusion", state.name) << 1.0 << int(state.state) << true;
    }
}

void TestSchemeContrast::tabCloseGlyphStandsOut()
{
    QFETCH(double, brightness);
    QFETCH(int, state);
    QFETCH(bool, fusion);
    QtManager::SetupUIColorScheme(brightness);
    const auto style = makeStyle(fusion);
    const QColor background = panelColor(style.get(), fusion);
    QStyleOption option;
    option.rect = QRect(0, 0, 16, 16);
    option.state = QStyle::State(state);
    option.palette = fusion ? style->standardPalette() : S::DefaultPalette;
    const QImage image = paintOn(background, QSize(16, 16), [&](QPainter *painter) {
        // No widget is passed, so the style has only the option's rectangle, state and palette to
        // choose the glyph's colour from.
        style->drawPrimitive(QStyle::PE_IndicatorTabClose, &option, painter);
    });
    const double k = strongestContrast(image, image.rect(), background);
    QVERIFY2(k >= 3.0, qPrintable(QString::number(k)));
}

void TestSchemeContrast::branchArrowWithBareState_data()
{
    QTest::addColumn<double>("brightness");
    QTest::addColumn<bool>("open");
    QTest::addColumn<bool>("fusion");
    for (bool open : {false, true}) {
        for (const auto &level : Levels)
            QTest::addRow("%s, %s", open ? "open" : "closed", level.name)
                << level.brightness << open << false;
        QTest::addRow("%s, fusion", open ? "open" : "closed") << 1.0 << open << true;
    }
}

void TestSchemeContrast::branchArrowWithBareState()
{
    // Delegates of tree panels paint the branch with nothing but its own flags, as a category
    // row drawn as a button does, and pass the enabled tree.
    QFETCH(double, brightness);
    QFETCH(bool, open);
    QFETCH(bool, fusion);
    QtManager::SetupUIColorScheme(brightness);
    const auto style = makeStyle(fusion);
    const QColor background = panelColor(style.get(), fusion);
    // Never shown and not given the style; it serves only as the widget argument, whose enabled
    // state the style can look at.
    QTreeWidget tree;
    QStyleOption option;
    option.rect = QRect(0, 0, 20, 20);
    option.palette = fusion ? style->standardPalette() : S::ItemViewPalette;
    // State_Children is what asks for an arrow at all. State_Enabled is left out on purpose: the
    // arrow must still reach full contrast, because the tree passed along is enabled.
    option.state = QStyle::State_Children | (open ? QStyle::State_Open : QStyle::State_None);
    const QImage image = paintOn(background, QSize(20, 20), [&](QPainter *painter) {
        style->drawPrimitive(QStyle::PE_IndicatorBranch, &option, painter, &tree);
    });
    const double k = strongestContrast(image, image.rect(), background);
    QVERIFY2(k >= 3.0, qPrintable(QString::number(k)));

    // A disabled tree still shows its arrows dimmed.
    if (fusion)
        return;
    tree.setEnabled(false);
    // The opposite mix of the first half: the flags now say enabled and only the tree is disabled,
    // so the dimming has to come from the widget.
    option.state |= QStyle::State_Enabled;
    const QImage disabled = paintOn(background, QSize(20, 20), [&](QPainter *painter) {
        style->drawPrimitive(QStyle::PE_IndicatorBranch, &option, painter, &tree);
    });
    // Compared with k of the same level and the same open state, so the enabled flag and the
    // tree's state are the only differences.
    QVERIFY(strongestContrast(disabled, disabled.rect(), background) < k);
}

void TestSchemeContrast::blockedSpinArrowLooksDisabled_data()
{
    QTest::addColumn<double>("brightness");
    QTest::addColumn<bool>("date");
    QTest::addColumn<bool>("atMaximum");
    QTest::addColumn<bool>("fusion");
    // Two kinds of box, two ends and five looks (four levels and Fusion) make 20 rows.
    for (bool date : {false, true})
        for (bool atMaximum : {false, true}) {
            const char *kind = date ? "date" : "number";
            const char *end = atMaximum ? "maximum" : "minimum";
            for (const auto &level : Levels)
                QTest::addRow("%s at %s, %s", kind, end, level.name)
                    << level.brightness << date << atMaximum << false;
            QTest::addRow("%s at %s, fusion", kind, end) << 1.0 << date << atMaximum << true;
        }
}

void TestSchemeContrast::blockedSpinArrowLooksDisabled()
{
    QFETCH(double, brightness);
    QFETCH(bool, date);
    QFETCH(bool, atMaximum);
    QFETCH(bool, fusion);
    QtManager::SetupUIColorScheme(brightness);
    const auto style = makeStyle(fusion);
    std::unique_ptr<QAbstractSpinBox> box;
    if (date) {
        auto *edit = new QDateEdit(QDate(2020, 6, 15));
        edit->setDateRange(QDate(2020, 1, 1), QDate(2020, 12, 31));
        // Sitting exactly on a limit blocks one direction and leaves the other free: at 31
        // December 2020 the up arrow is blocked and the down arrow is not.
        edit->setDate(atMaximum ? edit->maximumDate() : edit->minimumDate());
        box.reset(edit);
    } else {
        auto *spin = new QSpinBox;
        spin->setRange(0, 10);
        spin->setValue(atMaximum ? 10 : 0);
        box.reset(spin);
    }
    // The box only borrows the style. It is declared after the style and so destroyed before it,
    // even when a failed check returns early.
    box->setStyle(style.get());
    box->setPalette(fusion ? style->standardPalette() : S::DefaultPalette);
    box->resize(120, 26);
    // grab() renders the box without showing it, so no window has to become active.
    const QImage image = box->grab().toImage();

    // Built only to ask where the buttons are. Its rectangle and frame must match the grabbed box,
    // or the measured areas would miss the arrows.
    QStyleOptionSpinBox option;
    option.initFrom(box.get());
    option.rect = box->rect();
    option.frame = true;
    option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
    // Measures an arrow against its own button, whose fill may differ from the panel. The fill is
    // sampled two pixels inside the top left corner, and the same two-pixel inset keeps the
    // button's border out of the measured area.
    const auto inkOf = [&](QStyle::SubControl part) {
        const QRect r = style->subControlRect(QStyle::CC_SpinBox, &option, part, box.get());
        const QColor fill = pixel(image, r.left() + 2, r.top() + 2);
        return strongestContrast(image, r.adjusted(2, 2, -2, -2), fill);
    };
    const double up = inkOf(QStyle::SC_SpinBoxUp);
    const double down = inkOf(QStyle::SC_SpinBoxDown);
    const double blocked = atMaximum ? up : down;
    const double free = atMaximum ? down : up;
    // Relative, so it holds at any level: with a free arrow at 10 the blocked one must stay below
    // 8. Two invisible arrows fail as well, since both measure 1.0 and 1.0 is not below 0.8.
    QVERIFY2(
        blocked < free * 0.8, qPrintable(QStringLiteral("%1 against %2").arg(blocked).arg(free)));
    box->setStyle(nullptr);
}

void TestSchemeContrast::alternateRowsDiffer_data()
{
    QTest::addColumn<double>("brightness");
    QTest::addColumn<bool>("fusion");
    for (const auto &level : Levels)
        QTest::newRow(level.name) << level.brightness << false;
    QTest::newRow("fusion") << 1.0 << true;
}

void TestSchemeContrast::alternateRowsDiffer()
{
    QFETCH(double, brightness);
    QFETCH(bool, fusion);
    QtManager::SetupUIColorScheme(brightness);
    const auto style = makeStyle(fusion);
    QListWidget list;
    list.setStyle(style.get());
    list.setPalette(fusion ? style->standardPalette() : S::ItemViewPalette);
    list.setAlternatingRowColors(true);
    // visualItemRect answers in viewport coordinates while the grab covers the whole list; without
    // a frame the two coincide.
    list.setFrameShape(QFrame::NoFrame);
    list.addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    list.resize(200, 120);
    const QImage image = list.grab().toImage();
    const QRect first = list.visualItemRect(list.item(0));
    const QRect second = list.visualItemRect(list.item(1));
    // Sampled near the right end of the row, away from the single letter at its left, so only the
    // row's background is read.
    const QColor even = pixel(image, first.right() - 4, first.center().y());
    const QColor odd = pixel(image, second.right() - 4, second.center().y());
    // Visible, and still quiet beside the text.
    const double k = contrast(even, odd);
    QVERIFY2(k >= 1.04, qPrintable(even.name() + " " + odd.name()));
    QVERIFY2(k <= 1.5, qPrintable(even.name() + " " + odd.name()));
    list.setStyle(nullptr);
}

void TestSchemeContrast::toolBarSeparatorShows_data()
{
    QTest::addColumn<double>("brightness");
    QTest::addColumn<bool>("fusion");
    for (const auto &level : Levels)
        QTest::newRow(level.name) << level.brightness << false;
    QTest::newRow("fusion") << 1.0 << true;
}

void TestSchemeContrast::toolBarSeparatorShows()
{
    QFETCH(double, brightness);
    QFETCH(bool, fusion);
    QtManager::SetupUIColorScheme(brightness);
    const auto style = makeStyle(fusion);
    const QColor background = panelColor(style.get(), fusion);
    QStyleOption option;
    option.rect = QRect(0, 0, 8, 24);
    // State_Horizontal describes the tool bar, not the line: a horizontal bar has an upright
    // separator, hence the narrow, tall rectangle.
    option.state = QStyle::State_Enabled | QStyle::State_Horizontal;
    option.palette = fusion ? style->standardPalette() : S::DefaultPalette;
    const QImage image = paintOn(background, QSize(8, 24), [&](QPainter *painter) {
        style->drawPrimitive(QStyle::PE_IndicatorToolBarSeparator, &option, painter);
    });
    // Quiet, as Fusion's, but never fainter than the light level's.
    const double k = strongestContrast(image, image.rect(), background);
    QVERIFY2(k >= 1.2, qPrintable(QString::number(k)));
}

void TestSchemeContrast::mdiBackgroundFollowsScheme()
{
    // The empty area around MDI windows is a darker panel of the scheme at every level, also
    // after a change of level; a background the program chose stays.
    QtManager::SetupUIColorScheme(1.0);
    // One style lives through all levels here, where the other tests make a new one per row, so a
    // background remembered from an earlier level would show up. Declared before the areas, it
    // also outlives them.
    QSpectrumStyle style(false);
    QMdiArea area;
    QMdiArea chosen;
    const QBrush own(QColor(10, 200, 30));
    // Set before the style is, so that polishing already meets a background the program chose.
    chosen.setBackground(own);
    for (QMdiArea *mdi : {&area, &chosen}) {
        mdi->setStyle(&style);
        mdi->setPalette(S::DefaultPalette);
        // The areas are never shown, so polishing is forced here instead of waiting for a first
        // show.
        mdi->ensurePolished();
    }
    for (const auto &level : Levels) {
        QtManager::SetupUIColorScheme(level.brightness);
        // As the scheme's refresh tells every host-look widget.
        QEvent change(QEvent::ApplicationPaletteChange);
        // sendEvent delivers at once, so the new background can be read on the next line; a posted
        // event would need the event loop.
        QCoreApplication::sendEvent(&area, &change);
        const QColor shown = area.background().color();
        const double k = contrast(shown, S::BackgroundColor);
        // Two conditions: the luminance test gives the direction, which a contrast ratio alone
        // does not tell, and the bound of 2.0 keeps the area a shade of the panel rather than a
        // stark block.
        QVERIFY2(luminance(shown) < luminance(S::BackgroundColor) && k < 2.0,
            qPrintable(QString::fromLatin1(level.name) + ": " + shown.name()));
        QCOMPARE(chosen.background(), own);
    }
    for (QMdiArea *mdi : {&area, &chosen})
        mdi->setStyle(nullptr);
}

void TestSchemeContrast::rowFocusFrameOfTreeView_data()
{
    QTest::addColumn<bool>("fusion");
    QTest::newRow("host look") << false;
    QTest::newRow("fusion") << true;
}

void TestSchemeContrast::rowFocusFrameOfTreeView()
{
    // A tree whose focus covers all columns draws the row's focus frame without naming itself.
    QFETCH(bool, fusion);
    QtManager::SetupUIColorScheme(1.0);
    const auto style = makeStyle(fusion);
    // Two columns, so that a frame around the whole row is wider than the first cell. The view
    // does not own the model, which is declared first and so outlives it.
    QStandardItemModel model(3, 2);
    QTreeView tree;
    tree.setStyle(style.get());
    tree.setPalette(fusion ? style->standardPalette() : S::ItemViewPalette);
    tree.setModel(&model);
    tree.setAllColumnsShowFocus(true);
    // Without root decoration no space is kept for branch arrows, so the row's cells start at the
    // left edge.
    tree.setRootIsDecorated(false);
    tree.resize(200, 120);
    tree.show();
    // The focus frame is drawn only for a view with focus in an active window, so unlike the other
    // widgets here this one is really shown and activated.
    QApplication::setActiveWindow(&tree);
    tree.setFocus();
    QVERIFY(QTest::qWaitForWindowActive(&tree));
    tree.setCurrentIndex(model.index(1, 0));
    // setCurrentIndex also selects the row, and the selection's fill would hide the plain base
    // colour. Clearing the selection leaves the current index, and with it the focus frame, in
    // place.
    tree.selectionModel()->clearSelection();
    // The viewport is grabbed rather than the tree, because visualRect uses viewport coordinates
    // and the header would shift the rows.
    const QImage image = tree.viewport()->grab().toImage();
    const QRect row = tree.visualRect(model.index(1, 0));
    const QColor base = pixel(image, row.center().x(), row.center().y());
    // The frame's top edge runs along the row, far from the first column's text.
    const QRect edge(row.left() + 2, row.top(), tree.viewport()->width() - 4, 1);
    const double k = strongestContrast(image, edge, base);
    QVERIFY2(k >= 1.5, qPrintable(QString::number(k)));
    // Detached before the locals are destroyed, so the tree no longer refers to the borrowed
    // style.
    tree.setStyle(nullptr);
}

QTEST_MAIN(TestSchemeContrast)
#include "tst_schemecontrast.moc"
