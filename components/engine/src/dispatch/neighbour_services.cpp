// The services the framework calls in other families, in the form they have
// until those families land. Guards are conservative; work that needs a
// missing engine fails with a clear error.
#include "neighbour_services.h"

#include <algorithm>
#include <fstream>

#include <base/ascii.h>
#include <base/unicode.h>
#include <doc/controls.h>
#include <doc/perm_bookmarks.h>
#include <doc/range_edit.h>
#include <doc/story.h>
#include <doc/text_boxes.h>
#include <doc/walks.h>
#include <engine/availability.h>
#include <engine/edit_primitives.h>
#include <engine/format_revisions.h>
#include <engine/selection_ranges.h>
#include <engine/session_layout.h>
#include <engine/text_clean.h>

namespace inkwright::engine {

namespace {

constexpr std::size_t kMaxExceptionWords = 10000;
constexpr std::size_t kMaxExceptionLength = 255;
constexpr std::string_view kControlContentLocked = "The contents of this content control can't be edited.";
constexpr std::string_view kControlUndeletable = "This content control can't be deleted.";

bool starts_with(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

bool ascii_alnum(char32_t c) {
  return (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}

bool is_comment_command(std::string_view id) {
  return (starts_with(id, "review.") && id.find("Comment") != std::string_view::npos) || id == "review.reply";
}

bool autocorrect_word_ok(std::string_view word) {
  if (trim_white_space(word).empty()) return false;
  auto chars = base::decode_all(word);
  if (chars.size() > kMaxExceptionLength) return false;
  for (char32_t c : chars)
    if (base::is_white_space(c) || c == 0xFFFC) return false;
  return true;
}

void add_exception(std::vector<std::string>& list, std::string_view word,
                   std::initializer_list<std::string_view> never) {
  if (!autocorrect_word_ok(word)) return;
  for (auto skip : never)
    if (word == skip) return;
  if (std::find(list.begin(), list.end(), word) != list.end()) return;
  if (list.size() >= kMaxExceptionWords) return;
  list.emplace_back(word);
}

bool locked_content(doc::ControlLock lock) {
  return lock == doc::ControlLock::ContentLocked || lock == doc::ControlLock::SdtContentLocked;
}
bool locked_control(doc::ControlLock lock) {
  return lock == doc::ControlLock::SdtLocked || lock == doc::ControlLock::SdtContentLocked;
}

bool regions_allow(const std::vector<doc::PermRange>& ranges, std::string_view author, const doc::Pos& from,
                   const doc::Pos& to) {
  std::string_view me = trim_white_space(author);
  for (const auto& range : ranges) {
    bool may = base::ascii_iequals(range.group, "everyone") ||
               (!range.editor.empty() && base::ascii_iequals(range.editor, me));
    if (may && range.start.story == from.story && range.start <= from && to <= range.end) return true;
  }
  return false;
}

// Whether the changes between two block lists of a story stay inside ranges
// the author may edit. Changes are located at top-level block granularity,
// and within one paragraph to the changed bytes.
bool story_changes_allowed(const doc::BlockList& before, const doc::BlockList& after, const doc::StoryRef& story,
                           const std::vector<doc::PermRange>& ranges, std::string_view author) {
  auto same = [](const doc::BlockPtr& x, const doc::BlockPtr& y) { return x == y || (x && y && *x == *y); };
  // The lists share all chunks but those the command changed: whole shared
  // chunks are passed over at both ends without looking at their blocks.
  std::size_t prefix = 0;
  for (std::size_t c = 0; c < before.chunk_count() && c < after.chunk_count() && before.shares_chunk(c, after, c); ++c)
    prefix = before.chunk_end(c);
  while (prefix < before.size() && prefix < after.size() && same(before[prefix], after[prefix])) ++prefix;
  if (prefix == before.size() && prefix == after.size()) return true;
  std::size_t suffix = 0;
  const std::size_t room = std::min(before.size(), after.size()) - prefix;
  for (std::size_t cb = before.chunk_count(), ca = after.chunk_count(); cb-- > 0 && ca-- > 0;) {
    const std::size_t length = before.chunk_end(cb) - before.chunk_begin(cb);
    if (!before.shares_chunk(cb, after, ca) || suffix + length > room) break;
    suffix += length;
  }
  while (suffix < before.size() - prefix && suffix < after.size() - prefix &&
         same(before[before.size() - 1 - suffix], after[after.size() - 1 - suffix]))
    ++suffix;
  const std::size_t before_end = before.size() - suffix;  // changed: [prefix, before_end)
  const std::size_t after_end = after.size() - suffix;
  if (before_end == prefix + 1 && after_end == prefix + 1 && before[prefix] && after[prefix] &&
      before[prefix]->paragraph() && after[prefix]->paragraph()) {
    const std::string& x = before[prefix]->paragraph()->text;
    const std::string& y = after[prefix]->paragraph()->text;
    std::size_t a = 0;
    while (a < x.size() && a < y.size() && x[a] == y[a]) ++a;
    std::size_t b = 0;
    while (b < x.size() - a && b < y.size() - a && x[x.size() - 1 - b] == y[y.size() - 1 - b]) ++b;
    doc::Path path{static_cast<std::uint32_t>(prefix)};
    return regions_allow(ranges, author, doc::Pos{story, path, a}, doc::Pos{story, path, x.size() - b});
  }
  if (before_end <= prefix) {
    // Blocks were only inserted: the place between two blocks must be editable.
    doc::Path path{static_cast<std::uint32_t>(prefix == 0 ? 0 : prefix - 1)};
    std::uint64_t off = 0;
    if (prefix > 0 && before[prefix - 1] && before[prefix - 1]->paragraph())
      off = before[prefix - 1]->paragraph()->text.size();
    doc::Pos at{story, path, off};
    return regions_allow(ranges, author, at, at);
  }
  doc::Pos from{story, {static_cast<std::uint32_t>(prefix)}, 0};
  std::uint64_t end_off = 0;
  const auto& last = before[before_end - 1];
  if (last && last->paragraph()) end_off = last->paragraph()->text.size();
  doc::Pos to{story, {static_cast<std::uint32_t>(before_end - 1)}, end_off};
  return regions_allow(ranges, author, from, to);
}

}  // namespace

std::expected<bool, CommandError> protection_gate(Session& session, std::string_view id, const base::JsonValue& args) {
  const auto& mode = session.document.settings.protection;
  if (!mode) return false;
  if (id == "file.setAuthor")
    return std::unexpected(CommandError::not_available("file.setAuthor: stop protection before changing the user name"));
  if (protection_exempt(id, args)) return false;
  if (auto reason = protection_availability(session, id))
    return std::unexpected(CommandError::not_available(std::string(id) + ": " + std::string(*reason)));
  return *mode == "forms" || *mode == "readOnly" || (*mode == "comments" && !is_comment_command(id));
}

bool edits_within_editable_regions(const doc::Document& before, const doc::Document& after, std::string_view author) {
  auto ranges = doc::collect_perm_ranges(before);
  if (!story_changes_allowed(before.body, after.body, doc::StoryRef::body(), ranges, author)) return false;
  for (const auto& [id, part] : after.parts) {
    auto old = before.parts.find(id);
    static const doc::BlockList kNone;
    if (!story_changes_allowed(old == before.parts.end() ? kNone : old->second.blocks, part.blocks,
                               doc::StoryRef::of_part(id), ranges, author))
      return false;
  }
  for (const auto& [id, part] : before.parts)
    if (!after.parts.contains(id)) return false;
  return true;
}

void record_format_revisions(Session& session, std::string_view, const doc::Document& backup) {
  if (!session.document.settings.trackChanges) return;
  FormatRevisionContext context{session.author, now_utc_timestamp(), std::nullopt, &backup.revisions,
                                &session.document.revisions};
  record_char_format_changes(session.document, backup, context);
}

bool moves_objects(std::string_view id) {
  return starts_with(id, "arrange.") || starts_with(id, "shape.") || starts_with(id, "picture.") ||
         starts_with(id, "draw.") || id == "insert.shape";
}

bool reroute_connectors(Session&) { return false; }

void outline_after_command(Session&, const doc::Selection&) {}

std::optional<std::pair<std::uint64_t, std::uint64_t>> word_range_at(std::string_view text, std::uint64_t off) {
  if (off == 0 || off > text.size() || !base::is_char_boundary(text, off)) return std::nullopt;
  auto is_word_char = [](char32_t c) {
    // ASCII answers without the property tables: letters, digits, _ and -.
    if (c < 0x80) return ascii_alnum(c) || c == U'_' || c == U'-';
    auto cat = base::general_category(c);
    return base::is_alphabetic(c) || base::is_mark(c) || cat == base::GeneralCategory::DecimalNumber ||
           cat == base::GeneralCategory::LetterNumber || cat == base::GeneralCategory::OtherNumber || c == U'_' ||
           c == 0x2019 || c == U'-';
  };
  if (!is_word_char(base::decode_utf8_before(text, off).code_point)) return std::nullopt;
  std::size_t start = off;
  while (start > 0) {
    auto ch = base::decode_utf8_before(text, start);
    if (ch.length == 0 || !is_word_char(ch.code_point)) break;
    start -= ch.length;
  }
  std::size_t end = off;
  while (end < text.size()) {
    auto ch = base::decode_utf8(text, end);
    if (ch.length == 0 || !is_word_char(ch.code_point)) break;
    end += ch.length;
  }
  bool has_letter_or_digit = false;
  for (std::size_t i = start; i < end && !has_letter_or_digit;) {
    const base::Utf8Char ch = base::decode_utf8(text, i);
    const char32_t c = ch.code_point;
    has_letter_or_digit = c < 0x80 ? ascii_alnum(c)
                                   : base::is_alphabetic(c) ||
                                         base::general_category(c) == base::GeneralCategory::DecimalNumber;
    i += ch.length;
  }
  if (!has_letter_or_digit) return std::nullopt;
  return std::pair<std::uint64_t, std::uint64_t>{start, end};
}

std::optional<std::string> citation_style_lookup(std::string_view name) {
  struct Entry {
    std::string_view key;
    std::string_view name;
  };
  static constexpr Entry kStyles[] = {{"apa", "APA"},           {"chicago", "Chicago"}, {"gb", "GB7714"},
                                      {"gost", "GOST"},         {"harvard", "Harvard"}, {"ieee", "IEEE"},
                                      {"iso690", "ISO 690"},    {"mla", "MLA"},         {"sist", "SIST02"},
                                      {"turabian", "Turabian"}};
  for (const auto& entry : kStyles)
    if (base::ascii_iequals(name, entry.name)) return std::string(entry.name);
  std::string lower;
  for (char c : name) lower.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c);
  if (lower.size() > 3 && lower.ends_with("xsl")) lower.resize(lower.size() - 3);
  if (!lower.empty() && lower.back() == '.') lower.pop_back();
  for (const auto& entry : kStyles)
    if (lower == entry.key) return std::string(entry.name);
  return std::nullopt;
}

std::expected<void, std::string> save_custom_dictionary(const std::string& path, const std::vector<std::string>& words) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return std::unexpected(path + ": cannot be opened for writing");
  for (const auto& word : words) out << word << '\n';
  out.flush();
  if (!out) return std::unexpected(path + ": write failed");
  return {};
}

void add_first_letter_exception(AutoCorrectPrefs& prefs, std::string_view word) {
  if (word.size() == 2 && word == "p.") return;
  add_exception(prefs.exceptions, word,
                {"vs.", "cf.", "mr.", "ms.", "dr.", "st.", "no.", "pp.", "jr.", "sr.", "ca.", "co.", "e.g.", "i.e.",
                 "etc.", "mrs.", "fig.", "inc.", "ltd.", "vol.", "a.m.", "p.m.", "approx."});
}

void add_initial_caps_exception(AutoCorrectPrefs& prefs, std::string_view word) {
  add_exception(prefs.initial_caps_exceptions, word,
                {"CDs", "IDs", "PCs", "TVs", "DJs", "GBs", "KBs", "MBs", "TBs", "VMs"});
}

base::JsonValue column_selection_result(const Session& session) {
  base::JsonValue value = selection_result(session);
  base::JsonValue rows = base::JsonValue::array();
  if (const auto* ranges = multi_selection_ranges(session)) {
    for (const auto& range : *ranges) {
      base::JsonValue row = base::JsonValue::object();
      row.set("anchor", pos_to_json(range.anchor));
      row.set("focus", pos_to_json(range.focus));
      row.set("text", range_text_in_paragraph(session, range.anchor, range.focus));
      rows.push_back(std::move(row));
    }
  }
  value.set("rows", std::move(rows));
  value.set("columnMode", session.column_select);
  return value;
}

CommandResult column_copy(Session& session, const std::vector<doc::Selection>& rows) {
  std::string text;
  ClipboardContent content;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    std::string line = range_text_in_paragraph(session, rows[i].anchor, rows[i].focus);
    if (i > 0) text.push_back('\n');
    text += line;
    const doc::Paragraph* para = doc::paragraph_at(session.document, rows[i].anchor.story, rows[i].anchor.path);
    doc::Paragraph copy = doc::paragraph_with_text(line, para ? doc::para_props_at(*para, rows[i].anchor.off)
                                                              : doc::CharProps{});
    if (para) copy.props = para->props;
    content.blocks.push_back(doc::make_block(std::move(copy)));
  }
  session.clipboard_text = text;
  session.clipboard_content = std::move(content);
  base::JsonValue value = base::JsonValue::object();
  value.set("text", std::move(text));
  return value;
}

