// Searching one story: paragraphs joined into a search text (marks between
// neighbouring paragraphs when the pattern can cross them), matched with ICU
// over UTF-8 so offsets stay byte offsets, each stretch searched with
// transparent bounds so word tests see the characters around it.
#include <commands/find_pattern.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include <unicode/regex.h>
#include <unicode/utext.h>

#include <doc/story.h>
#include <doc/walks.h>

#include "../support.h"

namespace inkwright::commands {

namespace {

// A search stops after this much matching work, so a pathological pattern
// cannot hang the session.
constexpr std::int32_t kTimeLimit = 200;  // ICU match steps, each of the order of a millisecond
/// The whole search of a story gives up after this long.
constexpr std::chrono::seconds kSearchBudget{10};
constexpr std::string_view kTooLong = "the search took too long; try a simpler pattern";

struct Segment {
  std::uint64_t joined = 0;
  std::size_t para = 0;
  std::uint64_t off = 0;
  std::uint64_t len = 0;
  bool mark = false;
};

struct Group {
  std::string text;
  std::vector<Segment> segments;
  std::vector<std::uint64_t> boundaries;
};

bool consecutive(const doc::Path& a, const doc::Path& b) {
  return a.size() == b.size() && !a.empty() && std::equal(a.begin(), a.end() - 1, b.begin()) && b.back() == a.back() + 1;
}

void add_paragraph(Group& group, const doc::Paragraph& para, std::size_t index, bool last) {
  std::uint64_t off = 0;
  std::optional<std::uint64_t> kept_end;
  for (const doc::Run& run : para.runs) {
    const std::uint64_t start = off;
    off += run.len;
    if (run.len == 0 || off > para.text.size() || !on_boundary(para.text, start) || !on_boundary(para.text, off) ||
        run.props.del)
      continue;
    if (kept_end.value_or(0) != start) group.boundaries.push_back(group.text.size());
    const std::uint64_t joined = group.text.size();
    group.text.append(para.text, start, run.len);
    Segment* previous = group.segments.empty() ? nullptr : &group.segments.back();
    if (previous && previous->para == index && !previous->mark && previous->off + previous->len == start)
      previous->len += run.len;
    else
      group.segments.push_back(Segment{joined, index, start, run.len, false});
    kept_end = off;
  }
  if (!last) {
    if (kept_end.value_or(0) != para.text.size()) group.boundaries.push_back(group.text.size());
    group.segments.push_back(Segment{group.text.size(), index, para.text.size(), 1, true});
    group.text += para.section ? '\x1D' : '\r';
  }
}

std::optional<doc::Pos> offset_to_pos(const Group& group, const std::vector<doc::Path>& paths, const doc::StoryRef& story,
                                      std::uint64_t o, bool start_bias) {
  const auto& segs = group.segments;
  auto it = std::upper_bound(segs.begin(), segs.end(), o, [&](std::uint64_t value, const Segment& s) {
    return start_bias ? value < s.joined : value <= s.joined;
  });
  if (it == segs.begin()) return std::nullopt;
  const Segment& s = *(it - 1);
  const bool inside = start_bias ? (s.joined <= o && o < s.joined + s.len) : (s.joined < o && o <= s.joined + s.len);
  if (!inside || s.para >= paths.size()) return std::nullopt;
  const doc::Path& path = paths[s.para];
  if (s.mark) {
    if (start_bias) return doc::Pos{story, path, s.off};
    return doc::Pos{story, doc::sibling_path(path, path.back() + 1), 0};
  }
  return doc::Pos{story, path, s.off + (o - s.joined)};
}

struct Piece {
  enum Kind { Literal, Whole, GroupRef, Clipboard } kind = Literal;
  std::string text;
  int group = 0;
};

std::vector<Piece> parse_replace_template(std::string_view text, const FindOptions& options) {
  std::vector<Piece> pieces;
  if (options.regex || !options.special) {
    pieces.push_back(Piece{Piece::Literal, std::string(text), 0});
    return pieces;
  }
  std::u32string chars;
  for (std::size_t i = 0; i < text.size();) {
    auto [c, len] = decode_at(text, i);
    chars += c;
    i += len;
  }
  std::string literal;
  auto close = [&] {
    if (!literal.empty()) pieces.push_back(Piece{Piece::Literal, std::move(literal), 0});
    literal.clear();
  };
  for (std::size_t i = 0; i < chars.size();) {
    const char32_t c = chars[i];
    if (c == U'^' && i + 1 < chars.size()) {
      const char32_t n = chars[i + 1];
      static constexpr std::pair<char32_t, char32_t> kCodes[] = {
          {U'p', U'\r'},   {U't', U'\t'},   {U'l', U'\n'},   {U'm', 0x0C},    {U'n', 0x0E},  {U's', 0xA0},  {U'~', 0x2011},
          {U'-', 0xAD},    {U'+', 0x2014},  {U'=', 0x2013},  {U'%', 0xA7},    {U'v', 0xB6},  {U'^', U'^'}};
      if (n == U'&' || n == U'c') {
        close();
        pieces.push_back(Piece{n == U'&' ? Piece::Whole : Piece::Clipboard, {}, 0});
        i += 2;
        continue;
      }
      auto code = std::ranges::find(kCodes, n, &std::pair<char32_t, char32_t>::first);
      if (code != std::end(kCodes)) {
        literal += utf8_of(code->second);
        i += 2;
        continue;
      }
      if (auto parsed = parse_char_code(chars, i + 1)) {
        literal += utf8_of(parsed->first);
        i += 1 + parsed->second;
        continue;
      }
    }
    if (c == U'\\' && options.wildcards && i + 1 < chars.size()) {
      const char32_t n = chars[i + 1];
      if (n >= U'1' && n <= U'9') {
        close();
        pieces.push_back(Piece{Piece::GroupRef, {}, static_cast<int>(n - U'0')});
      } else {
        literal += utf8_of(n);
      }
      i += 2;
      continue;
    }
    literal += utf8_of(c);
    ++i;
  }
  close();
  return pieces;
}

std::string marks_as_breaks(std::string text) {
  std::ranges::replace(text, '\x1D', '\r');
  return text;
}

std::string clipboard_as_breaks(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out += text[i] == '\n' ? '\r' : text[i];
  }
  return out;
}

}  // namespace

