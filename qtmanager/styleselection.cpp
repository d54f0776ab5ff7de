#include "ZOVEKQtManager.h"

#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleFactory>

namespace ZOVEKQtManager {

QStyle *QtManager::CreateNativeStyleInstance(QObject *parent)
{
    QStyle *style = QStyleFactory::create(QStringLiteral("windowsvista"));
    if (style && parent)
        style->setParent(parent);
    return style;
}

} // namespace ZOVEKQtManager
