// Records read from values held whole rather than from text: a JSON value
// (the record arguments of commands, and whole documents) or a buffered
// value (members kept in written order, repeated keys kept). Both follow the
// `.json` reading rules except where a held value differs: messages carry no
// position; values left after an array form's last field give "invalid
// length N, expected fewer elements in array" (JSON value) or "... expected
// K elements in sequence" (buffered value, and the rest of every tagged
// record); a number beyond the 32-bit float range is an infinity for a
// command argument. Each reader takes its value over.
#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <vector>

#include <base/json.h>
#include <native/buffered_value.h>

namespace inkwright::doc {
struct Document;
struct Block;
struct InlineObject;
struct MNode;
struct CharProps;
struct TextEffects;
struct Border;
struct Borders;
struct ParaProps;
struct TabStop;
struct SectionProps;
struct NoteProps;
struct HeaderSet;
struct Columns;
struct LineNumbering;
struct Source;
struct NumChange;
struct Pos;
struct MathPos;
template <class T>
struct PropChange;
enum class WrapKind : std::uint8_t;
enum class ShapeKind : std::uint8_t;
}  // namespace inkwright::doc

namespace inkwright::native {

/// The record, or the one failure text of its read.
template <class T>
using HeldRead = std::expected<T, std::string>;

#define INKWRIGHT_NATIVE_HELD_READERS(Type, name)               \
  [[nodiscard]] HeldRead<Type> name##_from_value(base::JsonValue value); \
  [[nodiscard]] HeldRead<Type> name##_from_buffered(BufferedValue value)

INKWRIGHT_NATIVE_HELD_READERS(doc::Document, document);
INKWRIGHT_NATIVE_HELD_READERS(doc::Block, block);
INKWRIGHT_NATIVE_HELD_READERS(doc::InlineObject, inline_object);
INKWRIGHT_NATIVE_HELD_READERS(doc::MNode, math_node);
INKWRIGHT_NATIVE_HELD_READERS(doc::CharProps, char_props);
INKWRIGHT_NATIVE_HELD_READERS(doc::TextEffects, text_effects);
INKWRIGHT_NATIVE_HELD_READERS(doc::Border, border);
INKWRIGHT_NATIVE_HELD_READERS(doc::Borders, borders);
INKWRIGHT_NATIVE_HELD_READERS(doc::ParaProps, para_props);
INKWRIGHT_NATIVE_HELD_READERS(doc::TabStop, tab_stop);
INKWRIGHT_NATIVE_HELD_READERS(std::vector<doc::TabStop>, tab_stops);
INKWRIGHT_NATIVE_HELD_READERS(doc::SectionProps, section_props);
INKWRIGHT_NATIVE_HELD_READERS(doc::NoteProps, note_props);
INKWRIGHT_NATIVE_HELD_READERS(doc::HeaderSet, header_set);
INKWRIGHT_NATIVE_HELD_READERS(doc::Columns, columns);
INKWRIGHT_NATIVE_HELD_READERS(doc::LineNumbering, line_numbering);
INKWRIGHT_NATIVE_HELD_READERS(doc::Source, source);
INKWRIGHT_NATIVE_HELD_READERS(doc::PropChange<doc::CharProps>, char_prop_change);
INKWRIGHT_NATIVE_HELD_READERS(doc::PropChange<doc::ParaProps>, para_prop_change);
INKWRIGHT_NATIVE_HELD_READERS(doc::PropChange<doc::SectionProps>, section_prop_change);
INKWRIGHT_NATIVE_HELD_READERS(doc::NumChange, num_change);
/// A position: {"story", "path", "off"}, or those three in an array; the
/// story is "body" or {"part": id}. Nothing is checked against a document.
INKWRIGHT_NATIVE_HELD_READERS(doc::Pos, pos);
/// A caret position in an equation: {"path": [[node, child list], ...], "off"}.
INKWRIGHT_NATIVE_HELD_READERS(doc::MathPos, math_pos);

#undef INKWRIGHT_NATIVE_HELD_READERS

// The readers above under the names the commands' code calls them by.
#define INKWRIGHT_NATIVE_DOCJSON_READER(Type, name) \
  [[nodiscard]] HeldRead<Type> docjson_##name##_from_value(base::JsonValue value)

INKWRIGHT_NATIVE_DOCJSON_READER(doc::CharProps, char_props);
INKWRIGHT_NATIVE_DOCJSON_READER(doc::TextEffects, text_effects);
INKWRIGHT_NATIVE_DOCJSON_READER(doc::Border, border);
INKWRIGHT_NATIVE_DOCJSON_READER(doc::Borders, borders);
INKWRIGHT_NATIVE_DOCJSON_READER(doc::ParaProps, para_props);
INKWRIGHT_NATIVE_DOCJSON_READER(doc::TabStop, tab_stop);
INKWRIGHT_NATIVE_DOCJSON_READER(doc::SectionProps, section_props);
INKWRIGHT_NATIVE_DOCJSON_READER(doc::NoteProps, note_props);
INKWRIGHT_NATIVE_DOCJSON_READER(doc::HeaderSet, header_set);
INKWRIGHT_NATIVE_DOCJSON_READER(doc::Columns, columns);
INKWRIGHT_NATIVE_DOCJSON_READER(doc::LineNumbering, line_numbering);
INKWRIGHT_NATIVE_DOCJSON_READER(doc::Source, source);
INKWRIGHT_NATIVE_DOCJSON_READER(doc::PropChange<doc::CharProps>, char_prop_change);
INKWRIGHT_NATIVE_DOCJSON_READER(doc::PropChange<doc::ParaProps>, para_prop_change);
INKWRIGHT_NATIVE_DOCJSON_READER(doc::PropChange<doc::SectionProps>, section_prop_change);
INKWRIGHT_NATIVE_DOCJSON_READER(doc::NumChange, num_change);
INKWRIGHT_NATIVE_DOCJSON_READER(doc::Pos, pos);
INKWRIGHT_NATIVE_DOCJSON_READER(doc::MathPos, math_pos);

#undef INKWRIGHT_NATIVE_DOCJSON_READER

/// The measurement units a command may name, in this order.
enum class Unit : std::uint8_t { Inches, Centimeters, Millimeters, Points, Picas };

/// A name as a command gives it: a JSON string, or an object whose only
/// member is the name with null as its value (an empty object as that value
/// is refused here, unlike inside a document).
[[nodiscard]] HeldRead<Unit> unit_from_value(base::JsonValue value);
[[nodiscard]] HeldRead<doc::WrapKind> wrap_from_value(base::JsonValue value);
[[nodiscard]] HeldRead<doc::ShapeKind> shape_kind_from_value(base::JsonValue value);
[[nodiscard]] HeldRead<Unit> docjson_value_read_unit(base::JsonValue value);
[[nodiscard]] HeldRead<doc::WrapKind> docjson_value_read_wrap(base::JsonValue value);
[[nodiscard]] HeldRead<doc::ShapeKind> docjson_value_read_shape_kind(base::JsonValue value);

}  // namespace inkwright::native
