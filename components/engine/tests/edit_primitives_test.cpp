// Typing, deleting and splitting at the selection, tracked changes, and the
// readers of position arguments.
#include <engine/edit_primitives.h>

#include <gtest/gtest.h>

#include <doc/story.h>

#include "test_support.h"

namespace inkwright::engine {
namespace {

using testing::body_pos;
using testing::body_texts;

Session plain(std::string_view text) { return testing::session_with(text, {}); }

TEST(InsertText, ParagraphBreaksSplitAndNeverEnterTheText) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> paragraphs;
    std::uint32_t caret_para;
    std::uint64_t caret_off;
  };
  const Case cases[] = {
      {"carriage return", "a\rb", {"a", "b"}, 1, 1},
      {"paragraph separator", "a\xE2\x80\xA9" "b", {"a", "b"}, 1, 1},
      {"CR LF keeps the line feed", "a\r\nb", {"a", "\nb"}, 1, 2},
      {"vertical tab is a line break", "a\vb", {"a\nb"}, 0, 3},
      {"leading and trailing breaks", "\rab\r", {"", "ab", ""}, 2, 0},
      {"two breaks in a row", "a\r\rb", {"a", "", "b"}, 2, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Session s = plain("");
    ASSERT_TRUE(insert_text_at_selection(s, c.text, true));
    EXPECT_EQ(body_texts(s.document), c.paragraphs);
    EXPECT_EQ(s.selection, doc::Selection::caret(body_pos(c.caret_para, c.caret_off)));
  }
}

TEST(InsertText, ReplacesTheSelectionAcrossParagraphs) {
  Session s = plain("hello\nmiddle\nworld");
  s.selection = doc::Selection{body_pos(2, 2), body_pos(0, 2)};
  ASSERT_TRUE(insert_text_at_selection(s, "X", false));
  EXPECT_EQ(body_texts(s.document), (std::vector<std::string>{"heXrld"}));
  EXPECT_EQ(s.selection, doc::Selection::caret(body_pos(0, 3)));
}

TEST(InsertText, RightToLeftLettersSetTheDirectionOfAnEmptyParagraph) {
  struct Case {
    const char* name;
    std::string before;
    std::string typed;
    bool bidi;
  };
  const Case cases[] = {
      {"hebrew into empty", "", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", true},
      {"latin into empty", "", "shalom", false},
      {"hebrew after a letter", "a", "\xD7\xA9", false},
      {"LRM mark first", "", "\xE2\x80\x8E\xD7\xA9", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Session s = plain(c.before);
    s.selection = doc::Selection::caret(body_pos(0, c.before.size()));
    ASSERT_TRUE(insert_text_at_selection(s, c.typed, true));
    const doc::Paragraph* p = doc::paragraph_at(s.document, doc::StoryRef::body(), doc::Path{0});
    EXPECT_EQ(p->props.bidi.value_or(false), c.bidi);
  }
}

TEST(TrackedDeletion, OwnInsertionsGoOthersAreMarked) {
  Session s = plain("");
  s.author = "Ann";
  s.document.settings.trackChanges = true;
  ASSERT_TRUE(insert_text_at_selection(s, "mine", true));
  // Text of another author, inserted as a tracked change too.
  std::uint32_t other = static_cast<std::uint32_t>(s.document.revisions.size());
  s.document.revisions.push_back(doc::Revision{doc::RevisionKind::Insert, "Bob", "2020-01-01T00:00:00Z", std::nullopt});
  doc::CharProps bob;
  bob.ins = other;
  {
    auto p = doc::locate_paragraph(s.document, doc::StoryRef::body(), doc::Path{0});
    ASSERT_TRUE(p);
    ASSERT_TRUE(doc::para_insert_text(**p, 4, "his", bob));
  }
  s.selection = doc::Selection{body_pos(0, 2), body_pos(0, 6)};
  auto caret = delete_selection(s);
  ASSERT_TRUE(caret);
  EXPECT_EQ(*caret, body_pos(0, 2));
  const doc::Paragraph* p = doc::paragraph_at(s.document, doc::StoryRef::body(), doc::Path{0});
  // "ne" of Ann's text is gone; "hi" of Bob's text stays, marked deleted.
  EXPECT_EQ(p->text, "mihis");
  ASSERT_EQ(p->runs.size(), 3u);
  EXPECT_FALSE(p->runs[0].props.del);
  ASSERT_TRUE(p->runs[1].props.del);
  EXPECT_EQ(p->runs[1].len, 2u);
  EXPECT_EQ(s.document.revisions[*p->runs[1].props.del].kind, doc::RevisionKind::Delete);
  EXPECT_FALSE(p->runs[2].props.del);
}

TEST(TrackedDeletion, MarksOfParagraphsInsideTheRangeAreMarkedNotTheLast) {
  Session s = plain("one\ntwo\nthree");
  s.document.settings.trackChanges = true;
  s.selection = doc::Selection{body_pos(0, 1), body_pos(2, 2)};
  ASSERT_TRUE(delete_selection(s));
  ASSERT_EQ(s.document.body.size(), 3u);
  EXPECT_TRUE(s.document.body[0]->paragraph()->mark.del);
  EXPECT_TRUE(s.document.body[1]->paragraph()->mark.del);
  EXPECT_FALSE(s.document.body[2]->paragraph()->mark.del);
}

TEST(Revisions, OneRecordPerAuthorKindAndSecond) {
  Session s = plain("");
  s.author = "Ann";
  auto a = revision_for_author(s, doc::RevisionKind::Insert);
  auto b = revision_for_author(s, doc::RevisionKind::Insert);
  auto c = revision_for_author(s, doc::RevisionKind::Delete);
  // Within one second the record is shared; a second boundary may fall between.
  EXPECT_TRUE(a == b || s.document.revisions[a].date != s.document.revisions[b].date);
  EXPECT_NE(a, c);
  // The revision a pending cut names is never reused.
  s.pending_cut = PendingCut{"x", "Ann", c};
  auto d = revision_for_author(s, doc::RevisionKind::Delete);
  EXPECT_NE(c, d);
}

TEST(Timestamps, Format) {
  struct Case {
    std::uint64_t seconds;
    const char* text;
  };
  const Case cases[] = {{0, "1970-01-01T00:00:00Z"},
                        {86399, "1970-01-01T23:59:59Z"},
                        {86400, "1970-01-02T00:00:00Z"},
                        {951782400, "2000-02-29T00:00:00Z"},
                        {253402300799ull, "9999-12-31T23:59:59Z"},
                        {253402300800ull, "10000-01-01T00:00:00Z"}};
  for (const auto& c : cases) EXPECT_EQ(format_utc_timestamp(c.seconds), c.text) << c.seconds;
}

TEST(PosArgs, Parse) {
  auto parse = [](std::string_view json) {
    auto value = base::parse_json(json);
    EXPECT_TRUE(value.has_value()) << json;
    return parse_pos_arg(*value);
  };
  EXPECT_EQ(parse(R"({"block": 3})"), body_pos(3, 0));
  EXPECT_EQ(parse(R"({"block": 3, "off": 2})"), body_pos(3, 2));
  EXPECT_EQ(parse(R"({"block": -1})"), std::nullopt);
  EXPECT_EQ(parse(R"({"block": 2.5})"), std::nullopt);
  EXPECT_EQ(parse(R"({"block": 4294967296})"), std::nullopt);
  EXPECT_EQ(parse(R"({"story": "body", "path": [1, 0, 0, 2], "off": 4})"),
            (doc::Pos{doc::StoryRef::body(), {1, 0, 0, 2}, 4}));
  EXPECT_EQ(parse(R"([{"part": 5}, [0], 1])"), (doc::Pos{doc::StoryRef::of_part(5), {0}, 1}));
  EXPECT_EQ(parse(R"({"story": "nowhere", "path": [0], "off": 0})"), std::nullopt);
  EXPECT_EQ(parse(R"("text")"), std::nullopt);
  auto round = pos_to_json(doc::Pos{doc::StoryRef::of_part(9), {2, 1, 0, 3}, 7});
  EXPECT_EQ(parse_pos_arg(round), (doc::Pos{doc::StoryRef::of_part(9), {2, 1, 0, 3}, 7}));
}

TEST(SplitParagraph, EmptyListItemsLeaveTheirLevelOrTheList) {
  struct Case {
    const char* name;
    std::optional<std::string> style;
    std::uint8_t level;
    std::optional<doc::NumRef> numbering;
    std::optional<std::string> style_after;
  };
  const Case cases[] = {
      {"level 2 moves up", std::nullopt, 2, doc::NumRef{4, 1}, std::nullopt},
      {"level 0 list paragraph", std::string("ListParagraph"), 0, std::nullopt, std::nullopt},
      {"level 0 other style", std::string("Heading1"), 0, doc::NumRef{0, 0}, std::string("Heading1")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Session s = plain("");
    {
      auto p = doc::locate_paragraph(s.document, doc::StoryRef::body(), doc::Path{0});
      (*p)->props.style = c.style;
      (*p)->props.numbering = doc::NumRef{4, c.level};
      (*p)->props.indent_left = 36.0f;
      (*p)->props.indent_right = 12.0f;
    }
    auto at = split_paragraph_at(s, body_pos(0, 0), true);
    ASSERT_TRUE(at);
    EXPECT_EQ(*at, body_pos(0, 0));
    ASSERT_EQ(s.document.body.size(), 1u);
    const auto& props = s.document.body[0]->paragraph()->props;
    EXPECT_EQ(props.numbering, c.numbering);
    EXPECT_EQ(props.style, c.style_after);
    if (c.level == 0) {
      EXPECT_FALSE(props.indent_left);
      EXPECT_EQ(props.indent_right, 12.0f);
    }
  }
  // Pasted text splits an empty list item instead.
  Session s = plain("");
  (*doc::locate_paragraph(s.document, doc::StoryRef::body(), doc::Path{0}))->props.numbering = doc::NumRef{4, 0};
  ASSERT_TRUE(insert_text_at_selection(s, "\r", false));
  EXPECT_EQ(s.document.body.size(), 2u);
}

TEST(SplitParagraph, NextStyleAppliesOnlyAtTheEnd) {
  Session s = plain("Title text");
  doc::Style heading;
  heading.id = "Title";
  heading.next = "Normal";
  s.document.styles.styles.push_back(heading);
  (*doc::locate_paragraph(s.document, doc::StoryRef::body(), doc::Path{0}))->props.style = "Title";
  auto middle = split_paragraph_at(s, body_pos(0, 5), true);
  ASSERT_TRUE(middle);
  EXPECT_EQ(s.document.body[1]->paragraph()->props.style, std::optional<std::string>("Title"));
  auto end = split_paragraph_at(s, body_pos(1, 5), true);
  ASSERT_TRUE(end);
  EXPECT_EQ(s.document.body[2]->paragraph()->props.style, std::optional<std::string>("Normal"));
  EXPECT_EQ(s.document.body[1]->paragraph()->props.style, std::optional<std::string>("Title"));
}

TEST(SplitParagraph, NoParagraphAtTheCaret) {
  Session s = plain("a");
  auto result = split_paragraph_at(s, body_pos(5, 0), true);
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().display(), "no paragraph at caret");
}

TEST(SelectedParagraphs, ARangeEndingAtOffsetZeroLeavesThatParagraphOut) {
  Session s = plain("a\nb\nc");
  s.selection = doc::Selection{body_pos(0, 0), body_pos(2, 0)};
  EXPECT_EQ(selected_paragraphs(s), (std::vector<doc::Path>{{0}, {1}}));
  s.selection = doc::Selection{body_pos(0, 0), body_pos(2, 1)};
  EXPECT_EQ(selected_paragraphs(s).size(), 3u);
}

}  // namespace
}  // namespace inkwright::engine
