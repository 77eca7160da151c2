// Helpers shared by the field, table style, paragraph move and revision
// commands.
#include <engine/support_helpers.h>

#include <limits>

#include <gtest/gtest.h>

namespace inkwright::engine {
namespace {

doc::Pos at(std::uint32_t block, std::uint64_t off) { return doc::Pos{doc::StoryRef::body(), {block}, off}; }

TEST(SupportHelpers, FindFieldAtSkipsRangedFields) {
  const std::vector<FieldLocation> fields = {
      {at(2, 6), "REF a", at(2, 20), false, false},
      {at(2, 6), "PAGE", std::nullopt, true, false},
      {at(3, 6), "DATE", std::nullopt, false, false},
  };
  auto found = find_field_at(fields, doc::Path{2}, 6);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->instr, "PAGE");
  EXPECT_FALSE(find_field_at(fields, doc::Path{2}, 7));
  EXPECT_FALSE(find_field_at(fields, doc::Path{4}, 6));
}

TEST(SupportHelpers, FieldLocationJson) {
  auto value = field_location_json({at(1, 3), "PAGE", std::nullopt, true, false});
  ASSERT_TRUE(value.as_object());
  EXPECT_EQ(value.find("locked")->as_bool(), true);
  EXPECT_EQ(value.find("range")->as_bool(), false);
  EXPECT_EQ(value.find("code")->as_bool(), false);
  EXPECT_EQ(*value.find("instr")->as_string(), "PAGE");
  ASSERT_TRUE(value.find("pos"));
  EXPECT_TRUE(value.find("pos")->find("off"));
}

TEST(SupportHelpers, CellAlignNames) {
  using Codes = std::optional<std::pair<std::uint8_t, std::uint8_t>>;
  struct Case {
    const char* name;
    Codes codes;
  };
  const Case cases[] = {
      {"topLeft", Codes({0, 0})},   {"TOPLEFT", Codes({0, 0})},       {"topleft", Codes({0, 0})},
      {"top-left", std::nullopt},   {"bottomRight", Codes({2, 2})},   {"centerRight", Codes({1, 2})},
      {"center", Codes({1, 1})},    {"", std::nullopt},               {"topLeftX", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(cell_align_from_name(c.name), c.codes);
  }
}

TEST(SupportHelpers, NextNameAdvancesTheCursor) {
  const std::vector<CellAlignName> names = {{"a", 0, 0}, {"B", 1, 1}, {"b", 2, 2}};
  std::span<const CellAlignName> cursor = names;
  auto first = next_name_eq_ignore_case(cursor, "b");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->vertical, 1);
  auto second = next_name_eq_ignore_case(cursor, "b");
  ASSERT_TRUE(second);
  EXPECT_EQ(second->vertical, 2);
  EXPECT_FALSE(next_name_eq_ignore_case(cursor, "b"));
  EXPECT_TRUE(cursor.empty());
}

TEST(SupportHelpers, MoveSelectionEnd) {
  constexpr auto kEnd = std::numeric_limits<std::uint64_t>::max();
  struct Case {
    const char* name;
    MoveDirection direction;
    std::size_t blocks;
    doc::Pos pos;
    doc::Pos expected;
  };
  const Case cases[] = {
      {"down: moved block follows", MoveDirection::Down, 10, at(3, 4), at(4, 4)},
      {"down: block after goes past the range", MoveDirection::Down, 10, at(5, 9), at(6, 0)},
      {"down: last block goes to its end", MoveDirection::Down, 6, at(5, 2), at(5, kEnd)},
      {"down: other block stays", MoveDirection::Down, 10, at(7, 2), at(7, 2)},
      {"up: first moved block", MoveDirection::Up, 10, at(2, 1), at(1, 1)},
      {"up: block after stays", MoveDirection::Up, 10, at(5, 1), at(5, 1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(move_selection_end(2, 4, c.direction, c.blocks, c.pos), c.expected);
  }
  // Only the last step of a nested path changes.
  doc::Pos nested{doc::StoryRef::of_part(3), {1, 0, 0, 3}, 2};
  auto moved = move_selection_end(2, 4, MoveDirection::Up, 10, nested);
  EXPECT_EQ(moved.path, (doc::Path{1, 0, 0, 2}));
  EXPECT_EQ(moved.story, nested.story);
}

TEST(SupportHelpers, CellStartAndRunChangeRecord) {
  auto pos = cell_start_pos({4}, 1, 2);
  EXPECT_EQ(pos, (doc::Pos{doc::StoryRef::body(), {4, 1, 2, 0}, 0}));

  doc::CharProps props;
  doc::PropChange<doc::CharProps> record;
  record.rev = 7;
  record.old.bold = true;
  set_run_change_record(record, props);
  ASSERT_TRUE(props.fmt_change);
  EXPECT_EQ(props.fmt_change->rev, 7U);
  EXPECT_EQ(props.fmt_change->old.bold, true);
  set_run_change_record(std::nullopt, props);
  EXPECT_FALSE(props.fmt_change);
}

TEST(SupportHelpers, TableStyleTexts) {
  EXPECT_EQ(unknown_underline_message("zigzag"), "unknown underline zigzag");
  EXPECT_EQ(kPartsNeedPartName, "each of `parts` names its `part`");
}

}  // namespace
}  // namespace inkwright::engine
