#pragma once
// Work the start-up does anyway, done on other threads while the main thread
// goes on: the font configuration, loaded as the program starts, while the
// main thread loads the display plugin and connects to the display server
// (fontconfig reads and parses dozens of files before the first text can be
// measured); and the drawings of the program's icon at all its sizes, made
// while the main thread builds the windows. Nothing the user sees changes:
// the main thread takes the drawings before any window can show, waiting for
// them if need be.

#include <QImage>

#include <future>
#include <vector>

class StartupWarmUp {
public:
    // Starts loading the font configuration.
    StartupWarmUp();
    ~StartupWarmUp();
    StartupWarmUp(const StartupWarmUp&) = delete;
    StartupWarmUp& operator=(const StartupWarmUp&) = delete;

    // Starts drawing the program's own icon; call once the application
    // exists (images are drawn off the main thread only then).
    void drawIcon();
    // The drawings of the program's own icon (ProgramIconImages); once only.
    std::vector<QImage> iconImages();

private:
    std::future<void> fonts_;
    std::future<std::vector<QImage>> icon_;
};
