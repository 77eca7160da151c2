// `text.insert`: selection handling, overtype, smart quotes, then the
// AutoFormat rules after a space, each automatic change left as its own undo
// step so that one undo takes back only the change.
#include "typing.h"

#include <doc/list_presets.h>
#include <doc/numbering_ops.h>
#include <doc/story.h>
#include <doc/style_resolution.h>
#include <engine/edit_primitives.h>
#include <engine/undo.h>

#include "../support.h"

namespace inkwright::commands {

namespace {

bool is_white_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

bool opens_quote(char32_t c) {
  static constexpr std::u32string_view kOpeners = U"([{<\u2014\u2013\u00AB\u2039\u201E\u201A";
  return is_white_space(c) || kOpeners.find(c) != std::u32string_view::npos;
}

bool is_trigger(std::string_view text) { return text.size() == 1 && std::string_view(" ,.;:!?").find(text[0]) != std::string_view::npos; }

// Overtype takes as many following characters as were typed, never an object.
void apply_overtype(engine::Session& session, std::string_view text) {
  if (text.find_first_of("\r\n\v") != std::string_view::npos || text.find("\u2029") != std::string_view::npos) return;
  const doc::Paragraph* para = paragraph_of(session, session.selection.focus);
  if (!para) return;
  const std::uint64_t off = session.selection.focus.off;
  if (!on_boundary(para->text, off)) return;
  std::size_t n = 0;
  for (std::size_t i = 0; i < text.size(); i += decode_at(text, i).second) ++n;
  std::uint64_t end = off;
  for (std::size_t k = 0; k < n && end < para->text.size(); ++k) {
    auto [c, len] = decode_at(para->text, end);
    if (c == 0xFFFC) break;
    end += len;
  }
  if (end > off) session.selection.anchor = doc::Pos{session.selection.focus.story, session.selection.focus.path, end};
}

std::optional<std::string> smart_quote(const engine::Session& session, std::string_view text) {
  if (text != "\"" && text != "'") return std::nullopt;
  const auto& prefs = session.prefs.autocorrect;
  if (!prefs.enabled || !prefs.smart_quotes) return std::nullopt;
  const doc::Paragraph* para = paragraph_of(session, session.selection.focus);
  if (!para) return std::nullopt;
  const std::uint64_t o = session.selection.focus.off;
  bool opening = false;
  if (o == 0) {
    opening = true;
  } else {
    if (o > para->text.size() || !on_boundary(para->text, o)) return std::nullopt;
    const char32_t p = decode_before(para->text, o).first;
    opening = opens_quote(p) || (text == "\"" && p == 0x2018) || (text == "'" && p == 0x201C);
  }
  if (text == "\"") return opening ? "\u201C" : "\u201D";
  return opening ? "\u2018" : "\u2019";
}

struct ListPrefix {
  std::string_view text;
  doc::ListPreset preset;
  bool bullet;
};

const ListPrefix* list_prefix(std::string_view before) {
  using K = doc::ListPresetKind;
  static const ListPrefix kPrefixes[] = {
      {"* ", {K::Bullet, 0}, true},         {"- ", {K::CustomBullet, U'-'}, true},
      {"> ", {K::CustomBullet, 0x27A2}, true}, {"-> ", {K::CustomBullet, 0x2794}, true},
      {"=> ", {K::CustomBullet, 0x21E8}, true}, {"1. ", {K::Numbered, 0}, false},
      {"1) ", {K::NumberedParen, 0}, false}, {"a. ", {K::LowerLetterDot, 0}, false},
      {"a) ", {K::LowerLetter, 0}, false},   {"A. ", {K::UpperLetter, 0}, false},
      {"i. ", {K::LowerRoman, 0}, false},    {"I. ", {K::Outline, 0}, false},
  };
  for (const auto& prefix : kPrefixes)
    if (prefix.text == before) return &prefix;
  return nullptr;
}

// A bullet list already made from the same preset is shared; numbering always
// starts a new list.
std::expected<std::uint32_t, engine::CommandError> list_for(doc::Document& document, const ListPrefix& prefix) {
  if (prefix.bullet) {
    const auto wanted = doc::list_preset_levels(prefix.preset, 0, 1);
    for (const doc::Num& instance : document.numbering.nums) {
      const std::uint32_t id = instance.id;
      const doc::Level* level = doc::label_level(document.numbering, id, 0);
      if (level && !wanted.empty() && *level == wanted.front()) return id;
    }
  }
  auto added = doc::add_list_from_preset(document.numbering, prefix.preset);
  if (!added) return std::unexpected(engine::cmd_error_from_edit(added.error()));
  return *added;
}

std::expected<bool, engine::CommandError> automatic_list(engine::Session& session) {
  const auto& prefs = session.prefs.autocorrect;
  const doc::Pos focus = session.selection.focus;
  const doc::Paragraph* para = paragraph_of(session, focus);
  if (!para) return false;
  const auto effective = doc::resolve_para_props(session.document.styles, para->props, nullptr);
  if (effective.numbering && effective.numbering->num != 0) return false;
  const std::uint64_t o = focus.off;
  if ((o != 2 && o != 3) || o > para->text.size() || !on_boundary(para->text, o)) return false;
  const ListPrefix* prefix = list_prefix(std::string_view(para->text).substr(0, o));
  if (!prefix || !(prefix->bullet ? prefs.bullets : prefs.numbering)) return false;
  auto list = list_for(session.document, *prefix);
  if (!list) return std::unexpected(list.error());
  auto located = doc::locate_paragraph(session.document, focus.story, focus.path);
  if (!located) return std::unexpected(engine::cmd_error_from_edit(located.error()));
  doc::Paragraph& target = **located;
  if (auto deleted = doc::para_delete_range(target, 0, o); !deleted)
    return std::unexpected(engine::cmd_error_from_edit(deleted.error()));
  target.props.numbering = doc::NumRef{*list, 0};
  if (!target.props.style || *target.props.style == "Normal") target.props.style = "ListParagraph";
  target.rev = doc::next_rev();
  session.selection = doc::Selection::caret(doc::Pos{focus.story, focus.path, 0});
  return true;
}

std::string_view trim_trailing_white(std::string_view text) {
  while (!text.empty()) {
    auto [c, len] = decode_before(text, text.size());
    if (!is_white_space(c)) break;
    text.remove_suffix(len);
  }
  return text;
}

std::expected<void, engine::CommandError> dash_rule(engine::Session& session) {
  const doc::Pos focus = session.selection.focus;
  const doc::Paragraph* para = paragraph_of(session, focus);
  if (!para) return {};
  const std::uint64_t o = focus.off;
  if (o == 0 || o > para->text.size() || !on_boundary(para->text, o) || para->text[o - 1] != ' ') return {};
  const std::string_view t = trim_trailing_white(std::string_view(para->text).substr(0, o));
  std::uint64_t at = 0, len = 0, caret = 0;
  std::string_view dash;
  if (auto k = t.rfind(" -- "); k != std::string_view::npos && k + 4 < t.size() &&
                                t.substr(k + 4).find(' ') == std::string_view::npos) {
    at = k + 1, len = 2, dash = "\u2013", caret = o + 1;
  } else if (auto k2 = t.rfind(" - "); k2 != std::string_view::npos &&
                                       t.substr(k2 + 3).find(' ') == std::string_view::npos) {
    at = k2 + 1, len = 1, dash = "\u2013", caret = o + 2;
  } else if (auto k3 = t.rfind("--"); k3 != std::string_view::npos && k3 > 0 && t[k3 - 1] != ' ') {
    at = k3, len = 2, dash = "\u2014", caret = o + 1;
  } else {
    return {};
  }
  auto located = doc::locate_paragraph(session.document, focus.story, focus.path);
  if (!located) return std::unexpected(engine::cmd_error_from_edit(located.error()));
  doc::Paragraph& target = **located;
  doc::CharProps props = doc::para_props_at(target, at);
  props.sym_font.reset();
  if (auto deleted = doc::para_delete_range(target, at, at + len); !deleted)
    return std::unexpected(engine::cmd_error_from_edit(deleted.error()));
  if (auto inserted = doc::para_insert_text(target, at, dash, props); !inserted)
    return std::unexpected(engine::cmd_error_from_edit(inserted.error()));
  target.rev = doc::next_rev();
  session.selection = doc::Selection::caret(doc::Pos{focus.story, focus.path, caret});
  return {};
}

// The state just after the keystroke, kept so an automatic change can be
// undone on its own.
struct Backup {
  doc::StoryRef story;
  doc::Path path;
  doc::Paragraph paragraph;
  doc::Selection selection;
};

void push_autoformat_step(engine::Session& session, Backup backup) {
  const doc::Paragraph* now = doc::paragraph_at(session.document, backup.story, backup.path);
  if (now && *now == backup.paragraph) return;
  doc::Document copy = session.document;
  auto located = doc::locate_paragraph(copy, backup.story, backup.path);
  if (!located) return;
  **located = std::move(backup.paragraph);
  (*located)->rev = doc::next_rev();
  engine::session_push_undo_state(session, "AutoFormat", std::move(copy), backup.selection);
}

}  // namespace

engine::CommandResult type_plain(engine::Session& session, std::string_view text) {
  if (auto inserted = engine::insert_text_at_selection(session, text, true); !inserted)
    return std::unexpected(inserted.error());
  return engine::selection_result(session);
}

engine::CommandResult text_insert(engine::Session& session, const base::JsonValue& args) {
  auto text = required_string(args, "text");
  if (!text) return std::unexpected(text.error());
  const bool autoformat = !flag(args, "raw");
  if (!session.selection.is_caret()) {
    if (!session.prefs.typing_replaces_selection) {
      auto [start, end] = engine::selection_bounds(session);
      session.selection = doc::Selection::caret(start);
    }
  } else if (session.prefs.overtype) {
    apply_overtype(session, *text);
  }
  std::string typed = *text;
  if (autoformat)
    if (auto quote = smart_quote(session, *text)) typed = *quote;
  if (auto inserted = engine::insert_text_at_selection(session, typed, true); !inserted)
    return std::unexpected(inserted.error());
  if (!autoformat || !is_trigger(*text)) return engine::selection_result(session);

  // Only the list prefixes (caret at 2 or 3) and hyphens before the caret can
  // make a rule apply; otherwise the paragraph is not copied.
  const doc::Paragraph* at_focus = paragraph_of(session, session.selection.focus);
  const std::uint64_t o = session.selection.focus.off;
  if (!at_focus || (o > 3 && std::string_view(at_focus->text).substr(0, o).find('-') == std::string_view::npos))
    return engine::selection_result(session);
  std::optional<Backup> backup =
      Backup{session.selection.focus.story, session.selection.focus.path, *at_focus, session.selection};
  const auto& prefs = session.prefs.autocorrect;
  bool listed = false;
  if (*text == " " && prefs.enabled) {
    auto applied = automatic_list(session);
    if (!applied) return std::unexpected(applied.error());
    listed = *applied;
  }
  if (!listed && *text == " " && prefs.enabled && prefs.dashes) {
    if (auto dashed = dash_rule(session); !dashed) {
      session.last_autocorrect.reset();
      return std::unexpected(dashed.error());
    }
  }
  if (backup) push_autoformat_step(session, std::move(*backup));
  return engine::selection_result(session);
}

}  // namespace inkwright::commands
