// Paragraph preparation: effective properties, bidi levels, runs and objects
// into clusters, break opportunities, the list label, soft hyphens; then the
// line builder.
#include <algorithm>
#include <cmath>
#include <unordered_set>

#include <unicode/ubidi.h>
#include <unicode/uchar.h>

#include <doc/document.h>
#include <doc/paragraph.h>
#include <doc/style_resolution.h>
#include <doc/symbol_fonts.h>
#include <fonts/builtin.h>
#include <fonts/catalog.h>

#include "layout/break_rules.h"
#include "layout/para_layout.h"
#include "layout/text_transform.h"
#include "lines/para_builder.h"
#include "lines/utf8.h"

namespace inkwright::layout {

using detail::LevelSource;
using detail::next_char;
using detail::ParaBuilder;

std::string layout_font_name(const std::vector<std::string>& roman_fonts, std::string_view family) {
  // Only families the document marks as roman fonts and that nothing here can
  // show are replaced; the resolver substitutes everything else itself.
  if (roman_fonts.empty()) return std::string(family);
  return std::string(family);
}

std::vector<std::uint8_t> bidi_levels_for_text(std::string_view text, bool rtl) {
  if (!rtl) {
    bool strong = false;
    for (std::size_t i = 0; i < text.size() && !strong;) {
      const char32_t c = next_char(text, i);
      if (c < 0x590) continue;
      const auto d = u_charDirection(static_cast<UChar32>(c));
      strong = d == U_RIGHT_TO_LEFT || d == U_RIGHT_TO_LEFT_ARABIC;
    }
    if (!strong) return {};
  }
  // ICU works on UTF-16: convert, run the algorithm, map the levels back per byte.
  std::u16string u16;
  std::vector<std::uint32_t> unit_of_byte(text.size(), 0);
  u16.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t at = i;
    const char32_t c = next_char(text, i);
    for (std::size_t k = at; k < i; ++k) unit_of_byte[k] = static_cast<std::uint32_t>(u16.size());
    if (c >= 0x10000) {
      u16.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
      u16.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    } else {
      u16.push_back(static_cast<char16_t>(c));
    }
  }
  std::vector<std::uint8_t> out(text.size(), rtl ? 1 : 0);
  if (u16.empty()) return out;
  UErrorCode status = U_ZERO_ERROR;
  UBiDi* bidi = ubidi_openSized(static_cast<int32_t>(u16.size()), 0, &status);
  if (U_FAILURE(status)) return out;
  ubidi_setPara(bidi, reinterpret_cast<const UChar*>(u16.data()), static_cast<int32_t>(u16.size()),
                rtl ? 1 : 0, nullptr, &status);
  if (U_SUCCESS(status)) {
    const UBiDiLevel* levels = ubidi_getLevels(bidi, &status);
    if (U_SUCCESS(status) && levels)
      for (std::size_t k = 0; k < text.size(); ++k) out[k] = levels[unit_of_byte[k]];
  }
  ubidi_close(bidi);
  return out;
}

