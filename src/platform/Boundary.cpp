/*
 * Keeps one copy of the installed Platform, which ui() hands out.
 */
#include "platform/Boundary.h"

namespace platform {

namespace {
Platform installed;
}

Platform& ui() {
    return installed;
}

void install(const Platform& platform) {
    installed = platform;
}

} // namespace platform
