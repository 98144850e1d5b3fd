#pragma once
// The suite's configuration names Windows fonts ("Courier New" for the log).
// A Linux desktop seldom has them, but often has a font drawn to the same
// metrics: text then keeps its columns. The configured name stays what the
// program stores and reports; only the drawing uses the match.

#include <QString>

// The installed family that text asked for in `family` is drawn with: the
// family itself when installed, else its metric-compatible match when that is
// installed, else the font system's own substitute.
QString InstalledFontFamily(const QString& family);
