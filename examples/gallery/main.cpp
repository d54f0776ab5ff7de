// The demo host: plays host and plug-in on the simulated desktop with the fake host, and opens a
// plug-in dialog through the library. With --output it writes screenshots without a display.
#include "ZOVEKQtManager.h"
#include "testing/fakehost.h"

#include "controlpages.h"
#include "gallerydialog.h"
#include "galleryhost.h"
#include "iconsheet.h"
#include "livecheck.h"
#include "propertyshots.h"

#include <QtCore/QCommandLineParser>
#include <QtCore/QDir>
#include <QtGui/QShowEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTabWidget>

#include <cstdio>
#include <memory>
#include <vector>

using namespace ZOVEKQtManager;

namespace {

struct Level
{
    const char *name;
    double brightness;
};

// The four brightness levels the colour scheme is anchored at.
const Level AnchorLevels[]
    = {{"light", 1.0}, {"medium-light", 0.502}, {"medium-dark", 0.5}, {"dark", 0.0}};

bool saveImage(const QImage &image, const QString &file)
{
    if (!image.save(file)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(file));
        return false;
    }
    std::printf("%s\n", qPrintable(file));
    return true;
}

// Screenshots are compared pixel for pixel with references: nothing in them may depend on when
// they are taken. Right before a grab, the style is told that each busy bar was hidden, which
// ends its animation, and then no longer watches the bar: unwatched busy bars are drawn at their
// animation's start.
void freezeAnimations(QWidget *dialog)
{
    const QList<QProgressBar *> bars = dialog->findChildren<QProgressBar *>();
    for (QProgressBar *bar : bars) {
        QHideEvent hidden;
        QCoreApplication::sendEvent(bar, &hidden);
        bar->removeEventFilter(bar->style());
    }
}

bool writeScreenshots(const QString &folder, const std::vector<Level> &levels)
{
    QDir().mkpath(folder);
    // A steady text cursor instead of a blinking one.
    QApplication::setCursorFlashTime(0);
    bool written = true;
    for (const Level &level : levels) {
        QtManager::SetupUIColorScheme(level.brightness);
        auto dialog = std::make_unique<GalleryDialog>();
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
        QCoreApplication::processEvents();
        // One screenshot per page of the dialog; the first page's is named after the level alone.
        const QString levelName = QLatin1String(level.name);
        QTabWidget *pages = dialog->findChild<QTabWidget *>();
        const int pageCount = pages ? pages->count() : 1;
        for (int page = 0; page < pageCount; ++page) {
            QString name = QStringLiteral("gallery-") + levelName;
            if (pages && page > 0) {
                pages->setCurrentIndex(page);
                // Each page may mark the widget that shows its focused form.
                if (auto *focus
                    = pages->widget(page)->findChild<QWidget *>(QLatin1String(FocusedWidgetName)))
                    focus->setFocus(Qt::OtherFocusReason);
                QCoreApplication::processEvents();
                name += QLatin1Char('-') + pages->tabText(page).toLower().remove(QLatin1Char('&'));
            }
            freezeAnimations(dialog.get());
            written = saveImage(dialog->grab().toImage(), QDir(folder).filePath(name + ".png"))
                && written;
        }
        written = saveImage(BuiltinIconSheet(),
                      QDir(folder).filePath(QStringLiteral("icons-") + levelName + ".png"))
            && written;
    }
    return written;
}

// The live gallery: the host window with its controls and the plug-in dialog. A change of the
// device pixel ratio ends the event loop; the application is then made again at the new ratio.
int runLiveGallery(testing::FakeHost &host, double brightness, bool check)
{
    int ratio = int(host.uiScale);
    bool rightToLeft = false;
    for (int application = 0;; ++application) {
        // The library computes the ratio from the host's UI scale when it creates the application.
        host.uiScale = ratio;
        QtManager::IncreaseDialogCount();
        int result = 0;
        {
            GalleryHost window(brightness, ratio, rightToLeft);
            window.show();
            if (check)
                CheckLiveControls(&window, application);
            // The host runs the event loop; the library never does.
            result = QApplication::exec();
            brightness = window.brightness();
            ratio = window.requestedRatio();
            rightToLeft = window.rightToLeft();
        }
        QtManager::DecreaseDialogCount();
        if (result != GalleryHost::RestartExitCode)
            return result;
    }
}

} // namespace

int main(int argc, char **argv)
{
    // The host: its basic suite and preferences come from the fake host.
    testing::FakeHost host;
    // This host has no theme colours: the scheme follows its brightness preference.
    host.missingSuites.insert(hostsdk::UIThemeSuiteName);
    QtManager::SetSPBasicSuite(host.basicSuite());

    // Options are read before the library creates the Qt application.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Plug-in dialog gallery on a simulated host"));
    parser.addHelpOption();
    const QCommandLineOption output(QStringLiteral("output"),
        QStringLiteral("Write screenshots into <folder> and exit."), QStringLiteral("folder"));
    const QCommandLineOption brightness(QStringLiteral("brightness"),
        QStringLiteral("Host UI brightness, 0.0 to 1.0."), QStringLiteral("value"));
    const QCommandLineOption ratio(QStringLiteral("ratio"),
        QStringLiteral("Device pixel ratio, 1 or 2 (the host's UI scale)."),
        QStringLiteral("value"));
    const QCommandLineOption propertyShots(QStringLiteral("property-shots"),
        QStringLiteral("Write a small screenshot per look-changing widget property into <folder> "
                       "and exit."),
        QStringLiteral("folder"));
    parser.addOption(output);
    parser.addOption(brightness);
    parser.addOption(ratio);
    const QCommandLineOption checkLive(QStringLiteral("check-live"),
        QStringLiteral("Drive the live gallery's controls, check what they change and exit."));
    parser.addOption(propertyShots);
    parser.addOption(checkLive);
    parser.process(arguments);

    bool brightnessGiven = parser.isSet(brightness);
    const double brightnessValue = parser.value(brightness).toDouble(&brightnessGiven);
    host.brightness = brightnessGiven ? brightnessValue : 1.0;
    host.uiScale = parser.isSet(ratio) && parser.value(ratio).toInt() == 2 ? 2.0 : 1.0;

    if (parser.isSet(propertyShots)) {
        QtManager::IncreaseDialogCount();
        QtManager::UpdateUIColorScheme();
        const bool written = WritePropertyShots(parser.value(propertyShots));
        QtManager::DecreaseDialogCount();
        return written ? 0 : 1;
    }
    if (!parser.isSet(output))
        return runLiveGallery(host, host.brightness, parser.isSet(checkLive));

    QtManager::IncreaseDialogCount();
    int result = 0;
    {
        std::vector<Level> levels;
        if (brightnessGiven)
            levels.push_back({"custom", brightnessValue});
        else
            levels.assign(std::begin(AnchorLevels), std::end(AnchorLevels));
        result = writeScreenshots(parser.value(output), levels) ? 0 : 1;
    }
    QtManager::DecreaseDialogCount();
    return result;
}
