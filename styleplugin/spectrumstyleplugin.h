// The host look as a Qt style plugin: any Qt 5 program started with "-style spectrum" (or with
// QT_STYLE_OVERRIDE=spectrum) and Qt Designer's preview draw their widgets with QSpectrumStyle.
#pragma once

#include <QtWidgets/QStylePlugin>

namespace ZOVEKQtManager {

class SpectrumStylePlugin : public QStylePlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QStyleFactoryInterface_iid FILE "spectrum.json")

public:
    // A new QSpectrumStyle for the key "spectrum" (any case), owned by the caller; null for other
    // keys and without a QApplication.
    QStyle *create(const QString &key) override;
};

} // namespace ZOVEKQtManager
