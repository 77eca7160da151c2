// Everything a family source needs to instantiate its readers: the walk, the
// reading data of every record, the hand-written value readers and the family
// boundaries, in the order the walk needs them.
#pragma once

#include "read/read_core.h"
#include "read/read_rules.h"
#include "read/read_special.h"
#include "read/read_entries.h"
