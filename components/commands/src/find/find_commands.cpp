// Find and replace over the story of the selection, with the options kept in
// the session between commands; Go To and Go Back.
#include <algorithm>

#include <doc/controls.h>
#include <doc/inline_object.h>
#include <doc/paragraph.h>
#include <doc/perm_bookmarks.h>
#include <doc/range_edit.h>
#include <doc/story.h>
#include <commands/find_pattern.h>
#include <engine/edit_primitives.h>

#include "../support.h"

namespace inkwright::commands {

namespace {

using engine::CommandResult;
using engine::Session;

constexpr std::size_t kListedMatches = 200;

void apply_find_options(Session& session, const base::JsonValue& args) {
  session.find.highlights.reset();
  if (!args.is_object()) return;
  if (auto text = string_arg(args, "text")) session.find.find_text = *text;
  if (!session.find.options.is_object()) session.find.options = base::JsonValue::object();
  for (std::string_view key : {"matchCase", "wholeWord", "regex", "wildcards", "special", "matchPrefix", "matchSuffix",
                               "ignorePunct", "ignoreSpace"}) {
    const base::JsonValue* value = member(args, key);
    if (value && value->is_bool()) session.find.options.as_object()->insert_or_assign(std::string(key), *value->as_bool());
  }
  if (auto with = string_arg(args, "with")) session.find.replace_text = *with;
}

base::JsonValue range_json(const doc::Selection& range) {
  return object({{"end", engine::pos_to_json(range.focus)}, {"start", engine::pos_to_json(range.anchor)}});
}

base::JsonValue listed(const std::vector<doc::Selection>& matches) {
  base::JsonArray list;
  for (std::size_t i = 0; i < matches.size() && i < kListedMatches; ++i) list.push_back(range_json(matches[i]));
  return base::JsonValue(std::move(list));
}

std::vector<doc::Selection> ranges_of(const std::vector<FindMatch>& matches) {
  std::vector<doc::Selection> ranges;
  ranges.reserve(matches.size());
  for (const auto& match : matches) ranges.push_back(doc::Selection{match.start, match.end});
  return ranges;
}

CommandResult find(Session& session, const base::JsonValue& args) {
  apply_find_options(session, args);
  if (!string_arg(args, "text")) {
    session.view.nav_pane = true;
    session_request_ui(session, object({{"focus", "navSearch"}}));
    return object({{"count", session.find.matches.size()}});
  }
  auto found = find_in_story(session, session.selection.focus.story, false);
  if (!found) return std::unexpected(found.error());
  session.find.matches = ranges_of(*found);
  const auto& matches = session.find.matches;
  auto it = std::ranges::find_if(matches, [&](const doc::Selection& m) { return m.anchor >= session.selection.focus; });
  session.find.current = it == matches.end() ? 0 : static_cast<std::size_t>(it - matches.begin());
  if (!matches.empty()) session.selection = matches[session.find.current];
  return object({{"count", matches.size()}, {"matches", listed(matches)}});
}

CommandResult advanced_find(Session& session, const base::JsonValue& args) {
  if (!string_arg(args, "text") && !member(args, "highlight")) {
    session_request_ui(session, object({{"open", "find"}}));
    return object({{"count", session.find.matches.size()}});
  }
  apply_find_options(session, args);
  const std::string in = string_arg(args, "in").value_or("main");
  doc::StoryRef story = doc::StoryRef::body();
  std::optional<std::pair<doc::Pos, doc::Pos>> within;
  if (in == "selection") {
    if (session.selection.is_caret()) return bad("`in: selection` needs a selection");
    within = engine::selection_bounds(session);
    story = within->first.story;
  } else if (in != "main") {
    return bad("`in` is main or selection, not `" + in + "`");
  }
  auto found = find_in_story(session, story, false);
  if (!found) return std::unexpected(found.error());
  if (const base::JsonValue* highlight = member(args, "highlight"); highlight && highlight->is_bool()) {
    session.find.highlight_all = *highlight->as_bool();
    session.find.highlights.reset();
  }
  std::vector<doc::Selection> matches = ranges_of(*found);
  if (within)
    std::erase_if(matches, [&](const doc::Selection& m) { return m.anchor < within->first || m.focus > within->second; });
  session.find.matches = std::move(matches);
  session.find.current = 0;
  return object({{"count", session.find.matches.size()},
                 {"highlight", session.find.highlight_all},
                 {"matches", listed(session.find.matches)}});
}

CommandResult find_step(Session& session, int direction) {
  auto found = find_in_story(session, session.selection.focus.story, false);
  if (!found) return std::unexpected(found.error());
  session.find.matches = ranges_of(*found);
  const auto& matches = session.find.matches;
  if (matches.empty()) return failed("no matches");
  auto [start, end] = engine::selection_bounds(session);
  std::size_t index = 0;
  if (direction > 0) {
    auto it = std::ranges::find_if(matches, [&](const doc::Selection& m) { return m.anchor >= end; });
    index = it == matches.end() ? 0 : static_cast<std::size_t>(it - matches.begin());
  } else {
    index = matches.size() - 1;
    for (std::size_t k = matches.size(); k-- > 0;) {
      if (matches[k].focus <= start) {
        index = k;
        break;
      }
    }
  }
  session.find.current = index;
  session.selection = matches[index];
  return object({{"count", matches.size()}, {"index", index}});
}

CommandResult find_next(Session& session, const base::JsonValue& args) {
  apply_find_options(session, args);
  return find_step(session, 1);
}

CommandResult find_previous(Session& session, const base::JsonValue& args) {
  apply_find_options(session, args);
  return find_step(session, -1);
}

CommandResult replace(Session& session, const base::JsonValue& args) {
  if (!string_arg(args, "text") && session.find.find_text.empty()) return bad("`text` (string) is required");
  apply_find_options(session, args);
  auto found = find_in_story(session, session.selection.focus.story, true);
  if (!found) return std::unexpected(found.error());
  auto [start, end] = engine::selection_bounds(session);
  for (const FindMatch& match : *found) {
    if (match.start == start && match.end == end) {
      if (auto inserted = engine::insert_text_at_selection(session, match.replacement.value_or(""), false); !inserted)
        return std::unexpected(inserted.error());
      break;
    }
  }
  (void)find_step(session, 1);
  auto remaining = find_in_story(session, session.selection.focus.story, false);
  return object({{"remaining", remaining ? remaining->size() : 0}});
}

std::expected<void, engine::CommandError> replace_one(Session& session, const FindMatch& match) {
  const std::string& text = *match.replacement;
  if (session.document.settings.trackChanges) {
    session.selection = doc::Selection{match.start, match.end};
    if (auto inserted = engine::insert_text_at_selection(session, text, false); !inserted)
      return std::unexpected(inserted.error());
    return {};
  }
  doc::CharProps props;
  if (const doc::Paragraph* para = paragraph_of(session, match.start))
    props = match.start.off < para->text.size() ? doc::para_props_at(*para, match.start.off) : para->mark;
  props.sym_font.reset();
  auto deleted = doc::delete_range(session.document, match.start, match.end);
  if (!deleted) return std::unexpected(engine::cmd_error_from_edit(deleted.error()));
  doc::Pos pos = *deleted;
  std::size_t from = 0;
  bool first = true;
  while (true) {
    std::size_t cut = text.find_first_of('\r', from);
    const std::size_t para_sep = text.find("\u2029", from);
    std::size_t sep_len = 1;
    if (para_sep != std::string::npos && (cut == std::string::npos || para_sep < cut)) cut = para_sep, sep_len = 3;
    const std::string_view piece = std::string_view(text).substr(from, cut == std::string::npos ? std::string::npos : cut - from);
    if (!first) {
      auto split = doc::split_paragraph(session.document, pos);
      if (!split) return std::unexpected(engine::cmd_error_from_edit(split.error()));
      pos = *split;
    }
    first = false;
    if (!piece.empty()) {
      auto inserted = doc::insert_text_at(session.document, pos, piece, props);
      if (!inserted) return std::unexpected(engine::cmd_error_from_edit(inserted.error()));
      pos = *inserted;
    }
    if (cut == std::string::npos) break;
    from = cut + sep_len;
  }
  return {};
}

// Replacing must not remove a control that can't be deleted, nor change the
// contents of one whose contents can't be edited.
std::optional<std::string> content_control_lock_error(const Session& session, const doc::StoryRef& story,
                                                      const std::vector<FindMatch>& matches) {
  const auto controls = doc::story_content_controls(session.document, story);
  for (const FindMatch& match : matches) {
    if (match.start.story != story) continue;
    for (const auto& span : controls) {
      const doc::Pos end_marker_end{span.end.story, span.end.path, span.end.off + 3};
      const doc::Pos inside_from{span.start.story, span.start.path, span.start.off + 3};
      if (!(match.start < span.end)) continue;
      const bool whole = match.start <= span.start && match.end >= end_marker_end;
      const bool inside = match.end > inside_from;
      const auto lock = span.control.lock;
      if (whole && (lock == doc::ControlLock::SdtLocked || lock == doc::ControlLock::SdtContentLocked))
        return "This content control can't be deleted.";
      if (inside && (lock == doc::ControlLock::ContentLocked || lock == doc::ControlLock::SdtContentLocked))
        return "The contents of this content control can't be edited.";
    }
  }
  return std::nullopt;
}

CommandResult replace_all(Session& session, const base::JsonValue& args) {
  if (!string_arg(args, "text") && session.find.find_text.empty()) return bad("`text` (string) is required");
  apply_find_options(session, args);
  const doc::StoryRef story = session.selection.focus.story;
  auto found = find_in_story(session, story, true);
  if (!found) return std::unexpected(found.error());
  if (auto locked = content_control_lock_error(session, story, *found)) {
    session.notice = *locked;
    return failed(*locked);
  }
  const doc::Selection before = session.selection;
  for (auto it = found->rbegin(); it != found->rend(); ++it)
    if (auto replaced = replace_one(session, *it); !replaced) return std::unexpected(replaced.error());
  session.selection = doc::Selection{doc::clamp_position(session.document, before.anchor),
                                     doc::clamp_position(session.document, before.focus)};
  session.notice = "All done. We made " + std::to_string(found->size()) + " replacements.";
  return object({{"replaced", found->size()}});
}

CommandResult find_replace(Session& session, const base::JsonValue& args) {
  const std::string tab = string_arg(args, "tab").value_or("replace");
  if (tab != "find" && tab != "replace" && tab != "goto") return bad("`tab` is find, replace or goto, not `" + tab + "`");
  session_request_ui(session, object({{"open", tab}}));
  return object({{"open", tab}});
}

// The text of a body bookmark: from just after its start marker to its end
// marker of the same name.
std::optional<doc::Selection> bookmark_range(const Session& session, std::string_view name) {
  for (const doc::BookmarkEntry& entry : doc::story_bookmarks(session.document)) {
    if (entry.name != name) continue;
    const doc::Pos start{entry.pos.story, entry.pos.path, entry.pos.off + 3};
    bool reached = false;
    for (const doc::Path& path : doc::story_paragraph_paths(session.document, entry.pos.story)) {
      if (path == entry.pos.path) reached = true;
      if (!reached) continue;
      const doc::Paragraph* para = doc::paragraph_at(session.document, entry.pos.story, path);
      if (!para) continue;
      for (std::uint64_t off : doc::object_char_offsets(para->text)) {
        const doc::Pos here{entry.pos.story, path, off};
        if (here < start) continue;
        const doc::InlineObject* object = doc::para_object_at(*para, off);
        const auto* end = object ? std::get_if<doc::InlineObject::BookmarkEnd>(&object->v) : nullptr;
        if (end && end->name == name) return doc::Selection{start, here};
      }
    }
    return doc::Selection::caret(start);
  }
  return std::nullopt;
}

// Pages come from the layout; until pages are laid out a page jump leaves the
// caret where it is.
CommandResult go_to_page(Session& session) {
  session_request_ui(session, object({{"scrollTo", "caret"}}));
  return engine::selection_result(session);
}

CommandResult go_to(Session& session, const base::JsonValue& args) {
  if (const base::JsonValue* by = member(args, "pageBy"); by && by->is_integer()) return go_to_page(session);
  if (count_arg(args, "page")) return go_to_page(session);
  if (auto name = string_arg(args, "bookmark")) {
    if (*name == "_top") {
      session.selection = doc::Selection::caret(doc::Pos{doc::StoryRef::body(), {0}, 0});
      return engine::selection_result(session);
    }
    auto range = bookmark_range(session, *name);
    if (!range) return failed("no bookmark `" + *name + "`");
    session.selection = *range;
    return engine::selection_result(session);
  }
  if (auto number = count_arg(args, "paragraph")) {
    const std::vector<doc::Path> paths = doc::story_paragraph_paths(session.document, doc::StoryRef::body());
    const std::uint64_t index = *number == 0 ? 0 : *number - 1;
    if (index < paths.size()) session.selection = doc::Selection::caret(doc::Pos{doc::StoryRef::body(), paths[index], 0});
    return engine::selection_result(session);
  }
  session_request_ui(session, object({{"open", "goto"}}));
  return engine::selection_result(session);
}

// The recorded edit places from the newest to the oldest, then round again,
// skipping the place the caret is at.
CommandResult go_back(Session& session, const base::JsonValue&) {
  const auto& history = session.edit_positions;
  if (history.empty()) return failed("no edits to go back to yet");
  const std::size_t n = history.size();
  std::optional<doc::Pos> chosen;
  for (std::size_t step = 0; step < n && !chosen; ++step) {
    const doc::Pos candidate = history[n - 1 - (session.go_back_index++ % n)];
    const doc::Pos& focus = session.selection.focus;
    if (candidate.story != focus.story || candidate.path != focus.path || candidate.off != focus.off) chosen = candidate;
  }
  session.selection = doc::Selection::caret(doc::clamp_position(session.document, chosen.value_or(history.back())));
  session.goal_x.reset();
  return engine::selection_result(session);
}

constexpr HandlerRow kRows[] = {
    {"edit.find", &find},
    {"edit.advancedFind", &advanced_find},
    {"edit.findNext", &find_next},
    {"edit.findPrevious", &find_previous},
    {"edit.replace", &replace},
    {"edit.findReplace", &find_replace},
    {"edit.replaceAll", &replace_all},
    {"edit.goto", &go_to},
    {"edit.goBack", &go_back},
};

}  // namespace

void install_find_command_handlers(engine::CommandRegistry& registry) { install_rows(registry, kRows); }

}  // namespace inkwright::commands
