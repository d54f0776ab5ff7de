// A program's start from nothing to the first fully painted dialog of SIZE widgets (60 by
// default): the library's application, the dialog marked for the host look, shown and painted;
// or a bare QApplication with Fusion and the same dialog. The measured region begins before the
// application exists. Only the first run of a process is cold, so a process makes one run
// whatever REPEATS says; tools/run-benchmarks.sh takes the median over processes.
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
    bench::Arguments arguments = bench::parseArguments(
        argc, argv, DefaultWidgets, {QStringLiteral("host"), QStringLiteral("fusion")});
    arguments.repeats = 1;
    const bool host = arguments.mode == QLatin1String("host");
    std::unique_ptr<bench::Application> application;
    std::unique_ptr<QDialog> dialog;
    QImage target;
    bench::measure(arguments, nullptr, [&] {
        application = std::make_unique<bench::Application>(host, QStringLiteral("fusion"));
        dialog = std::make_unique<QDialog>();
        bench::addDialogWidgets(dialog.get(), arguments.size);
        bench::makeHostLook(dialog.get(), host);
        dialog->show();
        QCoreApplication::processEvents();
        bench::paintWhole(dialog.get(), &target, arguments.ratio);
    });
    dialog.reset();
    return 0;
}
