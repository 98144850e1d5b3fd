#pragma once
// Start-up: program and data file locations and the configuration file.

#include "config/FileLocations.h"
#include "config/Settings.h"
#include "platform/ProfileFile.h"

#include <QString>

#include <span>

void InitFiles();
QString InitGetINIData(const QString& file, const QString& section, const QString& key,
                       const QString& defaultValue);
void InitCheckFiles();

void InitINI();

// "Unable to open file " and the path of a configuration file that could not
// be read; for a file too large, followed by the reason.
QString UnableToOpenMessage(const QString& path, platform::ProfileFileError error);

// Split a comma-separated text into entries 1 to `count` of `list` (element 0
// holds entry 1). Entries after the last item keep what they held.
void InitParseStringToString(const QString& text, short count, std::span<QString> list);
void InitParseStringToReal(const QString& text, short count, std::span<float> list);
