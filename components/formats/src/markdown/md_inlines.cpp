// The inline reader: escapes, code spans, emphasis, links, images, autolinks,
// line-break tags, empty anchors and entities. Bracket searches share one
// budget and a cache, so unbalanced brackets cannot make a paragraph quadratic.
#include <algorithm>
#include <array>
#include <unordered_map>
#include <variant>

#include <base/unicode.h>

#include <formats/html.h>
#include <formats/im_images.h>
#include <formats/markdown.h>
#include <formats/style_values.h>

namespace inkwright::formats {

namespace {

constexpr std::uint32_t kMaxDepth = 32;

bool ascii_punct(char32_t c) {
  return (c >= 0x21 && c <= 0x2F) || (c >= 0x3A && c <= 0x40) || (c >= 0x5B && c <= 0x60) || (c >= 0x7B && c <= 0x7E);
}
bool ascii_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
std::string lowered(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = lower(c);
  return out;
}
bool starts_with_ci(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (lower(s[i]) != lower(prefix[i])) return false;
  return true;
}
std::string_view trim_view(std::string_view s) {
  while (!s.empty() && ascii_space(s.front())) s.remove_prefix(1);
  while (!s.empty() && ascii_space(s.back())) s.remove_suffix(1);
  return s;
}

struct Delim {
  char ch = 0;
  int remaining = 0;
  int initial = 0;
  bool open = false;
  bool close = false;
  std::vector<int> opened;  // levels opened here: 0 emphasis, 1 strong, 2 strike
  std::vector<int> closed;
};
struct TextPiece {
  std::string text;
  ImStyle style;
};
struct Finished {
  ImInline inline_;
};
using Piece = std::variant<TextPiece, Delim, Finished>;

void md_push_text(std::vector<Piece>& pieces, std::string_view text, const ImStyle& style) {
  if (text.empty()) return;
  if (!pieces.empty())
    if (auto* last = std::get_if<TextPiece>(&pieces.back()); last && last->style == style) {
      last->text.append(text);
      return;
    }
  pieces.push_back(TextPiece{std::string(text), style});
}

void md_push_styled_text(std::vector<ImInline>& out, std::string_view text, ImStyle style,
                         const std::array<int, 3>& counts) {
  if (counts[0] > 0) style.italic = true;
  if (counts[1] > 0) style.bold = true;
  if (counts[2] > 0) style.strike = true;
  push_im_text(out, text, style);
}

enum class CharClass { Space, Punct, Other };

CharClass classify(char32_t cp, bool at_edge) {
  if (at_edge || base::is_white_space(cp)) return CharClass::Space;
  if (ascii_punct(cp)) return CharClass::Punct;
  if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)) return CharClass::Other;
  if (cp < 0x80 || base::is_alphabetic(cp) || base::is_number_category(cp) || base::is_mark(cp))
    return CharClass::Other;
  return CharClass::Punct;
}

std::string md_unescape_destination(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size() && ascii_punct(static_cast<unsigned char>(s[i + 1]))) {
      out.push_back(s[++i]);
      continue;
    }
    out.push_back(s[i]);
  }
  return out;
}

std::optional<std::string> md_html_attribute(std::string_view tag, std::string_view name) {
  const std::string low = lowered(tag);
  std::size_t from = 0;
  while (true) {
    const std::size_t at = low.find(name, from);
    if (at == std::string::npos) return std::nullopt;
    from = at + 1;
    if (at == 0 || !ascii_space(low[at - 1])) continue;
    std::size_t i = at + name.size();
    while (i < low.size() && ascii_space(low[i])) ++i;
    if (i >= low.size() || low[i] != '=') continue;
    ++i;
    while (i < low.size() && ascii_space(low[i])) ++i;
    if (i >= low.size()) return std::nullopt;
    if (tag[i] == '"' || tag[i] == '\'') {
      const std::size_t end = tag.find(tag[i], i + 1);
      if (end == std::string_view::npos) return std::string(tag.substr(i + 1));
      return std::string(tag.substr(i + 1, end - i - 1));
    }
    std::size_t end = i;
    while (end < tag.size() && !ascii_space(tag[end])) ++end;
    return std::string(tag.substr(i, end - i));
  }
}

