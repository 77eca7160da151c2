// The HTML reader: a tokenizer over the decoded text and a tree builder that
// keeps a stack of open elements. Element behaviour and CSS properties are
// table data; every stack, count and capture is bounded.
#include <formats/html.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <formats/document_to_im.h>
#include <formats/im_images.h>
#include <formats/im_to_document.h>
#include <formats/style_values.h>

namespace inkwright::formats {

namespace {

constexpr std::uint64_t kMaxTokens = 50'000'000;
constexpr std::size_t kMaxAttributes = 256;
constexpr std::size_t kMaxOpen = 512;
constexpr std::size_t kMaxTableDepth = 32;
constexpr std::size_t kMaxRubyTokens = 4096;
constexpr std::size_t kMaxMathTokens = 80'000;

bool is_ws(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && is_ws(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_ws(s.back())) s.remove_suffix(1);
  return s;
}

// ---- tokenizer ----

struct HtmlToken {
  enum class Kind : std::uint8_t { Text, Start, End };
  Kind kind = Kind::Text;
  std::string name;
  std::vector<std::pair<std::string, std::string>> attrs;
  bool self_closing = false;
  std::string text;
};

std::string decode_char_refs(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    if (s[i] != '&') {
      const auto amp = s.find('&', i);
      const auto end = amp == std::string_view::npos ? s.size() : amp;
      out.append(s.substr(i, end - i));
      i = end;
      continue;
    }
    const auto semi = s.find(';', i + 1);
    if (semi != std::string_view::npos && semi - i - 1 <= 32) {
      if (auto r = lookup_char_ref(s.substr(i + 1, semi - i - 1))) {
        out += *r;
        i = semi + 1;
        continue;
      }
    }
    out.push_back('&');
    ++i;
  }
  return out;
}

class HtmlCursor {
 public:
  explicit HtmlCursor(std::string_view text) : s_(text) {}

  bool next(HtmlToken& tok) {
    if (pos_ >= s_.size()) return false;
    tok = HtmlToken{};
    if (s_[pos_] == '<') {
      if (s_.substr(pos_, 4) == "<!--") {
        const auto end = s_.find("-->", pos_ + 4);
        pos_ = end == std::string_view::npos ? s_.size() : end + 3;
        return true;  // an empty text
      }
      if (pos_ + 1 < s_.size() && (s_[pos_ + 1] == '!' || s_[pos_ + 1] == '?')) {
        const auto end = s_.find('>', pos_);
        pos_ = end == std::string_view::npos ? s_.size() : end + 1;
        return true;
      }
      const bool end_tag = pos_ + 1 < s_.size() && s_[pos_ + 1] == '/';
      const std::size_t name_at = pos_ + (end_tag ? 2 : 1);
      if (name_at < s_.size() && std::isalpha(static_cast<unsigned char>(s_[name_at]))) {
        std::size_t i = name_at;
        while (i < s_.size() && !is_ws(s_[i]) && s_[i] != '/' && s_[i] != '>') ++i;
        tok.kind = end_tag ? HtmlToken::Kind::End : HtmlToken::Kind::Start;
        tok.name = lower(s_.substr(name_at, i - name_at));
        attributes(i, tok);
        return true;
      }
    }
    std::size_t end = s_.find('<', pos_ + 1);
    if (end == std::string_view::npos) end = s_.size();
    tok.text = decode_char_refs(s_.substr(pos_, end - pos_));
    pos_ = end;
    return true;
  }

  void skip_raw_text(std::string_view name) {
    const std::string pattern = "</" + std::string(name);
    std::size_t from = pos_;
    while (from < s_.size()) {
      std::size_t at = std::string_view::npos;
      for (std::size_t i = from; i + pattern.size() <= s_.size(); ++i) {
        if (s_[i] == '<' && lower(s_.substr(i, pattern.size())) == pattern) {
          at = i;
          break;
        }
      }
      if (at == std::string_view::npos) break;
      const std::size_t after = at + pattern.size();
      if (after >= s_.size() || is_ws(s_[after]) || s_[after] == '/' || s_[after] == '>') {
        const auto gt = s_.find('>', after);
        pos_ = gt == std::string_view::npos ? s_.size() : gt + 1;
        return;
      }
      from = at + 2;
    }
    pos_ = s_.size();
  }

