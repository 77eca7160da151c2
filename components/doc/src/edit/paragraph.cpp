// Paragraph text, runs and objects: insertion, deletion, formatting, joining
// and splitting, each keeping the placeholder rule and the run normal form.
#include <doc/paragraph.h>

#include <algorithm>
#include <atomic>

#include "model/text_util.h"

namespace inkwright::doc {
namespace {

std::atomic<std::uint64_t> g_rev_counter{1};

std::unexpected<EditError> not_boundary(std::uint64_t off) {
  return std::unexpected(EditError::not_char_boundary(off));
}

bool contains_object_char(std::string_view text) { return text.find(kObjectChar) != std::string_view::npos; }

}  // namespace

std::uint64_t next_rev() { return g_rev_counter.fetch_add(1, std::memory_order_seq_cst); }

bool operator==(const Paragraph& a, const Paragraph& b) {
  return a.text == b.text && a.runs == b.runs && a.props == b.props && a.mark == b.mark &&
         a.objects == b.objects && a.section == b.section;
}

Paragraph paragraph_new() {
  Paragraph p;
  p.rev = next_rev();
  return p;
}

Paragraph paragraph_with_text(std::string_view text, CharProps props) {
  Paragraph p;
  p.text = text_without_anchors(text);
  if (!p.text.empty()) p.runs.push_back(Run{p.text.size(), props});
  p.mark = std::move(props);
  p.rev = next_rev();
  return p;
}

Paragraph paragraph_with_style(Paragraph para, std::string style) {
  para.props.style = std::move(style);
  return para;
}

std::string text_without_anchors(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  while (true) {
    const std::size_t hit = text.find(kObjectChar, pos);
    if (hit == std::string_view::npos) break;
    out.append(text.substr(pos, hit - pos));
    pos = hit + kObjectChar.size();
  }
  out.append(text.substr(pos));
  return out;
}

std::vector<std::uint64_t> object_char_offsets(std::string_view text, std::uint64_t base) {
  std::vector<std::uint64_t> out;
  std::size_t pos = 0;
  while (true) {
    const std::size_t hit = text.find(kObjectChar, pos);
    if (hit == std::string_view::npos) break;
    out.push_back(base + hit);
    pos = hit + kObjectChar.size();
  }
  return out;
}

void para_normalize_runs(Paragraph& p) {
  const std::uint64_t len = p.text.size();
  std::vector<Run> out;
  out.reserve(p.runs.size());
  std::uint64_t b = 0;
  for (auto& run : p.runs) {
    std::uint64_t e = run.len > len - b ? len : b + run.len;  // saturating, capped at the length
    while (e < len && !detail::is_char_boundary(p.text, e)) ++e;
    if (e == b) continue;
    if (!out.empty() && out.back().props == run.props) {
      out.back().len += e - b;
    } else {
      out.push_back(Run{e - b, std::move(run.props)});
    }
    b = e;
  }
  if (b < len) {
    if (out.empty()) out.push_back(Run{len, p.mark});
    else out.back().len += len - b;
  }
  p.runs = std::move(out);
}

void para_insert_run(Paragraph& p, std::uint64_t off, std::uint64_t len, CharProps props) {
  std::uint64_t s = 0;
  std::size_t i = 0;
  bool placed = false;
  for (; i < p.runs.size(); ++i) {
    const std::uint64_t l = p.runs[i].len;
    if (s >= off) {
      p.runs.insert(p.runs.begin() + static_cast<std::ptrdiff_t>(i), Run{len, std::move(props)});
      placed = true;
      break;
    }
    if (s < off && off < s + l) {
      Run tail{s + l - off, p.runs[i].props};
      p.runs[i].len = off - s;
      const auto at = p.runs.begin() + static_cast<std::ptrdiff_t>(i) + 1;
      p.runs.insert(at, {Run{len, std::move(props)}, std::move(tail)});
      placed = true;
      break;
    }
    s += l;
  }
  if (!placed) p.runs.push_back(Run{len, std::move(props)});
  para_normalize_runs(p);
}

EditResult<std::uint64_t> para_insert_text(Paragraph& p, std::uint64_t off, std::string_view text,
                                           const CharProps& props) {
  if (!detail::is_char_boundary(p.text, off)) return not_boundary(off);
  if (text.empty()) return 0;
  std::string stripped;
  if (contains_object_char(text)) {
    stripped = text_without_anchors(text);
    if (stripped.empty()) return 0;
    text = stripped;
  }
  p.text.insert(static_cast<std::size_t>(off), text);
  para_insert_run(p, off, text.size(), props);
  p.rev = next_rev();
  return text.size();
}

EditResult<void> para_insert_object(Paragraph& p, std::uint64_t off, InlineObject obj, const CharProps& props) {
  if (!detail::is_char_boundary(p.text, off)) return not_boundary(off);
  const std::size_t k = std::min(detail::placeholders_before(p.text, off), p.objects.size());
  p.text.insert(static_cast<std::size_t>(off), kObjectChar);
  p.objects.insert(p.objects.begin() + static_cast<std::ptrdiff_t>(k), std::move(obj));
  para_insert_run(p, off, kObjectChar.size(), props);
  p.rev = next_rev();
  return {};
}

EditResult<void> para_delete_range(Paragraph& p, std::uint64_t a, std::uint64_t b) {
  const std::uint64_t lo = std::min(a, b), hi = std::max(a, b);
  if (!detail::is_char_boundary(p.text, lo)) return not_boundary(lo);
  if (!detail::is_char_boundary(p.text, hi)) return not_boundary(hi);
  if (lo == hi) return {};
  if (lo == 0 && hi == p.text.size()) {
    // An emptied paragraph keeps the look of its former first run; the mark's
    // own revision marks stay.
    const auto first = std::find_if(p.runs.begin(), p.runs.end(), [](const Run& r) { return r.len > 0; });
    if (first != p.runs.end()) {
      CharProps mark = first->props;
      mark.ins = p.mark.ins;
      mark.del = p.mark.del;
      mark.fmt_change = p.mark.fmt_change;
      p.mark = std::move(mark);
    }
  }
  const std::size_t c1 = detail::placeholders_before(p.text, lo);
  const std::size_t c2 = detail::placeholders_before(p.text, hi);
  if (c1 < c2 && p.objects.size() >= c2) {
    p.objects.erase(p.objects.begin() + static_cast<std::ptrdiff_t>(c1),
                    p.objects.begin() + static_cast<std::ptrdiff_t>(c2));
  }
  p.text.erase(static_cast<std::size_t>(lo), static_cast<std::size_t>(hi - lo));
  std::uint64_t s = 0;
  for (auto& run : p.runs) {
    const std::uint64_t e = run.len > UINT64_MAX - s ? UINT64_MAX : s + run.len;
    const std::uint64_t ov_lo = std::max(s, lo), ov_hi = std::min(e, hi);
    const std::uint64_t overlap = ov_hi > ov_lo ? ov_hi - ov_lo : 0;
    s = e;
    run.len -= std::min(overlap, run.len);
  }
  para_normalize_runs(p);
  p.rev = next_rev();
  return {};
}

EditResult<void> para_format_range(Paragraph& p, std::uint64_t a, std::uint64_t b, CharPropsChange change,
                                   const void* context) {
  const std::uint64_t lo = std::min(a, b), hi = std::max(a, b);
  if (!detail::is_char_boundary(p.text, lo)) return not_boundary(lo);
  if (!detail::is_char_boundary(p.text, hi)) return not_boundary(hi);
  if (lo == hi) return {};
  std::vector<Run> out;
  out.reserve(p.runs.size() + 2);
  std::uint64_t s = 0;
  for (const auto& run : p.runs) {
    const std::uint64_t e = run.len > UINT64_MAX - s ? UINT64_MAX : s + run.len;
    const std::uint64_t cuts[4] = {s, std::clamp(lo, s, e), std::clamp(hi, s, e), e};
    for (int i = 0; i < 3; ++i) {
      const std::uint64_t q0 = cuts[i], q1 = cuts[i + 1];
      if (q0 >= q1) continue;
      CharProps props = run.props;
      if (lo <= q0 && q1 <= hi) change(props, context);
      out.push_back(Run{q1 - q0, std::move(props)});
    }
    s = e;
  }
  p.runs = std::move(out);
  para_normalize_runs(p);
  p.rev = next_rev();
  return {};
}

void para_append(Paragraph& p, Paragraph other) {
  p.text += other.text;
  for (auto& r : other.runs) p.runs.push_back(std::move(r));
  for (auto& o : other.objects) p.objects.push_back(std::move(o));
  if (other.section) p.section = std::move(other.section);
  para_normalize_runs(p);
  p.rev = next_rev();
}

EditResult<Paragraph> para_split_off(Paragraph& p, std::uint64_t off) {
  if (!detail::is_char_boundary(p.text, off)) return not_boundary(off);
  const auto o = static_cast<std::size_t>(off);
  const std::size_t k = detail::placeholders_before(p.text, o);
  Paragraph tail;
  tail.text = p.text.substr(o);
  p.text.resize(o);
  if (p.objects.size() >= k) {
    tail.objects.assign(std::make_move_iterator(p.objects.begin() + static_cast<std::ptrdiff_t>(k)),
                        std::make_move_iterator(p.objects.end()));
    p.objects.resize(k);
  }
  std::vector<Run> head_runs;
  std::uint64_t s = 0;
  for (auto& run : p.runs) {
    const std::uint64_t e = run.len > UINT64_MAX - s ? UINT64_MAX : s + run.len;
    if (e <= off) {
      head_runs.push_back(std::move(run));
    } else if (s >= off) {
      tail.runs.push_back(std::move(run));
    } else {
      head_runs.push_back(Run{off - s, run.props});
      tail.runs.push_back(Run{e - off, std::move(run.props)});
    }
    s = e;
  }
  p.runs = std::move(head_runs);
  tail.props = p.props;

  if (off == 0 && !tail.text.empty()) {
    tail.mark = p.mark;
  } else {
    // The character before the split decides the new mark; a link never
    // carries over into the next paragraph.
    const CharProps* at = &p.mark;
    if (off == 0) {
      if (!p.runs.empty()) at = &p.runs.front().props;
    } else {
      std::uint64_t rs = 0;
      for (const auto& run : p.runs) {
        if (run.len > 0 && rs + run.len == off) {
          at = &run.props;
          break;
        }
        rs += run.len;
      }
    }
    tail.mark = char_props_drop_hyperlink(*at);
  }
  tail.section = std::move(p.section);
  p.section.reset();
  tail.rev = next_rev();
  para_normalize_runs(tail);
  para_normalize_runs(p);
  p.rev = next_rev();
  return tail;
}

const InlineObject* para_object_at(const Paragraph& p, std::uint64_t off) {
  if (!detail::is_char_boundary(p.text, off)) return nullptr;
  if (p.text.size() < 3 || off > p.text.size() - 3) return nullptr;
  if (std::string_view(p.text).substr(static_cast<std::size_t>(off), 3) != kObjectChar) return nullptr;
  const std::size_t i = detail::placeholders_before(p.text, off);
  return i < p.objects.size() ? &p.objects[i] : nullptr;
}

InlineObject* para_object_at_mut(Paragraph& p, std::uint64_t off) {
  return const_cast<InlineObject*>(para_object_at(static_cast<const Paragraph&>(p), off));
}

const CharProps& para_props_at(const Paragraph& p, std::uint64_t off) {
  if (off == 0) return p.runs.empty() ? p.mark : p.runs.front().props;
  std::uint64_t s = 0;
  for (const auto& run : p.runs) {
    const std::uint64_t e = s + run.len;
    if ((s <= off && off < e) || (e == off && s < off)) return run.props;
    s = e;
  }
  return p.mark;
}

namespace {

void append_object_text(std::string& out, const Paragraph& p, std::size_t index) {
  if (index >= p.objects.size()) return;
  const auto& o = p.objects[index];
  if (const auto* f = o.get<InlineObject::Field>()) out += f->result;
  else if (const auto* e = o.get<InlineObject::Equation>()) out += e->linear;
  else if (const auto* r = o.get<InlineObject::Ruby>()) out += r->base;
  else if (o.is<InlineObject::PositionalTab>()) out += '\t';
  else if (const auto* q = o.get<InlineObject::Opaque>()) out += q->text;
}

}  // namespace

std::string para_plain_text(const Paragraph& p) {
  if (!contains_object_char(p.text)) return p.text;
  std::string out;
  out.reserve(p.text.size());
  std::size_t pos = 0, index = 0;
  while (true) {
    const std::size_t hit = p.text.find(kObjectChar, pos);
    if (hit == std::string::npos) break;
    out.append(p.text, pos, hit - pos);
    append_object_text(out, p, index++);
    pos = hit + kObjectChar.size();
  }
  out.append(p.text, pos);
  return out;
}

std::string para_plain_text_excluding(const Paragraph& p,
                                      std::vector<std::pair<std::uint64_t, std::uint64_t>> ranges) {
  std::sort(ranges.begin(), ranges.end());
  std::string out;
  std::size_t index = 0, r = 0;
  const std::string_view text = p.text;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t len = 1;
    detail::decode_at(text, i, &len);
    // Ranges are sorted by start; skip those that end before this character.
    while (r < ranges.size() && ranges[r].second <= i && ranges[r].first <= i) ++r;
    bool excluded = false;
    for (std::size_t k = r; k < ranges.size() && ranges[k].first <= i; ++k) {
      if (i < ranges[k].second) {
        excluded = true;
        break;
      }
    }
    const bool is_object = text.substr(i, 3) == kObjectChar;
    if (!excluded) {
      if (is_object) append_object_text(out, p, index);
      else out.append(text.substr(i, len));
    }
    if (is_object) {
      ++index;
      len = 3;
    }
    i += len;
  }
  return out;
}

}  // namespace inkwright::doc
