// Readers of character formatting: the properties, their text effects and
// the border lines that runs, paragraphs, tables and pages share.
#include "read/read_walk_props.h"

namespace inkwright::native::read {

NATIVE_READ_DEFINE(doc::CharProps)
NATIVE_READ_DEFINE(doc::TextEffects)
NATIVE_READ_DEFINE(doc::Border)
NATIVE_READ_DEFINE(doc::Borders)

}  // namespace inkwright::native::read

NATIVE_READ_HELD(doc::CharProps, char_props)
NATIVE_READ_HELD(doc::TextEffects, text_effects)
NATIVE_READ_HELD(doc::Border, border)
NATIVE_READ_HELD(doc::Borders, borders)
NATIVE_READ_HELD(doc::PropChange<doc::CharProps>, char_prop_change)
