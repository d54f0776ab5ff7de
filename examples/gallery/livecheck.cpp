/*
 * Operates the gallery's controls from inside its event loop and prints a line per check. A run
 * spans two applications: the first tests brightness, direction and comparison, then selects ratio
 * 2, which ends its loop with the restart code. The second confirms that the ratio changed and the
 * brightness was kept, and its exit code is the result. The brightness check must leave the dark
 * level set for this.
 */
#include "livecheck.h"

#include "gallerydialog.h"
#include "galleryhost.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTabWidget>

#include <cstdio>

namespace {

constexpr int Failed = 1;
constexpr int DoubleRatio = 2;
// Panel backgrounds of the anchor buttons, in their order: light, medium light, medium dark, dark.
constexpr int AnchorBackgrounds[] = {240, 184, 83, 50};

// Callers write expect(...) && held, with the call first, so that later checks still run and print
// after a failure.
bool expect(bool condition, const char *what)
{
    std::printf("%s: %s\n", condition ? "ok" : "FAILED", what);
    return condition;
}

// The host window must hold a T of this name: callers use the pointer directly.
template<typename T>
T *control(GalleryHost *window, const char *name)
{
    return window->findChild<T *>(QLatin1String(name));
}

bool checkBrightness(GalleryHost *window)
{
    bool held = true;
    const QList<QPushButton *> anchors
        = window->findChildren<QPushButton *>(QLatin1String(AnchorControlName));
    held
        = expect(anchors.size() == int(std::size(AnchorBackgrounds)), "four anchor levels") && held;
    // Bounded by both sizes, so a wrong number of buttons is reported above without reading past
    // the expected values.
    for (int i = 0; i < anchors.size() && i < int(std::size(AnchorBackgrounds)); ++i) {
        // click() runs the connected slots before it returns, so the palettes can be compared
        // straight away.
        anchors[i]->click();
        const int grey = AnchorBackgrounds[i];
        // Pushed by the scheme refresh, without a new dialog: the dialog and a field inside it.
        auto *field = window->pluginDialog()->findChild<QLineEdit *>();
        held = expect(window->pluginDialog()->palette().color(QPalette::Window)
                       == QColor(grey, grey, grey),
                   qPrintable(QStringLiteral("background %1 after \"%2\"")
                                  .arg(grey)
                                  .arg(anchors[i]->text())))
            && held;
        held = expect(field && field->palette().color(QPalette::Window) == QColor(grey, grey, grey),
                   "the scheme reaches the dialog's widgets")
            && held;
    }
    return held;
}

// Switches the box on and off again, which leaves the dialog left-to-right for the checks that
// follow.
bool checkDirection(GalleryHost *window)
{
    control<QCheckBox>(window, DirectionControlName)->setChecked(true);
    const bool held
        = expect(window->pluginDialog()->layoutDirection() == Qt::RightToLeft, "right to left");
    control<QCheckBox>(window, DirectionControlName)->setChecked(false);
    return expect(window->pluginDialog()->layoutDirection() == Qt::LeftToRight, "left to right")
        && held;
}

bool checkComparison(GalleryHost *window)
{
    QTabWidget *pages = window->pluginDialog()->findChild<QTabWidget *>();
    // The last page is selected first: a new dialog opens on page 0, so only a copied index can
    // match.
    pages->setCurrentIndex(pages->count() - 1);
    control<QCheckBox>(window, CompareControlName)->setChecked(true);
    GalleryDialog *comparison = window->comparisonDialog();
    bool held = expect(comparison && comparison->isVisible(), "the comparison is shown");
    if (!comparison)
        return false;
    auto *field = comparison->findChild<QLineEdit *>();
    // QStyleFactory names a style object after its key in lower case, which identifies Fusion
    // here.
    held = expect(field && field->style()->objectName() == QLatin1String("fusion"),
               "its widgets are drawn by Fusion")
        && held;
    QTabWidget *comparedPages = comparison->findChild<QTabWidget *>();
    held = expect(comparedPages->currentIndex() == pages->currentIndex(), "on the same page")
        && held;
    pages->setCurrentIndex(0);
    held = expect(comparedPages->currentIndex() == 0, "following the dialog's page") && held;
    // Unchecking deletes the comparison, so the pointers into it must not be used after this.
    control<QCheckBox>(window, CompareControlName)->setChecked(false);
    return expect(!window->comparisonDialog(), "the comparison is closed") && held;
}

} // namespace

void CheckLiveControls(GalleryHost *window, int applicationNumber)
{
    // The zero timer fires once the event loop runs, which is needed because exit() has no effect
    // before that. With the window as context, the call is dropped if the window is gone.
    QTimer::singleShot(0, window, [window, applicationNumber]() {
        if (applicationNumber == 0) {
            bool held = expect(qApp->devicePixelRatio() == 1.0, "ratio 1 at first");
            held = checkBrightness(window) && held;
            held = checkDirection(window) && held;
            held = checkComparison(window) && held;
            if (!held) {
                QCoreApplication::exit(Failed);
                return;
            }
            // Leaves the dark level set: the next application must keep it.
            control<QComboBox>(window, RatioControlName)->setCurrentIndex(1);
            // The ratio box has already told the loop to exit for the restart; the checks below
            // belong to the next application.
            return;
        }
        bool held = expect(qApp->devicePixelRatio() == DoubleRatio, "ratio 2 after the restart");
        // Index 3 is the dark anchor. Its level 0 was handed over as 0.5 / 255, about 0.002, which
        // truncates to level 0 again.
        held = expect(window->pluginDialog()->palette().color(QPalette::Window)
                       == QColor(AnchorBackgrounds[3], AnchorBackgrounds[3], AnchorBackgrounds[3]),
                   "the brightness kept over the restart")
            && held;
        QCoreApplication::exit(held ? 0 : Failed);
    });
}
