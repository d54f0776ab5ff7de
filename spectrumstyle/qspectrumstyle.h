// The host-look widget style.
#pragma once

#include <QtWidgets/QCommonStyle>

namespace ZOVEKQtManager {

class QSpectrumStyle : public QCommonStyle
{
    Q_OBJECT

public:
    explicit QSpectrumStyle(bool primary);
    ~QSpectrumStyle() override;

    bool isPrimary() const { return primary; }

private:
    bool primary;
};

// The one shared style, constructed without parent on first use.
QSpectrumStyle *GetPrimaryStyle();
// A new plug-in (non-primary) instance.
QSpectrumStyle *CreateStyleInstance();

} // namespace ZOVEKQtManager
