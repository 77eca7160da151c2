// Entry points of the debug text forms.
#include <doc/style_sheet.h>

#include <native/native_records.h>
#include "write/debug_out.h"

namespace inkwright::native {

namespace {

template <class T>
std::string text_of(const T& v, DebugForm form) {
  std::string s;
  native::DebugOut out(s, form == DebugForm::Pretty);
  native::debug(out, v);
  return s;
}

}  // namespace

std::string debug_text_of(const doc::Block& block, DebugForm form) { return text_of(block, form); }
std::string debug_text_of(const doc::BlockList& blocks, DebugForm form) { return text_of(blocks, form); }
std::string debug_text_of(const doc::CharProps& props, DebugForm form) { return text_of(props, form); }
std::string debug_text_of(const doc::ParaProps& props, DebugForm form) { return text_of(props, form); }
std::string debug_text_of(const doc::TableProps& props, DebugForm form) { return text_of(props, form); }
std::string debug_text_of(const doc::RowProps& props, DebugForm form) { return text_of(props, form); }
std::string debug_text_of(const doc::CellProps& props, DebugForm form) { return text_of(props, form); }
std::string debug_text_of(const doc::ChartSpec& chart, DebugForm form) { return text_of(chart, form); }
std::string debug_text_of(const doc::SmartArtSpec& spec, DebugForm form) { return text_of(spec, form); }
std::string debug_text_of(const doc::ShapeExtra& extra, DebugForm form) { return text_of(extra, form); }
std::string debug_text_of(const doc::Graphic& graphic, DebugForm form) { return text_of(graphic, form); }
std::string debug_text_of(const std::optional<doc::Border>& border, DebugForm form) {
  return text_of(border, form);
}

std::string highlight_debug_name(doc::Highlight highlight) {
  return native::debug_variant_name(native::name_of(highlight));
}

std::string debug_list_of(std::span<const std::uint16_t> values) {
  std::vector<std::uint16_t> v(values.begin(), values.end());
  return text_of(v, DebugForm::Plain);
}

}  // namespace inkwright::native
