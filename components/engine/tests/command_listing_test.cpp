// The command listings of the command-line program: the fixed-width table
// and the pretty JSON array.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/command_catalogue.h"
#include "engine/command_listing.h"

namespace inkwright::engine {
namespace {

std::string_view line_at(std::string_view text, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) text.remove_prefix(text.find('\n') + 1);
  return text.substr(0, text.find('\n'));
}

TEST(CommandListing, TableStartsWithTheFirstCommands) {
  std::string text = commands_table_text(command_catalogue());
  // id (32) space label (36) space shortcut (24) space location
  EXPECT_EQ(line_at(text, 0),
            "text.insert                      Type Text              "
            "                                       Editing");
  EXPECT_EQ(line_at(text, 1),
            "text.newParagraph                New Paragraph          "
            "              Enter                    Editing");
  EXPECT_EQ(line_at(text, 3),
            "text.pageBreak                   Page Break             "
            "              Mod+Enter                Insert \u203a Pag"
            "es");
}

TEST(CommandListing, TableHasOneLinePerCommandInRegistryOrder) {
  std::string text = commands_table_text(command_catalogue());
  auto all = command_catalogue();
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.back(), '\n');
  EXPECT_EQ(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')), all.size());
  for (std::size_t i = 0; i < all.size(); i += 37) {
    SCOPED_TRACE(all[i].id);
    EXPECT_TRUE(line_at(text, i).starts_with(std::string(all[i].id) + " "));
  }
}

TEST(CommandListing, TablePadsByCharactersAndNeverCuts) {
  struct Case {
    CommandInfo info;
    std::string_view line;
  };
  const Case kCases[] = {
      // "…" and "›" count one character each although they take three bytes.
      {{"font.add", "Add Font\u2026", "Home \u203a Font", "", "{}", AvailabilityTest::Always, false},
       "font.add                         Add Font\u2026         "
       "                                            Home \u203a "
       "Font\n"},
      // A label past its width keeps exactly one space before the shortcut.
      {{"developer.buildingBlock", "Building Block Gallery Content Control", "Developer \u203a Controls", "", "{}", AvailabilityTest::Always, false},
       "developer.buildingBlock          Building Block Gallery "
       "Content Control                          Developer \u203a"
       " Controls\n"},
      // A shortcut past its width shifts the location.
      {{"file.print", "Print", "File", "Mod+P / Mod+Shift+F12 / Mod+F2 / Mod+Alt+I", "{}", AvailabilityTest::Always, false},
       "file.print                       Print                  "
       "              Mod+P / Mod+Shift+F12 / Mod+F2 / Mod+Alt+I"
       " File\n"},
      // An empty location leaves the last space at the end of the line.
      {{"x.y", "L", "", "K", "{}", AvailabilityTest::Always, false},
       "x.y                              L                      "
       "              K                        \n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.info.id);
    EXPECT_EQ(commands_table_text(std::span<const CommandInfo>(&c.info, 1)), c.line);
  }
}

TEST(CommandListing, JsonStartsWithTheFirstCommands) {
  std::string text = commands_json_text(command_catalogue());
  constexpr std::string_view kStart = R"([
  {
    "id": "text.insert",
    "label": "Type Text",
    "location": "Editing",
    "mutates": true,
    "params": "{\"text\": string}",
    "shortcut": ""
  },
  {
    "id": "text.newParagraph",
    "label": "New Paragraph",
    "location": "Editing",
    "mutates": true,
    "params": "{}",
    "shortcut": "Enter"
  },
  {
    "id": "text.lineBreak",
)";
  EXPECT_EQ(text.substr(0, kStart.size()), kStart);
  EXPECT_TRUE(text.ends_with("\n  }\n]\n"));
}

TEST(CommandListing, JsonListsEveryCommandWithItsFlag) {
  base::JsonValue listing = engine_commands_listing(command_catalogue());
  const base::JsonArray* list = listing.as_array();
  ASSERT_NE(list, nullptr);
  auto all = command_catalogue();
  ASSERT_EQ(list->size(), all.size());
  for (std::size_t i = 0; i < all.size(); ++i) {
    SCOPED_TRACE(all[i].id);
    const base::JsonValue& entry = (*list)[i];
    ASSERT_TRUE(entry.is_object());
    EXPECT_EQ(entry.as_object()->size(), 6u);
    EXPECT_EQ(*entry.find("id")->as_string(), all[i].id);
    EXPECT_EQ(*entry.find("params")->as_string(), all[i].params);
    EXPECT_EQ(entry.find("mutates")->as_bool(), all[i].edits);
  }
}

TEST(CommandListing, JsonReadsBackToTheSameListing) {
  std::string text = commands_json_text(command_catalogue());
  auto parsed = base::parse_json(text);
  ASSERT_TRUE(parsed.has_value()) << parsed.error().text();
  EXPECT_EQ(*parsed, engine_commands_listing(command_catalogue()));
}

}  // namespace
}  // namespace inkwright::engine
