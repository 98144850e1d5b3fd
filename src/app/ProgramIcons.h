#pragma once
// The image list of the suite's program icons. The program draws them itself,
// so it carries no image files. Positions are 1-based, as the suite numbers
// them; picture 7 is the utilities' icon, this search program's own.

#include <QIcon>
#include <QImage>
#include <QString>
#include <QStringList>

inline constexpr int kProgramIconCount = 8;
inline constexpr int kUtilityIconPosition = 7;

// The suite's program names in image-list order; entry i names picture i + 1.
const QStringList& SuiteProgramNames();

// The picture at `position` (1 to kProgramIconCount); an empty icon outside.
// It holds drawings from 16 to 256 pixels, so it stays sharp on screens
// scaled to 1.5 or 2 device pixels per pixel.
QIcon ProgramIcon(int position);

// The picture at `position` drawn at `size` x `size` pixels; a null image
// outside 1 to kProgramIconCount. The installed theme icons are made with it.
QImage ProgramIconImage(int position, int size);
