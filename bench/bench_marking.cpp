// A plug-in's dialog of SIZE widgets (1,000 by default) marked for the host look, with the
// library's whole work measured, in the two orders a plug-in may take:
//   after   the dialog is built, then marked, shown and painted;
//   before  the dialog is made and marked, then its widgets are added, and it is shown and
//           painted (the building is measured too);
//   mark    the marking of the built dialog alone.
// The "fusion-" peers do the same in bare Qt with Fusion, ensurePolished taking the marking's
// place.
#include "bench/benchharness.h"

#include "ZOVEKQtManager.h"

#include <QtGui/QImage>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QGridLayout>

#include <memory>

namespace {

constexpr int DefaultWidgets = 1000;

// Rows of the widget kinds that make up size widgets of the application, counted on a dialog that
// nothing has polished yet, so that both looks build the same tree.
int rowsForWidgets(int size)
{
    const int before = QApplication::allWidgets().size();
    QDialog scratch;
    auto *grid = new QGridLayout(&scratch);
    int rows = 0;
    while (QApplication::allWidgets().size() - before < size)
        bench::addWidgetKinds(&scratch, grid, rows++);
    return rows;
}

void addRows(QDialog *dialog, int rows)
{
    auto *grid = new QGridLayout(dialog);
    for (int row = 0; row < rows; ++row)
        bench::addWidgetKinds(dialog, grid, row);
}

void mark(QDialog *dialog, bool host)
{
    if (host)
        ZOVEKQtManager::QtManager::MakeDVAStyleAware(dialog, true);
    else
        dialog->ensurePolished();
}

} // namespace

int main(int argc, char **argv)
{
    const bench::Arguments arguments = bench::parseArguments(argc, argv, DefaultWidgets,
        {QStringLiteral("host-after"), QStringLiteral("fusion-after"),
            QStringLiteral("host-before"), QStringLiteral("fusion-before"),
            QStringLiteral("host-mark"), QStringLiteral("fusion-mark")});
    const bool host = arguments.mode.startsWith(QLatin1String("host"));
    const bool before = arguments.mode.endsWith(QLatin1String("before"));
    const bool markOnly = arguments.mode.endsWith(QLatin1String("mark"));
    bench::Application application(host, QStringLiteral("fusion"));
    const int rows = rowsForWidgets(arguments.size);
    std::unique_ptr<QDialog> dialog;
    QImage target;
    const auto prepare = [&] {
        dialog.reset();
        QCoreApplication::processEvents();
        if (before)
            return;
        dialog = std::make_unique<QDialog>();
        addRows(dialog.get(), rows);
    };
    bench::measure(arguments, prepare, [&] {
        if (before) {
            dialog = std::make_unique<QDialog>();
            mark(dialog.get(), host);
            addRows(dialog.get(), rows);
        } else {
            mark(dialog.get(), host);
        }
        if (markOnly)
            return;
        dialog->show();
        QCoreApplication::processEvents();
        // The first paint of the whole dialog, whether or not the platform asked for one yet.
        bench::paintWhole(dialog.get(), &target, arguments.ratio);
    });
    dialog.reset();
    return 0;
}
