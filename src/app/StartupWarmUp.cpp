#include "app/StartupWarmUp.h"

#include "app/ProgramIcons.h"

#include <fontconfig/fontconfig.h>

// The font database then finds the configuration loaded; fontconfig makes
// concurrent first uses safe, so the main thread may also ask at any time.
StartupWarmUp::StartupWarmUp() : fonts_(std::async(std::launch::async, [] { FcInit(); })) {}

StartupWarmUp::~StartupWarmUp() {
    if (icon_.valid()) {
        icon_.wait();
    }
    fonts_.wait();
}

void StartupWarmUp::drawIcon() {
    icon_ = std::async(std::launch::async, [] { return ProgramIconImages(kUtilityIconPosition); });
}

std::vector<QImage> StartupWarmUp::iconImages() {
    return icon_.valid() ? icon_.get() : ProgramIconImages(kUtilityIconPosition);
}
