/*
 * Holds a widget's paints back by switching its updates off for the rest of an interval. changing
 * either lets a change paint at once and restarts the clock, or turns updates off and starts a
 * single-shot timer that calls release when the interval runs out. release switches updates back
 * on and restarts the clock, so both paths measure the interval from the last paint.
 */
#include "app/RepaintThrottle.h"

std::chrono::milliseconds RepaintThrottle::interval = RepaintThrottle::kInterval;

RepaintThrottle::RepaintThrottle(QWidget* widget) : QObject(widget), widget_(widget) {
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] { release(); });
}

// An active timer means updates are already off and a release is due, so further changes simply
// collect.
void RepaintThrottle::changing() {
    if (timer_.isActive()) {
        return;
    }
    // No change yet, or a whole interval since the last paint, lets this change paint normally;
    // with interval 0, elapsed >= 0 always holds, so every change paints.
    if (!sincePaint_.isValid() || sincePaint_.elapsed() >= interval.count()) {
        sincePaint_.start();
        return;
    }
    // Disabled updates collect the changes; enabling them again repaints the
    // widget once.
    widget_->setUpdatesEnabled(false);
    // The timer covers only what is left of the interval: with 40 ms and 15 ms since the last
    // paint, updates stay off for 25 ms.
    timer_.start(static_cast<int>(interval.count() - sincePaint_.elapsed()));
}

void RepaintThrottle::release() {
    // Stopping the timer matters when release is called directly, so holding() turns false and no
    // second release follows.
    timer_.stop();
    if (!widget_->updatesEnabled()) {
        widget_->setUpdatesEnabled(true);
    }
    sincePaint_.start();
}
