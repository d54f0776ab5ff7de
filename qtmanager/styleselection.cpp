// Style selection: which widgets are drawn in the host look, how they are handed the host-look
// style, new style objects of either look, and forced re-polishing.
#include "qtmanager/styleselection.h"

#include "ZOVEKQtManager.h"
#include "platform/version.h"
#include "protocol/applicationthread.h"
#include "protocol/compilerattributes.h"
#include "protocol/dynamicproperty.h"
#include "protocol/properties.h"
#include "spectrumstyle/qspectrumstyle.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QPointer>
#include <QtCore/QVariant>
#include <QtGui/QFont>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QProxyStyle>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QWidget>
#include <QtWidgets/private/qstylesheetstyle_p.h>

#include <unordered_set>

namespace ZOVEKQtManager {

namespace {

// Drops the answer IsDVAStyleAware cached on a widget when the widget is moved to another parent:
// the answer came from the ancestors it had. An explicit MakeDVAStyleAware choice stays.
class CachedAnswerWatch : public QObject
{
public:
    void watch(QWidget *widget)
    {
        if (cached.insert(widget).second)
            widget->installEventFilter(this);
    }

    // The widget's value is its own choice from now on.
    void forget(QWidget *widget)
    {
        if (cached.erase(widget))
            widget->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Destroy) {
            cached.erase(watched);
        } else if (event->type() == QEvent::ParentChange && watched->isWidgetType()) {
            // Answers cached below the widget came through its old ancestors too.
            QList<QPointer<QWidget>> subtree {static_cast<QWidget *>(watched)};
            for (QWidget *descendant : watched->findChildren<QWidget *>())
                subtree.append(descendant);
            for (const QPointer<QWidget> &widget : qAsConst(subtree)) {
                if (widget && cached.count(widget.data())) {
                    forget(widget.data());
                    widget->setProperty(DvaGuiStyleProperty, QVariant());
                }
            }
        }
        return false;
    }

private:
    std::unordered_set<const QObject *> cached;
};

CachedAnswerWatch &cachedAnswerWatch()
{
    static CachedAnswerWatch watch;
    return watch;
}

// A walk's widgets, each read as null once destroyed: plug-in code run by the walk (an event
// handler of a property, style or font change) may delete widgets of it.
template<class T>
QList<QPointer<T>> guarded(const QList<T *> &objects)
{
    QList<QPointer<T>> list;
    list.reserve(objects.size());
    for (T *object : objects)
        list.append(object);
    return list;
}

// Window types below which the host-look answer is settled: dialog, sheet, drawer, popup, tool,
// tool tip, splash screen, desktop and sub-window.
constexpr int DecisionWindowTypeMask = 0x1E;
// The boundary widget that embeds Qt into a host's native window.
constexpr char NativeBoundaryClass[] = "QWinWidget";
// Qt's style-sheet style, whose meta-object is not exported: recognised by name only.
constexpr char StyleSheetStyleClass[] = "QStyleSheetStyle";
// Native style keys of Qt's Windows styles.
constexpr char WindowsXpStyleKey[] = "windowsxp";
constexpr char WindowsVistaStyleKey[] = "windowsvista";

bool isDecisionPoint(const QWidget *widget)
{
    return (widget->windowType() & DecisionWindowTypeMask) != 0
        || widget->inherits(NativeBoundaryClass);
}

// The widget's own value, when it is a bool.
bool readAwareProperty(const QWidget *widget, bool *aware)
{
    const QVariant value = DynamicProperty(widget, DvaGuiStyleProperty);
    if (value.userType() != QMetaType::Bool)
        return false;
    *aware = value.toBool();
    return true;
}

// The application style, or null without a QApplication (QApplication::style would assert).
QStyle *applicationStyle()
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return nullptr;
    return QApplication::style();
}

// Gives the widget style, through the base slot of its style sheet's style when it has one;
// true when QWidget::setStyle polished the widget with it (Qt does so for a widget it is
// polishing).
bool giveStyle(QWidget *widget, QStyle *style, QStyle **styleSheetBase)
{
    if (styleSheetBase) {
        *styleSheetBase = style;
        return false;
    }
    ClearPolishWitness();
    QPointer<QWidget> guard(widget);
    widget->setStyle(style);
    return guard && WasLastPolishedBy(widget, style);
}

