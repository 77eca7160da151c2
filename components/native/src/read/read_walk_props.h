// What a family source of property records, styles or list definitions
// needs to instantiate its readers: the walk, the reading data of those
// records, the readers of small values and the family boundaries, without the
// model headers of stories and drawings.
#pragma once

#include "read/read_core.h"
#include "read/read_rules_props.h"
#include "read/read_special_values.h"
#include "read/read_entries.h"
