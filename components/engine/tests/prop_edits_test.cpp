// Paragraph and run property edits and their parameter helpers.
#include <engine/prop_edits.h>

#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

namespace inkwright::engine {
namespace {

using doc::Align;
using doc::ParaProps;
using doc::TabAlign;
using doc::TabStop;

TEST(PropEdits, HangingIndentStepsAndRemovalNeverGoesNegative) {
  ParaProps p;
  para_hanging_indent(p);
  para_hanging_indent(p);
  EXPECT_EQ(p.indent_left, 72.0F);
  EXPECT_EQ(p.indent_first, -36.0F);
  EXPECT_EQ(p.indent_left_chars, 0.0F);

  struct Case {
    std::optional<float> left;
    float expected;
  };
  const Case cases[] = {{20.0F, 0.0F}, {72.0F, 36.0F}, {std::nullopt, 0.0F}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.left ? std::to_string(*c.left) : "unset");
    ParaProps q;
    q.indent_left = c.left;
    q.indent_first = -36;
    para_remove_hanging(q);
    EXPECT_EQ(q.indent_left, c.expected);
    EXPECT_EQ(q.indent_first, 0.0F);
  }
}

TEST(PropEdits, IndentsAndSpacingAreClampedAndNaNIgnored) {
  ParaProps p;
  p.indent_right = 5;
  p.indent_right_chars = 2;
  para_set_indents(p, {2000.0F, std::nullopt, -2000.0F});
  EXPECT_EQ(p.indent_left, 1584.0F);
  EXPECT_EQ(p.indent_first, -1584.0F);
  EXPECT_EQ(p.indent_left_chars, 0.0F);
  EXPECT_EQ(p.indent_right, 5.0F);       // not given: stays
  EXPECT_EQ(p.indent_right_chars, 2.0F);

  para_set_indents(p, {std::numeric_limits<float>::quiet_NaN(), std::nullopt, std::nullopt});
  EXPECT_EQ(p.indent_left, 1584.0F);

  para_set_spacing(p, {-5.0F, 5000.0F, true, std::nullopt});
  EXPECT_EQ(p.space_before, 0.0F);
  EXPECT_EQ(p.space_after, 1584.0F);
  EXPECT_EQ(p.space_before_auto, true);
  EXPECT_FALSE(p.space_after_auto);
}

TEST(PropEdits, VisualAlignmentFollowsTheParagraphDirection) {
  struct Case {
    const char* name;
    std::optional<bool> bidi;
    bool default_rtl;
    std::uint8_t visual;
    Align stored;
  };
  const Case cases[] = {
      {"right in rtl paragraph", true, false, 2, Align::Left},
      {"left in rtl paragraph", true, false, 0, Align::Right},
      {"own ltr beats rtl default", false, true, 0, Align::Left},
      {"rtl default when unset", std::nullopt, true, 2, Align::Left},
      {"center any direction", true, false, 1, Align::Center},
      {"justify kept", std::nullopt, true, 3, Align::Justify},
      {"back to start in rtl", true, true, kAlignToStart, Align::Left},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ParaProps p;
    p.bidi = c.bidi;
    para_align_visual(p, c.visual, c.default_rtl);
    EXPECT_EQ(p.align, c.stored);
  }
}

TEST(PropEdits, ParagraphStyleDropsNumberingOnlyWhereTheRuleSays) {
  struct Case {
    const char* style;
    bool style_numbered;
    std::optional<doc::NumRef> before;
    std::optional<doc::NumRef> after;
  };
  const Case cases[] = {
      {"Normal", false, doc::NumRef{3, 1}, std::nullopt},
      {"Quote", false, doc::NumRef{3, 1}, doc::NumRef{3, 1}},
      {"Heading2", false, doc::NumRef{0, 0}, doc::NumRef{0, 0}},
      {"Heading2", false, doc::NumRef{4, 0}, std::nullopt},
      {"heading2", false, doc::NumRef{4, 0}, doc::NumRef{4, 0}},
      {"Title", false, doc::NumRef{4, 0}, std::nullopt},
      {"Quote", true, doc::NumRef{0, 0}, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.style) + (c.style_numbered ? " numbered" : ""));
    ParaProps p;
    p.numbering = c.before;
    para_apply_style(p, c.style, c.style_numbered);
    EXPECT_EQ(p.style, std::optional<std::string>(c.style));
    EXPECT_EQ(p.numbering, c.after);
  }
}

