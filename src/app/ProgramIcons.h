#pragma once
// The image list of the suite's program icons. The program draws them itself,
// so it carries no image files. Positions are 1-based, as the suite numbers
// them; picture 7 is the utilities' icon, this search program's own.

#include <QIcon>
#include <QImage>
#include <QString>
#include <QStringList>

#include <vector>

inline constexpr int kProgramIconCount = 8;
inline constexpr int kUtilityIconPosition = 7;

// The suite's program names in image-list order; entry i names picture i + 1.
const QStringList& SuiteProgramNames();

// The picture at `position` (1 to kProgramIconCount); an empty icon outside.
// It holds drawings from 16 to 256 pixels, so it stays sharp on screens
// scaled to 1.5 or 2 device pixels per pixel. Each picture is drawn once per
// run; later calls return the same icon.
QIcon ProgramIcon(int position);

// The drawings ProgramIcon(position) is made of, smallest first. They are
// plain images, so another thread may draw them (the start-up does, while
// the application connects to the display).
std::vector<QImage> ProgramIconImages(int position);

// Makes ProgramIcon(position) of drawings from ProgramIconImages(position),
// unless it is made already.
void KeepProgramIcon(int position, const std::vector<QImage>& images);

// The picture at `position` drawn at `size` x `size` pixels; a null image
// outside 1 to kProgramIconCount. The installed theme icons are made with it.
QImage ProgramIconImage(int position, int size);
