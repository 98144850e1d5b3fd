// Placeholder that succeeds until the data file readers are in place.
#include "data/CodeINIT2.h"
#include "util/ErrorFlag.h"

void InitData() {
    ClearError();
}
