// Writes stories of small documents with the story writer, and reads the
// written body back through the DOCX reader for round-trip checks.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include <doc/block.h>
#include <doc/document.h>
#include <doc/paragraph.h>

#include "read_body_support_test.h"
#include "write/story/story_internal.h"
#include "write/write_state.h"

namespace inkwright::docx::testing {

/// One story write with its own state and relationships.
struct StoryWrite {
  explicit StoryWrite(const doc::Document& d) { state.doc = &d; }
  WriterState state;
  RelationshipList rels;
  std::string out;

  std::string& blocks(const doc::BlockList& list, bool is_body = true, std::uint32_t depth = 0) {
    write_blocks(state, out, list, rels, is_body, depth);
    return out;
  }
  std::string& object(const doc::InlineObject& obj, const doc::CharProps& props = {}) {
    write_inline_object(state, out, obj, props, rels, 0);
    return out;
  }
};

/// A paragraph holding `before`, the object, then `after`, all with `props`.
inline doc::Paragraph para_with_object(std::string_view before, doc::InlineObject obj, std::string_view after = {},
                                       const doc::CharProps& props = {}) {
  doc::Paragraph p = doc::paragraph_with_text(std::string(before) + std::string(after), props);
  EXPECT_TRUE(doc::para_insert_object(p, before.size(), std::move(obj), props).has_value());
  return p;
}

inline doc::Document doc_with(std::initializer_list<doc::Block> blocks) {
  doc::Document d = doc::document_new();
  d.body = doc::BlockList{};
  for (const doc::Block& b : blocks) d.body.push_back(std::make_shared<doc::Block>(b));
  return d;
}

/// The body written by the story writer, wrapped in a package and read back.
inline doc::Document round_trip(const doc::Document& d) {
  StoryWrite w(d);
  w.blocks(d.body);
  DocxBuilder b;
  b.body(w.out);
  for (const Relationship& r : w.state.doc ? w.rels.items : std::vector<Relationship>{})
    b.doc_rels.push_back({r.id, r.rel_type, r.target, r.external});
  return b.read();
}

}  // namespace inkwright::docx::testing
