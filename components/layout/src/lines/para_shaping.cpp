// Text runs of a paragraph into style runs, glyphs and clusters: face choice
// per character, segments, shaping through the cache, cluster making.
#include <algorithm>
#include <cmath>

#include <unicode/uchar.h>

#include <doc/document.h>
#include <doc/symbol_fonts.h>
#include <fonts/builtin.h>
#include <fonts/catalog.h>
#include <fonts/fallback.h>
#include <fonts/resolve.h>
#include <fonts/resolve_metrics.h>

#include "layout/break_rules.h"
#include "layout/shaping.h"
#include "layout/text_transform.h"
#include "lines/para_builder.h"
#include "lines/shape_cache.h"
#include "lines/siphash.h"
#include "lines/utf8.h"

namespace inkwright::layout {

namespace detail {

namespace {

bool is_complex_char(char32_t c) {
  return (c >= 0x590 && c <= 0x8FF) || (c >= 0x900 && c <= 0xEFF) || (c >= 0xFB1D && c <= 0xFDFF) ||
         (c >= 0xFE70 && c <= 0xFEFF) || (c >= 0x10800 && c <= 0x10FFF) || (c >= 0x1E800 && c <= 0x1EFFF);
}
bool is_east_asian(char32_t c) { return is_cjk_char(c) || is_hangul_char(c) || (c >= 0xAC00 && c <= 0xD7AF); }
bool is_ws(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}
bool is_control(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }
bool is_euro_digit(char32_t c) { return c >= '0' && c <= '9'; }
bool is_arabic_digit(char32_t c) { return c >= 0x660 && c <= 0x669; }
bool is_ext_digit(char32_t c) { return c >= 0x6F0 && c <= 0x6F9; }

bool ascii_ieq(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           auto l = [](char ch) { return (ch >= 'A' && ch <= 'Z') ? char(ch + 32) : ch; };
           return l(x) == l(y);
         });
}

bool contains_ci(std::string_view hay, std::string_view needle) {
  if (needle.size() > hay.size()) return false;
  for (std::size_t i = 0; i + needle.size() <= hay.size(); ++i)
    if (ascii_ieq(hay.substr(i, needle.size()), needle)) return true;
  return false;
}

bool is_korean_family(std::string_view name) {
  for (std::size_t i = 0; i < name.size();)
    if (is_hangul_char(next_char(name, i))) return true;
  for (std::string_view k : {"Malgun", "Gulim", "Batang", "Dotum", "Gungsuh", "Nanum", "Pretendard", "Noto Sans KR",
                             "Noto Serif KR", "Apple SD Gothic", "UnDotum", "Baekmuk"})
    if (contains_ci(name, k)) return true;
  return false;
}

bool is_thai_family(std::string_view name) {
  for (std::string_view k : {"Angsana", "Browallia", "Cordia", "DilleniaUPC", "EucrosiaUPC", "FreesiaUPC", "IrisUPC",
                             "JasmineUPC", "KodchiangUPC", "LilyUPC", "Leelawadee", "Thai"})
    if (contains_ci(name, k)) return true;
  return false;
}

struct Segment {
  std::size_t start = 0, end = 0;
  fonts::FaceHandle face;
  bool small_caps = false, complex = false, rtl = false;
};

bool same_face(const fonts::FaceHandle& a, const fonts::FaceHandle& b) {
  if (!a || !b) return !a && !b;
  return a->id == b->id;
}

}  // namespace

fonts::FaceHandle permanent_handle(fonts::PermanentFace face) {
  return fonts::FaceHandle(fonts::FaceHandle{}, face);
}

ParaBuilder::ParaBuilder(ParaLayout& layout, const ParaLayoutContext& context)
    : pl(layout), ctx(context), catalog(context.catalog ? *context.catalog : fonts::font_catalog()) {}

fonts::ResolvedFace ParaBuilder::resolve(std::string_view family, bool bold, bool italic) {
  std::string key(family);
  key.push_back(bold ? '\1' : '\0');
  key.push_back(italic ? '\1' : '\0');
  if (auto it = m_faces.find(key); it != m_faces.end()) return it->second;
  const auto r = ctx.resolver ? ctx.resolver->resolve(family, bold, italic) : fonts::resolve_face(family, bold, italic);
  m_faces.emplace(std::move(key), r);
  return r;
}

