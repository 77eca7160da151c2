#include <doc/para_props.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace inkwright::doc {
namespace {

ParaProps make(const std::function<void(ParaProps&)>& f) {
  ParaProps p;
  f(p);
  return p;
}

Border line(BorderStyle s) { return Border{s, 1, std::nullopt, 0}; }

TEST(ParaPropsApply, Overlay) {
  struct Case {
    const char* name;
    ParaProps base, upper, want;
  };
  const Case cases[] = {
      {"indent merged field by field", make([](auto& p) { p.indent_left = 18; p.indent_first = -18; }),
       make([](auto& p) { p.indent_left = 36; }), make([](auto& p) { p.indent_left = 36; p.indent_first = -18; })},
      {"tabs replaced whole",
       make([](auto& p) { p.tabs = std::vector<TabStop>{{36, TabAlign::Left, {}}, {400, TabAlign::Right, {}}}; }),
       make([](auto& p) { p.tabs = std::vector<TabStop>{{100, TabAlign::Center, {}}}; }),
       make([](auto& p) { p.tabs = std::vector<TabStop>{{100, TabAlign::Center, {}}}; })},
      {"empty tab list is a value", make([](auto& p) { p.tabs = std::vector<TabStop>{{36, {}, {}}}; }),
       make([](auto& p) { p.tabs = std::vector<TabStop>{}; }), make([](auto& p) { p.tabs = std::vector<TabStop>{}; })},
      {"borders replaced whole", make([](auto& p) { p.borders = Borders{{}, {}, line(BorderStyle::Double), {}, {}, {}}; }),
       make([](auto& p) { p.borders = Borders{line(BorderStyle::Single), {}, {}, {}, {}, {}}; }),
       make([](auto& p) { p.borders = Borders{line(BorderStyle::Single), {}, {}, {}, {}, {}}; })},
      {"line spacing whole", make([](auto& p) { p.line_spacing = LineSpacing::multiple(1.15f); }),
       make([](auto& p) { p.line_spacing = LineSpacing::exactly(12); }),
       make([](auto& p) { p.line_spacing = LineSpacing::exactly(12); })},
      {"frame whole", make([](auto& p) { p.frame = TextFrame{100, 50, true, 1, 2, "center", {}, "page", "page", "auto", 3, 4}; }),
       make([](auto& p) { p.frame = TextFrame{}; }), make([](auto& p) { p.frame = TextFrame{}; })},
      {"change records never taken", make([](auto& p) { p.style = "A"; }),
       make([](auto& p) {
         p.num_change = NumChange{1, "1."};
         p.fmt_change = PropChange<ParaProps>{2, {}};
         p.style = "B";
       }),
       make([](auto& p) { p.style = "B"; })},
      {"base change records kept",
       make([](auto& p) { p.num_change = NumChange{5, "a)"}; p.fmt_change = PropChange<ParaProps>{6, {}}; }),
       make([](auto& p) { p.num_change = NumChange{1, "1."}; p.fmt_change = PropChange<ParaProps>{2, {}}; }),
       make([](auto& p) { p.num_change = NumChange{5, "a)"}; p.fmt_change = PropChange<ParaProps>{6, {}}; })},
      {"set to default stays set", {}, make([](auto& p) { p.outline_level = 0; p.drop_cap = 0; p.keep_next = false; }),
       make([](auto& p) { p.outline_level = 0; p.drop_cap = 0; p.keep_next = false; })},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ParaProps base = c.base;
    para_props_apply(base, c.upper);
    EXPECT_TRUE(para_props_eq(base, c.want));
  }
}

TEST(ParaPropsEq, FieldRules) {
  struct Case {
    const char* name;
    ParaProps a, b;
    bool equal;
  };
  const Case cases[] = {
      {"tab order matters",
       make([](auto& p) { p.tabs = std::vector<TabStop>{{1, {}, {}}, {2, {}, {}}}; }),
       make([](auto& p) { p.tabs = std::vector<TabStop>{{2, {}, {}}, {1, {}, {}}}; }), false},
      {"absent vs empty tabs", {}, make([](auto& p) { p.tabs = std::vector<TabStop>{}; }), false},
      {"line spacing rule", make([](auto& p) { p.line_spacing = LineSpacing::at_least(12); }),
       make([](auto& p) { p.line_spacing = LineSpacing::exactly(12); }), false},
      {"num change text", make([](auto& p) { p.num_change = NumChange{1, "1."}; }),
       make([](auto& p) { p.num_change = NumChange{1, "1)"}; }), false},
      {"deep fmt change", make([](auto& p) { p.fmt_change = PropChange<ParaProps>{0, make([](auto& o) { o.bidi = true; })}; }),
       make([](auto& p) { p.fmt_change = PropChange<ParaProps>{0, make([](auto& o) { o.bidi = true; })}; }), true},
      {"frame NaN", make([](auto& p) { p.frame = TextFrame{}; p.frame->x = std::nanf(""); }),
       make([](auto& p) { p.frame = TextFrame{}; p.frame->x = std::nanf(""); }), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(para_props_eq(c.a, c.b), c.equal);
  }
  Borders a{line(BorderStyle::Single), {}, {}, {}, {}, {}};
  Borders b = a;
  EXPECT_TRUE(borders_eq(a, b));
  b.inside_v = line(BorderStyle::None);
  EXPECT_FALSE(borders_eq(a, b));
}

TEST(ParaPropsDerived, WithoutMarks) {
  ParaProps p = make([](auto& q) {
    q.style = "S";
    q.num_change = NumChange{1, "x"};
    q.fmt_change = PropChange<ParaProps>{2, {}};
  });
  EXPECT_TRUE(para_props_eq(para_props_without_marks(p), make([](auto& q) { q.style = "S"; })));
  EXPECT_FALSE(para_props_is_default(p));
  EXPECT_TRUE(para_props_is_default({}));
}

TEST(ParaPropsNormalize, TabStops) {
  const float inf = std::numeric_limits<float>::infinity();
  ParaProps p;
  p.tabs = std::vector<TabStop>{{72, TabAlign::Right, {}},    {36, TabAlign::Left, {}},
                                {72, TabAlign::Decimal, {}},  {std::nanf(""), TabAlign::Left, {}},
                                {inf, TabAlign::Left, {}},    {50, TabAlign::Clear, {}},
                                {0.0f, TabAlign::Center, {}}, {-0.0f, TabAlign::Bar, {}}};
  normalize_para_props(p);
  ASSERT_TRUE(p.tabs);
  const std::vector<TabStop> want{{-0.0f, TabAlign::Bar, {}},  {0.0f, TabAlign::Center, {}}, {36, TabAlign::Left, {}},
                                  {72, TabAlign::Right, {}}, {72, TabAlign::Decimal, {}}};
  ASSERT_EQ(p.tabs->size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ((*p.tabs)[i].align, want[i].align);
    EXPECT_EQ(std::signbit((*p.tabs)[i].pos), std::signbit(want[i].pos));
  }
  ParaProps none;
  normalize_para_props(none);
  EXPECT_FALSE(none.tabs.has_value());
}

}  // namespace
}  // namespace inkwright::doc