 private:
  void attributes(std::size_t i, HtmlToken& tok) {
    while (i < s_.size()) {
      while (i < s_.size() && is_ws(s_[i])) ++i;
      if (i >= s_.size()) break;
      if (s_[i] == '>') {
        ++i;
        break;
      }
      if (s_[i] == '/') {
        if (i + 1 < s_.size() && s_[i + 1] == '>') {
          tok.self_closing = true;
          i += 2;
          break;
        }
        ++i;
        continue;
      }
      std::size_t n = i;
      while (n < s_.size() && !is_ws(s_[n]) && s_[n] != '=' && s_[n] != '>' && (s_[n] != '/' || n == i)) ++n;
      std::string name = lower(s_.substr(i, n - i));
      i = n;
      while (i < s_.size() && is_ws(s_[i])) ++i;
      std::string value;
      if (i < s_.size() && s_[i] == '=') {
        ++i;
        while (i < s_.size() && is_ws(s_[i])) ++i;
        if (i < s_.size() && (s_[i] == '"' || s_[i] == '\'')) {
          const char q = s_[i];
          const auto end = s_.find(q, i + 1);
          const auto stop = end == std::string_view::npos ? s_.size() : end;
          value = decode_char_refs(s_.substr(i + 1, stop - i - 1));
          i = end == std::string_view::npos ? s_.size() : end + 1;
        } else {
          std::size_t v = i;
          while (v < s_.size() && !is_ws(s_[v]) && s_[v] != '>') ++v;
          value = decode_char_refs(s_.substr(i, v - i));
          i = v;
        }
      }
      // The first occurrence of an attribute counts.
      if (tok.attrs.size() < kMaxAttributes &&
          std::ranges::none_of(tok.attrs, [&](const auto& a) { return a.first == name; }))
        tok.attrs.emplace_back(std::move(name), std::move(value));
    }
    pos_ = i;
  }

  std::string_view s_;
  std::size_t pos_ = 0;
};

// ---- element kinds ----

enum class BlockKind : std::uint8_t {
  Inline, Block, Paragraph, Heading, Quote, Preformatted, List, Item, Table, Row, Cell, Head, Break, Image, Rule,
  Ignore, DefinitionTerm
};

struct ElementDef {
  BlockKind kind;
  int arg = 0;
};

enum InlineFlag : int { kNone, kBold, kItalic, kUnderline, kStrike, kCode, kSup, kSub, kLink, kFont };

const ElementDef* element_def(std::string_view name) {
  static const std::unordered_map<std::string_view, ElementDef> table = [] {
    std::unordered_map<std::string_view, ElementDef> t;
    auto add = [&](std::initializer_list<std::string_view> names, BlockKind k, int arg = 0) {
      for (auto n : names) t.emplace(n, ElementDef{k, arg});
    };
    add({"b", "strong"}, BlockKind::Inline, kBold);
    add({"i", "em", "cite", "dfn", "var", "address"}, BlockKind::Inline, kItalic);
    add({"u", "ins"}, BlockKind::Inline, kUnderline);
    add({"s", "strike", "del"}, BlockKind::Inline, kStrike);
    add({"code", "tt", "kbd", "samp"}, BlockKind::Inline, kCode);
    add({"sup"}, BlockKind::Inline, kSup);
    add({"sub"}, BlockKind::Inline, kSub);
    add({"a"}, BlockKind::Inline, kLink);
    add({"font"}, BlockKind::Inline, kFont);
    add({"span", "small", "big", "mark", "abbr", "label", "q", "time", "nobr", "bdi", "bdo", "data"},
        BlockKind::Inline);
    add({"p"}, BlockKind::Paragraph);
    add({"div", "section", "article", "header", "footer", "nav", "main", "aside", "figure", "figcaption", "center",
         "form", "fieldset", "legend", "details", "summary", "body", "html", "dl", "dd", "caption", "hgroup",
         "tbody", "thead", "tfoot", "colgroup", "frameset", "frame", "noframes"},
        BlockKind::Block);
    add({"dt"}, BlockKind::DefinitionTerm);
    for (int i = 1; i <= 6; ++i) {
      static constexpr std::string_view kNames[] = {"h1", "h2", "h3", "h4", "h5", "h6"};
      t.emplace(kNames[i - 1], ElementDef{BlockKind::Heading, i});
    }
    add({"blockquote"}, BlockKind::Quote);
    add({"pre", "listing", "xmp", "plaintext"}, BlockKind::Preformatted);
    add({"ul", "menu", "dir"}, BlockKind::List, 0);
    add({"ol"}, BlockKind::List, 1);
    add({"li"}, BlockKind::Item);
    add({"table"}, BlockKind::Table);
    add({"tr"}, BlockKind::Row);
    add({"td"}, BlockKind::Cell, 0);
    add({"th"}, BlockKind::Cell, 1);
    add({"head"}, BlockKind::Head);
    add({"br"}, BlockKind::Break);
    add({"img"}, BlockKind::Image);
    add({"hr"}, BlockKind::Rule);
    add({"meta", "link", "base", "col", "input", "wbr", "area", "param", "source", "track", "embed", "button",
         "select", "option", "iframe", "canvas", "svg", "object", "video", "audio", "map"},
        BlockKind::Ignore);
    return t;
  }();
  const auto it = table.find(name);
  return it == table.end() ? nullptr : &it->second;
}

bool is_void(std::string_view name) {
  static constexpr std::string_view kVoid[] = {"br",    "img",   "hr",    "meta",  "link",  "base",  "col",
                                               "input", "wbr",   "area",  "param", "source", "track", "embed"};
  return std::ranges::find(kVoid, name) != std::end(kVoid);
}

}  // namespace