TEST(PropEdits, ListOnAndOff) {
  struct Case {
    const char* name;
    std::optional<std::string> style;
    std::optional<doc::NumRef> numbering;
    std::optional<std::string> style_after;
    std::uint8_t level_after;
  };
  const Case cases[] = {
      {"no style", std::nullopt, std::nullopt, "ListParagraph", 0},
      {"Normal", "Normal", std::nullopt, "ListParagraph", 0},
      {"Quote stays", "Quote", std::nullopt, "Quote", 0},
      {"level kept", std::nullopt, doc::NumRef{2, 4}, "ListParagraph", 4},
      {"cancelled list starts at 0", std::nullopt, doc::NumRef{0, 4}, "ListParagraph", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ParaProps p;
    p.style = c.style;
    p.numbering = c.numbering;
    p.indent_left = 10;
    p.indent_first_chars = 1;
    para_list_on(p, 7);
    EXPECT_EQ(p.numbering, (doc::NumRef{7, c.level_after}));
    EXPECT_EQ(p.style, c.style_after);
    EXPECT_FALSE(p.indent_left);
    EXPECT_FALSE(p.indent_first_chars);
  }

  ParaProps off;
  off.style = "ListParagraph";
  off.numbering = doc::NumRef{7, 2};
  ParaProps kept = off;
  para_list_off(off, false);
  EXPECT_EQ(off.numbering, (doc::NumRef{0, 0}));
  EXPECT_FALSE(off.style);
  para_list_off(kept, true);
  EXPECT_EQ(kept.style, std::optional<std::string>("ListParagraph"));
  EXPECT_EQ(kept.numbering, (doc::NumRef{0, 0}));
}

TEST(PropEdits, ListLevelOnlyChangesExistingNumbering) {
  ParaProps none;
  para_set_list_level(none, 3);
  EXPECT_FALSE(none.numbering);
  ParaProps listed;
  listed.numbering = doc::NumRef{5, 0};
  para_set_list_level(listed, 3);
  EXPECT_EQ(listed.numbering, (doc::NumRef{5, 3}));
}

std::vector<float> positions(const ParaProps& p) {
  std::vector<float> out;
  for (const auto& t : p.tabs.value_or(std::vector<TabStop>{})) out.push_back(t.pos);
  return out;
}

TEST(PropEdits, TabStops) {
  const std::vector<TabStop> style_stops = {{72.0F, TabAlign::Left, doc::TabLeader::None}};
  struct Case {
    const char* name;
    std::vector<TabStop> direct;
    std::vector<TabStop> inherited;
    TabEdit edit;
    std::vector<TabStop> expected;
  };
  const TabStop clear72_3{72.3F, TabAlign::Clear, doc::TabLeader::None};
  const Case cases[] = {
      {"clear near an inherited stop",
       {{71.9F, TabAlign::Left, {}}, {72.7F, TabAlign::Right, {}}, {72.8F, TabAlign::Left, {}}},
       style_stops,
       {std::nullopt, false, {72.3F}, {}},
       {clear72_3, {72.8F, TabAlign::Left, {}}}},
      {"clear with no inherited stop near",
       {{100.2F, TabAlign::Left, {}}, {200, TabAlign::Left, {}}},
       style_stops,
       {std::nullopt, false, {100.0F}, {}},
       {{200, TabAlign::Left, {}}}},
      {"clear all without inherited stops", {{50, TabAlign::Left, {}}}, {}, {std::nullopt, true, {}, {}}, {}},
      {"clear all adds clears for inherited",
       {{50, TabAlign::Left, {}}},
       style_stops,
       {std::nullopt, true, {}, {}},
       {{72, TabAlign::Clear, {}}}},
      {"set sorts by position",
       {},
       {},
       {std::nullopt, false, {}, {{300, TabAlign::Left, {}}, {10, TabAlign::Left, {}}, {150, TabAlign::Left, {}}}},
       {{10, TabAlign::Left, {}}, {150, TabAlign::Left, {}}, {300, TabAlign::Left, {}}}},
      {"set replaces a near stop",
       {{100, TabAlign::Left, {}}},
       {},
       {std::nullopt, false, {}, {{100.4F, TabAlign::Decimal, doc::TabLeader::Dot}}},
       {{100.4F, TabAlign::Decimal, doc::TabLeader::Dot}}},
      {"replacement list starts over",
       {{1, TabAlign::Left, {}}},
       {},
       {std::vector<TabStop>{{9, TabAlign::Right, {}}}, false, {}, {}},
       {{9, TabAlign::Right, {}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ParaProps p;
    p.tabs = c.direct;
    para_edit_tabs(p, c.edit, c.inherited);
    ASSERT_TRUE(p.tabs);
    EXPECT_EQ(*p.tabs, c.expected) << ::testing::PrintToString(positions(p));
  }
}

TEST(PropEdits, TabMergeKeepsTheLeftmostSixtyFour) {
  ParaProps p;
  TabEdit edit;
  for (int i = 70; i > 0; --i) edit.set.push_back({static_cast<float>(i * 10), TabAlign::Left, {}});
  para_edit_tabs(p, edit, {});
  ASSERT_EQ(p.tabs->size(), 64U);
  EXPECT_EQ(p.tabs->front().pos, 10.0F);
  EXPECT_EQ(p.tabs->back().pos, 640.0F);
}

TEST(PropEdits, InheritedStopsComeFromTheStyleChain) {
  doc::StyleSheet sheet;
  doc::Style base;
  base.id = "Base";
  base.para.tabs = std::vector<TabStop>{{72, TabAlign::Left, {}}};
  doc::Style child;
  child.id = "Child";
  child.basedOn = "Base";
  sheet.styles = {base, child};
  ParaProps p;
  p.style = "Child";
  p.tabs = std::vector<TabStop>{{200, TabAlign::Left, {}}};
  auto stops = inherited_tab_stops(sheet, p);
  ASSERT_EQ(stops.size(), 1U);
  EXPECT_EQ(stops[0].pos, 72.0F);
}

std::string stops_json(int count, const std::string& pos = "") {
  std::string text = "{\"tabs\":[";
  for (int i = 0; i < count; ++i) text += (i ? "," : "") + std::string("{\"pos\":") + std::to_string(i) + "}";
  if (!pos.empty()) text += std::string(count ? "," : "") + "{\"pos\":" + pos + ",\"align\":\"right\"}";
  return text + "]}";
}

TEST(PropEdits, TabStopsParam) {
  struct Case {
    const char* name;
    std::string json;
    bool ok;
    std::size_t count;
    std::string error;
  };
  const Case cases[] = {
      {"64 stops", stops_json(64), true, 64, ""},
      {"65 stops", stops_json(65), false, 0, "at most 64 tab stops"},
      {"at the limit", stops_json(0, "1584"), true, 1, ""},
      {"past the limit", stops_json(0, "1584.5"), false, 0, "tab positions are points within \u00b11584"},
      {"negative past the limit", stops_json(0, "-1600"), false, 0, "tab positions are points within \u00b11584"},
      {"not a list", "{\"tabs\":3}", false, 0, "`tabs`: "},
      {"bad align", "{\"tabs\":[{\"pos\":1,\"align\":\"sideways\"}]}", false, 0, "`tabs`: "},
      {"missing key", "{}", true, 0, ""},
      {"null", "{\"tabs\":null}", true, 0, ""},
      {"not an object", "[1]", true, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto params = base::parse_json(c.json);
    ASSERT_TRUE(params);
    auto read = tab_stops_param(*params, "tabs");
    ASSERT_EQ(read.has_value(), c.ok) << (read ? "" : read.error());
    if (c.ok) {
      EXPECT_EQ(*read ? (*read)->size() : 0U, c.count);
    } else {
      EXPECT_EQ(read.error().substr(0, c.error.size()), c.error);
    }
  }
  auto right = tab_stops_param(*base::parse_json(stops_json(0, "12")), "tabs");
  ASSERT_TRUE(right && *right);
  EXPECT_EQ((**right)[0].align, TabAlign::Right);
}

TEST(PropEdits, BorderKinds) {
  const doc::Border b{doc::BorderStyle::Single, 0.5F, std::nullopt, 1};
  const doc::Border shown{doc::BorderStyle::Double, 1, std::nullopt, 1};
  const doc::Border zero{doc::BorderStyle::Single, 0, std::nullopt, 1};
  struct Case {
    const char* name;
    std::optional<doc::Borders> before;
    const char* kind;
    std::optional<doc::Borders> after;
  };
  doc::Borders top_only;
  top_only.top = shown;
  doc::Borders top_and_left = top_only;
  top_and_left.left = shown;
  doc::Borders left_only;
  left_only.left = shown;
  doc::Borders zero_bottom;
  zero_bottom.bottom = zero;
  doc::Borders b_bottom;
  b_bottom.bottom = b;
  doc::Borders all{b, b, b, b, b, b};
  doc::Borders outside_kept_between{b, b, b, b, shown, std::nullopt};
  doc::Borders between_only;
  between_only.between = shown;
  const Case cases[] = {
      {"top toggles off, nothing left", top_only, "top", doc::Borders{}},
      {"top toggles off, left stays", top_and_left, "top", left_only},
      {"zero-width bottom is not shown", zero_bottom, "bottom", b_bottom},
      {"all", std::nullopt, "all", all},
      {"outside keeps between", between_only, "outside", outside_kept_between},
      {"none", all, "none", doc::Borders{}},
      {"unknown kind changes nothing", top_only, "diagonal", top_only},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ParaProps p;
    p.borders = c.before;
    para_border_kind(p, c.kind, b);
    EXPECT_EQ(p.borders, c.after);
  }
}

TEST(PropEdits, HorizontalLineIsAlwaysOneAndAHalfPoints) {
  ParaProps p;
  p.borders = doc::Borders{};
  p.borders->top = doc::Border{doc::BorderStyle::Single, 3, std::nullopt, 1};
  para_horizontal_line(p, doc::BorderStyle::Double, doc::Rgb{1, 2, 3});
  ASSERT_TRUE(p.borders && p.borders->bottom);
  EXPECT_EQ(p.borders->bottom->width, 1.5F);
  EXPECT_EQ(p.borders->bottom->space, 1.0F);
  EXPECT_FALSE(p.borders->top);
}

TEST(PropEdits, ResetKeepsStyleNumberingAndDropCap) {
  ParaProps p;
  p.style = "Quote";
  p.numbering = doc::NumRef{2, 1};
  p.drop_cap = 1;
  p.drop_cap_font = "Serif";
  p.align = Align::Center;
  p.tabs = std::vector<TabStop>{};
  p.bidi = true;
  p.kinsoku = false;
  p.fmt_change = doc::PropChange<ParaProps>{};
  para_reset(p);
  ParaProps expected;
  expected.style = "Quote";
  expected.numbering = doc::NumRef{2, 1};
  expected.drop_cap = 1;
  expected.drop_cap_font = "Serif";
  EXPECT_EQ(p, expected);
}

TEST(PropEdits, StripStyleMatchingProps) {
  doc::CharProps run;
  run.bold = true;
  run.italic = true;
  run.size = 12;
  run.link = "https://example.com";
  run.style = "Strong";
  doc::CharProps style;
  style.bold = true;
  style.size = 14;
  style.link = "https://example.com";
  style.style = "Strong";
  doc::CharProps out = strip_style_matching_props(run, style);
  EXPECT_FALSE(out.bold);
  EXPECT_EQ(out.italic, true);
  EXPECT_EQ(out.size, 12.0F);
  EXPECT_EQ(out.link, run.link);
  EXPECT_EQ(out.style, run.style);
}

TEST(PropEdits, RunEdits) {
  doc::CharProps run;
  run.font = "A";
  run.font_ea = "B";
  run.size = 3;
  run.bold = true;
  run_clear_direct_fonts(run);
  EXPECT_FALSE(run.font);
  EXPECT_FALSE(run.font_ea);
  EXPECT_FALSE(run.size);
  EXPECT_EQ(run.bold, true);
  run_set_style(run, "Emphasis");
  EXPECT_EQ(run.style, std::optional<std::string>("Emphasis"));
}

TEST(PropEdits, ListLevelMatchesRequest) {
  const doc::ListPreset bullets{doc::ListPresetKind::Bullet, 0};
  const doc::ListPreset numbers{doc::ListPresetKind::Numbered, 0};
  const auto bullet_levels = doc::list_preset_levels(bullets);
  const auto number_levels = doc::list_preset_levels(numbers);
  auto kind = base::parse_json("{\"kind\":\"bullet\"}");
  auto no_kind = base::parse_json("{}");
  ASSERT_TRUE(kind && no_kind);
  doc::Level changed_text = number_levels[0];
  changed_text.text = "(%1)";
  struct Case {
    const char* name;
    doc::ListPreset preset;
    std::uint8_t level;
    const base::JsonValue* params;
    doc::Level current;
    bool expected;
  };
  const Case cases[] = {
      {"same bullet", bullets, 0, &*kind, bullet_levels[0], true},
      {"bullet asked, numbers shown", bullets, 0, &*no_kind, number_levels[0], false},
      {"numbers with other text, kind given", numbers, 0, &*kind, changed_text, false},
      {"numbers with other text, no kind", numbers, 0, &*no_kind, changed_text, true},
      {"level out of range", numbers, 9, &*no_kind, number_levels[0], false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(list_level_matches_request(c.preset, doc::NumRef{1, c.level}, *c.params, c.current), c.expected);
  }
}

}  // namespace
}  // namespace inkwright::engine
