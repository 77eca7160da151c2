// Everything a family source of story and document records needs to
// instantiate its readers: the walk, the reading data of every record, the
// hand-written value readers and the family boundaries.
#pragma once

#include "read/read_core.h"
#include "read/read_rules.h"
#include "read/read_special.h"
#include "read/read_entries.h"
