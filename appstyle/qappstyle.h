// The style of the Qt application: hands host-look widgets to QSpectrumStyle and gives all
// other widgets the native look.
#pragma once

#include <QtWidgets/QProxyStyle>

namespace ZOVEKQtManager {

class QAppStyle : public QProxyStyle
{
    Q_OBJECT

public:
    QAppStyle();
};

} // namespace ZOVEKQtManager
