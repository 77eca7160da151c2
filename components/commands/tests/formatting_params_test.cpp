// Every formatting command with missing, wrong-typed and out-of-range
// arguments: the fixed error texts where there are any, never a crash, and
// a failed command leaves the document as it was.
#include "formatting_fixture.h"

#include <algorithm>

#include <engine/command_catalogue.h>

namespace inkwright::commands {
namespace {

using namespace testing;

constexpr std::string_view kOk = "<succeeded>";

struct Case {
  std::string_view id;
  std::string_view args;
  std::string_view want;  ///< the displayed error, or kOk
};

constexpr Case kCases[] = {
    // Character setters.
    {"format.size", "{}", "bad parameters: `size` (number) is required"},
    {"format.size", R"({"size": "12"})", "bad parameters: `size` (number) is required"},
    {"format.size", R"({"size": 1e39})", "bad parameters: `size` (number) is required"},
    {"format.size", R"({"size": 0.5})", "bad parameters: size must be between 1 and 1638"},
    {"format.size", R"({"size": 2000})", "bad parameters: size must be between 1 and 1638"},
    {"format.size", R"({"size": 1638})", kOk},
    {"format.font", "{}", "bad parameters: `name` or `eastAsia` (string) is required"},
    {"format.font", R"({"eastAsia": "x", "name": 5})", "bad parameters: bad font name `name`"},
    {"format.font", R"({"name": "   "})", "bad parameters: bad font name `name`"},
    {"format.font", R"({"eastAsia": null})", "bad parameters: bad font name `eastAsia`"},
    {"format.color", "{}", "bad parameters: `color` (string) is required"},
    {"format.color", R"({"color": 255})", "bad parameters: `color` (string) is required"},
    {"format.color", R"({"color": "red"})", "bad parameters: color must be RRGGBB or auto"},
    {"format.underlineColor", R"({"color": "12345"})", "bad parameters: color must be RRGGBB or auto"},
    {"format.highlight", R"({"color": "orange"})", "bad parameters: unknown highlight colour `orange`"},
    {"format.highlight", R"({"color": 3})", kOk},
    {"format.charStyle", "{}", "bad parameters: `style` (string) is required"},
    {"format.charStyle", R"({"style": "Nope"})", "bad parameters: no style `Nope`"},
    {"format.set", "{}", ""},
    {"format.set", R"({"props": 3})", ""},
    {"format.set", R"({"props": {"size": "big"}})", ""},
    {"format.spacing", "{}", "bad parameters: `points` (number) is required"},
    {"format.spacing", R"({"points": "3"})", "bad parameters: `points` (number) is required"},
    {"format.position", "null", "bad parameters: `points` (number) is required"},
    {"format.scale", "[]", "bad parameters: `percent` (number) is required"},
    {"format.scale", R"({"percent": -5})", kOk},
    {"format.bold", R"({"value": 1})", kOk},
    {"format.underline", R"({"style": 7, "value": "x"})", kOk},
    {"format.shading", R"({"color": null})", kOk},
    // Paragraph commands.
    {"para.align", "{}", "bad parameters: `value` (string) is required"},
    {"para.align", R"({"value": "top"})", "bad parameters: unknown alignment `top`"},
    {"para.align", R"({"value": "both"})", kOk},
    {"para.lineSpacing", "{}", "bad parameters: `value` (number) is required"},
    {"para.lineSpacing", R"({"value": "2"})", "bad parameters: `value` (number) is required"},
    {"para.lineSpacing", R"({"value": 500})", kOk},
    {"para.indents", R"({"left": "x", "right": 1e40})", kOk},
    {"para.spacing", R"({"before": -5, "beforeAuto": "yes"})", kOk},
    {"para.keepNext", R"({"value": "no"})", kOk},
    {"para.outlineLevel", R"({"level": -1})", kOk},
    {"para.set", "{}", ""},
    {"para.set", R"({"props": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24,
                   25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45]})", ""},
    {"para.set", R"({"props": {}, "onPage": {"align": "top"}})", "bad parameters: unknown alignment `top`"},
    {"para.borders", R"({"sides": "all"})", "bad parameters: `sides` is an object"},
    {"para.borders", R"({"kind": 5, "width": "x", "style": 3})", kOk},
    {"para.tabs", R"({"set": [{"pos": 2000}]})", "bad parameters: tab positions are points within ±1584"},
    {"para.tabs", R"({"tabs": 3})", ""},
    {"para.tabs", R"({"clear": [1e39]})", "bad parameters: `clear` is at most 64 positions in points"},
    {"para.tabs", R"({"clear": "x"})", ""},
    {"para.shading", R"({"color": []})", kOk},
    // Style sheet commands.
    {"styles.create", "{}", "bad parameters: `name` (string) is required"},
    {"styles.create", R"({"name": 7})", "bad parameters: `name` (string) is required"},
    {"styles.create", R"({"name": " \t "})", "bad parameters: name is empty"},
    {"styles.create", R"({"name": "heading 1"})", "a style named `heading 1` already exists"},
    {"styles.create", R"({"name": "New", "basedOn": 5, "fromSelection": "no"})", kOk},
    {"styles.modify", "[]", "bad parameters: `style` (string) is required"},
    {"styles.modify", R"({"style": "Nope"})", "bad parameters: no style `Nope`"},
    {"styles.modify", R"({"style": "Heading1", "chr": "bold"})", ""},
    {"styles.modify", R"({"style": "Heading1", "chr": null})", ""},
    {"styles.modify", R"({"style": "Heading1", "chr": {"bold": true}, "para": {"align": 3}})", ""},
    {"styles.modify", R"({"style": "Heading1", "name": 4, "next": []})", kOk},
    {"styles.delete", "{}", "bad parameters: `style` (string) is required"},
    {"styles.delete", R"({"style": "Nope"})", "bad parameters: no style `Nope`"},
    {"styles.delete", R"({"style": "Normal"})", "`Normal` is a built-in style and can't be deleted"},
    {"styles.delete", R"({"style": "Table Grid"})", "`Table Grid` is a built-in table style and can't be deleted"},
    {"styles.updateToMatch", R"({"style": "Nope"})", "bad parameters: no style `Nope`"},
    {"styles.updateToMatch", R"({"style": 3})", kOk},
    {"styles.setVisibility", R"({"style": "Quote", "gallery": 1, "hidden": "x"})",
     "bad parameters: give `gallery` and/or `hidden`"},
    {"styles.setVisibility", R"({"gallery": true})", "bad parameters: `style` (string) is required"},
    {"styles.addToGallery", "{}", "bad parameters: `style` (string) is required"},
    {"styles.manage", R"({"sort": "Alphabetical"})",
     "bad parameters: unknown sort `Alphabetical` (recommended|alphabetical)"},
    {"styles.manage", R"({"sort": 3})", kOk},
    // Fields (the text holds none).
    {"fields.setCode", "{}", "bad parameters: `code` (string) is required"},
    {"fields.setCode", R"({"code": "  "})", "bad parameters: bad field code"},
    {"fields.setCode", R"({"code": "PAGE"})", "there is no field in the selection"},
    {"fields.toggleCode", "{}", "there is no field in the selection"},
    {"fields.unlink", "{}", "there is no field in the selection"},
    {"fields.lock", "{}", "there is no field in the selection"},
    {"fields.next", "{}", "the document has no fields"},
    {"fields.previous", "[]", "the document has no fields"},
    // Design and page background.
    {"design.theme", "{}", "bad parameters: `name` (string) is required"},
    {"design.theme", R"({"name": "Vess"})", "bad parameters: unknown theme `Vess`"},
    {"design.themeColors", R"({"name": 1})", "bad parameters: `name` (string) is required"},
    {"design.themeColors", R"({"name": "x"})", "bad parameters: unknown colours `x`"},
    {"design.themeFonts", R"({"body": "x"})", "bad parameters: `heading` (string) is required"},
    {"design.styleSet", "{}", "bad parameters: `name` (string) is required"},
    {"design.styleSet", R"({"name": "nope"})", kOk},
    {"design.paragraphSpacing", R"({"value": 2})", "bad parameters: `value` (string) is required"},
    {"design.watermark", R"({"text": 5, "color": "zz", "diagonal": "no"})", kOk},
    {"design.pageColor", R"({"color": 5})", kOk},
    {"design.pageBorders", R"({"sides": []})", "bad parameters: `sides` is an object"},
    {"design.pageBorders", R"({"applyTo": "page"})", "bad parameters: unknown `applyTo` `page`"},
    {"design.pageBorders", R"({"width": 1e300, "color": 3, "style": "zigzag"})", kOk},
    // Case and enclosure.
    {"format.changeCase", R"({"mode": 3})", kOk},
    {"format.enclose", "{}", "bad parameters: `shape` is required: circle, square, triangle, diamond, or null to remove"},
    {"format.enclose", R"({"shape": 1})", "bad parameters: shape: circle|square|triangle|diamond|null"},
    {"format.enclose", R"({"shape": "circle", "style": "huge"})", "bad parameters: style: shrink|enlarge"},
    {"format.enclose", R"({"shape": "circle"})", "select characters within one paragraph"},
    // Added fonts.
    {"font.add", R"({"data": "%%%"})", "bad parameters: bad base64 data"},
    {"font.remove", R"({"family": 3})", "bad parameters: family is required"},
};