std::uint32_t ParaBuilder::style_run_for(const ResolvedCharHandle& format, const fonts::FaceHandle& given,
                                         bool small_caps) {
  const auto& f = *format;
  static const std::vector<std::string> kNoRoman;
  const auto& roman = ctx.document ? ctx.document->settings.romanFonts : kNoRoman;
  const auto resolved = resolve(layout_font_name(roman, f.font), f.bold, f.italic);
  const fonts::FaceHandle face = given ? given : permanent_handle(resolved.face);
  SipHash13 h;
  h.write_u32(face ? face->id : 0);
  h.write_u8(small_caps);
  h.write_str(f.font);
  h.write_u8(0xFF);
  h.write_f32(f.size);
  h.write_u8(f.bold);
  h.write_u8(f.italic);
  h.write_u64(f.highlight.has_value());
  h.write_u64(f.shading.has_value());
  h.write_u64(f.underline_color.has_value());
  h.write_u8(f.strike);
  h.write_u8(f.double_strike);
  h.write_u64(f.link.has_value());
  if (f.link) h.write_str(*f.link);
  h.write_u64(f.ins.has_value());
  if (f.ins) h.write_u32(*f.ins);
  h.write_u64(f.del.has_value());
  if (f.del) h.write_u32(*f.del);
  h.write_u8(f.hidden);
  auto& entries = m_style_index[h.finish()];
  for (std::size_t k = 0; k < entries.size() && k < 64; ++k) {
    const auto [idx, sc] = entries[k];
    if (sc != small_caps || idx >= pl.styles.size()) continue;
    const auto& run = pl.styles[idx];
    if (!same_face(run.face, face)) continue;
    if (run.rc == format || *run.rc == f) return idx;
  }
  StyleRun run;
  run.face = face;
  const bool script = f.vert_align != doc::VertAlign::Baseline;
  run.size = f.size * (script ? 0.65f : 1.0f) * (small_caps ? 0.8f : 1.0f);
  const double upem = face ? std::max(face->units_per_em, 1.0) : 1000.0;
  double asc = 0, desc = 0;
  if (face) {
    const auto ad = fonts::face_ascent_descent(*face);
    asc = ad.ascent;
    desc = ad.descent;
    if (const auto over = fonts::line_metrics_override(f.font)) {
      const double own = (ad.ascent + ad.descent) / upem;
      if (resolved.substituted || std::fabs(own - 1.0) < 0.005) {
        asc = over->ascent * upem;
        desc = over->descent * upem;
      }
    }
  } else {
    asc = 0.8 * upem;
    desc = 0.2 * upem;
  }
  run.ascent = static_cast<float>(asc * run.size / upem);
  run.descent = static_cast<float>(desc * run.size / upem);
  if (given) {
    run.synth_bold = f.bold && given->weight < 600;
    run.synth_italic = f.italic && !given->italic;
  } else {
    run.synth_bold = resolved.synthetic_bold;
    run.synth_italic = resolved.synthetic_italic;
  }
  run.shift = f.position + (f.vert_align == doc::VertAlign::Superscript   ? 0.33f * f.size
                            : f.vert_align == doc::VertAlign::Subscript ? -0.14f * f.size
                                                                          : 0.0f);
  run.rc = format;
  pl.styles.push_back(std::move(run));
  const auto idx = static_cast<std::uint32_t>(std::min<std::size_t>(pl.styles.size() - 1, 0xFFFFFFFFu));
  entries.emplace_back(idx, small_caps);
  return idx;
}

