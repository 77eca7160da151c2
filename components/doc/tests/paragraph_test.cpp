// Paragraph editing: offsets, run normal form, placeholders and stamps.
#include <doc/paragraph.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "test_helpers.h"

namespace inkwright::doc {
namespace {

using testing::bold;

const std::string kObj(kObjectChar);

CharProps italic() {
  CharProps p;
  p.italic = true;
  return p;
}

std::vector<std::uint64_t> run_lengths(const Paragraph& p) {
  std::vector<std::uint64_t> out;
  for (const auto& r : p.runs) out.push_back(r.len);
  return out;
}

// Checks the invariants every operation must keep.
void expect_well_formed(const Paragraph& p) {
  std::uint64_t sum = 0;
  for (std::size_t i = 0; i < p.runs.size(); ++i) {
    EXPECT_GT(p.runs[i].len, 0u);
    if (i > 0) {
      EXPECT_FALSE(p.runs[i].props == p.runs[i - 1].props);
    }
    sum += p.runs[i].len;
  }
  EXPECT_EQ(sum, p.text.size());
  EXPECT_EQ(object_char_offsets(p.text).size(), p.objects.size());
}

InlineObject bookmark(std::string name) { return InlineObject::BookmarkStart{std::move(name)}; }

TEST(NextRev, IncreasesAndIsUnique) {
  const auto a = next_rev();
  const auto b = next_rev();
  EXPECT_LT(a, b);
  const auto first = paragraph_new().rev;
  const auto second = paragraph_new().rev;
  EXPECT_LT(first, second);
}

TEST(NextRev, UniqueAcrossThreads) {
  constexpr int kThreads = 4, kEach = 2000;
  std::vector<std::vector<std::uint64_t>> taken(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&taken, t] {
      for (int i = 0; i < kEach; ++i) taken[t].push_back(next_rev());
    });
  for (auto& th : threads) th.join();
  std::vector<std::uint64_t> all;
  for (const auto& v : taken) {
    EXPECT_TRUE(std::is_sorted(v.begin(), v.end()));
    all.insert(all.end(), v.begin(), v.end());
  }
  std::sort(all.begin(), all.end());
  EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
}

TEST(InsertText, Offsets) {
  struct Case {
    std::string text;
    std::uint64_t off;
    bool ok;
    std::string result;
  };
  const Case cases[] = {
      {"\xC3\xA9", 1, false, ""},
      {"ab", 3, false, ""},
      {"ab", 2, true, "abX"},
      {"ab", 0, true, "Xab"},
      {"\xC3\xA9", 2, true, "\xC3\xA9X"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text + " @" + std::to_string(c.off));
    Paragraph p = paragraph_with_text(c.text, CharProps{});
    const Paragraph before = p;
    auto r = para_insert_text(p, c.off, "X", CharProps{});
    EXPECT_EQ(r.has_value(), c.ok);
    if (c.ok) {
      EXPECT_EQ(p.text, c.result);
      EXPECT_GT(p.rev, before.rev);
    } else {
      EXPECT_EQ(r.error(), EditError::not_char_boundary(c.off));
      EXPECT_EQ(p, before);
      EXPECT_EQ(p.rev, before.rev);
    }
    expect_well_formed(p);
  }
}

TEST(InsertText, StripsPlaceholders) {
  Paragraph p = paragraph_with_text("", CharProps{});
  auto n = para_insert_text(p, 0, "a" + kObj + "b", CharProps{});
  ASSERT_TRUE(n.has_value());
  EXPECT_EQ(*n, 2u);
  EXPECT_EQ(p.text, "ab");
  const auto rev = p.rev;
  auto z = para_insert_text(p, 1, kObj + kObj, CharProps{});
  ASSERT_TRUE(z.has_value());
  EXPECT_EQ(*z, 0u);
  EXPECT_EQ(p.rev, rev);
  EXPECT_EQ(*para_insert_text(p, 1, "", CharProps{}), 0u);
  EXPECT_EQ(p.rev, rev);
}

TEST(InsertText, RunsMergeOrSplit) {
  Paragraph same = paragraph_with_text("hello", bold());
  ASSERT_TRUE(para_insert_text(same, 2, "x", bold()).has_value());
  EXPECT_EQ(run_lengths(same), (std::vector<std::uint64_t>{6}));

  Paragraph other = paragraph_with_text("hello", bold());
  ASSERT_TRUE(para_insert_text(other, 2, "x", italic()).has_value());
  EXPECT_EQ(run_lengths(other), (std::vector<std::uint64_t>{2, 1, 3}));
  EXPECT_EQ(other.runs[1].props, italic());
  expect_well_formed(other);

  // At a run boundary the new text merges with an equal neighbour.
  Paragraph two = paragraph_with_text("ab", bold());
  ASSERT_TRUE(para_format_range_with(two, 1, 2, [](CharProps& c) { c = italic(); }).has_value());
  ASSERT_TRUE(para_insert_text(two, 1, "zz", italic()).has_value());
  EXPECT_EQ(run_lengths(two), (std::vector<std::uint64_t>{1, 3}));
}

TEST(InsertObject, PlaceholderRule) {
  Paragraph p = paragraph_with_text("ab", CharProps{});
  ASSERT_TRUE(para_insert_object(p, 1, bookmark("first"), CharProps{}).has_value());
  ASSERT_TRUE(para_insert_object(p, 5, bookmark("second"), CharProps{}).has_value());
  ASSERT_TRUE(para_insert_object(p, 0, bookmark("zero"), bold()).has_value());
  EXPECT_EQ(p.text, kObj + "a" + kObj + "b" + kObj);
  ASSERT_EQ(p.objects.size(), 3u);
  EXPECT_EQ(p.objects[0].get<InlineObject::BookmarkStart>()->name, "zero");
  EXPECT_EQ(p.objects[1].get<InlineObject::BookmarkStart>()->name, "first");
  EXPECT_EQ(p.objects[2].get<InlineObject::BookmarkStart>()->name, "second");
  EXPECT_EQ(p.runs[0].len, 3u);
  EXPECT_EQ(p.runs[0].props, bold());
  expect_well_formed(p);

  const Paragraph before = p;
  auto bad = para_insert_object(p, 1, bookmark("bad"), CharProps{});
  ASSERT_FALSE(bad.has_value());
  EXPECT_EQ(bad.error().message(), "offset 1 is not a character boundary in the paragraph");
  EXPECT_EQ(p, before);

  // An object lookup finds the object whose placeholder starts there.
  EXPECT_EQ(para_object_at(p, 0), &p.objects[0]);
  EXPECT_EQ(para_object_at(p, 4), &p.objects[1]);
  EXPECT_EQ(para_object_at(p, 3), nullptr);
  EXPECT_EQ(para_object_at(p, p.text.size() - 2), nullptr);
  EXPECT_EQ(para_object_at(p, p.text.size()), nullptr);
}

TEST(DeleteRange, Cases) {
  Paragraph p = paragraph_with_text("hello world", CharProps{});
  Paragraph q = p;
  ASSERT_TRUE(para_delete_range(p, 5, 2).has_value());
  ASSERT_TRUE(para_delete_range(q, 2, 5).has_value());
  EXPECT_EQ(p.text, "he world");
  EXPECT_EQ(p, q);
  const auto rev = p.rev;
  ASSERT_TRUE(para_delete_range(p, 4, 4).has_value());
  EXPECT_EQ(p.rev, rev);

  Paragraph u = paragraph_with_text("\xC3\xA9x", CharProps{});
  auto bad = para_delete_range(u, 3, 1);
  ASSERT_FALSE(bad.has_value());
  EXPECT_EQ(bad.error(), EditError::not_char_boundary(1));  // lo is checked first
}

TEST(DeleteRange, WholeTextMovesFirstRunToMark) {
  Paragraph p = paragraph_with_text("abc", bold());
  p.mark = CharProps{};
  p.mark.ins = 4;
  ASSERT_TRUE(para_delete_range(p, 0, 3).has_value());
  EXPECT_TRUE(p.text.empty());
  EXPECT_TRUE(p.runs.empty());
  EXPECT_EQ(p.mark.bold, true);
  EXPECT_EQ(p.mark.ins, 4u);  // the mark keeps its own revision marks
}

TEST(DeleteRange, RemovesExactlyTheCoveredObjects) {
  Paragraph p = paragraph_with_text("", CharProps{});
  for (const char* name : {"a", "b", "c", "d"}) {
    ASSERT_TRUE(para_insert_object(p, p.text.size(), bookmark(name), CharProps{}).has_value());
    ASSERT_TRUE(para_insert_text(p, p.text.size(), "x", bold()).has_value());
  }
  // text: O x O x O x O x ; delete the 2nd and 3rd objects with what lies between.
  ASSERT_TRUE(para_delete_range(p, 4, 11).has_value());
  ASSERT_EQ(p.objects.size(), 2u);
  EXPECT_EQ(p.objects[0].get<InlineObject::BookmarkStart>()->name, "a");
  EXPECT_EQ(p.objects[1].get<InlineObject::BookmarkStart>()->name, "d");
  expect_well_formed(p);
}

TEST(FormatRange, PiecesAndMark) {
  Paragraph p = paragraph_with_text("abcdef", CharProps{});
  ASSERT_TRUE(para_format_range_with(p, 4, 2, [](CharProps& c) { c.bold = true; }).has_value());
  EXPECT_EQ(run_lengths(p), (std::vector<std::uint64_t>{2, 2, 2}));
  EXPECT_EQ(p.runs[1].props.bold, true);
  ASSERT_TRUE(para_format_range_with(p, 0, 6, [](CharProps& c) { c.bold = true; }).has_value());
  EXPECT_EQ(run_lengths(p), (std::vector<std::uint64_t>{6}));
  EXPECT_FALSE(p.mark.bold.has_value());  // the mark is not touched
  // A change that leaves properties equal merges back into one run.
  Paragraph q = paragraph_with_text("abc", CharProps{});
  ASSERT_TRUE(para_format_range_with(q, 1, 2, [](CharProps&) {}).has_value());
  EXPECT_EQ(run_lengths(q), (std::vector<std::uint64_t>{3}));
}

TEST(NormalizeRuns, Repairs) {
  struct Case {
    std::string text;
    std::vector<std::pair<std::uint64_t, bool>> runs;  // len, bold
    std::vector<std::uint64_t> expected;
  };
  const Case cases[] = {
      {"abcde", {{3, true}, {0, false}, {4, false}}, {3, 2}},
      {"abcdefghi", {{3, true}, {0, false}, {4, false}}, {3, 6}},
      {"abcde", {{3, true}, {0, false}, {4, true}}, {5}},
      {"\xC3\xA9\xC3\xA9", {{1, true}, {3, false}}, {2, 2}},  // end moved forward to a boundary
      {"abc", {}, {3}},                                          // text but no runs
      {"", {{4, true}}, {}},
      {"ab", {{UINT64_MAX, true}, {UINT64_MAX, false}}, {2}},  // saturating sum
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Paragraph p;
    p.text = c.text;
    for (auto [len, b] : c.runs) p.runs.push_back(doc::Run{len, b ? bold() : CharProps{}});
    para_normalize_runs(p);
    EXPECT_EQ(run_lengths(p), c.expected);
  }
}

TEST(SplitOff, TailMarkAndSection) {
  Paragraph p = paragraph_with_text("Hello", CharProps{});
  p.runs[0].props.link = "http://x";
  p.runs[0].props.style = "Hyperlink";
  p.runs[0].props.bold = true;
  p.section = SectionProps{};
  const auto tail = para_split_off(p, 5);
  ASSERT_TRUE(tail.has_value());
  EXPECT_TRUE(tail->text.empty());
  EXPECT_TRUE(tail->runs.empty());
  EXPECT_TRUE(tail->section.has_value());
  EXPECT_FALSE(p.section.has_value());
  EXPECT_FALSE(tail->mark.link.has_value());
  EXPECT_FALSE(tail->mark.style.has_value());
  EXPECT_EQ(tail->mark.bold, true);
  EXPECT_LT(tail->rev, p.rev);

  Paragraph q = paragraph_with_text("Hi", bold());
  q.mark = italic();
  const auto t0 = para_split_off(q, 0);
  ASSERT_TRUE(t0.has_value());
  EXPECT_TRUE(q.text.empty());
  EXPECT_EQ(t0->text, "Hi");
  EXPECT_EQ(t0->mark, italic());
  EXPECT_LT(t0->rev, q.rev);
}

TEST(SplitOff, ObjectsAndRuns) {
  Paragraph p = paragraph_with_text("ab", bold());
  ASSERT_TRUE(para_insert_object(p, 1, bookmark("x"), CharProps{}).has_value());
  ASSERT_TRUE(para_insert_object(p, 5, bookmark("y"), CharProps{}).has_value());
  // a O b O
  auto tail = para_split_off(p, 4);
  ASSERT_TRUE(tail.has_value());
  EXPECT_EQ(p.text, "a" + kObj);
  EXPECT_EQ(tail->text, "b" + kObj);
  ASSERT_EQ(p.objects.size(), 1u);
  ASSERT_EQ(tail->objects.size(), 1u);
  EXPECT_EQ(tail->objects[0].get<InlineObject::BookmarkStart>()->name, "y");
  expect_well_formed(p);
  expect_well_formed(*tail);
  EXPECT_FALSE(para_split_off(p, 2).has_value());
}

TEST(Append, JoinsAndTakesSection) {
  Paragraph a = paragraph_with_text("ab", bold());
  Paragraph b = paragraph_with_text("cd", bold());
  ASSERT_TRUE(para_insert_object(b, 0, bookmark("m"), bold()).has_value());
  SectionProps s;
  s.page_w = 100;
  b.section = s;
  b.props.style = "Other";
  const auto rev = a.rev;
  para_append(a, std::move(b));
  EXPECT_EQ(a.text, "ab" + kObj + "cd");
  EXPECT_EQ(run_lengths(a), (std::vector<std::uint64_t>{7}));
  EXPECT_EQ(a.objects.size(), 1u);
  ASSERT_TRUE(a.section.has_value());
  EXPECT_EQ(a.section->page_w, 100.0f);
  EXPECT_FALSE(a.props.style.has_value());
  EXPECT_GT(a.rev, rev);
}

TEST(PropsAt, RunBeforeOffset) {
  Paragraph p = paragraph_with_text("abcd", CharProps{});
  ASSERT_TRUE(para_format_range_with(p, 2, 4, [](CharProps& c) { c.bold = true; }).has_value());
  p.mark = italic();
  EXPECT_FALSE(para_props_at(p, 0).bold.has_value());
  EXPECT_FALSE(para_props_at(p, 2).bold.has_value());  // the character before the offset
  EXPECT_EQ(para_props_at(p, 3).bold, true);
  EXPECT_EQ(para_props_at(p, 4).bold, true);
  EXPECT_EQ(para_props_at(p, 9), italic());
  EXPECT_EQ(para_props_at(paragraph_new(), 0), CharProps{});
}

TEST(PlainText, ObjectTexts) {
  Paragraph p = paragraph_with_text("ab", CharProps{});
  InlineObject::Field field;
  field.result = "12";
  ASSERT_TRUE(para_insert_object(p, 1, field, CharProps{}).has_value());
  ASSERT_TRUE(para_insert_object(p, p.text.size(), InlineObject::PositionalTab{}, CharProps{}).has_value());
  EXPECT_EQ(para_plain_text(p), "a12b\t");
  // The excluded range covers the field's placeholder and "b".
  EXPECT_EQ(para_plain_text_excluding(p, {{1, 5}}), "a\t");
  EXPECT_EQ(para_plain_text_excluding(p, {{0, 1}, {4, 5}}), "12\t");
  // A placeholder without an object gives nothing.
  p.objects.pop_back();
  EXPECT_EQ(para_plain_text(p), "a12b");
}

TEST(Placeholders, OffsetsAndStripping) {
  const std::string text = "a" + kObj + "\xC3\xA9" + kObj;
  EXPECT_EQ(object_char_offsets(text), (std::vector<std::uint64_t>{1, 6}));
  EXPECT_EQ(object_char_offsets(text, 100), (std::vector<std::uint64_t>{101, 106}));
  EXPECT_TRUE(object_char_offsets("plain").empty());
  EXPECT_EQ(text_without_anchors(text), "a\xC3\xA9");
  // A truncated placeholder is not one.
  EXPECT_TRUE(object_char_offsets("\xEF\xBF").empty());
}

TEST(Equality, RevIgnoredContentCompared) {
  Paragraph a = paragraph_with_text("x", CharProps{});
  Paragraph b = a;
  b.rev = a.rev + 100;
  EXPECT_EQ(a, b);
  b.section = SectionProps{};
  EXPECT_NE(a, b);
  Paragraph c = a;
  c.mark.bold = false;
  EXPECT_NE(a, c);
}

}  // namespace
}  // namespace inkwright::doc