std::optional<float> css_length_to_points(std::string_view text) {
  std::string t = lower(trim(text));
  static constexpr std::pair<std::string_view, float> kUnits[] = {
      {"pt", 1.0F}, {"px", 0.75F}, {"em", 12.0F}, {"rem", 12.0F}, {"pc", 12.0F}, {"in", 72.0F},
      {"cm", 72.0F / 2.54F}, {"mm", 72.0F / 25.4F}, {"%", 0.12F}};
  float factor = 0.75F;  // a bare number is read as pixels
  for (const auto& [unit, f] : kUnits)
    if (t.size() > unit.size() && t.ends_with(unit) && !(unit == "em" && t.ends_with("rem"))) {
      factor = f;
      t.resize(t.size() - unit.size());
      break;
    }
  try {
    std::size_t used = 0;
    const float v = std::stof(t, &used);
    if (used != t.size() || !std::isfinite(v)) return std::nullopt;
    return v * factor;
  } catch (...) {
    return std::nullopt;
  }
}

namespace {

struct OpenElement {
  std::string name;
  BlockKind kind = BlockKind::Inline;
  ImStyle style;
  bool preserve_space = false;
  bool item_started = false;
  std::optional<doc::Align> align;
  bool ordered = false;
  std::uint32_t start = 1;
};

struct TableBuilder {
  ImTable table;
  std::size_t open_index = 0;  // position of the table element on the stack
  bool in_row = false;
};

// CSS declarations that change run formatting or paragraph alignment.
void apply_css(std::string_view css, ImStyle& s, std::optional<doc::Align>& align, bool& preserve) {
  std::size_t i = 0;
  std::size_t count = 0;
  while (i < css.size() && count++ < 256) {
    auto semi = css.find(';', i);
    if (semi == std::string_view::npos) semi = css.size();
    const auto decl = css.substr(i, semi - i);
    i = semi + 1;
    const auto colon = decl.find(':');
    if (colon == std::string_view::npos) continue;
    const std::string prop = lower(trim(decl.substr(0, colon)));
    std::string value(trim(decl.substr(colon + 1)));
    if (auto imp = lower(value).find("!important"); imp != std::string::npos) value = std::string(trim(value.substr(0, imp)));
    const std::string v = lower(value);
    if (prop == "font-weight") {
      s.bold = v == "bold" || v == "bolder" || (std::isdigit(static_cast<unsigned char>(v.empty() ? 'x' : v[0])) && std::atoi(v.c_str()) >= 600);
    } else if (prop == "font-style") {
      s.italic = v == "italic" || v == "oblique";
    } else if (prop == "text-decoration" || prop == "text-decoration-line") {
      if (v.find("underline") != std::string::npos) s.underline = true;
      if (v.find("line-through") != std::string::npos) s.strike = true;
      if (v == "none") s.underline = s.strike = false;
    } else if (prop == "color") {
      if (auto c = parse_css_color(value)) s.color = c;
    } else if (prop == "background-color" || prop == "background") {
      if (auto c = parse_css_color(value)) s.shading = c;
    } else if (prop == "font-family") {
      std::string first(trim(std::string_view(value).substr(0, value.find(','))));
      std::erase_if(first, [](char c) { return c == '"' || c == '\''; });
      if (!first.empty()) {
        if (is_monospace_family(first) || lower(first) == "monospace") {
          s.code = true;
          s.font.reset();
        } else {
          s.font = first;
        }
      }
    } else if (prop == "font-size") {
      if (auto pt = css_length_to_points(value); pt && *pt >= 1 && *pt <= 1638) s.size = *pt;
    } else if (prop == "vertical-align") {
      if (v == "super") s.superscript = true, s.subscript = false;
      if (v == "sub") s.subscript = true, s.superscript = false;
    } else if (prop == "text-align") {
      if (v == "left" || v == "start") align = doc::Align::Left;
      if (v == "center") align = doc::Align::Center;
      if (v == "right" || v == "end") align = doc::Align::Right;
      if (v == "justify") align = doc::Align::Justify;
    } else if (prop == "white-space") {
      preserve = v.starts_with("pre");
    }
  }
}

std::string attr(const HtmlToken& t, std::string_view name) {
  for (const auto& [k, v] : t.attrs)
    if (k == name) return v;
  return {};
}
bool has_attr(const HtmlToken& t, std::string_view name) {
  return std::ranges::any_of(t.attrs, [&](const auto& a) { return a.first == name; });
}

class HtmlBuilder {
 public:
  explicit HtmlBuilder(const HtmlImageResolver& images) : images_(images) { containers_.emplace_back(); }

