// Routines of the command families.
#include <engine/family_routines.h>

#include <doc/document.h>
#include <doc/style_sheet.h>
#include <doc/paragraph.h>
#include <doc/table.h>
#include <doc/table_ops.h>

#include <gtest/gtest.h>

namespace inkwright::engine {
namespace {

TEST(FamilyRoutines, PrefixBeforeObject) {
  struct Case {
    std::string_view text;
    std::size_t count;
    std::size_t bytes;
  };
  const Case cases[] = {
      {"ab\xEF\xBF\xBC" "cd", 3, 2},  // stops before the object
      {"a\xC3\xA9", 5, 3},            // bytes, not characters
      {"abc", 0, 0},
      {"abcdef", 2, 2},
      {"\xEF\xBF\xBC" "a", 1, 0},
      {"", 4, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(prefix_len_before_object(c.text, c.count), c.bytes);
  }
}

TEST(FamilyRoutines, HexCodeBefore) {
  using Found = std::optional<std::pair<std::size_t, char32_t>>;
  struct Case {
    std::string_view name;
    std::string_view text;
    std::vector<std::size_t> starts;
    Found found;
  };
  const Case cases[] = {
      {"last candidate first", "x 41", {0, 2}, Found{{2, U'A'}}},
      {"falls back to earlier candidate", "zz00e9", {0, 2}, Found{{2, U'\u00E9'}}},
      {"U+ prefix taken", "see U+263A", {6}, Found{{4, U'\u263A'}}},
      {"u+ prefix taken", "u+41", {2}, Found{{0, U'A'}}},
      {"one byte before is not a prefix", "+41", {1}, Found{{1, U'A'}}},
      {"object placeholder refused", "FFFC", {0}, std::nullopt},
      {"control character refused", "0007", {0}, std::nullopt},
      {"seven digits refused", "0000041", {0}, std::nullopt},
      {"beyond Unicode refused", "110000", {0}, std::nullopt},
      {"surrogate refused", "D800", {0}, std::nullopt},
      {"not hex", "zz", {0}, std::nullopt},
      {"inside a character", "\xC3\xA9" "41", {1}, std::nullopt},
      {"no candidates", "41", {}, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(hex_code_before(c.text, c.text.size(), c.starts), c.found);
  }
}

TEST(FamilyRoutines, LastPathInside) {
  const std::vector<doc::Path> paths = {{0}, {1, 0, 0, 0}, {1, 0, 1, 0}, {1, 1, 0, 0}, {2}};
  EXPECT_EQ(last_path_inside(paths, {1}), (doc::Path{1, 1, 0, 0}));
  EXPECT_EQ(last_path_inside(paths, {1, 0, 0}), (doc::Path{1, 0, 0, 0}));
  EXPECT_EQ(last_path_inside(paths, {2}), std::nullopt);  // equal, not inside
  EXPECT_EQ(last_path_inside(paths, {}), (doc::Path{2}));
  EXPECT_EQ(last_path_inside({}, {1}), std::nullopt);
}

TEST(FamilyRoutines, ParagraphUnitEnd) {
  // A paragraph, a one-cell table holding two paragraphs, then a paragraph.
  doc::Document document = doc::document_from_plain_text("first\nafter");
  doc::Table table = doc::table_new(1, 1, 300.0f);
  doc::Cell& cell = table.rows[0].cells[0];
  cell.blocks = doc::BlockList{doc::make_block(doc::paragraph_with_text("one", {})),
                               doc::make_block(doc::paragraph_with_text("two", {}))};
  document.body.insert(document.body.begin() + 1, doc::make_block(std::move(table)));
  const doc::StoryRef body = doc::StoryRef::body();
  struct Case {
    std::string_view name;
    doc::Pos pos;
    std::uint64_t off;
    doc::Pos end;
  };
  const Case cases[] = {
      {"next paragraph at the same level", {body, {2}, 1}, 5, {body, {2}, 5}},
      {"next paragraph in the same cell", {body, {1, 0, 0, 0}, 0}, 3, {body, {1, 0, 0, 1}, 0}},
      {"last paragraph of a cell stays", {body, {1, 0, 0, 1}, 0}, 3, {body, {1, 0, 0, 1}, 3}},
      {"before a table stays", {body, {0}, 2}, 5, {body, {0}, 5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(paragraph_unit_end(document, c.pos, c.off), c.end);
  }
}

TEST(FamilyRoutines, NextMoveName) {
  std::uint32_t counter = 1;
  const std::set<std::string> used = {"move1", "move2"};
  EXPECT_EQ(next_move_name(counter, &used), "move3");
  EXPECT_EQ(counter, 4u);
  EXPECT_EQ(next_move_name(counter, &used), "move4");
  EXPECT_EQ(next_move_name(counter), "move5");
  EXPECT_EQ(counter, 6u);
}

TEST(FamilyRoutines, ClearRevisionMarks) {
  struct Case {
    InsertionMark insertion;
    DeletionMark deletion;
    bool ins_left;
    bool del_left;
  };
  const Case cases[] = {
      {InsertionMark::Clear, DeletionMark::Keep, false, true},
      {InsertionMark::Keep, DeletionMark::Clear, true, false},
      {InsertionMark::Clear, DeletionMark::Clear, false, false},
      {InsertionMark::Keep, DeletionMark::Keep, true, true},
  };
  for (const auto& c : cases) {
    doc::CharProps props;
    props.ins = 3;
    props.del = 4;
    props.bold = true;
    clear_revision_marks(props, c.insertion, c.deletion);
    EXPECT_EQ(props.ins.has_value(), c.ins_left);
    EXPECT_EQ(props.del.has_value(), c.del_left);
    EXPECT_EQ(props.bold, true);
  }
}

TEST(FamilyRoutines, ClearFormattingKeepsTheListedProperties) {
  doc::CharProps run;
  run.style = "Emphasis";
  run.lang = "de-DE";
  run.no_proof = true;
  run.rtl = true;
  run.link = "#top";
  run.ins = 1;
  run.del = 2;
  run.bold = true;
  run.size = 14;
  doc::CharProps kept_run;
  kept_run.style = run.style;
  kept_run.lang = run.lang;
  kept_run.no_proof = run.no_proof;
  kept_run.rtl = run.rtl;
  kept_run.link = run.link;
  kept_run.ins = run.ins;
  kept_run.del = run.del;
  clear_char_formatting(run);
  EXPECT_EQ(run, kept_run);
  clear_style(run);
  EXPECT_FALSE(run.style);
  EXPECT_EQ(run.lang, "de-DE");

  doc::ParaProps para;
  para.style = "Heading1";
  para.numbering = doc::NumRef{};
  para.keep_next = true;
  para.align = doc::Align::Center;
  doc::ParaProps kept_para;
  kept_para.style = para.style;
  kept_para.numbering = para.numbering;
  clear_para_formatting(para);
  EXPECT_EQ(para, kept_para);
  clear_style(para);
  EXPECT_FALSE(para.style);
  EXPECT_TRUE(para.numbering);
}

doc::Style style(std::string id, std::string name) {
  doc::Style s;
  s.id = std::move(id);
  s.name = std::move(name);
  return s;
}

TEST(FamilyRoutines, StyleNameTaken) {
  doc::StyleSheet sheet;
  sheet.styles = {style("Heading1", "heading 1"), style("Quote", "Quote \xC3\x89")};
  struct Case {
    std::string_view id;
    std::string_view name;
    bool taken;
  };
  const Case cases[] = {
      {"Other", "HEADING 1", true},
      {"Heading1", "Heading 1", false},  // its own name
      {"Other", "quote \xC3\x89", true},
      {"Other", "quote \xC3\xA9", false},  // only ASCII letters fold
      {"Other", "Title", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(style_name_taken(sheet, c.id, c.name), c.taken);
  }
}

TEST(FamilyRoutines, MapStyleId) {
  doc::StyleSheet source;
  source.styles = {style("Src1", "My Style"), style("Src2", "Lonely")};
  doc::StyleSheet target;
  target.styles = {style("T0", "Other"), style("T1", "MY STYLE"), style("T2", "my style")};
  const std::map<std::string, std::string> id_map = {{"Src2", "Mapped"}};
  EXPECT_EQ(map_style_id("Src2", source, target, id_map), "Mapped");
  EXPECT_EQ(map_style_id("Src1", source, target, id_map), "T1");
  EXPECT_EQ(map_style_id("Missing", source, target, id_map), std::nullopt);
  EXPECT_EQ(map_style_id("Src2", source, target, {}), std::nullopt);
}

TEST(FamilyRoutines, MatchMergeField) {
  const std::vector<std::string> fields = {"Title", "First Name", "First_Name", "Last Name"};
  struct Case {
    std::vector<std::string> aliases;
    std::optional<std::string> found;
  };
  const Case cases[] = {
      {{"firstname"}, "First Name"},
      {{"surname", "lastname"}, "Last Name"},
      {{"first"}, std::nullopt},
      {{}, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(match_merge_field(fields, c.aliases), c.found);
  EXPECT_EQ(match_merge_field(std::vector<std::string>{"First_Name"}, std::vector<std::string>{"FIRSTNAME"}),
            "First_Name");
}

TEST(FamilyRoutines, ScriptMatchesLanguage) {
  struct Case {
    std::string_view script;
    std::string_view language;
    bool matches;
  };
  const Case cases[] = {
      {"ru", "uk-UA", true}, {"zh", "ja-JP", true},  {"zh", "ko", true},     {"ja", "zh-CN", false},
      {"en", "en-US", true}, {"ar", "fr", false},    {"ar", "FA-IR", true},  {"he", "yi", true},
      {"xx", "de", true},    {"el", "ru", false},    {"ko", "ja", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.script) + " " + std::string(c.language));
    EXPECT_EQ(script_matches_language(c.script, c.language), c.matches);
  }
}

}  // namespace
}  // namespace inkwright::engine
