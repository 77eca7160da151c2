// Legacy form fields read from their stored XML.
#include <doc/form_fields.h>

#include <gtest/gtest.h>

namespace inkwright::doc {
namespace {

std::string check_box(std::string_view inner) {
  return "<w:ffData><w:name w:val=\"Check1\"/><w:checkBox>" + std::string(inner) + "</w:checkBox></w:ffData>";
}

TEST(FormField, CheckBoxes) {
  struct Case {
    std::string xml;
    bool checked;
    std::optional<float> size;
  };
  const Case cases[] = {
      {check_box("<w:default w:val=\"1\"/>"), true, {}},
      {check_box("<w:default w:val=\"1\"/><w:checked w:val=\"0\"/>"), false, {}},
      {check_box("<w:default w:val=\"0\"/><w:checked/>"), true, {}},
      {check_box("<w:default w:val=\"FALSE\"/>"), true, {}},
      {check_box("<w:default w:val=\" off \"/>"), false, {}},
      {check_box("<w:default/>"), false, {}},
      {check_box(""), false, {}},
      {check_box("<w:size w:val=\"20\"/>"), false, 10.0f},
      {check_box("<w:size w:val=\"5000\"/>"), false, 1584.0f},
      {check_box("<w:size w:val=\"0\"/>"), false, {}},
      {check_box("<w:size w:val=\"-4\"/>"), false, {}},
      {check_box("<w:size w:val=\"big\"/>"), false, {}},
      {check_box("<w:size w:val=\"inf\"/>"), false, {}},
      {check_box("<w:sizeAuto/><w:size w:val='7'/>"), false, 3.5f},  // a longer name is skipped
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.xml);
    const auto f = form_field_from_xml(c.xml);
    ASSERT_TRUE(f.has_value());
    const auto* box = f->get<FormField::CheckBox>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->name, "Check1");
    EXPECT_EQ(box->checked, c.checked);
    EXPECT_EQ(box->size, c.size);
  }
}

std::string drop_down(std::size_t entries, std::string_view tail) {
  std::string xml = "<w:ffData><w:ddList>";
  for (std::size_t i = 0; i < entries; ++i) xml += "<w:listEntry w:val=\"e" + std::to_string(i) + "\"/>";
  return xml + std::string(tail) + "</w:ddList></w:ffData>";
}

TEST(FormField, DropDowns) {
  struct Case {
    std::string xml;
    std::size_t entries;
    std::size_t result;
  };
  const Case cases[] = {
      {drop_down(3, "<w:result w:val=\"5\"/><w:default w:val=\"1\"/>"), 3, 0},
      {drop_down(3, "<w:default w:val=\"1\"/>"), 3, 1},
      {drop_down(3, "<w:result w:val=\"+2\"/>"), 3, 2},
      {drop_down(3, "<w:result w:val=\"x\"/><w:default w:val=\"2\"/>"), 3, 2},
      {drop_down(3, "<w:result w:val=\"99999999999\"/><w:default w:val=\"1\"/>"), 3, 1},  // overflow does not read
      {drop_down(3, ""), 3, 0},
      {drop_down(70, ""), 64, 0},
      {"<w:ddList><w:listEntry/><w:listEntry w:val=\"b\"/></w:ddList>", 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.xml.substr(c.xml.size() > 120 ? c.xml.size() - 120 : 0));
    const auto f = form_field_from_xml(c.xml);
    ASSERT_TRUE(f.has_value());
    const auto* list = f->get<FormField::DropDown>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->entries.size(), c.entries);
    EXPECT_EQ(list->result, c.result);
    EXPECT_TRUE(list->name.empty());
  }
}

TEST(FormField, TextInputsAndKindOrder) {
  struct Case {
    std::string xml;
    std::optional<std::uint32_t> max_length;
  };
  const Case cases[] = {
      {"<w:textInput><w:maxLength w:val=\" 12 \"/></w:textInput>", 12u},
      {"<w:textInput/>", {}},
      {"<w:textInput><w:maxLength w:val=\"12\"/>", {}},  // never closed
      {"<w:textInput><w:maxLength w:val=\"4294967296\"/></w:textInput>", {}},
      {"<w:textInput><w:maxLength w:val=\"-1\"/></w:textInput>", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.xml);
    const auto f = form_field_from_xml(c.xml);
    ASSERT_TRUE(f.has_value());
    const auto* input = f->get<FormField::TextInput>();
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->max_length, c.max_length);
  }
  EXPECT_NE(form_field_from_xml("<w:ddList/><w:checkBox/>")->get<FormField::CheckBox>(), nullptr);
  EXPECT_FALSE(form_field_from_xml("<w:ffData><w:name w:val=\"x\"/></w:ffData>").has_value());
  EXPECT_FALSE(form_field_from_xml("").has_value());
}

TEST(FormXml, AttributeValuesAndElements) {
  struct Case {
    std::string_view tag;
    std::optional<std::string> value;
  };
  const Case cases[] = {
      {"<w:name w:val=\"a&amp;lt;b\"/>", "a&lt;b"},  // decoded once, never twice
      {"<w:name w:val=\"&lt;&gt;&quot;&apos;&amp;\"/>", "<>\"'&"},
      {"<w:name w:val='single \"quoted\"'/>", "single \"quoted\""},
      {"<w:name w:val=unquoted/>", std::nullopt},
      {"<w:name w:val=\"open/>", std::nullopt},
      {"<w:name/>", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tag);
    EXPECT_EQ(xml_attr_val(c.tag), c.value);
  }
  EXPECT_EQ(xml_find_start_tag("<w:nameX/><w:name w:val=\"n\">", "w:name"), "<w:name w:val=\"n\">");
  EXPECT_EQ(xml_find_start_tag("<w:name", "w:name"), std::nullopt);
  EXPECT_EQ(xml_find_element("<a><b>x</b></a>", "b"), "<b>x</b>");
  EXPECT_EQ(xml_find_element("<a><b/></a>", "b"), "<b/>");
  EXPECT_EQ(xml_find_element("<a><b>x</a>", "b"), std::nullopt);
}

TEST(FormField, OnlyFieldObjectsWithADefinition) {
  InlineObject::Field field;
  EXPECT_FALSE(inline_form_field(field).has_value());
  field.form = "<w:ffData><w:checkBox><w:checked/></w:checkBox></w:ffData>";
  const auto f = inline_form_field(field);
  ASSERT_TRUE(f.has_value());
  EXPECT_TRUE(f->get<FormField::CheckBox>()->checked);
  EXPECT_FALSE(inline_form_field(InlineObject::FieldEnd{}).has_value());
}

}  // namespace
}  // namespace inkwright::doc
