// Value form of the session's view state: the record `view.state` reports,
// with the draw tools and the outline view nested. It has no text form: the
// view state is never saved with the document.
#include <engine/keyboard.h>
#include <engine/session_state.h>

#include "engine/view_state_json.h"
#include <native/record_writer.h>
#include <native/value_form.h>
#include <native/value_out.h>

namespace inkwright::native {

using engine::DrawState;
using engine::OutlineState;
using engine::ViewMode;
using engine::ViewState;

using namespace std::string_view_literals;

// Names by the enumeration's values, which the session keeps in its own order.
template <>
struct Names<ViewMode> {
  static constexpr std::array names = {"print"sv, "web"sv, "draft"sv, "outline"sv, "read"sv};
};

#define NATIVE_DESCRIBE(Type, ...)                          \
  template <>                                               \
  struct Describe<Type> {                                   \
    using R = Type;                                         \
    static constexpr auto fields = doc::FieldList{__VA_ARGS__}; \
  }

// The session holds only the active tool of the drawing tools so far: no tool
// is the selection mode.
NATIVE_DESCRIBE(DrawState, computed("mode", [](auto& out, const R& d) {
                  out.write_string(d.tool.empty() ? "select"sv : std::string_view(d.tool));
                }));

NATIVE_DESCRIBE(OutlineState, doc::field("collapsed", &R::collapsed), doc::field("showLevel", &R::show_level),
                doc::field("firstLineOnly", &R::first_line_only),
                doc::field("hideFormatting", &R::hide_formatting));

// The zoom is written as it is, so that a non-finite factor becomes null
// (a plain single would be written as 0).
NATIVE_DESCRIBE(ViewState, computed("zoom", [](auto& out, const R& v) { out.write_f32(v.zoom); }),
                doc::field("mode", &R::mode), doc::field("readMode", &R::read_mode),
                doc::field("focusMode", &R::focus_mode), doc::field("fullScreenView", &R::full_screen_view),
                doc::field("marks", &R::marks), doc::field("ruler", &R::ruler), doc::field("gridlines", &R::gridlines),
                doc::field("tableGridlines", &R::table_gridlines), doc::field("navPane", &R::nav_pane),
                doc::field("stylesPane", &R::styles_pane), doc::field("styleInspector", &R::style_inspector),
                doc::field("commentsPane", &R::comments_pane), doc::field("clipboardPane", &R::clipboard_pane),
                doc::field("smartArtPane", &R::smart_art_pane),
                doc::field("accessibilityPane", &R::accessibility_pane),
                doc::field("altTextPane", &R::alt_text_pane), doc::field("formatShapePane", &R::format_shape_pane),
                doc::field("multiPage", &R::multi_page), doc::field("singleColumn", &R::single_column),
                doc::field("fit", &R::fit), doc::field("darkMode", &R::dark_mode),
                doc::field("showMarkup", &R::show_markup), doc::field("trackChangesPane", &R::track_changes_pane),
                doc::field("proofing", &R::proofing), doc::field("numeral", &R::numeral),
                doc::field("hideInk", &R::hide_ink),
                computed("draw", [](auto& out, const R& v) { put(out, v.draw); }),
                doc::field("fieldCodes", &R::field_codes), doc::field("hideWhiteSpace", &R::hide_white_space),
                computed("outline", [](auto& out, const R& v) { put(out, v.outline); }),
                doc::field("designMode", &R::design_mode), doc::field("fullScreen", &R::full_screen));

#undef NATIVE_DESCRIBE

}  // namespace inkwright::native

namespace inkwright::engine {

using native::to_value;

base::JsonValue docjson_draw_state_to_value(const DrawState& draw) { return to_value(draw); }

base::JsonValue docjson_outline_view_to_value(const OutlineState& outline) { return to_value(outline); }

base::JsonValue keyboard_changes_to_value(const KeyboardChanges& changes) { return keyboard_changes_to_json(changes); }

std::expected<base::JsonValue, std::string> docjson_view_state_to_value(const ViewState& view) {
  return to_value(view);
}

}  // namespace inkwright::engine
