/*
 * Connects a panel of controls to the library's colour scheme and to a plug-in dialog that the
 * panel owns. The constructor applies the starting state first and connects the signals
 * afterwards; from then on each control calls its own slot. The comparison dialog exists only
 * while its box is checked. A new device pixel ratio cannot be applied in place: the window stores
 * it and ends the event loop, and the caller reads brightness(), requestedRatio() and
 * rightToLeft() to build the next window.
 */
#include "galleryhost.h"

#include "ZOVEKQtManager.h"
#include "gallerydialog.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

using ZOVEKQtManager::QtManager;

namespace {

// The slider runs over the host's brightness levels g = 0 to 255 (brightness g / 255).
constexpr int BrightestLevel = 255;
// Half a level: the scheme truncates brightness × 255, so a level's brightness lies mid-level.
constexpr double MidLevel = 0.5;
// Pixels left free between the dialog and the windows placed below and beside it.
constexpr int WindowGap = 12;
// The entries of the ratio box are filled from this array, and requestRatio() uses the box's index
// to look up the value, so both must keep the same order.
const int Ratios[] = {1, 2};

// The background is only text for the label; changing it here does not change the scheme.
struct AnchorLevel
{
    const char *name;
    int level;
    int background;
};

// The four levels the scheme is anchored at, and the panel background each gives.
constexpr AnchorLevel Anchors[]
    = {{"Light", 255, 240}, {"Medium light", 128, 184}, {"Medium dark", 127, 83}, {"Dark", 0, 50}};

// Out-of-range input is clamped, and a NaN fails the first comparison and gives 0. The cast
// truncates: 0.5 × 255 = 127.5 becomes 127, while 0.502 × 255 = 128.01 becomes 128, the two middle
// anchors.
int levelOf(double brightness)
{
    const double clamped = brightness > 0.0 ? (brightness < 1.0 ? brightness : 1.0) : 0.0;
    return static_cast<int>(clamped * BrightestLevel);
}

// Level 128 gives "128: Medium light (background 184)"; a level between the anchors, such as 100,
// gives just "100".
QString levelText(int level)
{
    for (const AnchorLevel &anchor : Anchors) {
        if (anchor.level == level)
            return QStringLiteral("%1: %2 (background %3)")
                .arg(level)
                .arg(QLatin1String(anchor.name))
                .arg(anchor.background);
    }
    return QString::number(level);
}

// The palettes the host look gave the widgets go too: they inherit the root's again.
void setStyleOnTree(QWidget *root, QStyle *style)
{
    // A widget with a style of its own does not take its parent's, so the style is set on each
    // child as well. setStyle() takes no ownership: the style must outlive the tree.
    root->setStyle(style);
    root->setPalette(style->standardPalette());
    const QList<QWidget *> children = root->findChildren<QWidget *>();
    for (QWidget *child : children) {
        child->setStyle(style);
        child->setPalette(QPalette());
    }
}

// Direct children are found before deeper ones, so the dialog's own tab widget wins over one
// nested in a page.
QTabWidget *pagesOf(QWidget *dialog)
{
    return dialog->findChild<QTabWidget *>();
}

} // namespace

