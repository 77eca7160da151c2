#include <doc/block_list.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <doc/controls.h>
#include <doc/perm_bookmarks.h>
#include <doc/story.h>
#include <doc/text_boxes.h>

#include "test_helpers.h"
#include "walk_fixtures.h"

namespace inkwright::doc {
namespace {

using testing::grid_table;
using testing::para_block;

// The list must read exactly like the vector, whichever way it is read.
void expect_same(const BlockList& list, const std::vector<BlockPtr>& model) {
  ASSERT_EQ(list.size(), model.size());
  EXPECT_EQ(list.empty(), model.empty());
  for (std::size_t i = 0; i < model.size(); ++i) ASSERT_EQ(list[i], model[i]) << "index " << i;
  EXPECT_TRUE(std::equal(list.begin(), list.end(), model.begin(), model.end()));
  EXPECT_TRUE(std::equal(list.rbegin(), list.rend(), model.rbegin(), model.rend()));
  EXPECT_EQ(static_cast<std::size_t>(list.end() - list.begin()), model.size());
  for (std::size_t i = 0; i < model.size(); i += 37) {
    auto it = list.begin() + static_cast<std::ptrdiff_t>(i);
    EXPECT_EQ(*it, model[i]);
    EXPECT_EQ(list.end() - it, static_cast<std::ptrdiff_t>(model.size() - i));
    EXPECT_EQ(std::find(list.begin(), list.end(), model[i]) - list.begin(),
              std::find(model.begin(), model.end(), model[i]) - model.begin());
  }
  if (!model.empty()) {
    EXPECT_EQ(list.front(), model.front());
    EXPECT_EQ(list.back(), model.back());
  }
  // Chunks cover the list in order, none empty.
  std::size_t next = 0;
  for (std::size_t c = 0; c < list.chunk_count(); ++c) {
    EXPECT_EQ(list.chunk_begin(c), next);
    EXPECT_LT(list.chunk_begin(c), list.chunk_end(c));
    next = list.chunk_end(c);
  }
  EXPECT_EQ(next, model.size());
}

enum class Op { Append, Insert, InsertRange, Erase, EraseRange, Set, PopBack, Resize, Clear };
struct Step {
  Op op;
  std::size_t at = 0;     // taken modulo the size (plus one where the end is allowed)
  std::size_t count = 0;  // how many blocks the step adds or removes
};
struct Case {
  const char* name;
  std::vector<Step> steps;
};

const std::vector<Case> kCases = {
    {"appends fill several chunks", {{Op::Append, 0, 700}}},
    {"inserts at the front one by one", {{Op::Insert, 0, 300}}},
    {"inserts in the middle split a chunk", {{Op::Append, 0, 200}, {Op::Insert, 100, 250}}},
    {"a long range lands in one place", {{Op::Append, 0, 150}, {Op::InsertRange, 64, 900}, {Op::InsertRange, 0, 5}}},
    {"ranges at the very end", {{Op::Append, 0, 64}, {Op::InsertRange, 64, 64}, {Op::InsertRange, 128, 200}}},
    {"erasing across chunks joins the rest",
     {{Op::Append, 0, 600}, {Op::EraseRange, 50, 400}, {Op::EraseRange, 0, 10}, {Op::Insert, 30, 40}}},
    {"erasing one by one down to a few", {{Op::Append, 0, 300}, {Op::Erase, 7, 290}}},
    {"erasing the front repeatedly", {{Op::Append, 0, 260}, {Op::Erase, 0, 250}, {Op::Append, 0, 20}}},
    {"pop back to empty and fill again", {{Op::Append, 0, 140}, {Op::PopBack, 0, 140}, {Op::Append, 0, 3}}},
    {"whole list erased", {{Op::Append, 0, 333}, {Op::EraseRange, 0, 333}, {Op::Insert, 0, 2}}},
    {"set replaces elements", {{Op::Append, 0, 200}, {Op::Set, 3, 120}}},
    {"resize shrinks and grows", {{Op::Append, 0, 400}, {Op::Resize, 130, 0}, {Op::Resize, 170, 0}}},
    {"clear then reuse", {{Op::Append, 0, 90}, {Op::Clear}, {Op::InsertRange, 0, 70}}},
};

TEST(BlockList, MatchesVectorModel) {
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    BlockList list;
    std::vector<BlockPtr> model;
    std::size_t made = 0;
    auto fresh = [&made] { return para_block("b" + std::to_string(made++)); };
    for (const auto& step : c.steps) {
      const std::size_t at = step.at % (model.size() + 1);
      switch (step.op) {
        case Op::Append:
          for (std::size_t k = 0; k < step.count; ++k) {
            BlockPtr b = fresh();
            list.push_back(b);
            model.push_back(b);
          }
          break;
        case Op::Insert:
          for (std::size_t k = 0; k < step.count; ++k) {
            BlockPtr b = fresh();
            const std::size_t where = std::min(at + k, model.size());
            auto it = list.insert(list.begin() + static_cast<std::ptrdiff_t>(where), b);
            EXPECT_EQ(*it, b);
            model.insert(model.begin() + static_cast<std::ptrdiff_t>(where), b);
          }
          break;
        case Op::InsertRange: {
          std::vector<BlockPtr> items;
          for (std::size_t k = 0; k < step.count; ++k) items.push_back(fresh());
          list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), items.begin(), items.end());
          model.insert(model.begin() + static_cast<std::ptrdiff_t>(at), items.begin(), items.end());
          break;
        }
        case Op::Erase:
          for (std::size_t k = 0; k < step.count && !model.empty(); ++k) {
            const std::size_t where = (step.at + k) % model.size();
            auto it = list.erase(list.begin() + static_cast<std::ptrdiff_t>(where));
            EXPECT_EQ(it - list.begin(), static_cast<std::ptrdiff_t>(where));
            model.erase(model.begin() + static_cast<std::ptrdiff_t>(where));
          }
          break;
        case Op::EraseRange: {
          const std::size_t to = std::min(at + step.count, model.size());
          list.erase(list.begin() + static_cast<std::ptrdiff_t>(at), list.begin() + static_cast<std::ptrdiff_t>(to));
          model.erase(model.begin() + static_cast<std::ptrdiff_t>(at), model.begin() + static_cast<std::ptrdiff_t>(to));
          break;
        }
        case Op::Set:
          for (std::size_t k = 0; k < step.count && !model.empty(); ++k) {
            const std::size_t where = (step.at + 3 * k) % model.size();
            BlockPtr b = fresh();
            list.set(where, b);
            model[where] = b;
          }
          break;
        case Op::PopBack:
          for (std::size_t k = 0; k < step.count && !model.empty(); ++k) {
            list.pop_back();
            model.pop_back();
          }
          break;
        case Op::Resize:
          list.resize(step.at);
          model.resize(step.at);
          break;
        case Op::Clear:
          list.clear();
          model.clear();
          break;
      }
      expect_same(list, model);
    }
    EXPECT_EQ(list, BlockList(model.begin(), model.end()));
    EXPECT_EQ(std::move(list).into_vector(), model);
  }
}

