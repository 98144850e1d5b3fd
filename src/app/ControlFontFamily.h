#pragma once
// The windows ask for the suite's control font, "MS Sans Serif", by name.
// Linux has no such font, and fontconfig's stand-in is the desktop's default
// sans serif, whose bold face is so much wider that captions no longer fit
// the controls laid out for it ("Search Sub-Directories" loses its last
// letter). The family is mapped to installed fonts of Arial's metrics, which
// are close to the original's widths; the name the program asks for stays.

// Registers the substitutes with Qt; call once before the first window.
void MapControlFontFamily();
