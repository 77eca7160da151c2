// Shapes: the wps:wsp element with geometry, fill, line and text-box story.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include <doc/document.h>
#include <doc/inline_object.h>
#include <doc/text_warps.h>

#include "docx/xml_writer.h"
#include "write/drawing/drawing_writer.h"
#include "write/story/story_writer.h"
#include "write/write_state.h"

namespace inkwright::docx::drawing {

namespace {

using doc::ShapeKind;

constexpr std::string_view kPresets[] = {
    "rect",  "roundRect", "ellipse", "flowChartOr", "triangle", "rtTriangle", "diamond", "line",
    "rightArrow", "star5", "heart", "rect", "rect", "straightConnector1", "bentConnector3", "curvedConnector3"};
constexpr std::string_view kVert[] = {"", "vert", "vert270", "wordArtVert"};
constexpr std::string_view kAnchor[] = {"", "ctr", "b"};
constexpr std::string_view kDashNames[] = {"solid",  "dot",       "dash",        "lgDash",        "dashDot",
                                           "lgDashDot", "lgDashDotDot", "sysDash", "sysDot", "sysDashDot",
                                           "sysDashDotDot"};

std::string hex(doc::Rgb c) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02X%02X%02X", c.r, c.g, c.b);
  return buf;
}

std::string per100k(double v) { return std::to_string(static_cast<long long>(std::floor(v * 100000.0 + 0.5))); }

void write_colour(std::string& out, doc::Rgb colour, float transparency) {
  if (std::isfinite(transparency) && transparency > 0) {
    xml_write_start(out, "a:srgbClr", {{"val", hex(colour)}});
    xml_write_empty(out, "a:alpha", {{"val", per100k(1.0 - std::min(transparency, 100.0f) / 100.0)}});
    xml_write_end(out, "a:srgbClr");
  } else {
    xml_write_empty(out, "a:srgbClr", {{"val", hex(colour)}});
  }
}

bool connector(ShapeKind k) {
  return k == ShapeKind::StraightConnector || k == ShapeKind::ElbowConnector || k == ShapeKind::CurvedConnector;
}

void write_line_dash(std::string& out, const doc::LineDash& dash) {
  if (dash.style == doc::DashStyle::Solid && dash.custom.empty()) return;
  if (dash.style != doc::DashStyle::Custom) {
    const auto i = static_cast<std::size_t>(dash.style);
    xml_write_empty(out, "a:prstDash", {{"val", kDashNames[i < std::size(kDashNames) ? i : 0]}});
    return;
  }
  out += "<a:custDash>";
  for (const auto& [d, sp] : dash.custom) {
    xml_write_empty(out, "a:ds", {{"d", std::to_string(d)}, {"sp", std::to_string(sp)}});
  }
  out += "</a:custDash>";
}

doc::Rgb representative(const doc::Fill& fill) {
  if (const auto* solid = std::get_if<doc::SolidFill>(&fill)) return solid->color;
  const auto& gradient = *std::get<doc::Shared<doc::Gradient>>(fill);
  if (gradient.stops.empty()) return {};
  return gradient.stops[gradient.stops.size() / 2].color;
}

/// a:effectLst with the outer shadow, glow and soft edge, in schema order
/// (glow, outer shadow, soft edge); nothing when the shape has none.
void write_effect_list(std::string& out, const doc::ShapeEffects& fx) {
  if (!fx.shadow && !fx.glow && !fx.soft_edge) return;
  out += "<a:effectLst>";
  if (fx.glow) {
    xml_write_start(out, "a:glow", {{"rad", emu(fx.glow->size, 0.0f, 1584.0f)}});
    write_colour(out, fx.glow->color, fx.glow->transparency);
    out += "</a:glow>";
  }
  if (fx.shadow) {
    const doc::Shadow& sh = *fx.shadow;
    const auto dir = static_cast<long long>(std::floor(normal_rotation(sh.angle) * 60000.0 + 0.5)) % 21600000;
    xml_write_start(out, "a:outerShdw",
                    {{"blurRad", emu(sh.blur, 0.0f, 1584.0f)},
                     {"dist", emu(sh.distance, 0.0f, 1584.0f)},
                     {"dir", std::to_string(dir)},
                     {"rotWithShape", sh.rot_with_shape ? "1" : "0"}});
    write_colour(out, sh.color, sh.transparency);
    out += "</a:outerShdw>";
  }
  if (fx.soft_edge) xml_write_empty(out, "a:softEdge", {{"rad", emu(*fx.soft_edge, 0.0f, 1584.0f)}});
  out += "</a:effectLst>";
}

void write_text_warp(std::string& out, const doc::TextWarp& warp) {
  xml_write_start(out, "a:prstTxWarp", {{"prst", warp.preset}});
  if (warp.adj.empty()) {
    out += "<a:avLst/>";
  } else {
    out += "<a:avLst>";
    for (const auto& [name, value] : warp.adj) {
      xml_write_empty(out, "a:gd", {{"name", name}, {"fmla", "val " + std::to_string(value)}});
    }
    out += "</a:avLst>";
  }
  out += "</a:prstTxWarp>";
}

/// The freeform's paths in a coordinate space of the shape's size in EMU, as
/// the reader scales them back.
void write_cust_geom(std::string& out, const doc::Freeform& freeform, float w, float h) {
  const std::string pw = emu(w, 0.0f, 14400.0f);
  const std::string ph = emu(h, 0.0f, 14400.0f);
  out += R"(<a:custGeom><a:avLst/><a:gdLst/><a:ahLst/><a:cxnLst/><a:rect l="0" t="0" r="r" b="b"/><a:pathLst>)";
  const auto point = [&](std::string_view element, std::pair<float, float> p) {
    out += '<';
    out += element;
    out += '>';
    xml_write_empty(out, "a:pt", {{"x", emu(p.first, -14400.0f, 14400.0f)}, {"y", emu(p.second, -14400.0f, 14400.0f)}});
    out += "</";
    out += element;
    out += '>';
  };
  for (const doc::FreePath& path : freeform.paths) {
    if (path.pts.empty()) continue;
    std::vector<XmlAttrView> attrs{{"w", pw}, {"h", ph}};
    if (!path.closed) attrs.emplace_back("fill", "none");
    xml_write_start(out, "a:path", std::span<const XmlAttrView>(attrs));
    point("a:moveTo", path.pts.front());
    for (std::size_t i = 1; i < path.pts.size(); ++i) point("a:lnTo", path.pts[i]);
    if (path.closed) out += "<a:close/>";
    out += "</a:path>";
  }
  out += "</a:pathLst></a:custGeom>";
}

}  // namespace