namespace {

/// Shapes one segment into clusters (appended to the builder's lists).
void shape_segment_into(ParaBuilder& b, std::string_view text, std::uint64_t base, const Segment& seg,
                        const ResolvedCharHandle& format, const std::optional<SymbolCharMap>& symbols,
                        LevelSource levels, const std::vector<std::uint8_t>& marks, bool has_levels) {
  if (seg.end < seg.start || seg.end > text.size() || !is_boundary(text, seg.start) || !is_boundary(text, seg.end))
    return;
  const std::uint32_t style = b.style_run_for(format, seg.face, seg.small_caps);
  if (style >= b.pl.styles.size()) return;
  const auto& f = *format;
  const bool upper = f.caps || seg.small_caps;
  const std::string_view s = text.substr(seg.start, seg.end - seg.start);
  const std::uint8_t numeral = b.ctx.numeral;
  // Decide on a rewrite: multi-letter capitals, or digits shown in another script.
  bool caps_rewrite = false, digit_rewrite = false;
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t at = i;
    const char32_t c = next_char(s, i);
    if (!symbols && upper && c >= 0xB5 && !caps_rewrite && upper_mapping(c).size() > 1) caps_rewrite = true;
    const bool marked = marks.empty() ? seg.rtl : marks[seg.start + at] == 1;
    if ((numeral == 0 && is_arabic_digit(c)) || (numeral == 1 && is_euro_digit(c)) ||
        (numeral == 2 && ((is_euro_digit(c) && marked) || (is_arabic_digit(c) && !marked))))
      digit_rewrite = true;
  }
  std::string rewritten;
  std::vector<std::size_t> out_starts, in_starts;
  const bool rewrite = caps_rewrite || digit_rewrite;
  if (rewrite) {
    rewritten.reserve(s.size() + 8);
    for (std::size_t i = 0; i < s.size();) {
      const std::size_t at = i;
      char32_t c = next_char(s, i);
      out_starts.push_back(rewritten.size());
      in_starts.push_back(at);
      const bool marked = marks.empty() ? seg.rtl : marks[seg.start + at] == 1;
      if (is_euro_digit(c) && (numeral == 1 || (numeral == 2 && marked))) c += 0x630;
      else if (is_arabic_digit(c) && (numeral == 0 || numeral >= 3 || (numeral == 2 && !marked))) c -= 0x630;
      if (caps_rewrite && c >= 0xB5) {
        for (const char32_t u : upper_mapping(c)) append_utf8(rewritten, u);
        continue;
      }
      if (caps_rewrite && c >= 'a' && c <= 'z') c -= 32;
      append_utf8(rewritten, c);
    }
    in_starts.push_back(s.size());
  }
  const std::string_view shaped = rewrite ? std::string_view(rewritten) : s;
  // Features: kerning off unless the run asks for it at this size.
  std::vector<FontFeature> features;
  bool khmer = false;
  for (std::size_t i = 0; i < shaped.size() && !khmer;) {
    const char32_t c = next_char(shaped, i);
    khmer = (c >= 0x1780 && c <= 0x17FF) || (c >= 0x19E0 && c <= 0x19FF);
  }
  features.push_back({feature_tag("kern"), 0});
  if (f.ligatures && !khmer) {
    features.push_back({feature_tag("liga"), f.ligatures->standard ? 1u : 0u});
    features.push_back({feature_tag("clig"), f.ligatures->contextual ? 1u : 0u});
    features.push_back({feature_tag("hlig"), f.ligatures->historical ? 1u : 0u});
    features.push_back({feature_tag("dlig"), f.ligatures->discretional ? 1u : 0u});
  }
  if (f.kern > 0 && f.size >= f.kern) features.erase(features.begin());
  const auto& run = b.pl.styles[style];
  const auto glyphs = shape_cached(run.face, shaped, features, symbols, upper && !caps_rewrite,
                                   has_levels ? (seg.rtl ? 1 : 0) : 0xFF, &b.catalog);
  auto starts = shaping_cluster_starts(shaped);
  if (caps_rewrite) keep_mapped_boundaries(starts, out_starts);
  const double upem = run.face ? std::max(run.face->units_per_em, 1.0) : 1000.0;
  const float q = static_cast<float>(run.size / upem);
  const float t = f.scale / 100.0f;
  auto map_back = [&](std::size_t off) -> std::size_t {
    if (!rewrite) return off;
    const auto n = static_cast<std::size_t>(std::lower_bound(out_starts.begin(), out_starts.end(), off) - out_starts.begin());
    return n < in_starts.size() ? in_starts[n] : s.size();
  };
  const std::size_t first_cluster = b.pl.clusters.size();
  std::size_t gi = 0;
  for (std::size_t k = 0; k < starts.size(); ++k) {
    const std::size_t cs = starts[k];
    const std::size_t ce = k + 1 < starts.size() ? starts[k + 1] : shaped.size();
    const auto g0 = static_cast<std::uint32_t>(b.pl.glyphs.size());
    float pen = 0;
    while (gi < glyphs->size() && (*glyphs)[gi].cluster < ce) {
      const auto& sg = (*glyphs)[gi++];
      b.pl.glyphs.push_back({sg.glyph, static_cast<float>(sg.x_offset) * q * t + pen, static_cast<float>(sg.y_offset) * q});
      pen += static_cast<float>(sg.advance) * q * t;
    }
    const auto g1 = static_cast<std::uint32_t>(b.pl.glyphs.size());
    Cluster c;
    std::size_t i = cs;
    const char32_t first = cs < ce ? next_char(shaped, i) : U' ';
    c.kind = (first == 0x20 || first == 0x3000) ? ClusterKind::Space : first == 0xAD ? ClusterKind::Marker : ClusterKind::Text;
    if (c.kind == ClusterKind::Marker) {
      c.adv = 0;
      c.g0 = c.g1 = g0;
    } else {
      c.adv = pen + f.spacing;
      c.g0 = g0;
      c.g1 = g1;
    }
    std::size_t a = map_back(cs), z = map_back(ce);
    if (a > z) std::swap(a, z);
    c.start = base + seg.start + a;
    c.end = base + seg.start + z;
    c.style = style;
    const std::string_view ct = shaped.substr(cs, ce - cs);
    c.dot = ct == "." || ct == ",";
    b.pl.clusters.push_back(c);
  }
  // Ligatures: share the glyph's width among the characters it joined.
  if (levels.kind == LevelSource::Kind::Para) {
    auto& cl = b.pl.clusters;
    for (std::size_t i = first_cluster; i < cl.size();) {
      if (cl[i].kind != ClusterKind::Text || cl[i].g0 == cl[i].g1) {
        ++i;
        continue;
      }
      std::size_t k = 0;
      while (i + k + 1 < cl.size() && cl[i + k + 1].kind == ClusterKind::Text && cl[i + k + 1].g0 == cl[i + k + 1].g1 &&
             cl[i + k + 1].adv == f.spacing)
        ++k;
      if (k > 0) {
        const float share = (f.spacing * float(k) + cl[i].adv) / float(k + 1);
        if (std::isfinite(share)) {
          if (seg.rtl)
            for (auto g = cl[i].g0; g < cl[i].g1; ++g) b.pl.glyphs[g].dx -= share * float(k);
          for (std::size_t j = 0; j <= k; ++j) cl[i + j].adv = share;
        }
      }
      i += k + 1;
    }
  }
}

}  // namespace

