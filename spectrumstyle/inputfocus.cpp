// The focus look of editable input fields: a brighter base while focused, and the active and
// inactive icons of the buttons and labels inside the field.
#include "spectrumstyle/qspectrumstyle.h"

#include "colorscheme/uicolorscheme.h"
#include "protocol/properties.h"
#include "spectrumstyle/inputfields.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtCore/QVariant>
#include <QtGui/QIcon>
#include <QtGui/QPixmap>
#include <QtWidgets/QWidget>

namespace ZOVEKQtManager {

namespace {

// The widget whose look follows the field's focus: a search field around its inner line edit.
QWidget *focusLookTarget(QWidget *field)
{
    QWidget *parent = field->parentWidget();
    QWidget *grandparent = parent ? parent->parentWidget() : nullptr;
    if (grandparent && grandparent->inherits(SearchFieldClassName))
        return grandparent;
    return field;
}

QPalette focusedPalette(QPalette palette, bool focusIn)
{
    if (focusIn) {
        palette.setColor(QPalette::Active, QPalette::Base, UIColorScheme::FocusedInputBaseColor);
        palette.setColor(QPalette::Active, QPalette::Text, UIColorScheme::FocusedInputTextColor);
    } else {
        palette.setBrush(
            QPalette::Active, QPalette::Base, palette.brush(QPalette::Inactive, QPalette::Base));
        palette.setBrush(
            QPalette::Active, QPalette::Text, palette.brush(QPalette::Inactive, QPalette::Text));
    }
    return palette;
}

bool hasRoleSet(const QPalette &palette, QPalette::ColorRole role)
{
    return (palette.resolve() & (1u << role)) != 0;
}

template<class T>
bool holds(const QVariant &value)
{
    return value.userType() == qMetaTypeId<T>();
}

} // namespace

void QSpectrumStyle::inputFieldFocusEvent(QObject *watched, QEvent *event)
{
    if (ClassifyInputField(watched) != InputFieldKind::Editable)
        return;
    const bool focusIn = event->type() == QEvent::FocusIn;
    QPointer<QWidget> target = focusLookTarget(static_cast<QWidget *>(watched));
    const QPalette palette = focusedPalette(target->palette(), focusIn);
    target->setPalette(palette);
    if (!target)
        return;
    // Handlers of the palette and property changes below may delete widgets of the walk.
    QList<QPointer<QWidget>> descendants;
    for (QWidget *descendant : target->findChildren<QWidget *>())
        descendants.append(descendant);
    for (const QPointer<QWidget> &descendant : qAsConst(descendants)) {
        if (descendant)
            updateDescendantFocusLook(descendant, palette, focusIn);
    }
}

void QSpectrumStyle::updateDescendantFocusLook(
    QWidget *descendant, const QPalette &fieldPalette, bool focusIn)
{
    // The descendant's own handlers of the changes below may delete it.
    const QPointer<QWidget> alive(descendant);
    // A descendant with its own text or base colours follows the field's new ones.
    QPalette own = descendant->palette();
    if (hasRoleSet(own, QPalette::Text) || hasRoleSet(own, QPalette::Base)) {
        for (int group = QPalette::Active; group < QPalette::NColorGroups; ++group) {
            const auto colorGroup = QPalette::ColorGroup(group);
            own.setBrush(
                colorGroup, QPalette::Text, fieldPalette.brush(colorGroup, QPalette::Text));
            own.setBrush(
                colorGroup, QPalette::Base, fieldPalette.brush(colorGroup, QPalette::Base));
        }
        descendant->setPalette(own);
        if (!alive)
            return;
    }

    const QVariant wanted
        = descendant->property(focusIn ? ActiveInputIconProperty : InactiveInputIconProperty);
    if (!holds<QIcon>(wanted))
        return;
    const QIcon icon = wanted.value<QIcon>();
    if (focusIn && icon.isNull())
        return;

    QIcon previous;
    const QVariant currentIcon = descendant->property(IconProperty);
    if (holds<QIcon>(currentIcon)) {
        previous = currentIcon.value<QIcon>();
        descendant->setProperty(IconProperty, icon);
    } else {
        const QVariant currentPixmap = descendant->property(PixmapProperty);
        if (holds<QPixmap>(currentPixmap)) {
            previous = QIcon(currentPixmap.value<QPixmap>());
            descendant->setProperty(
                PixmapProperty, icon.pixmap(descendant->size(), QIcon::Normal, QIcon::Off));
        }
    }
    if (!alive)
        return;
    if (focusIn)
        descendant->setProperty(InactiveInputIconProperty, previous);
    else
        descendant->setProperty(InactiveInputIconProperty, QVariant());
}

} // namespace ZOVEKQtManager
