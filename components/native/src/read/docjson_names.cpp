// The held readers under the names the commands' code calls them by.
#include <native/native_value_read.h>

#include <utility>

#include <doc/char_props.h>
#include <doc/doc_records.h>
#include <doc/drawing.h>
#include <doc/math.h>
#include <doc/para_props.h>
#include <doc/pos.h>
#include <doc/prop_change.h>
#include <doc/section_props.h>
#include <doc/text_effects.h>

namespace inkwright::native {

#define INKWRIGHT_NATIVE_DOCJSON_READER(Type, name)                  \
  HeldRead<Type> docjson_##name##_from_value(base::JsonValue value) { \
    return name##_from_value(std::move(value));                      \
  }

INKWRIGHT_NATIVE_DOCJSON_READER(doc::CharProps, char_props)
INKWRIGHT_NATIVE_DOCJSON_READER(doc::TextEffects, text_effects)
INKWRIGHT_NATIVE_DOCJSON_READER(doc::Border, border)
INKWRIGHT_NATIVE_DOCJSON_READER(doc::Borders, borders)
INKWRIGHT_NATIVE_DOCJSON_READER(doc::ParaProps, para_props)
INKWRIGHT_NATIVE_DOCJSON_READER(doc::TabStop, tab_stop)
INKWRIGHT_NATIVE_DOCJSON_READER(doc::SectionProps, section_props)
INKWRIGHT_NATIVE_DOCJSON_READER(doc::NoteProps, note_props)
INKWRIGHT_NATIVE_DOCJSON_READER(doc::HeaderSet, header_set)
INKWRIGHT_NATIVE_DOCJSON_READER(doc::Columns, columns)
INKWRIGHT_NATIVE_DOCJSON_READER(doc::LineNumbering, line_numbering)
INKWRIGHT_NATIVE_DOCJSON_READER(doc::Source, source)
INKWRIGHT_NATIVE_DOCJSON_READER(doc::PropChange<doc::CharProps>, char_prop_change)
INKWRIGHT_NATIVE_DOCJSON_READER(doc::PropChange<doc::ParaProps>, para_prop_change)
INKWRIGHT_NATIVE_DOCJSON_READER(doc::PropChange<doc::SectionProps>, section_prop_change)
INKWRIGHT_NATIVE_DOCJSON_READER(doc::NumChange, num_change)
INKWRIGHT_NATIVE_DOCJSON_READER(doc::Pos, pos)
INKWRIGHT_NATIVE_DOCJSON_READER(doc::MathPos, math_pos)

#undef INKWRIGHT_NATIVE_DOCJSON_READER

HeldRead<Unit> docjson_value_read_unit(base::JsonValue value) { return unit_from_value(std::move(value)); }
HeldRead<doc::WrapKind> docjson_value_read_wrap(base::JsonValue value) { return wrap_from_value(std::move(value)); }
HeldRead<doc::ShapeKind> docjson_value_read_shape_kind(base::JsonValue value) {
  return shape_kind_from_value(std::move(value));
}

}  // namespace inkwright::native
