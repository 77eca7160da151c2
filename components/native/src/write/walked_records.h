// The records whose writing walk is compiled once per output, by family, in
// the walk_*.cpp files; every other file reaches them through a call. Adding
// a large record here (and to the matching family file's list) keeps it from
// being compiled into each file that writes a record containing it.
#pragma once

#include <base/json_writer.h>
#include <doc/chart.h>
#include <doc/content_control.h>
#include <doc/doc_records.h>
#include <doc/document.h>
#include <doc/drawing.h>
#include <doc/inline_object.h>
#include <doc/math.h>
#include <doc/style_sheet.h>

#include <native/record_writer.h>
#include <native/value_out.h>

#include "write/text_out.h"

#define INKWRIGHT_NATIVE_WALKED_DOCUMENT(X)                                                          \
  X(doc::Document) X(doc::Settings) X(doc::Part) X(doc::Comment) X(doc::BuildingBlock) X(doc::Source) \
  X(doc::CoreProps) X(doc::NoteSeparators) X(doc::StyleSheet) X(doc::Numbering)
#define INKWRIGHT_NATIVE_WALKED_BLOCKS(X) X(doc::Block) X(doc::Paragraph) X(doc::Table) X(doc::Row) X(doc::Cell)
#define INKWRIGHT_NATIVE_WALKED_PROPS(X)                                                              \
  X(doc::CharProps) X(doc::ParaProps) X(doc::SectionProps) X(doc::TableProps) X(doc::RowProps)        \
  X(doc::CellProps) X(doc::TextEffects) X(doc::Style)
#define INKWRIGHT_NATIVE_WALKED_OBJECTS(X)                                                            \
  X(doc::InlineObject) X(doc::Float) X(doc::Graphic) X(doc::GroupChild) X(doc::ContentControl)       \
  X(doc::TextBody) X(doc::ChartSpec) X(doc::SmartArtSpec) X(doc::Math) X(doc::MNode)

#define INKWRIGHT_NATIVE_WALKED_ALL(X)                                                   \
  INKWRIGHT_NATIVE_WALKED_DOCUMENT(X) INKWRIGHT_NATIVE_WALKED_BLOCKS(X)                \
  INKWRIGHT_NATIVE_WALKED_PROPS(X) INKWRIGHT_NATIVE_WALKED_OBJECTS(X)

/// Every output the walks are compiled for, as X(Out, Record).
#define INKWRIGHT_NATIVE_FOR_OUTS(X, T) \
  X(::inkwright::native::PrettyOut, T)  \
  X(::inkwright::native::CompactOut, T) \
  X(::inkwright::base::JsonWriter, T)   \
  X(::inkwright::native::ValueOut, T)

namespace inkwright::native {

#define INKWRIGHT_NATIVE_MARK_WALKED(T) \
  template <>                           \
  inline constexpr bool kWalkedOnce<T> = true;
INKWRIGHT_NATIVE_WALKED_ALL(INKWRIGHT_NATIVE_MARK_WALKED)
#undef INKWRIGHT_NATIVE_MARK_WALKED

#define INKWRIGHT_NATIVE_EXTERN_ONE(Out, T) extern template void put_walked<Out, T>(Out&, const T&);
#define INKWRIGHT_NATIVE_EXTERN_WALK(T) INKWRIGHT_NATIVE_FOR_OUTS(INKWRIGHT_NATIVE_EXTERN_ONE, T)
INKWRIGHT_NATIVE_WALKED_ALL(INKWRIGHT_NATIVE_EXTERN_WALK)
#undef INKWRIGHT_NATIVE_EXTERN_WALK
#undef INKWRIGHT_NATIVE_EXTERN_ONE

}  // namespace inkwright::native
