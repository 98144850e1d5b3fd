// The errors the engine reports, with their numbers and texts.
#pragma once

#include "platform/jet/JetInternal.h"

namespace jet::detail {

Error fileNotFound();
Error fileInUse(const QString& path);
Error cannotOpen(const QString& path);
Error unrecognizedFormat(const QString& path);
// The damage found while opening (the header or the system catalog), or later
// while reading a table of an open database; the text names the file and, as
// far as known, the table and the page.
Error damagedAtOpen(const QString& path, const CorruptData& damage);
Error damagedTable(const QString& path, const CorruptData& damage);
Error diskError(const QString& path);
Error tableNotFound(const QString& name);
Error itemNotFound();
Error noCurrentRecord();
Error objectClosed();

} // namespace jet::detail
