#pragma once
// The shared module's procedures, one header per theme.

#include "util/CheckName.h"
#include "util/ColumnCount.h"
#include "util/Comparisons.h"
#include "util/ErrorFlag.h"
#include "util/ListHelpers.h"
#include "util/Lookups.h"
#include "util/MessageWindowHelpers.h"
#include "util/MiscState.h"
#include "util/NumberConversion.h"
#include "util/NumberFormat.h"
#include "util/NumberText.h"
#include "util/PathHelpers.h"
#include "util/Sorting.h"
#include "util/Waits.h"
