// Balancing bookmark, comment and permission ranges that a read left open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <doc/document.h>
#include <doc/paragraph.h>

#include "docx/read_ranges.h"
#include "read_body_support_test.h"

namespace inkwright::docx {
namespace {

using Obj = doc::InlineObject;
using testing::expect_invariants;
using testing::para;

// One paragraph: text pieces and objects in order ("" items stand for objects).
struct Piece {
  std::string text;
  std::optional<Obj> object;
};

doc::Paragraph paragraph(const std::vector<Piece>& pieces) {
  doc::Paragraph p = doc::paragraph_new();
  for (const Piece& piece : pieces) {
    if (piece.object) {
      EXPECT_TRUE(doc::para_insert_object(p, p.text.size(), *piece.object, {}).has_value());
    } else {
      EXPECT_TRUE(doc::para_insert_text(p, p.text.size(), piece.text, {}).has_value());
    }
  }
  return p;
}

Piece text(std::string t) { return Piece{std::move(t), std::nullopt}; }
Piece obj(Obj o) { return Piece{{}, std::move(o)}; }

doc::Document document(std::vector<doc::Paragraph> paragraphs) {
  doc::Document d = doc::document_new();
  d.body.clear();
  for (auto& p : paragraphs) d.body.push_back(doc::make_block(std::move(p)));
  return d;
}

std::vector<Obj> objects_of(const doc::Paragraph& p) { return p.objects; }

RangeKey bookmark(std::string name) { return RangeKey{RangeKey::Kind::Bookmark, std::move(name), 0}; }

TEST(FixUpRanges, OpenStartsGetAnEndAtTheStoryEnd) {
  doc::Document d = document({
      paragraph({obj(Obj::BookmarkStart{"a"}), text("one")}),
      paragraph({obj(Obj::CommentStart{3}), text("two"), obj(Obj::PermStart{1, "everyone", ""})}),
  });
  fix_up_ranges(d, {});
  expect_invariants(d);
  EXPECT_EQ(para(d.body, 0).objects.size(), 1u);
  const doc::Paragraph& last = para(d.body, 1);
  ASSERT_EQ(last.objects.size(), 5u);
  EXPECT_EQ(last.text.substr(last.text.size() - 9), "\xEF\xBF\xBC\xEF\xBF\xBC\xEF\xBF\xBC");
  // Ends in the order of the ranges' keys; all three ranges are now closed.
  std::vector<Obj> ends(last.objects.begin() + 2, last.objects.end());
  EXPECT_NE(std::find(ends.begin(), ends.end(), Obj(Obj::BookmarkEnd{"a"})), ends.end());
  EXPECT_NE(std::find(ends.begin(), ends.end(), Obj(Obj::CommentEnd{3})), ends.end());
  EXPECT_NE(std::find(ends.begin(), ends.end(), Obj(Obj::PermEnd{1})), ends.end());
}

TEST(FixUpRanges, BalancedRangesAndLoneEndsStay) {
  const doc::Document original = document({
      paragraph({obj(Obj::BookmarkStart{"a"}), text("x"), obj(Obj::BookmarkEnd{"a"})}),
      // A comment anchored at one point has only its end.
      paragraph({text("y"), obj(Obj::CommentEnd{7}), obj(Obj::PermEnd{4})}),
      paragraph({obj(Obj::CommentStart{1}), obj(Obj::CommentStart{1}), obj(Obj::CommentEnd{1}), text("z"),
                 obj(Obj::CommentEnd{1})}),
  });
  doc::Document d = original;
  fix_up_ranges(d, {});
  ASSERT_EQ(d.body.size(), original.body.size());
  for (std::size_t i = 0; i < d.body.size(); ++i) EXPECT_EQ(para(d.body, i), para(original.body, i));
}

TEST(FixUpRanges, EndBeforeItsStartMovesAfterIt) {
  doc::Document d = document({
      paragraph({text("a"), obj(Obj::BookmarkEnd{"m"}), text("b")}),
      paragraph({obj(Obj::BookmarkStart{"m"}), text("cd")}),
  });
  fix_up_ranges(d, {});
  expect_invariants(d);
  EXPECT_EQ(para(d.body, 0).text, "ab");
  EXPECT_TRUE(para(d.body, 0).objects.empty());
  EXPECT_EQ(objects_of(para(d.body, 1)), (std::vector<Obj>{Obj::BookmarkStart{"m"}, Obj::BookmarkEnd{"m"}}));
  EXPECT_EQ(para(d.body, 1).text, "\xEF\xBF\xBC" "cd" "\xEF\xBF\xBC");
}

TEST(FixUpRanges, RecordedEndPositionIsUsedWhenItFits) {
  struct Case {
    doc::Pos at;
    std::string first;   ///< text of paragraph 0 after the repair
    std::string second;  ///< text of paragraph 1 after the repair
  };
  const std::string o = "\xEF\xBF\xBC";
  const Case cases[] = {
      {doc::Pos{doc::StoryRef::body(), {1}, 1}, o + "abc", "d" + o + "e"},   // inside the next paragraph
      {doc::Pos{doc::StoryRef::body(), {0}, 5}, o + "ab" + o + "c", "de"},  // after the start
      {doc::Pos{doc::StoryRef::body(), {0}, 0}, o + "abc", "de" + o},       // before the start: story end
      {doc::Pos{doc::StoryRef::body(), {7}, 0}, o + "abc", "de" + o},       // no such paragraph
      {doc::Pos{doc::StoryRef::body(), {1}, 9}, o + "abc", "de" + o},       // past the text
      {doc::Pos{doc::StoryRef::of_part(5), {0}, 0}, o + "abc", "de" + o},   // another story
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first + "|" + c.second);
    doc::Document d = document({paragraph({obj(Obj::BookmarkStart{"k"}), text("abc")}), paragraph({text("de")})});
    fix_up_ranges(d, RangeEndPositions{{bookmark("k"), c.at}});
    expect_invariants(d);
    EXPECT_EQ(para(d.body, 0).text, c.first);
    EXPECT_EQ(para(d.body, 1).text, c.second);
  }
}

TEST(FixUpRanges, RangesNeverCrossStoriesAndSharedBlocksStayUntouched) {
  doc::Document d = document({paragraph({text("body"), obj(Obj::BookmarkEnd{"h"})})});
  doc::BlockList header;
  header.push_back(doc::make_block(paragraph({obj(Obj::BookmarkStart{"h"}), text("head")})));
  const std::uint32_t id = doc::add_part_id(d, doc::PartKind::Header, header);
  ASSERT_NE(id, 0u);
  const doc::Document snapshot = d;  // shares every block with d
  fix_up_ranges(d, {});
  expect_invariants(d);
  // The body's lone end stays; the header gets its own end.
  EXPECT_EQ(para(d.body, 0).objects.size(), 1u);
  const doc::Paragraph& h = para(d.parts.at(id).blocks, 0);
  EXPECT_EQ(objects_of(h), (std::vector<Obj>{Obj::BookmarkStart{"h"}, Obj::BookmarkEnd{"h"}}));
  EXPECT_EQ(para(snapshot.parts.at(id).blocks, 0).objects.size(), 1u);
}

}  // namespace
}  // namespace inkwright::docx
