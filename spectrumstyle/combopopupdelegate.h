// The item delegate that QSpectrumStyle sets on the list view of every combo-box popup.
#pragma once

#include "spectrumstyle/qspectrumstyle.h"

#include <QtWidgets/QItemDelegate>

namespace ZOVEKQtManager {

// For now it draws as QItemDelegate.
class QSpectrumStyle::ComboPopupDelegate : public QItemDelegate
{
public:
    explicit ComboPopupDelegate(QObject *parent) : QItemDelegate(parent) { }
};

} // namespace ZOVEKQtManager
