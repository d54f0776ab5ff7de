// What QSpectrumStyle does to each widget it polishes and unpolishes.
#include "spectrumstyle/qspectrumstyle.h"

#include "ZOVEKQtManager.h"
#include "colorscheme/schemepalettes.h"
#include "colorscheme/uicolorscheme.h"
#include "protocol/properties.h"
#include "protocol/widgetkinds.h"
#include "spectrumstyle/combopopupdelegate.h"
#include "spectrumstyle/inputfields.h"

#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTabBar>

namespace ZOVEKQtManager {

namespace {

// Widgets that show hover feedback.
bool takesHover(const QWidget *widget)
{
    return widget->inherits("QAbstractButton") || widget->inherits("QAbstractSlider")
        || widget->inherits("QAbstractSpinBox") || widget->inherits("QComboBox")
        || widget->inherits("QTabBar");
}

bool isDialogButtonRole(QDialogButtonBox::ButtonRole role)
{
    switch (role) {
    case QDialogButtonBox::AcceptRole:
    case QDialogButtonBox::RejectRole:
    case QDialogButtonBox::DestructiveRole:
    case QDialogButtonBox::YesRole:
    case QDialogButtonBox::NoRole:
    case QDialogButtonBox::ApplyRole:
        return true;
    default:
        return false;
    }
}

// The buttons Qt makes inside its own widgets, which are no Tab stops of the dialog: close buttons
// of tab bars and the float and close buttons of dock-widget title bars.
bool isQtInternalButton(const QWidget *widget)
{
    const char *className = widget->metaObject()->className();
    if (qstrcmp(className, "QDockWidgetTitleButton") == 0)
        return true;
    return qstrcmp(className, "CloseButton") == 0
        && qobject_cast<const QTabBar *>(widget->parentWidget());
}

// The delegates QComboBox sets on its view itself; any other delegate belongs to the program.
bool isComboBoxOwnDelegate(const QAbstractItemDelegate *delegate)
{
    const char *className = delegate->metaObject()->className();
    return qstrcmp(className, "QComboBoxDelegate") == 0
        || qstrcmp(className, "QComboMenuDelegate") == 0;
}

// The list view of the combo box's popup once QComboBox has made the popup, else null (asking
// QComboBox::view() would make it).
QAbstractItemView *existingPopupView(const QComboBox *comboBox)
{
    for (const QObject *child : comboBox->children()) {
        if (child->isWidgetType() && child->inherits("QComboBoxPrivateContainer"))
            return comboBox->view();
    }
    return nullptr;
}

const QWidget *LastPolishedWidget = nullptr;
const QStyle *LastPolishingStyle = nullptr;

} // namespace

bool WasLastPolishedBy(const QWidget *widget, const QStyle *style)
{
    return widget && widget == LastPolishedWidget && style == LastPolishingStyle;
}

void ClearPolishWitness()
{
    LastPolishedWidget = nullptr;
    LastPolishingStyle = nullptr;
}

void QSpectrumStyle::polish(QWidget *widget)
{
    if (!widget)
        return;
    LastPolishedWidget = widget;
    LastPolishingStyle = this;
    if (polishTextFieldMenu(widget))
        return;
    polishPalette(widget);
    if (ClassifyInputField(widget) == InputFieldKind::Editable)
        widget->installEventFilter(this);
    polishPushButton(widget);
    polishButtonFocusPolicy(widget);
    if (takesHover(widget))
        widget->setAttribute(Qt::WA_Hover, true);
    // QComboBox makes its popup on demand and sizes the popup's rows before the popup view is
    // polished. A popup that exists gets its delegate now; one made later gets it when its view
    // is polished or when QComboBox asks where to open it (preparePopupForSizing), whichever
    // comes first. Asking for the view here would make the popup of every combo box.
    if (auto *comboBox = qobject_cast<QComboBox *>(widget)) {
        QAbstractItemView *view = existingPopupView(comboBox);
        if (view && view->inherits("QComboBoxListView"))
            polishComboPopup(view);
    }
    if (widget->inherits("QComboBoxListView"))
        polishComboPopup(widget);
    if (widget->inherits("QProgressBar"))
        widget->installEventFilter(this);
    if (widget->inherits("QMdiArea")) {
        followSchemeBackground(widget);
        widget->installEventFilter(this);
    }
    if (widget->inherits("QSizeGrip"))
        widget->setMinimumSize(widget->sizeHint());
}

// Context menus of text fields keep the application's look.
bool QSpectrumStyle::polishTextFieldMenu(QWidget *widget)
{
    if (!IsTextFieldContextMenu(widget))
        return false;
    // The application proxy style belongs to a higher layer: known here by its class name only.
    constexpr char appStyleClassName[] = "QAppStyle";
    QStyle *style = QApplication::style();
    if (style && !style->inherits(appStyleClassName))
        style = nullptr;
    if (!style)
        style = QtManager::CreateNativeStyleInstance(widget);
    if (!style)
        return false;
    widget->setStyle(style);
    widget->setPalette(style->standardPalette());
    style->polish(widget);
    return true;
}

// Every scheme palette goes under the roles the program set before; the scheme fills the rest.
void QSpectrumStyle::polishPalette(QWidget *widget)
{
    const QPalette *panel = SchemePaletteForWidget(widget);
    const InputFieldKind field = ClassifyInputField(widget);
    const QPalette *given
        = field == InputFieldKind::ReadOnly ? &UIColorScheme::ItemViewPalette : panel;
    // A field made read-only after a polish still shows the default palette it had.
    const ProgramPaletteRoles roles = given
        ? ProgramRolesOf(widget, {given, &UIColorScheme::DefaultPalette})
        : ProgramPaletteRoles();
    if (panel)
        widget->setPalette(WithProgramRoles(*panel, roles));
    if (widget->isWindow() || widget->inherits(NonModalDialogClassName))
        widget->setAutoFillBackground(true);

    if (field == InputFieldKind::ReadOnly) {
        widget->setPalette(WithProgramRoles(UIColorScheme::ItemViewPalette, roles));
        return;
    }
    // A palette role that a plug-in set on its own wins. A child that inherits under style-sheet
    // propagation takes its colours from its parent, as the sheets of its parents want.
    if (field != InputFieldKind::Editable
        && (widget->style() == this || InheritsPaletteUnderStyleSheet(widget)))
        return;
    if (widget->palette().resolve() == 0)
        widget->setPalette(UIColorScheme::DefaultPalette);
}

void QSpectrumStyle::polishPushButton(QWidget *widget)
{
    auto *button = qobject_cast<QPushButton *>(widget);
    if (!button)
        return;
    if (button->isDefault())
        button->setProperty(IsDefaultProperty, true);
    // A value the plug-in set before polishing wins.
    if (!button->property(IsModalButtonProperty).isNull())
        return;
    if (const auto *box = qobject_cast<QDialogButtonBox *>(button->parentWidget()))
        button->setProperty(IsModalButtonProperty, isDialogButtonRole(box->buttonRole(button)));
    if (button->parentWidget() && button->parentWidget()->inherits("QProgressDialog"))
        button->setProperty(IsModalButtonProperty, true);
}

void QSpectrumStyle::polishButtonFocusPolicy(QWidget *widget)
{
    if (!widget->inherits("QAbstractButton") || widget->inherits("QToolButton")
        || isQtInternalButton(widget) || QtManager::IsOnNonModalDialog(widget))
        return;
    const auto *pushButton = qobject_cast<QPushButton *>(widget);
    if (pushButton && pushButton->isFlat())
        return;
    // Buttons take their default policy from the application's style when they are made; a
    // policy the program set itself stays.
    const auto classDefault = Qt::FocusPolicy(
        QApplication::style()->styleHint(SH_Button_FocusPolicy, nullptr, nullptr));
    if (widget->focusPolicy() == classDefault)
        widget->setFocusPolicy(Qt::StrongFocus);
}

void QSpectrumStyle::polishComboPopup(QWidget *widget)
{
    auto *view = qobject_cast<QAbstractItemView *>(widget);
    if (!view)
        return;
    // Only the delegate QComboBox made is replaced; a program's delegate is neither replaced nor
    // deleted, wherever it lives.
    QAbstractItemDelegate *previous = view->itemDelegate();
    if (!previous || isComboBoxOwnDelegate(previous)) {
        if (previous)
            previous->deleteLater();
        view->setItemDelegate(new ComboPopupDelegate(view));
    }
    QScrollBar *scrollBar = view->verticalScrollBar();
    if (scrollBar && scrollBar->style() != this)
        scrollBar->setStyle(this);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
}

void QSpectrumStyle::preparePopupForSizing(const QWidget *widget) const
{
    const auto *comboBox = qobject_cast<const QComboBox *>(widget);
    if (!comboBox)
        return;
    QAbstractItemView *view = existingPopupView(comboBox);
    if (!view || !view->inherits("QComboBoxListView")
        || dynamic_cast<ComboPopupDelegate *>(view->itemDelegate()))
        return;
    // Asked from a geometry query: the set-up changes the popup, not this style.
    const_cast<QSpectrumStyle *>(this)->polishComboPopup(view);
}

void QSpectrumStyle::unpolish(QWidget *widget)
{
    if (!widget)
        return;
    if (WasLastPolishedBy(widget, this))
        ClearPolishWitness();
    const auto *button = qobject_cast<QPushButton *>(widget);
    if (button && button->isDefault())
        widget->setProperty(IsDefaultProperty, QVariant());
    if (takesHover(widget))
        widget->setAttribute(Qt::WA_Hover, false);
    widget->removeEventFilter(this);
}

} // namespace ZOVEKQtManager