std::expected<void, CommandError> column_delete(Session& session, const std::vector<doc::Selection>& rows) {
  for (std::size_t i = rows.size(); i-- > 0;) {
    doc::Pos a = doc::clamp_position(session.document, rows[i].anchor);
    doc::Pos b = doc::clamp_position(session.document, rows[i].focus);
    if (a.story != b.story || a.path != b.path || a.off == b.off) continue;
    auto deleted = doc::delete_range(session.document, a, b);
    if (!deleted) return std::unexpected(cmd_error_from_edit(deleted.error()));
  }
  doc::Pos caret = rows.empty() ? session.selection.focus : std::min(rows.front().anchor, rows.front().focus);
  session.selection = doc::Selection::caret(doc::clamp_position(session.document, caret));
  session.multi_selection.reset();
  return {};
}

void column_select_corners(Session& session, const doc::Pos& anchor, const doc::Pos& focus, float anchor_x,
                           float focus_x) {
  // Without page geometry the block is rebuilt by byte columns: each line
  // between the corners takes the offsets of the two corners.
  MultiSelection multi;
  multi.primary = doc::Selection{anchor, focus};
  multi.point = {anchor_x, focus_x};
  auto lo = std::min(anchor.off, focus.off);
  auto hi = std::max(anchor.off, focus.off);
  for (const auto& path : doc::paragraph_paths_in_range(session.document, anchor, focus)) {
    const doc::Paragraph* para = doc::paragraph_at(session.document, anchor.story, path);
    std::uint64_t len = para ? para->text.size() : 0;
    doc::Pos a{anchor.story, path, std::min(lo, len)};
    doc::Pos b{anchor.story, path, std::min(hi, len)};
    multi.ranges.push_back(doc::Selection{doc::clamp_position(session.document, a), doc::clamp_position(session.document, b)});
  }
  session.selection = multi.primary;
  session.multi_selection = std::move(multi);
}