class InlineParser {
 public:
  InlineParser(std::string_view text, const ImStyle& base, std::uint32_t depth, const LinkDefs& defs)
      : s_(text), base_(base), depth_(depth), defs_(defs), bracket_cache_(text.size(), kUnknown) {
    const std::size_t grown = text.size() > (SIZE_MAX - 8192) / 8 ? SIZE_MAX : text.size() * 8 + 8192;
    budget_ = grown;
    for (std::size_t i = 0; i < s_.size();) {
      if (s_[i] != '`') {
        ++i;
        continue;
      }
      std::size_t j = i;
      while (j < s_.size() && s_[j] == '`') ++j;
      ticks_[j - i].push_back(i);
      i = j;
    }
  }

  std::vector<ImInline> run() {
    std::size_t plain = 0;
    std::size_t i = 0;
    auto flush = [&](std::size_t upto) {
      if (upto > plain) md_push_text(pieces_, s_.substr(plain, upto - plain), base_);
    };
    while (i < s_.size()) {
      const char c = s_[i];
      if (c == '\\') {
        if (i + 1 < s_.size() && ascii_punct(static_cast<unsigned char>(s_[i + 1]))) {
          flush(i);
          md_push_text(pieces_, s_.substr(i + 1, 1), base_);
          i += 2;
          plain = i;
        } else {
          ++i;
        }
        continue;
      }
      if (c == '`') {
        const std::size_t n = run_length(i, '`');
        const auto closer = find_tick_closer(n, i + n);
        if (!closer) {
          i += n;
          continue;
        }
        flush(i);
        std::string content(s_.substr(i + n, *closer - i - n));
        std::replace(content.begin(), content.end(), '\n', ' ');
        if (content.size() > 1 && content.front() == ' ' && content.back() == ' ' &&
            content.find_first_not_of(' ') != std::string::npos)
          content = content.substr(1, content.size() - 2);
        ImStyle code = base_;
        code.code = true;
        md_push_text(pieces_, content, code);
        i = *closer + n;
        plain = i;
        continue;
      }
      if (c == '*' || c == '_' || c == '~') {
        const std::size_t n = run_length(i, c);
        if (auto d = delimiter(i, n, c)) {
          flush(i);
          pieces_.push_back(std::move(*d));
          i += n;
          plain = i;
        } else {
          i += n;
        }
        continue;
      }
      if (c == '&') {
        const std::size_t limit = std::min(s_.size(), i + 33);
        const std::size_t semi = s_.substr(0, limit).find(';', i + 1);
        if (semi != std::string_view::npos)
          if (auto decoded = lookup_char_ref(s_.substr(i + 1, semi - i - 1))) {
            flush(i);
            md_push_text(pieces_, *decoded, base_);
            i = semi + 1;
            plain = i;
            continue;
          }
        ++i;
        continue;
      }
      if (c == '[' || (c == '!' && i + 1 < s_.size() && s_[i + 1] == '[')) {
        if (depth_ < kMaxDepth) {
          const bool image = c == '!';
          if (auto end = link_or_image(image ? i + 1 : i, image, [&] { flush(i); })) {
            i = *end;
            plain = i;
            continue;
          }
        }
        i += c == '!' ? 1 : 1;
        continue;
      }
      if (c == '<') {
        if (auto end = angle(i, [&] { flush(i); })) {
          i = *end;
          plain = i;
          continue;
        }
        ++i;
        continue;
      }
      ++i;
    }
    flush(s_.size());
    return resolve();
  }

 private:
  static constexpr std::int64_t kUnknown = -2;
  static constexpr std::int64_t kUnmatched = -1;

  std::size_t run_length(std::size_t i, char c) const {
    std::size_t j = i;
    while (j < s_.size() && s_[j] == c) ++j;
    return j - i;
  }

  std::optional<std::size_t> find_tick_closer(std::size_t n, std::size_t from) const {
    auto it = ticks_.find(n);
    if (it == ticks_.end()) return std::nullopt;
    auto pos = std::lower_bound(it->second.begin(), it->second.end(), from);
    if (pos == it->second.end()) return std::nullopt;
    return *pos;
  }

  char32_t before(std::size_t i, bool& edge) const {
    edge = i == 0;
    return edge ? U' ' : base::decode_utf8_before(s_, i).code_point;
  }
  char32_t after(std::size_t i, bool& edge) const {
    edge = i >= s_.size();
    return edge ? U' ' : base::decode_utf8(s_, i).code_point;
  }