void ParaBuilder::shape_text_runs(std::string_view text, std::uint64_t base, const ResolvedCharHandle& format,
                                  LevelSource levels) {
  if (text.empty() || !format) return;
  const auto& f = *format;
  bool any_complex = false, any_ea = false;
  for (std::size_t i = 0; i < text.size();) {
    const char32_t c = next_char(text, i);
    any_complex |= is_complex_char(c);
    any_ea |= is_east_asian(c);
  }
  ResolvedCharHandle variant;
  if (f.rtl || f.cs || any_complex) variant = std::make_shared<const ResolvedChar>(doc::complex_script_char_format(f));
  static const std::vector<std::string> kNoRoman;
  const auto& roman = ctx.document ? ctx.document->settings.romanFonts : kNoRoman;
  const auto run_resolved = resolve(layout_font_name(roman, f.font), f.bold, f.italic);
  const fonts::FaceHandle run_face = permanent_handle(run_resolved.face);
  std::optional<SymbolCharMap> symbols;
  if (doc::symbol_font_map(f.font)) symbols = SymbolCharMap{f.font, run_face, !run_resolved.substituted};
  fonts::FaceHandle complex_face;
  if (variant) complex_face = permanent_handle(resolve(layout_font_name(roman, variant->font), variant->bold, variant->italic).face);
  fonts::FaceHandle ea_face;
  if (f.font_ea && !ascii_ieq(*f.font_ea, f.font) && any_ea) {
    const auto r = resolve(*f.font_ea, f.bold, f.italic);
    if (!r.substituted || is_korean_family(*f.font_ea)) ea_face = permanent_handle(r.face);
  }
  fonts::FaceHandle text_face;
  if (run_resolved.substituted && (!complex_face || same_face(complex_face, run_face)) && is_thai_family(f.font)) {
    const auto chars = latin_thai_chars(text);
    const bool lacks = std::any_of(chars.begin(), chars.end(), [&](char32_t c) { return !fonts::face_covers_char(*run_face, c); });
    if (lacks) text_face = fonts::run_fallback_face(catalog, chars, run_face->id, f.bold, f.italic);
  }
  fonts::FaceHandle missing_ea_face;
  if (any_ea) {
    std::vector<char32_t> missing;
    for (std::size_t i = 0; i < text.size();) {
      const char32_t c = next_char(text, i);
      if (is_east_asian(c) && !is_control(c) && !is_ws(c) && c != 0xAD && !fonts::face_covers_char(*run_face, c))
        missing.push_back(c);
    }
    if (!missing.empty()) missing_ea_face = fonts::run_fallback_face(catalog, missing, run_face->id, f.bold, f.italic);
  }
  auto level_at = [&](std::size_t off) -> std::uint8_t {
    if (levels.kind == LevelSource::Kind::Para) {
      const std::size_t p = base + off;
      return p < pl.bidi_levels.size() ? pl.bidi_levels[p] : 0;
    }
    if (levels.kind == LevelSource::Kind::Own && levels.own) return off < levels.own->size() ? (*levels.own)[off] : 0;
    return 0;
  };
  const bool has_levels = (levels.kind == LevelSource::Kind::Para && !pl.bidi_levels.empty()) ||
                          (levels.kind == LevelSource::Kind::Own && levels.own && !levels.own->empty());
  // Digit shapes by context: a mark per byte, set where a digit is to show Arabic-Indic.
  std::vector<std::uint8_t> marks;
  if (has_levels && ctx.numeral == 2) {
    marks.assign(text.size(), 0);
    auto neutral = [](char32_t c) {
      return is_euro_digit(c) || is_arabic_digit(c) || is_ext_digit(c) || c == 0x66B || c == 0x66C || c == 9 || c == 0x20;
    };
    std::uint8_t context = 0;
    for (std::size_t i = 0; i < text.size();) {
      const std::size_t at = i;
      const char32_t c = next_char(text, i);
      const std::uint8_t lvl = level_at(at) & 1;
      if (!neutral(c)) context = lvl;
      else if ((is_euro_digit(c) || is_arabic_digit(c)) && (lvl || context)) marks[at] = 1;
    }
    context = 0;
    std::size_t i = text.size();
    while (i > 0) {
      std::size_t at = 0;
      const char32_t c = prev_char(text, i, at);
      const std::uint8_t lvl = level_at(at) & 1;
      if (!neutral(c)) context = lvl;
      else if ((is_euro_digit(c) || is_arabic_digit(c)) && context) marks[at] = 1;
      i = at;
    }
  }
  std::vector<Segment> segments;
  Segment open;
  bool have_open = false;
  fonts::FaceHandle prev_override;
  bool prev_complex = false;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t at = i;
    char32_t c = next_char(text, i);
    if (symbols) c = map_symbol_char(*symbols, c, &catalog);
    char32_t a = c;
    const bool marked = marks.empty() ? (level_at(at) & 1) : marks[at] == 1;
    if (ctx.numeral == 1 || (ctx.numeral == 2 && marked)) {
      if (is_euro_digit(c)) a = c + 0x630;
    } else if (is_arabic_digit(c)) {
      a = c - 0x630;
    }
    fonts::FaceHandle override_face;
    bool complex = false;
    const auto cls = u_charDirection(static_cast<UChar32>(c));
    if (c >= 0x20 && !(c >= 0x7F && c <= 0x9F) && at > 0 && (cls == U_DIR_NON_SPACING_MARK || cls == U_BOUNDARY_NEUTRAL)) {
      override_face = prev_override;
      complex = prev_complex;
    } else {
      fonts::FaceHandle own = run_face;
      bool decided = false;
      if (variant && (f.rtl || f.cs || is_complex_char(a))) {
        complex = true;
        own = complex_face ? complex_face : run_face;
      } else if (is_east_asian(c) && ea_face && fonts::face_covers_char(*ea_face, c)) {
        override_face = ea_face;
        decided = true;
      }
      if (!decided) {
        if (c >= 0x20 && c != 0xAD && !(c >= 0x7F && c <= 0x9F) && text_face && fonts::face_covers_char(*text_face, a)) {
          override_face = text_face;
        } else if (fonts::face_covers_char(*own, a)) {
          override_face = complex && !same_face(own, run_face) ? nullptr : nullptr;
        } else if (is_ws(c) || is_control(c) || c == 0xAD) {
        } else if (have_open && open.face && fonts::face_covers_char(*open.face, a)) {
          override_face = open.face;
        } else if (!complex && missing_ea_face && is_east_asian(c)) {
          override_face = missing_ea_face;
        } else {
          const bool bold = complex ? (variant ? variant->bold : f.bold) : f.bold;
          const bool italic = complex ? (variant ? variant->italic : f.italic) : f.italic;
          override_face = fonts::fallback_face_for_char(catalog, a, own->id, bold, italic);
        }
      }
    }
    prev_override = override_face;
    prev_complex = complex;
    const bool small_caps = f.small_caps && !f.caps &&
                            ((c >= 'a' && c <= 'z') ||
                             (c >= 0xAA && c <= 0x1EBFF && u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_LOWERCASE)));
    const bool rtl = (level_at(at) & 1) != 0;
    if (have_open && same_face(open.face, override_face) && open.small_caps == small_caps && open.complex == complex &&
        open.rtl == rtl) {
      open.end = i;
      continue;
    }
    if (have_open) segments.push_back(open);
    open = Segment{at, i, override_face, small_caps, complex, rtl};
    have_open = true;
  }
  if (have_open) segments.push_back(open);
  for (const auto& seg : segments)
    shape_segment_into(*this, text, base, seg, seg.complex && variant ? variant : format, symbols, levels, marks,
                       has_levels);
}

