#include "appstyle/qappstyle.h"

#include "ZOVEKQtManager.h"
#include "protocol/debugoptions.h"
#include "protocol/widgetkinds.h"
#include "qtmanager/styleselection.h"
#include "resources/disablediconpixmap.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QVector>
#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QWidget>

#include <algorithm>

namespace ZOVEKQtManager {

namespace {

// Number of ancestors along parentWidget; a top-level widget has depth 0.
int widgetDepth(const QWidget *widget)
{
    int depth = 0;
    for (const QWidget *parent = widget->parentWidget(); parent; parent = parent->parentWidget())
        ++depth;
    return depth;
}

// Whether text laid out with flags in rect fits, or may not be shortened at all.
bool keepsItsText(const QFontMetrics &metrics, const QRect &rect, int flags, const QString &text)
{
    const QRect bounds = metrics.boundingRect(rect, flags, text);
    if (bounds.width() <= rect.width())
        return true;
    // Several lines of text are never elided.
    if (bounds.height() > metrics.size(flags | Qt::TextSingleLine, text).height())
        return true;
    // The bearing of the last glyph may reach beyond the rectangle without cutting it.
    return bounds.width() - metrics.rightBearing(text.at(text.size() - 1)) <= rect.width();
}

} // namespace

QAppStyle::QAppStyle() : QProxyStyle(static_cast<QStyle *>(nullptr))
{
    // The proxy owns its base style; without a native style QProxyStyle picks its default.
    if (QStyle *native = QtManager::CreateNativeStyleInstance(nullptr))
        setBaseStyle(native);
}

QAppStyle::~QAppStyle()
{
    unresolvedList.clear();
    unresolvedSet.clear();
}

bool QAppStyle::event(QEvent *event)
{
    // Queued slot calls run on the proxy itself, not on the base style.
    if (event->type() == QEvent::MetaCall)
        return QObject::event(event);
    return QProxyStyle::event(event);
}

void QAppStyle::polish(QWidget *widget)
{
    if (!widget)
        return;
    // Widgets created while child outlines are on are outlined too.
    if (DrawBordersHelper *borders = DrawBordersHelperInstance())
        widget->installEventFilter(borders);
    if (!IsTextFieldContextMenu(widget)) {
        bool resolved = false;
        bool polished = false;
        if (QStyle *hostLook = ResolveHostLookStyle(widget, this, &resolved, &polished)) {
            // QWidget::setStyle polishes a widget that Qt is polishing with its new style.
            if (!polished)
                hostLook->polish(widget);
            return;
        }
        if (!resolved)
            registerUnresolved(widget);
    }
    QProxyStyle::polish(widget);
}

void QAppStyle::registerUnresolved(QWidget *widget)
{
    // The set holds bare addresses: one of a destroyed widget may come back for a new one.
    if (unresolvedSet.contains(widget)
        && std::any_of(unresolvedList.cbegin(), unresolvedList.cend(),
            [widget](const QPointer<QWidget> &entry) { return entry.data() == widget; }))
        return;
    const bool wasEmpty = unresolvedList.isEmpty();
    unresolvedList.append(widget);
    unresolvedSet.insert(widget);
    // One queued call serves every registration until the slot empties the list.
    if (wasEmpty)
        QMetaObject::invokeMethod(this, "RepolishUnresolvedWidgets", Qt::QueuedConnection);
}

void QAppStyle::RepolishUnresolvedWidgets()
{
    struct Entry
    {
        QPointer<QWidget> widget;
        int depth;
    };
    QVector<Entry> work;
    for (const QPointer<QWidget> &entry : qAsConst(unresolvedList)) {
        QWidget *widget = entry.data();
        if (!widget || !widget->testAttribute(Qt::WA_WState_Polished))
            continue;
        work.append({widget, widgetDepth(widget)});
        const QList<QWidget *> descendants = widget->findChildren<QWidget *>();
        for (QWidget *descendant : descendants) {
            // A registered descendant is repolished through its own entry.
            if (unresolvedSet.contains(descendant))
                continue;
            if (descendant->testAttribute(Qt::WA_WState_Polished))
                work.append({descendant, widgetDepth(descendant)});
        }
    }
    unresolvedList.clear();
    unresolvedSet.clear();

    // Parents before their children.
    std::stable_sort(
        work.begin(), work.end(), [](const Entry &a, const Entry &b) { return a.depth < b.depth; });
    for (const Entry &entry : qAsConst(work)) {
        // Plug-in code run by an earlier polish may have destroyed the widget.
        if (!entry.widget)
            continue;
        entry.widget->style()->unpolish(entry.widget);
        // Each step may run plug-in code that deletes the widget: the guarded entry tells.
        if (!entry.widget)
            continue;
        QEvent polish(QEvent::Polish);
        QCoreApplication::sendEvent(entry.widget, &polish);
        if (entry.widget && entry.widget->testAttribute(Qt::WA_WState_Visible))
            entry.widget->update();
    }
    // Widgets still open after their retry registered again; each gets one retry only.
    unresolvedList.clear();
    unresolvedSet.clear();
}

void QAppStyle::drawItemText(QPainter *painter, const QRect &rect, int flags,
    const QPalette &palette, bool enabled, const QString &text, QPalette::ColorRole textRole) const
{
    QString shown = text;
    const bool mayElide = !(flags & (Qt::TextWordWrap | Qt::TextWrapAnywhere))
        && textRole != QPalette::ButtonText && !text.isEmpty();
    if (mayElide) {
        const QFontMetrics metrics = painter->fontMetrics();
        if (!keepsItsText(metrics, rect, flags, text))
            shown = metrics.elidedText(text, Qt::ElideRight, rect.width(), 0);
    }
    QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, shown, textRole);
}

void QAppStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
    QPainter *painter, const QWidget *widget) const
{
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

int QAppStyle::pixelMetric(
    PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    // Pressed buttons keep their contents in place.
    if (metric == PM_ButtonShiftHorizontal || metric == PM_ButtonShiftVertical)
        return 0;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

int QAppStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
    QStyleHintReturn *returnData) const
{
    switch (hint) {
    case SH_ComboBox_Popup:
        // A host-look combo box opens the popup its own style asks for.
        if (QStyle *hostLook = ResolveHostLookStyle(
                const_cast<QWidget *>(widget), const_cast<QAppStyle *>(this), nullptr))
            return hostLook->styleHint(hint, option, widget, returnData);
        break;
    case SH_Slider_AbsoluteSetButtons:
        return Qt::LeftButton;
    default:
        break;
    }
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

QPixmap QAppStyle::generatedIconPixmap(
    QIcon::Mode mode, const QPixmap &pixmap, const QStyleOption *option) const
{
    switch (mode) {
    case QIcon::Disabled:
        return DisabledIconPixmap(pixmap);
    case QIcon::Selected:
        return pixmap;
    default:
        return QProxyStyle::generatedIconPixmap(mode, pixmap, option);
    }
}

} // namespace ZOVEKQtManager

// The meta-object code is generated for the class as moc saw it, outside the namespace.
using namespace ZOVEKQtManager;
#include "moc_qappstyle.cpp"
