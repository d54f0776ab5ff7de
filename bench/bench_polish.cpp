// Polish, show and first paint of a dialog of SIZE widgets (1,000 by default) in a grid of the
// thirteen widget kinds, under the host look or bare Qt's Fusion.
#include "bench/benchharness.h"

#include <QtGui/QImage>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QGridLayout>

#include <memory>

namespace {

constexpr int DefaultWidgets = 1000;

} // namespace

int main(int argc, char **argv)
{
    const bench::Arguments arguments = bench::parseArguments(
        argc, argv, DefaultWidgets, {QStringLiteral("host"), QStringLiteral("fusion")});
    const bool host = arguments.mode == QLatin1String("host");
    bench::Application application(host, QStringLiteral("fusion"));
    std::unique_ptr<QDialog> dialog;
    QImage target;
    const auto build = [&] {
        dialog.reset();
        QCoreApplication::processEvents();
        const int before = QApplication::allWidgets().size();
        dialog = std::make_unique<QDialog>();
        auto *grid = new QGridLayout(dialog.get());
        for (int row = 0; QApplication::allWidgets().size() - before < arguments.size; ++row)
            bench::addWidgetKinds(dialog.get(), grid, row);
        bench::makeHostLook(dialog.get(), host);
    };
    bench::measure(arguments, build, [&] {
        dialog->show();
        QCoreApplication::processEvents();
        // The first paint of the whole dialog, whether or not the platform asked for one yet.
        target = QImage(dialog->size(), QImage::Format_ARGB32_Premultiplied);
        dialog->render(&target);
    });
    dialog.reset();
    return 0;
}
