// Unpaired field marks and the first free drawing id, over every story.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <doc/field_pairs.h>

#include "test_helpers.h"

namespace inkwright::doc {
namespace {

using testing::para_block;

Paragraph with_objects(std::string_view text, std::vector<InlineObject> objects) {
  Paragraph p = paragraph_with_text(text, CharProps{});
  for (InlineObject& o : objects) EXPECT_TRUE(para_insert_object(p, p.text.size(), std::move(o), CharProps{}));
  return p;
}

InlineObject shape(std::uint32_t id) {
  InlineObject::Shape s;
  s.extra.id = id;
  return InlineObject(std::move(s));
}

InlineObject group(std::vector<InlineObject> members) {
  InlineObject::Group g;
  for (InlineObject& m : members) g.children.push_back(GroupChild{0, 0, std::move(m)});
  return InlineObject(std::move(g));
}

TEST(FieldPairs, StrayMarksAreFoundAndRemovedFromEveryStory) {
  Document document = document_new();
  document.body = BlockList{
      make_block(with_objects("a", {InlineObject::FieldStart{"PAGE", false, false}, InlineObject::FieldEnd{}})),
      make_block(with_objects("b", {InlineObject::FieldEnd{}}))};
  EXPECT_TRUE(has_unpaired_fields(document));

  // A shared paragraph is copied before the mark goes.
  const Document before = document;
  EXPECT_EQ(strip_unpaired_fields(document), 1U);
  EXPECT_FALSE(has_unpaired_fields(document));
  EXPECT_EQ(document.body[1]->paragraph()->text, "b");
  EXPECT_TRUE(document.body[0]->paragraph()->objects.size() == 2);
  EXPECT_TRUE(has_unpaired_fields(before));

  // An open start at the end of a header's list, and one in a table cell that
  // a field end after the table does not close.
  Document parts = document_new();
  parts.parts[7] = Part{PartKind::Header, BlockList{make_block(with_objects("h", {InlineObject::FieldStart{}}))}, {}};
  EXPECT_TRUE(has_unpaired_fields(parts));
  EXPECT_EQ(strip_unpaired_fields(parts), 1U);
  EXPECT_EQ(parts.parts[7].blocks[0]->paragraph()->text, "h");

  Document cells = document_new();
  Table t = testing::grid_table(1, 1);
  t.rows[0].cells[0].blocks = BlockList{make_block(with_objects("", {InlineObject::FieldStart{}}))};
  cells.body = BlockList{make_block(std::move(t)), make_block(with_objects("", {InlineObject::FieldEnd{}}))};
  EXPECT_TRUE(has_unpaired_fields(cells));
  EXPECT_EQ(strip_unpaired_fields(cells), 2U);
  EXPECT_FALSE(has_unpaired_fields(cells));

  Document paired = document_new();
  EXPECT_FALSE(has_unpaired_fields(paired));
  EXPECT_EQ(strip_unpaired_fields(paired), 0U);
}

TEST(FieldPairs, FirstFreeDrawingIdLooksEverywhere) {
  struct Case {
    const char* name;
    std::vector<InlineObject> body;
    std::optional<std::uint32_t> header_shape;
    std::uint32_t in_cell;
    std::uint32_t expected;
  };
  const std::uint32_t kMax = std::numeric_limits<std::uint32_t>::max();
  std::vector<Case> cases;
  cases.push_back({"nothing", {}, std::nullopt, 0, 1});
  cases.push_back({"shape without id", {shape(0)}, std::nullopt, 0, 1});
  cases.push_back({"body shapes", {shape(3), shape(9)}, std::nullopt, 0, 10});
  cases.push_back({"nested group member", {group({group({shape(41)})}), shape(2)}, std::nullopt, 0, 42});
  cases.push_back({"header", {shape(2)}, 77, 0, 78});
  cases.push_back({"table cell", {shape(2)}, std::nullopt, 500, 501});
  cases.push_back({"saturates", {shape(kMax)}, std::nullopt, 0, kMax});
  for (Case& c : cases) {
    Document document = document_new();
    document.body = BlockList{make_block(with_objects("x", std::move(c.body)))};
    if (c.header_shape) {
      document.parts[1] =
          Part{PartKind::Header, BlockList{make_block(with_objects("", {shape(*c.header_shape)}))}, {}};
    }
    if (c.in_cell != 0) {
      Table t = testing::grid_table(1, 2);
      t.rows[0].cells[1].blocks = BlockList{make_block(with_objects("", {shape(c.in_cell)}))};
      document.body.push_back(make_block(std::move(t)));
    }
    EXPECT_EQ(first_free_drawing_id(document), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace inkwright::doc
