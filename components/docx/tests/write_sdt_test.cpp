// The content-control writer: the opening markup read back by the reader,
// element order of kept and kind elements, the block/run placement plan,
// the table-of-contents range and filtered value lists.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <doc/block.h>
#include <doc/inline_object.h>
#include <doc/paragraph.h>
#include <doc/table.h>

#include "docx/read_controls.h"
#include "docx/xml.h"
#include "docx/xml_writer.h"
#include "write/math/math_writer.h"
#include "write/sdt/sdt_writer.h"

namespace inkwright::docx {
namespace {

// The w:sdtPr written for the control, read back by the reader.
doc::ContentControl read_back(const doc::ContentControl& control) {
  std::string out;
  write_sdt_start(out, control);
  out += "</w:sdtContent></w:sdt>";
  auto root = xml_parse(wrap_omml_fragment(out));
  if (!root) {
    ADD_FAILURE() << out;
    return {};
  }
  const XmlElement* sdt = xml_child(*root, "w:sdt");
  return read_sdt_properties(sdt ? xml_child(*sdt, "w:sdtPr") : nullptr);
}

doc::ContentControl with_kind(doc::ControlKind kind) {
  doc::ContentControl c;
  c.kind = std::move(kind);
  return c;
}

TEST(WriteSdtStart, PropertiesReadBackEqual) {
  doc::ContentControl full;
  full.id = -5;
  full.tag = "t<&>";
  full.title = "Title \"q\"";
  full.lock = doc::ControlLock::SdtContentLocked;
  full.placeholder = "DefaultPlaceholder";
  full.showing_placeholder = true;
  full.temporary = true;
  doc::ControlCheckBox box;
  box.checked = true;
  box.checked_char = 0x2612;
  box.unchecked_char = 0x1F600;
  doc::ControlComboBox combo;
  combo.items = {{"One", "1"}, {"Two", "2"}};
  combo.last_value = "2";
  doc::ControlDropDown drop;
  drop.items = {{"A", "a"}};
  doc::ControlDate date{"2024-01-02T00:00:00Z", "d/M/yyyy", "en-US", "gregorian", "dateTime"};
  doc::ControlGallery gallery{true, "Table of Contents", "General", true};
  const std::vector<doc::ContentControl> cases = {
      full,
      with_kind(doc::ControlText{true}),
      with_kind(doc::ControlText{false}),
      with_kind(box),
      with_kind(combo),
      with_kind(drop),
      with_kind(date),
      with_kind(doc::ControlPicture{}),
      with_kind(gallery),
      with_kind(doc::ControlGallery{false, "Cover Pages", "", false}),
      with_kind(doc::ControlRepeatingSection{"Items", true}),
      with_kind(doc::ControlRepeatingSectionItem{}),
  };
  for (const doc::ContentControl& c : cases) {
    std::string xml;
    write_sdt_start(xml, c);
    SCOPED_TRACE(xml);
    const doc::ContentControl back = read_back(c);
    EXPECT_EQ(back.id, c.id);
    EXPECT_EQ(back.tag, c.tag);
    EXPECT_EQ(back.title, c.title);
    EXPECT_EQ(back.lock, c.lock);
    EXPECT_EQ(back.placeholder, c.placeholder);
    EXPECT_EQ(back.showing_placeholder, c.showing_placeholder);
    EXPECT_EQ(back.temporary, c.temporary);
    EXPECT_EQ(back.kind, c.kind);
  }
}

TEST(WriteSdtStart, MarkupDetails) {
  doc::ControlCheckBox box;
  box.checked_char = 0x2612;
  box.unchecked_char = 0x1F600;
  box.unchecked_font = "";
  std::string xml;
  write_sdt_start(xml, with_kind(box));
  EXPECT_NE(xml.find("<w14:checkedState w14:val=\"2612\" w14:font=\"MS Gothic\"/>"), std::string::npos) << xml;
  EXPECT_NE(xml.find("<w14:uncheckedState w14:val=\"1F600\"/>"), std::string::npos) << xml;

  doc::ControlComboBox combo;
  combo.items = {{"Shown", ""}};
  xml.clear();
  write_sdt_start(xml, with_kind(combo));
  EXPECT_NE(xml.find("<w:listItem w:displayText=\"Shown\" w:value=\"Shown\"/>"), std::string::npos) << xml;

  doc::ContentControl none;
  xml.clear();
  write_sdt_start(xml, none);
  EXPECT_EQ(xml, "<w:sdt><w:sdtPr></w:sdtPr><w:sdtContent>");

  doc::ContentControl kept = with_kind(doc::ControlText{});
  kept.rpr_xml = "<w:rPr><w:b/></w:rPr>";
  kept.extra = {"<w:labelx w:val=\"1\"/>", "<w:dataBinding w:xpath=\"/a\"/>", "<w:tabIndex w:val=\"2\"/>"};
  kept.end_pr_xml = "<w:sdtEndPr><w:rPr/></w:sdtEndPr>";
  kept.id = 7;
  xml.clear();
  write_sdt_start(xml, kept);
  EXPECT_EQ(xml,
            "<w:sdt><w:sdtPr><w:rPr><w:b/></w:rPr><w:id w:val=\"7\"/><w:dataBinding w:xpath=\"/a\"/>"
            "<w:tabIndex w:val=\"2\"/><w:text/><w:labelx w:val=\"1\"/></w:sdtPr>"
            "<w:sdtEndPr><w:rPr/></w:sdtEndPr><w:sdtContent>");
}

// ---- Planning ------------------------------------------------------------

constexpr std::string_view kObj = doc::kObjectChar;

doc::ContentControl control(std::string tag, bool block) {
  doc::ContentControl c;
  c.tag = std::move(tag);
  c.block = block;
  return c;
}

// A paragraph from a pattern: 'S' a control start (controls taken in order),
// 'E' a control end, any other character itself.
doc::BlockPtr para(std::string_view pattern, std::vector<doc::ContentControl> controls = {}) {
  doc::Paragraph p;
  std::size_t next = 0;
  for (char ch : pattern) {
    if (ch == 'S') {
      p.text += kObj;
      p.objects.push_back(doc::InlineObject::ControlStart{next < controls.size() ? controls[next++] : doc::ContentControl{}});
    } else if (ch == 'E') {
      p.text += kObj;
      p.objects.push_back(doc::InlineObject::ControlEnd{});
    } else {
      p.text += ch;
    }
  }
  if (!p.text.empty()) p.runs.push_back(doc::Run{p.text.size(), {}});
  return std::make_shared<doc::Block>(std::move(p));
}

doc::BlockPtr table(std::vector<doc::ContentControl> open, std::uint32_t close) {
  doc::Table t;
  doc::Cell cell;
  cell.blocks.push_back(para("x"));
  doc::Row row;
  row.cells.push_back(std::move(cell));
  t.rows.push_back(std::move(row));
  t.controls.open = std::move(open);
  t.controls.close = close;
  return std::make_shared<doc::Block>(std::move(t));
}

doc::BlockList list(std::vector<doc::BlockPtr> blocks) {
  doc::BlockList out;
  for (auto& b : blocks) out.push_back(std::move(b));
  return out;
}

std::vector<std::string> opened(const ContentControlPlan& plan, std::size_t block) {
  std::vector<std::string> tags;
  for (const auto& c : plan.at(block).open_before) tags.push_back(c.tag);
  return tags;
}

TEST(PlanContentControls, WholeParagraphControlsBecomeBlockLevel) {
  auto plan = plan_content_controls(list({para("SabcE", {control("A", true)})}));
  EXPECT_EQ(opened(plan, 0), std::vector<std::string>{"A"});
  EXPECT_EQ(plan.at(0).close_after, 1u);
  EXPECT_TRUE(plan.at(0).run_marks.empty());

  plan = plan_content_controls(list({para("SabcE", {control("A", false)})}));
  EXPECT_TRUE(plan.at(0).open_before.empty());
  EXPECT_EQ(plan.at(0).run_marks, (std::vector<std::uint64_t>{0, 6}));
  EXPECT_TRUE(plan.is_run_mark(0, 6));
  EXPECT_FALSE(plan.is_run_mark(0, 3));

  plan = plan_content_controls(list({para("xSabcE", {control("A", true)})}));
  EXPECT_TRUE(plan.at(0).open_before.empty());
  EXPECT_EQ(plan.at(0).run_marks, (std::vector<std::uint64_t>{1, 7}));
}

TEST(PlanContentControls, TwoControlsOpeningAtTheParagraphStart) {
  auto plan = plan_content_controls(list({para("SSabEE", {control("A", true), control("B", true)})}));
  EXPECT_EQ(opened(plan, 0), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(plan.at(0).close_after, 2u);
}

TEST(PlanContentControls, NestedInRunLevelStaysRunLevel) {
  auto plan = plan_content_controls(list({para("SSabEE", {control("A", false), control("B", true)})}));
  EXPECT_TRUE(plan.at(0).open_before.empty());
  EXPECT_EQ(plan.at(0).run_marks.size(), 4u);
}

TEST(PlanContentControls, ControlsAcrossParagraphs) {
  auto plan = plan_content_controls(list({para("aSb", {control("A", false)}), para("c"), para("dEe")}));
  EXPECT_EQ(opened(plan, 0), std::vector<std::string>{"A"});
  EXPECT_EQ(plan.at(2).close_after, 1u);
  EXPECT_TRUE(plan.at(0).run_marks.empty());
  EXPECT_TRUE(plan.at(2).run_marks.empty());
}

TEST(PlanContentControls, ControlOpeningWhereAnotherClosesMovesToTheNextBlock) {
  auto plan = plan_content_controls(
      list({para("Sa", {control("X", false)}), para("bESc", {control("Y", false)}), para("d"), para("eE")}));
  EXPECT_EQ(opened(plan, 0), std::vector<std::string>{"X"});
  EXPECT_EQ(plan.at(1).close_after, 1u);
  EXPECT_TRUE(plan.at(1).open_before.empty());
  EXPECT_EQ(opened(plan, 2), std::vector<std::string>{"Y"});
  EXPECT_EQ(plan.at(3).close_after, 1u);
}

TEST(PlanContentControls, TablesAndStrayMarks) {
  auto plan = plan_content_controls(list({table({control("T", false)}, 1)}));
  EXPECT_EQ(opened(plan, 0), std::vector<std::string>{"T"});
  EXPECT_EQ(plan.at(0).close_after, 1u);

  plan = plan_content_controls(list({para("aEb"), para("Sc", {control("A", true)})}));
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_TRUE(plan.at(i).open_before.empty());
    EXPECT_EQ(plan.at(i).close_after, 0u);
    EXPECT_TRUE(plan.at(i).run_marks.empty());
  }
  EXPECT_TRUE(plan_content_controls(list({para("plain")})).at(0).open_before.empty());
  EXPECT_EQ(plan.at(99).close_after, 0u);
}

// ---- Table of contents ---------------------------------------------------

doc::BlockPtr styled(std::string style, bool toc_field = false, std::string result = {}) {
  doc::Paragraph p;
  p.props.style = std::move(style);
  if (toc_field) {
    p.text = std::string(kObj);
    doc::InlineObject::Field f;
    f.instr = " TOC \\o \"1-3\"";
    f.result = std::move(result);
    p.objects.push_back(std::move(f));
    p.runs.push_back(doc::Run{p.text.size(), {}});
  }
  return std::make_shared<doc::Block>(std::move(p));
}

TEST(FindTocRange, FieldParagraphAndItsEntries) {
  auto blocks = list({styled("Normal"), styled("Normal"), styled("Normal"), styled("Normal"),
                      styled("Normal", true), styled("TOC1"), styled("TOC2"), styled("TOC1"), styled("Normal")});
  EXPECT_EQ(find_toc_range(blocks), (std::pair<std::size_t, std::size_t>{4, 7}));

  EXPECT_EQ(find_toc_range(list({styled("Normal", true), styled("TOCHeading")})), std::nullopt);
  EXPECT_EQ(find_toc_range(list({styled("Normal", true, "cached"), styled("TOC1")})), std::nullopt);
  EXPECT_EQ(find_toc_range(list({styled("TOC1"), styled("Normal", true)})), std::nullopt);

  // Already inside a control that opened earlier and is still open.
  auto inside = list({para("Sa", {control("G", false)}), styled("Normal", true), styled("TOC1"), para("bE")});
  EXPECT_EQ(find_toc_range(inside), std::nullopt);
}

TEST(WriteAllowedValues, OnlyAllowedValuesInListOrder) {
  constexpr std::array<std::string_view, 2> kAllowed = {"bbPlcHdr", "normal"};
  struct Case {
    std::vector<std::string> values;
    std::string xml;
  };
  const Case cases[] = {
      {{"bbPlcHdr", "other"}, "<w:types><w:type w:val=\"bbPlcHdr\"/></w:types>"},
      {{"other"}, ""},
      {{}, ""},
      {{"x", "normal", "bbPlcHdr", "normal"},
       "<w:types><w:type w:val=\"normal\"/><w:type w:val=\"bbPlcHdr\"/><w:type w:val=\"normal\"/></w:types>"},
  };
  for (const Case& c : cases) {
    std::string out;
    write_allowed_values(out, "w:types", "w:type", c.values, kAllowed);
    EXPECT_EQ(out, c.xml);
  }
}

}  // namespace
}  // namespace inkwright::docx
