/*
 * Owns the single search state; resetting replaces it with default values.
 */
#include "search/SearchState.h"

namespace {
SearchState searchState;
} // namespace

SearchState& Search() {
    return searchState;
}

void ResetSearchState() {
    searchState = SearchState{};
}
