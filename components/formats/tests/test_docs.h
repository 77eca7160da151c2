// Small builders for documents used by the format tests.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <doc/block.h>
#include <doc/document.h>
#include <doc/list_presets.h>
#include <doc/numbering_ops.h>
#include <doc/paragraph.h>
#include <doc/story.h>

namespace inkwright::formats::testing {

inline doc::Paragraph para(std::string_view text) { return doc::paragraph_with_text(text, doc::CharProps{}); }

inline doc::Paragraph list_para(std::string_view text, std::uint32_t num, std::uint8_t level) {
  doc::Paragraph p = para(text);
  p.props.numbering = doc::NumRef{num, level};
  return p;
}

/// A document whose body is exactly the given blocks.
inline doc::Document doc_of(std::vector<doc::Block> blocks) {
  doc::Document d = doc::document_new();
  d.body.clear();
  for (auto& b : blocks) d.body.push_back(std::make_shared<doc::Block>(std::move(b)));
  return d;
}

inline doc::Cell cell_of(std::vector<std::string_view> paragraphs) {
  doc::Cell c;
  for (auto text : paragraphs) c.blocks.push_back(doc::make_block(para(text)));
  return c;
}

inline doc::Table table_of(std::vector<std::vector<doc::Cell>> rows) {
  doc::Table t;
  std::size_t columns = 0;
  for (auto& cells : rows) {
    columns = std::max(columns, cells.size());
    doc::Row r;
    r.cells = std::move(cells);
    t.rows.push_back(std::move(r));
  }
  t.grid.assign(columns, 100.0f);
  return t;
}

inline std::uint32_t add_preset_list(doc::Document& d, doc::ListPresetKind kind) {
  return doc::add_list_from_preset_or_zero(d.numbering, doc::ListPreset{kind, 0});
}

/// Appends an object with its placeholder at the end of the paragraph.
inline void append_object(doc::Paragraph& p, doc::InlineObject obj, const doc::CharProps& props = {}) {
  (void)doc::para_insert_object(p, p.text.size(), std::move(obj), props);
}

inline void append_text(doc::Paragraph& p, std::string_view text, const doc::CharProps& props) {
  (void)doc::para_insert_text(p, p.text.size(), text, props);
}

}  // namespace inkwright::formats::testing
