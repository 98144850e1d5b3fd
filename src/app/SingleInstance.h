#pragma once
// One instance of the program per user: a lock file in the user's runtime
// directory, held for the life of the process (released by the system when
// the process dies, so a crash leaves nothing stale behind).

bool AcquireSingleInstance();