// A button box lays its buttons out again on a style change and shows them all; buttons a
// plug-in had hidden must stay hidden.
bool giveStyleToButtonBox(QDialogButtonBox *buttonBox, QStyle *style, QStyle **styleSheetBase)
{
    QList<QPointer<QAbstractButton>> hidden;
    const QList<QAbstractButton *> buttons = buttonBox->buttons();
    for (QAbstractButton *button : buttons) {
        if (button->testAttribute(Qt::WA_WState_Hidden))
            hidden.append(button);
    }
    const bool polished = giveStyle(buttonBox, style, styleSheetBase);
    for (const QPointer<QAbstractButton> &button : qAsConst(hidden)) {
        if (button)
            button->hide();
    }
    return polished;
}

// The proxy in the chain starting at style whose base style is target, or null.
QProxyStyle *findProxyOver(QStyle *style, const QStyle *target)
{
    QProxyStyle *proxy = qobject_cast<QProxyStyle *>(style);
    while (proxy && proxy->baseStyle() != target)
        proxy = qobject_cast<QProxyStyle *>(proxy->baseStyle());
    return proxy;
}

// Descendants given the primary host-look style go back to the application style.
void releaseHostLookStyles(QWidget *widget)
{
    QStyle *primary = GetPrimaryStyle();
    const QList<QPointer<QWidget>> descendants = guarded(widget->findChildren<QWidget *>());
    for (const QPointer<QWidget> &descendant : descendants) {
        if (descendant && descendant->testAttribute(Qt::WA_SetStyle)
            && descendant->style() == primary)
            descendant->setStyle(nullptr);
    }
}

} // namespace

// Qt's style-sheet style is not exported, type information included, so the undefined behaviour
// sanitizer cannot check the dynamic type here; inherits() has checked it by name.

ZOVEK_NO_DYNAMIC_TYPE_CHECK QStyle **StyleSheetBaseSlot(QStyle *style)
{
    if (!style || !style->inherits(StyleSheetStyleClass))
        return nullptr;
    return &static_cast<QStyleSheetStyle *>(style)->base;
}

QStyle *ResolveHostLookStyle(QWidget *widget, QStyle *style, bool *resolved)
{
    return ResolveHostLookStyle(widget, style, resolved, nullptr);
}

QStyle *ResolveHostLookStyle(QWidget *widget, QStyle *style, bool *resolved, bool *polished)
{
    if (polished)
        *polished = false;
    QStyle *serving = style ? style : applicationStyle();
    // A host-look style (the primary one included) already serves the widget as it should.
    if (!serving || qobject_cast<QSpectrumStyle *>(serving)) {
        if (resolved)
            *resolved = true;
        return nullptr;
    }
    if (!QtManager::IsDVAStyleAware(widget, resolved))
        return nullptr;

    QStyle *current = widget->style();
    QStyle **styleSheetBase = StyleSheetBaseSlot(current);
    if (styleSheetBase)
        current = *styleSheetBase ? *styleSheetBase : applicationStyle();

    if (current != serving) {
        QProxyStyle *proxy = findProxyOver(current, serving);
        if (!proxy)
            return nullptr;
        // A proxy built over the application style has taken ownership of it; replacing the base
        // must not delete the style the application still uses.
        QStyle *previous = proxy->baseStyle();
        if (previous == applicationStyle() && previous->parent() == proxy)
            previous->setParent(qApp);
        QStyle *replacement = CreateStyleInstance();
        proxy->setBaseStyle(replacement);
        return replacement;
    }

    QStyle *primary = GetPrimaryStyle();
    bool polishedThere = false;
    if (auto *buttonBox = qobject_cast<QDialogButtonBox *>(widget))
        polishedThere = giveStyleToButtonBox(buttonBox, primary, styleSheetBase);
    else
        polishedThere = giveStyle(widget, primary, styleSheetBase);
    if (polished)
        *polished = polishedThere;
    return primary;
}

QStyle *QtManager::CreateDVAStyleInstance(QObject *parent)
{
    if (!AcceptOnApplicationThread("QtManager::CreateDVAStyleInstance"))
        return nullptr;
    QStyle *style = CreateStyleInstance();
    if (parent)
        style->setParent(parent);
    return style;
}

const char *NativeStyleKey()
{
    platform::RTL_OSVERSIONINFOW version {};
    version.dwOSVersionInfoSize = sizeof(version);
    const bool known = platform::RtlGetVersion(&version) == platform::STATUS_SUCCESS;
    // Without an answer the desktop is taken as a current one.
    const bool beforeVista
        = known && version.dwMajorVersion < platform::WINDOWS_VISTA_MAJOR_VERSION;
    return beforeVista ? WindowsXpStyleKey : WindowsVistaStyleKey;
}