  ImDocument run(std::string_view text) {
    HtmlCursor cursor(text);
    HtmlToken tok;
    std::uint64_t tokens = 0;
    while (cursor.next(tok)) {
      if (++tokens > kMaxTokens) break;
      switch (tok.kind) {
        case HtmlToken::Kind::Text: on_text(tok.text); break;
        case HtmlToken::Kind::End: on_end(tok.name); break;
        case HtmlToken::Kind::Start: on_start(tok, cursor); break;
      }
    }
    close_to_depth(0);
    flush_paragraph();
    while (containers_.size() > 1) {
      auto last = std::move(containers_.back());
      containers_.pop_back();
      for (auto& b : last) containers_.back().push_back(std::move(b));
    }
    if (title_capture_) title_ = *title_capture_;
    ImDocument doc;
    doc.blocks = std::move(containers_.front());
    doc.title = std::move(title_);
    doc.author = std::move(author_);
    doc.subject = std::move(subject_);
    doc.keywords = std::move(keywords_);
    doc.description = std::move(description_);
    return doc;
  }

 private:
  bool in_kind(BlockKind k) const {
    if (k == BlockKind::Head) return open_heads_ > 0;
    if (k == BlockKind::Preformatted) return open_pres_ > 0;
    return std::ranges::any_of(stack_, [&](const OpenElement& e) { return e.kind == k; });
  }

  void push_element(OpenElement e) {
    if (e.kind == BlockKind::Head) ++open_heads_;
    if (e.kind == BlockKind::Preformatted) ++open_pres_;
    stack_.push_back(std::move(e));
  }

  OpenElement pop_element() {
    OpenElement e = std::move(stack_.back());
    stack_.pop_back();
    if (e.kind == BlockKind::Head) --open_heads_;
    if (e.kind == BlockKind::Preformatted) --open_pres_;
    return e;
  }

  ImStyle current_style() const { return stack_.empty() ? ImStyle{} : stack_.back().style; }

  ImParagraph& current_paragraph() {
    if (!pending_) {
      pending_ = ImParagraph{};
      ImParagraph& p = *pending_;
      int list_depth = 0;
      const OpenElement* list = nullptr;
      for (const auto& e : stack_) {
        switch (e.kind) {
          case BlockKind::Heading:
            p.kind = ImParaKind::Heading;
            p.level = static_cast<std::uint8_t>(element_def(e.name)->arg);
            break;
          case BlockKind::Quote:
            if (p.kind == ImParaKind::Normal) p.kind = ImParaKind::Quote;
            break;
          case BlockKind::Preformatted: p.kind = ImParaKind::Code; break;
          case BlockKind::List:
            ++list_depth;
            list = &e;
            break;
          default: break;
        }
        if (e.align) p.align = e.align;
      }
      // Only the first paragraph of a list item carries the item's label.
      for (auto it = stack_.rbegin(); it != stack_.rend(); ++it) {
        if (it->kind == BlockKind::Table || it->kind == BlockKind::Cell) break;
        if (it->kind == BlockKind::Item) {
          if (!it->item_started) {
            it->item_started = true;
            ImListItem item;
            item.level = static_cast<std::uint8_t>(std::clamp(list_depth - 1, 0, 8));
            item.ordered = list && list->ordered;
            item.start = list ? list->start : 1;
            p.list = item;
          } else {
            p.indent_left = 36.0F * static_cast<float>(std::max(1, list_depth));
          }
          break;
        }
      }
    }
    return *pending_;
  }

