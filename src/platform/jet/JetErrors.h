// The errors the engine reports, with their numbers and texts.
#pragma once

#include "platform/jet/JetEngine.h"

namespace jet::detail {

Error fileNotFound();
Error fileInUse(const QString& path);
Error cannotOpen(const QString& path);
Error unrecognizedFormat(const QString& path);
Error databaseCorrupt(const QString& path);
Error diskError(const QString& path);
Error tableNotFound(const QString& name);
Error itemNotFound();
Error noCurrentRecord();
Error objectClosed();

} // namespace jet::detail
