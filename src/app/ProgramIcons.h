#pragma once
// The image list of the suite's program icons. The program draws them itself,
// so it carries no image files. Positions are 1-based, as the suite numbers
// them; picture 7 is the utilities' icon, this search program's own.

#include <QIcon>
#include <QString>
#include <QStringList>

inline constexpr int kProgramIconCount = 8;
inline constexpr int kUtilityIconPosition = 7;

// The suite's program names in image-list order; entry i names picture i + 1.
const QStringList& SuiteProgramNames();

// The picture at `position` (1 to kProgramIconCount); an empty icon outside.
QIcon ProgramIcon(int position);