  void flush_paragraph() {
    if (!pending_) return;
    ImParagraph p = std::move(*pending_);
    pending_.reset();
    if (p.kind != ImParaKind::Code) trim_inlines(p.inlines, " \t\n\r\f", " \t\r\f");
    // An empty list item still counts: its label is part of the text.
    if (p.inlines.empty() && !keep_empty_ && p.kind != ImParaKind::Rule && !p.list) return;
    keep_empty_ = false;
    containers_.back().emplace_back(std::move(p));
  }

  void on_text(const std::string& text) {
    if (in_kind(BlockKind::Head)) {
      if (title_capture_) title_capture_->append(text);
      return;
    }
    if (text.empty()) return;
    for (auto it = stack_.rbegin(); it != stack_.rend(); ++it) {
      if (it->kind == BlockKind::Cell) break;
      if (it->kind == BlockKind::Table || it->kind == BlockKind::Row) {
        if (std::ranges::all_of(text, is_ws)) return;
        break;
      }
    }
    const ImStyle style = current_style();
    if (in_kind(BlockKind::Preformatted)) {
      OpenElement* pre = nullptr;
      for (auto it = stack_.rbegin(); it != stack_.rend(); ++it)
        if (it->kind == BlockKind::Preformatted) {
          pre = &*it;
          break;
        }
      std::size_t start = 0;
      bool first = true;
      while (true) {
        const auto lf = text.find('\n', start);
        std::string piece = text.substr(start, lf == std::string::npos ? std::string::npos : lf - start);
        if (!first) {
          if ((pending_ && !pending_->inlines.empty()) || pre->item_started) {
            current_paragraph();
            keep_empty_ = true;
            flush_paragraph();
          }
        }
        while (!piece.empty() && piece.back() == '\r') piece.pop_back();
        if (!piece.empty()) {
          push_im_text(current_paragraph().inlines, piece, style);
          pre->item_started = true;
        }
        if (lf == std::string::npos) break;
        start = lf + 1;
        first = false;
      }
      return;
    }
    if (!stack_.empty() && stack_.back().preserve_space) {
      push_im_text(current_paragraph().inlines, text, style);
      return;
    }
    bool after_space = true;
    if (pending_ && !pending_->inlines.empty()) {
      after_space = false;
      if (const auto* t = std::get_if<ImText>(&pending_->inlines.back()); t && !t->text.empty())
        after_space = t->text.back() == ' ' || t->text.back() == '\n';
    }
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
      if (is_ws(c)) {
        if (!after_space) out.push_back(' ');
        after_space = true;
      } else {
        out.push_back(c);
        after_space = false;
      }
    }
    if (out.empty()) return;
    push_im_text(current_paragraph().inlines, out, style);
  }

  bool is_block(BlockKind k) const {
    return k != BlockKind::Inline && k != BlockKind::Ignore && k != BlockKind::Image && k != BlockKind::Break;
  }

  void close_element(OpenElement& e) {
    switch (e.kind) {
      case BlockKind::Inline:
      case BlockKind::Ignore:
      case BlockKind::Head: break;
      case BlockKind::Cell: {
        flush_paragraph();
        if (tables_.empty() || containers_.size() < 2) break;
        ImCell cell = std::move(pending_cell_.back());
        pending_cell_.pop_back();
        cell.blocks = std::move(containers_.back());
        containers_.pop_back();
        auto& t = tables_.back().table;
        if (t.rows.empty()) t.rows.emplace_back();
        if (t.rows.back().size() < 1000) t.rows.back().push_back(std::move(cell));
        break;
      }
      case BlockKind::Row: flush_paragraph(); break;
      case BlockKind::Table: {
        flush_paragraph();
        if (tables_.empty()) break;
        ImTable t = std::move(tables_.back().table);
        tables_.pop_back();
        normalize_row_spans(t);
        containers_.back().emplace_back(std::move(t));
        break;
      }
      default: flush_paragraph(); break;
    }
  }