TEST(BlockList, ConstructionAndEquality) {
  BlockPtr a = para_block("a"), b = para_block("b");
  const BlockList from_init{a, b, a};
  expect_same(from_init, {a, b, a});
  const BlockList filled(3, b);
  expect_same(filled, {b, b, b});
  EXPECT_NE(from_init, filled);
  BlockList other{a, b, make_block(*a->paragraph())};
  // Identity differs at the last element, content does not.
  EXPECT_NE(from_init, other);
  EXPECT_TRUE(blocks_equal(from_init, other));
  other.set(2, para_block("c"));
  EXPECT_FALSE(blocks_equal(from_init, other));
  EXPECT_THROW((void)from_init.at(3), std::out_of_range);
  BlockList empty;
  EXPECT_THROW((void)empty.mut(0), std::out_of_range);
  expect_same(empty, {});
}

std::vector<std::string> texts(const BlockList& list) {
  std::vector<std::string> out;
  for (const auto& b : list) out.push_back(b->paragraph() ? b->paragraph()->text : std::string("<table>"));
  return out;
}

BlockList numbered(std::size_t n) {
  BlockList list;
  for (std::size_t i = 0; i < n; ++i) list.push_back(para_block("p" + std::to_string(i)));
  return list;
}

// Each change to the live list leaves an earlier copy exactly as it was, and
// shares every block the change did not touch.
TEST(BlockList, CopiesNeverSeeLaterChanges) {
  struct Change {
    const char* name;
    void (*apply)(BlockList&);
  };
  const Change kChanges[] = {
      {"text through mut_block", [](BlockList& l) { l.mut_block(130).paragraph()->text = "changed"; }},
      {"set", [](BlockList& l) { l.set(5, para_block("new")); }},
      {"mut pointer replaced", [](BlockList& l) { l.mut(299) = para_block("last"); }},
      {"insert", [](BlockList& l) { l.insert(l.begin() + 70, para_block("inserted")); }},
      {"insert range", [](BlockList& l) {
         std::vector<BlockPtr> more(200, para_block("x"));
         l.insert(l.begin() + 10, more.begin(), more.end());
       }},
      {"erase range", [](BlockList& l) { l.erase(l.begin() + 20, l.begin() + 250); }},
      {"push_back", [](BlockList& l) { l.push_back(para_block("end")); }},
      {"clear", [](BlockList& l) { l.clear(); }},
      {"table swapped in", [](BlockList& l) { l.set(64, make_block(grid_table(1, 1))); }},
  };
  for (const auto& change : kChanges) {
    SCOPED_TRACE(change.name);
    BlockList live = numbered(300);
    const BlockList snapshot = live;
    const auto pointers = std::vector<BlockPtr>(snapshot.begin(), snapshot.end());
    const auto before = texts(snapshot);
    const std::uint32_t summary_before = snapshot.summary();
    change.apply(live);
    expect_same(snapshot, pointers);
    EXPECT_EQ(texts(snapshot), before);
    EXPECT_EQ(snapshot.summary(), summary_before);
  }

  // A change copies one chunk: the blocks beside the changed one stay shared.
  BlockList live = numbered(300);
  const BlockList snapshot = live;
  live.mut_block(130).paragraph()->text = "changed";
  EXPECT_NE(live[130], snapshot[130]);
  EXPECT_EQ(live[129], snapshot[129]);
  EXPECT_EQ(live[131], snapshot[131]);
  std::size_t shared = 0;
  for (std::size_t c = 0; c < live.chunk_count(); ++c) shared += live.shares_chunk(c, snapshot, c) ? 1 : 0;
  EXPECT_EQ(shared + 1, live.chunk_count());
}