CommandResult select_cell_block(Session& session, const doc::StoryRef& story, const doc::Path& table_path,
                                std::uint32_t first_row, std::uint32_t last_row, std::uint32_t first_col,
                                std::uint32_t last_col) {
  const doc::Table* table = doc::table_at(session.document, story, table_path);
  if (!table) return std::unexpected(CommandError::failed("there's no table there"));
  CellBlock block{story, table_path, first_row, last_row, first_col, last_col, false};
  block.full_rows = first_col == 0 && !table->grid.empty() && last_col + 1 >= table->grid.size();
  MultiSelection multi;
  multi.cell_block = block;
  auto paths = doc::story_paragraph_paths(session.document, story);
  for (auto [r, c] : table_cells_in_range(block, *table)) {
    doc::Path cell = table_path;
    cell.push_back(r);
    cell.push_back(c);
    if (auto range = cell_content_range(session.document, story, paths, cell)) multi.ranges.push_back(*range);
  }
  if (!multi.ranges.empty())
    session.selection = doc::Selection{multi.ranges.front().anchor, multi.ranges.back().focus};
  multi.primary = session.selection;
  session.multi_selection = std::move(multi);
  session.column_select = false;
  session.selection_extension.reset();
  session.pending_format.reset();
  session.goal_x.reset();
  return selection_result(session);
}

