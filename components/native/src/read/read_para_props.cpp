// Readers of paragraph formatting with its tab stops, line spacing, list
// reference, frame and tracked changes.
#include "read/read_walk_props.h"

namespace inkwright::native::read {

NATIVE_READ_DEFINE(doc::ParaProps)

}  // namespace inkwright::native::read

NATIVE_READ_HELD(doc::ParaProps, para_props)
NATIVE_READ_HELD(doc::TabStop, tab_stop)
NATIVE_READ_HELD(std::vector<doc::TabStop>, tab_stops)
NATIVE_READ_HELD(doc::PropChange<doc::ParaProps>, para_prop_change)
NATIVE_READ_HELD(doc::NumChange, num_change)