void ParaBuilder::shape_substitute_text(std::string_view text, std::uint64_t start, std::uint64_t end,
                                        const ResolvedCharHandle& format) {
  bool rtl = start < pl.bidi_levels.size() && (pl.bidi_levels[start] & 1);
  for (std::size_t i = 0; i < text.size();) {
    const auto d = u_charDirection(static_cast<UChar32>(next_char(text, i)));
    if (d == U_LEFT_TO_RIGHT) {
      rtl = false;
      break;
    }
    if (d == U_RIGHT_TO_LEFT || d == U_RIGHT_TO_LEFT_ARABIC) {
      rtl = true;
      break;
    }
  }
  const auto levels = bidi_levels_for_text(text, rtl);
  const std::size_t n = pl.clusters.size();
  shape_text_runs(text, start, format, levels.empty() ? LevelSource{} : LevelSource{LevelSource::Kind::Own, &levels});
  std::vector<Cluster> taken(pl.clusters.begin() + long(n), pl.clusters.end());
  pl.clusters.resize(n);
  if (taken.empty()) {
    Cluster m;
    m.start = start;
    m.end = end;
    m.kind = ClusterKind::Marker;
    m.style = style_run_for(format, nullptr, false);
    m.g0 = m.g1 = static_cast<std::uint32_t>(pl.glyphs.size());
    pl.clusters.push_back(m);
    return;
  }
  std::vector<std::size_t> order(taken.size());
  for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
  if (!levels.empty()) {
    std::vector<std::uint8_t> lv;
    for (const auto& c : taken) {
      const std::size_t off = c.start - start;
      lv.push_back(off < levels.size() ? levels[off] : std::uint8_t(rtl ? 1 : 0));
    }
    order = visual_order(lv);
  }
  float x = 0, total = 0;
  for (const std::size_t k : order) {
    for (auto g = taken[k].g0; g < taken[k].g1 && g < pl.glyphs.size(); ++g) pl.glyphs[g].dx += x;
    x += taken[k].adv;
  }
  total = x;
  ShownText shown{std::string(text), n, {}};
  for (const auto& c : taken) {
    const std::uint64_t a = c.start >= start ? c.start - start : 0, z = c.end >= start ? c.end - start : 0;
    if (c.g0 == c.g1) {
      if (!shown.ranges.empty()) {
        const auto s0 = shown.ranges.back().first;
        for (auto it = shown.ranges.rbegin(); it != shown.ranges.rend() && it->first == s0; ++it) it->second = z;
      }
      continue;
    }
    for (auto g = c.g0; g < c.g1; ++g) shown.ranges.emplace_back(a, z);
  }
  pl.shown.push_back(std::move(shown));
  Cluster c;
  c.start = start;
  c.end = end;
  c.adv = total;
  c.kind = ClusterKind::Text;
  c.style = taken.front().style;
  c.g0 = taken.front().g0;
  c.g1 = taken.back().g1;
  pl.clusters.push_back(c);
}

}  // namespace detail

}  // namespace inkwright::layout
