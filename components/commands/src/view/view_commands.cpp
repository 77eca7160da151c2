#include "view/view_commands.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <engine/dispatch.h>
#include <engine/edit_primitives.h>
#include <engine/view_state_json.h>

#include <commands/args.h>

#include "support.h"

namespace inkwright::commands::view {

using engine::CommandError;
using engine::CommandResult;
using engine::Session;
using engine::ViewState;

namespace {

std::unexpected<CommandError> bad_params(std::string text) {
  return std::unexpected(CommandError::bad_parameters(std::move(text)));
}

// ---- Flags ----------------------------------------------------------------

enum class Also : std::uint8_t { Nothing, Relayout, EndFullScreenView, EndFocus };

struct FlagRow {
  std::string_view id;
  bool ViewState::*field;
  Also also;
};

constexpr FlagRow kFlags[] = {
    {"view.marks", &ViewState::marks, Also::Relayout},
    {"view.hideWhiteSpace", &ViewState::hide_white_space, Also::Nothing},
    {"view.focus", &ViewState::focus_mode, Also::EndFullScreenView},
    {"view.fullScreenView", &ViewState::full_screen_view, Also::EndFocus},
    {"view.ruler", &ViewState::ruler, Also::Nothing},
    {"view.gridlines", &ViewState::gridlines, Also::Nothing},
    {"table.viewGridlines", &ViewState::table_gridlines, Also::Nothing},
    {"view.navigationPane", &ViewState::nav_pane, Also::Nothing},
    {"view.darkMode", &ViewState::dark_mode, Also::Nothing},
    {"view.stylesPane", &ViewState::styles_pane, Also::Nothing},
    {"view.commentsPane", &ViewState::comments_pane, Also::Nothing},
    {"view.accessibilityPane", &ViewState::accessibility_pane, Also::Nothing},
    {"view.altTextPane", &ViewState::alt_text_pane, Also::Nothing},
    {"view.formatShapePane", &ViewState::format_shape_pane, Also::Nothing},
    {"view.fullScreen", &ViewState::full_screen, Also::Nothing},
};

template <std::size_t I>
CommandResult flag_handler(Session& session, const base::JsonValue& args) {
  constexpr const FlagRow& row = kFlags[I];
  bool& field = session.view.*(row.field);
  field = json_get_bool(args, "value").value_or(!field);
  if (field && row.also == Also::EndFullScreenView) session.view.full_screen_view = false;
  if (field && row.also == Also::EndFocus) session.view.focus_mode = false;
  if (row.also == Also::Relayout) engine::session_invalidate_layout(session);
  return object({{"value", field}});
}

// ---- Page views -----------------------------------------------------------

struct PageView {
  std::string_view id;
  engine::ViewMode mode;
  std::string_view name;
  bool reading;
};

constexpr PageView kPageViews[] = {
    {"view.printLayout", engine::ViewMode::Print, "print", false},
    {"view.webLayout", engine::ViewMode::Web, "web", false},
    {"view.draft", engine::ViewMode::Draft, "draft", false},
    {"view.outline", engine::ViewMode::Outline, "outline", false},
    {"view.readMode", engine::ViewMode::Print, "print", true},
};

template <std::size_t I>
CommandResult page_view(Session& session, const base::JsonValue&) {
  constexpr const PageView& row = kPageViews[I];
  ViewState& v = session.view;
  if (row.reading && !v.read_mode) {
    v.read_column_width.reset();
    v.read_text_size = 1.0F;
    v.read_line_spacing.reset();
  }
  v.mode = row.mode;
  v.read_mode = row.reading;
  engine::session_invalidate_layout(session);
  return object({{"mode", row.name}, {"readMode", row.reading}});
}

// ---- Reading settings -----------------------------------------------------

CommandResult read_column_width(Session& session, const base::JsonValue& args) {
  struct Width {
    std::string_view name;
    std::optional<float> points;
  };
  static constexpr Width kWidths[] = {
      {"auto", std::nullopt}, {"narrow", 180.0F}, {"medium", 240.0F}, {"wide", 350.0F}, {"page", 612.0F}};
  const auto name = json_get_str(args, "value");
  for (const Width& w : kWidths) {
    if (name && *name == w.name) {
      session.view.read_column_width = w.points;
      return object({{"width", w.points ? base::JsonValue(*w.points) : base::JsonValue(nullptr)}});
    }
  }
  return bad_params("column width must be auto, narrow, medium, wide, or page");
}

CommandResult read_text_size(Session& session, const base::JsonValue& args) {
  const base::JsonValue* value = member(args, "value");
  const auto percent = value && value->is_number() ? value->as_f64() : std::nullopt;
  if (!percent || !std::isfinite(*percent)) return bad_params("reading text size must be a percentage");
  if (*percent < 75 || *percent > 150) return bad_params("reading text size must be 75\u2013150%");
  session.view.read_text_size = static_cast<float>(*percent / 100);
  return object({{"percent", *percent}});
}

CommandResult read_line_spacing(Session& session, const base::JsonValue& args) {
  const base::JsonValue* value = member(args, "value");
  if (value && value->as_string() && *value->as_string() == "document") {
    session.view.read_line_spacing.reset();
    return object({{"spacing", nullptr}});
  }
  if (value && value->is_number()) {
    const double v = value->as_f64().value_or(0);
    if (v == 1.0 || v == 1.25 || v == 1.5 || v == 2.0) {
      session.view.read_line_spacing = static_cast<float>(v);
      return object({{"spacing", v}});
    }
  }
  return bad_params("reading line spacing must be document, 1, 1.25, 1.5, or 2");
}

// ---- Zoom -----------------------------------------------------------------

base::JsonValue zoom_result(const ViewState& v) {
  return object({{"fit", v.fit}, {"zoom", std::isfinite(v.zoom) ? base::JsonValue(v.zoom) : base::JsonValue(nullptr)}});
}

CommandResult zoom(Session& session, const base::JsonValue& args) {
  ViewState& v = session.view;
  const base::JsonValue* value = member(args, "value");
  if (!value) {
    engine::session_request_ui(session, object({{"open", "zoom"}}));
    return zoom_result(v);
  }
  if (value->is_number()) {
    const auto percent = static_cast<float>(value->as_f64().value_or(0));
    if (!(percent >= 10 && percent <= 500)) return bad_params("zoom must be 10\u2013500%");
    v.zoom = percent / 100;
    v.fit.clear();
    v.multi_page = false;
    return zoom_result(v);
  }
  const std::string* fit = value->as_string();
  if (!fit || (*fit != "onePage" && *fit != "multiplePages" && *fit != "pageWidth" && *fit != "textWidth"))
    return bad_params("zoom percent or fit mode");
  v.fit = *fit;
  v.multi_page = *fit == "multiplePages";
  v.single_column = *fit == "onePage" || *fit == "pageWidth";
  return zoom_result(v);
}

CommandResult zoom_step(Session& session, float delta) {
  float tenths = std::round(session.view.zoom * 10) / 10 + delta;
  tenths = delta > 0 ? std::min(tenths, 5.0F) : std::max(tenths, 0.1F);
  // Whole percents keep float noise out of the range check.
  return zoom(session, object({{"value", std::round(static_cast<double>(tenths) * 1000) / 10}}));
}

CommandResult zoom_in(Session& s, const base::JsonValue&) { return zoom_step(s, 0.1F); }
CommandResult zoom_out(Session& s, const base::JsonValue&) { return zoom_step(s, -0.1F); }
CommandResult zoom_100(Session& s, const base::JsonValue&) { return zoom(s, object({{"value", 100}})); }
CommandResult one_page(Session& s, const base::JsonValue&) { return zoom(s, object({{"value", "onePage"}})); }
CommandResult multiple_pages(Session& s, const base::JsonValue&) {
  return zoom(s, object({{"value", "multiplePages"}}));
}
CommandResult page_width(Session& s, const base::JsonValue&) { return zoom(s, object({{"value", "pageWidth"}})); }

// ---- Numerals, theme, windows, state --------------------------------------

CommandResult numeral(Session& session, const base::JsonValue& args) {
  if (const base::JsonValue* value = member(args, "value")) {
    const std::string* text = value->as_string();
    std::string lower;
    if (text)
      for (char c : *text) lower.push_back(static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c));
    if (lower != "arabic" && lower != "hindi" && lower != "context" && lower != "system")
      return bad_params("numeral mode: arabic|hindi|context|system");
    session.view.numeral = lower;
    engine::session_invalidate_layout(session);
  }
  return object({{"value", session.view.numeral}});
}

CommandResult interface_theme(Session& session, const base::JsonValue& args) {
  const base::JsonValue* value = member(args, "value");
  std::string theme = "toggle";
  if (value) {
    const std::string* text = value->as_string();
    if (!text || (*text != "light" && *text != "dark" && *text != "system"))
      return bad_params("interface theme: light|dark|system");
    theme = *text;
  }
  engine::session_request_ui(session, object({{"interfaceTheme", theme}}));
  return object({{"value", theme}});
}

CommandResult new_window(Session& session, const base::JsonValue&) {
  engine::session_request_ui(session, object({{"open", "newWindow"}}));
  return engine::selection_result(session);
}

CommandResult split(Session& session, const base::JsonValue&) {
  engine::session_request_ui(session, object({{"toggle", "split"}}));
  return engine::selection_result(session);
}

CommandResult view_state(Session& session, const base::JsonValue&) {
  auto value = engine::docjson_view_state_to_value(session.view);
  if (!value) return std::unexpected(CommandError::failed(value.error()));
  return std::move(*value);
}

template <std::size_t... I>
constexpr auto flag_rows(std::index_sequence<I...>) {
  return std::array<HandlerRow, sizeof...(I)>{HandlerRow{kFlags[I].id, &flag_handler<I>}...};
}
template <std::size_t... I>
constexpr auto page_rows(std::index_sequence<I...>) {
  return std::array<HandlerRow, sizeof...(I)>{HandlerRow{kPageViews[I].id, &page_view<I>}...};
}

constexpr HandlerRow kRows[] = {
    {"view.readColumnWidth", &read_column_width},
    {"view.readTextSize", &read_text_size},
    {"view.readLineSpacing", &read_line_spacing},
    {"view.zoom", &zoom},
    {"view.zoom100", &zoom_100},
    {"view.zoomIn", &zoom_in},
    {"view.zoomOut", &zoom_out},
    {"view.onePage", &one_page},
    {"view.multiplePages", &multiple_pages},
    {"view.pageWidth", &page_width},
    {"view.numeral", &numeral},
    {"view.interfaceTheme", &interface_theme},
    {"view.newWindow", &new_window},
    {"view.split", &split},
    {"view.state", &view_state},
};

}  // namespace

void view_apply_document_zoom(Session& session, std::uint32_t percent, std::optional<std::uint8_t> kind) {
  ViewState& v = session.view;
  v.zoom = static_cast<float>(std::clamp<std::uint32_t>(percent, 10, 500)) / 100;
  v.fit.clear();
  if (kind == 0) v.fit = "onePage";
  if (kind == 1) v.fit = "pageWidth";
  if (kind == 2) v.fit = "textWidth";
  v.multi_page = false;
  v.single_column = v.fit == "onePage" || v.fit == "pageWidth";
}

void install_view_commands(engine::CommandRegistry& registry) {
  static constexpr auto kFlagRows = flag_rows(std::make_index_sequence<std::size(kFlags)>{});
  static constexpr auto kPageRows = page_rows(std::make_index_sequence<std::size(kPageViews)>{});
  install_rows(registry, kFlagRows);
  install_rows(registry, kPageRows);
  install_rows(registry, kRows);
}

}  // namespace inkwright::commands::view