  void close_to_depth(std::size_t depth) {
    while (stack_.size() > depth) {
      OpenElement e = pop_element();
      close_element(e);
    }
  }

  void on_end(const std::string& name) {
    if (name == "title") {
      if (title_capture_) {
        std::string words;
        std::string_view t = *title_capture_;
        std::size_t i = 0;
        while (i < t.size()) {
          while (i < t.size() && is_ws(t[i])) ++i;
          std::size_t j = i;
          while (j < t.size() && !is_ws(t[j])) ++j;
          if (j > i) {
            if (!words.empty()) words.push_back(' ');
            words.append(t.substr(i, j - i));
          }
          i = j;
        }
        title_ = words;
        title_capture_.reset();
      }
      return;
    }
    const bool cell = name == "td" || name == "th";
    for (std::size_t i = stack_.size(); i-- > 0;) {
      const OpenElement& e = stack_[i];
      if (cell || name == "tr") {
        if (e.kind == BlockKind::Table) return;
        if ((cell && e.kind == BlockKind::Cell) || (name == "tr" && e.kind == BlockKind::Row)) {
          close_to_depth(i);
          return;
        }
        continue;
      }
      if (name == "table") {
        if (e.name == "table") {
          close_to_depth(i);
          return;
        }
        continue;
      }
      if (e.name == name) {
        close_to_depth(i);
        return;
      }
      if (e.kind == BlockKind::Table || e.kind == BlockKind::Cell) return;
    }
  }

  void on_start(const HtmlToken& tok, HtmlCursor& cursor) {
    static constexpr std::string_view kHeadNames[] = {"html", "head", "base", "link", "meta", "style", "title",
                                                      "script", "bgsound", "basefont", "noframes", "noscript",
                                                      "template"};
    if (open_heads_ > 0 && std::ranges::find(kHeadNames, tok.name) == std::end(kHeadNames)) {
      for (std::size_t i = stack_.size(); i-- > 0;)
        if (stack_[i].kind == BlockKind::Head) {
          close_to_depth(i);
          break;
        }
    }
    const std::string_view local = std::string_view(tok.name).substr(tok.name.rfind(':') + 1);
    if (!tok.self_closing && local == "math") {
      capture_math(cursor);
      return;
    }
    if (!tok.self_closing && tok.name == "ruby") {
      capture_ruby(cursor);
      return;
    }
    if (!tok.self_closing && (tok.name == "style" || tok.name == "script" || tok.name == "noscript" ||
                              tok.name == "template" || tok.name == "textarea")) {
      cursor.skip_raw_text(tok.name);
      return;
    }
    start_tag(tok);
  }