std::string shape_display_name(const doc::object::Shape& shape, std::string_view id) {
  if (shape.kind != ShapeKind::Freeform || !shape.freeform || !shape.freeform->ink) return "Shape " + std::string(id);
  static constexpr std::string_view kTools[] = {"Pen", "Pencil", "Highlighter"};
  std::string name = "Ink " + std::string(kTools[static_cast<std::size_t>(*shape.freeform->ink) % 3]) + " " +
                     std::string(id);
  if (shape.freeform->order) name += " #" + std::to_string(*shape.freeform->order);
  return name;
}

void write_fill(std::string& out, const std::optional<doc::Fill>& fill) {
  if (!fill) {
    out += "<a:noFill/>";
    return;
  }
  if (const auto* solid = std::get_if<doc::SolidFill>(&*fill)) {
    out += "<a:solidFill>";
    write_colour(out, solid->color, solid->transparency);
    out += "</a:solidFill>";
    return;
  }
  const auto& shared = std::get<doc::Shared<doc::Gradient>>(*fill);
  if (!shared) {
    out += "<a:noFill/>";
    return;
  }
  const doc::Gradient& g = *shared;
  std::vector<XmlAttrView> attrs;
  static constexpr std::string_view kFlips[] = {"none", "x", "y", "xy"};
  if (g.flip != doc::TileFlip::None) attrs.emplace_back("flip", kFlips[static_cast<std::size_t>(g.flip) & 3]);
  attrs.emplace_back("rotWithShape", g.rot_with_shape ? "1" : "0");
  xml_write_start(out, "a:gradFill", std::span<const XmlAttrView>(attrs));
  out += "<a:gsLst>";
  for (const doc::GradStop& stop : g.stops) {
    // Stop positions are percentages of the fill's length.
    const float pos = std::isfinite(stop.pos) ? std::clamp(stop.pos, 0.0f, 100.0f) : 0.0f;
    xml_write_start(out, "a:gs", {{"pos", per100k(pos / 100.0)}});
    write_colour(out, stop.color, stop.transparency);
    out += "</a:gs>";
  }
  out += "</a:gsLst>";
  if (const auto* lin = std::get_if<doc::LinearGradient>(&g.kind)) {
    const double angle = normal_rotation(lin->angle);
    xml_write_empty(out, "a:lin",
                    {{"ang", std::to_string(static_cast<long long>(std::floor(angle * 60000.0 + 0.5)) % 21600000)},
                     {"scaled", lin->scaled ? "1" : "0"}});
  } else if (const auto* path = std::get_if<doc::PathGradient>(&g.kind)) {
    static constexpr std::string_view kPaths[] = {"circle", "rect", "shape"};
    xml_write_start(out, "a:path", {{"path", kPaths[static_cast<std::size_t>(path->shape) % 3]}});
    const auto pct = [&](std::size_t i) {
      const float v = std::isfinite(path->focus[i]) ? std::clamp(path->focus[i], -1000.0f, 1000.0f) : 0.0f;
      return std::to_string(static_cast<long long>(std::floor(v * 1000.0 + 0.5)));
    };
    xml_write_empty(out, "a:fillToRect", {{"l", pct(0)}, {"t", pct(1)}, {"r", pct(2)}, {"b", pct(3)}});
    out += "</a:path>";
  }
  out += "</a:gradFill>";
}

