// An example plug-in: the host calls its entry function (examplehost.h); its one command opens a
// modal dialog in the host look through the library.
#include "exampledialog.h"

#include <ZOVEKQtManager.h>
#include <examplehost.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QTimer>

#include <cstdio>
#include <cstring>

using ZOVEKQtManager::QtManager;

namespace {

constexpr int Failed = 1;

int runDialog(int closeAfterMilliseconds)
{
    // The library creates the Qt application on the first increase: before the first widget.
    QtManager::IncreaseDialogCount();
    // A parent that makes the dialog modal over the host's windows and asks for the host look.
    auto *dialog = new ExampleDialog(QtManager::GetModalDialogParent(nullptr, true));
    if (closeAfterMilliseconds >= 0)
        QTimer::singleShot(closeAfterMilliseconds, dialog, &QDialog::accept);
    const int result = dialog->exec();
    const QColor background = dialog->palette().color(QPalette::Window);
    std::printf(
        "dialog background: %d %d %d\n", background.red(), background.green(), background.blue());
    // Qt objects go through the event loop, never deleted from inside their own signals.
    dialog->deleteLater();
    // Everything of the plug-in must be gone before the last decrease destroys the application;
    // the host's event loop would run the deletion later, so it is run here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QtManager::DecreaseDialogCount();
    return result == QDialog::Accepted ? 0 : Failed;
}

} // namespace

extern "C" Q_DECL_EXPORT int ZovekExamplePluginMain(
    SPBasicSuite *basic, const char *selector, int closeAfterMilliseconds)
{
    if (std::strcmp(selector, StartupSelector) == 0) {
        // Before anything else: the library reaches the host through this suite.
        QtManager::SetSPBasicSuite(basic);
        return 0;
    }
    if (std::strcmp(selector, DialogSelector) == 0)
        return runDialog(closeAfterMilliseconds);
    if (std::strcmp(selector, ShutdownSelector) == 0)
        return 0;
    return Failed;
}
