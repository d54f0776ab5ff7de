#include "styleplugin/hostlook.h"

#include "ZOVEKQtManager.h"
#include "colorscheme/uicolorscheme.h"
#include "resources/resourcebundles.h"
#include "spectrumstyle/qspectrumstyle.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtWidgets/QWidget>

#include <cmath>
#include <cstdio>

namespace ZOVEKQtManager {

namespace {

constexpr double LightBrightness = 1.0;

struct NamedLevel
{
    const char *name;
    double brightness;
};

// The four levels the scheme is anchored at (backgrounds 240, 184, 83 and 50).
constexpr NamedLevel AnchorLevels[]
    = {{"light", 1.0}, {"medium-light", 0.502}, {"medium-dark", 0.5}, {"dark", 0.0}};
constexpr double DarkestBrightness = 0.0;
constexpr double BrightestBrightness = 1.0;
// How much of an unreadable value the warning repeats.
constexpr int QuotedSettingLength = 40;

// A number the variable may give: digits with at most one decimal point, no sign, no exponent,
// from 0 to 1. Anything else (NaN, infinities, locale commas, underflows) is unreadable.
bool readBrightnessNumber(const QByteArray &value, double *brightness)
{
    int digits = 0;
    int points = 0;
    for (const char c : value) {
        if (c >= '0' && c <= '9')
            ++digits;
        else if (c == '.')
            ++points;
        else
            return false;
    }
    if (digits == 0 || points > 1)
        return false;
    bool isNumber = false;
    const double number = value.toDouble(&isNumber);
    if (!isNumber || !std::isfinite(number) || number < DarkestBrightness
        || number > BrightestBrightness)
        return false;
    *brightness = number;
    return true;
}

// Saves the first top-level window shown and quits, once the window has been laid out.
class ScreenshotTaker : public QObject
{
public:
    explicit ScreenshotTaker(const QString &file) : file(file) { }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (taken || event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        if (!widget->isWindow() || widget->windowType() == Qt::Popup
            || widget->windowType() == Qt::ToolTip)
            return false;
        taken = true;
        QPointer<QWidget> window(widget);
        // Queued: the window finishes showing (and its first paint is due) before the grab.
        QTimer::singleShot(0, this, [this, window]() {
            const bool saved = window && window->grab().toImage().save(file);
            if (!saved)
                std::fprintf(
                    stderr, "%s: could not write %s\n", ScreenshotVariable, qPrintable(file));
            QCoreApplication::exit(saved ? 0 : 1);
        });
        return false;
    }

private:
    QString file;
    bool taken = false;
};

bool Ready = false;
ScreenshotTaker *TheScreenshotTaker = nullptr;

// Runs while the application is being destroyed, before it deletes its styles.
void releaseHostLook()
{
    delete TheScreenshotTaker;
    TheScreenshotTaker = nullptr;
    delete UIColorScheme::PrimaryStyle;
    // Pixmaps must not outlive the application; the next one loads them again.
    UIColorScheme::MenuCheckMarkIcon = QIcon();
    UIColorScheme::SizeGripIcon = QIcon();
    UIColorScheme::ProgressBusyBrush = QBrush(UIColorScheme::ProgressBusyBrush.color());
    UnregisterIconBundle();
    Ready = false;
}

void installScreenshotTaker()
{
    const QByteArray file = qgetenv(ScreenshotVariable);
    if (file.isEmpty())
        return;
    TheScreenshotTaker = new ScreenshotTaker(QString::fromLocal8Bit(file));
    QCoreApplication::instance()->installEventFilter(TheScreenshotTaker);
}

} // namespace

double BrightnessFromSetting(const QByteArray &setting)
{
    const QByteArray value = setting.trimmed().toLower();
    if (value.isEmpty())
        return LightBrightness;
    for (const NamedLevel &level : AnchorLevels) {
        if (value == level.name)
            return level.brightness;
    }
    double brightness = LightBrightness;
    if (readBrightnessNumber(value, &brightness))
        return brightness;
    const QByteArray quoted = setting.trimmed().left(QuotedSettingLength);
    qWarning("%s: \"%s%s\" is no brightness; it takes a number from 0.0 to 1.0 (digits and a "
             "decimal point) or light, medium-light, medium-dark, dark. Using light.",
        BrightnessVariable, quoted.constData(),
        setting.trimmed().size() > QuotedSettingLength ? "..." : "");
    return LightBrightness;
}

void EnsureHostLook()
{
    if (Ready)
        return;
    // The icon bundle first: the primary style's scheme refresh loads its paint icons from it.
    RegisterIconBundle();
    try {
        // Without a host the primary style builds the light scheme; then the chosen brightness.
        GetPrimaryStyle();
        QtManager::SetupUIColorScheme(BrightnessFromSetting(qgetenv(BrightnessVariable)));
    } catch (...) {
        releaseHostLook();
        throw;
    }
    installScreenshotTaker();
    // Post routines run at the start of the application's destruction, while it still exists.
    qAddPostRoutine(releaseHostLook);
    Ready = true;
}

bool HostLookReady()
{
    return Ready;
}

} // namespace ZOVEKQtManager
