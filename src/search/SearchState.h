#pragma once
// State of the search module that outlives one call.

#include <QString>

#include <functional>

struct SearchState {
    // Called with a run database's path right before the search opens it
    // exclusively. Empty in the program; tests use it to change the files at
    // the moment a shared directory could change under a running search.
    std::function<void(const QString& path)> beforeExclusiveOpen;
};

SearchState& Search();
void ResetSearchState();
