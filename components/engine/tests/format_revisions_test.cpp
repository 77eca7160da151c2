// Change records of tracked formatting.
#include <engine/format_revisions.h>

#include <gtest/gtest.h>

namespace inkwright::engine {
namespace {

using doc::CharProps;
using doc::Revision;
using doc::RevisionKind;

struct Fixture {
  std::vector<Revision> old_revisions;
  std::vector<Revision> revisions;
  FormatRevisionContext context(const std::string& author) {
    revisions = old_revisions;
    return FormatRevisionContext{author, "2026-01-02T03:04:05Z", std::nullopt, &old_revisions, &revisions};
  }
};

CharProps bold(bool on) {
  CharProps p;
  if (on) p.bold = true;
  return p;
}

TEST(FormatRevisions, SameAuthorTurningBackRemovesTheRecord) {
  Fixture f;
  auto ctx = f.context("X");
  // First command: plain -> bold.
  CharProps after = bold(true);
  auto first = char_prop_change(ctx, bold(false), after);
  ASSERT_TRUE(first.write && first.value);
  EXPECT_EQ(first.value->old, bold(false));
  ASSERT_EQ(f.revisions.size(), 1U);
  EXPECT_EQ(f.revisions[0].kind, RevisionKind::Format);
  EXPECT_EQ(f.revisions[0].author, "X");
  after.fmt_change = *first.value;

  // Second command by X: bold -> plain, the new run still carrying the record.
  f.old_revisions = f.revisions;
  auto ctx2 = f.context("X");
  CharProps back = bold(false);
  back.fmt_change = *first.value;
  auto second = char_prop_change(ctx2, after, back);
  EXPECT_TRUE(second.write);
  EXPECT_FALSE(second.value);
  // Without a record on the new run nothing needs writing.
  auto bare = char_prop_change(ctx2, after, bold(false));
  EXPECT_FALSE(bare.write);
}

TEST(FormatRevisions, SameAuthorKeepsTheFirstOldState) {
  Fixture f;
  f.old_revisions = {Revision{RevisionKind::Format, "X", "d", std::nullopt}};
  auto ctx = f.context("X");
  CharProps old_props = bold(true);
  old_props.fmt_change = doc::PropChange<CharProps>{0, CharProps{}};
  CharProps new_props = bold(true);
  new_props.italic = true;
  auto result = char_prop_change(ctx, old_props, new_props);
  ASSERT_TRUE(result.write && result.value);
  EXPECT_EQ(result.value->rev, 0U);
  EXPECT_EQ(result.value->old, CharProps{});
  EXPECT_EQ(f.revisions.size(), 1U);  // no new revision
}

TEST(FormatRevisions, AnotherAuthorReplacesTheRecord) {
  struct Case {
    const char* name;
    std::uint32_t old_rev;
  };
  const Case cases[] = {{"other author", 0}, {"index beyond the old list", 9}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    f.old_revisions = {Revision{RevisionKind::Format, "X", "d", std::nullopt}};
    auto ctx = f.context("Y");
    CharProps old_props = bold(true);
    old_props.fmt_change = doc::PropChange<CharProps>{c.old_rev, CharProps{}};
    CharProps new_props = bold(true);
    new_props.italic = true;
    new_props.fmt_change = old_props.fmt_change;
    auto result = char_prop_change(ctx, old_props, new_props);
    ASSERT_TRUE(result.write && result.value);
    EXPECT_EQ(result.value->old, bold(true));
    ASSERT_EQ(f.revisions.size(), 2U);
    EXPECT_EQ(result.value->rev, 1U);
    EXPECT_EQ(f.revisions[1].author, "Y");
  }
}

TEST(FormatRevisions, NonFormattingChangesMakeNoRecord) {
  Fixture f;
  auto ctx = f.context("X");
  CharProps linked;
  linked.link = "https://example.com";
  linked.ins = 0;
  EXPECT_FALSE(char_prop_change(ctx, CharProps{}, linked).write);

  // An existing record of the old run is carried over.
  CharProps old_props;
  old_props.fmt_change = doc::PropChange<CharProps>{3, bold(true)};
  auto carried = char_prop_change(ctx, old_props, linked);
  ASSERT_TRUE(carried.write && carried.value);
  EXPECT_EQ(carried.value->rev, 3U);
  EXPECT_EQ(carried.value->old, bold(true));
  // The new run already has one: kept.
  CharProps has = linked;
  has.fmt_change = doc::PropChange<CharProps>{4, CharProps{}};
  EXPECT_FALSE(char_prop_change(ctx, old_props, has).write);

  doc::CellProps cell_before;
  doc::CellProps cell_after;
  cell_after.span = 3;
  cell_after.vmerge = doc::VMerge::Restart;
  EXPECT_FALSE(cell_prop_change(ctx, cell_before, cell_after).write);

  doc::SectionProps section_before;
  doc::SectionProps section_after;
  section_after.headers.default_ = 4;
  section_after.footers.first = 5;
  EXPECT_FALSE(section_prop_change(ctx, section_before, section_after).write);
  EXPECT_TRUE(f.revisions.empty());

  cell_after.shading = doc::Rgb{1, 2, 3};
  EXPECT_TRUE(cell_prop_change(ctx, cell_before, cell_after).write);
  EXPECT_EQ(f.revisions.size(), 1U);
}

TEST(FormatRevisions, UnchangedCandidateIsNotRewrittenAndIndexIsReused) {
  Fixture f;
  auto ctx = f.context("X");
  doc::TableProps before;
  doc::TableProps after;
  after.indent = 5;
  auto first = table_prop_change(ctx, before, after);
  ASSERT_TRUE(first.write && first.value);
  after.fmt_change = *first.value;
  EXPECT_FALSE(table_prop_change(ctx, before, after).write);

  // A later context of the same author and date finds that revision.
  FormatRevisionContext again{"X", "2026-01-02T03:04:05Z", std::nullopt, &f.old_revisions, &f.revisions};
  EXPECT_EQ(format_revision_index(again), 0U);
  EXPECT_EQ(f.revisions.size(), 1U);
  FormatRevisionContext later{"X", "2026-01-02T03:04:06Z", std::nullopt, &f.old_revisions, &f.revisions};
  EXPECT_EQ(format_revision_index(later), 1U);
}

}  // namespace
}  // namespace inkwright::engine