  std::optional<Delim> delimiter(std::size_t i, std::size_t n, char c) const {
    if (c == '~' && n != 2) return std::nullopt;
    bool edge_b = false, edge_a = false;
    const CharClass prev = classify(before(i, edge_b), edge_b);
    const CharClass next = classify(after(i + n, edge_a), edge_a);
    const bool left = next != CharClass::Space && (next != CharClass::Punct || prev != CharClass::Other);
    const bool right = prev != CharClass::Space && (prev != CharClass::Punct || next != CharClass::Other);
    Delim d;
    d.ch = c;
    d.remaining = d.initial = static_cast<int>(std::min<std::size_t>(n, 1 << 20));
    if (c == '_') {
      d.open = left && (!right || prev == CharClass::Punct);
      d.close = right && (!left || next == CharClass::Punct);
    } else {
      d.open = left;
      d.close = right;
    }
    if (!d.open && !d.close) return std::nullopt;
    return d;
  }

  void spend(std::size_t amount) { budget_ = amount >= budget_ ? 0 : budget_ - amount; }

  // The "]" matching the "[" at `open`, using and filling the cache.
  std::optional<std::size_t> matching_bracket(std::size_t open) {
    if (bracket_cache_[open] != kUnknown) {
      if (bracket_cache_[open] == kUnmatched) return std::nullopt;
      return static_cast<std::size_t>(bracket_cache_[open]);
    }
    if (budget_ == 0) return std::nullopt;
    std::vector<std::size_t> stack;
    std::size_t i = open + 1;
    while (i < s_.size()) {
      if (i - open > budget_) {
        spend(budget_);
        return std::nullopt;
      }
      const char c = s_[i];
      if (c == '\\') {
        i += 2;
        continue;
      }
      if (c == '`') {
        const std::size_t n = run_length(i, '`');
        if (auto closer = find_tick_closer(n, i + n)) {
          i = *closer + n;
        } else {
          i += n;
        }
        continue;
      }
      if (c == '[') {
        stack.push_back(i);
      } else if (c == ']') {
        if (stack.empty()) {
          bracket_cache_[open] = static_cast<std::int64_t>(i);
          spend(i - open);
          return i;
        }
        bracket_cache_[stack.back()] = static_cast<std::int64_t>(i);
        stack.pop_back();
      }
      ++i;
    }
    for (std::size_t p : stack) bracket_cache_[p] = kUnmatched;
    bracket_cache_[open] = kUnmatched;
    spend(s_.size() - open);
    return std::nullopt;
  }

  void skip_space(std::size_t& i) const {
    while (i < s_.size() && ascii_space(s_[i])) ++i;
  }

  // The destination of "(...)" starting at `paren`, and the index after ")".
  std::optional<std::pair<std::string, std::size_t>> inline_tail(std::size_t paren) const {
    std::size_t i = paren + 1;
    skip_space(i);
    std::string_view dest;
    if (i < s_.size() && s_[i] == '<') {
      const std::size_t end = s_.find('>', i + 1);
      if (end == std::string_view::npos) return std::nullopt;
      dest = s_.substr(i + 1, end - i - 1);
      if (dest.find('\n') != std::string_view::npos) return std::nullopt;
      i = end + 1;
    } else {
      const std::size_t start = i;
      int depth = 0;
      while (i < s_.size() && !ascii_space(s_[i])) {
        if (s_[i] == '\\' && i + 1 < s_.size()) {
          i += 2;
          continue;
        }
        if (s_[i] == '(') ++depth;
        if (s_[i] == ')') {
          if (depth == 0) break;
          --depth;
        }
        ++i;
      }
      dest = s_.substr(start, i - start);
    }
    skip_space(i);
    if (i < s_.size() && (s_[i] == '"' || s_[i] == '\'' || s_[i] == '(')) {
      const char close = s_[i] == '(' ? ')' : s_[i];
      ++i;
      while (i < s_.size() && s_[i] != close) i += s_[i] == '\\' ? 2 : 1;
      if (i >= s_.size()) return std::nullopt;
      ++i;
      skip_space(i);
    }
    if (i >= s_.size() || s_[i] != ')') return std::nullopt;
    return std::pair{md_unescape_destination(dest), i + 1};
  }

