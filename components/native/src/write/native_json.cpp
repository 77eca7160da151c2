// Text entry points of the native JSON writers: the one record walk on the
// text back end, pretty or compact.
#include <native/native_json.h>

#include <doc/style_sheet.h>

#include "write/describe_records.h"
#include "write/describe_values.h"
#include <native/record_writer.h>
#include "write/text_out.h"

namespace inkwright::native {

std::string docjson_write_document_pretty(const doc::Document& doc) {
  std::string text;
  text.reserve(128);
  native::PrettyOut out(text);
  native::put(out, doc);
  (void)out.finish();  // no sink: cannot fail
  return text;
}

std::expected<void, base::JsonWriteError> docjson_write_document(const doc::Document& doc,
                                                                base::JsonWriter& writer) {
  native::put(writer, doc);
  if (writer.failed()) return writer.finish();
  return {};
}

std::expected<void, base::JsonWriteError> docjson_write_document_compact(const doc::Document& doc,
                                                                        base::JsonSinkFn sink) {
  native::CompactOut out(std::move(sink));
  native::put(out, doc);
  return out.finish();
}

std::string docjson_document_compact_text(const doc::Document& doc) {
  std::string text;
  native::CompactOut out(text);
  native::put(out, doc);
  (void)out.finish();
  return text;
}

void docjson_write_char_props(const doc::CharProps& props, base::JsonWriter& writer) { native::put(writer, props); }
void docjson_write_para_props(const doc::ParaProps& props, base::JsonWriter& writer) { native::put(writer, props); }
void docjson_write_section_props(const doc::SectionProps& props, base::JsonWriter& writer) {
  native::put(writer, props);
}
void docjson_write_table_props(const doc::TableProps& props, base::JsonWriter& writer) { native::put(writer, props); }
void docjson_write_row_props(const doc::RowProps& props, base::JsonWriter& writer) { native::put(writer, props); }
void docjson_write_cell_props(const doc::CellProps& props, base::JsonWriter& writer) { native::put(writer, props); }
void docjson_write_settings(const doc::Settings& settings, base::JsonWriter& writer) {
  native::put(writer, settings);
}
void docjson_write_chart_spec(const doc::ChartSpec& chart, base::JsonWriter& writer) { native::put(writer, chart); }
void docjson_write_part(const doc::Part& part, base::JsonWriter& writer) { native::put(writer, part); }
void docjson_write_blocks(const doc::BlockList& blocks, base::JsonWriter& writer) { native::put(writer, blocks); }
void docjson_write_rgb(const doc::Rgb& color, base::JsonWriter& writer) { native::put(writer, color); }

}  // namespace inkwright::native
