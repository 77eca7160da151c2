#include <doc/char_props.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace inkwright::doc {
namespace {

CharProps make(const std::function<void(CharProps&)>& f) {
  CharProps p;
  f(p);
  return p;
}

TextEffects effects_with(const std::function<void(TextEffects&)>& f) {
  TextEffects e;
  f(e);
  return e;
}

TEST(CharPropsEq, FieldRules) {
  struct Case {
    const char* name;
    CharProps a, b;
    bool equal;
  };
  const float nan = std::nanf("");
  const Case cases[] = {
      {"both default", {}, {}, true},
      {"unset vs false", {}, make([](auto& p) { p.bold = false; }), false},
      {"false vs true", make([](auto& p) { p.bold = false; }), make([](auto& p) { p.bold = true; }), false},
      {"+0 vs -0", make([](auto& p) { p.size = 0.0f; }), make([](auto& p) { p.size = -0.0f; }), true},
      {"NaN vs NaN", make([&](auto& p) { p.size = nan; }), make([&](auto& p) { p.size = nan; }), false},
      {"text bytes", make([](auto& p) { p.font = "Aptos"; }), make([](auto& p) { p.font = "aptos"; }), false},
      {"auto vs black", make([](auto& p) { p.color = Color::automatic(); }),
       make([](auto& p) { p.color = Color::from_rgb({0, 0, 0}); }), false},
      {"empty effects vs none", make([](auto& p) { p.text_effects = TextEffects{}; }), {}, false},
      {"effects by content",
       make([](auto& p) { p.text_effects = effects_with([](auto& e) { e.glow = Glow{{1, 2, 3}, 4, 5}; }); }),
       make([](auto& p) { p.text_effects = effects_with([](auto& e) { e.glow = Glow{{1, 2, 3}, 4, 5}; }); }), true},
      {"fill none vs solid",
       make([](auto& p) { p.text_effects = effects_with([](auto& e) { e.fill = TextFill{TextFillNone{}}; }); }),
       make([](auto& p) { p.text_effects = effects_with([](auto& e) { e.fill = TextFill{TextFillSolid{}}; }); }), false},
      {"nested fmt_change differs",
       make([](auto& p) { p.fmt_change = PropChange<CharProps>{0, make([](auto& o) { o.bold = true; })}; }),
       make([](auto& p) { p.fmt_change = PropChange<CharProps>{0, make([](auto& o) { o.bold = false; })}; }), false},
      {"fmt_change rev differs", make([](auto& p) { p.fmt_change = PropChange<CharProps>{0, {}}; }),
       make([](auto& p) { p.fmt_change = PropChange<CharProps>{1, {}}; }), false},
      {"border colour unset vs black",
       make([](auto& p) { p.border = Border{BorderStyle::Single, 1, std::nullopt, 0}; }),
       make([](auto& p) { p.border = Border{BorderStyle::Single, 1, Rgb{0, 0, 0}, 0}; }), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(char_props_eq(c.a, c.b), c.equal);
    EXPECT_EQ(char_props_eq(c.b, c.a), c.equal);
  }
  CharProps with_nan = make([&](auto& p) { p.size = nan; });
  EXPECT_FALSE(char_props_eq(with_nan, with_nan));
}

TEST(CharPropsIsDefault, EveryFieldCounts) {
  EXPECT_TRUE(char_props_is_default({}));
  EXPECT_FALSE(char_props_is_default(make([](auto& p) { p.fmt_change = PropChange<CharProps>{}; })));
  EXPECT_FALSE(char_props_is_default(make([](auto& p) { p.text_effects = TextEffects{}; })));
  EXPECT_FALSE(char_props_is_default(make([](auto& p) { p.del = 0; })));
}

TEST(CharPropsApply, Overlay) {
  struct Case {
    const char* name;
    CharProps base, upper, want;
  };
  const Case cases[] = {
      {"empty upper keeps base", make([](auto& p) { p.bold = true; p.font = "A"; }), {},
       make([](auto& p) { p.bold = true; p.font = "A"; })},
      {"false overrides true", make([](auto& p) { p.bold = true; }), make([](auto& p) { p.bold = false; }),
       make([](auto& p) { p.bold = false; })},
      {"unset keeps", make([](auto& p) { p.bold = true; }), make([](auto& p) { p.italic = false; }),
       make([](auto& p) { p.bold = true; p.italic = false; })},
      {"border replaced whole",
       make([](auto& p) { p.border = Border{BorderStyle::Double, 2, Rgb{1, 1, 1}, 4}; }),
       make([](auto& p) { p.border = Border{BorderStyle::Single, 0.5f, std::nullopt, 0}; }),
       make([](auto& p) { p.border = Border{BorderStyle::Single, 0.5f, std::nullopt, 0}; })},
      {"ligatures replaced whole", make([](auto& p) { p.ligatures = Ligatures{true, true, false, false}; }),
       make([](auto& p) { p.ligatures = Ligatures{false, false, true, false}; }),
       make([](auto& p) { p.ligatures = Ligatures{false, false, true, false}; })},
      {"east asian layout replaced whole",
       make([](auto& p) { p.east_asian_layout = EastAsianLayout{1, true, {}, {}, {}}; }),
       make([](auto& p) { p.east_asian_layout = EastAsianLayout{{}, {}, {}, true, {}}; }),
       make([](auto& p) { p.east_asian_layout = EastAsianLayout{{}, {}, {}, true, {}}; })},
      {"effects merged member by member",
       make([](auto& p) {
         p.text_effects = effects_with([](auto& e) {
           e.fill = TextFill{TextFillSolid{{9, 9, 9}, 10}};
           e.glow = Glow{{1, 2, 3}, 5, 0};
         });
       }),
       make([](auto& p) {
         p.text_effects = effects_with([](auto& e) { e.fill = TextFill{TextFillGradient{{GradStop{0, {}, 0}}, 90}}; });
       }),
       make([](auto& p) {
         p.text_effects = effects_with([](auto& e) {
           e.fill = TextFill{TextFillGradient{{GradStop{0, {}, 0}}, 90}};
           e.glow = Glow{{1, 2, 3}, 5, 0};
         });
       })},
      {"effects over none create a copy", {},
       make([](auto& p) { p.text_effects = effects_with([](auto& e) { e.reflection = Reflection{1, 2, 3, 4}; }); }),
       make([](auto& p) { p.text_effects = effects_with([](auto& e) { e.reflection = Reflection{1, 2, 3, 4}; }); })},
      {"empty effects still create an empty record", {}, make([](auto& p) { p.text_effects = TextEffects{}; }),
       make([](auto& p) { p.text_effects = TextEffects{}; })},
      {"fmt_change replaced",
       make([](auto& p) { p.fmt_change = PropChange<CharProps>{1, make([](auto& o) { o.size = 9; })}; }),
       make([](auto& p) { p.fmt_change = PropChange<CharProps>{2, {}}; }),
       make([](auto& p) { p.fmt_change = PropChange<CharProps>{2, {}}; })},
      {"set to default stays set", {}, make([](auto& p) { p.underline = Underline::None; p.spacing = 0; }),
       make([](auto& p) { p.underline = Underline::None; p.spacing = 0; })},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CharProps base = c.base;
    char_props_apply(base, c.upper);
    EXPECT_TRUE(char_props_eq(base, c.want));
    EXPECT_TRUE(char_props_eq(char_props_overlaid(c.base, c.upper), c.want));
  }
}

TEST(CharPropsApply, ResultSharesNothingWithUpper) {
  CharProps upper = make([](auto& p) {
    p.text_effects = effects_with([](auto& e) { e.glow = Glow{}; });
    p.fmt_change = PropChange<CharProps>{3, {}};
  });
  CharProps base;
  char_props_apply(base, upper);
  EXPECT_NE(base.text_effects.get(), upper.text_effects.get());
  EXPECT_NE(base.fmt_change.get(), upper.fmt_change.get());
  base.fmt_change->old.bold = true;
  EXPECT_FALSE(upper.fmt_change->old.bold.has_value());
}

TEST(CharPropsCopy, IsDeep) {
  CharProps a = make([](auto& p) {
    p.fmt_change = PropChange<CharProps>{1, make([](auto& o) {
      o.fmt_change = PropChange<CharProps>{0, make([](auto& oo) { oo.font = "X"; })};
    })};
  });
  CharProps b = char_props_clone(a);
  EXPECT_TRUE(char_props_eq(a, b));
  b.fmt_change->old.fmt_change->old.font = "Y";
  EXPECT_EQ(*a.fmt_change->old.fmt_change->old.font, "X");
  EXPECT_FALSE(char_props_eq(a, b));
}

TEST(CharPropsDerived, DropHyperlink) {
  struct Case {
    const char* name;
    CharProps in, want;
  };
  const Case cases[] = {
      {"link and style", make([](auto& p) { p.link = "#mark"; p.style = "Hyperlink"; p.bold = true; }),
       make([](auto& p) { p.bold = true; })},
      {"style without link kept", make([](auto& p) { p.style = "Hyperlink"; }),
       make([](auto& p) { p.style = "Hyperlink"; })},
      {"exact comparison", make([](auto& p) { p.link = "http://x"; p.style = "hyperlink"; }),
       make([](auto& p) { p.style = "hyperlink"; })},
      {"other style kept", make([](auto& p) { p.link = "x"; p.style = "Strong"; }),
       make([](auto& p) { p.style = "Strong"; })},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(char_props_eq(char_props_drop_hyperlink(c.in), c.want));
  }
}

TEST(CharPropsDerived, MarksOnlyAndWithoutMarks) {
  CharProps run = make([](auto& p) {
    p.font = "Aptos";
    p.size = 12;
    p.color = Color::from_rgb({1, 2, 3});
    p.sym_font = "Symbol";
    p.link = "#a";
    p.ins = 2;
    p.del = 3;
    p.fmt_change = PropChange<CharProps>{4, {}};
  });
  EXPECT_TRUE(char_props_eq(char_props_marks_only(run), make([](auto& p) {
    p.sym_font = "Symbol";
    p.link = "#a";
    p.ins = 2;
    p.del = 3;
    p.fmt_change = PropChange<CharProps>{4, {}};
  })));
  EXPECT_TRUE(char_props_eq(char_props_without_marks(run), make([](auto& p) {
    p.font = "Aptos";
    p.size = 12;
    p.color = Color::from_rgb({1, 2, 3});
    p.sym_font = "Symbol";
  })));
  EXPECT_FALSE(char_props_without_sym_font(run).sym_font.has_value());
}

TEST(CharPropsDerived, DiffLeavesEffectsAndChange) {
  TextEffects t = effects_with([](auto& e) { e.shadow = Shadow{}; });
  CharProps a = make([&](auto& p) { p.bold = true; p.size = 12; p.text_effects = t; p.fmt_change = PropChange<CharProps>{}; });
  CharProps base = make([&](auto& p) { p.bold = true; p.size = 11; p.text_effects = t; p.fmt_change = PropChange<CharProps>{}; });
  CharProps want = make([&](auto& p) { p.size = 12; p.text_effects = t; p.fmt_change = PropChange<CharProps>{}; });
  EXPECT_TRUE(char_props_eq(char_props_diff(a, base), want));
  // A NaN never equals, so it survives the diff.
  CharProps n = make([](auto& p) { p.size = std::nanf(""); });
  EXPECT_TRUE(char_props_diff(n, n).size.has_value());
}

TEST(CharPropsFields, JsonKeysInDeclarationOrder) {
  std::vector<std::string_view> keys;
  for_each_field<CharProps>([&](const auto& f) { keys.push_back(f.name); });
  ASSERT_EQ(keys.size(), 44u);
  EXPECT_EQ(keys.front(), "style");
  EXPECT_EQ(keys[2], "symFont");
  EXPECT_EQ(keys[27], "textEffects");
  EXPECT_EQ(keys[39], "eastAsianLayout");
  EXPECT_EQ(keys.back(), "fmtChange");
}

}  // namespace
}  // namespace inkwright::doc
