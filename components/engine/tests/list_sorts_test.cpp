// Orders of the shared list sorts.
#include <engine/list_sorts.h>

#include <engine/support_helpers.h>

#include <gtest/gtest.h>

namespace inkwright::engine {
namespace {

base::JsonValue issue(std::optional<base::JsonValue> kind, int tag) {
  base::JsonValue value = base::JsonValue::object();
  if (kind) value.set("kind", *kind);
  value.set("tag", tag);
  return value;
}

std::vector<int> tags(const std::vector<base::JsonValue>& issues) {
  std::vector<int> out;
  for (const auto& i : issues) out.push_back(static_cast<int>(*i.find("tag")->as_u64()));
  return out;
}

TEST(ListSorts, IssuesBySeverity) {
  std::vector<base::JsonValue> issues = {
      issue("warning", 0), issue("error", 1), issue("tip", 2), issue("error", 3),
      issue(std::nullopt, 4), issue(base::JsonValue(7), 5), issue("warning", 6),
  };
  sort_issues_by_severity(issues);
  EXPECT_EQ(tags(issues), (std::vector<int>{1, 3, 0, 6, 2, 4, 5}));
}

TEST(ListSorts, AutoCorrectEntries) {
  std::vector<AutoCorrectEntry> entries = {{"abc", "1"}, {"Abd", "2"}, {"ABC", "3"}, {"\xC3\x89t\xC3\xA9", "4"},
                                           {"\xC3\xA9t\xC3\xA9", "5"}};
  sort_autocorrect_entries(entries);
  std::vector<std::string> order;
  for (const auto& e : entries) order.push_back(e.with);
  // ABC and abc are equal lower-cased and then go by bytes; the accented
  // words lower-case alike too (full mapping, not only ASCII).
  EXPECT_EQ(order, (std::vector<std::string>{"3", "1", "2", "4", "5"}));
}

TEST(ListSorts, TemplateEntries) {
  std::vector<TemplateEntry> entries = {
      {"Report", "/t/b/report.dotx"}, {"letter", "/t/letter.dotx"}, {"REPORT", "/t/a/report.dotx"},
      {"Report", "/t/a/report.dotx"}};
  sort_template_entries(entries);
  std::vector<std::string> order;
  for (const auto& e : entries) order.push_back(e.name + " " + e.path.string());
  EXPECT_EQ(order, (std::vector<std::string>{"letter /t/letter.dotx", "REPORT /t/a/report.dotx",
                                             "Report /t/a/report.dotx", "Report /t/b/report.dotx"}));
}

ParagraphSortKey key_of(std::string_view text) {
  ParagraphSortKey key;
  std::size_t digits = 0;
  while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
  if (digits > 0) key.number = std::stoull(std::string(text.substr(0, digits)));
  key.collation = doc::collation_key(text, std::nullopt);
  return key;
}

std::vector<std::string> sorted(std::vector<std::string_view> texts, SortDirection direction) {
  std::vector<KeyedParagraph> paragraphs;
  for (std::uint32_t i = 0; i < texts.size(); ++i) paragraphs.push_back({{i}, key_of(texts[i])});
  sort_paragraph_keys(paragraphs, direction);
  std::vector<std::string> out;
  for (const auto& p : paragraphs) out.push_back(std::string(texts[p.path[0]]) + "#" + std::to_string(p.path[0]));
  return out;
}

TEST(ListSorts, ParagraphKeys) {
  struct Case {
    std::string_view name;
    std::vector<std::string_view> texts;
    SortDirection direction;
    std::vector<std::string> order;
  };
  const Case cases[] = {
      {"numbers by value before text",
       {"10 apples", "9 pears", "banana"},
       SortDirection::Ascending,
       {"9 pears#1", "10 apples#0", "banana#2"}},
      {"descending reverses all",
       {"10 apples", "9 pears", "banana"},
       SortDirection::Descending,
       {"banana#2", "10 apples#0", "9 pears#1"}},
      {"equal keys keep order ascending", {"same", "other", "same"}, SortDirection::Ascending,
       {"other#1", "same#0", "same#2"}},
      {"equal keys keep order descending", {"same", "other", "same"}, SortDirection::Descending,
       {"same#0", "same#2", "other#1"}},
      {"prefix first", {"abc", "ab"}, SortDirection::Ascending, {"ab#1", "abc#0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(sorted(c.texts, c.direction), c.order);
  }
}

TEST(ListSorts, ParagraphKeyLevels) {
  ParagraphSortKey a;
  ParagraphSortKey b;
  a.collation.primary = {1, 2};
  b.collation.primary = {1, 2};
  a.collation.secondary = {0, 1};
  b.collation.secondary = {0, 2};
  EXPECT_TRUE(compare_paragraph_keys(a, b) < 0);
  b.collation.primary = {1, 1, 9};
  EXPECT_TRUE(compare_paragraph_keys(a, b) > 0);  // primary decides before secondary
  b = a;
  a.collation.text = "\xC3\xA9";
  b.collation.text = "z";
  EXPECT_TRUE(compare_paragraph_keys(a, b) > 0);  // bytes compare unsigned
  b = a;
  EXPECT_TRUE(compare_paragraph_keys(a, b) == 0);
  a.number = 2;
  b.number = 10;
  EXPECT_TRUE(compare_paragraph_keys(a, b) < 0);
}

TEST(ListSorts, InkForReplay) {
  const doc::StoryRef body = doc::StoryRef::body();
  std::vector<InkReplayItem> drawings = {
      {{body, {0}, 0}, 3}, {{body, {1}, 0}, std::nullopt}, {{body, {2}, 0}, -1}, {{body, {3}, 0}, 0}};
  sort_ink_for_replay(drawings);
  std::vector<std::uint32_t> order;
  for (const auto& d : drawings) order.push_back(d.pos.path[0]);
  EXPECT_EQ(order, (std::vector<std::uint32_t>{2, 1, 3, 0}));
}

TEST(ListSorts, FieldsLastFirst) {
  const doc::StoryRef body = doc::StoryRef::body();
  std::vector<FieldLocation> fields = {
      {{body, {1}, 2}, "A", std::nullopt, false, false},
      {{body, {1}, 9}, "B", std::nullopt, false, false},
      {{doc::StoryRef::of_part(4), {0}, 0}, "C", std::nullopt, false, false},
      {{body, {1, 0, 0, 0}, 1}, "D", std::nullopt, false, false},
      {{body, {0}, 30}, "E", std::nullopt, false, false},
  };
  sort_fields_last_first(fields);
  std::string order;
  for (const auto& f : fields) order += f.instr;
  EXPECT_EQ(order, "CDBAE");
}

}  // namespace
}  // namespace inkwright::engine