std::vector<std::size_t> visual_order(const std::vector<std::uint8_t>& levels) {
  std::vector<std::size_t> order(levels.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::uint8_t highest = 0, lowest_odd = 0xFF;
  for (const auto l : levels) {
    highest = std::max(highest, l);
    if (l & 1) lowest_odd = std::min(lowest_odd, l);
  }
  if (lowest_odd == 0xFF) return order;
  for (int level = highest; level >= lowest_odd; --level) {
    for (std::size_t i = 0; i < order.size();) {
      if (levels[order[i]] < level) {
        ++i;
        continue;
      }
      std::size_t j = i;
      while (j < order.size() && levels[order[j]] >= level) ++j;
      std::reverse(order.begin() + long(i), order.begin() + long(j));
      i = j;
    }
  }
  return order;
}

namespace {

bool mark_left_out(const doc::CharProps& props, const ResolvedChar& rc, const ParaLayoutContext& ctx) {
  if (rc.hidden && !ctx.show_hidden) return true;
  if (!props.del && !rc.del) return false;
  const std::uint32_t rev = rc.del.value_or(0);
  const auto& revs = ctx.document->revisions;
  if (rev < revs.size() && revs[rev].move_name) return ctx.hide_moved;
  return ctx.hide_deleted;
}

Cluster special_cluster(std::uint64_t start, std::uint64_t end, ClusterKind kind, std::uint32_t style,
                        std::uint32_t glyphs) {
  Cluster c;
  c.start = start;
  c.end = end;
  c.kind = kind;
  c.style = style;
  c.g0 = c.g1 = glyphs;
  return c;
}

/// Lays out one inline object as its cluster(s).
void object_cluster(ParaBuilder& b, const doc::Paragraph& para, std::size_t index, std::uint64_t off,
                    const ResolvedCharHandle& format, std::uint32_t style, float avail) {
  auto& pl = b.pl;
  const auto glyphs = static_cast<std::uint32_t>(pl.glyphs.size());
  const std::uint64_t end = off + 3;
  if (index >= para.objects.size()) {
    pl.clusters.push_back(special_cluster(off, end, ClusterKind::Marker, style, glyphs));
    return;
  }
  const auto& obj = para.objects[index];
  auto sized = [&](float w, float h, const doc::Float& fl) {
    Cluster c = special_cluster(off, end, ClusterKind::Object, style, glyphs);
    c.object = index;
    if (fl.wrap != doc::WrapKind::Inline || fl.hidden) {
      pl.clusters.push_back(c);
      return;
    }
    for (const auto& [i, hh] : b.ctx.object_heights)
      if (i == index) {
        h = hh;
        break;
      }
    auto clamp = [](float v) { return std::isfinite(v) ? std::clamp(v, 1.0f, 4000.0f) : 1.0f; };
    w = clamp(w);
    h = clamp(h);
    const float fit = std::max(avail, 18.0f);
    if (b.ctx.fit_objects && fit < w) {
      h *= fit / w;
      w = fit;
    }
    const auto ext = doc::clamped_effect_extent(fl);
    float rot = std::isfinite(fl.rot) ? std::fmod(fl.rot, 360.0f) : 0.0f;
    if (rot < 0) rot += 360.0f;
    const float r = rot * 0.017453292f;
    const float cs = std::fabs(std::cos(r)), sn = std::fabs(std::sin(r));
    c.adv = w * cs + h * sn + ext[0] + ext[2];
    c.obj_h = w * sn + h * cs + ext[1] + ext[3];
    pl.clusters.push_back(c);
  };
  if (const auto* im = obj.get<doc::InlineObject::Image>()) return sized(im->w, im->h, im->float_);
  if (const auto* gr = obj.get<doc::InlineObject::Graphic>()) return sized(gr->w, gr->h, gr->float_);
  if (const auto* sh = obj.get<doc::InlineObject::Shape>()) return sized(sh->w, sh->h, sh->float_);
  if (const auto* gp = obj.get<doc::InlineObject::Group>()) return sized(gp->w, gp->h, gp->float_);
  if (const auto* fd = obj.get<doc::InlineObject::Field>()) {
    if (b.ctx.show_field_codes != fd->code) {
      auto shaded = std::make_shared<ResolvedChar>(*format);
      if (!shaded->highlight && !shaded->shading) shaded->shading = doc::Rgb{217, 217, 217};
      b.shape_substitute_text(field_code_display_text(fd->instr), off, end, shaded);
      return;
    }
    const auto r = evaluate_field(fd->instr, fd->result, b.ctx.field_context, field_page_at(b.ctx.field_context, off));
    pl.has_page_fields |= r.page_dependent;
    ResolvedCharHandle use = format;
    if (!format->link) {
      if (auto target = ref_hyperlink_target(fd->instr)) {
        auto linked = std::make_shared<ResolvedChar>(*format);
        linked->link = *target;
        use = linked;
      }
    }
    b.shape_substitute_text(r.text, off, end, use);
    return;
  }
  if (const auto* nr = obj.get<doc::InlineObject::NoteRef>()) {
    const auto& settings = b.ctx.document->settings;
    const std::string mark = !nr->custom.empty() ? nr->custom
                             : note_reference_text(b.ctx.field_context, nr->id,
                                                   nr->kind == doc::NoteKind::Footnote ? settings.footnoteFormat
                                                                                       : settings.endnoteFormat);
    auto sup = std::make_shared<ResolvedChar>(*format);
    sup->vert_align = doc::VertAlign::Superscript;
    b.shape_substitute_text(mark, off, end, sup);
    pl.notes.emplace_back(pl.clusters.size() - 1, nr->id);
    return;
  }
  if (const auto* eq = obj.get<doc::InlineObject::Equation>()) {
    // Without an equation layout the linear form stands in, as one unit.
    b.shape_substitute_text(eq->linear, off, end, format);
    return;
  }
  if (const auto* ru = obj.get<doc::InlineObject::Ruby>()) {
    b.shape_substitute_text(ru->base, off, end, format);
    return;
  }
  if (const auto* pt = obj.get<doc::InlineObject::PositionalTab>()) {
    pl.ptabs.push_back({pl.clusters.size(), static_cast<PtabRelativeTo>(pt->relative_to),
                        static_cast<PtabAlignment>(pt->align), static_cast<std::uint8_t>(pt->leader)});
    pl.clusters.push_back(special_cluster(off, end, ClusterKind::Tab, style, glyphs));
    return;
  }
  if (const auto* op = obj.get<doc::InlineObject::Opaque>()) {
    const bool cont = op->xml == "<w:r><w:continuationSeparator/></w:r>";
    if (op->format == "docx" && (cont || op->xml == "<w:r><w:separator/></w:r>")) {
      Cluster c = special_cluster(off, end, ClusterKind::Object, style, glyphs);
      c.object = index;
      c.adv = cont ? std::max(avail, 1.0f) : std::min(std::max(avail, 1.0f), 144.0f);
      pl.clusters.push_back(c);
      return;
    }
    b.shape_substitute_text(op->text, off, end, format);
    return;
  }
  pl.clusters.push_back(special_cluster(off, end, ClusterKind::Marker, style, glyphs));
}

/// Clusters of one laid-out run: text between special characters is shaped,
/// each special character becomes a cluster of its own.
void run_clusters(ParaBuilder& b, const doc::Paragraph& para, std::uint64_t start, std::uint64_t end,
                  const ResolvedCharHandle& format, std::size_t& object_index, float avail) {
  const std::string_view text = para.text;
  auto& pl = b.pl;
  std::uint64_t piece = start;
  auto flush = [&](std::uint64_t upto) {
    if (upto > piece) b.shape_text_runs(text.substr(piece, upto - piece), piece, format, {LevelSource::Kind::Para, nullptr});
  };
  for (std::size_t i = start; i < end;) {
    const std::size_t at = i;
    const char32_t c = next_char(text, i);
    ClusterKind kind;
    switch (c) {
      case 0x09: kind = ClusterKind::Tab; break;
      case 0x0A: case 0x0D: kind = ClusterKind::LineBreak; break;
      case 0x0C: kind = ClusterKind::PageBreak; break;
      case 0x0E: kind = ClusterKind::ColumnBreak; break;
      case 0xFFFC: kind = ClusterKind::Object; break;
      default: continue;
    }
    flush(at);
    piece = i;
    const std::uint32_t style = b.style_run_for(format, nullptr, false);
    if (kind == ClusterKind::Object) {
      object_cluster(b, para, object_index++, at, format, style, avail);
    } else {
      if (kind == ClusterKind::PageBreak && b.ctx.cell_format_present) kind = ClusterKind::Marker;
      pl.clusters.push_back(special_cluster(at, i, kind, style, static_cast<std::uint32_t>(pl.glyphs.size())));
    }
  }
  flush(end);
}

/// The visible text (left-out ranges removed) and its offset map.
struct VisibleText {
  std::string text;
  OffsetMap map;
};

VisibleText visible_text(std::string_view text, const ByteRanges& left_out) {
  VisibleText v;
  if (left_out.empty()) {
    v.text = std::string(text);
    return v;
  }
  std::size_t r = 0;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t at = i;
    next_char(text, i);
    while (r < left_out.size() && left_out[r].second <= at) ++r;
    if (r < left_out.size() && left_out[r].first <= at) continue;
    v.text.append(text.substr(at, i - at));
    v.map.emplace_back(v.text.size(), i);
  }
  return v;
}

void build_label(ParaBuilder& b, const doc::Paragraph& para, const ResolvedChar& mark_rc) {
  auto& pl = b.pl;
  const auto& [label_text, level] = *b.ctx.list;
  doc::CharProps props = para.mark;
  doc::char_props_apply(props, level.chr);
  const auto& doc = *b.ctx.document;
  auto format = std::make_shared<const ResolvedChar>(
      doc::resolve_char_props(doc.styles, para.props.style ? std::optional<std::string_view>(*para.props.style) : std::nullopt,
                              nullptr, props));
  (void)mark_rc;
  std::string text = label_text;
  if (level.format == doc::NumFmt::Bullet) {
    for (std::size_t i = 0; i < text.size();) {
      const char32_t c = next_char(text, i);
      if (!((c >= 0xE000 && c <= 0xF8FF) || c >= 0xF0000)) continue;
      const auto r = b.resolve(format->font, format->bold, format->italic);
      if (doc::symbol_char_to_unicode(format->font, c)) continue;
      if (r.substituted || !fonts::face_covers_char(*r.face, c)) {
        static constexpr std::string_view kBullets[] = {"\u2022", "\u25CB", "\u25AA"};
        const std::size_t lvl = para.props.numbering ? para.props.numbering->level % 3 : 0;
        text = std::string(kBullets[lvl]);
        break;
      }
    }
  }
  const std::size_t n = pl.clusters.size(), g = pl.glyphs.size();
  std::vector<std::uint8_t> levels;
  if (pl.rp.bidi) levels = bidi_levels_for_text(text, true);
  // Shaped at offset 0 of the label text; the clusters are taken back out below.
  const auto saved_levels = std::move(pl.bidi_levels);
  pl.bidi_levels.clear();
  b.shape_text_runs(text, 0, format, levels.empty() ? LevelSource{} : LevelSource{LevelSource::Kind::Own, &levels});
  pl.bidi_levels = std::move(saved_levels);
  std::vector<Cluster> taken(pl.clusters.begin() + long(n), pl.clusters.end());
  std::vector<Glyph> glyphs(pl.glyphs.begin() + long(g), pl.glyphs.end());
  pl.clusters.resize(n);
  pl.glyphs.resize(g);
  std::vector<std::size_t> order(taken.size());
  for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
  if (!levels.empty()) {
    std::vector<std::uint8_t> lv;
    for (const auto& c : taken) lv.push_back(c.start < levels.size() ? levels[c.start] : 1);
    order = visual_order(lv);
  }
  Label label;
  label.text = text;
  float x = 0;
  for (const std::size_t k : order) {
    const auto& c = taken[k];
    const auto first = static_cast<std::uint32_t>(label.glyphs.size());
    for (auto gi = c.g0; gi < c.g1; ++gi) {
      Glyph gl = glyphs[gi - g];
      gl.dx += x;
      label.glyphs.push_back(gl);
    }
    const auto last = static_cast<std::uint32_t>(label.glyphs.size());
    const std::string part = case_mapped_text(std::string_view(text).substr(c.start, c.end - c.start), *format);
    if (!label.runs.empty() && label.runs.back().style == c.style) {
      label.runs.back().glyphs.second = last;
      label.runs.back().text += part;
    } else {
      label.runs.push_back({c.style, {first, last}, part});
    }
    if (c.style < pl.styles.size()) {
      const auto& s = pl.styles[c.style];
      label.ascent = std::max(label.ascent, s.ascent + std::max(s.shift, 0.0f));
    }
    label.style = c.style;
    x += c.adv;
  }
  label.width = x;
  pl.label = std::move(label);
}

}  // namespace

