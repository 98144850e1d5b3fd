// Placeholders that succeed until the search is in place.
#include "search/CodeSEARCH.h"
#include "util/ErrorFlag.h"

void SearchLoad() {
    ClearError();
}
void SearchChangeElement() {
    ClearError();
}
void SearchChangeMotor() {
    ClearError();
}
void SearchSave() {
    ClearError();
}
void SearchSearch() {
    ClearError();
}
