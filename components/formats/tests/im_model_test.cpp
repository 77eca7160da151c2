// Shared routines of the intermediate model.
#include <formats/im_model.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace inkwright::formats {
namespace {

ImInline text(std::string t, ImStyle s = {}) { return ImText{std::move(t), std::move(s)}; }

std::vector<std::string> describe(const std::vector<ImInline>& inlines) {
  std::vector<std::string> out;
  for (const auto& item : inlines) {
    if (const auto* t = std::get_if<ImText>(&item)) out.push_back("T:" + t->text);
    else if (std::holds_alternative<ImImage>(item)) out.push_back("Image");
    else out.push_back("Other");
  }
  return out;
}

TEST(PushImText, MergesEqualStylesOnly) {
  ImStyle s;
  ImStyle t;
  t.bold = true;
  std::vector<ImInline> inlines;
  push_im_text(inlines, "a", s);
  push_im_text(inlines, "b", s);
  push_im_text(inlines, "c", t);
  push_im_text(inlines, "", s);
  EXPECT_EQ(describe(inlines), (std::vector<std::string>{"T:ab", "T:c"}));
  push_im_text(inlines, "d", s);
  EXPECT_EQ(describe(inlines), (std::vector<std::string>{"T:ab", "T:c", "T:d"}));
}

TEST(ImStyleEquality, ComparesEveryField) {
  ImStyle base;
  base.size = 12.0f;
  struct Case {
    std::string name;
    void (*change)(ImStyle&);
  };
  const Case cases[] = {
      {"link", [](ImStyle& s) { s.link = "x"; }},
      {"font", [](ImStyle& s) { s.font = "Arial"; }},
      {"ins author", [](ImStyle& s) { s.ins = ImRevision{"a", "", std::nullopt}; }},
      {"del id", [](ImStyle& s) { s.del = ImRevision{"", "", 3u}; }},
      {"size", [](ImStyle& s) { s.size = 13.0f; }},
      {"change", [](ImStyle& s) { s.change = ImStyleChange{ImRevision{}, ImStyle{}}; }},
      {"colour", [](ImStyle& s) { s.color = doc::Rgb{1, 2, 3}; }},
      {"shading", [](ImStyle& s) { s.shading = doc::Rgb{1, 2, 3}; }},
      {"underline", [](ImStyle& s) { s.underline = true; }},
      {"subscript", [](ImStyle& s) { s.subscript = true; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ImStyle other = base;
    EXPECT_TRUE(other == base);
    c.change(other);
    EXPECT_FALSE(other == base);
  }
  ImStyle nan;
  nan.size = std::numeric_limits<float>::quiet_NaN();
  EXPECT_FALSE(nan == nan);

  ImStyle with_change;
  with_change.change = ImStyleChange{ImRevision{"a", "d", 1u}, base};
  const ImStyle copy = with_change;  // deep copy
  EXPECT_TRUE(copy == with_change);
}

TEST(ImPlainText, ParagraphsAndTables) {
  ImTable table;
  auto cell = [](std::string t) {
    ImCell c;
    ImParagraph p;
    push_im_text(p.inlines, t, ImStyle{});
    c.blocks.emplace_back(std::move(p));
    return c;
  };
  table.rows = {{cell("a"), cell("b")}, {cell("c")}};
  ImParagraph d;
  push_im_text(d.inlines, "d", ImStyle{});
  std::vector<ImBlock> blocks;
  blocks.emplace_back(std::move(table));
  blocks.emplace_back(std::move(d));
  EXPECT_EQ(im_plain_text(blocks), "a b c\nd");

  ImParagraph mixed;
  mixed.inlines = {ImRuby{"x", "ks", {}}, ImImage{}, ImBookmark{"b"}, ImObjectText{"chart"}, ImMath{"y^2", false},
                   text("z")};
  EXPECT_EQ(im_inline_text(mixed.inlines), "xy^2z");
  EXPECT_EQ(im_plain_text({}), "");
}

TEST(TrimInlines, Cases) {
  const std::string ws = " \t\r\n";
  struct Case {
    std::string name;
    std::vector<ImInline> input;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"picture stops trailing scan", {text("  "), text(" a "), ImImage{}, text(" ")}, {"T:a ", "Image"}},
      {"only white space", {text(" "), text("\t\n"), text("")}, {}},
      {"both ends", {text("\r\n x"), text("y \n")}, {"T:x", "T:y"}},
      {"leading picture protects", {ImImage{}, text("  a  ")}, {"Image", "T:  a"}},
      {"non-ascii kept", {text(" \xC3\xA9 ")}, {"T:\xC3\xA9"}},
      {"empty list", {}, {}},
  };
  for (auto c : cases) {
    SCOPED_TRACE(c.name);
    trim_inlines(c.input, ws, ws);
    EXPECT_EQ(describe(c.input), c.expected);
  }
  // A multi-byte character in the set is removed whole; a different character
  // sharing its last byte is not touched.
  std::vector<ImInline> nbsp = {text("\xC2\xA0x\xC2\xA0\xC3\xA0")};
  trim_inlines(nbsp, "\xC2\xA0", "\xC2\xA0");
  EXPECT_EQ(describe(nbsp), (std::vector<std::string>{"T:x\xC2\xA0\xC3\xA0"}));
}

}  // namespace
}  // namespace inkwright::formats
