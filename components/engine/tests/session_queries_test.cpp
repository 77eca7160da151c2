// Read-only session queries.
#include <engine/session_queries.h>

#include <gtest/gtest.h>

#include "test_support.h"

namespace inkwright::engine {
namespace {

using testing::body_pos;

TEST(SessionQueries, GoBackWalksNewestFirstAndWraps) {
  Session s = testing::session_with("a\nb\nc\nd", {});
  s.edit_positions = {body_pos(0, 0), body_pos(1, 0), body_pos(2, 0)};
  s.selection = doc::Selection::caret(body_pos(3, 0));
  std::vector<doc::Pos> seen;
  for (int i = 0; i < 4; ++i) seen.push_back(*go_back_target(s));
  EXPECT_EQ(seen, (std::vector<doc::Pos>{body_pos(2, 0), body_pos(1, 0), body_pos(0, 0), body_pos(2, 0)}));
  // The entry at the caret is skipped.
  s.go_back_index = 0;
  s.selection = doc::Selection::caret(body_pos(2, 0));
  EXPECT_EQ(go_back_target(s), body_pos(1, 0));
  s.edit_positions.clear();
  EXPECT_EQ(go_back_target(s), std::nullopt);
}

TEST(SessionQueries, NamesInitialsUnitsAndLanguage) {
  Session s = testing::session_with("", {});
  EXPECT_EQ(document_file_name(s), (std::pair<std::string, std::string>{"Document1", "Document1"}));
  s.path = "C:\\Docs\\Report.docx";
  EXPECT_EQ(document_file_name(s).first, "Report.docx");
  s.author = "red green blue";
  EXPECT_EQ(user_initials(s), "rgb");
  s.initials = "  XY ";
  EXPECT_EQ(user_initials(s), "XY");
  EXPECT_EQ(session_units(s), 0);
  s.locale.region = "DE";
  EXPECT_EQ(session_units(s), 1);
  s.prefs.measurement_units = "points";
  EXPECT_EQ(session_units(s), 3);
  s.locale = Locale{};
  EXPECT_EQ(english_variant_tag(s), std::nullopt);
  s.prefs.region = "en-GB";
  EXPECT_EQ(english_variant_tag(s), std::optional<std::string>("en-GB"));
  s.prefs.region = "de-DE";
  EXPECT_EQ(english_variant_tag(s), std::nullopt);
}

TEST(SessionQueries, SelectionTextAndCoverage) {
  Session s = testing::session_with("hello\nbig\nworld", {});
  s.selection = doc::Selection{body_pos(2, 3), body_pos(0, 3)};
  EXPECT_EQ(selection_text(s), "lo\nbig\nwor");
  EXPECT_FALSE(selection_covers_story(s));
  s.selection = doc::Selection{body_pos(0, 0), body_pos(2, 5)};
  EXPECT_TRUE(selection_covers_story(s));
}

}  // namespace
}  // namespace inkwright::engine
