// What the host look does for widgets under a style sheet of their own: Qt's style-sheet style
// hands the host look what the sheet does not change, and a few of its answers assume a look
// that the host look is not.
#include "spectrumstyle/qspectrumstyle.h"

#include "colorscheme/uicolorscheme.h"

#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QWidget>

#include <algorithm>

namespace ZOVEKQtManager {

namespace {

using S = UIColorScheme;

// A sheet's button background under the mouse and pressed, as the scheme's own fills step.
constexpr int SheetButtonHoverLighter = 106;
constexpr int SheetButtonPressedDarker = 115;

} // namespace

QColor QSpectrumStyle::styleSheetButtonFill(const QStyleOption *option, const QWidget *widget)
{
    // A sheet's background reaches the host look as the option's button colour; a button whose
    // sheet sets none still shows the scheme's colour or Qt's application colour there.
    if (!widget || !widget->testAttribute(Qt::WA_StyleSheet) || !(option->state & State_Enabled))
        return QColor();
    const QColor own = option->palette.color(QPalette::Active, QPalette::Button);
    if (own == S::BackgroundColor || own == QApplication::palette(widget).color(QPalette::Button))
        return QColor();
    if (option->state & (State_Sunken | State_On))
        return own.darker(SheetButtonPressedDarker);
    if (option->state & State_MouseOver)
        return own.lighter(SheetButtonHoverLighter);
    return own;
}

void QSpectrumStyle::keepSpinFieldBesideButtons(QObject *object)
{
    auto *edit = qobject_cast<QLineEdit *>(object);
    auto *spin = edit ? qobject_cast<QAbstractSpinBox *>(edit->parentWidget()) : nullptr;
    if (!spin || !spin->testAttribute(Qt::WA_StyleSheet)
        || qobject_cast<QSpectrumStyle *>(spin->style()))
        return;
    // A sheet with padding or a border lays the field out itself and keeps room for the buttons
    // at the trailing side, while the host look puts them at the leading side: the field is
    // moved back beside them, by the room the sheet kept.
    QStyleOptionSpinBox option;
    option.initFrom(spin);
    option.frame = spin->hasFrame();
    option.buttonSymbols = spin->buttonSymbols();
    option.subControls = SC_SpinBoxFrame | SC_SpinBoxEditField | SC_SpinBoxUp | SC_SpinBoxDown;
    option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    const QStyle *sheet = spin->style();
    const QRect up = sheet->subControlRect(CC_SpinBox, &option, SC_SpinBoxUp, spin);
    const QRect down = sheet->subControlRect(CC_SpinBox, &option, SC_SpinBoxDown, spin);
    const QRect buttons = up | down;
    const QRect field = edit->geometry();
    if (buttons.isEmpty() || !field.intersects(buttons))
        return;
    const int room = std::max(up.width(), down.width());
    const bool buttonsLeft = buttons.center().x() < field.center().x();
    edit->setGeometry(field.translated(buttonsLeft ? room : -room, 0));
}

} // namespace ZOVEKQtManager