TEST(FormattingParams, FixedErrorsAndNoPartialChange) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.id) + " " + std::string(c.args));
    auto s = formatting_session("alpha beta\ngamma");
    select(s, at(0, 0), at(1, 3));
    const auto before = s.document;
    const std::string got = error_of(s, c.id, json(c.args));
    if (c.want.empty()) {
      // A reader error: a bad-parameters text, whatever its wording.
      EXPECT_TRUE(got.starts_with("bad parameters: ")) << got;
    } else {
      EXPECT_EQ(got, c.want);
    }
    if (got != kOk) {
      EXPECT_EQ(s.document, before);
    }
  }
}

// The catalogue families this component answers for; each of their records
// must run a handler of its own.
bool formatting_family(std::string_view id) {
  constexpr std::string_view kPrefixes[] = {"format.", "para.", "view.", "styles.", "list.", "font.",
                                            "fields.", "design."};
  for (std::string_view p : kPrefixes)
    if (id.starts_with(p)) return true;
  return id == "table.viewGridlines" || id == "review.hanjaConvert" || id == "review.hanjaCandidates";
}

// Commands of the family whose handlers are still to come; they answer "not
// implemented yet" until then. Building one means taking it off this list.
constexpr std::string_view kStillToBuild[] = {
    "format.phonetic",    "review.hanjaConvert", "review.hanjaCandidates", "para.moveUp",
    "para.moveDown",      "para.promote",        "para.demote",            "para.sort",
    "list.define",        "list.get",            "list.multilevelPreset",  "styles.inspector",
    "styles.inspect",     "styles.inspectorClear", "format.textEffects",   "para.setNumberingValue",
    "para.defineBullet",  "para.defineNumber",   "design.effects",         "view.immersive",
    "view.vertical",      "view.sideToSide",     "styles.organizer",       "styles.copyFrom",
    "styles.rename"};

