// The field commands over a paragraph holding one simple and one complex
// field: "a<PAGE>b<start>res<end>c".
#include "formatting_fixture.h"

namespace inkwright::commands {
namespace {

using namespace testing;

// Offsets of the placeholders in the paragraph built below.
constexpr std::uint64_t kSimple = 1;  // after "a"
constexpr std::uint64_t kStart = 5;   // after "a", the field, "b"
constexpr std::uint64_t kEnd = 11;    // after the start and "res"

doc::InlineObject page_field() {
  doc::InlineObject::Field field;
  field.instr = "PAGE";
  field.result = "7";
  return doc::InlineObject(std::move(field));
}

engine::Session field_session() {
  auto s = formatting_session("ab\nafter");
  auto para = doc::locate_paragraph(s.document, doc::StoryRef::body(), doc::Path{0});
  doc::Paragraph& p = **para;
  doc::CharProps bold;
  bold.bold = true;
  EXPECT_TRUE(doc::para_insert_object(p, 1, page_field(), bold));
  EXPECT_TRUE(doc::para_insert_object(p, kStart, doc::InlineObject(doc::InlineObject::FieldStart{"REF x", false, false}), {}));
  EXPECT_TRUE(doc::para_insert_text(p, kStart + 3, "res", {}));
  EXPECT_TRUE(doc::para_insert_object(p, kEnd, doc::InlineObject::FieldEnd{}, {}));
  EXPECT_TRUE(doc::para_insert_text(p, kEnd + 3, "c", {}));
  return s;
}

std::string targets(engine::Session& s) {
  std::string out;
  const base::JsonValue list = run(s, "fields.selected");
  if (!list.is_array()) return "<no list>";
  for (const base::JsonValue& f : *list.as_array()) out += *f.find("instr")->as_string() + ";";
  return out;
}

TEST(FieldCommands, TargetsFollowTheCaretRules) {
  struct Case {
    std::uint64_t anchor, focus;
    std::string_view want;
  };
  constexpr Case kCases[] = {
      {kSimple, kSimple, "PAGE;"},          // just before the simple field
      {kSimple + 3, kSimple + 3, "PAGE;"},  // just after it
      {kStart, kStart, ""},                 // before the FieldStart: outside
      {kStart + 3, kStart + 3, "REF x;"},   // just after it: inside
      {kEnd + 3, kEnd + 3, ""},             // after the FieldEnd: outside
      {0, 16, "PAGE;REF x;"},               // a range holding both starts
      {kStart + 4, kStart + 5, "REF x;"},   // a range inside the result
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.anchor) + "-" + std::to_string(c.focus));
    auto s = field_session();
    select(s, at(0, c.anchor), at(0, c.focus));
    EXPECT_EQ(targets(s), c.want);
  }
}

TEST(FieldCommands, LockToggleAndSetCode) {
  auto s = field_session();
  select(s, at(0, 0), at(0, 16));
  EXPECT_EQ(run(s, "fields.lock"), json(R"({"fields": 2, "locked": true})"));
  const base::JsonValue selected = run(s, "fields.selected");
  for (const base::JsonValue& f : *selected.as_array()) EXPECT_EQ(*f.find("locked"), true);
  EXPECT_EQ(run(s, "fields.toggleCode"), json(R"({"fields": 1})"));
  select(s, at(0, kStart + 3), at(0, kStart + 3));
  EXPECT_EQ(error_of(s, "fields.toggleCode", json("{}")), "there is no field in the selection");
  EXPECT_EQ(run(s, "fields.setCode", json(R"({"code": "  REF y  "})")), json(R"({"instr": "REF y"})"));
  EXPECT_EQ(targets(s), "REF y;");

  const std::string longest(4096, 'X');
  EXPECT_EQ(error_of(s, "fields.setCode", json(R"({"code": ")" + longest + "\"}")), "<succeeded>");
  EXPECT_EQ(error_of(s, "fields.setCode", json(R"({"code": ")" + longest + "X\"}")), "bad parameters: bad field code");
  EXPECT_EQ(error_of(s, "fields.setCode", json(R"({"code": "   "})")), "bad parameters: bad field code");
}

TEST(FieldCommands, UnlinkKeepsResultsAndFormatting) {
  auto s = field_session();
  select(s, at(0, 0), at(0, 16));
  EXPECT_EQ(run(s, "fields.unlink"), json(R"({"fields": 2})"));
  EXPECT_EQ(para_of(s, 0).text, "a7bresc");
  EXPECT_TRUE(para_of(s, 0).objects.empty());
  EXPECT_EQ(props_at(s, 0, 1).bold, true);
}

TEST(FieldCommands, NextAndPreviousWrapWithinTheStory) {
  auto s = field_session();
  select(s, at(0, kEnd + 3), at(0, kEnd + 3));
  run(s, "fields.next");
  EXPECT_EQ(s.selection, (doc::Selection{at(0, kSimple), at(0, kSimple + 3)}));
  run(s, "fields.next");
  EXPECT_EQ(s.selection, (doc::Selection{at(0, kStart), at(0, kEnd + 3)}));
  select(s, at(0, 0), at(0, 0));
  run(s, "fields.previous");
  EXPECT_EQ(s.selection.anchor, at(0, kStart));

  auto empty = formatting_session("plain");
  EXPECT_EQ(error_of(empty, "fields.next", json("{}")), "the document has no fields");
}

TEST(FieldCommands, FieldCodesViewFlag) {
  auto s = field_session();
  EXPECT_EQ(run(s, "view.fieldCodes", json(R"({"value": "yes"})")), json(R"({"value": true})"));
  EXPECT_EQ(run(s, "view.fieldCodes", json(R"({"value": true})")), json(R"({"value": true})"));
  EXPECT_EQ(run(s, "view.fieldCodes"), json(R"({"value": false})"));
}

}  // namespace
}  // namespace inkwright::commands
