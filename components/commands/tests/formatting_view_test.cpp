// The view commands: flags, page views with reading settings, zoom and
// interface requests. None of them changes the document.
#include "formatting_fixture.h"

#include "view/view_commands.h"

namespace inkwright::commands {
namespace {

using namespace testing;

TEST(ViewCommands, FlagsToggleOrTakeABoolean) {
  auto s = formatting_session("abc");
  EXPECT_EQ(run(s, "view.marks"), args({{"value", true}}));
  EXPECT_EQ(run(s, "view.marks"), args({{"value", false}}));
  run(s, "view.marks", args({{"value", true}}));
  EXPECT_EQ(run(s, "view.marks", args({{"value", true}})), args({{"value", true}}));
  EXPECT_EQ(run(s, "view.ruler", args({{"value", "yes"}})), args({{"value", false}}));
  run(s, "view.fullScreenView");
  run(s, "view.focus");
  EXPECT_TRUE(s.view.focus_mode);
  EXPECT_FALSE(s.view.full_screen_view);
}

TEST(ViewCommands, ReadingSettingsResetOnlyWhenEnteringReadMode) {
  auto s = formatting_session("abc");
  run(s, "view.readMode");
  run(s, "view.readTextSize", args({{"value", 120}}));
  run(s, "view.readMode");
  EXPECT_FLOAT_EQ(s.view.read_text_size, 1.2F);
  run(s, "view.printLayout");
  EXPECT_FALSE(s.view.read_mode);
  run(s, "view.readMode");
  EXPECT_FLOAT_EQ(s.view.read_text_size, 1.0F);
}

TEST(ViewCommands, ArgumentErrors) {
  struct Case {
    std::string_view id;
    std::string_view args;
    std::string_view want;
  };
  const Case cases[] = {
      {"view.readTextSize", R"({"value": 74.9})", "bad parameters: reading text size must be 75\u2013150%"},
      {"view.readTextSize", R"({"value": "120"})", "bad parameters: reading text size must be a percentage"},
      {"view.readLineSpacing", R"({"value": 1.3})", "bad parameters: reading line spacing must be document, 1, 1.25, 1.5, or 2"},
      {"view.readColumnWidth", "{}", "bad parameters: column width must be auto, narrow, medium, wide, or page"},
      {"view.zoom", R"({"value": 9})", "bad parameters: zoom must be 10\u2013500%"},
      {"view.zoom", R"({"value": "PageWidth"})", "bad parameters: zoom percent or fit mode"},
      {"view.zoom", R"({"value": true})", "bad parameters: zoom percent or fit mode"},
      {"view.numeral", R"({"value": 3})", "bad parameters: numeral mode: arabic|hindi|context|system"},
      {"view.interfaceTheme", R"({"value": "Dark"})", "bad parameters: interface theme: light|dark|system"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    auto s = formatting_session("abc");
    const auto before = s.view;
    EXPECT_EQ(error_of(s, c.id, json(c.args)), c.want);
    EXPECT_EQ(s.view, before);
  }
}

TEST(ViewCommands, ZoomStepsAndFits) {
  auto s = formatting_session("abc");
  run(s, "view.zoom", args({{"value", 123}}));
  run(s, "view.zoomIn");
  EXPECT_FLOAT_EQ(s.view.zoom, 1.3F);
  run(s, "view.zoom", args({{"value", 500}}));
  run(s, "view.zoomIn");
  EXPECT_FLOAT_EQ(s.view.zoom, 5.0F);
  run(s, "view.zoom", args({{"value", 10}}));
  run(s, "view.zoomOut");
  EXPECT_FLOAT_EQ(s.view.zoom, 0.1F);
  run(s, "view.zoom", args({{"value", "textWidth"}}));
  EXPECT_FALSE(s.view.single_column);
  run(s, "view.pageWidth");
  EXPECT_TRUE(s.view.single_column);
  EXPECT_EQ(s.view.fit, "pageWidth");
  const auto shown = run(s, "view.zoom");
  EXPECT_EQ(s.ui_requests.back(), args({{"open", "zoom"}}));
  EXPECT_EQ(*shown.find("fit"), base::JsonValue("pageWidth"));
  EXPECT_EQ(run(s, "view.numeral", args({{"value", "Hindi"}})), args({{"value", "hindi"}}));
}

TEST(ViewCommands, DocumentZoomIsClamped) {
  auto s = formatting_session("abc");
  view::view_apply_document_zoom(s, 5, std::nullopt);
  EXPECT_FLOAT_EQ(s.view.zoom, 0.1F);
  view::view_apply_document_zoom(s, 100, 1);
  EXPECT_EQ(s.view.fit, "pageWidth");
  EXPECT_TRUE(s.view.single_column);
}

TEST(ViewCommands, StateIsAnObjectAndTheDocumentStays) {
  auto s = formatting_session("abc");
  const auto before = s.document;
  const auto state = run(s, "view.state");
  EXPECT_TRUE(state.is_object());
  run(s, "view.split");
  run(s, "view.interfaceTheme");
  EXPECT_EQ(s.ui_requests.back(), args({{"interfaceTheme", "toggle"}}));
  EXPECT_EQ(s.document, before);
}

}  // namespace
}  // namespace inkwright::commands
