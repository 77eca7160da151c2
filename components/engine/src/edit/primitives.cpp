// Editing primitives for command handlers: typing, deleting and splitting at
// the selection, tracked changes and the readers of position arguments.
#include <engine/edit_primitives.h>

#include <algorithm>
#include <chrono>

#include <base/unicode.h>
#include <doc/fragments.h>
#include <doc/range_edit.h>
#include <doc/story.h>
#include <doc/style_resolution.h>
#include <doc/walks.h>
#include <engine/selection_ranges.h>

#include "../dispatch/neighbour_services.h"

namespace inkwright::engine {

namespace {

bool is_letter(char32_t c) { return (c < 0x80 && std::isalpha(static_cast<int>(c))) || (c >= 0xAA && base::is_alphabetic(c)); }

// Decoded one character at a time: typing calls these for every keystroke on
// paragraphs of any length, and most answer within the first few characters.
bool has_letter(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const base::Utf8Char c = base::decode_utf8(text, i);
    if (is_letter(c.code_point)) return true;
    i += c.length;
  }
  return false;
}

bool is_rtl_letter(char32_t c) {
  return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF) ||
         (c >= 0x10800 && c <= 0x10FFF) || (c >= 0x1E800 && c <= 0x1EFFF);
}

bool starts_right_to_left(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const base::Utf8Char ch = base::decode_utf8(text, i);
    const char32_t c = ch.code_point;
    if (c == 0x200E) return false;
    if (c == 0x200F) return true;
    if (is_letter(c)) return is_rtl_letter(c);
    i += ch.length;
  }
  return false;
}

// Whether typing into the paragraph may give it a direction: nothing sets
// `bidi` and it holds no letter yet.
bool takes_direction_from_text(const doc::Document& document, const doc::Paragraph& para) {
  if (para.props.bidi || has_letter(para.text) || document.styles.defaultPara.bidi) return false;
  std::string_view style = para.props.style ? std::string_view(*para.props.style) : std::string_view("Normal");
  for (const doc::Style* s : doc::style_chain(document.styles, style))
    if (s->para.bidi) return false;
  return true;
}

// The list a paragraph belongs to: its own numbering, else its style chain's.
std::optional<doc::NumRef> list_membership(const doc::Document& document, const doc::Paragraph& para) {
  if (para.props.numbering) return para.props.numbering;
  if (!para.props.style) return std::nullopt;
  std::optional<doc::NumRef> found;
  for (const doc::Style* s : doc::style_chain(document.styles, *para.props.style))
    if (s->para.numbering) found = s->para.numbering;
  return found;
}

bool own_insertion(const Session& session, const std::optional<std::uint32_t>& ins) {
  return ins && *ins < session.document.revisions.size() &&
         session.document.revisions[*ins].author == session.author;
}

std::vector<std::string_view> split_at_paragraph_breaks(std::string_view text) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '\r') {
      pieces.push_back(text.substr(start, i - start));
      start = i + 1;
      i += 1;
    } else if (text.compare(i, 3, "\xE2\x80\xA9") == 0) {
      pieces.push_back(text.substr(start, i - start));
      start = i + 3;
      i += 3;
    } else {
      ++i;
    }
  }
  pieces.push_back(text.substr(start));
  return pieces;
}

}  // namespace

base::JsonValue pos_to_json(const doc::Pos& pos) {
  base::JsonValue story = pos.story.is_body() ? base::JsonValue("body") : base::JsonValue::object();
  if (!pos.story.is_body()) story.set("part", *pos.story.part);
  base::JsonValue path = base::JsonValue::array();
  for (auto index : pos.path) path.push_back(index);
  base::JsonValue value = base::JsonValue::object();
  value.set("story", std::move(story));
  value.set("path", std::move(path));
  value.set("off", pos.off);
  return value;
}

base::JsonValue selection_result(const Session& session) {
  base::JsonValue value = base::JsonValue::object();
  value.set("anchor", pos_to_json(session.selection.anchor));
  value.set("focus", pos_to_json(session.selection.focus));
  return value;
}

std::optional<doc::StoryRef> parse_story_ref(const base::JsonValue& value) {
  if (const auto* text = value.as_string()) {
    if (*text == "body") return doc::StoryRef::body();
    return std::nullopt;
  }
  if (const auto* part = value.find("part")) {
    auto id = part->as_u64();
    if (id && *id <= UINT32_MAX) return doc::StoryRef::of_part(static_cast<std::uint32_t>(*id));
  }
  return std::nullopt;
}