QStyle *QtManager::CreateNativeStyleInstance(QObject *parent)
{
    if (!AcceptOnApplicationThread("QtManager::CreateNativeStyleInstance"))
        return nullptr;
    QStyle *style = QStyleFactory::create(QLatin1String(NativeStyleKey()));
    if (style && parent)
        style->setParent(parent);
    return style;
}

bool QtManager::IsDVAStyleAware(const QWidget *widget)
{
    return IsDVAStyleAware(widget, nullptr);
}

bool QtManager::IsDVAStyleAware(const QWidget *widget, bool *resolved)
{
    if (!AcceptOnApplicationThread("QtManager::IsDVAStyleAware"))
        return false;
    if (!widget)
        return false;
    if (resolved)
        *resolved = false;

    bool aware = false;
    bool settled = false;
    bool store = false;
    for (const QWidget *current = widget; current; current = current->parentWidget()) {
        if (readAwareProperty(current, &aware)) {
            settled = true;
            store = store || current != widget;
            break;
        }
        if (isDecisionPoint(current)) {
            settled = true;
            store = true;
        }
    }

    if (store) {
        auto *asked = const_cast<QWidget *>(widget);
        asked->setProperty(DvaGuiStyleProperty, aware);
        cachedAnswerWatch().watch(asked);
    }
    if (resolved)
        *resolved = settled;
    return aware;
}

void QtManager::MakeDVAStyleAware(QWidget *widget, bool aware)
{
    if (!AcceptOnApplicationThread("QtManager::MakeDVAStyleAware"))
        return;
    if (!widget)
        return;
    QPointer<QWidget> guard(widget);
    cachedAnswerWatch().forget(widget);
    widget->setProperty(DvaGuiStyleProperty, aware);
    if (!guard)
        return;
    // The whole subtree follows the widget again, including answers cached below it.
    const QList<QPointer<QObject>> descendants = guarded(widget->findChildren<QObject *>());
    for (const QPointer<QObject> &descendant : descendants) {
        if (!descendant)
            continue;
        if (descendant->isWidgetType())
            cachedAnswerWatch().forget(static_cast<QWidget *>(descendant.data()));
        // Removing a property an object does not have changes nothing, and setProperty would
        // first search every class's table of declared properties for the name.
        if (DynamicProperty(descendant.data(), DvaGuiStyleProperty).isValid())
            descendant->setProperty(DvaGuiStyleProperty, QVariant());
    }
    if (!guard)
        return;
    if (!aware && widget->testAttribute(Qt::WA_SetStyle))
        widget->setStyle(nullptr);
    if (!guard)
        return;
    // Qt polishes a widget once: a subtree polished already is taken through polishing again
    // so that the choice shows. Descendants the host look took over go back to the application
    // style first when the subtree turns native.
    if (widget->testAttribute(Qt::WA_WState_Polished)) {
        if (!aware)
            releaseHostLookStyles(widget);
        ForceRepolish(guard);
        return;
    }
    widget->ensurePolished();
}

void QtManager::ForceRepolish(QWidget *widget)
{
    if (!AcceptOnApplicationThread("QtManager::ForceRepolish"))
        return;
    if (!widget)
        return;
    QPointer<QWidget> root(widget);
    QList<QPointer<QWidget>> widgets {widget};
    widgets += guarded(widget->findChildren<QWidget *>());

    QList<QPair<QPointer<QWidget>, QString>> styleSheets;
    QList<QPointer<QWidget>> unpolished;
    for (const QPointer<QWidget> &current : qAsConst(widgets)) {
        if (!current)
            continue;
        const QString styleSheet = current->styleSheet();
        if (!styleSheet.isEmpty()) {
            styleSheets.append({current, styleSheet});
            current->setStyleSheet(QString());
        }
        if (current && current->testAttribute(Qt::WA_WState_Polished)) {
            current->style()->unpolish(current);
            if (!current)
                continue;
            current->setAttribute(Qt::WA_WState_Polished, false);
            unpolished.append(current);
        }
    }

    // Two font changes make every widget of the subtree re-evaluate its look.
    if (root) {
        const QFont font = root->font();
        root->setFont(QFont());
        if (root)
            root->setFont(font);
    }

    for (const auto &entry : qAsConst(styleSheets)) {
        if (entry.first)
            entry.first->setStyleSheet(entry.second);
    }

    // Qt polishes a widget through ensurePolished only once in its life, so the widgets
    // unpolished above are polished again here, parents before their children.
    for (const QPointer<QWidget> &current : qAsConst(unpolished)) {
        if (current && !current->testAttribute(Qt::WA_WState_Polished)) {
            QEvent polish(QEvent::Polish);
            QCoreApplication::sendEvent(current, &polish);
        }
    }
}

} // namespace ZOVEKQtManager
