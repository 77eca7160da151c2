// Creating, modifying, deleting, updating and listing styles through the
// dispatcher.
#include "formatting_fixture.h"

#include <doc/style_resolution.h>

namespace inkwright::commands {
namespace {

using namespace testing;

const doc::Style* style(const engine::Session& s, std::string_view id) {
  return doc::style_by_id(s.document.styles, id);
}

TEST(StyleSheetCommands, CreateDerivesIdsAndParents) {
  struct Case {
    std::string_view args;
    std::string_view id;
    std::string_view name;
    std::string_view parent;
  };
  constexpr Case kCases[] = {
      {R"({"name": "  My Quote 2 "})", "MyQuote2", "My Quote 2", "Normal"},
      {R"({"name": "!!!"})", "Style", "!!!", "Normal"},
      {R"({"name": "Quote 2", "basedOn": "Missing"})", "Quote2", "Quote 2", "Normal"},
      {R"({"name": "Sub", "basedOn": "heading 1"})", "Sub", "Sub", "Heading1"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.args);
    auto s = formatting_session("alpha\nbeta");
    const base::JsonValue result = run(s, "styles.create", json(c.args));
    EXPECT_EQ(result, json(R"({"id": ")" + std::string(c.id) + "\"}"));
    const doc::Style* made = style(s, c.id);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name, c.name);
    EXPECT_EQ(made->basedOn, std::string(c.parent));
    EXPECT_EQ(made->next, std::string(c.id));
    EXPECT_TRUE(made->quick);
    EXPECT_EQ(made->priority, 50u);
    EXPECT_EQ(para_of(s, 0).props.style, std::string(c.id));
  }
}

TEST(StyleSheetCommands, CreateRefusesTakenNamesAndCopiesTheRunBeforeTheCaret) {
  auto s = formatting_session("bold plain");
  select(s, at(0, 0), at(0, 4));
  run(s, "format.bold");
  select(s, at(0, 4), at(0, 4));
  run(s, "styles.create", json(R"({"name": "Strong Body"})"));
  EXPECT_EQ(style(s, "StrongBody")->chr.bold, true);
  EXPECT_EQ(error_of(s, "styles.create", json(R"({"name": " strong body "})")),
            "a style named `strong body` already exists");
  EXPECT_EQ(error_of(s, "styles.create", json(R"({"name": "  "})")), "bad parameters: name is empty");

  run(s, "styles.create", json(R"({"name": "Empty", "fromSelection": false})"));
  EXPECT_EQ(style(s, "Empty")->chr, doc::CharProps{});
}

TEST(StyleSheetCommands, ModifyMergesAndKeepsUnsetProperties) {
  auto s = formatting_session("alpha");
  run(s, "styles.modify", json(R"({"style": "Heading1", "chr": {"bold": false, "size": 30}, "next": "Nowhere"})"));
  EXPECT_EQ(style(s, "Heading1")->chr.bold, false);
  EXPECT_EQ(style(s, "Heading1")->chr.size, 30.0f);
  EXPECT_EQ(style(s, "Heading1")->next, "Nowhere");
  const std::string name = style(s, "Heading1")->name;
  run(s, "styles.modify", json(R"({"style": "Heading1", "chr": {"bold": null}, "name": "   "})"));
  EXPECT_EQ(style(s, "Heading1")->chr.bold, false);
  EXPECT_EQ(style(s, "Heading1")->name, name);
  EXPECT_TRUE(s.modified);
}

TEST(StyleSheetCommands, DeleteMovesParagraphsToTheParentAndTakesTheLinkedPartner) {
  auto s = formatting_session("one\ntwo");
  run(s, "styles.create", json(R"({"name": "Quote Custom"})"));
  doc::Style chr;
  chr.id = "QuoteCustomChar";
  chr.name = "Quote Custom Char";
  chr.kind = doc::StyleKind::Character;
  chr.linked = "QuoteCustom";
  doc::style_sheet_put(s.document.styles, chr);
  for (doc::Style& st : s.document.styles.styles)
    if (st.id == "QuoteCustom") st.linked = "QuoteCustomChar";
  doc::Style child;
  child.id = "Child";
  child.name = "Child";
  child.basedOn = "QuoteCustom";
  doc::style_sheet_put(s.document.styles, child);

  const base::JsonValue result = run(s, "styles.delete", json(R"({"style": "Quote Custom"})"));
  EXPECT_EQ(result, json(R"({"deleted": ["QuoteCustom", "QuoteCustomChar"], "restyled": 1})"));
  EXPECT_EQ(para_of(s, 0).props.style, "Normal");
  EXPECT_EQ(style(s, "Child")->basedOn, "Normal");
  EXPECT_EQ(style(s, "QuoteCustomChar"), nullptr);

  const auto before = s.document;
  EXPECT_EQ(error_of(s, "styles.delete", json(R"({"style": "Normal"})")),
            "`Normal` is a built-in style and can't be deleted");
  EXPECT_EQ(s.document, before);
}