std::optional<std::pair<doc::Pos, doc::Pos>> table_row_span(const doc::Document& document, const doc::StoryRef& story,
                                                            const doc::Path& table_path, std::uint32_t row) {
  doc::Path prefix = table_path;
  prefix.push_back(row);
  std::optional<doc::Path> first, last;
  for (auto& path : doc::story_paragraph_paths(document, story)) {
    if (path.size() <= prefix.size() || !std::equal(prefix.begin(), prefix.end(), path.begin())) continue;
    if (!first) first = path;
    last = path;
  }
  if (!first) return std::nullopt;
  const doc::Paragraph* end = doc::paragraph_at(document, story, *last);
  return std::pair{doc::Pos{story, *first, 0}, doc::Pos{story, *last, end ? end->text.size() : 0}};
}

std::optional<float> layout_caret_x(Session& session, const doc::Pos& pos) {
  auto layout = session_layout(session);
  if (!layout || !layout->pages) return std::nullopt;
  return query_caret_x(*layout, pos, session.caret_page_hint);
}

std::optional<CommandError> check_control_locks(const Session& session, const doc::Pos& a, const doc::Pos& b) {
  auto [start, end] = doc::order_positions(a, b);
  for (const auto& span : doc::story_content_controls(session.document, start.story)) {
    // The range touches the control's inside.
    if (start < span.end && span.start < end && locked_content(span.control.lock))
      return CommandError::failed(std::string(kControlContentLocked));
    // The range takes the whole control with it.
    if (start <= span.start && span.end < end && locked_control(span.control.lock))
      return CommandError::failed(std::string(kControlUndeletable));
  }
  return std::nullopt;
}

