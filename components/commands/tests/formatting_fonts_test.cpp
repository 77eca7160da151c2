// The added-font commands: argument handling, the interface requests and the
// catalog's refusals. No font is really added, so the process-wide catalog
// stays as it was.
#include "formatting_fixture.h"

namespace inkwright::commands {
namespace {

using namespace testing;

TEST(FontCommands, RefusalsAndRequests) {
  struct Case {
    std::string_view id;
    std::string_view args;
    std::string_view want;
  };
  constexpr Case kCases[] = {
      {"font.add", R"({"url": "https://x", "data": "AAAA"})",
       R"(adding a font from a link isn't available yet: download the font file and add it with {"path"} or {"data"})"},
      {"font.add", R"({"data": "AA*A"})", "bad parameters: bad base64 data"},
      {"font.add", R"({"data": ""})", "the font file is empty"},
      {"font.add", R"({"data": "AAAA AAAA\nAAAA", "path": "/nonexistent"})",
       "not a font file (TrueType, OpenType, TTC, WOFF or WOFF2)"},
      {"font.remove", R"({"family": "   "})", "bad parameters: family is required"},
      {"font.remove", "{}", "bad parameters: family is required"},
      {"font.remove", R"({"family": " Never Added "})", "Never Added isn't a font you added"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.id) + " " + std::string(c.args));
    auto s = formatting_session("alpha");
    const auto clears = s.layout_cache.clears;
    EXPECT_EQ(error_of(s, c.id, json(c.args)), c.want);
    EXPECT_EQ(s.layout_cache.clears, clears);
  }

  auto s = formatting_session("alpha");
  EXPECT_EQ(run(s, "font.add", json(R"({"path": 3})")), json(R"({"pending": true})"));
  EXPECT_EQ(s.ui_requests.back(), json(R"({"open": "addFont"})"));
  EXPECT_EQ(run(s, "font.loadSystem"), json(R"({"pending": true})"));
  EXPECT_EQ(s.ui_requests.back(), json(R"({"open": "loadSystemFonts"})"));
}

TEST(FontCommands, ListOffersFamiliesOnlyWhenAsked) {
  auto s = formatting_session("alpha");
  const base::JsonValue plain = run(s, "font.list", json(R"({"all": "true"})"));
  EXPECT_NE(plain.find("fonts"), nullptr);
  EXPECT_EQ(plain.find("families"), nullptr);
  const base::JsonValue all = run(s, "font.list", json(R"({"all": true})"));
  ASSERT_NE(all.find("families"), nullptr);
  EXPECT_FALSE(all.find("families")->as_array()->empty());
}

}  // namespace
}  // namespace inkwright::commands
