/*
 * Holds one shared set of search hooks; a reset restores every default.
 */
#include "search/SearchHooks.h"

namespace {
SearchHooks hooks;
} // namespace

SearchHooks& TestHooks() {
    return hooks;
}

void ResetSearchHooks() {
    hooks = SearchHooks{};
}
