// STYLEREF: the index of body paragraphs, page scopes, the search and the
// signature of a paragraph's answers.
#include "layout/styleref.h"

#include <algorithm>

#include <doc/block.h>
#include <doc/document.h>
#include <doc/list_labels.h>
#include <doc/paragraph.h>
#include <doc/style_resolution.h>
#include <doc/table.h>

#include "layout/break_rules.h"
#include "layout/text_transform.h"
#include "lines/siphash.h"
#include "lines/utf8.h"

namespace inkwright::layout {

using detail::next_char;

namespace {

using Path = std::vector<std::uint32_t>;

void collect_paths(const doc::BlockList& blocks, Path& prefix, int depth, std::vector<std::pair<Path, const doc::Paragraph*>>& out) {
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    const auto& bp = blocks[i];
    if (!bp) continue;
    prefix.push_back(static_cast<std::uint32_t>(i));
    if (const auto* p = bp->paragraph()) {
      out.emplace_back(prefix, p);
    } else if (const auto* t = bp->table(); t && depth < 16) {
      for (std::size_t r = 0; r < t->rows.size(); ++r)
        for (std::size_t c = 0; c < t->rows[r].cells.size(); ++c) {
          prefix.push_back(static_cast<std::uint32_t>(r));
          prefix.push_back(static_cast<std::uint32_t>(c));
          collect_paths(t->rows[r].cells[c].blocks, prefix, depth + 1, out);
          prefix.resize(prefix.size() - 2);
        }
    }
    prefix.pop_back();
  }
}

std::string_view trim(std::string_view s) {
  std::size_t i = 0, first = s.size(), last = 0;
  while (i < s.size()) {
    const std::size_t at = i;
    if (!is_unicode_white_space(next_char(s, i))) {
      if (first == s.size()) first = at;
      last = i;
    }
  }
  return first == s.size() ? std::string_view{} : s.substr(first, last - first);
}

const doc::Level* level_of(const doc::Numbering& numbering, std::uint32_t num_id, std::uint8_t lvl) {
  const auto num = std::find_if(numbering.nums.begin(), numbering.nums.end(), [&](const doc::Num& n) { return n.id == num_id; });
  if (num == numbering.nums.end()) return nullptr;
  for (const auto& [l, level] : num->levelOverrides)
    if (l == lvl) return &level;
  const auto abs = std::find_if(numbering.abstracts.begin(), numbering.abstracts.end(),
                                [&](const doc::AbstractNum& a) { return a.id == num->abstractId; });
  if (abs == numbering.abstracts.end() || lvl >= abs->levels.size()) return nullptr;
  return &abs->levels[lvl];
}

/// The label without what comes before its first and after its last letter or digit.
std::string bare_label(std::string_view label) {
  std::size_t i = 0, first = label.size(), last = 0;
  while (i < label.size()) {
    const std::size_t at = i;
    if (is_letter_or_digit(next_char(label, i))) {
      if (first == label.size()) first = at;
      last = i;
    }
  }
  return first == label.size() ? std::string() : std::string(label.substr(first, last - first));
}

std::string strip_trailing_dots(std::string s) {
  while (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

}  // namespace

std::string clean_field_text(std::string_view text) { return std::string(trim(blank_control_chars(text))); }

FieldIndex build_field_index(const doc::Document& document) {
  FieldIndex index;
  for (const auto& s : document.styles.styles) {
    const bool character = s.kind == doc::StyleKind::Character;
    index.styles.try_emplace(s.name, s.id, character);
    index.styles.insert_or_assign(s.id, std::make_pair(s.id, character));
  }
  std::vector<std::pair<Path, const doc::Paragraph*>> paras;
  Path prefix;
  collect_paths(document.body, prefix, 0, paras);
  std::map<std::string, std::uint32_t> ordinals;
  doc::ListCounters counters;
  for (auto& [path, p] : paras) {
    FieldIndexEntry e;
    e.path = path;
    e.style_id = p->props.style.value_or("Normal");
    auto& ord = ordinals[e.style_id];
    if (ord < 0xFFFFFFFFu) ++ord;
    e.ordinal = ord;
    std::optional<doc::NumRef> num = p->props.numbering;
    if (!num) num = doc::resolve_para_props(document.styles, p->props, nullptr).numbering;
    if (num && num->num != 0) {
      const auto label = doc::list_label_text(counters, document.numbering, num->num, num->level);
      if (label && label->level.format != doc::NumFmt::Bullet) {
        e.label = label->text;
        const auto values = doc::list_counters_for_num(counters, document.numbering, num->num);
        const doc::Level* own = level_of(document.numbering, num->num, std::min<std::uint8_t>(num->level, 8));
        for (std::uint8_t l = 0; l <= std::min<std::uint8_t>(num->level, 8); ++l) {
          const doc::Level* lv = level_of(document.numbering, num->num, l);
          if (!lv || lv->format == doc::NumFmt::Bullet || lv->format == doc::NumFmt::None) continue;
          std::uint32_t v = values ? (*values)[l] : 0;
          if (v == 0) v = lv->start;
          const auto fmt = own && own->legal && lv->format != doc::NumFmt::DecimalZero ? doc::NumFmt::Decimal : lv->format;
          const bool in_template = own && own->text.find("%" + std::to_string(l + 1)) != std::string::npos;
          e.label_parts.emplace_back(doc::format_number(fmt, v), in_template);
        }
      }
    }
    std::uint64_t off = 0;
    for (const auto& run : p->runs) {
      const std::uint64_t end = off + run.len;
      if (run.props.style && end <= p->text.size() && detail::is_boundary(p->text, off) && detail::is_boundary(p->text, end)) {
        std::string text;
        const std::string_view piece = std::string_view(p->text).substr(off, end - off);
        for (std::size_t i = piece.find("\xEF\xBF\xBC"), from = 0;; i = piece.find("\xEF\xBF\xBC", from)) {
          text.append(piece.substr(from, i == std::string_view::npos ? std::string_view::npos : i - from));
          if (i == std::string_view::npos) break;
          from = i + 3;
        }
        if (!e.char_runs.empty() && e.char_runs.back().first == *run.props.style) e.char_runs.back().second += text;
        else e.char_runs.emplace_back(*run.props.style, std::move(text));
      }
      off = end;
    }
    e.text = clean_field_text(doc::para_plain_text(*p));
    index.by_path.emplace(e.path, index.entries.size());
    index.entries.push_back(std::move(e));
  }
  return index;
}

StyleRefScope page_styleref_scope(const FieldIndex& index, const std::vector<std::vector<std::uint32_t>>& body_paths,
                                  std::uint32_t block) {
  if (!index.entries.empty() && !body_paths.empty()) {
    std::optional<std::size_t> first, last;
    for (const auto& p : body_paths)
      if (auto it = index.by_path.find(p); it != index.by_path.end()) {
        first = first ? std::min(*first, it->second) : it->second;
        last = last ? std::max(*last, it->second) : it->second;
      }
    if (first) return {StyleRefScope::Kind::PageRange, *first, *last};
  }
  std::size_t n = index.entries.size();
  for (std::size_t i = 0; i < index.entries.size(); ++i)
    if (!index.entries[i].path.empty() && index.entries[i].path[0] >= block) {
      n = i;
      break;
    }
  return {StyleRefScope::Kind::BeforeParagraph, n, 0};
}

StyleRefArgs parse_styleref_args(std::string_view s) {
  struct Token {
    std::string text;
    bool quoted;
  };
  std::vector<Token> tokens;
  std::size_t i = 0;
  while (i < s.size()) {
    std::size_t j = i;
    const char32_t c = next_char(s, j);
    if (is_unicode_white_space(c)) {
      i = j;
      continue;
    }
    if (c == '"') {
      std::string t;
      i = j;
      while (i < s.size() && s[i] != '"') {
        if (s[i] == '\\' && i + 1 < s.size() && (s[i + 1] == '"' || s[i + 1] == '\\')) {
          t.push_back(s[i + 1]);
          i += 2;
          continue;
        }
        t.push_back(s[i++]);
      }
      if (i < s.size()) ++i;
      tokens.push_back({std::move(t), true});
      continue;
    }
    std::string t;
    while (i < s.size()) {
      std::size_t k = i;
      const char32_t ch = next_char(s, k);
      if (is_unicode_white_space(ch) || ch == '"') break;
      t.append(s.substr(i, k - i));
      i = k;
    }
    tokens.push_back({std::move(t), false});
  }
  StyleRefArgs a;
  for (std::size_t k = 1; k < tokens.size(); ++k) {
    const auto& t = tokens[k];
    if (t.quoted) {
      if (a.style.empty()) a.style = t.text;
      continue;
    }
    if (!t.text.starts_with('\\')) {
      if (a.style.empty()) a.style = t.text;
      else a.style += " " + t.text;
      continue;
    }
    if (t.text.size() < 2) continue;
    const char sw = static_cast<char>(t.text[1] | 0x20);
    if (t.text[1] == '#' || t.text[1] == '*' || t.text[1] == '@') {
      if (t.text.size() == 2) ++k;
      continue;
    }
    switch (sw) {
      case 'l': a.from_bottom = true; break;
      case 'p': a.relative = true; break;
      case 't': a.suppress_text = true; break;
      case 'n': a.mode = 1; break;
      case 'r': case 'w': a.mode = 2; break;
      case 's': a.mode = 3; break;
      default: break;
    }
  }
  return a;
}

std::string evaluate_styleref(const FieldIndex& index, std::string_view instr, const StyleRefScope& scope) {
  const std::string error(kStyleRefError);
  const auto args = parse_styleref_args(instr);
  const std::string style(trim(args.style));
  std::string target;
  bool character = false;
  std::string_view digits = style;
  if (digits.starts_with('+')) digits.remove_prefix(1);
  const bool numeric = !digits.empty() && digits.size() <= 8 &&
                       std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
                       std::stoul(std::string(digits)) <= 255;
  if (numeric) {
    const auto n = std::stoul(std::string(digits));
    if (n < 1 || n > 9) return error;
    const std::string keys[] = {"heading " + std::to_string(n), "heading" + std::to_string(n)};
    target = "Heading" + std::to_string(n);
    for (const auto& k : keys)
      if (auto it = index.styles.find(k); it != index.styles.end()) {
        target = it->second.first;
        break;
      }
  } else {
    const auto it = index.styles.find(style);
    if (it == index.styles.end()) return error;
    target = it->second.first;
    character = it->second.second;
  }
  const std::size_t N = index.entries.size();
  std::vector<std::pair<std::size_t, bool>> order;  // (entry, above)
  auto down = [&](std::size_t from_excl_top, bool above) {
    for (std::size_t i = from_excl_top; i-- > 0;) order.emplace_back(i, above);
  };
  auto up = [&](std::size_t a, std::size_t b, bool above) {
    for (std::size_t i = a; i < b; ++i) order.emplace_back(i, above);
  };
  if (N > 0) {
    switch (scope.kind) {
      case StyleRefScope::Kind::InParagraph:
        down(std::min(scope.first, N - 1) + 1, true);
        up(scope.first + 1, N, false);
        break;
      case StyleRefScope::Kind::PageRange: {
        const std::size_t hi = std::min(scope.last, N - 1);
        if (args.from_bottom) {
          for (std::size_t i = hi + 1; i-- > scope.first;) order.emplace_back(i, false);
        } else {
          up(scope.first, hi + 1, false);
        }
        down(std::min(scope.first, N), true);
        up(scope.last + 1, N, false);
        break;
      }
      case StyleRefScope::Kind::BeforeParagraph:
        down(std::min(scope.first, N), true);
        up(scope.first, N, false);
        break;
    }
  }
  const FieldIndexEntry* match = nullptr;
  std::string text;
  bool above = false;
  for (const auto& [i, ab] : order) {
    if (i >= N) continue;
    const auto& e = index.entries[i];
    if (!character) {
      if (e.style_id == target) {
        match = &e;
        text = e.text;
        above = ab;
        break;
      }
    } else {
      const auto it = std::find_if(e.char_runs.begin(), e.char_runs.end(), [&](const auto& r) { return r.first == target; });
      if (it != e.char_runs.end()) {
        match = &e;
        text = clean_field_text(it->second);
        above = ab;
        break;
      }
    }
  }
  if (!match) return error;
  std::string answer;
  if (args.mode == 0) {
    answer = args.relative ? std::string() : text;
  } else if (!match->label) {
    answer = std::to_string(match->ordinal);
  } else if (args.mode == 3) {
    answer = bare_label(*match->label);
    if (answer.empty()) answer = std::to_string(match->ordinal);
  } else {
    std::string number;
    if (args.suppress_text) {
      std::vector<LevelText> levels;
      for (const auto& [t, in] : match->label_parts) levels.push_back({t, in});
      const auto words = words_containing_any(*match->label, levels);
      for (std::size_t k = 0; k < words.size(); ++k) number += (k ? " " : "") + std::string(words[k]);
      if (words.empty()) number = std::string(trim(*match->label));
    } else {
      number = std::string(trim(*match->label));
    }
    number = strip_trailing_dots(number);
    if (args.mode == 2 && match->label_parts.size() > 1) {
      std::string prefix;
      for (std::size_t k = 0; k + 1 < match->label_parts.size(); ++k)
        if (!match->label_parts[k].second) prefix += (prefix.empty() ? "" : ".") + match->label_parts[k].first;
      if (!prefix.empty()) number = prefix + "." + number;
    }
    answer = number;
  }
  if (args.relative) {
    if (!answer.empty()) answer += " ";
    answer += above ? "above" : "below";
  }
  return answer;
}

bool paragraph_has_styleref(const doc::Paragraph& para) {
  return std::any_of(para.objects.begin(), para.objects.end(), [](const doc::InlineObject& o) {
    const auto* f = o.get<doc::InlineObject::Field>();
    return f && field_name(f->instr) == "STYLEREF";
  });
}

bool parts_have_styleref(const doc::Document& document) {
  for (const auto& [id, part] : document.parts) {
    std::vector<std::pair<Path, const doc::Paragraph*>> paras;
    Path prefix;
    collect_paths(part.blocks, prefix, 0, paras);
    for (const auto& [path, p] : paras)
      if (paragraph_has_styleref(*p)) return true;
  }
  return false;
}

std::uint64_t styleref_signature(const FieldContext& ctx, const doc::Paragraph& para) {
  if (!ctx.scope) return 0;
  detail::SipHash13 h;
  static const FieldIndex kEmpty;
  const FieldIndex& index = ctx.index ? *ctx.index : kEmpty;
  for (const auto& o : para.objects) {
    const auto* f = o.get<doc::InlineObject::Field>();
    if (!f || field_name(f->instr) != "STYLEREF") continue;
    h.write_str(evaluate_styleref(index, f->instr, *ctx.scope));
    h.write_u8(0xFF);
  }
  const auto v = h.finish();
  return v == 0 ? 1 : v;
}

}  // namespace inkwright::layout