std::optional<doc::Pos> parse_pos_arg(const base::JsonValue& value) {
  const base::JsonValue* story = nullptr;
  const base::JsonValue* path = nullptr;
  const base::JsonValue* off = nullptr;
  if (value.is_object()) {
    story = value.find("story");
    path = value.find("path");
    off = value.find("off");
  } else if (const auto* items = value.as_array(); items && items->size() == 3) {
    story = &(*items)[0];
    path = &(*items)[1];
    off = &(*items)[2];
  }
  if (story && path && off) {
    auto ref = parse_story_ref(*story);
    auto offset = off->as_u64();
    const auto* steps = path->as_array();
    if (ref && offset && steps) {
      doc::Pos pos{*ref, {}, *offset};
      bool ok = true;
      for (const auto& step : *steps) {
        auto index = step.as_u64();
        if (!index || *index > UINT32_MAX) {
          ok = false;
          break;
        }
        pos.path.push_back(static_cast<std::uint32_t>(*index));
      }
      if (ok) return pos;
    }
    return std::nullopt;
  }
  if (const auto* block = value.find("block")) {
    auto index = block->as_u64();
    // A block index beyond 32 bits names no paragraph.
    if (!index || *index > UINT32_MAX) return std::nullopt;
    std::uint64_t offset = 0;
    if (const auto* o = value.find("off"))
      if (auto n = o->as_u64()) offset = *n;
    return doc::Pos{doc::StoryRef::body(), {static_cast<std::uint32_t>(*index)}, offset};
  }
  return std::nullopt;
}

doc::StoryRef parse_story_arg(const Session& session, const base::JsonValue& args) {
  if (const auto* story = args.find("story"))
    if (auto ref = parse_story_ref(*story)) return *ref;
  return session.selection.focus.story;
}

std::pair<doc::Pos, doc::Pos> selection_bounds(const Session& session) {
  return doc::order_positions(session.selection.anchor, session.selection.focus);
}

doc::CharProps insertion_char_props(const Session& session) {
  auto [start, end] = selection_bounds(session);
  const doc::Paragraph* para = doc::paragraph_at(session.document, start.story, start.path);
  doc::CharProps props;
  if (!para || session.pending_format || session.selection.is_caret() || start.off >= para->text.size()) {
    // The caret formatting: what was chosen at the caret, else the formatting
    // in force before it.
    if (session.pending_format)
      props = *session.pending_format;
    else if (para)
      props = doc::char_props_drop_hyperlink(doc::para_props_at(*para, start.off));
  } else {
    std::uint64_t at = 0;
    const doc::CharProps* found = &para->mark;
    for (const auto& run : para->runs) {
      if (start.off < at + run.len) {
        found = &run.props;
        break;
      }
      at += run.len;
    }
    props = found->link ? doc::char_props_drop_hyperlink(*found) : *found;
    if (props.style && (*props.style == "FootnoteReference" || *props.style == "EndnoteReference")) props.style.reset();
  }
  props.rtl.reset();
  return props;
}

std::string format_utc_timestamp(std::uint64_t seconds) {
  using namespace std::chrono;
  const auto days = static_cast<std::int64_t>(seconds / 86400);
  const auto rest = seconds % 86400;
  const year_month_day date{sys_days{std::chrono::days{days}}};
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02u:%02u:%02uZ", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<unsigned>(rest / 3600), static_cast<unsigned>(rest / 60 % 60),
                static_cast<unsigned>(rest % 60));
  return buffer;
}

std::string now_utc_timestamp() {
  auto now = std::chrono::system_clock::now().time_since_epoch();
  auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now).count();
  return format_utc_timestamp(seconds < 0 ? 0 : static_cast<std::uint64_t>(seconds));
}

std::uint32_t revision_for_author(Session& session, doc::RevisionKind kind) {
  std::string date = now_utc_timestamp();
  auto& revisions = session.document.revisions;
  std::optional<std::uint32_t> cut = session.pending_cut ? std::optional(session.pending_cut->revision) : std::nullopt;
  for (std::size_t i = revisions.size(); i-- > 0;) {
    if (cut && *cut == i) continue;
    const auto& r = revisions[i];
    if (r.kind == kind && r.author == session.author && r.date == date && !r.move_name)
      return static_cast<std::uint32_t>(i);
  }
  revisions.push_back(doc::Revision{kind, session.author, std::move(date), std::nullopt});
  return static_cast<std::uint32_t>(revisions.size() - 1);
}

bool next_block_is_paragraph(const Session& session, const doc::StoryRef& story, const doc::Path& path) {
  if (path.empty()) return false;
  doc::Path next = path;
  ++next.back();
  return doc::paragraph_at(session.document, story, next) != nullptr;
}

