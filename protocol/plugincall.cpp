#include "protocol/plugincall.h"

#include <QtCore/QtGlobal>

#include <stdexcept>

namespace ZOVEKQtManager {

void ReportPluginException(const char *what, std::exception_ptr current) noexcept
{
    // Reporting must not throw either: the message is built from plain strings only.
    try {
        std::rethrow_exception(current);
    } catch (const std::exception &exception) {
        qWarning("ZOVEK Qt manager: a %s threw an exception (%s); it was caught and ignored", what,
            exception.what());
    } catch (...) {
        qWarning("ZOVEK Qt manager: a %s threw an exception; it was caught and ignored", what);
    }
}

} // namespace ZOVEKQtManager
