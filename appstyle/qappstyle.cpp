#include "appstyle/qappstyle.h"

#include "ZOVEKQtManager.h"

namespace ZOVEKQtManager {

QAppStyle::QAppStyle() : QProxyStyle(static_cast<QStyle *>(nullptr))
{
    if (QStyle *native = QtManager::CreateNativeStyleInstance(nullptr))
        setBaseStyle(native);
}

} // namespace ZOVEKQtManager
