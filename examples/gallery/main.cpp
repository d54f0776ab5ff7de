// The demo host: plays host and plug-in on the simulated desktop with the fake host, and opens a
// plug-in dialog through the library. With --output it writes screenshots without a display.
#include "ZOVEKQtManager.h"
#include "testing/fakehost.h"

#include "controlpages.h"
#include "gallerydialog.h"

#include <QtCore/QCommandLineParser>
#include <QtCore/QDir>
#include <QtWidgets/QApplication>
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
const Level kAnchorLevels[]
    = {{"light", 1.0}, {"medium-light", 0.502}, {"medium-dark", 0.5}, {"dark", 0.0}};

// One screenshot per further tab page, each with its marked widget focused.
bool writePageScreenshots(QWidget *dialog, const QString &folder, const QString &level)
{
    auto *tabs = dialog->findChild<QTabWidget *>();
    if (!tabs)
        return true;
    bool written = true;
    QApplication::setActiveWindow(dialog);
    for (int index = 1; index < tabs->count(); ++index) {
        tabs->setCurrentIndex(index);
        if (auto *focus
            = tabs->widget(index)->findChild<QWidget *>(QLatin1String(FocusedWidgetName)))
            focus->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
        const QString file = QDir(folder).filePath(
            QStringLiteral("gallery-%1-%2.png").arg(level, tabs->tabText(index).toLower()));
        if (!dialog->grab().save(file)) {
            std::fprintf(stderr, "could not write %s\n", qPrintable(file));
            written = false;
        } else {
            std::printf("%s\n", qPrintable(file));
        }
    }
    tabs->setCurrentIndex(0);
    return written;
}

bool writeScreenshots(const QString &folder, const std::vector<Level> &levels)
{
    QDir().mkpath(folder);
    bool written = true;
    for (const Level &level : levels) {
        QtManager::SetupUIColorScheme(level.brightness);
        auto dialog = std::make_unique<GalleryDialog>();
        dialog->show();
        QCoreApplication::processEvents();
        const QString file = QDir(folder).filePath(
            QStringLiteral("gallery-%1.png").arg(QLatin1String(level.name)));
        if (!dialog->grab().save(file)) {
            std::fprintf(stderr, "could not write %s\n", qPrintable(file));
            written = false;
        } else {
            std::printf("%s\n", qPrintable(file));
        }
        written = writePageScreenshots(dialog.get(), folder, QLatin1String(level.name)) && written;
    }
    return written;
}

} // namespace

int main(int argc, char **argv)
{
    // The host: its basic suite and preferences come from the fake host.
    testing::FakeHost host;
    // This host has no theme colours: the scheme follows its brightness preference.
    host.missingSuites.insert(hostsdk::kUIThemeSuite);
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
    parser.addOption(output);
    parser.addOption(brightness);
    parser.process(arguments);

    bool brightnessGiven = parser.isSet(brightness);
    const double brightnessValue = parser.value(brightness).toDouble(&brightnessGiven);
    host.brightness = brightnessGiven ? brightnessValue : 1.0;

    QtManager::IncreaseDialogCount();
    int result = 0;
    if (parser.isSet(output)) {
        std::vector<Level> levels;
        if (brightnessGiven)
            levels.push_back({"custom", brightnessValue});
        else
            levels.assign(std::begin(kAnchorLevels), std::end(kAnchorLevels));
        result = writeScreenshots(parser.value(output), levels) ? 0 : 1;
    } else {
        QtManager::UpdateUIColorScheme();
        GalleryDialog dialog;
        dialog.show();
        // The host runs the event loop; the library never does.
        result = QApplication::exec();
    }
    QtManager::DecreaseDialogCount();
    return result;
}
