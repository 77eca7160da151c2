// The family boundaries of the reading walk: each type below is read by a
// reader instantiated once, in its family's source, for every road; every
// other source reaches it through these plain functions, so no source
// instantiates another family's walk.
#pragma once

#include <variant>

#include <doc/shared.h>

#include "read/read_core.h"
#include <native/native_value_read.h>

// The types are only declared here, so that a family source includes the
// model headers of its own records and no others.
namespace inkwright::doc {
struct Rgb;
struct CharProps;
struct TextEffects;
struct Border;
struct Borders;
struct ParaProps;
struct SectionProps;
struct NoteProps;
struct TableProps;
struct RowProps;
struct CellProps;
struct StyleSheet;
struct Numbering;
struct Block;
struct ContentControl;
struct InlineObject;
struct Math;
struct MNode;
struct Float;
struct SolidFill;
struct Gradient;
struct ShapeEffects;
struct ShapeExtra;
struct CanvasStyle;
struct Graphic;
struct Freeform;
struct Embedded;
struct Settings;
struct Document;
}  // namespace inkwright::doc

namespace inkwright::native {
struct Snapshot;
}

namespace inkwright::native::read {

#define NATIVE_READ_ENTRY(...)                          \
  template <>                                           \
  inline constexpr bool kEntry<__VA_ARGS__> = true;     \
  Status read_entry(SliceCtx& c, __VA_ARGS__& out);     \
  Status read_entry(StreamCtx& c, __VA_ARGS__& out);    \
  Status read_entry(TreeCtx& c, __VA_ARGS__& out)

// read_values.cpp
NATIVE_READ_ENTRY(doc::Rgb);
// read_char_props.cpp
NATIVE_READ_ENTRY(doc::CharProps);
NATIVE_READ_ENTRY(doc::TextEffects);
NATIVE_READ_ENTRY(doc::Border);
NATIVE_READ_ENTRY(doc::Borders);
// read_para_props.cpp
NATIVE_READ_ENTRY(doc::ParaProps);
// read_section.cpp
NATIVE_READ_ENTRY(doc::SectionProps);
NATIVE_READ_ENTRY(doc::NoteProps);
// read_table_props.cpp
NATIVE_READ_ENTRY(doc::TableProps);
NATIVE_READ_ENTRY(doc::RowProps);
NATIVE_READ_ENTRY(doc::CellProps);
// read_styles.cpp
NATIVE_READ_ENTRY(doc::StyleSheet);
NATIVE_READ_ENTRY(doc::Numbering);
// read_blocks.cpp
NATIVE_READ_ENTRY(doc::Block);
// read_controls.cpp
NATIVE_READ_ENTRY(doc::ContentControl);
// read_inline.cpp
NATIVE_READ_ENTRY(doc::InlineObject);
// read_math.cpp
NATIVE_READ_ENTRY(doc::Math);
NATIVE_READ_ENTRY(doc::MNode);
// read_drawing.cpp
NATIVE_READ_ENTRY(doc::Float);
NATIVE_READ_ENTRY(std::variant<doc::SolidFill, doc::Shared<doc::Gradient>>);  // doc::Fill
NATIVE_READ_ENTRY(doc::ShapeEffects);
NATIVE_READ_ENTRY(doc::ShapeExtra);
NATIVE_READ_ENTRY(doc::CanvasStyle);
// read_graphic.cpp
NATIVE_READ_ENTRY(doc::Graphic);
NATIVE_READ_ENTRY(doc::Freeform);
NATIVE_READ_ENTRY(doc::Embedded);
// read_settings.cpp
NATIVE_READ_ENTRY(doc::Settings);
// read_document.cpp
NATIVE_READ_ENTRY(doc::Document);
NATIVE_READ_ENTRY(Snapshot);

#undef NATIVE_READ_ENTRY

/// Defines the entries of a type for every road, in its family's source.
#define NATIVE_READ_DEFINE(Type)                                                          \
  Status read_entry(SliceCtx& c, Type& out) { return read_value_here(c, out); }           \
  Status read_entry(StreamCtx& c, Type& out) { return read_value_here(c, out); }           \
  Status read_entry(TreeCtx& c, Type& out) { return read_value_here(c, out); }

/// One record from a held value, by the rules given (the value road's or the
/// buffered road's).
template <class T>
std::expected<T, std::string> read_held(const BufferedValue& value, const RoadRules& rules) {
  TreeCtx c(TreeSource{&value, &rules});
  T out{};
  if (!read_value(c, out)) return std::unexpected(c.error.text());
  return out;
}

}  // namespace inkwright::native::read

/// Defines the public readers of a record from a JSON value and from a
/// buffered value, in its family's source (outside any namespace).
#define NATIVE_READ_HELD(Type, name)                                                             \
  namespace inkwright::native {                                                                  \
  HeldRead<Type> name##_from_value(base::JsonValue value) {                                      \
    const BufferedValue held = buffer_value(std::move(value));                                   \
    return read::read_held<Type>(held, read::kValueRules);                                       \
  }                                                                                              \
  HeldRead<Type> name##_from_buffered(BufferedValue value) {                                     \
    return read::read_held<Type>(value, read::kBufferedRules);                                   \
  }                                                                                              \
  }