TEST(StyleSheetCommands, UpdateToMatchMovesDirectFormattingIntoTheStyle) {
  auto s = formatting_session("alpha beta\ngamma");
  select(s, at(0, 0), at(0, 10));
  run(s, "format.bold");
  select(s, at(0, 2), at(0, 2));
  run(s, "styles.updateToMatch");
  EXPECT_EQ(style(s, "Normal")->chr.bold, true);
  // The run no longer needs its own bold: the style gives it.
  EXPECT_FALSE(props_at(s, 0, 2).bold.has_value());
  EXPECT_EQ(para_of(s, 0).props.style, "Normal");

  EXPECT_EQ(error_of(s, "styles.updateToMatch", json(R"({"style": "Table Grid"})")),
            "`Table Grid` can't be updated to match the selection");
  EXPECT_EQ(error_of(s, "styles.updateToMatch", json(R"({"style": "Nope"})")), "bad parameters: no style `Nope`");
}

TEST(StyleSheetCommands, UpdateToMatchOfACharacterStyleLeavesTheText) {
  auto s = formatting_session("alpha beta");
  select(s, at(0, 0), at(0, 5));
  run(s, "format.italic");
  run(s, "format.charStyle", json(R"({"style": "Strong"})"));
  const doc::CharProps before = props_at(s, 0, 1);
  run(s, "styles.updateToMatch", json(R"({"style": "Strong"})"));
  EXPECT_EQ(style(s, "Strong")->chr.italic, true);
  EXPECT_EQ(props_at(s, 0, 1), before);
}

TEST(StyleSheetCommands, VisibilityAndGallery) {
  auto s = formatting_session("alpha");
  EXPECT_EQ(run(s, "styles.setVisibility", json(R"({"style": "Quote", "gallery": true, "hidden": true})")),
            json(R"({"hidden": false, "inGallery": true, "style": "Quote"})"));
  EXPECT_EQ(error_of(s, "styles.setVisibility", json(R"({"style": "Quote", "hidden": "yes"})")),
            "bad parameters: give `gallery` and/or `hidden`");
  EXPECT_EQ(run(s, "styles.setVisibility", json(R"({"style": "Table Grid", "gallery": true})"))
                .find("inGallery")
                ->as_bool(),
            false);
  EXPECT_EQ(error_of(s, "styles.addToGallery", json("{}")), "bad parameters: `style` (string) is required");
  run(s, "styles.setVisibility", json(R"({"style": "Quote", "gallery": false})"));
  run(s, "styles.addToGallery", json(R"({"style": "Quote", "value": "no"})"));
  EXPECT_TRUE(style(s, "Quote")->quick);
}

TEST(StyleSheetCommands, ManageSortsAndSummarises) {
  auto s = formatting_session("alpha");
  s.document.styles.styles.clear();
  auto add = [&](std::string id, std::string name, std::optional<std::uint32_t> priority) {
    doc::Style st;
    st.id = id;
    st.name = std::move(name);
    st.priority = priority;
    doc::style_sheet_put(s.document.styles, st);
  };
  add("b", "b", 1);
  add("A", "A", 1);
  add("none", "none", std::nullopt);
  add("p98", "p98", 98);
  add("p100", "p100", 100);
  auto names = [&](std::string_view sort) {
    std::string out;
    const base::JsonValue list = run(s, "styles.manage", json(R"({"sort": ")" + std::string(sort) + "\"}"));
    for (const base::JsonValue& item : *list.as_array()) out += *item.find("name")->as_string() + " ";
    return out;
  };
  EXPECT_EQ(names("recommended"), "A b p98 none p100 ");
  EXPECT_EQ(names("alphabetical"), "A b none p100 p98 ");
  EXPECT_EQ(error_of(s, "styles.manage", json(R"({"sort": "Alphabetical"})")),
            "bad parameters: unknown sort `Alphabetical` (recommended|alphabetical)");
  EXPECT_EQ(s.ui_requests.back(), json(R"({"open": "manageStyles"})"));

  run(s, "styles.modify",
      json(R"({"style": "A", "chr": {"color": "FF0000"}, "para": {"lineSpacing": {"rule": "exactly", "value": 12}}})"));
  const base::JsonValue list = run(s, "styles.manage");
  EXPECT_EQ(*list.at_index(0)->find("format"), json(R"({"color": "FF0000"})"));
}

TEST(StyleSheetCommands, ListAndManageTreatLinkedPairs) {
  auto s = formatting_session("alpha");
  doc::Style partner;
  partner.id = "Heading1Char";
  partner.name = "Heading 1 Char";
  partner.kind = doc::StyleKind::Character;
  partner.linked = "Heading1";
  doc::style_sheet_put(s.document.styles, partner);
  const base::JsonValue list = run(s, "styles.list");
  const base::JsonValue managed = run(s, "styles.manage");
  auto has = [](const base::JsonValue& array, std::string_view id) {
    for (const base::JsonValue& item : *array.as_array())
      if (*item.find("id")->as_string() == id) return &item;
    return static_cast<const base::JsonValue*>(nullptr);
  };
  ASSERT_NE(has(list, "Heading1Char"), nullptr);
  EXPECT_EQ(has(managed, "Heading1Char"), nullptr);
  ASSERT_NE(has(managed, "Heading1"), nullptr);
  EXPECT_EQ(*has(managed, "Heading1")->find("type"), base::JsonValue("linked"));
}

}  // namespace
}  // namespace inkwright::commands