std::expected<bool, CommandError> merge_with_next_paragraph(Session& session, const doc::StoryRef& story,
                                                            const doc::Path& path) {
  if (path.empty()) return false;
  doc::Path next_path = path;
  ++next_path.back();
  const doc::Paragraph* next = doc::paragraph_at(session.document, story, next_path);
  const doc::Paragraph* here = doc::paragraph_at(session.document, story, path);
  if (!next || !here) return false;
  auto ins = next->mark.ins;
  auto del = next->mark.del;
  auto deleted = doc::delete_range(session.document, doc::Pos{story, path, here->text.size()}, doc::Pos{story, next_path, 0});
  if (!deleted) return std::unexpected(cmd_error_from_edit(deleted.error()));
  auto joined = doc::locate_paragraph(session.document, story, path);
  if (!joined) return std::unexpected(cmd_error_from_edit(joined.error()));
  (*joined)->mark.ins = ins;
  (*joined)->mark.del = del;
  (*joined)->rev = doc::next_rev();
  return true;
}

std::expected<doc::Pos, CommandError> delete_range_tracked(Session& session, const doc::Pos& start,
                                                           const doc::Pos& end, std::uint32_t revision) {
  auto paths = doc::paragraph_paths_in_range(session.document, start, end);
  for (std::size_t k = paths.size(); k-- > 0;) {
    const doc::Path& path = paths[k];
    const doc::Paragraph* view = doc::paragraph_at(session.document, start.story, path);
    if (!view) continue;
    std::uint64_t from = path == start.path ? start.off : 0;
    std::uint64_t to = path == end.path ? std::min<std::uint64_t>(end.off, view->text.size()) : view->text.size();
    struct Piece {
      std::uint64_t a, b;
      bool own;
    };
    std::vector<Piece> pieces;
    std::uint64_t s = 0;
    for (const auto& run : view->runs) {
      std::uint64_t e = s + run.len;
      std::uint64_t a = std::max(s, from), b = std::min(e, to);
      if (a < b && !run.props.del) pieces.push_back({a, b, own_insertion(session, run.props.ins)});
      s = e;
    }
    if (!pieces.empty()) {
      auto para = doc::locate_paragraph(session.document, start.story, path);
      if (!para) return std::unexpected(cmd_error_from_edit(para.error()));
      for (std::size_t i = pieces.size(); i-- > 0;) {
        const Piece& piece = pieces[i];
        doc::EditResult<void> done =
            piece.own ? doc::para_delete_range(**para, piece.a, piece.b)
                      : doc::para_format_range_with(**para, piece.a, piece.b,
                                                    [revision](doc::CharProps& props) { props.del = revision; });
        if (!done) return std::unexpected(cmd_error_from_edit(done.error()));
      }
    }
    if (path == end.path) continue;
    const doc::Paragraph* now = doc::paragraph_at(session.document, start.story, path);
    if (!now || !next_block_is_paragraph(session, start.story, path) || now->mark.del) continue;
    if (own_insertion(session, now->mark.ins)) {
      auto merged = merge_with_next_paragraph(session, start.story, path);
      if (!merged) return std::unexpected(std::move(merged.error()));
    } else {
      auto para = doc::locate_paragraph(session.document, start.story, path);
      if (!para) return std::unexpected(cmd_error_from_edit(para.error()));
      (*para)->mark.del = revision;
      (*para)->rev = doc::next_rev();
    }
  }
  return start;
}

std::expected<doc::Pos, CommandError> delete_selection(Session& session) {
  auto [start, end] = selection_bounds(session);
  if (start == end) return start;
  if (auto refused = content_control_delete_guard(session, start, end)) return std::unexpected(std::move(*refused));
  std::expected<doc::Pos, CommandError> result;
  if (session.document.settings.trackChanges) {
    auto revision = revision_for_author(session, doc::RevisionKind::Delete);
    result = delete_range_tracked(session, start, end, revision);
  } else {
    auto deleted = doc::delete_range(session.document, start, end);
    if (!deleted) return std::unexpected(cmd_error_from_edit(deleted.error()));
    result = *deleted;
  }
  if (result) session.selection = doc::Selection::caret(*result);
  return result;
}

void end_list_paragraph(doc::Paragraph& para) {
  if (para.props.style && *para.props.style == "ListParagraph") {
    para.props.style.reset();
    para.props.numbering.reset();
  } else {
    para.props.numbering = doc::NumRef{0, 0};
  }
  para.props.indent_left.reset();
  para.props.indent_first.reset();
  para.props.indent_left_chars.reset();
  para.props.indent_first_chars.reset();
  para.rev = doc::next_rev();
}

