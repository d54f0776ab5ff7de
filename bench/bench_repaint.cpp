// Full repaint of a 900 x 900 dialog holding SIZE copies (4 by default) of the thirteen widget
// kinds, under the host look or a bare Qt style, at the device pixel ratio RATIO (1 by default).
#include "bench/benchharness.h"

#include <QtGui/QImage>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QGridLayout>

#include <memory>

namespace {

constexpr int DialogSide = 900;
constexpr int DefaultCopies = 4;

} // namespace

int main(int argc, char **argv)
{
    const bench::Arguments arguments = bench::parseArguments(argc, argv, DefaultCopies,
        {QStringLiteral("host"), QStringLiteral("fusion"), QStringLiteral("windows"),
            QStringLiteral("common"), QStringLiteral("breeze"), QStringLiteral("blank")});
    const bool host = arguments.mode == QLatin1String("host");
    bench::Application application(host, host ? QString() : arguments.mode);
    if (!application.ready())
        return bench::Unavailable;
    {
        auto dialog = std::make_unique<QDialog>();
        auto *grid = new QGridLayout(dialog.get());
        for (int copy = 0; copy < arguments.size; ++copy)
            bench::addWidgetKinds(dialog.get(), grid, copy);
        bench::makeHostLook(dialog.get(), host);
        dialog->setFixedSize(DialogSide, DialogSide);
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