FindOptions session_find_options(const engine::Session& session) {
  FindOptions options;
  const base::JsonValue& stored = session.find.options;
  auto read = [&](std::string_view key, bool& field) {
    if (const base::JsonValue* value = stored.is_object() ? stored.find(key) : nullptr; value && value->is_bool())
      field = *value->as_bool();
  };
  read("matchCase", options.matchCase);
  read("wholeWord", options.wholeWord);
  read("matchPrefix", options.matchPrefix);
  read("matchSuffix", options.matchSuffix);
  read("ignorePunct", options.ignorePunct);
  read("ignoreSpace", options.ignoreSpace);
  read("wildcards", options.wildcards);
  read("regex", options.regex);
  read("special", options.special);
  return options;
}

std::expected<std::vector<FindMatch>, engine::CommandError> find_in_story(const engine::Session& session,
                                                                         const doc::StoryRef& story,
                                                                         bool with_replacements) {
  std::vector<FindMatch> matches;
  if (session.find.find_text.empty()) return matches;
  const FindOptions options = session_find_options(session);
  auto translated = find_pattern_to_regex(session.find.find_text, options);
  if (!translated) return bad(translated.error());

  UErrorCode status = U_ZERO_ERROR;
  UParseError parse_error{};
  const icu::UnicodeString expression = icu::UnicodeString::fromUTF8(translated->expression);
  std::unique_ptr<icu::RegexPattern> pattern(icu::RegexPattern::compile(
      expression, translated->case_insensitive ? static_cast<std::uint32_t>(UREGEX_CASE_INSENSITIVE) : 0u, parse_error, status));
  if (U_FAILURE(status) || !pattern) return bad(std::string("bad pattern: ") + u_errorName(status));
  std::unique_ptr<icu::RegexMatcher> matcher(pattern->matcher(status));
  if (U_FAILURE(status) || !matcher) return bad(std::string("bad pattern: ") + u_errorName(status));
  matcher->setTimeLimit(kTimeLimit, status);

  std::vector<Piece> pieces;
  if (with_replacements) pieces = parse_replace_template(session.find.replace_text, options);

  const std::vector<doc::Path> paths = doc::story_paragraph_paths(session.document, story);
  const auto deadline = std::chrono::steady_clock::now() + kSearchBudget;
  std::size_t first = 0;
  while (first < paths.size()) {
    if (std::chrono::steady_clock::now() > deadline) return bad(std::string(kTooLong));
    std::size_t last = first + 1;
    if (translated->spans_paragraphs)
      while (last < paths.size() && consecutive(paths[last - 1], paths[last])) ++last;
    Group group;
    for (std::size_t k = first; k < last; ++k) {
      const doc::Paragraph* para = doc::paragraph_at(session.document, story, paths[k]);
      if (!para) {
        group.boundaries.push_back(group.text.size());
        continue;
      }
      add_paragraph(group, *para, k, k + 1 == last);
    }
    group.boundaries.push_back(group.text.size());
    first = last;
    if (group.text.empty()) continue;

    UText text = UTEXT_INITIALIZER;
    status = U_ZERO_ERROR;
    utext_openUTF8(&text, group.text.data(), static_cast<std::int64_t>(group.text.size()), &status);
    matcher->reset(&text);
    matcher->useTransparentBounds(true);
    matcher->useAnchoringBounds(false);
    std::uint64_t from = 0;
    for (std::uint64_t to : group.boundaries) {
      if (to <= from) {
        from = std::max(from, to);
        continue;
      }
      status = U_ZERO_ERROR;
      matcher->region(static_cast<std::int64_t>(from), static_cast<std::int64_t>(to), status);
      while (U_SUCCESS(status) && matcher->find(status) && U_SUCCESS(status)) {
        const auto s = static_cast<std::uint64_t>(matcher->start64(status));
        const auto e = static_cast<std::uint64_t>(matcher->end64(status));
        if (e == s) {
          // Empty matches are not reported; go on one character later.
          if (s >= to) break;
          std::uint64_t next = s + 1;
          while (next < to && !on_boundary(group.text, next)) ++next;
          matcher->region(static_cast<std::int64_t>(next), static_cast<std::int64_t>(to), status);
          continue;
        }
        auto start = offset_to_pos(group, paths, story, s, true);
        auto end = offset_to_pos(group, paths, story, e, false);
        if (start && end) {
          FindMatch match{*start, *end, std::nullopt};
          if (with_replacements) {
            std::string replacement;
            for (const Piece& piece : pieces) {
              switch (piece.kind) {
                case Piece::Literal: replacement += piece.text; break;
                case Piece::Whole: replacement += marks_as_breaks(group.text.substr(s, e - s)); break;
                case Piece::Clipboard: replacement += clipboard_as_breaks(session.clipboard_text); break;
                case Piece::GroupRef:
                  if (piece.group <= matcher->groupCount()) {
                    UErrorCode group_status = U_ZERO_ERROR;
                    const auto gs = matcher->start64(piece.group, group_status);
                    const auto ge = matcher->end64(piece.group, group_status);
                    if (U_SUCCESS(group_status) && gs >= 0 && ge >= gs)
                      replacement += marks_as_breaks(group.text.substr(static_cast<std::size_t>(gs),
                                                                       static_cast<std::size_t>(ge - gs)));
                  }
                  break;
              }
            }
            match.replacement = std::move(replacement);
          }
          matches.push_back(std::move(match));
          if (matches.size() >= kMaxMatches) {
            utext_close(&text);
            return matches;
          }
        }
      }
      if (status == U_REGEX_TIME_OUT) {
        utext_close(&text);
        return bad(std::string(kTooLong));
      }
      from = to;
    }
    utext_close(&text);
  }
  return matches;
}

}  // namespace inkwright::commands
