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
    friend void ReloadPaintResources();

    // Loads the style's icons and the busy-bar texture of the colour scheme.
    void ensurePaintResources() const;

    bool primary;
};

// The one shared style, constructed without parent on first use.
QSpectrumStyle *GetPrimaryStyle();
// Reloads the painting resources after a scheme change (through the primary style).
void ReloadPaintResources();
// A new plug-in (non-primary) instance.
QSpectrumStyle *CreateStyleInstance();

} // namespace ZOVEKQtManager