  // Reads a link or image whose "[" is at `open`; the index after it, or
  // nothing when the bracket is plain text.
  // `flush` puts out the text before the bracket; called only once the
  // bracket is known to open a link or image, before its pieces.
  template <typename Flush>
  std::optional<std::size_t> link_or_image(std::size_t open, bool image, Flush&& flush) {
    const auto close = matching_bracket(open);
    if (!close) return std::nullopt;
    std::string target;
    std::size_t end = *close + 1;
    if (end < s_.size() && s_[end] == '(') {
      if (budget_ == 0) return std::nullopt;
      auto tail = inline_tail(end);
      if (!tail) {
        spend(s_.size() - *close);
        return std::nullopt;
      }
      spend(tail->second - *close);
      target = std::move(tail->first);
      end = tail->second;
    } else {
      std::string_view label = s_.substr(open + 1, *close - open - 1);
      if (end < s_.size() && s_[end] == '[') {
        const std::size_t label_end = s_.find(']', end + 1);
        if (label_end == std::string_view::npos) return std::nullopt;
        const std::string_view given = s_.substr(end + 1, label_end - end - 1);
        if (!trim_view(given).empty()) label = given;
        end = label_end + 1;
      }
      auto found = defs_.find(md_normalize_label(label));
      if (found == defs_.end()) return std::nullopt;
      target = found->second;
    }
    const std::string_view inner = s_.substr(open + 1, *close - open - 1);
    if (image) {
      auto described = md_parse_inlines(inner, ImStyle{}, depth_ + 1, defs_);
      std::string alt;
      for (const auto& item : described)
        if (auto* t = std::get_if<ImText>(&item)) alt += t->text;
      flush();
      if (auto bytes = decode_data_url(trim_view(target)))
        if (auto picture = im_image_from_bytes(std::move(*bytes), std::nullopt, std::nullopt, alt)) {
          pieces_.push_back(Finished{ImInline(std::move(*picture))});
          return end;
        }
      md_push_text(pieces_, alt, base_);
      return end;
    }
    if (base_.link) return std::nullopt;
    flush();
    ImStyle linked = base_;
    linked.link = target;
    for (auto& item : md_parse_inlines(inner, linked, depth_ + 1, defs_)) pieces_.push_back(Finished{std::move(item)});
    return end;
  }

  template <typename Flush>
  std::optional<std::size_t> angle(std::size_t i, Flush&& flush) {
    const std::size_t limit = std::min(s_.size(), i + 1 + 4096);
    const std::size_t gt = s_.substr(0, limit).find('>', i + 1);
    if (gt == std::string_view::npos) return std::nullopt;
    const std::string_view tag = s_.substr(i + 1, gt - i - 1);
    const bool has_at = tag.find('@') != std::string_view::npos;
    if (!tag.empty() && tag.find_first_of("\n <") == std::string_view::npos &&
        (tag.find("://") != std::string_view::npos || starts_with_ci(tag, "mailto:") ||
         (has_at && tag.find('/') == std::string_view::npos))) {
      flush();
      ImStyle linked = base_;
      linked.link = has_at && tag.find(':') == std::string_view::npos ? "mailto:" + std::string(tag) : std::string(tag);
      md_push_text(pieces_, tag, linked);
      return gt + 1;
    }
    std::string low = lowered(tag);
    while (!low.empty() && low.back() == '/') low.pop_back();
    if (trim_view(low) == "br") {
      flush();
      md_push_text(pieces_, "\n", base_);
      return gt + 1;
    }
    if (low.starts_with("a ") && starts_with_ci(s_.substr(gt + 1), "</a>")) {
      flush();
      auto name = md_html_attribute(tag, "id");
      if (!name || name->empty()) name = md_html_attribute(tag, "name");
      if (name && !name->empty()) pieces_.push_back(Finished{ImInline(ImBookmark{*name})});
      return gt + 1 + 4;
    }
    return std::nullopt;
  }

  bool odd_match(const Delim& opener, const Delim& closer) const {
    if (opener.ch == '~') return false;
    if (!((opener.open && opener.close) || (closer.open && closer.close))) return false;
    return (opener.initial + closer.initial) % 3 == 0 && !(opener.initial % 3 == 0 && closer.initial % 3 == 0);
  }

