// Full repaint of a dialog of SIZE widgets (60 by default) as a plug-in builds one, at its own
// size, under the host look or bare Qt's Fusion, at the device pixel ratio RATIO (1 by default).
#include "bench/benchharness.h"

#include <QtGui/QImage>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>

#include <memory>

namespace {

constexpr int DefaultWidgets = 60;

} // namespace

int main(int argc, char **argv)
{
    const bench::Arguments arguments = bench::parseArguments(
        argc, argv, DefaultWidgets, {QStringLiteral("host"), QStringLiteral("fusion")});
    const bool host = arguments.mode == QLatin1String("host");
    bench::Application application(host, QStringLiteral("fusion"));
    {
        auto dialog = std::make_unique<QDialog>();
        bench::addDialogWidgets(dialog.get(), arguments.size);
        bench::makeHostLook(dialog.get(), host);
        dialog->show();
        QCoreApplication::processEvents();

        QImage target;
        // The first paint fills the font and pixmap caches; the repaints measured are warm.
        bench::paintWhole(dialog.get(), &target, arguments.ratio);
        bench::measure(
            arguments, nullptr, [&] { bench::paintWhole(dialog.get(), &target, arguments.ratio); });
    }
    return 0;
}