std::expected<doc::Pos, CommandError> split_paragraph_at(Session& session, const doc::Pos& pos,
                                                         bool end_list_on_empty) {
  const doc::Paragraph* view = doc::paragraph_at(session.document, pos.story, pos.path);
  if (!view) return std::unexpected(CommandError::failed("no paragraph at caret"));
  auto list = list_membership(session.document, *view);
  if (end_list_on_empty && list && list->num != 0 && view->text.empty()) {
    auto para = doc::locate_paragraph(session.document, pos.story, pos.path);
    if (!para) return std::unexpected(cmd_error_from_edit(para.error()));
    if (list->level >= 1) {
      (*para)->props.numbering = doc::NumRef{list->num, static_cast<std::uint8_t>(list->level - 1)};
      (*para)->rev = doc::next_rev();
    } else {
      end_list_paragraph(**para);
    }
    return pos;
  }
  auto mark_ins = view->mark.ins;
  auto mark_del = view->mark.del;
  const bool at_end = pos.off == view->text.size();
  std::optional<std::string> style = view->props.style;
  auto split = doc::split_paragraph(session.document, pos);
  if (!split) return std::unexpected(cmd_error_from_edit(split.error()));
  if (at_end && style) {
    const doc::Style* s = doc::find_style(session.document.styles, *style);
    if (s && s->next && *s->next != *style) {
      auto fresh = doc::locate_paragraph(session.document, split->story, split->path);
      if (!fresh) return std::unexpected(cmd_error_from_edit(fresh.error()));
      (*fresh)->props.style = *s->next;
      (*fresh)->props.numbering.reset();
      (*fresh)->mark = doc::CharProps{};
    }
  }
  if (session.document.settings.trackChanges) {
    auto revision = revision_for_author(session, doc::RevisionKind::Insert);
    auto first = doc::locate_paragraph(session.document, pos.story, pos.path);
    if (!first) return std::unexpected(cmd_error_from_edit(first.error()));
    (*first)->mark.ins = revision;
    auto second = doc::locate_paragraph(session.document, split->story, split->path);
    if (!second) return std::unexpected(cmd_error_from_edit(second.error()));
    (*second)->mark.ins = mark_ins;
    (*second)->mark.del = mark_del;
  }
  return *split;
}

std::expected<bool, CommandError> drop_empty_paragraph(Session& session, const doc::StoryRef& story,
                                                       const doc::Path& path) {
  const doc::Paragraph* para = doc::paragraph_at(session.document, story, path);
  if (!para || !para->text.empty() || para->section || !next_block_is_paragraph(session, story, path)) return false;
  auto removed = doc::remove_block(session.document, story, path);
  if (!removed) return std::unexpected(cmd_error_from_edit(removed.error()));
  return true;
}

std::vector<doc::Path> selected_paragraphs(const Session& session) {
  std::vector<doc::Path> paths;
  if (const auto* ranges = multi_selection_ranges(session)) {
    for (const auto& range : *ranges) paths.push_back(range.anchor.path);
    return paths;
  }
  auto [start, end] = selection_bounds(session);
  return doc::selected_paragraph_paths(session.document, start, end);
}

std::expected<void, CommandError> insert_text_at_selection(Session& session, std::string_view text, bool typed) {
  doc::CharProps props = insertion_char_props(session);
  if (session.selection.is_caret()) {
    session.selection = doc::Selection::caret(doc::skip_field_ends(session.document, session.selection.focus));
  }
  auto guard = content_control_typing_guard(session);
  if (!guard) return std::unexpected(std::move(guard.error()));
  if (*guard) props = std::move(**guard);
  if (!typed) props.sym_font.reset();
  auto deleted = delete_selection(session);
  if (!deleted) return std::unexpected(std::move(deleted.error()));
  doc::Pos pos = *deleted;
  props.fmt_change = std::nullopt;
  props.rtl.reset();
  props.del.reset();
  if (session.document.settings.trackChanges)
    props.ins = revision_for_author(session, doc::RevisionKind::Insert);
  else
    props.ins.reset();

  auto pieces = split_at_paragraph_breaks(text);
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (i > 0) {
      auto split = split_paragraph_at(session, pos, typed);
      if (!split) return std::unexpected(std::move(split.error()));
      pos = *split;
    }
    if (pieces[i].empty()) continue;
    std::string piece(pieces[i]);
    std::replace(piece.begin(), piece.end(), '\v', '\n');
    const doc::Paragraph* para = doc::paragraph_at(session.document, pos.story, pos.path);
    const bool direction_rule = para && takes_direction_from_text(session.document, *para);
    auto inserted = insert_text_at(session.document, pos, piece, props);
    if (!inserted) return std::unexpected(cmd_error_from_edit(inserted.error()));
    pos = *inserted;
    if (direction_rule) {
      auto changed = doc::locate_paragraph(session.document, pos.story, pos.path);
      if (changed && starts_right_to_left((*changed)->text)) {
        (*changed)->props.bidi = true;
        (*changed)->rev = doc::next_rev();
      }
    }
  }
  session.selection = doc::Selection::caret(pos);
  session.goal_x.reset();
  return {};
}

}  // namespace inkwright::engine
