// The JSON form of the view state.
#include <engine/view_state.h>

namespace inkwright::engine {

std::string_view view_mode_name(ViewMode mode) {
  switch (mode) {
    case ViewMode::Print:
      return "print";
    case ViewMode::Web:
      return "web";
    case ViewMode::Draft:
      return "draft";
    case ViewMode::Read:
      return "read";
    case ViewMode::Outline:
      return "outline";
  }
  return "print";
}

base::JsonValue view_state_to_json(const ViewState& view) {
  base::JsonValue value = base::JsonValue::object();
  value.set("zoom", view.zoom);
  value.set("mode", view_mode_name(view.mode));
  value.set("readMode", view.read_mode);
  value.set("focusMode", view.focus_mode);
  value.set("fullScreenView", view.full_screen_view);
  value.set("marks", view.marks);
  value.set("ruler", view.ruler);
  value.set("gridlines", view.gridlines);
  value.set("tableGridlines", view.table_gridlines);
  value.set("navPane", view.nav_pane);
  value.set("stylesPane", view.styles_pane);
  value.set("styleInspector", view.style_inspector);
  value.set("commentsPane", view.comments_pane);
  value.set("clipboardPane", view.clipboard_pane);
  value.set("smartArtPane", view.smart_art_pane);
  value.set("accessibilityPane", view.accessibility_pane);
  value.set("altTextPane", view.alt_text_pane);
  value.set("formatShapePane", view.format_shape_pane);
  value.set("multiPage", view.multi_page);
  value.set("singleColumn", view.single_column);
  value.set("fit", view.fit);
  value.set("darkMode", view.dark_mode);
  value.set("showMarkup", view.show_markup);
  value.set("trackChangesPane", view.track_changes_pane);
  value.set("proofing", view.proofing);
  value.set("numeral", view.numeral);
  value.set("hideInk", view.hide_ink);
  base::JsonValue draw = base::JsonValue::object();
  draw.set("mode", view.draw.tool.empty() ? std::string("select") : view.draw.tool);
  value.set("draw", std::move(draw));
  value.set("fieldCodes", view.field_codes);
  value.set("hideWhiteSpace", view.hide_white_space);
  base::JsonValue outline = base::JsonValue::object();
  base::JsonValue collapsed = base::JsonValue::array();
  for (auto id : view.outline.collapsed) collapsed.push_back(id);
  outline.set("collapsed", std::move(collapsed));
  outline.set("showLevel", view.outline.show_level);
  outline.set("firstLineOnly", view.outline.first_line_only);
  outline.set("hideFormatting", view.outline.hide_formatting);
  value.set("outline", std::move(outline));
  value.set("designMode", view.design_mode);
  value.set("fullScreen", view.full_screen);
  return value;
}

}  // namespace inkwright::engine
