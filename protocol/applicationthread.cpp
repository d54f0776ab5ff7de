/*
 * Compares the current thread with the one the application object belongs to, so that entry points
 * can turn a foreign call away before it touches any widget.
 */
#include "protocol/applicationthread.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QThread>

namespace ZOVEKQtManager {

bool OnApplicationThread()
{
    const QCoreApplication *application = QCoreApplication::instance();
    return !application || application->thread() == QThread::currentThread();
}

bool AcceptOnApplicationThread(const char *function)
{
    // Nothing is logged on the accepted path.
    if (OnApplicationThread())
        return true;
    WarnForeignThread(function);
    return false;
}

void WarnForeignThread(const char *function)
{
    qWarning("ZOVEKQtManager: %s refused: called from a thread other than the host's "
             "user-interface thread",
        function);
}

} // namespace ZOVEKQtManager
