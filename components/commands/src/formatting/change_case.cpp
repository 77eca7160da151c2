// `format.changeCase`: rewrites the letters of the target into another case,
// keeping each run's formatting, tracking the rewrite when the document
// tracks changes, and keeping the selection over the same text when the
// byte length changes (ß → SS, İ → i̇).
#include "formatting/char_commands.h"

#include <base/ascii.h>
#include <base/unicode.h>
#include <doc/controls.h>
#include <doc/paragraph.h>
#include <doc/story.h>
#include <doc/style_resolution.h>
#include <doc/walks.h>
#include <engine/edit_primitives.h>

#include <commands/args.h>
#include <commands/text_routines.h>

#include "formatting/char_target.h"
#include "support.h"

namespace inkwright::commands::formatting {

using engine::CommandResult;
using engine::Session;

namespace {

enum class CaseMode : std::uint8_t { Sentence, Lower, Upper, Title, Toggle };

CaseMode mode_from_name(std::string_view name) {
  if (name == "lower") return CaseMode::Lower;
  if (name == "upper") return CaseMode::Upper;
  if (name == "title") return CaseMode::Title;
  if (name == "toggle") return CaseMode::Toggle;
  return CaseMode::Sentence;
}

struct Ch {
  std::uint64_t off = 0;
  std::uint64_t len = 0;
  char32_t cp = 0;
  std::size_t run = 0;
  bool turkic = false;
};

// The characters of one paragraph's part of the target.
struct Part {
  doc::Path path;
  std::uint64_t from = 0;
  std::vector<Ch> chars;
};

bool is_letter(char32_t c) {
  return (c < 0x80 && ((c | 0x20) >= 'a' && (c | 0x20) <= 'z')) || (c > 0xA9 && base::is_alphabetic(c));
}
bool is_upper(char32_t c) { return base::general_category(c) == base::GeneralCategory::UppercaseLetter; }
bool is_lower(char32_t c) { return base::general_category(c) == base::GeneralCategory::LowercaseLetter; }
bool is_digit(char32_t c) { return c >= '0' && c <= '9'; }

bool uses_turkic_casing(const std::optional<std::string>& lang) {
  if (!lang) return false;
  std::string_view tag = *lang;
  tag = tag.substr(0, tag.find_first_of("-_"));
  for (std::string_view t : {"tr", "tur", "az", "aze", "crh"})
    if (base::ascii_iequals(tag, t)) return true;
  return false;
}

Part collect_part(const doc::StyleSheet& sheet, const doc::Paragraph& para, const doc::Path& path, std::uint64_t from,
                  std::uint64_t to) {
  Part part{path, from, {}};
  std::uint64_t run_start = 0;
  for (std::size_t r = 0; r < para.runs.size(); ++r) {
    const doc::Run& run = para.runs[r];
    const std::uint64_t run_end = run_start + run.len;
    if (!run.props.del && run_end > from && run_start < to) {
      const bool turkic = uses_turkic_casing(doc::resolve_char_props(sheet, para.props.style, nullptr, run.props).lang);
      std::uint64_t off = std::max(run_start, from);
      const std::uint64_t stop = std::min(run_end, to);
      while (off < stop) {
        const auto [cp, len] = decode_at(para.text, off);
        part.chars.push_back({off, len, cp, r, turkic});
        off += len;
      }
    }
    run_start = run_end;
  }
  return part;
}

std::string lower_in_context(const std::vector<Ch>& chars, std::size_t i) {
  const Ch& c = chars[i];
  if (c.cp == U'\u03A3') {
    const bool after_letter = i > 0 && is_letter(chars[i - 1].cp);
    const bool before_letter = i + 1 < chars.size() && is_letter(chars[i + 1].cp);
    if (after_letter && !before_letter) return "\xCF\x82";  // final sigma
  }
  return lower_char_turkic(c.cp, c.turkic);
}

std::vector<std::string> replacements(const Part& part, CaseMode mode) {
  const auto& chars = part.chars;
  std::vector<std::string> out;
  out.reserve(chars.size());
  bool start = mode == CaseMode::Title || (mode == CaseMode::Sentence && part.from == 0);
  for (std::size_t i = 0; i < chars.size(); ++i) {
    const char32_t cp = chars[i].cp;
    auto upper = [&] { return upper_char_turkic(cp, chars[i].turkic); };
    switch (mode) {
      case CaseMode::Upper: out.push_back(upper()); break;
      case CaseMode::Lower: out.push_back(lower_in_context(chars, i)); break;
      case CaseMode::Toggle:
        out.push_back(((cp >= 'A' && cp <= 'Z') || (cp >= 0xC0 && is_upper(cp))) ? lower_in_context(chars, i) : upper());
        break;
      case CaseMode::Title:
      case CaseMode::Sentence:
        if (start && is_letter(cp)) {
          out.push_back(upper());
          start = false;
        } else {
          out.push_back(lower_in_context(chars, i));
        }
        if (mode == CaseMode::Title) {
          if (base::is_white_space(cp)) start = true;
        } else if (cp == '!' || cp == '?') {
          start = true;
        } else if (cp == '.') {
          const bool decimal = i > 0 && i + 1 < chars.size() && is_digit(chars[i - 1].cp) && is_digit(chars[i + 1].cp);
          if (!decimal) start = true;
        }
        break;
    }
  }
  return out;
}

CaseMode automatic_mode(const std::vector<Part>& parts) {
  bool upper = false;
  bool lower = false;
  for (const Part& part : parts)
    for (const Ch& c : part.chars) {
      upper |= is_upper(c.cp);
      lower |= is_lower(c.cp);
    }
  if (!upper) return CaseMode::Upper;
  return lower ? CaseMode::Lower : CaseMode::Title;
}

struct Edit {
  std::string text;
  std::uint64_t start = 0;
  std::uint64_t end = 0;
  std::size_t run = 0;
};

std::vector<Edit> edits_of(const Part& part, const std::vector<std::string>& repl) {
  std::vector<Edit> edits;
  for (std::size_t i = 0; i < part.chars.size(); ++i) {
    const Ch& c = part.chars[i];
    if (repl[i] == utf8_of(c.cp)) continue;
    if (!edits.empty() && edits.back().end == c.off && edits.back().run == c.run) {
      edits.back().text += repl[i];
      edits.back().end = c.off + c.len;
    } else {
      edits.push_back({repl[i], c.off, c.off + c.len, c.run});
    }
  }
  return edits;
}

struct Shift {
  std::uint64_t start, old_end, new_len;
};

void shift_offset(std::uint64_t& off, const Shift& s) {
  const std::uint64_t old_len = s.old_end - s.start;
  if (off >= s.old_end) off = off - old_len + s.new_len;
  else if (off > s.start) off = s.start + s.new_len;
}

std::expected<void, engine::CommandError> apply_edits(Session& session, const doc::StoryRef& story, const Part& part,
                                                      const std::vector<Edit>& edits) {
  if (edits.empty()) return {};
  auto located = doc::locate_paragraph(session.document, story, part.path);
  if (!located) return std::unexpected(engine::cmd_error_from_edit(located.error()));
  doc::Paragraph& p = **located;
  const bool tracking = session.document.settings.trackChanges;
  auto own_insertion = [&](const doc::CharProps& props) {
    return props.ins && *props.ins < session.document.revisions.size() &&
           session.document.revisions[*props.ins].author == session.author;
  };
  std::optional<std::uint32_t> ins_rev;
  std::optional<std::uint32_t> del_rev;
  if (tracking)
    for (const Edit& e : edits)
      if (!own_insertion(p.runs.at(e.run).props)) {
        ins_rev = engine::revision_for_author(session, doc::RevisionKind::Insert);
        del_rev = engine::revision_for_author(session, doc::RevisionKind::Delete);
        break;
      }
  std::vector<Shift> shifts;
  for (auto it = edits.rbegin(); it != edits.rend(); ++it) {
    const Edit& e = *it;
    const doc::CharProps props = p.runs.at(e.run).props;
    const std::uint64_t old_len = e.end - e.start;
    if (tracking && !own_insertion(props)) {
      const std::uint32_t del = *del_rev;
      auto marked = doc::para_format_range_with(p, e.start, e.end, [del](doc::CharProps& c) { c.del = del; });
      if (!marked) return std::unexpected(engine::cmd_error_from_edit(marked.error()));
      doc::CharProps inserted = props;
      inserted.ins = ins_rev;
      inserted.del.reset();
      inserted.fmt_change = std::nullopt;
      auto done = doc::para_insert_text(p, e.end, e.text, inserted);
      if (!done) return std::unexpected(engine::cmd_error_from_edit(done.error()));
      shifts.push_back({e.start, e.end, old_len + e.text.size()});
    } else if (e.text.size() != old_len) {
      auto deleted = doc::para_delete_range(p, e.start, e.end);
      if (!deleted) return std::unexpected(engine::cmd_error_from_edit(deleted.error()));
      auto done = doc::para_insert_text(p, e.start, e.text, props);
      if (!done) return std::unexpected(engine::cmd_error_from_edit(done.error()));
      shifts.push_back({e.start, e.end, e.text.size()});
    } else {
      p.text.replace(e.start, old_len, e.text);
      shifts.push_back({e.start, e.end, old_len});
    }
  }
  p.rev = doc::next_rev();
  for (doc::Pos* pos : {&session.selection.anchor, &session.selection.focus}) {
    if (pos->story != story || pos->path != part.path) continue;
    for (const Shift& s : shifts) shift_offset(pos->off, s);
  }
  return {};
}

bool overlaps_locked_control(const Session& session, const doc::Pos& start, const doc::Pos& end) {
  for (const doc::ControlSpan& span : doc::story_content_controls(session.document, start.story)) {
    const auto lock = span.control.lock;
    if (lock != doc::ControlLock::ContentLocked && lock != doc::ControlLock::SdtContentLocked) continue;
    const doc::Pos inside{span.start.story, span.start.path, span.start.off + 3};
    if (start < span.end && end > inside) return true;
  }
  return false;
}

}  // namespace

CommandResult change_case(Session& session, const base::JsonValue& args) {
  const auto target = single_target(session);
  if (!target || target->first == target->second) return engine::selection_result(session);
  const auto& [start, end] = *target;
  if (overlaps_locked_control(session, start, end))
    return failed("The contents of this content control can't be edited.");

  std::vector<Part> parts;
  for (const doc::Path& path : doc::paragraph_paths_in_range(session.document, start, end)) {
    const doc::Paragraph* para = doc::paragraph_at(session.document, start.story, path);
    if (!para) continue;
    const std::uint64_t from = path == start.path ? start.off : 0;
    const std::uint64_t to = path == end.path ? end.off : para->text.size();
    parts.push_back(collect_part(session.document.styles, *para, path, from, to));
  }
  const auto given = json_get_str(args, "mode");
  const CaseMode mode = given ? mode_from_name(*given) : automatic_mode(parts);
  for (const Part& part : parts) {
    auto done = apply_edits(session, start.story, part, edits_of(part, replacements(part, mode)));
    if (!done) return std::unexpected(std::move(done.error()));
  }
  return engine::selection_result(session);
}

}  // namespace inkwright::commands::formatting
