// Value forms of the native records (command results): the one record walk
// on the JSON value back end.
#include <native/native_json.h>

#include <doc/style_sheet.h>

#include "write/describe_records.h"
#include "write/describe_values.h"
#include <native/record_writer.h>
#include <native/value_form.h>
#include <native/value_out.h>

namespace inkwright::native {

using native::to_value;

base::JsonValue docjson_pos_to_value(const doc::Pos& pos) { return to_value(pos); }
base::JsonValue docjson_part_kind_to_value(doc::PartKind kind) { return to_value(kind); }
base::JsonValue docjson_char_props_to_value(const doc::CharProps& props) { return to_value(props); }
base::JsonValue docjson_para_props_to_value(const doc::ParaProps& props) { return to_value(props); }
base::JsonValue docjson_section_props_to_value(const doc::SectionProps& props) { return to_value(props); }
base::JsonValue docjson_table_props_to_value(const doc::TableProps& props) { return to_value(props); }
base::JsonValue docjson_row_props_to_value(const doc::RowProps& props) { return to_value(props); }
base::JsonValue docjson_cell_props_to_value(const doc::CellProps& props) { return to_value(props); }
base::JsonValue docjson_chart_spec_to_value(const doc::ChartSpec& chart) { return to_value(chart); }
base::JsonValue docjson_smart_art_spec_to_value(const doc::SmartArtSpec& spec) { return to_value(spec); }
base::JsonValue docjson_shape_effects_to_value(const doc::ShapeEffects& effects) { return to_value(effects); }
base::JsonValue docjson_shape_extra_to_value(const doc::ShapeExtra& extra) { return to_value(extra); }
base::JsonValue docjson_text_effects_to_value(const doc::TextEffects& effects) { return to_value(effects); }
base::JsonValue docjson_text_body_to_value(const doc::TextBody& body) { return to_value(body); }
base::JsonValue docjson_source_to_value(const doc::Source& source) { return to_value(source); }
base::JsonValue docjson_custom_prop_to_value(const doc::CustomProp& prop) { return to_value(prop); }
base::JsonValue docjson_core_props_to_value(const doc::CoreProps& core) { return to_value(core); }
base::JsonValue docjson_paragraph_to_value(const doc::Paragraph& para) { return to_value(para); }
base::JsonValue docjson_inline_object_to_value(const doc::InlineObject& object) { return to_value(object); }
base::JsonValue docjson_float_to_value(const doc::Float& anchor) { return to_value(anchor); }
base::JsonValue docjson_graphic_to_value(const doc::Graphic& graphic) { return to_value(graphic); }
base::JsonValue docjson_content_control_to_value(const doc::ContentControl& control) { return to_value(control); }
base::JsonValue docjson_math_to_value(const doc::Math& math) { return to_value(math); }

}  // namespace inkwright::native
