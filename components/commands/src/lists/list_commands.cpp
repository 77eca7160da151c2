// The Bullets, Numbering and Multilevel List buttons, the list level and
// Restart at 1.
#include "lists/list_commands.h"

#include <algorithm>
#include <array>

#include <doc/list_presets.h>
#include <doc/numbering_ops.h>
#include <doc/paragraph.h>
#include <doc/story.h>
#include <doc/style_resolution.h>
#include <doc/style_sheet.h>
#include <doc/walks.h>
#include <engine/edit_primitives.h>

#include <commands/args.h>

#include "formatting/para_commands.h"
#include "support.h"

namespace inkwright::commands::lists {

using engine::CommandError;
using engine::CommandResult;
using engine::Session;

namespace {

bool is_bullet(const doc::Level& level) { return level.format == doc::NumFormat::Bullet; }

// A level matches the kind when both are bullets or both are not, and, for a
// kind the caller named, format and text agree as well.
bool level_matches(const doc::Level& level, const doc::ListPreset& preset, std::size_t index, bool named) {
  if (index >= 9) return false;
  const auto presets = doc::list_preset_levels(preset, index, index + 1);
  if (presets.empty()) return false;
  const doc::Level& want = presets.front();
  if (is_bullet(level) != is_bullet(want)) return false;
  return !named || (level.format == want.format && level.text == want.text);
}

void leave_list_indents(doc::ParaProps& p) {
  p.indent_left.reset();
  p.indent_first.reset();
  p.indent_left_chars.reset();
  p.indent_first_chars.reset();
}

CommandResult toggle_list(Session& session, const base::JsonValue& args, doc::ListPresetKind fallback) {
  const doc::Document& document = session.document;
  std::optional<doc::ListPreset> named;
  if (auto text = json_get_str(args, "kind")) named = doc::list_preset_from_name(*text);
  const doc::ListPreset preset = named.value_or(doc::ListPreset{fallback, 0});
  const bool off = json_get_bool(args, "off").value_or(false);
  const doc::StoryRef story = session.selection.focus.story;
  const auto paths = engine::selected_paragraphs(session);

  bool switch_off = off;
  if (!off && !paths.empty()) {
    switch_off = std::all_of(paths.begin(), paths.end(), [&](const doc::Path& path) {
      const doc::Paragraph* para = doc::paragraph_at(document, story, path);
      if (!para) return false;
      const auto numbering = doc::resolve_para_props(document.styles, para->props, nullptr).numbering;
      if (!numbering || numbering->num == 0) return false;
      const doc::Level* level = doc::effective_level(document.numbering, numbering->num, numbering->level);
      return level && level_matches(*level, preset, numbering->level, named.has_value());
    });
  }
  if (switch_off) {
    doc::ParaProps list_paragraph;
    list_paragraph.style = "ListParagraph";
    const auto lp = doc::resolve_para_props(document.styles, list_paragraph, nullptr).numbering;
    const bool lp_numbers = lp && lp->num != 0;
    return formatting::apply_to_selected_paragraphs(session, [lp_numbers](doc::ParaProps& p) {
      p.numbering = doc::NumRef{0, 0};
      leave_list_indents(p);
      if (p.style == "ListParagraph" && !lp_numbers) p.style.reset();
    });
  }

  std::optional<std::uint32_t> list;
  auto [start, end] = engine::selection_bounds(session);
  if (auto above = doc::previous_paragraph_path(document, start.story, start.path)) {
    const doc::Paragraph* para = doc::paragraph_at(document, start.story, *above);
    if (para && para->props.numbering && para->props.numbering->num != 0) {
      const doc::Level* level0 = doc::effective_level(document.numbering, para->props.numbering->num, 0);
      if (level0 && level_matches(*level0, preset, 0, named.has_value())) list = para->props.numbering->num;
    }
  }
  if (!list && (preset.kind == doc::ListPresetKind::Bullet || preset.kind == doc::ListPresetKind::CustomBullet))
    list = doc::find_list_for_preset(document.numbering, preset);
  if (!list) {
    auto added = doc::add_list_from_preset(session.document.numbering, preset);
    if (!added) return std::unexpected(engine::cmd_error_from_edit(added.error()));
    list = *added;
  }
  const std::uint32_t id = *list;
  return formatting::apply_to_selected_paragraphs(session, [id](doc::ParaProps& p) {
    const std::uint8_t level = p.numbering && p.numbering->num != 0 ? p.numbering->level : 0;
    p.numbering = doc::NumRef{id, level};
    leave_list_indents(p);
    if (!p.style || *p.style == "Normal") p.style = "ListParagraph";
  });
}

CommandResult bullets(Session& s, const base::JsonValue& a) { return toggle_list(s, a, doc::ListPresetKind::Bullet); }
CommandResult numbering(Session& s, const base::JsonValue& a) {
  return toggle_list(s, a, doc::ListPresetKind::Numbered);
}
CommandResult multilevel(Session& s, const base::JsonValue& a) {
  return toggle_list(s, a, doc::ListPresetKind::Legal);
}

CommandResult list_level(Session& session, const base::JsonValue& args) {
  // Negatives and anything that is no number give the top level.
  const auto level = static_cast<std::uint8_t>(std::min<std::uint64_t>(json_get_u64(args, "level").value_or(0), 8));
  return formatting::apply_to_selected_paragraphs(session, [level](doc::ParaProps& p) {
    if (p.numbering) p.numbering->level = level;
  });
}

CommandResult restart_numbering(Session& session, const base::JsonValue&) {
  const doc::Pos focus = session.selection.focus;
  const doc::Paragraph* para = doc::paragraph_at(session.document, focus.story, focus.path);
  if (!para || !para->props.numbering || para->props.numbering->num == 0)
    return std::unexpected(CommandError::failed("not in a numbered list"));
  const std::uint32_t old_id = para->props.numbering->num;
  auto fresh = doc::restart_list(session.document.numbering, old_id);
  if (!fresh) return std::unexpected(CommandError::failed("bad list"));
  const auto paths = doc::story_paragraph_paths(session.document, focus.story);
  auto from = std::find(paths.begin(), paths.end(), focus.path);
  for (auto it = from; it != paths.end(); ++it) {
    const doc::Paragraph* p = doc::paragraph_at(session.document, focus.story, *it);
    if (!p) continue;
    if (!p->props.numbering) {
      if (!p->text.empty()) break;
      continue;
    }
    if (p->props.numbering->num != old_id) continue;
    auto located = doc::locate_paragraph(session.document, focus.story, *it);
    if (!located) return std::unexpected(engine::cmd_error_from_edit(located.error()));
    (*located)->props.numbering->num = *fresh;
    (*located)->rev = doc::next_rev();
  }
  return engine::selection_result(session);
}

constexpr HandlerRow kRows[] = {
    {"para.bullets", &bullets},       {"para.numbering", &numbering},
    {"para.multilevel", &multilevel}, {"para.listLevel", &list_level},
    {"para.restartNumbering", &restart_numbering},
};

}  // namespace

std::string ensure_heading_style(Session& session, unsigned n) {
  const std::string id = "Heading" + std::to_string(std::clamp(n, 1U, 9U));
  if (doc::style_by_id(session.document.styles, id)) return id;
  const doc::StyleSheet builtin = doc::default_style_sheet();
  for (const std::string& wanted : {id, id + "Char"}) {
    if (doc::style_by_id(session.document.styles, wanted)) continue;
    if (const doc::Style* style = doc::style_by_id(builtin, wanted)) doc::style_sheet_put(session.document.styles, *style);
  }
  return id;
}

void install_list_commands(engine::CommandRegistry& registry) { install_rows(registry, kRows); }

}  // namespace inkwright::commands::lists
