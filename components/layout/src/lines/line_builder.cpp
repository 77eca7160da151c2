// The line builder: greedy first-fit breaking with tabs, floats and
// hyphenation points, then each line's height, alignment and visual order.
#include <algorithm>
#include <cmath>
#include <limits>

#include <doc/document.h>

#include "layout/exclusions.h"
#include "layout/para_layout.h"
#include "layout/shaping.h"

namespace inkwright::layout {

namespace {

constexpr float kTol = 0.01f;
constexpr std::size_t kMaxLines = 200001;
constexpr int kMaxMoves = 50;

bool is_break_kind(ClusterKind k) {
  return k == ClusterKind::LineBreak || k == ClusterKind::PageBreak || k == ClusterKind::ColumnBreak;
}

enum class TabKind : std::uint8_t { Left, Center, Right, Decimal };

struct PendingTab {
  std::size_t index = 0;
  float stop = 0;
  TabKind kind = TabKind::Left;
  float began = 0;  ///< pen x where the tab began
};

/// What one attempt at a line produced.
struct LineDraft {
  std::size_t c1 = 0;
  std::vector<float> xs;
  std::vector<std::pair<std::uint64_t, std::uint8_t>> leaders;
  LineEnd end = LineEnd::Para;
  float pen = 0;
  bool abandoned = false;
};

class LineBuilder {
 public:
  LineBuilder(ParaLayout& pl, const ParaLayoutContext& ctx, std::uint32_t mark_style, const doc::Level* level)
      : pl(pl), ctx(ctx), mark_style(mark_style), level(level), cl(pl.clusters), rp(pl.rp) {
    const auto& settings = ctx.document->settings;
    W = std::isfinite(ctx.width) ? std::max(ctx.width, 1.0f) : 1.0f;
    R = std::max(W - rp.indent_right, 1.0f);
    tab_interval = settings.defaultTab > 1 ? settings.defaultTab : 36.0f;
    hyph_zone = (std::isfinite(settings.hyphenationZone) && settings.hyphenationZone >= 0)
                    ? std::min(settings.hyphenationZone, 1584.0f)
                    : 18.0f;
    hyph_limit = settings.consecutiveHyphenLimit;
    shrink_allowed = rp.align == doc::Align::Justify && settings.compatMode >= 15;
    rtl = rp.bidi;
    grid = rp.snap_to_grid && (ctx.grid_mode == 1 || ctx.grid_mode == 3) && ctx.line_pitch > 0;
    const StyleRun* mark = mark_run();
    est_height = mark ? std::max((mark->ascent + mark->descent) *
                                     (rp.line_spacing.rule == doc::LineSpacing::Rule::Multiple ? rp.line_spacing.value : 1.0f),
                                 1.0f)
                      : 14.0f;
    if (!std::isfinite(est_height)) est_height = 14.0f;
    exclusions = rtl ? mirror_exclusions(ctx.exclusions, W) : ctx.exclusions;
    const std::size_t n = cl.size();
    eW.assign(n + 1, 0);
    for (std::size_t i = n; i-- > 0;) {
      const float adv = cl[i].kind == ClusterKind::Space ? 0 : cl[i].adv;
      const bool only_hyph = cl[i].break_after && std::binary_search(pl.hyph_after.begin(), pl.hyph_after.end(), i);
      eW[i] = adv + ((!cl[i].break_after || only_hyph) ? eW[i + 1] : 0);
    }
  }

  void run();

 private:
  const StyleRun* mark_run() const { return mark_style < pl.styles.size() ? &pl.styles[mark_style] : nullptr; }
  bool in_hyph(std::size_t i) const { return std::binary_search(pl.hyph_after.begin(), pl.hyph_after.end(), i); }
  float line_start(std::size_t line_index) const {
    return line_index == 0 ? rp.indent_left + rp.indent_first : rp.indent_left;
  }
  float snap(float h) const {
    if (!std::isfinite(h)) return h;
    const float cells = std::clamp(std::ceil(h / ctx.line_pitch - 0.001f), 1.0f, 10000.0f);
    return std::min(cells * ctx.line_pitch, 1000000.0f);
  }
  LineHyphen hyphen_for(std::uint32_t style);
  /// Finds the band's extent for a line at y; moves y down past floats that leave no room.
  void find_extent(float& y, float x0, float& left, float& right, bool& narrowed, std::vector<Span>& rest);
  LineDraft place(std::size_t c0, float x, float left, float right, bool narrowed, int moves, std::size_t line_index);
  void finish_line(Line& line, std::size_t line_index);
  void finish_band();

