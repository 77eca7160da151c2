// Caret movement and the selection commands. Moves step through paragraph
// text and the story's paragraphs in document order. Until pages are laid out
// a paragraph counts as one line, so the line moves still go somewhere useful.
#include <algorithm>
#include <cmath>

#include <doc/story.h>
#include <doc/style_resolution.h>
#include <doc/table.h>
#include <doc/text_units.h>
#include <doc/walks.h>
#include <engine/edit_primitives.h>

#include "../support.h"

namespace inkwright::commands {

namespace {

using engine::CommandResult;
using engine::Session;
using Stepper = doc::Pos (*)(const Session&, const doc::Pos&);

CommandResult done(Session& session) { return engine::selection_result(session); }

void set_focus(Session& session, const doc::Pos& pos, bool extend) {
  session.selection.focus = pos;
  if (!extend) session.selection.anchor = pos;
  session.pending_format.reset();
}

std::uint64_t text_length(const Session& session, const doc::StoryRef& story, const doc::Path& path) {
  const doc::Paragraph* para = doc::paragraph_at(session.document, story, path);
  return para ? para->text.size() : 0;
}

doc::Pos step_char_back(const Session& session, const doc::Pos& pos) {
  const doc::Paragraph* para = paragraph_of(session, pos);
  if (para && pos.off > 0) return doc::Pos{pos.story, pos.path, doc::prev_caret_stop(para->text, pos.off)};
  if (auto prev = doc::previous_paragraph_path(session.document, pos.story, pos.path))
    return doc::Pos{pos.story, *prev, text_length(session, pos.story, *prev)};
  return pos;
}

doc::Pos step_char_forward(const Session& session, const doc::Pos& pos) {
  const doc::Paragraph* para = paragraph_of(session, pos);
  if (para && pos.off < para->text.size()) return doc::Pos{pos.story, pos.path, doc::next_caret_stop(para->text, pos.off)};
  if (auto next = doc::next_paragraph_path(session.document, pos.story, pos.path)) return doc::Pos{pos.story, *next, 0};
  return pos;
}

doc::Pos step_word_back(const Session& session, const doc::Pos& pos) {
  const doc::Paragraph* para = paragraph_of(session, pos);
  if (!para || pos.off == 0) return step_char_back(session, pos);
  return doc::Pos{pos.story, pos.path, doc::prev_word_start(para->text, pos.off)};
}

doc::Pos step_word_forward(const Session& session, const doc::Pos& pos) {
  const doc::Paragraph* para = paragraph_of(session, pos);
  if (para && pos.off < para->text.size()) return doc::Pos{pos.story, pos.path, doc::next_word_start(para->text, pos.off)};
  return step_char_forward(session, pos);
}

doc::Pos step_para_up(const Session& session, const doc::Pos& pos) {
  if (pos.off != 0) return doc::Pos{pos.story, pos.path, 0};
  if (auto prev = doc::previous_paragraph_path(session.document, pos.story, pos.path)) return doc::Pos{pos.story, *prev, 0};
  return doc::Pos{pos.story, pos.path, 0};
}

doc::Pos step_para_down(const Session& session, const doc::Pos& pos) {
  if (auto next = doc::next_paragraph_path(session.document, pos.story, pos.path)) return doc::Pos{pos.story, *next, 0};
  return doc::Pos{pos.story, pos.path, text_length(session, pos.story, pos.path)};
}

doc::Pos line_start(const Session&, const doc::Pos& pos) { return doc::Pos{pos.story, pos.path, 0}; }
doc::Pos line_end(const Session& session, const doc::Pos& pos) {
  return doc::Pos{pos.story, pos.path, text_length(session, pos.story, pos.path)};
}

doc::Pos story_start(const Session& session, const doc::Pos& pos) { return doc::story_start_pos(session.document, pos.story); }
doc::Pos story_end(const Session& session, const doc::Pos& pos) { return doc::story_end_pos(session.document, pos.story); }

CommandResult move_focus_by(Session& session, const base::JsonValue& args, Stepper step) {
  const bool extend = flag(args, "extend");
  session.goal_x.reset();
  set_focus(session, step(session, session.selection.focus), extend);
  return done(session);
}

bool paragraph_rtl(const Session& session, const doc::Pos& pos) {
  const doc::Paragraph* para = paragraph_of(session, pos);
  return para && doc::resolve_para_props(session.document.styles, para->props, nullptr).bidi;
}

CommandResult horizontal(Session& session, const base::JsonValue& args, bool left) {
  const bool extend = flag(args, "extend");
  if (!extend && !session.selection.is_caret()) {
    auto [start, end] = engine::selection_bounds(session);
    const bool rtl = paragraph_rtl(session, session.selection.focus);
    const bool to_end = paragraph_of(session, session.selection.focus) ? (left == rtl) : !left;
    session.selection = doc::Selection::caret(to_end ? end : start);
    session.goal_x.reset();
    return done(session);
  }
  return move_focus_by(session, args, left ? &step_char_back : &step_char_forward);
}

CommandResult caret_left(Session& s, const base::JsonValue& a) { return horizontal(s, a, true); }
CommandResult caret_right(Session& s, const base::JsonValue& a) { return horizontal(s, a, false); }
CommandResult word_left(Session& s, const base::JsonValue& a) {
  return move_focus_by(s, a, paragraph_rtl(s, s.selection.focus) ? &step_word_forward : &step_word_back);
}
CommandResult word_right(Session& s, const base::JsonValue& a) {
  return move_focus_by(s, a, paragraph_rtl(s, s.selection.focus) ? &step_word_back : &step_word_forward);
}
CommandResult home(Session& s, const base::JsonValue& a) { return move_focus_by(s, a, &line_start); }
CommandResult end(Session& s, const base::JsonValue& a) { return move_focus_by(s, a, &line_end); }
CommandResult para_up(Session& s, const base::JsonValue& a) { return move_focus_by(s, a, &step_para_up); }
CommandResult para_down(Session& s, const base::JsonValue& a) { return move_focus_by(s, a, &step_para_down); }
CommandResult doc_start(Session& s, const base::JsonValue& a) { return move_focus_by(s, a, &story_start); }
CommandResult doc_end(Session& s, const base::JsonValue& a) { return move_focus_by(s, a, &story_end); }

// Vertical moves keep the horizontal goal; measured in characters while no
// layout gives page coordinates.
CommandResult vertical(Session& session, const base::JsonValue& args, int direction) {
  const bool extend = flag(args, "extend");
  const doc::Pos focus = session.selection.focus;
  const float goal = session.goal_x.value_or(static_cast<float>(focus.off));
  auto target = direction < 0 ? doc::previous_paragraph_path(session.document, focus.story, focus.path)
                              : doc::next_paragraph_path(session.document, focus.story, focus.path);
  doc::Pos pos;
  if (!target) {
    pos = direction < 0 ? doc::story_start_pos(session.document, focus.story)
                        : doc::story_end_pos(session.document, focus.story);
  } else {
    const doc::Paragraph* para = doc::paragraph_at(session.document, focus.story, *target);
    std::uint64_t off = std::min<std::uint64_t>(static_cast<std::uint64_t>(goal), para ? para->text.size() : 0);
    if (para)
      while (off > 0 && !doc::is_caret_boundary(para->text, off)) --off;
    pos = doc::Pos{focus.story, *target, off};
    session.goal_x = goal;
  }
  set_focus(session, pos, extend);
  return done(session);
}

CommandResult caret_up(Session& s, const base::JsonValue& a) { return vertical(s, a, -1); }
CommandResult caret_down(Session& s, const base::JsonValue& a) { return vertical(s, a, 1); }
// Without pages there is no neighbouring page to go to: the caret stays.
CommandResult page_move(Session& s, const base::JsonValue&) { return done(s); }

CommandResult caret_set(Session& session, const base::JsonValue& args) {
  constexpr std::string_view kRequired = "`pos` or `page`/`x`/`y` required";
  if (!args.is_object()) return bad(std::string(kRequired));
  const bool extend = flag(args, "extend");
  if (const base::JsonValue* pos = member(args, "pos")) {
    auto parsed = engine::parse_pos_arg(*pos);
    if (!parsed) return bad("bad `pos`");
    session.goal_x.reset();
    set_focus(session, doc::clamp_position(session.document, *parsed), extend);
    return done(session);
  }
  auto page = count_arg(args, "page");
  const base::JsonValue* x = member(args, "x");
  const base::JsonValue* y = member(args, "y");
  if (!page || !x || !y || !x->is_number() || !y->is_number()) return bad(std::string(kRequired));
  if (!std::isfinite(static_cast<float>(*x->as_f64())) || !std::isfinite(static_cast<float>(*y->as_f64())))
    return bad(std::string(kRequired));
  session.caret_page_hint = *page;
  return bad("no text on that page");
}

// Selection units.

enum class Unit { Word, Sentence, Line, Paragraph, Document };

std::pair<doc::Pos, doc::Pos> unit_range(const Session& session, const doc::Pos& pos, Unit unit) {
  const doc::Paragraph* para = paragraph_of(session, pos);
  if (!para) return {pos, pos};
  auto at = [&](std::uint64_t off) { return doc::Pos{pos.story, pos.path, off}; };
  switch (unit) {
    case Unit::Word: {
      auto [a, b] = doc::word_bounds(para->text, pos.off);
      return {at(a), at(b)};
    }
    case Unit::Sentence: {
      auto [a, b] = doc::sentence_bounds(para->text, pos.off);
      return {at(a), at(b)};
    }
    case Unit::Line:
    case Unit::Paragraph: {
      auto next = doc::next_paragraph_path(session.document, pos.story, pos.path);
      const bool sibling = next && next->size() == pos.path.size() &&
                           std::equal(pos.path.begin(), pos.path.end() - 1, next->begin());
      return {at(0), sibling ? doc::Pos{pos.story, *next, 0} : at(para->text.size())};
    }
    case Unit::Document:
      return {doc::story_start_pos(session.document, pos.story), doc::story_end_pos(session.document, pos.story)};
  }
  return {pos, pos};
}

CommandResult select_unit_at_focus(Session& session, Unit unit) {
  if (!paragraph_of(session, session.selection.focus)) return done(session);
  auto [start, finish] = unit_range(session, session.selection.focus, unit);
  session.selection = doc::Selection{start, finish};
  return done(session);
}

CommandResult select_word(Session& s, const base::JsonValue&) { return select_unit_at_focus(s, Unit::Word); }
CommandResult select_sentence(Session& s, const base::JsonValue&) { return select_unit_at_focus(s, Unit::Sentence); }

CommandResult select_line(Session& session, const base::JsonValue& args) {
  if (const base::JsonValue* pos = member(args, "pos"))
    if (auto parsed = engine::parse_pos_arg(*pos))
      session.selection = doc::Selection::caret(doc::clamp_position(session.document, *parsed));
  return select_unit_at_focus(session, Unit::Line);
}

CommandResult select_paragraph(Session& session, const base::JsonValue& args) {
  auto result = select_unit_at_focus(session, Unit::Paragraph);
  if (!flag(args, "cell")) return result;
  const doc::Selection& sel = session.selection;
  const auto& a = sel.anchor.path;
  if (sel.anchor.story != sel.focus.story || a.size() <= 3 || a.size() != sel.focus.path.size() ||
      !std::equal(a.begin(), a.end() - 1, sel.focus.path.begin()))
    return result;
  const doc::Path table_path(a.begin(), a.end() - 3);
  const doc::Table* table = doc::table_at(session.document, sel.anchor.story, table_path);
  const std::uint32_t row = a[a.size() - 3], cell = a[a.size() - 2];
  if (!table || row >= table->rows.size() || cell >= table->rows[row].cells.size()) return result;
  if (a.back() + 1 != table->rows[row].cells[cell].blocks.size()) return result;
  doc::Path first = table_path;
  first.insert(first.end(), {row, cell, 0});
  session.selection = doc::Selection{doc::Pos{sel.anchor.story, first, 0}, sel.focus};
  return done(session);
}

CommandResult select_all(Session& session, const base::JsonValue&) {
  const doc::StoryRef story = session.selection.focus.story;
  session.selection = doc::Selection{doc::story_start_pos(session.document, story),
                                     doc::story_end_pos(session.document, story)};
  session.multi_selection.reset();
  session.column_select = false;
  return done(session);
}

CommandResult select_range(Session& session, const base::JsonValue& args) {
  const base::JsonValue* anchor = member(args, "anchor");
  auto a = anchor ? engine::parse_pos_arg(*anchor) : std::nullopt;
  if (!a) return bad("bad `anchor`");
  const base::JsonValue* focus = member(args, "focus");
  auto f = focus ? engine::parse_pos_arg(*focus) : std::nullopt;
  if (!f) return bad("bad `focus`");
  session.selection = doc::Selection{doc::clamp_position(session.document, *a), doc::clamp_position(session.document, *f)};
  return done(session);
}

CommandResult select_collapse(Session& session, const base::JsonValue& args) {
  auto [start, finish] = engine::selection_bounds(session);
  session.selection = doc::Selection::caret(flag(args, "end") ? finish : start);
  return done(session);
}

CommandResult select_text(Session& session, const base::JsonValue& args) {
  auto text = required_string(args, "text");
  if (!text) return std::unexpected(text.error());
  if (text->empty()) return bad("`text` is empty");
  std::uint64_t occurrence = count_arg(args, "occurrence").value_or(1);
  if (occurrence == 0) occurrence = 1;
  const doc::StoryRef story = engine::parse_story_arg(session, args);
  std::uint64_t seen = 0;
  for (const doc::Path& path : doc::story_paragraph_paths(session.document, story)) {
    const doc::Paragraph* para = doc::paragraph_at(session.document, story, path);
    if (!para) continue;
    for (std::size_t at = para->text.find(*text); at != std::string::npos; at = para->text.find(*text, at + text->size())) {
      if (++seen == occurrence) {
        session.selection = doc::Selection{doc::Pos{story, path, at}, doc::Pos{story, path, at + text->size()}};
        return done(session);
      }
    }
  }
  return failed("`" + *text + "` not found");
}

CommandResult select_drag_unit(Session& session, const base::JsonValue& args) {
  static constexpr std::pair<std::string_view, Unit> kUnits[] = {{"word", Unit::Word},
                                                                 {"sentence", Unit::Sentence},
                                                                 {"line", Unit::Line},
                                                                 {"paragraph", Unit::Paragraph},
                                                                 {"document", Unit::Document}};
  auto name = string_arg(args, "unit");
  const auto* found = name ? std::ranges::find(kUnits, *name, &std::pair<std::string_view, Unit>::first) : std::end(kUnits);
  if (found == std::end(kUnits)) return bad("`unit` must be word, sentence, line, paragraph or document");
  auto read = [&](std::string_view key) -> std::optional<doc::Pos> {
    const base::JsonValue* value = member(args, key);
    auto parsed = value ? engine::parse_pos_arg(*value) : std::nullopt;
    if (!parsed) return std::nullopt;
    return doc::clamp_position(session.document, *parsed);
  };
  auto pos = read("pos");
  if (!pos) return bad("bad `pos`");
  auto start = read("start");
  if (!start) return bad("bad `start`");
  auto finish = read("end");
  if (!finish) return bad("bad `end`");
  auto [lo, hi] = doc::order_positions(*start, *finish);
  if (pos->story != lo.story || pos->story != hi.story) return done(session);
  auto [ustart, uend] = unit_range(session, *pos, found->second);
  if (found->second == Unit::Document) {
    session.selection = doc::Selection{ustart, uend};
  } else if (*pos < lo) {
    session.selection = doc::Selection{hi, std::min(ustart, lo)};
  } else {
    session.selection = doc::Selection{lo, std::max(uend, hi)};
  }
  session.goal_x.reset();
  session.pending_format.reset();
  return done(session);
}

// A block selection: the same offsets in every paragraph between the corners.
CommandResult select_column(Session& session, const base::JsonValue& args) {
  const base::JsonValue* anchor = member(args, "anchor");
  const base::JsonValue* focus = member(args, "focus");
  if (!anchor || !focus) {
    const base::JsonValue* on = member(args, "on");
    session.column_select = on && on->is_bool() ? *on->as_bool() : !session.column_select;
    return object({{"columnMode", session.column_select}});
  }
  auto a = engine::parse_pos_arg(*anchor);
  if (!a) return bad("bad `anchor`");
  auto f = engine::parse_pos_arg(*focus);
  if (!f) return bad("bad `focus`");
  *a = doc::clamp_position(session.document, *a);
  *f = doc::clamp_position(session.document, *f);
  if (a->story != f->story) return bad("the corners of a column selection lie in one story");
  const std::uint64_t lo = std::min(a->off, f->off), hi = std::max(a->off, f->off);
  engine::MultiSelection multi;
  session.selection = doc::Selection{*a, *f};
  multi.primary = session.selection;
  for (const doc::Path& path : doc::paragraph_paths_in_range(session.document, *a, *f)) {
    const std::uint64_t len = text_length(session, a->story, path);
    multi.ranges.push_back(doc::Selection{doc::Pos{a->story, path, std::min(lo, len)}, doc::Pos{a->story, path, std::min(hi, len)}});
  }
  session.multi_selection = std::move(multi);
  return done(session);
}

constexpr HandlerRow kRows[] = {
    {"caret.left", &caret_left},        {"caret.right", &caret_right},        {"caret.up", &caret_up},
    {"caret.down", &caret_down},        {"caret.wordLeft", &word_left},       {"caret.wordRight", &word_right},
    {"caret.home", &home},              {"caret.end", &end},                  {"caret.paraUp", &para_up},
    {"caret.paraDown", &para_down},     {"caret.docStart", &doc_start},       {"caret.docEnd", &doc_end},
    {"caret.pageUp", &page_move},       {"caret.pageDown", &page_move},       {"caret.set", &caret_set},
    {"select.all", &select_all},        {"select.range", &select_range},      {"select.word", &select_word},
    {"select.sentence", &select_sentence}, {"select.paragraph", &select_paragraph},
    {"select.dragUnit", &select_drag_unit}, {"select.line", &select_line},    {"select.text", &select_text},
    {"select.collapse", &select_collapse},  {"select.column", &select_column},
};

}  // namespace

void install_caret_command_handlers(engine::CommandRegistry& registry) { install_rows(registry, kRows); }

}  // namespace inkwright::commands
