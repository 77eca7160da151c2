// The value form of the session's view state, as `view.state` reports it.
#include <gtest/gtest.h>

#include <limits>

#include <base/json.h>
#include <engine/view_state_json.h>
#include <engine/session.h>

namespace inkwright::engine {
namespace {

std::string printed(const ViewState& view) {
  auto value = docjson_view_state_to_value(view);
  EXPECT_TRUE(value.has_value());
  return value ? base::to_json_text(*value) : std::string();
}

TEST(NativeViewState, NewSessionListsAll33KeysInByteOrder) {
  const Session session;
  auto value = docjson_view_state_to_value(session.view);
  ASSERT_TRUE(value.has_value());
  ASSERT_TRUE(value->is_object());
  EXPECT_EQ(value->as_object()->size(), 33u);
  EXPECT_EQ(base::to_json_text(*value),
            R"({"accessibilityPane":false,"altTextPane":false,"clipboardPane":false,"commentsPane":false,)"
            R"("darkMode":false,"designMode":false,"draw":{"mode":"select"},"fieldCodes":false,"fit":"",)"
            R"("focusMode":false,"formatShapePane":false,"fullScreen":false,"fullScreenView":false,)"
            R"("gridlines":false,"hideInk":false,"hideWhiteSpace":false,"marks":false,"mode":"print",)"
            R"("multiPage":false,"navPane":false,"numeral":"arabic",)"
            R"("outline":{"collapsed":[],"firstLineOnly":false,"hideFormatting":false,"showLevel":0},)"
            R"("proofing":true,"readMode":false,"ruler":true,"showMarkup":true,"singleColumn":false,)"
            R"("smartArtPane":false,"styleInspector":false,"stylesPane":false,"tableGridlines":true,)"
            R"("trackChangesPane":false,"zoom":1.0})");
}

TEST(NativeViewState, ValuesOfChangedSwitches) {
  struct Case {
    std::string_view name;
    void (*change)(ViewState&);
    std::string_view expected;  // a part of the printed value
  };
  const Case cases[] = {
      {"zoom of 150%", [](ViewState& v) { v.zoom = 1.5f; }, R"("zoom":1.5})"},
      {"single zoom widened to a double", [](ViewState& v) { v.zoom = 1.1f; }, R"("zoom":1.100000023841858})"},
      {"non-finite zoom", [](ViewState& v) { v.zoom = std::numeric_limits<float>::infinity(); }, R"("zoom":null})"},
      {"web layout", [](ViewState& v) { v.mode = ViewMode::Web; }, R"("mode":"web")"},
      {"draft", [](ViewState& v) { v.mode = ViewMode::Draft; }, R"("mode":"draft")"},
      {"outline", [](ViewState& v) { v.mode = ViewMode::Outline; }, R"("mode":"outline")"},
      {"read", [](ViewState& v) { v.mode = ViewMode::Read; }, R"("mode":"read")"},
      {"fit mode", [](ViewState& v) { v.fit = "multiplePages"; }, R"("fit":"multiplePages")"},
      {"several pages side by side", [](ViewState& v) { v.multi_page = true; }, R"("multiPage":true)"},
      {"numeral shape", [](ViewState& v) { v.numeral = "hindi"; }, R"("numeral":"hindi")"},
      {"active drawing tool", [](ViewState& v) { v.draw.tool = "pen"; }, R"("draw":{"mode":"pen"})"},
      {"outline view",
       [](ViewState& v) {
         v.outline.collapsed = {7, 3};
         v.outline.show_level = 2;
         v.outline.hide_formatting = true;
       },
       R"("outline":{"collapsed":[7,3],"firstLineOnly":false,"hideFormatting":true,"showLevel":2})"},
      {"navigation pane", [](ViewState& v) { v.nav_pane = true; }, R"("navPane":true)"},
      {"rulers hidden", [](ViewState& v) { v.ruler = false; }, R"("ruler":false)"},
      {"full screen", [](ViewState& v) { v.full_screen = true; }, R"("fullScreen":true,)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ViewState view;
    c.change(view);
    const std::string text = printed(view);
    EXPECT_NE(text.find(c.expected), std::string::npos) << text;
  }
}

TEST(NativeViewState, OutlineAndDrawBuildersGiveTheNestedValues) {
  ViewState view;
  view.outline.collapsed = {42};
  const auto whole = docjson_view_state_to_value(view);
  ASSERT_TRUE(whole.has_value());
  EXPECT_EQ(base::to_json_text(docjson_outline_view_to_value(view.outline)),
            base::to_json_text(*whole->find("outline")));
  EXPECT_EQ(base::to_json_text(docjson_draw_state_to_value(view.draw)), base::to_json_text(*whole->find("draw")));
}

}  // namespace
}  // namespace inkwright::engine
