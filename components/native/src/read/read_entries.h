// The family boundaries of the reading walk: each type below is read by a
// reader instantiated once, in its family's source, for both roads; every
// other source reaches it through these plain functions, so no source
// instantiates another family's walk.
#pragma once

#include <doc/block.h>
#include <doc/char_props.h>
#include <doc/colour.h>
#include <doc/content_control.h>
#include <doc/doc_records.h>
#include <doc/document.h>
#include <doc/drawing.h>
#include <doc/freeform.h>
#include <doc/inline_object.h>
#include <doc/math.h>
#include <doc/numbering.h>
#include <doc/para_props.h>
#include <doc/section_props.h>
#include <doc/shape_effects.h>
#include <doc/style_sheet.h>
#include <doc/table_props.h>
#include <doc/text_effects.h>

#include "read/read_core.h"
#include <native/native_read.h>

namespace inkwright::native::read {

#define NATIVE_READ_ENTRY(Type)                   \
  template <>                                     \
  inline constexpr bool kEntry<Type> = true;      \
  Status read_entry(SliceCtx& c, Type& out);      \
  Status read_entry(StreamCtx& c, Type& out)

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
NATIVE_READ_ENTRY(doc::ContentControl);
// read_inline.cpp
NATIVE_READ_ENTRY(doc::InlineObject);
// read_math.cpp
NATIVE_READ_ENTRY(doc::Math);
NATIVE_READ_ENTRY(doc::MNode);
// read_drawing.cpp
NATIVE_READ_ENTRY(doc::Float);
NATIVE_READ_ENTRY(doc::Graphic);
NATIVE_READ_ENTRY(doc::Fill);
NATIVE_READ_ENTRY(doc::ShapeEffects);
NATIVE_READ_ENTRY(doc::ShapeExtra);
NATIVE_READ_ENTRY(doc::Freeform);
NATIVE_READ_ENTRY(doc::Embedded);
NATIVE_READ_ENTRY(doc::CanvasStyle);
// read_settings.cpp
NATIVE_READ_ENTRY(doc::Settings);
// read_document.cpp
NATIVE_READ_ENTRY(doc::Document);
NATIVE_READ_ENTRY(Snapshot);

#undef NATIVE_READ_ENTRY

/// Defines the entries of a type for both roads, in its family's source.
#define NATIVE_READ_DEFINE(Type)                                                          \
  Status read_entry(SliceCtx& c, Type& out) { return read_value_here(c, out); }           \
  Status read_entry(StreamCtx& c, Type& out) { return read_value_here(c, out); }

}  // namespace inkwright::native::read