  ParaLayout& pl;
  const ParaLayoutContext& ctx;
  std::uint32_t mark_style;
  const doc::Level* level;
  std::vector<Cluster>& cl;
  ResolvedPara& rp;
  float W = 1, R = 1, tab_interval = 36, hyph_zone = 18, est_height = 14;
  std::uint32_t hyph_limit = 0;
  bool shrink_allowed = false, rtl = false, grid = false;
  std::vector<Exclusion> exclusions;
  std::vector<float> eW;
  std::vector<std::pair<std::uint32_t, LineHyphen>> hyphen_cache;
  std::vector<Line> lines;
  std::size_t band_first = 0;
  float y = 0;
  std::uint32_t hyphen_streak = 0;
  float label_move = 0;
  bool label_move_set = false;
};

LineHyphen LineBuilder::hyphen_for(std::uint32_t style) {
  for (const auto& [s, h] : hyphen_cache)
    if (s == style) return h;
  LineHyphen h{style, 0, 0};
  if (style < pl.styles.size() && pl.styles[style].face) {
    const auto& run = pl.styles[style];
    const auto g = shape_text_with_face(run.face, "-", {});
    if (!g.empty()) {
      h.gid = g.front().glyph;
      const float scale = run.rc ? run.rc->scale / 100.0f : 1.0f;
      h.adv = static_cast<float>(g.front().advance * run.size / std::max(run.face->units_per_em, 1.0)) * scale;
    }
  }
  hyphen_cache.emplace_back(style, h);
  return h;
}

void LineBuilder::find_extent(float& yy, float x0, float& left, float& right, bool& narrowed, std::vector<Span>& rest) {
  const float x1 = R;
  left = x0;
  right = x1;
  narrowed = false;
  rest.clear();
  if (exclusions.empty()) return;
  for (int moves = 0; moves <= kMaxMoves; ++moves) {
    const auto relevant = exclusions_in_band(exclusions, yy, est_height, x0, x1);
    if (relevant.empty()) return;
    float next = yy;
    bool top_bottom = false;
    for (const auto* e : relevant)
      if (e->top_bottom) {
        top_bottom = true;
        next = std::max(next, e->bottom);
      }
    if (!top_bottom) {
      std::vector<BlockedSpan> spans;
      for (const auto* e : relevant) {
        std::vector<BlockedSpan> own;
        if (e->contour) {
          const auto cs = contour_blocked_spans(*e->contour, yy - e->top, yy + est_height - e->top);
          shift_contour_spans(cs, *e, own);
        } else {
          own.push_back({e->left, e->right, e->bottom});
        }
        if (e->side != 0 && !own.empty()) {
          float s = own.front().left, en = own.front().right;
          for (const auto& b : own) {
            s = std::min(s, b.left);
            en = std::max(en, b.right);
          }
          const bool text_left = e->side == 1 || (e->side == 3 && s - x0 >= x1 - en);
          own = {text_left ? BlockedSpan{s, std::max(en, x1), e->bottom} : BlockedSpan{std::min(s, x0), en, e->bottom}};
        }
        spans.insert(spans.end(), own.begin(), own.end());
      }
      std::erase_if(spans, [&](const BlockedSpan& b) { return !(b.left < x1 && b.right > x0); });
      if (spans.empty()) return;
      std::vector<Span> free{{x0, x1}};
      for (const auto& b : spans) free = subtract_exclusion_span(free, b.left, b.right);
      std::erase_if(free, [](const Span& s) { return !(s.second - s.first >= 20.0f); });
      if (!free.empty()) {
        left = free.front().first;
        right = std::max(free.front().second, free.front().first + 1);
        narrowed = free.size() > 1 || free.front().first > x0 || free.front().second < R;
        rest.assign(free.begin() + 1, free.end());
        return;
      }
      next = std::numeric_limits<float>::infinity();
      for (const auto& b : spans) next = std::min(next, b.bottom);
    }
    if (!(next > yy) || moves == kMaxMoves) return;
    yy = next;
  }
}

LineDraft LineBuilder::place(std::size_t c0, float x, float /*left*/, float right, bool narrowed, int moves,
                             std::size_t line_index) {
  LineDraft d;
  const std::size_t n = cl.size();
  const float line_begin = x;
  std::optional<PendingTab> pending;
  float dot_width = -1;  // width behind a decimal tab up to its first dot
  std::optional<std::size_t> cand;
  std::optional<std::size_t> real;
  float real_x = line_begin, real_b = line_begin;
  float space_sum = 0;
  bool shrink_off = !shrink_allowed;
  const bool hyph_ok = hyph_limit == 0 || hyphen_streak < hyph_limit;
  std::size_t k = c0;
  auto non_marker_before = [&](std::size_t upto) {
    for (std::size_t j = c0; j < upto; ++j)
      if (cl[j].kind != ClusterKind::Marker) return true;
    return false;
  };
  auto tab_adv_for = [&](float cur_x) {
    const float g = pending->stop - pending->began;
    const float c = cur_x - pending->began - cl[pending->index].adv;
    float dd = g - c;
    if (pending->kind == TabKind::Center) dd = g - c / 2;
    else if (pending->kind == TabKind::Decimal && dot_width >= 0) dd = g - dot_width;
    return std::max(dd, 0.0f);
  };
  auto update_pending = [&]() {
    if (!pending) return;
    const float nadv = tab_adv_for(x);
    const float diff = nadv - cl[pending->index].adv;
    if (std::fabs(diff) > 0.001f) {
      cl[pending->index].adv = nadv;
      for (std::size_t j = pending->index + 1 - c0; j < d.xs.size(); ++j) d.xs[j] += diff;
      x += diff;
    }
  };
  auto settle = [&]() {
    update_pending();
    pending.reset();
  };
  auto end_after = [&](std::size_t j) {
    d.c1 = j + 1;
    d.xs.resize(j + 1 - c0);
    x = d.xs.back() + cl[j].adv;
  };
  for (; k < n; ++k) {
    Cluster& c = cl[k];
    if (is_break_kind(c.kind)) {
      settle();
      d.xs.push_back(x);
      x += c.adv;
      d.end = c.kind == ClusterKind::LineBreak ? LineEnd::LineBreak
              : c.kind == ClusterKind::PageBreak ? LineEnd::PageBreak
                                                  : LineEnd::ColumnBreak;
      d.c1 = k + 1;
      d.pen = x;
      return d;
    }
    if (c.kind == ClusterKind::Tab) {
      settle();
      float stop = 0;
      TabKind kind = TabKind::Left;
      std::uint8_t leader = 0;
      bool positional = false;
      for (const auto& p : pl.ptabs)
        if (p.cluster == k) {
          positional = true;
          const float a = p.relative_to == PtabRelativeTo::Margin ? 0.0f : rp.indent_left;
          const float z = p.relative_to == PtabRelativeTo::Margin ? W : W - rp.indent_right;
          stop = p.align == PtabAlignment::Left ? a : p.align == PtabAlignment::Center ? (a + z) / 2 : z;
          kind = p.align == PtabAlignment::Left ? TabKind::Left : p.align == PtabAlignment::Center ? TabKind::Center : TabKind::Right;
          leader = p.leader;
          break;
        }
      if (positional) {
        if (stop < x - kTol && non_marker_before(k)) {
          d.end = LineEnd::Wrap;
          break;
        }
      } else {
        bool found = false;
        for (const auto& t : rp.tabs)
          if (t.pos > x + kTol) {
            stop = t.pos;
            kind = t.align == doc::TabAlign::Center ? TabKind::Center
                   : t.align == doc::TabAlign::Right ? TabKind::Right
                   : t.align == doc::TabAlign::Decimal ? TabKind::Decimal
                                                        : TabKind::Left;
            leader = static_cast<std::uint8_t>(t.leader);
            found = true;
            break;
          }
        if (rp.indent_first < 0 && x + kTol < rp.indent_left && (!found || stop > rp.indent_left)) {
          stop = rp.indent_left;
          kind = TabKind::Left;
          leader = 0;
          found = true;
        }
        if (!found) {
          const float iv = tab_interval;
          stop = x < -kTol ? std::ceil((x - kTol) / iv) * iv : (std::floor((x + kTol) / iv) + 1) * iv;
          stop = std::min(stop, 1000000.0f);
          kind = TabKind::Left;
        }
        if (kind == TabKind::Left && stop > right + kTol) {
          if (non_marker_before(k)) {
            d.end = LineEnd::Wrap;
            break;
          }
          stop = x;
        }
      }
      d.xs.push_back(x);
      if (kind == TabKind::Left) {
        c.adv = std::max(stop - x, 0.0f);
        x += c.adv;
      } else {
        c.adv = 0;
        pending = PendingTab{k, stop, kind, x};
        dot_width = -1;
      }
      if (leader != 0) d.leaders.emplace_back(k, leader);
      cand = k;
      real = k;
      real_x = x;
      real_b = x;
      shrink_off = true;
      continue;
    }
    // Any other cluster: absorbed by a pending tab, or tested for overflow.
    const float auto_sp = [&] {
      for (const auto& [i, w] : pl.auto_space)
        if (i == k) return w;
      return 0.0f;
    }();
    bool absorbed = false;
    if (pending) {
      const float tadv = cl[pending->index].adv;
      if (pending->kind == TabKind::Center) absorbed = tadv >= c.adv / 2 && right + kTol >= x + c.adv / 2;
      else absorbed = c.adv <= tadv;
    }
    if (!absorbed && c.kind != ClusterKind::Space && c.kind != ClusterKind::Marker) {
      const float t = shrink_off ? 0.0f : std::min(0.25f * space_sum, 0.355f * std::max(x + c.adv - auto_sp - real_b, 0.0f));
      if (x + c.adv - auto_sp > right + t + kTol) {
        bool only_empty = true;
        for (std::size_t j = c0; j < k; ++j)
          if (!(cl[j].kind == ClusterKind::Marker ||
                (cl[j].kind == ClusterKind::Object && cl[j].adv == 0 && cl[j].obj_h == 0)))
            only_empty = false;
        if (!only_empty) {
          d.end = LineEnd::Wrap;
          if (cand && in_hyph(*cand) && real && *cand > *real && hyph_zone >= right - real_x) {
            end_after(*real);
          } else if (cand) {
            if (pending && *cand == pending->index && non_marker_before(pending->index)) {
              d.c1 = pending->index;
              d.xs.resize(pending->index - c0);
              std::erase_if(d.leaders, [&](const auto& l) { return l.first >= pending->index; });
              x = d.xs.empty() ? line_begin : d.xs.back() + cl[pending->index - 1].adv;
              pending.reset();
            } else {
              end_after(*cand);
            }
          } else if (narrowed && moves < kMaxMoves &&
                     eW[c0] <= R - (line_index == 0 ? rp.indent_left + rp.indent_first : rp.indent_left) + kTol) {
            d.abandoned = true;
            return d;
          } else {
            std::size_t e = k;
            while (e > c0 + 1 && cl[e].kind == ClusterKind::Text && cl[e].g0 == cl[e].g1) --e;
            if (e == c0) e = c0 + 1;
            d.c1 = e;
            d.xs.resize(e - c0);
            x = d.xs.back() + cl[e - 1].adv;
          }
          if (pending && pending->index < d.c1) {
            // The clusters behind the tab were cut: its advance follows what stayed.
            const float keep_x = x;
            x = keep_x;
            update_pending();
          }
          std::erase_if(d.leaders, [&](const auto& l) { return l.first >= d.c1; });
          d.pen = x;
          return d;
        }
      }
    }
    d.xs.push_back(x);
    x += c.adv;
    if (pending) {
      if (pending->kind == TabKind::Decimal && dot_width < 0 && c.dot)
        dot_width = d.xs.back() - pending->began - cl[pending->index].adv;
      update_pending();
    }
    if (c.kind == ClusterKind::Space) space_sum += c.adv;
    if (c.break_after) {
      if (in_hyph(k)) {
        const bool next_glyphless = k + 1 < n && cl[k + 1].kind == ClusterKind::Text && cl[k + 1].g0 == cl[k + 1].g1;
        const float t = shrink_off ? 0.0f : std::min(0.25f * space_sum, 0.355f * std::max(x - real_b, 0.0f));
        if (hyph_ok && !next_glyphless && x + hyphen_for(c.style).adv <= right + t + kTol) cand = k;
      } else {
        cand = k;
        real = k;
        real_x = x;
        real_b = c.kind == ClusterKind::Space ? x - c.adv : x;
      }
    }
  }
  if (k >= n) {
    d.end = LineEnd::Para;
    d.c1 = n;
  } else if (d.c1 == 0) {
    d.c1 = k;  // ended before cluster k (tab rules)
  }
  settle();
  if (d.c1 <= c0) {
    d.c1 = std::min(c0 + 1, n);
    d.xs.resize(d.c1 - c0, line_begin);
    x = line_begin + (d.c1 > c0 ? cl[c0].adv : 0);
  }
  d.xs.resize(d.c1 - c0);
  d.pen = d.xs.empty() ? x : x;
  return d;
}

void LineBuilder::finish_line(Line& line, std::size_t line_index) {
  const StyleRun* mark = mark_run();
  const auto rule = rp.line_spacing.rule;
  const float v = rp.line_spacing.value;
  // Content metrics.
  float A = 0, D = 0, O = 0;
  bool counted = false;
  for (auto k = line.c0; k < line.c1; ++k) {
    const Cluster& c = cl[k];
    if (c.kind == ClusterKind::Space || c.kind == ClusterKind::Tab || c.kind == ClusterKind::Marker) continue;
    if (c.kind == ClusterKind::Object && c.adv == 0 && c.obj_h == 0) continue;
    if (c.style >= pl.styles.size()) continue;
    const StyleRun& s = pl.styles[c.style];
    counted = true;
    if (c.kind == ClusterKind::Object && c.obj_h > 0) {
      A = std::max(A, s.ascent);
      D = std::max(D, s.descent);
      O = std::max(O, c.obj_h);
      continue;
    }
    const float size = s.rc ? s.rc->size : s.size;
    const bool script = s.rc && s.rc->vert_align != doc::VertAlign::Baseline && size > 0;
    const float f = script ? size / (0.65f * size) : 1.0f;
    const float p = s.rc ? s.rc->position : 0.0f;
    A = std::max(A, std::max(c.obj_h + s.shift, std::max(p, 0.0f) + f * s.ascent));
    D = std::max(D, std::max(-p, 0.0f) + f * s.descent);
  }
  if ((!counted || (A == 0 && D == 0)) && mark) {
    A = mark->ascent;
    D = mark->descent;
  }
  float A2 = A, D2 = D, e = 0;
  if (line_index == 0 && pl.label) {
    if (rule == doc::LineSpacing::Rule::Exactly) {
      for (const auto& r : pl.label->runs)
        if (r.style < pl.styles.size()) {
          A2 = std::max(A2, pl.styles[r.style].ascent);
          D2 = std::max(D2, pl.styles[r.style].descent);
        }
    } else {
      A2 = std::max(A, pl.label->ascent);
      e = std::max(pl.label->ascent - A, 0.0f);
    }
  }
  const float N = A2 + D2;
  const float Q = A2 < O ? O + D2 : 0;
  float H = 0, base = 0;
  const float top_content = std::max(A2, O);
  switch (rule) {
    case doc::LineSpacing::Rule::Multiple:
      if (!grid) {
        H = std::max((A + D) * v + e, A < O ? O + D : 0.0f);
        base = std::max(A2 * std::min(v, 1.0f), std::min(O, H - D2));
      } else {
        H = std::max(snap(N) * v, snap(Q));
        base = std::max((H - top_content - D2) / 2, 0.0f) + top_content;
      }
      break;
    case doc::LineSpacing::Rule::AtLeast:
      if (!grid) {
        H = std::max({v, N, Q});
        base = H - D2;
      } else {
        H = std::max(v, snap(std::max(N, Q)));
        base = std::max((H - top_content - D2) / 2, 0.0f) + top_content;
      }
      break;
    case doc::LineSpacing::Rule::Exactly:
      H = v;
      base = H - D2;
      break;
  }
  if (!std::isfinite(H) || H < 0) H = 0;
  if (!std::isfinite(base)) base = 0;
  line.height = H;
  line.baseline = line.top + base;
  line.text_asc = std::max(A, O);
  line.text_desc = D;
}

void LineBuilder::finish_band() {
  if (band_first >= lines.size()) return;
  float M = 0;
  for (std::size_t i = band_first; i < lines.size(); ++i) M = std::max(M, lines[i].height);
  for (std::size_t i = band_first; i < lines.size(); ++i) {
    lines[i].baseline += M - lines[i].height;
    lines[i].height = M;
  }
  y += M;
  band_first = lines.size();
}

void LineBuilder::run() {
  const std::size_t n = cl.size();
  std::size_t next = 0;
  std::vector<Span> rest;  // free intervals of the current band not used yet
  float band_y = 0;
  while (next < n && lines.size() < kMaxLines) {
    const std::size_t li = lines.size();
    const float x0 = line_start(li);
    float left = x0, right = R;
    bool narrowed = false, beside = false;
    LineDraft d;
    float line_y = y;
    int moves = 0;
    for (;;) {
      if (!rest.empty()) {
        left = rest.front().first;
        right = std::max(rest.front().second, rest.front().first + 1);
        rest.erase(rest.begin());
        narrowed = true;
        beside = lines.size() > band_first;
        line_y = band_y;
      } else {
        line_y = y;
        find_extent(line_y, x0, left, right, narrowed, rest);
        band_y = line_y;
        beside = false;
      }
      float x = std::max(left, x0);
      if (!narrowed) x = x0;
      if (li == 0 && pl.label) {
        const float w = pl.label->width;
        const float p = x;
        float lx = p;
        if (level && level->align == doc::Align::Right) lx = p - w;
        else if (level && level->align == doc::Align::Center) lx = p - w / 2;
        pl.label->x = lx;
        const auto suffix = level ? level->suffix : doc::LevelSuffix::Tab;
        if (suffix == doc::LevelSuffix::Space) {
          const float size = pl.label->style < pl.styles.size() ? pl.styles[pl.label->style].size : 12.0f;
          x = lx + w + (pl.label->style < pl.styles.size() ? size / 4 : 3.0f);
        } else if (suffix == doc::LevelSuffix::Nothing) {
          x = lx + w;
        } else {
          const float q = lx + w + kTol;
          float stop = -1;
          for (const auto& t : rp.tabs)
            if (t.pos > q) {
              stop = t.pos;
              break;
            }
          if (rp.indent_first < 0 && q < rp.indent_left && (stop < 0 || stop > rp.indent_left)) stop = rp.indent_left;
          if (stop < 0) stop = std::min((std::floor(q / tab_interval) + 1) * tab_interval, 1000000.0f);
          if (level && level->tab && std::isfinite(*level->tab) && *level->tab > q) stop = std::min(stop, *level->tab);
          x = stop;
        }
      }
      d = place(next, x, left, right, narrowed, moves, li);
      if (!d.abandoned) break;
      ++moves;
      if (!rest.empty()) continue;
      if (lines.size() > band_first) {
        finish_band();
      } else {
        const float init = [&] {
          for (const auto& e : exclusions)
            if (e.bottom > line_y && line_y + est_height > e.top && e.right > x0 && R > e.left) return e.bottom;
          return line_y + est_height;
        }();
        y = next_exclusion_bottom(exclusions, line_y, est_height, x0, R, init);
        if (!(y > line_y)) y = line_y + est_height;
      }
    }
    Line line;
    line.top = line_y;
    line.c0 = next;
    line.c1 = d.c1;
    line.start = cl[line.c0].start;
    line.stop = cl[line.c1 - 1].end;
    line.left = left;
    line.right = right;
    line.beside = beside;
    line.end = d.end;
    line.leaders = std::move(d.leaders);
    line.xs = std::move(d.xs);
    const std::size_t last = line.c1 - 1;
    if (line.end == LineEnd::Wrap && in_hyph(last)) line.hyphen = hyphen_for(cl[last].style);
    line.xs.push_back(line.xs.back() + cl[last].adv + (line.hyphen ? line.hyphen->adv : 0.0f));
    hyphen_streak = line.hyphen ? hyphen_streak + 1 : 0;
    finish_line(line, li);
    // Alignment within the extent.
    {
      std::size_t content_end = line.c1;
      while (content_end > line.c0) {
        const auto kind = cl[content_end - 1].kind;
        if (kind == ClusterKind::Space || kind == ClusterKind::Marker || is_break_kind(kind)) --content_end;
        else break;
      }
      float e_end = content_end == line.c1 ? line.xs.back() : line.xs[content_end - line.c0];
      if (content_end > line.c0)
        for (const auto& [i, w] : pl.auto_space)
          if (i == content_end - 1) e_end -= w;
      const float X = line.right - e_end;
      std::size_t after_tab = line.c0;
      bool has_tab = false;
      for (auto k = line.c0; k < line.c1; ++k)
        if (cl[k].kind == ClusterKind::Tab) {
          after_tab = k + 1;
          has_tab = true;
        }
      auto shift_from = [&](std::size_t from, float by) {
        for (std::size_t j = from - line.c0; j < line.xs.size(); ++j) line.xs[j] += by;
      };
      float move = 0;
      if (X > 0) {
        if (rp.align == doc::Align::Center) move = X / 2;
        else if (rp.align == doc::Align::Right) move = X;
        if (move != 0) shift_from(after_tab, move);
      }
      if (li <= 1 && !has_tab && !label_move_set) {
        if (li == 0) {
          label_move = move;
          bool only_pb = line.end == LineEnd::PageBreak;
          for (auto k = line.c0; k < line.c1 && only_pb; ++k)
            only_pb = cl[k].kind == ClusterKind::Marker || cl[k].kind == ClusterKind::PageBreak;
          label_move_set = !only_pb;
        } else {
          label_move = move;
          label_move_set = true;
        }
      }
      auto inner_spaces = [&]() {
        std::vector<std::size_t> out;
        for (auto k = after_tab; k < line.c1; ++k)
          if (cl[k].kind == ClusterKind::Space && line.xs[k - line.c0] < e_end - kTol) out.push_back(k);
        return out;
      };
      if (shrink_allowed && X < 0 && !has_tab) {
        const auto sp = inner_spaces();
        float T = 0;
        for (auto k : sp) T += cl[k].adv;
        if (T > 0) {
          const float frac = std::min(0.25f, -X / T);
          for (auto k : sp) {
            const float by = -cl[k].adv * frac;
            shift_from(k + 1, by);
          }
        }
      } else if (X > 0 && rp.align == doc::Align::Justify && line.end == LineEnd::Wrap) {
        const auto sp = inner_spaces();
        if (!sp.empty()) {
          const float each = X / float(sp.size());
          for (auto k : sp) shift_from(k + 1, each);
        }
      } else if (X > 0 && rp.align == doc::Align::Distribute) {
        const std::size_t cnt = line.c1 - after_tab;
        if (cnt > 1) {
          const float each = X / float(cnt - 1);
          for (std::size_t k = after_tab; k + 1 < line.c1; ++k) shift_from(k + 1, each);
        } else if (cnt == 1) {
          line.xs.back() += X;
        }
      }
    }
    // Visual order of bidirectional text.
    if (rtl || !pl.bidi_levels.empty()) {
      const std::uint8_t para_level = rtl ? 1 : 0;
      std::vector<std::uint8_t> lv;
      for (auto k = line.c0; k < line.c1; ++k)
        lv.push_back(cl[k].start < pl.bidi_levels.size() ? pl.bidi_levels[cl[k].start] : para_level);
      bool trailing = true;
      for (std::size_t j = lv.size(); j-- > 0;) {
        const auto kind = cl[line.c0 + j].kind;
        if (kind == ClusterKind::Tab || kind == ClusterKind::LineBreak) {
          lv[j] = para_level;
          trailing = true;
        } else if (trailing && (kind == ClusterKind::Space || kind == ClusterKind::PageBreak ||
                                kind == ClusterKind::ColumnBreak || kind == ClusterKind::Marker)) {
          lv[j] = para_level;
        } else {
          trailing = false;
        }
      }
      const bool all_zero = std::all_of(lv.begin(), lv.end(), [](std::uint8_t l) { return l == 0; });
      if (rtl || !all_zero) {
        const float hy = line.hyphen ? line.hyphen->adv : 0.0f;
        std::vector<float> widths(lv.size());
        float total = 0;
        for (std::size_t j = 0; j < lv.size(); ++j) {
          widths[j] = line.xs[j + 1] - line.xs[j] - (j + 1 == lv.size() ? hy : 0.0f);
          total += widths[j];
        }
        float run = rtl ? W - line.xs[0] - total : line.xs[0];
        line.vis.assign(lv.size(), VisCl{});
        for (const auto j : visual_order(lv)) {
          line.vis[j] = VisCl{run, widths[j], lv[j]};
          run += widths[j];
        }
        for (std::size_t j = 0; j < lv.size(); ++j) line.xs[j] = line.vis[j].x;
        const auto& lastv = line.vis.back();
        line.xs.back() = (lastv.level & 1) ? lastv.x - hy : lastv.x + lastv.w + hy;
      }
    }
    if (rtl) {
      const float l = line.left;
      line.left = W - line.right;
      line.right = W - l;
      line.rtl = true;
    }
    lines.push_back(std::move(line));
    next = lines.back().c1;
    const bool manual = lines.back().end != LineEnd::Wrap && lines.back().end != LineEnd::Para;
    if (rest.empty() || manual) {
      rest.clear();
      finish_band();
    }
  }
  finish_band();
  // The empty last line after a final manual break, or the only line of an empty paragraph.
  const bool after_break = !lines.empty() && next >= n && is_break_kind(cl[lines.back().c1 - 1].kind);
  if (lines.empty() || after_break) {
    const StyleRun* mark = mark_run();
    const float a = mark ? mark->ascent : 10.0f, dd = mark ? mark->descent : 3.0f;
    const float v = rp.line_spacing.value;
    float N = a + dd;
    float H = 0;
    switch (rp.line_spacing.rule) {
      case doc::LineSpacing::Rule::Multiple: H = v * (grid ? snap(N) : N); break;
      case doc::LineSpacing::Rule::AtLeast: H = std::max(v, grid ? snap(N) : N); break;
      case doc::LineSpacing::Rule::Exactly: H = v; break;
    }
    if (!std::isfinite(H) || H < 0) H = 0;
    Line line;
    line.top = y;
    line.height = H;
    line.baseline = y + ((grid || rp.line_spacing.rule != doc::LineSpacing::Rule::Multiple) ? H - dd
                                                                                              : std::min(v, 1.0f) * a);
    line.text_asc = a;
    line.text_desc = dd;
    line.c0 = line.c1 = n;
    line.start = line.stop = pl.text_len;
    line.end = LineEnd::Para;
    const float il = lines.empty() ? rp.indent_left + rp.indent_first : rp.indent_left;
    if (lines.empty() && pl.label) pl.label->x = il;
    line.xs = {rtl ? W - il : il};
    line.left = rtl ? W - R : il;
    line.right = rtl ? W - il : R;
    line.rtl = rtl;
    y += H;
    lines.push_back(std::move(line));
  }
  if (pl.label) {
    pl.label->x += label_move;
    if (rtl) pl.label->x = W - pl.label->x - pl.label->width;
  }
  pl.height = y;
  pl.lines = std::move(lines);
}

}  // namespace

void build_paragraph_lines(ParaLayout& pl, const ParaLayoutContext& ctx, std::uint32_t mark_style,
                           const doc::Level* level) {
  LineBuilder(pl, ctx, mark_style, level).run();
}

}  // namespace inkwright::layout