TEST(FormattingParams, EveryCommandHasItsHandler) {
  auto s = formatting_session("alpha");
  for (const engine::CommandInfo& info : engine::command_catalogue()) {
    if (!formatting_family(info.id)) continue;
    SCOPED_TRACE(info.id);
    const engine::CommandSpec* spec = s.registry->find(info.id);
    ASSERT_NE(spec, nullptr);
    const bool pending = std::ranges::find(kStillToBuild, info.id) != std::end(kStillToBuild);
    EXPECT_EQ(spec->run == &engine::not_implemented_handler, pending);
  }
}

// Every command of the family, whatever it is given, answers with a result
// or an error and never lets the failure guard catch anything.
TEST(FormattingParams, EveryCommandSurvivesHostileArguments) {
  const std::string_view kArgs[] = {"null",
                                    "[]",
                                    "\"text\"",
                                    "{}",
                                    R"({"value": "x", "size": -1, "color": 1, "style": [], "props": null})",
                                    R"({"value": 1e300, "points": -1e300, "percent": 1e39, "level": 99})"};
  for (const engine::CommandInfo& info : engine::command_catalogue()) {
    const std::string_view id = info.id;
    if (!(id.starts_with("format.") || id.starts_with("para.") || id.starts_with("view.") ||
          id.starts_with("styles.") || id.starts_with("list.") || id.starts_with("font.") ||
          id.starts_with("outline.") || id.starts_with("fields.") || id.starts_with("design.") ||
          id == "table.viewGridlines"))
      continue;
    for (std::string_view a : kArgs) {
      SCOPED_TRACE(std::string(id) + " " + std::string(a));
      auto s = formatting_session("alpha beta\ngamma");
      select(s, at(0, 2), at(1, 2));
      auto result = engine::session_execute(s, id, json(a));
      if (!result) {
        EXPECT_EQ(result.error().display().find("panicked"), std::string::npos) << result.error().display();
      }
    }
  }
}

}  // namespace
}  // namespace inkwright::commands