TEST(BlockList, DocumentCopiesStayApart) {
  std::string text;
  for (int i = 0; i < 500; ++i) text += "line " + std::to_string(i) + "\n";
  Document live = document_from_plain_text(text);
  const Document snapshot = live;
  auto para = locate_paragraph(live, StoryRef::body(), Path{321});
  ASSERT_TRUE(para.has_value());
  (*para)->text = "edited";
  live.body.erase(live.body.begin() + 3);
  fix_up_blocks(live);
  EXPECT_EQ(snapshot.body[321]->paragraph()->text, "line 321");
  EXPECT_EQ(snapshot.body[3]->paragraph()->text, "line 3");
  EXPECT_EQ(live.body[320]->paragraph()->text, "edited");
  EXPECT_EQ(snapshot.body.size(), live.body.size() + 1);
}

Paragraph with_control_start() {
  Paragraph p = paragraph_with_text("inside", CharProps{});
  EXPECT_TRUE(para_insert_object(p, 0, InlineObject::ControlStart{new_content_control(ControlRichText{})}, {})
                  .has_value());
  EXPECT_TRUE(para_insert_object(p, p.text.size(), InlineObject::ControlEnd{}, {}).has_value());
  return p;
}

TEST(BlockList, SummariesFollowChanges) {
  BlockList live = numbered(400);
  const BlockList snapshot = live;  // shared chunks remember their summary
  EXPECT_EQ(live.summary(), kHoldsParagraph);

  // Summaries asked for between taking the block and changing it must not
  // stick: the chunk is private then.
  Paragraph& p = *live.mut_block(200).paragraph();
  const std::size_t chunk = [&] {
    for (std::size_t c = 0; c < live.chunk_count(); ++c)
      if (live.chunk_begin(c) <= 200 && 200 < live.chunk_end(c)) return c;
    return std::size_t{0};
  }();
  EXPECT_EQ(live.chunk_summary(chunk), kHoldsParagraph);
  p = with_control_start();
  EXPECT_EQ(live.chunk_summary(chunk), kHoldsParagraph | kHoldsControlMark | kHoldsInlineControlStart);
  EXPECT_EQ(snapshot.summary(), kHoldsParagraph);

  // A table whose cell ends in a table, nested control inside.
  Table outer = grid_table(1, 2);
  Table inner = grid_table(1, 1);
  inner.rows[0].cells[0].blocks.set(0, make_block(with_control_start()));
  outer.rows[0].cells[1].blocks.push_back(make_block(std::move(inner)));
  live.set(350, make_block(std::move(outer)));
  const std::uint32_t bits = live.summary();
  EXPECT_TRUE(bits & kHoldsTable);
  EXPECT_TRUE(bits & kHoldsCellToFix);
  EXPECT_TRUE(bits & kHoldsNestedControlMark);
  EXPECT_EQ(snapshot.summary(), kHoldsParagraph);
}

