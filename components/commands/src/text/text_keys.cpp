// The keys of the text list besides plain typing: Enter and the breaks,
// the deleting keys, Tab and Shift+Tab, and the special characters.
#include <array>
#include <charconv>

#include <doc/fragments.h>
#include <doc/numbering_ops.h>
#include <doc/range_edit.h>
#include <doc/story.h>
#include <doc/table.h>
#include <doc/table_ops.h>
#include <doc/text_units.h>
#include <doc/walks.h>
#include <engine/edit_primitives.h>
#include <engine/undo.h>

#include "../support.h"
#include "typing.h"

namespace inkwright::commands {

namespace {

using engine::CommandResult;
using engine::Session;

CommandResult done(Session& session) { return engine::selection_result(session); }

// Deleting ends by giving an emptied content control its placeholder back.
CommandResult deleted(Session& session) {
  if (auto error = engine::restore_control_placeholders(session)) return std::unexpected(*error);
  return engine::selection_result(session);
}

void forget_caret_state(Session& session) {
  session.goal_x.reset();
  session.pending_format.reset();
}

// Enter on a paragraph of three or more equal rule characters turns it into a
// border line below an empty paragraph.
struct RuleKind {
  char ch;
  doc::BorderStyle style;
  float width;
};
constexpr RuleKind kRules[] = {{'-', doc::BorderStyle::Single, 0.75f}, {'_', doc::BorderStyle::Thick, 1.5f},
                               {'=', doc::BorderStyle::Double, 0.75f}, {'*', doc::BorderStyle::Dotted, 0.75f},
                               {'~', doc::BorderStyle::Wave, 0.75f},   {'#', doc::BorderStyle::Triple, 0.75f}};

std::optional<RuleKind> rule_kind(std::string_view text) {
  if (text.size() < 3) return std::nullopt;
  for (const auto& kind : kRules)
    if (text.find_first_not_of(kind.ch) == std::string_view::npos) return kind;
  return std::nullopt;
}

CommandResult new_paragraph(Session& session, const base::JsonValue&) {
  forget_caret_state(session);
  auto deleted = engine::delete_selection(session);
  if (!deleted) return std::unexpected(deleted.error());
  doc::Pos pos = *deleted;
  const doc::Paragraph* para = paragraph_of(session, pos);
  std::optional<RuleKind> rule;
  if (para && pos.off == para->text.size() && session.prefs.autocorrect.enabled) rule = rule_kind(para->text);
  if (rule) {
    // The plain break first, then the rule as its own undo step.
    auto split = engine::split_paragraph_at(session, pos, true);
    if (!split) return std::unexpected(split.error());
    // Copied before the paragraph is touched: the copy shares its blocks.
    const doc::Document plain = session.document;
    const doc::Selection plain_selection = doc::Selection::caret(*split);
    auto located = doc::locate_paragraph(session.document, pos.story, pos.path);
    if (!located) return std::unexpected(engine::cmd_error_from_edit(located.error()));
    doc::Paragraph& target = **located;
    if (auto cleared = doc::para_delete_range(target, 0, target.text.size()); !cleared)
      return std::unexpected(engine::cmd_error_from_edit(cleared.error()));
    doc::Borders borders = target.props.borders.value_or(doc::Borders{});
    borders.bottom = doc::Border{rule->style, rule->width, std::nullopt, 1.0f};
    target.props.borders = borders;
    target.rev = doc::next_rev();
    engine::session_push_undo_state(session, "AutoFormat", plain, plain_selection);
    session.selection = doc::Selection::caret(*split);
    return done(session);
  }
  auto split = engine::split_paragraph_at(session, pos, true);
  if (!split) return std::unexpected(split.error());
  session.selection = doc::Selection::caret(*split);
  return done(session);
}

CommandResult line_break(Session& session, const base::JsonValue&) { return type_plain(session, "\n"); }
CommandResult page_break(Session& session, const base::JsonValue&) { return type_plain(session, "\f"); }
CommandResult column_break(Session& session, const base::JsonValue&) { return type_plain(session, "\x0E"); }

std::expected<void, engine::CommandError> delete_between(Session& session, const doc::Pos& a, const doc::Pos& b) {
  session.selection = doc::Selection{a, b};
  auto deleted = engine::delete_selection(session);
  if (!deleted) return std::unexpected(deleted.error());
  return {};
}

std::expected<void, engine::CommandError> join_with_previous(Session& session, const doc::Pos& caret,
                                                             const doc::Paragraph& previous, const doc::Path& prev_path) {
  const doc::Pos end{caret.story, prev_path, previous.text.size()};
  if (session.document.settings.trackChanges) return delete_between(session, end, caret);
  auto joined = doc::delete_range(session.document, end, caret);
  if (!joined) return std::unexpected(engine::cmd_error_from_edit(joined.error()));
  session.selection = doc::Selection::caret(*joined);
  return {};
}

CommandResult backspace(Session& session, const base::JsonValue&) {
  forget_caret_state(session);
  if (!session.selection.is_caret()) {
    if (auto deleted = engine::delete_selection(session); !deleted) return std::unexpected(deleted.error());
    return deleted(session);
  }
  const doc::Pos caret = session.selection.focus;
  const doc::Paragraph* para = paragraph_of(session, caret);
  if (!para) return deleted(session);
  if (caret.off > 0) {
    const std::uint64_t start = doc::backspace_start(para->text, caret.off);
    if (auto deleted = delete_between(session, doc::Pos{caret.story, caret.path, start}, caret); !deleted)
      return std::unexpected(deleted.error());
    return deleted(session);
  }
  auto located = doc::locate_paragraph(session.document, caret.story, caret.path);
  if (!located) return std::unexpected(engine::cmd_error_from_edit(located.error()));
  doc::Paragraph& target = **located;
  if (target.props.numbering && target.props.numbering->num != 0) {
    const doc::Level* level =
        doc::label_level(session.document.numbering, target.props.numbering->num, target.props.numbering->level);
    if (target.props.style && *target.props.style == "ListParagraph") {
      if (!target.props.indent_left && target.props.indent_left_chars.value_or(0) == 0 && level)
        target.props.indent_left = level->indent;
      if (!target.props.indent_first && target.props.indent_first_chars.value_or(0) == 0)
        target.props.indent_first = 0.0f;
    }
    target.props.numbering = doc::NumRef{0, 0};
    target.rev = doc::next_rev();
    return deleted(session);
  }
  if (target.props.style && *target.props.style == "ListParagraph") {
    engine::end_list_paragraph(target);
    target.rev = doc::next_rev();
    return deleted(session);
  }
  if (target.props.indent_first.value_or(0) > 0 || target.props.indent_first_chars.value_or(0) > 0) {
    target.props.indent_first = 0.0f;
    target.props.indent_first_chars = 0.0f;
    target.rev = doc::next_rev();
    return deleted(session);
  }
  if (caret.path.empty() || caret.path.back() == 0) return deleted(session);
  const doc::Path prev_path = doc::sibling_path(caret.path, caret.path.back() - 1);
  const doc::Block* before = doc::block_at(session.document, caret.story, prev_path);
  if (!before) return deleted(session);
  if (const doc::Paragraph* previous = before->paragraph()) {
    const doc::Paragraph copy = *previous;
    if (auto joined = join_with_previous(session, caret, copy, prev_path); !joined) return std::unexpected(joined.error());
    return deleted(session);
  }
  // A table before: step to the end of its last paragraph.
  std::optional<doc::Path> last;
  for (const doc::Path& path : doc::story_paragraph_paths(session.document, caret.story))
    if (path.size() > prev_path.size() && std::equal(prev_path.begin(), prev_path.end(), path.begin())) last = path;
  if (!last) return deleted(session);
  const doc::Paragraph* last_para = doc::paragraph_at(session.document, caret.story, *last);
  const std::uint64_t last_len = last_para ? last_para->text.size() : 0;
  if (target.text.empty()) {
    const doc::BlockList* blocks = doc::blocks_at_path(session.document, caret.story, caret.path);
    if (blocks && caret.path.back() + 1 < blocks->size()) {
      if (auto removed = doc::remove_block(session.document, caret.story, caret.path); !removed)
        return std::unexpected(engine::cmd_error_from_edit(removed.error()));
    }
  }
  session.selection = doc::Selection::caret(doc::Pos{caret.story, *last, last_len});
  return deleted(session);
}

CommandResult delete_forward(Session& session, const base::JsonValue&) {
  forget_caret_state(session);
  if (!session.selection.is_caret()) {
    if (auto deleted = engine::delete_selection(session); !deleted) return std::unexpected(deleted.error());
    return deleted(session);
  }
  const doc::Pos caret = session.selection.focus;
  const doc::Paragraph* para = paragraph_of(session, caret);
  if (!para) return deleted(session);
  if (caret.off < para->text.size()) {
    const std::uint64_t end = doc::next_caret_stop(para->text, caret.off);
    if (auto deleted = delete_between(session, caret, doc::Pos{caret.story, caret.path, end}); !deleted)
      return std::unexpected(deleted.error());
    session.selection = doc::Selection::caret(caret);
    return deleted(session);
  }
  if (caret.path.empty()) return deleted(session);
  const doc::Path next_path = doc::sibling_path(caret.path, caret.path.back() + 1);
  const doc::Block* after = doc::block_at(session.document, caret.story, next_path);
  if (!after) return deleted(session);
  if (after->paragraph()) {
    const doc::Pos next{caret.story, next_path, 0};
    if (session.document.settings.trackChanges) {
      if (auto deleted = delete_between(session, caret, next); !deleted) return std::unexpected(deleted.error());
      return deleted(session);
    }
    auto joined = doc::delete_range(session.document, caret, next);
    if (!joined) return std::unexpected(engine::cmd_error_from_edit(joined.error()));
    session.selection = doc::Selection::caret(*joined);
    return deleted(session);
  }
  if (para->text.empty() && caret.path.back() > 0) {
    if (auto removed = doc::remove_block(session.document, caret.story, caret.path); !removed)
      return std::unexpected(engine::cmd_error_from_edit(removed.error()));
    doc::Path cell = caret.path;
    cell.push_back(0);
    cell.push_back(0);
    cell.push_back(0);
    session.selection = doc::Selection::caret(doc::Pos{caret.story, cell, 0});
  }
  return deleted(session);
}

CommandResult delete_word_back(Session& session, const base::JsonValue& args) {
  if (!session.selection.is_caret()) return backspace(session, args);
  const doc::Pos caret = session.selection.focus;
  const doc::Paragraph* para = paragraph_of(session, caret);
  if (!para) return deleted(session);
  if (caret.off == 0) return backspace(session, args);
  const std::uint64_t start = doc::prev_word_start(para->text, caret.off);
  if (auto deleted = delete_between(session, doc::Pos{caret.story, caret.path, start}, caret); !deleted)
    return std::unexpected(deleted.error());
  return deleted(session);
}

CommandResult delete_word_forward(Session& session, const base::JsonValue& args) {
  if (!session.selection.is_caret()) return delete_forward(session, args);
  const doc::Pos caret = session.selection.focus;
  const doc::Paragraph* para = paragraph_of(session, caret);
  if (!para) return deleted(session);
  if (caret.off >= para->text.size()) return delete_forward(session, args);
  const std::uint64_t end = doc::next_word_start(para->text, caret.off);
  if (auto deleted = delete_between(session, caret, doc::Pos{caret.story, caret.path, end}); !deleted)
    return std::unexpected(deleted.error());
  session.selection = doc::Selection::caret(caret);
  return deleted(session);
}

CommandResult insert_tab(Session& session, const base::JsonValue&) { return type_plain(session, "\t"); }

// Selects the whole content of a cell.
CommandResult select_cell(Session& session, const doc::StoryRef& story, const doc::Path& table_path, std::uint32_t row,
                          std::uint32_t cell) {
  doc::Path first = table_path;
  first.insert(first.end(), {row, cell, 0});
  doc::Pos anchor{story, first, 0};
  doc::Pos focus = anchor;
  for (const doc::Path& path : doc::story_paragraph_paths(session.document, story)) {
    if (path.size() >= first.size() && std::equal(first.begin(), first.end() - 1, path.begin())) {
      const doc::Paragraph* para = doc::paragraph_at(session.document, story, path);
      focus = doc::Pos{story, path, para ? para->text.size() : 0};
    }
  }
  session.selection = doc::Selection{anchor, focus};
  return done(session);
}

CommandResult tab(Session& session, const base::JsonValue&) {
  const doc::Pos focus = session.selection.focus;
  if (focus.path.size() > 3) {
    const doc::Path table_path(focus.path.begin(), focus.path.end() - 3);
    const std::uint32_t r = focus.path[focus.path.size() - 3];
    const std::uint32_t c = focus.path[focus.path.size() - 2];
    if (const doc::Table* table = doc::table_at(session.document, focus.story, table_path)) {
      const std::size_t n = r < table->rows.size() ? table->rows[r].cells.size() : 0;
      if (c + 1 < n) return select_cell(session, focus.story, table_path, r, c + 1);
      if (r + 1 >= table->rows.size()) {
        auto located = doc::locate_table(session.document, focus.story, table_path);
        if (!located) return std::unexpected(engine::cmd_error_from_edit(located.error()));
        doc::insert_table_row(**located, r + 1, r);
      }
      return select_cell(session, focus.story, table_path, r + 1, 0);
    }
  }
  if (session.selection.is_caret() && focus.off == 0) {
    const doc::Paragraph* para = paragraph_of(session, focus);
    if (para && para->props.numbering && para->props.numbering->num != 0) {
      auto located = doc::locate_paragraph(session.document, focus.story, focus.path);
      if (!located) return std::unexpected(engine::cmd_error_from_edit(located.error()));
      auto& level = (*located)->props.numbering->level;
      level = static_cast<std::uint8_t>(std::min<unsigned>(level + 1u, 8u));
      (*located)->rev = doc::next_rev();
      return done(session);
    }
  }
  return type_plain(session, "\t");
}

CommandResult back_tab(Session& session, const base::JsonValue&) {
  const doc::Pos focus = session.selection.focus;
  if (focus.path.size() > 3) {
    doc::Path table_path(focus.path.begin(), focus.path.end() - 3);
    const std::uint32_t r = focus.path[focus.path.size() - 3];
    const std::uint32_t c = focus.path[focus.path.size() - 2];
    std::uint32_t row = r, cell = 0;
    if (c > 0) {
      cell = c - 1;
    } else if (r == 0) {
      return done(session);
    } else {
      row = r - 1;
      const doc::Table* table = doc::table_at(session.document, focus.story, table_path);
      if (table && row < table->rows.size() && !table->rows[row].cells.empty())
        cell = static_cast<std::uint32_t>(table->rows[row].cells.size() - 1);
    }
    table_path.insert(table_path.end(), {row, cell, 0});
    session.selection = doc::Selection::caret(doc::Pos{focus.story, table_path, 0});
    return done(session);
  }
  const doc::Paragraph* para = paragraph_of(session, focus);
  if (para && para->props.numbering && para->props.numbering->num != 0) {
    auto located = doc::locate_paragraph(session.document, focus.story, focus.path);
    if (!located) return std::unexpected(engine::cmd_error_from_edit(located.error()));
    auto& numbering = *(*located)->props.numbering;
    if (numbering.level > 0) {
      --numbering.level;
    } else {
      engine::end_list_paragraph(**located);
    }
    (*located)->rev = doc::next_rev();
  }
  return done(session);
}

template <char32_t C>
CommandResult symbol(Session& session, const base::JsonValue&) {
  return type_plain(session, utf8_of(C));
}

bool is_hex(char32_t c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Alt+X: hexadecimal digits before the caret become their character; a
// character before the caret becomes its code.
CommandResult toggle_unicode(Session& session, const base::JsonValue&) {
  const doc::Pos focus = session.selection.focus;
  const doc::Paragraph* para = paragraph_of(session, focus);
  if (!para || focus.off == 0 || focus.off > para->text.size()) return done(session);
  const std::string_view text(para->text);
  std::uint64_t start = focus.off;
  while (start > 0 && focus.off - start < 6 && is_hex(static_cast<unsigned char>(text[start - 1]))) --start;
  std::uint64_t hex_start = start;
  if (hex_start >= 2 && (text.substr(hex_start - 2, 2) == "U+" || text.substr(hex_start - 2, 2) == "u+")) hex_start -= 2;
  std::string replacement;
  std::uint64_t from = 0;
  if (start < focus.off) {
    std::uint32_t value = 0;
    std::from_chars(text.data() + start, text.data() + focus.off, value, 16);
    if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return done(session);
    replacement = utf8_of(static_cast<char32_t>(value));
    from = hex_start;
  } else {
    auto [c, len] = decode_before(text, focus.off);
    char buffer[16];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, static_cast<std::uint32_t>(c), 16);
    std::string hex(buffer, end);
    for (auto& ch : hex) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    while (hex.size() < 4) hex.insert(hex.begin(), '0');
    replacement = hex;
    from = focus.off - len;
  }
  session.selection = doc::Selection{doc::Pos{focus.story, focus.path, from}, focus};
  if (auto inserted = engine::insert_text_at_selection(session, replacement, true); !inserted)
    return std::unexpected(inserted.error());
  return done(session);
}

constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
constexpr std::array<char16_t, 128> kCp437High = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C,
    0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320,
    0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

// Alt with keypad digits: a leading 0 reads the code in the ANSI page, no
// leading 0 in the OEM page.
CommandResult type_code(Session& session, const base::JsonValue& args) {
  auto code = required_string(args, "code");
  if (!code) return std::unexpected(code.error());
  if (code->empty() || code->size() > 10 || code->find_first_not_of("0123456789") != std::string::npos)
    return bad("`code` must be decimal digits");
  std::uint64_t value = 0;
  std::from_chars(code->data(), code->data() + code->size(), value);
  const bool ansi = (*code)[0] == '0';
  char32_t c = 0;
  if (ansi) {
    const std::uint64_t byte = value % 256;
    c = byte >= 0x80 && byte < 0xA0 ? kCp1252High[byte - 0x80] : static_cast<char32_t>(byte);
  } else {
    const std::uint64_t byte = value % 256;
    c = byte >= 0x80 ? kCp437High[byte - 0x80] : static_cast<char32_t>(byte);
  }
  if (c == 0 || (c < 0x20 && c != '\t')) return done(session);
  base::JsonValue typed = object({{"text", utf8_of(c)}});
  return text_insert(session, typed);
}

constexpr HandlerRow kRows[] = {
    {"text.insert", &text_insert},
    {"text.newParagraph", &new_paragraph},
    {"text.lineBreak", &line_break},
    {"text.pageBreak", &page_break},
    {"text.columnBreak", &column_break},
    {"text.tab", &tab},
    {"text.backTab", &back_tab},
    {"text.insertTab", &insert_tab},
    {"text.backspace", &backspace},
    {"text.delete", &delete_forward},
    {"text.deleteWordBack", &delete_word_back},
    {"text.deleteWordForward", &delete_word_forward},
    {"text.nbsp", &symbol<0x00A0>},
    {"text.nbHyphen", &symbol<0x2011>},
    {"text.optionalHyphen", &symbol<0x00AD>},
    {"text.toggleUnicode", &toggle_unicode},
    {"text.typeCode", &type_code},
    {"text.emDash", &symbol<0x2014>},
    {"text.copyright", &symbol<0x00A9>},
    {"text.registered", &symbol<0x00AE>},
    {"text.trademark", &symbol<0x2122>},
    {"text.ellipsis", &symbol<0x2026>},
};

}  // namespace

void install_text_command_handlers(engine::CommandRegistry& registry) { install_rows(registry, kRows); }

}  // namespace inkwright::commands
