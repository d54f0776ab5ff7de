// Light to dark and back again over a dialog of SIZE widgets (1,000 by default): the library's
// scheme refresh of host-look widgets, or QApplication::setPalette on the same tree in bare Qt.
#include "bench/benchharness.h"

#include "ZOVEKQtManager.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QVBoxLayout>

#include <memory>

namespace {

constexpr int DefaultWidgets = 1000;
constexpr int RowHeight = 24;

QPalette barePalette(int background, int text)
{
    QPalette palette {QColor(background, background, background)};
    palette.setColor(QPalette::WindowText, QColor(text, text, text));
    palette.setColor(QPalette::Text, QColor(text, text, text));
    palette.setColor(QPalette::ButtonText, QColor(text, text, text));
    return palette;
}

} // namespace

int main(int argc, char **argv)
{
    const bench::Arguments arguments = bench::parseArguments(
        argc, argv, DefaultWidgets, {QStringLiteral("host"), QStringLiteral("bare")});
    const bool host = arguments.mode == QLatin1String("host");
    bench::Application application(host, QStringLiteral("fusion"));
    {
        auto dialog = std::make_unique<QDialog>();
        // Rows of the widget kinds in panels without layouts, until the application holds SIZE
        // widgets (combo boxes bring their popups).
        for (int row = 0; QApplication::allWidgets().size() < arguments.size; ++row) {
            auto *panel = new QWidget(dialog.get());
            panel->setGeometry(0, row * RowHeight, 900, RowHeight);
            bench::addWidgetKinds(panel, nullptr, row);
        }
        std::printf("widgets %d\n", QApplication::allWidgets().size());
        bench::makeHostLook(dialog.get(), host);
        dialog->show();
        QCoreApplication::processEvents();
        const QPalette dark = barePalette(50, 204);
        const QPalette light = barePalette(240, 41);
        bench::measure(
            arguments, [] { QCoreApplication::processEvents(); },
            [&] {
                if (host) {
                    ZOVEKQtManager::QtManager::SetupUIColorScheme(0.0);
                    ZOVEKQtManager::QtManager::SetupUIColorScheme(1.0);
                } else {
                    QApplication::setPalette(dark);
                    QApplication::setPalette(light);
                }
            });
    }
    return 0;
}
