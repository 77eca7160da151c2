// Builders for the walk tests: paragraphs whose text marks object places with
// '|', documents with parts, and nested tables.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <doc/block.h>
#include <doc/document.h>

namespace inkwright::doc::testing {

/// A paragraph whose text is `text` with each '|' replaced by the placeholder
/// of the next object; one run covers the text.
inline Paragraph para_of(std::string_view text, std::vector<InlineObject> objects = {}) {
  Paragraph p = paragraph_new();
  for (char c : text) {
    if (c == '|') p.text += kObjectChar;
    else p.text += c;
  }
  p.objects = std::move(objects);
  if (!p.text.empty()) p.runs.push_back(Run{p.text.size(), CharProps{}});
  return p;
}

inline BlockPtr pblock(std::string_view text, std::vector<InlineObject> objects = {}) {
  return make_block(para_of(text, std::move(objects)));
}

inline Document doc_of(BlockList body) {
  Document doc = document_new();
  doc.body = std::move(body);
  return doc;
}

inline void put_part(Document& doc, std::uint32_t id, PartKind kind, BlockList blocks) {
  Part part;
  part.kind = kind;
  part.blocks = std::move(blocks);
  doc.parts[id] = std::move(part);
}

inline InlineObject note_ref(std::uint32_t id, NoteKind kind = NoteKind::Footnote) {
  InlineObject::NoteRef n;
  n.id = id;
  n.kind = kind;
  return n;
}

inline InlineObject text_box_shape(std::uint32_t story, float w = 100, float h = 50) {
  InlineObject::Shape s;
  s.story = story;
  s.w = w;
  s.h = h;
  return s;
}

inline InlineObject field_start(std::string instr = "PAGE") {
  InlineObject::FieldStart f;
  f.instr = std::move(instr);
  return f;
}
inline InlineObject field_end() { return InlineObject::FieldEnd{}; }

/// One table with a single cell holding `blocks`.
inline BlockPtr one_cell_table(BlockList blocks) {
  Table t;
  Row row;
  Cell cell;
  cell.blocks = std::move(blocks);
  row.cells.push_back(std::move(cell));
  t.rows.push_back(std::move(row));
  return make_block(std::move(t));
}

/// `levels` tables nested one inside the other's only cell; the innermost
/// cell holds `inner`.
inline BlockPtr nested_tables(std::size_t levels, BlockList inner) {
  BlockList blocks = std::move(inner);
  for (std::size_t i = 0; i < levels; ++i) blocks = BlockList{one_cell_table(std::move(blocks))};
  return blocks.front();
}

}  // namespace inkwright::doc::testing
