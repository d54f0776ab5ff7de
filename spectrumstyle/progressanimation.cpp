// The event filter of QSpectrumStyle and the animation of busy progress bars.
#include "spectrumstyle/qspectrumstyle.h"

#include <QtCore/QEvent>
#include <QtWidgets/QProgressBar>

namespace ZOVEKQtManager {

namespace {

// Repaint interval of busy progress bars.
constexpr int ProgressAnimationInterval = 40;

} // namespace

// Sorts the watched objects' events to their handlers and returns false for each of them, so the
// objects still handle every event themselves.
bool QSpectrumStyle::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Paint:
    case QEvent::Show:
    case QEvent::StyleChange:
        // A paint also re-checks the range, so a visible bar that turns busy joins the animation
        // at its next repaint, without a separate signal.
        progressBarEvent(watched, event);
        break;
    case QEvent::Destroy:
    case QEvent::Hide:
        // Any widget may arrive here, or null after a failed cast; one that is not in the hash
        // changes nothing.
        StopProgressAnimation(qobject_cast<QWidget *>(watched));
        break;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        inputFieldFocusEvent(watched, event);
        break;
    case QEvent::Move:
    case QEvent::Resize:
        keepSpinFieldBesideButtons(watched);
        break;
    case QEvent::ApplicationPaletteChange:
    case QEvent::PaletteChange:
        followSchemeBackground(watched);
        break;
    default:
        break;
    }
    return false;
}

void QSpectrumStyle::progressBarEvent(QObject *watched, QEvent *)
{
    auto *bar = qobject_cast<QProgressBar *>(watched);
    if (!bar)
        return;
    // Equal minimum and maximum make a busy bar.
    if (bar->minimum() == bar->maximum())
        StartProgressAnimation(bar);
    else
        StopProgressAnimation(bar);
}

void QSpectrumStyle::StartProgressAnimation(QWidget *bar)
{
    // A busy bar comes here on each paint; returning early keeps its first start time and a single
    // destroyed connection.
    if (!bar || animatedProgressBars.contains(bar))
        return;
    if (!animationClock) {
        animationClock = std::make_unique<QElapsedTimer>();
        animationClock->start();
        animationTimerId = startTimer(ProgressAnimationInterval, Qt::CoarseTimer);
    }
    // All bars share one clock, so each stores its own start: a bar added at 1200 is 300 ms into
    // its animation when the clock reads 1500.
    animatedProgressBars.insert(bar, int(animationClock->elapsed()));
    // Hide and Destroy may never reach the filter (after unpolish, for one); the pointer is
    // only used as the key here, never dereferenced.
    barDestroyedConnections.insert(
        bar, connect(bar, &QObject::destroyed, this, [this, bar] { StopProgressAnimation(bar); }));
}

void QSpectrumStyle::StopProgressAnimation(QWidget *widget)
{
    // take() drops the connection's entry too, so both hashes keep the same keys.
    if (animatedProgressBars.remove(widget))
        disconnect(barDestroyedConnections.take(widget));
    // The last bar to leave ends clock and timer together; a null clock means idle.
    if (animatedProgressBars.isEmpty() && animationClock) {
        animationClock.reset();
        killTimer(animationTimerId);
        animationTimerId = 0;
    }
}

void QSpectrumStyle::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != animationTimerId || !animationClock) {
        QCommonStyle::timerEvent(event);
        return;
    }
    // The repaints requested here pass through eventFilter again, which drops bars that are no
    // longer busy.
    const QList<QWidget *> bars = animatedProgressBars.keys();
    for (QWidget *bar : bars)
        bar->update();
}

bool QSpectrumStyle::isAnimating(const QWidget *bar) const
{
    return animatedProgressBars.contains(const_cast<QWidget *>(bar));
}

int QSpectrumStyle::animationStartTime(const QWidget *bar) const
{
    // Readings start at 0, so -1 cannot be a real start time.
    return animatedProgressBars.value(const_cast<QWidget *>(bar), -1);
}

qint64 QSpectrumStyle::animationClockReading() const
{
    return animationClock ? animationClock->elapsed() : -1;
}

} // namespace ZOVEKQtManager