TEST(BlockList, UpkeepFindsFarTablesAndControls) {
  std::string text;
  for (int i = 0; i < 1000; ++i) text += "line " + std::to_string(i) + "\n";
  Document doc = document_from_plain_text(text);
  Table table = grid_table(2, 2);
  table.rows[1].cells[1].blocks.clear();
  doc.body.insert(doc.body.begin() + 700, make_block(std::move(table)));
  doc.body.set(900, make_block(with_control_start()));
  const Document snapshot = doc;  // every chunk shared, summaries remembered
  (void)snapshot.body.summary();

  fix_up_blocks(doc);
  ASSERT_TRUE(doc.body[700]->table());
  EXPECT_EQ(doc.body[700]->table()->rows[1].cells[1].blocks.size(), 1u);
  EXPECT_TRUE(snapshot.body[700]->table()->rows[1].cells[1].blocks.empty());

  auto control = content_control_at(doc, Pos{StoryRef::body(), Path{900}, 5});
  ASSERT_TRUE(control.has_value());
  EXPECT_EQ(control->start.path, Path{900});
  EXPECT_FALSE(content_control_at(doc, Pos{StoryRef::body(), Path{899}, 2}).has_value());
  // Fixing a cell made its chunk private; the next fix-up has nothing to do.
  fix_up_blocks(doc);
  EXPECT_EQ(doc.body[700]->table()->rows[1].cells[1].blocks.size(), 1u);
  EXPECT_EQ(doc.body.size(), snapshot.body.size());
}

// Walks that skip chunks by their summary still find marks deep in a long
// story, inside nested tables too.
TEST(BlockList, SkippingWalksFindFarMarks) {
  using testing::one_cell_table;
  using testing::pblock;
  using testing::text_box_shape;
  Document doc = document_from_plain_text(std::string(600, '\n'));
  InlineObject::PermStart start;
  start.id = 4;
  start.group = "everyone";
  doc.body.set(450, one_cell_table({pblock("a|b", {start})}));
  doc.body.set(520, pblock("c|", {InlineObject::PermEnd{4}}));
  doc.body.set(300, pblock("|", {text_box_shape(21)}));
  doc.body.set(310, one_cell_table({one_cell_table({pblock("|", {text_box_shape(22)})})}));
  for (std::uint32_t id : {21u, 22u, 23u}) testing::put_part(doc, id, PartKind::TextBox, {pblock("box")});
  const Document snapshot = doc;  // chunks shared: remembered summaries are used

  const auto ranges = collect_perm_ranges(doc);
  ASSERT_EQ(ranges.size(), 1u);
  EXPECT_EQ(ranges[0].start, (Pos{StoryRef::body(), {450, 0, 0, 0}, 4}));
  EXPECT_EQ(ranges[0].end, (Pos{StoryRef::body(), {520}, 1}));

  EXPECT_EQ(prune_orphan_text_boxes(doc), 1u);
  EXPECT_TRUE(doc.parts.contains(21));
  EXPECT_TRUE(doc.parts.contains(22));
  EXPECT_FALSE(doc.parts.contains(23));
  // Removing the far anchor makes its box an orphan.
  doc.body.set(300, pblock("plain"));
  EXPECT_EQ(prune_orphan_text_boxes(doc), 1u);
  EXPECT_FALSE(doc.parts.contains(21));
  EXPECT_TRUE(snapshot.parts.contains(21));
}

TEST(StoryEnds, MatchTheFirstAndLastParagraphPaths) {
  using testing::nested_tables;
  using testing::one_cell_table;
  using testing::pblock;
  Table empty_cells = grid_table(1, 2);
  empty_cells.rows[0].cells[0].blocks.clear();
  empty_cells.rows[0].cells[1].blocks.clear();
  struct Case {
    const char* name;
    BlockList body;
  };
  const Case cases[] = {
      {"paragraphs", {pblock("a"), pblock("bc")}},
      {"tables at both ends", {one_cell_table({pblock("x"), pblock("yz")}), pblock("m"), make_block(grid_table(2, 3))}},
      {"tables without paragraphs at the ends",
       {make_block(empty_cells), pblock("only"), make_block(empty_cells)}},
      {"nesting beyond the walk limit",
       {nested_tables(20, {pblock("deep")}), pblock("p"), nested_tables(3, {pblock("q")})}},
      {"null blocks", {BlockPtr{}, pblock("a"), BlockPtr{}}},
      {"nothing to find", {make_block(empty_cells)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Document doc = testing::doc_of(c.body);
    const auto paths = story_paragraph_paths(doc, StoryRef::body());
    const Pos start = story_start_pos(doc, StoryRef::body());
    const Pos end = story_end_pos(doc, StoryRef::body());
    if (paths.empty()) {
      EXPECT_EQ(start, (Pos{StoryRef::body(), Path{0}, 0}));
      EXPECT_EQ(end, (Pos{StoryRef::body(), Path{0}, 0}));
      continue;
    }
    EXPECT_EQ(start, (Pos{StoryRef::body(), paths.front(), 0}));
    const Paragraph* last = paragraph_at(doc, StoryRef::body(), paths.back());
    EXPECT_EQ(end, (Pos{StoryRef::body(), paths.back(), last->text.size()}));
  }
}

}  // namespace
}  // namespace inkwright::doc