constexpr std::uint64_t kObjectBytes = 3;

// A control that a deletion emptied shows its placeholder text again, with
// the caret in front of it.
std::optional<CommandError> restore_control_placeholders(Session& session) {
  if (!session.selection.is_caret()) return std::nullopt;
  auto span = doc::content_control_at(session.document, session.selection.focus);
  if (!span || span->start.story != span->end.story || span->start.path != span->end.path ||
      span->end.off != span->start.off + kObjectBytes || span->control.showing_placeholder)
    return std::nullopt;
  const std::string& text = span->control.placeholder_text;
  if (text.empty()) return std::nullopt;
  auto para = doc::locate_paragraph(session.document, span->start.story, span->start.path);
  if (!para) return cmd_error_from_edit(para.error());
  doc::InlineObject* start = doc::para_object_at_mut(**para, span->start.off);
  auto* marker = start ? std::get_if<doc::InlineObject::ControlStart>(&start->v) : nullptr;
  if (!marker) return std::nullopt;
  marker->control.showing_placeholder = true;
  const doc::CharProps props = span->control.run_props.value_or(doc::para_props_at(**para, span->start.off));
  const std::uint64_t inside = span->start.off + kObjectBytes;
  if (auto inserted = doc::para_insert_text(**para, inside, text, props); !inserted)
    return cmd_error_from_edit(inserted.error());
  (*para)->rev = doc::next_rev();
  session.selection = doc::Selection::caret(doc::Pos{span->start.story, span->start.path, inside});
  return std::nullopt;
}

std::expected<std::optional<doc::CharProps>, CommandError> content_control_typing_guard(Session& session) {
  auto control = doc::content_control_at(session.document, session.selection.focus);
  if (control && locked_content(control->control.lock)) {
    session.notice = std::string(kControlContentLocked);
    return std::unexpected(CommandError::failed(std::string(kControlContentLocked)));
  }
  return std::optional<doc::CharProps>{};
}

std::optional<CommandError> content_control_delete_guard(Session& session, const doc::Pos& start, const doc::Pos& end) {
  return check_control_locks(session, start, end);
}

bool clamp_equation_edit(const doc::Document& document, EquationEdit& edit) {
  const doc::Paragraph* para = doc::paragraph_at(document, edit.pos.story, edit.pos.path);
  if (!para) return false;
  const doc::InlineObject* object = doc::para_object_at(*para, edit.pos.off);
  return object && object->is<doc::InlineObject::Equation>();
}

}  // namespace inkwright::engine
