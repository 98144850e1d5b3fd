#pragma once
// Holds a widget's repaints to one per interval. A search changes the status
// label and the log window after every matching database, often far faster
// than anyone can read; painting each change would cost more than the search.
// The first change after a quiet interval paints as usual; later changes
// within the interval are painted together when it ends. The widget's state
// (its text, its selection) changes at once: only the painting waits, and
// events keep running meanwhile.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <chrono>

class RepaintThrottle final : public QObject {
public:
    static constexpr std::chrono::milliseconds kInterval{40};
    // The interval of every throttle; 0 paints each change (the benchmark
    // compares the two).
    static std::chrono::milliseconds interval;

    explicit RepaintThrottle(QWidget* widget);

    // Call before each change of the widget's content.
    void changing();
    // Paints what is held back now (for example before the widget is hidden).
    void release();

    bool holding() const { return timer_.isActive(); }

private:
    QWidget* widget_; // the parent: it outlives the throttle
    QElapsedTimer sincePaint_;
    QTimer timer_;
};