  void start_tag(const HtmlToken& tok) {
    const ElementDef* def = element_def(tok.name);
    const BlockKind kind = def ? def->kind : BlockKind::Inline;
    if (tok.name == "title") {
      title_capture_ = std::string();
      return;
    }
    if (tok.name == "meta") {
      const std::string name = lower(attr(tok, "name"));
      const std::string content = attr(tok, "content");
      if (name == "author") author_ = content;
      if (name == "description") description_ = content;
      if (name == "keywords") keywords_ = content;
      if (name == "subject") subject_ = content;
      return;
    }
    switch (kind) {
      case BlockKind::Break:
        if (pending_ || !stack_.empty()) {
          push_im_text(current_paragraph().inlines, "\n", current_style());
        }
        return;
      case BlockKind::Image: image(tok); return;
      case BlockKind::Rule: {
        flush_paragraph();
        ImParagraph rule;
        rule.kind = ImParaKind::Rule;
        containers_.back().emplace_back(std::move(rule));
        return;
      }
      case BlockKind::Ignore:
        if (tok.name == "input" && (lower(attr(tok, "type")) == "checkbox")) {
          push_im_text(current_paragraph().inlines, has_attr(tok, "checked") ? "\u2612 " : "\u2610 ", current_style());
        }
        if (is_void(tok.name) || tok.self_closing) return;
        break;
      default: break;
    }
    if (tok.self_closing || is_void(tok.name)) return;
    if (stack_.size() >= kMaxOpen) return;
    // Implied ends: a new paragraph, item or cell ends the open one.
    auto close_open = [&](std::initializer_list<std::string_view> names, std::initializer_list<BlockKind> barriers) {
      for (std::size_t i = stack_.size(); i-- > 0;) {
        if (std::ranges::find(barriers, stack_[i].kind) != barriers.end()) return;
        if (std::ranges::find(names, stack_[i].name) != names.end()) {
          close_to_depth(i);
          return;
        }
      }
    };
    if (kind == BlockKind::Paragraph || kind == BlockKind::Heading || kind == BlockKind::List ||
        kind == BlockKind::Table || kind == BlockKind::Preformatted || kind == BlockKind::Quote)
      close_open({"p"}, {BlockKind::Cell, BlockKind::Table, BlockKind::Item, BlockKind::Quote});
    if (kind == BlockKind::Item) close_open({"li"}, {BlockKind::List, BlockKind::Table});
    if (tok.name == "dt" || tok.name == "dd") close_open({"dt", "dd"}, {BlockKind::Table});
    BlockKind effective = kind;
    if ((kind == BlockKind::Row || kind == BlockKind::Cell) && tables_.empty()) effective = BlockKind::Block;
    if (kind == BlockKind::Table && tables_.size() >= kMaxTableDepth) effective = BlockKind::Block;
    if (effective == BlockKind::Cell) {
      // A cell outside a row opens one; a cell ends the open cell of its row.
      close_open({"td", "th"}, {BlockKind::Table, BlockKind::Row});
    }
    if (effective == BlockKind::Row) close_open({"tr"}, {BlockKind::Table});
    OpenElement e;
    e.name = tok.name;
    e.kind = effective;
    e.style = current_style();
    if (!stack_.empty()) e.preserve_space = stack_.back().preserve_space;
    if (def && kind == BlockKind::Inline) {
      switch (def->arg) {
        case kBold: e.style.bold = true; break;
        case kItalic: e.style.italic = true; break;
        case kUnderline: e.style.underline = true; break;
        case kStrike: e.style.strike = true; break;
        case kCode: e.style.code = true; break;
        case kSup: e.style.superscript = true, e.style.subscript = false; break;
        case kSub: e.style.subscript = true, e.style.superscript = false; break;
        case kLink:
          if (auto href = attr(tok, "href"); !href.empty()) e.style.link = href;
          if (auto name = has_attr(tok, "name") ? attr(tok, "name") : attr(tok, "id"); !name.empty() && !has_attr(tok, "href"))
            current_paragraph().inlines.emplace_back(ImBookmark{name});
          break;
        case kFont:
          if (auto c = parse_css_color(attr(tok, "color"))) e.style.color = c;
          if (auto face = attr(tok, "face"); !face.empty()) e.style.font = std::string(trim(face.substr(0, face.find(','))));
          break;
        default: break;
      }
    }
    if (kind == BlockKind::Heading) e.style.bold = false;
    if (auto align = lower(attr(tok, "align")); !align.empty()) {
      if (align == "center") e.align = doc::Align::Center;
      if (align == "right") e.align = doc::Align::Right;
      if (align == "left") e.align = doc::Align::Left;
      if (align == "justify") e.align = doc::Align::Justify;
    }
    apply_css(attr(tok, "style"), e.style, e.align, e.preserve_space);
    if (effective == BlockKind::List) {
      e.ordered = def->arg == 1;
      if (auto s = attr(tok, "start"); !s.empty()) e.start = static_cast<std::uint32_t>(std::clamp(std::atoi(s.c_str()), 0, 32767));
    }
    if (is_block(effective) && effective != BlockKind::Head) flush_paragraph();
    if (effective == BlockKind::Table) {
      TableBuilder tb;
      tb.table.borderless = attr(tok, "border").empty() || attr(tok, "border") == "0";
      tables_.push_back(std::move(tb));
    } else if (effective == BlockKind::Row) {
      tables_.back().table.rows.emplace_back();
    } else if (effective == BlockKind::Cell) {
      auto& t = tables_.back().table;
      if (t.rows.empty()) t.rows.emplace_back();
      ImCell cell;
      cell.header = def->arg == 1;
      cell.colspan = static_cast<std::uint32_t>(std::clamp(std::atoi(attr(tok, "colspan").c_str()), 1, 63));
      cell.rowspan = static_cast<std::uint32_t>(std::clamp(std::atoi(attr(tok, "rowspan").c_str()), 1, 1000));
      if (auto c = parse_css_color(attr(tok, "bgcolor"))) cell.shading = c;
      if (e.style.shading) {
        cell.shading = e.style.shading;
        e.style.shading.reset();
      }
      pending_cell_.push_back(std::move(cell));
      containers_.emplace_back();
    }
    push_element(std::move(e));
  }

