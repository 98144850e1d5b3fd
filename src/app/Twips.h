#pragma once
// The suite lays its windows out in twips: 1440 to the inch, converted with
// the screen's logical DPI (15 twips per pixel at 96 DPI).

#include <QGuiApplication>
#include <QRect>
#include <QScreen>

#include <cmath>

namespace twips {

inline double DotsPerInchX() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->logicalDotsPerInchX() : 96.0;
}

inline double DotsPerInchY() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->logicalDotsPerInchY() : 96.0;
}

inline int ToPixelsX(double value) {
    return static_cast<int>(std::lround(value * DotsPerInchX() / 1440.0));
}
inline int ToPixelsY(double value) {
    return static_cast<int>(std::lround(value * DotsPerInchY() / 1440.0));
}
inline double FromPixelsX(int pixels) {
    return pixels * 1440.0 / DotsPerInchX();
}
inline double FromPixelsY(int pixels) {
    return pixels * 1440.0 / DotsPerInchY();
}

inline QRect ToPixels(int left, int top, int width, int height) {
    return {ToPixelsX(left), ToPixelsY(top), ToPixelsX(width), ToPixelsY(height)};
}

} // namespace twips
