#pragma once
// The seams through which tests reach into a search: what runs at a given
// moment of it and the limits and timings they shorten. The program leaves
// them as they are.

#include "platform/jet/ReadSession.h"

#include <QString>

#include <functional>

// How many paths the directory walk may list; more are a failure of the walk.
inline constexpr int kFoundFileListRoom = 1000000;

struct SearchHooks {
    // Called with a run database's path right before the search opens it
    // exclusively; tests change the files at the moment a shared directory
    // could change under a running search.
    std::function<void(const QString& path)> beforeExclusiveOpen;
    // The walk's room for paths; tests lower it to reach the limit.
    int listRoom = kFoundFileListRoom;
    // The search's reader: the settle time before what is read of a file is
    // kept for its second open, the pause between lock attempts, and how the
    // next files are read ahead.
    jet::ReaderHooks reader;
};

SearchHooks& TestHooks();
void ResetSearchHooks();
