#pragma once
// The message for a file or directory that the program must make and cannot,
// in words the user can act on. The usual reason is an install that its users
// may not write to (a program directory owned by the administrator), and the
// message then says so and names the directory.

#include <QString>

// "Unable to <action> <path>: " then, when the directory that would hold it
// cannot be written, "the directory <directory> cannot be written by this
// user." and otherwise `systemReason` with a full stop; then a blank and
// `advice`.
QString UnableToWriteMessage(const QString& action, const QString& path,
                             const QString& systemReason, const QString& advice);

// The advice for a file that start-up makes in the program directory.
QString WritableProgramDirectoryAdvice();