  void image(const HtmlToken& tok) {
    const std::string src = attr(tok, "src");
    std::optional<std::vector<std::uint8_t>> bytes;
    if (src.starts_with("data:"))
      bytes = decode_data_url(src);
    else if (images_ && !src.empty())
      if (auto shared = images_(src); shared && shared->get()) bytes = **shared;
    const auto dim = [&](std::string_view name) -> std::optional<float> {
      const std::string v = attr(tok, name);
      if (v.empty()) return std::nullopt;
      return css_length_to_points(v);
    };
    const std::string alt = attr(tok, "alt");
    if (bytes) {
      if (auto img = im_image_from_bytes(std::move(*bytes), dim("width"), dim("height"), alt)) {
        current_paragraph().inlines.emplace_back(std::move(*img));
        return;
      }
    }
    // A picture that cannot be shown keeps its description as object text.
    if (!alt.empty()) current_paragraph().inlines.emplace_back(ImObjectText{alt});
  }

  void capture_math(HtmlCursor& cursor) {
    // The equation's text is kept as its linear form.
    std::string linear;
    HtmlToken tok;
    std::size_t tokens = 0, depth = 0;
    while (cursor.next(tok)) {
      if (tok.kind == HtmlToken::Kind::Text) {
        if (tokens < kMaxMathTokens) linear += std::string(trim(tok.text));
      } else {
        const std::string_view local = std::string_view(tok.name).substr(tok.name.rfind(':') + 1);
        if (local == "math" && tok.kind == HtmlToken::Kind::Start && !tok.self_closing) ++depth;
        if (local == "math" && tok.kind == HtmlToken::Kind::End) {
          if (depth == 0) break;
          --depth;
        }
      }
      ++tokens;
    }
    if (!linear.empty()) current_paragraph().inlines.emplace_back(ImMath{linear, false});
  }

  void capture_ruby(HtmlCursor& cursor) {
    std::string base, annotation;
    int mode = 0;
    std::size_t depth = 0, tokens = 0;
    HtmlToken tok;
    while (tokens++ < kMaxRubyTokens && cursor.next(tok)) {
      if (tok.kind == HtmlToken::Kind::Text) {
        if (mode == 0) base += tok.text;
        if (mode == 1) annotation += tok.text;
      } else if (tok.kind == HtmlToken::Kind::Start) {
        if (tok.name == "ruby") ++depth;
        if (tok.name == "rt") mode = 1;
        if (tok.name == "rp") mode = 2;
      } else {
        if (tok.name == "ruby") {
          if (depth == 0) break;
          --depth;
        }
        if (tok.name == "rt" || tok.name == "rp") mode = 0;
      }
    }
    ImRuby ruby;
    ruby.base = std::string(trim(base));
    ruby.text = std::string(trim(annotation));
    ruby.style = current_style();
    if (!ruby.base.empty() || !ruby.text.empty()) current_paragraph().inlines.emplace_back(std::move(ruby));
  }

  const HtmlImageResolver& images_;
  std::vector<OpenElement> stack_;
  std::size_t open_heads_ = 0, open_pres_ = 0;
  std::vector<std::vector<ImBlock>> containers_;
  std::vector<TableBuilder> tables_;
  std::vector<ImCell> pending_cell_;
  std::optional<ImParagraph> pending_;
  bool keep_empty_ = false;
  std::optional<std::string> title_capture_;
  std::string title_, author_, subject_, keywords_, description_;
};

doc::SectionProps letter_page() { return doc::SectionProps{}; }

}  // namespace

ImDocument html_import_driver(std::string_view text, const HtmlImageResolver& images) {
  return HtmlBuilder(images).run(text);
}

doc::Document html_import(std::string_view text) {
  const HtmlImageResolver none;
  return im_to_document(html_import_driver(text, none), letter_page());
}

doc::Document html_import_with_page_setup(std::string_view text, const HtmlImageResolver& images,
                                          const doc::SectionProps& page_setup) {
  return im_to_document(html_import_driver(text, images), page_setup);
}

}  // namespace inkwright::formats