void write_shape(WriterState& state, std::string& out, const doc::InlineObject& object,
                 const std::optional<std::string>& id, float x, float y, RelationshipList& rels,
                 std::uint32_t depth) {
  const auto* shape = object.get<doc::InlineObject::Shape>();
  if (shape == nullptr) return;
  const doc::Float& f = shape->float_;
  const doc::ShapeExtra& extra = shape->extra;
  const bool ink = shape->kind == ShapeKind::Freeform && shape->freeform && shape->freeform->ink.has_value();
  out += "<wps:wsp>";
  if (id) write_nv_props(out, "wps:cNvPr", *id, shape_display_name(*shape, *id), f.alt.text, f);
  if (connector(shape->kind)) {
    if (!extra.start && !extra.end) {
      out += "<wps:cNvCnPr/>";
    } else {
      out += "<wps:cNvCnPr>";
      if (extra.start) {
        xml_write_empty(out, "a:stCxn", {{"id", std::to_string(extra.start->id)}, {"idx", std::to_string(extra.start->site)}});
      }
      if (extra.end) {
        xml_write_empty(out, "a:endCxn", {{"id", std::to_string(extra.end->id)}, {"idx", std::to_string(extra.end->site)}});
      }
      out += "</wps:cNvCnPr>";
    }
  } else if (shape->kind == ShapeKind::TextBox) {
    out += R"(<wps:cNvSpPr txBox="1"/>)";
  } else {
    out += "<wps:cNvSpPr/>";
  }
  out += "<wps:spPr>";
  write_xfrm(out, x, y, shape->w, shape->h, f.rot, f.flip_h, f.flip_v);
  if (shape->kind == ShapeKind::Freeform && shape->freeform) {
    write_cust_geom(out, *shape->freeform, shape->w, shape->h);
  } else {
    const auto preset = static_cast<std::size_t>(shape->kind);
    xml_write_start(out, "a:prstGeom", {{"prst", kPresets[preset < std::size(kPresets) ? preset : 0]}});
    if (shape->kind == ShapeKind::RoundedRectangle && extra.corner) {
      xml_write_start(out, "a:avLst");
      xml_write_empty(out, "a:gd",
                      {{"name", "adj"}, {"fmla", "val " + std::to_string(std::min(*extra.corner, 50000u))}});
      xml_write_end(out, "a:avLst");
    } else {
      out += "<a:avLst/>";
    }
    out += "</a:prstGeom>";
  }
  const bool unfilled = ink || shape->kind == ShapeKind::Line || connector(shape->kind);
  write_fill(out, unfilled ? std::nullopt : shape->fill);
  if (!shape->stroke) {
    out += "<a:ln><a:noFill/>";
  } else {
    std::vector<XmlAttrView> attrs;
    const std::string width = emu(shape->stroke_width, 0.0f, 100.0f);
    attrs.emplace_back("w", width);
    if (ink) attrs.emplace_back("cap", "rnd");
    xml_write_start(out, "a:ln", std::span<const XmlAttrView>(attrs));
    if (extra.outline_fill && !ink && representative(*extra.outline_fill) == *shape->stroke) {
      write_fill(out, extra.outline_fill);
    } else {
      out += "<a:solidFill>";
      const bool alpha = shape->kind == ShapeKind::Freeform && shape->freeform && shape->freeform->alpha < 1;
      if (alpha) {
        xml_write_start(out, "a:srgbClr", {{"val", hex(*shape->stroke)}});
        const float a = std::isfinite(shape->freeform->alpha) ? std::clamp(shape->freeform->alpha, 0.0f, 1.0f) : 0.0f;
        xml_write_empty(out, "a:alpha", {{"val", per100k(a)}});
        out += "</a:srgbClr>";
      } else {
        xml_write_empty(out, "a:srgbClr", {{"val", hex(*shape->stroke)}});
      }
      out += "</a:solidFill>";
    }
  }
  write_line_dash(out, extra.dash);
  if (shape->stroke) {
    if (ink) out += "<a:round/>";
    if (extra.arrow_start) out += R"(<a:headEnd type="triangle"/>)";
    if (extra.arrow_end) out += R"(<a:tailEnd type="triangle"/>)";
  }
  out += "</a:ln>";
  write_effect_list(out, shape->effects);
  out += "</wps:spPr>";

  const doc::Part* part = nullptr;
  if (shape->story && state.doc != nullptr) {
    const auto found = state.doc->parts.find(*shape->story);
    if (found != state.doc->parts.end() && found->second.kind == doc::PartKind::TextBox) part = &found->second;
  }
  if (part != nullptr) {
    const std::uint32_t story = *shape->story;
    const auto link = state.linkedTextBoxes.find(story);
    if (link != state.linkedTextBoxes.end() && link->second.position != 0) {
      xml_write_empty(out, "wps:linkedTxbx",
                      {{"id", std::to_string(link->second.chain)}, {"seq", std::to_string(link->second.position)}});
    } else {
      DrawingState& ds = drawing_state(state);
      if (doc::story_guard_enter(ds.guard, story)) {
        if (link != state.linkedTextBoxes.end()) {
          xml_write_start(out, "wps:txbx", {{"id", std::to_string(link->second.chain)}});
        } else {
          out += "<wps:txbx>";
        }
        out += "<w:txbxContent>";
        if (!ds.writtenTextBoxStories.insert(story).second) {
          out += "<w:p/>";
        } else {
          write_blocks(state, out, part->blocks, rels, false, depth + 1);
        }
        out += "</w:txbxContent></wps:txbx>";
        doc::story_guard_exit(drawing_state(state).guard);
      }
    }
  }
  std::vector<XmlAttrView> body;
  std::array<std::string, 4> insets;
  if (part != nullptr) {
    const doc::TextBody& tb = part->body;
    if (tb.vert > 0 && tb.vert < 4) body.emplace_back("vert", kVert[tb.vert]);
    if (tb.anchor > 0 && tb.anchor < 3) body.emplace_back("anchor", kAnchor[tb.anchor]);
    if (tb.inset) {
      static constexpr std::string_view kNames[] = {"lIns", "tIns", "rIns", "bIns"};
      for (std::size_t i = 0; i < 4; ++i) {
        insets[i] = std::to_string(std::min<std::uint32_t>((*tb.inset)[i], 20116800u));
        body.emplace_back(kNames[i], insets[i]);
      }
    }
  }
  const bool fit = part != nullptr && part->body.autoFit;
  std::optional<doc::TextWarp> warp;
  if (extra.warp) warp = doc::text_warp_sanitized(*extra.warp);
  if (!fit && !warp) {
    xml_write_empty(out, "wps:bodyPr", std::span<const XmlAttrView>(body));
  } else {
    xml_write_start(out, "wps:bodyPr", std::span<const XmlAttrView>(body));
    if (warp) write_text_warp(out, *warp);
    if (fit) out += "<a:spAutoFit/>";
    out += "</wps:bodyPr>";
  }
  out += "</wps:wsp>";
}

}  // namespace inkwright::docx::drawing
