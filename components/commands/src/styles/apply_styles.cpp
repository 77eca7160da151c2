// Applying styles: `para.style` with its four fixed-style shortcuts, the
// Apply Styles box and the Styles pane toggle.
#include "styles/apply_styles.h"

#include <array>

#include <doc/paragraph.h>
#include <doc/story.h>
#include <doc/style_resolution.h>
#include <doc/walks.h>
#include <engine/dispatch.h>
#include <engine/edit_primitives.h>
#include <engine/prop_edits.h>

#include <commands/args.h>

#include "formatting/char_target.h"
#include "formatting/para_commands.h"
#include "support.h"

namespace inkwright::commands::styles {

using engine::CommandError;
using engine::CommandResult;
using engine::Session;

namespace {

// Styles that take a paragraph out of its own list when applied.
bool drops_own_list(std::string_view id) { return id.starts_with("Heading") || id == "Normal" || id == "Title"; }

}  // namespace

CommandResult apply_style(Session& session, const base::JsonValue& args) {
  auto name = require_string(args, "style");
  if (!name) return std::unexpected(std::move(name.error()));
  const doc::Style* found = doc::find_style(session.document.styles, *name);
  if (!found) return std::unexpected(CommandError::bad_parameters("no style `" + std::string(*name) + "`"));
  const std::string id = found->id;
  const doc::Style* style = doc::style_by_id(session.document.styles, id);
  if (style && style->kind == doc::StyleKind::Character)
    return formatting::format_apply_char(session, [id](doc::CharProps& p) { p.style = id; });

  auto [start, end] = engine::selection_bounds(session);
  doc::ParaProps probe;
  probe.style = id;
  const auto resolved = doc::resolve_para_props(session.document.styles, probe, nullptr);
  const bool carries_list = resolved.numbering && resolved.numbering->num != 0;
  const bool drops = drops_own_list(id);
  auto applied = formatting::apply_to_selected_paragraphs(session, [&](doc::ParaProps& p) {
    p.style = id;
    if (carries_list || (drops && p.numbering && p.numbering->num != 0)) p.numbering.reset();
  });
  if (!applied) return applied;

  // Inside one paragraph the style's own fonts, size and colour show at once.
  if (start.story == end.story && start.path == end.path) {
    for (const doc::Path& path : doc::paragraph_paths_in_range(session.document, start, end)) {
      auto para = doc::locate_paragraph(session.document, start.story, path);
      if (!para) return std::unexpected(engine::cmd_error_from_edit(para.error()));
      auto cleared = doc::para_format_range_with(**para, 0, (*para)->text.size(), &engine::run_clear_direct_fonts);
      if (!cleared) return std::unexpected(engine::cmd_error_from_edit(cleared.error()));
      engine::run_clear_direct_fonts((*para)->mark);
      (*para)->rev = doc::next_rev();
    }
  }
  session.pending_format.reset();
  return engine::selection_result(session);
}

namespace {

struct FixedStyle {
  std::string_view id;
  std::string_view style;
};
constexpr FixedStyle kFixedStyles[] = {{"para.normal", "Normal"},
                                       {"para.heading1", "Heading1"},
                                       {"para.heading2", "Heading2"},
                                       {"para.heading3", "Heading3"}};

template <std::size_t I>
CommandResult fixed_style(Session& session, const base::JsonValue&) {
  return apply_style(session, object({{"style", kFixedStyles[I].style}}));
}

CommandResult apply_styles_box(Session& session, const base::JsonValue& args) {
  const base::JsonValue* value = member(args, "style");
  if (!value) {
    session.view.styles_pane = true;
    return object({{"pane", true}});
  }
  const std::string* text = value->as_string();
  if (!text) return std::unexpected(CommandError::bad_parameters("`style` must be a string (name or id)"));
  if (text->find_first_not_of(" \t\r\n\f\v") == std::string::npos)
    return std::unexpected(CommandError::bad_parameters("`style` must not be empty"));
  return engine::session_execute(session, "para.style", object({{"style", *text}}));
}

CommandResult styles_pane(Session& session, const base::JsonValue&) {
  session.view.styles_pane = !session.view.styles_pane;
  return engine::selection_result(session);
}

template <std::size_t... I>
constexpr auto fixed_rows(std::index_sequence<I...>) {
  return std::array<HandlerRow, sizeof...(I)>{HandlerRow{kFixedStyles[I].id, &fixed_style<I>}...};
}

constexpr HandlerRow kRows[] = {
    {"para.style", &apply_style},
    {"styles.apply", &apply_styles_box},
    {"styles.pane", &styles_pane},
};

}  // namespace

void install_style_apply_commands(engine::CommandRegistry& registry) {
  static constexpr auto kFixed = fixed_rows(std::make_index_sequence<std::size(kFixedStyles)>{});
  install_rows(registry, kFixed);
  install_rows(registry, kRows);
}

}  // namespace inkwright::commands::styles