  void process_emphasis() {
    std::vector<std::size_t> dl;
    for (std::size_t k = 0; k < pieces_.size(); ++k)
      if (std::holds_alternative<Delim>(pieces_[k])) dl.push_back(k);
    // prev[] links skip delimiters removed between a matched pair.
    std::vector<std::int64_t> prev(dl.size());
    for (std::size_t k = 0; k < dl.size(); ++k) prev[k] = static_cast<std::int64_t>(k) - 1;
    std::array<std::int64_t, 3 * 3 * 2> bottom;
    bottom.fill(-1);
    auto at = [&](std::size_t k) -> Delim& { return std::get<Delim>(pieces_[dl[k]]); };
    for (std::size_t ci = 0; ci < dl.size(); ++ci) {
      Delim& closer = at(ci);
      if (!closer.close) continue;
      while (closer.remaining > 0) {
        const int chi = closer.ch == '*' ? 0 : closer.ch == '_' ? 1 : 2;
        const std::size_t key = static_cast<std::size_t>(chi * 6 + (closer.initial % 3) * 2 + (closer.open ? 1 : 0));
        std::int64_t found = -1;
        for (std::int64_t oi = prev[ci]; oi > bottom[key]; oi = prev[static_cast<std::size_t>(oi)]) {
          Delim& opener = at(static_cast<std::size_t>(oi));
          if (opener.ch != closer.ch || !opener.open || opener.remaining <= 0) continue;
          if (odd_match(opener, closer)) continue;
          if (closer.ch == '~' && (opener.remaining < 2 || closer.remaining < 2)) continue;
          found = oi;
          break;
        }
        if (found < 0) {
          bottom[key] = static_cast<std::int64_t>(ci) - 1;
          break;
        }
        Delim& opener = at(static_cast<std::size_t>(found));
        int level = 0;
        int used = 1;
        if (closer.ch == '~') {
          level = 2;
          used = 2;
        } else if (opener.remaining >= 2 && closer.remaining >= 2) {
          level = 1;
          used = 2;
        }
        opener.remaining -= used;
        closer.remaining -= used;
        opener.opened.push_back(level);
        closer.closed.push_back(level);
        prev[ci] = opener.remaining > 0 ? found : prev[static_cast<std::size_t>(found)];
      }
    }
  }

  std::vector<ImInline> resolve() {
    process_emphasis();
    std::vector<ImInline> out;
    std::array<int, 3> counts{0, 0, 0};
    const ImStyle* last_style = nullptr;
    for (auto& piece : pieces_) {
      if (auto* t = std::get_if<TextPiece>(&piece)) {
        md_push_styled_text(out, t->text, t->style, counts);
        last_style = &t->style;
      } else if (auto* f = std::get_if<Finished>(&piece)) {
        if (auto* text = std::get_if<ImText>(&f->inline_)) {
          md_push_styled_text(out, text->text, text->style, counts);
          last_style = &text->style;
        } else {
          out.push_back(std::move(f->inline_));
        }
      } else {
        auto& d = std::get<Delim>(piece);
        for (int level : d.closed) counts[static_cast<std::size_t>(level)] = std::max(0, counts[static_cast<std::size_t>(level)] - 1);
        if (d.remaining > 0)
          md_push_styled_text(out, std::string(static_cast<std::size_t>(d.remaining), d.ch),
                              last_style ? *last_style : base_, counts);
        for (int level : d.opened) ++counts[static_cast<std::size_t>(level)];
      }
    }
    return out;
  }

  std::string_view s_;
  ImStyle base_;
  std::uint32_t depth_;
  const LinkDefs& defs_;
  std::vector<Piece> pieces_;
  std::unordered_map<std::size_t, std::vector<std::size_t>> ticks_;
  std::vector<std::int64_t> bracket_cache_;
  std::size_t budget_ = 0;
};

}  // namespace

std::string md_normalize_label(std::string_view label) {
  std::string joined;
  std::size_t i = 0;
  bool pending_space = false;
  while (i < label.size()) {
    const auto ch = base::decode_utf8(label, i);
    if (base::is_white_space(ch.code_point)) {
      pending_space = !joined.empty();
    } else {
      if (pending_space) joined.push_back(' ');
      pending_space = false;
      joined.append(label.substr(i, ch.length));
    }
    i += ch.length;
  }
  return base::to_lower(joined);
}

std::vector<ImInline> md_parse_inlines(std::string_view text, const ImStyle& base, std::uint32_t depth,
                                       const LinkDefs& defs) {
  return InlineParser(text, base, depth, defs).run();
}

}  // namespace inkwright::formats