ParaLayout layout_paragraph(const doc::Paragraph& para, const ParaLayoutContext& ctx) {
  ParaLayout pl;
  static const doc::Document kEmpty = doc::document_new();
  ParaLayoutContext local;
  const ParaLayoutContext* cp = &ctx;
  if (!ctx.document) {
    local = ctx;
    local.document = &kEmpty;
    cp = &local;
  }
  const ParaLayoutContext& c = *cp;
  const auto& doc = *c.document;
  const std::string_view text = para.text;
  pl.text_len = text.size();
  const std::optional<std::string_view> pstyle =
      para.props.style ? std::optional<std::string_view>(*para.props.style) : std::nullopt;
  pl.rp = doc::resolve_para_props(doc.styles, para.props, nullptr);
  auto& rp = pl.rp;
  if (c.spacing_override.first && std::isfinite(c.spacing_override.second) && c.spacing_override.second >= 1 &&
      c.spacing_override.second <= 2)
    rp.line_spacing = doc::LineSpacing::multiple(c.spacing_override.second);
  const bool left_set = para.props.indent_left.has_value() || para.props.indent_left_chars.value_or(0) != 0;
  const bool first_set = para.props.indent_first.has_value() || para.props.indent_first_chars.value_or(0) != 0;
  if (c.list) {
    const auto& level = c.list->second;
    bool keep_left = left_set, keep_first = first_set;
    if (!para.props.numbering) {
      const auto o = doc::style_indent_overrides(doc.styles, pstyle.value_or("Normal"));
      keep_left |= o.left;
      keep_first |= o.first;
    }
    if (!keep_left) rp.indent_left = level.indent;
    if (!keep_first) rp.indent_first = -level.hanging;
  } else if (para.props.numbering && para.props.numbering->num == 0) {
    if (!left_set) rp.indent_left = 0;
    if (!first_set) rp.indent_first = 0;
  }
  pl.bidi_levels = bidi_levels_for_text(text, rp.bidi);
  ParaBuilder b(pl, c);
  const auto mark_rc = std::make_shared<const ResolvedChar>(doc::resolve_char_props(doc.styles, pstyle, nullptr, para.mark));
  const std::uint32_t mark_style = b.style_run_for(mark_rc, nullptr, false);
  const float avail = c.width - std::max(rp.indent_left, 0.0f) - std::max(rp.indent_right, 0.0f);
  std::size_t object_index = 0;
  std::uint64_t pos = 0;
  for (const auto& run : para.runs) {
    const std::uint64_t start = pos, end = std::min<std::uint64_t>(pos + run.len, text.size());
    pos += run.len;
    if (start >= text.size()) break;
    auto rc = std::make_shared<const ResolvedChar>(doc::resolve_char_props(doc.styles, pstyle, nullptr, run.props));
    if (!detail::is_boundary(text, start) || !detail::is_boundary(text, end)) continue;
    if (mark_left_out(run.props, *rc, c)) {
      if (!pl.left_out.empty() && pl.left_out.back().second == start) pl.left_out.back().second = end;
      else pl.left_out.emplace_back(start, end);
      const std::uint32_t style = b.style_run_for(rc, nullptr, false);
      for (std::size_t i = start; i < end;) {
        const std::size_t at = i;
        const char32_t ch = next_char(text, i);
        pl.clusters.push_back(special_cluster(at, i, ClusterKind::Marker, style, static_cast<std::uint32_t>(pl.glyphs.size())));
        if (ch == 0xFFFC) {
          if (object_index < para.objects.size()) {
            if (const auto* nr = para.objects[object_index].get<doc::InlineObject::NoteRef>(); nr && !rc->del)
              pl.notes.emplace_back(pl.clusters.size() - 1, nr->id);
          }
          ++object_index;
        }
      }
      continue;
    }
    run_clusters(b, para, start, end, rc, object_index, avail);
  }
  // Text beyond the runs (malformed input) is laid out in the mark's format.
  if (pos < text.size() && detail::is_boundary(text, pos)) run_clusters(b, para, pos, text.size(), mark_rc, object_index, avail);

  // Break opportunities over the visible text, mapped back to the paragraph.
  const auto vis = visible_text(text, pl.left_out);
  std::unordered_set<BreakPos> breaks;
  collect_break_position_set(text_break_opportunities(vis.text, rp.kinsoku, rp.word_wrap), pl.left_out, vis.map, breaks);
  for (auto& cl : pl.clusters)
    cl.break_after = breaks.contains(cl.end) || cl.kind == ClusterKind::Tab || cl.kind == ClusterKind::Object;
  // Soft hyphens are hyphenation points: a line may end there, drawing a hyphen.
  auto soft = soft_hyphen_positions(vis.text, 0);
  remap_break_positions(soft, pl.left_out, vis.map);
  std::sort(soft.begin(), soft.end());
  for (std::size_t k = 0; k < pl.clusters.size() && !soft.empty(); ++k) {
    auto& cl = pl.clusters[k];
    if ((cl.kind == ClusterKind::Text || cl.kind == ClusterKind::Marker) &&
        std::binary_search(soft.begin(), soft.end(), cl.end)) {
      if (pl.hyph_after.empty() || pl.hyph_after.back() != k) pl.hyph_after.push_back(static_cast<std::uint32_t>(k));
      cl.break_after = true;
    }
  }
  // The list label, unless the paragraph holds nothing but a page break.
  if (c.list) {
    bool has_page_break = false, only = true;
    for (const auto& cl : pl.clusters) {
      has_page_break |= cl.kind == ClusterKind::PageBreak;
      only &= cl.kind == ClusterKind::PageBreak || cl.kind == ClusterKind::Marker;
    }
    if (!(has_page_break && only)) build_label(b, para, *mark_rc);
  }
  build_paragraph_lines(pl, c, mark_style, c.list ? &c.list->second : nullptr);
  // A paragraph hidden as a whole takes no room.
  const bool mark_out = mark_left_out(para.mark, *mark_rc, c);
  if (mark_out && (text.empty() || (pl.left_out.size() == 1 && pl.left_out[0] == std::pair<std::uint64_t, std::uint64_t>{0, text.size()}))) {
    for (auto& l : pl.lines) l.top = l.height = l.baseline = 0;
    pl.height = 0;
    pl.label.reset();
    rp.space_before = rp.space_after = 0;
    rp.shading.reset();
    rp.borders.reset();
  }
  return pl;
}

}  // namespace inkwright::layout