GalleryHost::GalleryHost(double brightness, int ratio, bool rightToLeft)
    : ratio(ratio), dialog(std::make_unique<GalleryDialog>())
{
    setWindowTitle(QStringLiteral("Gallery host"));
    auto *form = new QFormLayout(this);

    brightnessSlider = new QSlider(Qt::Horizontal);
    brightnessSlider->setObjectName(QLatin1String(BrightnessControlName));
    brightnessSlider->setRange(0, BrightestLevel);
    brightnessSlider->setMinimumWidth(BrightestLevel);
    levelLabel = new QLabel;
    form->addRow(QStringLiteral("Brightness:"), brightnessSlider);
    form->addRow(QString(), levelLabel);
    auto *anchors = new QHBoxLayout;
    for (const AnchorLevel &anchor : Anchors) {
        auto *button = new QPushButton(QLatin1String(anchor.name));
        // The buttons share one name. The live check collects them by it and relies on their being
        // created in the order of Anchors.
        button->setObjectName(QLatin1String(AnchorControlName));
        const int level = anchor.level;
        // The button only moves the slider; the slider's valueChanged signal does the rest.
        // Clicking the level already set therefore changes nothing.
        connect(button, &QPushButton::clicked, brightnessSlider,
            [this, level]() { brightnessSlider->setValue(level); });
        anchors->addWidget(button);
    }
    form->addRow(QStringLiteral("Anchor levels:"), anchors);

    directionBox = new QCheckBox(QStringLiteral("Right to left"));
    directionBox->setObjectName(QLatin1String(DirectionControlName));
    form->addRow(QString(), directionBox);

    ratioBox = new QComboBox;
    ratioBox->setObjectName(QLatin1String(RatioControlName));
    for (int each : Ratios)
        ratioBox->addItem(QString::number(each));
    // A ratio other than 2 selects the first entry.
    ratioBox->setCurrentIndex(ratio == Ratios[1] ? 1 : 0);
    ratioBox->setToolTip(QStringLiteral("Starts the library's application again at this ratio"));
    form->addRow(QStringLiteral("Device pixel ratio:"), ratioBox);

    auto *compareBox = new QCheckBox(QStringLiteral("Compare with Fusion"));
    compareBox->setObjectName(QLatin1String(CompareControlName));
    form->addRow(QString(), compareBox);

    // The signals are not connected yet, so the state is applied by direct calls. This also covers
    // level 0, the slider's initial value, for which setValue() would emit nothing.
    brightnessSlider->setValue(levelOf(brightness));
    applyBrightness(brightnessSlider->value());
    directionBox->setChecked(rightToLeft);
    applyDirection(rightToLeft);
    connect(brightnessSlider, &QSlider::valueChanged, this, &GalleryHost::applyBrightness);
    connect(directionBox, &QCheckBox::toggled, this, &GalleryHost::applyDirection);
    connect(ratioBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        &GalleryHost::requestRatio);
    connect(compareBox, &QCheckBox::toggled, this, &GalleryHost::showComparison);

    // The dialog is shown before its frame is measured, so that this window can be placed under
    // it.
    dialog->show();
    move(dialog->frameGeometry().left(), dialog->frameGeometry().bottom() + WindowGap);
}

// Defined here because the unique_ptr members need the complete GalleryDialog, which the header
// only forward-declares.
GalleryHost::~GalleryHost() = default;

// The result survives a round trip through levelOf(): level 127 gives 127.5 / 255 = 0.5 and comes
// back as 127. Level 255 gives slightly more than 1, which the clamp there turns back into 255.
double GalleryHost::brightness() const
{
    return (brightnessSlider->value() + MidLevel) / BrightestLevel;
}

bool GalleryHost::rightToLeft() const
{
    return directionBox->isChecked();
}

void GalleryHost::applyBrightness(int level)
{
    // The library rebuilds the scheme and pushes it to every host-look widget.
    QtManager::SetupUIColorScheme((level + MidLevel) / BrightestLevel);
    levelLabel->setText(levelText(level));
}

void GalleryHost::applyDirection(bool rightToLeft)
{
    const Qt::LayoutDirection direction = rightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
    dialog->setLayoutDirection(direction);
    if (comparison)
        comparison->setLayoutDirection(direction);
}

void GalleryHost::requestRatio(int index)
{
    // Stored before the loop is told to end, because the caller reads requestedRatio() once exec()
    // has returned.
    ratio = Ratios[index];
    // The ratio is fixed when the library creates its application: main() starts it again.
    QCoreApplication::exit(RestartExitCode);
}

void GalleryHost::showComparison(bool shown)
{
    if (!shown) {
        // Deleting the dialog also drops the page connections made below. The Fusion style is kept
        // for the next comparison.
        comparison.reset();
        return;
    }
    // Created once and reused. The member is declared before the comparison, so it is destroyed
    // after the widgets that point to it.
    if (!fusion)
        fusion.reset(QStyleFactory::create(QStringLiteral("fusion")));
    // The same dialog outside the host look, every widget in Fusion with Fusion's palette.
    comparison = std::make_unique<GalleryDialog>();
    comparison->setWindowTitle(QStringLiteral("Plug-in dialog under Fusion"));
    // The dialog's constructor has turned the host look on; it is turned off before Fusion's style
    // and palette go onto the widgets.
    QtManager::MakeDVAStyleAware(comparison.get(), false);
    setStyleOnTree(comparison.get(), fusion.get());
    comparison->setLayoutDirection(dialog->layoutDirection());
    QTabWidget *pages = pagesOf(dialog.get());
    QTabWidget *comparedPages = pagesOf(comparison.get());
    if (pages && comparedPages) {
        // The pages are matched before connecting. The two-way connection does not loop:
        // currentChanged is emitted only on a real change, so the echo back to the first dialog
        // ends there.
        comparedPages->setCurrentIndex(pages->currentIndex());
        connect(pages, &QTabWidget::currentChanged, comparedPages, &QTabWidget::setCurrentIndex);
        connect(comparedPages, &QTabWidget::currentChanged, pages, &QTabWidget::setCurrentIndex);
    }
    comparison->move(dialog->frameGeometry().right() + WindowGap, dialog->frameGeometry().top());
    comparison->show();
}
