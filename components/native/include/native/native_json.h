// The native JSON form of the document and its records: pretty text for .json
// files, compact text for recovery snapshots, JSON values for command results.
#pragma once

#include <expected>
#include <string>

#include <base/json.h>
#include <base/json_writer.h>
#include <doc/char_props.h>
#include <doc/chart.h>
#include <doc/content_control.h>
#include <doc/doc_records.h>
#include <doc/document.h>
#include <doc/drawing.h>
#include <doc/inline_object.h>
#include <doc/para_props.h>
#include <doc/paragraph.h>
#include <doc/pos.h>
#include <doc/section_props.h>
#include <doc/shape_effects.h>
#include <doc/table_props.h>
#include <doc/text_effects.h>

namespace inkwright::native {

/// The whole document in the pretty form, collected in memory (the text ends
/// right after the closing brace).
[[nodiscard]] std::string docjson_write_document_pretty(const doc::Document& doc);
/// The whole document as one value on `writer` (pretty or compact, as the
/// writer was made). Stops at the writer's first sink error and returns it;
/// the partial output is the caller's to discard.
[[nodiscard]] std::expected<void, base::JsonWriteError> docjson_write_document(const doc::Document& doc,
                                                                             base::JsonWriter& writer);
/// The whole document in the compact form handed to `sink` chunk by chunk.
[[nodiscard]] std::expected<void, base::JsonWriteError> docjson_write_document_compact(const doc::Document& doc,
                                                                                     base::JsonSinkFn sink);
/// The compact text of the whole document, in memory.
[[nodiscard]] std::string docjson_document_compact_text(const doc::Document& doc);

// Records written onto a writer that is positioned for a value (after a key,
// inside an array, or at the root); the writer's style decides the form.
void docjson_write_char_props(const doc::CharProps& props, base::JsonWriter& writer);
void docjson_write_para_props(const doc::ParaProps& props, base::JsonWriter& writer);
void docjson_write_section_props(const doc::SectionProps& props, base::JsonWriter& writer);
void docjson_write_table_props(const doc::TableProps& props, base::JsonWriter& writer);
void docjson_write_row_props(const doc::RowProps& props, base::JsonWriter& writer);
void docjson_write_cell_props(const doc::CellProps& props, base::JsonWriter& writer);
void docjson_write_settings(const doc::Settings& settings, base::JsonWriter& writer);
void docjson_write_chart_spec(const doc::ChartSpec& chart, base::JsonWriter& writer);
void docjson_write_part(const doc::Part& part, base::JsonWriter& writer);
void docjson_write_blocks(const doc::BlockList& blocks, base::JsonWriter& writer);
void docjson_write_rgb(const doc::Rgb& color, base::JsonWriter& writer);

// Value forms: objects list their keys in byte order, single-precision
// numbers are widened to doubles.
[[nodiscard]] base::JsonValue docjson_pos_to_value(const doc::Pos& pos);
[[nodiscard]] base::JsonValue docjson_part_kind_to_value(doc::PartKind kind);
[[nodiscard]] base::JsonValue docjson_char_props_to_value(const doc::CharProps& props);
[[nodiscard]] base::JsonValue docjson_para_props_to_value(const doc::ParaProps& props);
[[nodiscard]] base::JsonValue docjson_section_props_to_value(const doc::SectionProps& props);
[[nodiscard]] base::JsonValue docjson_table_props_to_value(const doc::TableProps& props);
[[nodiscard]] base::JsonValue docjson_row_props_to_value(const doc::RowProps& props);
[[nodiscard]] base::JsonValue docjson_cell_props_to_value(const doc::CellProps& props);
[[nodiscard]] base::JsonValue docjson_chart_spec_to_value(const doc::ChartSpec& chart);
[[nodiscard]] base::JsonValue docjson_smart_art_spec_to_value(const doc::SmartArtSpec& spec);
[[nodiscard]] base::JsonValue docjson_shape_effects_to_value(const doc::ShapeEffects& effects);
[[nodiscard]] base::JsonValue docjson_shape_extra_to_value(const doc::ShapeExtra& extra);
[[nodiscard]] base::JsonValue docjson_text_effects_to_value(const doc::TextEffects& effects);
[[nodiscard]] base::JsonValue docjson_text_body_to_value(const doc::TextBody& body);
[[nodiscard]] base::JsonValue docjson_source_to_value(const doc::Source& source);
[[nodiscard]] base::JsonValue docjson_custom_prop_to_value(const doc::CustomProp& prop);
[[nodiscard]] base::JsonValue docjson_core_props_to_value(const doc::CoreProps& core);
[[nodiscard]] base::JsonValue docjson_paragraph_to_value(const doc::Paragraph& para);
[[nodiscard]] base::JsonValue docjson_inline_object_to_value(const doc::InlineObject& object);
[[nodiscard]] base::JsonValue docjson_float_to_value(const doc::Float& anchor);
[[nodiscard]] base::JsonValue docjson_graphic_to_value(const doc::Graphic& graphic);
[[nodiscard]] base::JsonValue docjson_content_control_to_value(const doc::ContentControl& control);
[[nodiscard]] base::JsonValue docjson_math_to_value(const doc::Math& math);

}  // namespace inkwright::native
