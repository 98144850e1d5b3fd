/*
 * Raises the run-time failure for a missing window part, naming the part in its message.
 */
#include "util/PlatformParts.h"

#include "util/ErrorFlag.h"

namespace parts {

void Missing(const char* what) {
    Fail(errors::Internal.number,
         QStringLiteral("The %1 is not available").arg(QLatin1String(what)));
}

} // namespace parts
