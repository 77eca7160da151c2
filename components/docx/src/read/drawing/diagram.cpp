// The pre-drawn shapes of a SmartArt diagram turned into simple drawing items
// (boxes, pictures and lines of text) fitted into the diagram's frame.
#include <algorithm>
#include <cmath>

#include <base/unicode.h>

#include "docx/ooxml_values.h"
#include "docx/read_drawing.h"
#include "docx/short_texts.h"

namespace inkwright::docx {
namespace {

constexpr std::size_t kMaxShapes = 10000;
constexpr std::size_t kMaxItems = 50000;
constexpr std::uint32_t kMaxGroupDepth = 8;
constexpr double kCoordLimit = 1e9;

struct Transform {
  double sx = 1, ox = 0, sy = 1, oy = 0;
};

struct Collected {
  const XmlElement* sp;
  Transform t;
};

double coord(const XmlElement* e, std::string_view name) {
  if (!e) return 0;
  auto v = parse_ooxml_int(xml_attr(*e, name).value_or(""));
  return v ? std::clamp(static_cast<double>(*v), -kCoordLimit, kCoordLimit) : 0.0;
}

void collect(const XmlElement& tree, const Transform& t, std::uint32_t depth, std::vector<Collected>& out) {
  for (const XmlElement* c : xml_child_elements(tree.children)) {
    if (out.size() >= kMaxShapes) return;
    if (c->name == "dsp:sp") {
      out.push_back({c, t});
    } else if (c->name == "dsp:grpSp" && depth < kMaxGroupDepth) {
      Transform inner = t;
      const XmlElement* pr = xml_child(*c, "dsp:grpSpPr");
      if (const XmlElement* xfrm = pr ? xml_child(*pr, "a:xfrm") : nullptr) {
        const XmlElement* ext = xml_child(*xfrm, "a:ext");
        const XmlElement* ch_ext = xml_child(*xfrm, "a:chExt");
        const XmlElement* off = xml_child(*xfrm, "a:off");
        const XmlElement* ch_off = xml_child(*xfrm, "a:chOff");
        const double cx = coord(ext, "cx");
        const double cy = coord(ext, "cy");
        const double ccx = coord(ch_ext, "cx");
        const double ccy = coord(ch_ext, "cy");
        const double fx = cx >= 0 && ccx > 0 ? cx / ccx : 1;
        const double fy = cy >= 0 && ccy > 0 ? cy / ccy : 1;
        const double hx = coord(off, "x") - coord(ch_off, "x") * fx;
        const double hy = coord(off, "y") - coord(ch_off, "y") * fy;
        inner = {t.sx * fx, t.sx * hx + t.ox, t.sy * fy, t.sy * hy + t.oy};
      }
      collect(*c, inner, depth + 1, out);
    }
  }
}

struct Box {
  double x = 0, y = 0, cx = 0, cy = 0;
};

std::optional<Box> xfrm_box(const XmlElement* xfrm) {
  if (!xfrm) return std::nullopt;
  const XmlElement* off = xml_child(*xfrm, "a:off");
  const XmlElement* ext = xml_child(*xfrm, "a:ext");
  if (!off || !ext) return std::nullopt;
  auto x = parse_ooxml_int(xml_attr(*off, "x").value_or(""));
  auto y = parse_ooxml_int(xml_attr(*off, "y").value_or(""));
  auto cx = parse_ooxml_int(xml_attr(*ext, "cx").value_or(""));
  auto cy = parse_ooxml_int(xml_attr(*ext, "cy").value_or(""));
  if (!x || !y || !cx || !cy) return std::nullopt;
  return Box{std::clamp(static_cast<double>(*x), -kCoordLimit, kCoordLimit),
             std::clamp(static_cast<double>(*y), -kCoordLimit, kCoordLimit),
             std::clamp(static_cast<double>(*cx), 0.0, kCoordLimit),
             std::clamp(static_cast<double>(*cy), 0.0, kCoordLimit)};
}

const XmlElement* shape_xfrm(const XmlElement& sp) {
  const XmlElement* pr = xml_child(sp, "dsp:spPr");
  return pr ? xml_child(*pr, "a:xfrm") : nullptr;
}

float clamp_pt(double v) { return std::isnan(v) ? 0.0f : static_cast<float>(std::clamp(v, -14400.0, 14400.0)); }

/// The colour of the first fill-like child, or of a style reference.
std::optional<doc::Rgb> fill_color(const XmlElement* pr, const XmlElement* style, std::string_view ref_name,
                                   std::span<const doc::Rgb> theme, bool line, bool& decided) {
  decided = false;
  if (pr) {
    for (const XmlElement* c : xml_child_elements(pr->children)) {
      const std::string_view n = c->name;
      if (n == "a:noFill") {
        decided = true;
        return std::nullopt;
      }
      if (n == "a:solidFill" || n == "a:gradFill" || (!line && n == "a:pattFill")) {
        decided = true;
        const XmlElement* src = c;
        if (n == "a:gradFill") {
          const XmlElement* list = xml_child(*c, "a:gsLst");
          src = list ? xml_child(*list, "a:gs") : nullptr;
        } else if (n == "a:pattFill") {
          src = xml_child(*c, "a:fgClr");
        }
        auto color = src ? read_drawing_color(*src, theme) : std::nullopt;
        return color ? std::optional(color->rgb) : std::nullopt;
      }
    }
  }
  const XmlElement* ref = style ? xml_child(*style, ref_name) : nullptr;
  if (!ref || xml_attr(*ref, "idx").value_or("") == "0") return std::nullopt;
  auto color = read_drawing_color(*ref, theme);
  return color ? std::optional(color->rgb) : std::nullopt;
}

std::vector<std::string> wrap_text_lines(std::string_view text, float size, float width, std::size_t max_lines) {
  std::vector<std::string> lines;
  if (max_lines == 0) return lines;
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < text.size()) {
    auto white = [&](std::size_t at, std::size_t& len) {
      base::Utf8Char c = base::decode_utf8(text, at);
      len = c.length == 0 ? 1 : c.length;
      return c.valid && base::is_white_space(c.code_point);
    };
    std::size_t len = 0;
    while (i < text.size() && white(i, len)) i += len;
    const std::size_t start = i;
    while (i < text.size() && !white(i, len)) i += len;
    if (i > start) words.push_back(text.substr(start, i - start));
  }
  const bool limited = size > 0 && width > 0;
  const double space = 0.55 * size;
  std::string line;
  double line_w = 0;
  for (std::string_view w : words) {
    std::size_t chars = 0;
    for (std::size_t k = 0; k < w.size(); k += std::max<std::size_t>(1, base::decode_utf8(w, k).length)) ++chars;
    const double ww = static_cast<double>(chars) * size * 0.55;
    const double needed = line.empty() ? ww : line_w + space + ww;
    if (!line.empty() && limited && needed > width) {
      if (lines.size() + 1 >= max_lines) {
        lines.push_back(std::move(line));
        return lines;
      }
      lines.push_back(std::move(line));
      line.clear();
      line_w = 0;
    }
    if (!line.empty()) {
      line += ' ';
      line_w += space;
    }
    line += w;
    line_w += ww;
  }
  if (!line.empty() && lines.size() < max_lines) lines.push_back(std::move(line));
  return lines;
}

std::string paragraph_text(const XmlElement& p) {
  std::string text;
  for (const XmlElement* r : xml_child_elements(p.children)) {
    if (r->name != "a:r") continue;
    if (const XmlElement* t = xml_child(*r, "a:t")) text += xml_element_text(*t);
  }
  return std::string(base::trim_white_space(text_controls_to_spaces(text)));
}

}  // namespace

std::vector<doc::GraphicItem> render_diagram_drawing(const XmlElement& root, std::span<const doc::Rgb> theme, float width,
                                                     float height, const DiagramImageResolver& image) {
  std::vector<doc::GraphicItem> items;
  const XmlElement* tree = root.name == "dsp:spTree" ? &root : xml_find_descendant(root, "dsp:spTree");
  if (!tree) return items;
  std::vector<Collected> shapes;
  collect(*tree, Transform{}, 0, shapes);

  double max_x = 0;
  double max_y = 0;
  for (const Collected& c : shapes) {
    auto b = xfrm_box(shape_xfrm(*c.sp));
    if (!b) continue;
    max_x = std::max({max_x, c.t.sx * b->x + c.t.ox, c.t.sx * (b->x + b->cx) + c.t.ox});
    max_y = std::max({max_y, c.t.sy * b->y + c.t.oy, c.t.sy * (b->y + b->cy) + c.t.oy});
  }
  auto positive = [](float v) { return std::isfinite(v) && v > 0 ? static_cast<double>(v) : 0.0; };
  const double fw = positive(width) * 12700.0;
  const double fh = positive(height) * 12700.0;
  const double scale_x = fw > 0 && max_x > 0 ? fw / max_x : 1.0;
  const double scale_y = fh > 0 && max_y > 0 ? fh / max_y : 1.0;
  const double s = std::min({1.0, scale_x, scale_y});
  const double k = s / 12700.0;

  for (const Collected& c : shapes) {
    if (items.size() >= kMaxItems) break;
    auto b = xfrm_box(shape_xfrm(*c.sp));
    if (!b) continue;
    auto map = [&](const Box& box, double& left, double& top, double& right, double& bottom) {
      const double x1 = c.t.ox * k + c.t.sx * k * box.x;
      const double x2 = c.t.ox * k + c.t.sx * k * (box.x + box.cx);
      const double y1 = c.t.oy * k + c.t.sy * k * box.y;
      const double y2 = c.t.oy * k + c.t.sy * k * (box.y + box.cy);
      left = std::min(x1, x2);
      right = std::max(x1, x2);
      top = std::min(y1, y2);
      bottom = std::max(y1, y2);
    };
    double left, top, right, bottom;
    map(*b, left, top, right, bottom);
    if (!std::isfinite(left) || !std::isfinite(top) || !std::isfinite(right) || !std::isfinite(bottom)) continue;
    const doc::Rect rect{clamp_pt(left), clamp_pt(top), clamp_pt(right - left), clamp_pt(bottom - top)};
    const XmlElement* pr = xml_child(*c.sp, "dsp:spPr");
    const XmlElement* style = xml_child(*c.sp, "dsp:style");
    bool has_fill = false;
    const XmlElement* blip_fill = pr ? xml_child(*pr, "a:blipFill") : nullptr;
    const XmlElement* blip = blip_fill ? xml_find_descendant(*blip_fill, "a:blip") : nullptr;
    if (blip) {
      auto id = xml_attr(*blip, "r:embed");
      auto media = id && image ? image(*id) : std::nullopt;
      if (media) items.push_back(doc::GraphicImage{rect, std::move(*media)});
    } else {
      bool decided = false;
      std::optional<doc::Rgb> fill = fill_color(pr, style, "a:fillRef", theme, false, decided);
      has_fill = fill.has_value();
      float stroke_width = 0.75f;
      std::optional<doc::Rgb> stroke;
      const XmlElement* ln = pr ? xml_child(*pr, "a:ln") : nullptr;
      if (ln) {
        if (auto w = parse_ooxml_int(xml_attr(*ln, "w").value_or("")))
          stroke_width = std::clamp(static_cast<float>(*w) / 12700.0f, 0.0f, 100.0f);
      }
      bool line_decided = false;
      stroke = fill_color(ln, nullptr, "", theme, true, line_decided);
      if (line_decided && !stroke) stroke_width = 0;
      if (!line_decided) stroke = fill_color(nullptr, style, "a:lnRef", theme, true, line_decided);
      const XmlElement* geom = pr ? xml_child(*pr, "a:prstGeom") : nullptr;
      const std::string_view prst = geom ? xml_attr(*geom, "prst").value_or("rect") : "rect";
      // Rotated and flipped shapes are drawn upright: the items hold no
      // transform, and a box in the right place shows the diagram's text.
      items.push_back(doc::GraphicShape{rect, preset_shape_kind(prst), fill, stroke, stroke_width});
    }

    const XmlElement* body = xml_child(*c.sp, "dsp:txBody");
    if (!body) continue;
    const XmlElement* body_pr = xml_child(*body, "a:bodyPr");
    double font_scale = 1;
    if (const XmlElement* fit = body_pr ? xml_child(*body_pr, "a:normAutofit") : nullptr) {
      if (auto v = parse_ooxml_int(xml_attr(*fit, "fontScale").value_or("")))
        font_scale = std::clamp(static_cast<double>(*v) / 100000.0, 0.1, 1.0);
    }
    Box text_box = *b;
    if (auto tx = xfrm_box(xml_child(*c.sp, "dsp:txXfrm"))) {
      text_box = *tx;
    } else {
      auto inset = [&](std::string_view name, double fallback) {
        auto v = body_pr ? parse_ooxml_int(xml_attr(*body_pr, name).value_or("")) : std::nullopt;
        return v ? std::clamp(static_cast<double>(*v), 0.0, kCoordLimit) : fallback;
      };
      const double l = inset("lIns", 91440), t = inset("tIns", 45720), r = inset("rIns", 91440),
                   bo = inset("bIns", 45720);
      text_box = {b->x + l, b->y + t, std::max(b->cx - l - r, 0.0), std::max(b->cy - t - bo, 0.0)};
    }
    map(text_box, left, top, right, bottom);
    const float tl = clamp_pt(left);
    const float tt = clamp_pt(top);
    const float bw = clamp_pt(right - left);
    const float bh = clamp_pt(bottom - top);
    doc::Rgb default_color = has_fill ? (theme.size() > 1 ? theme[1] : doc::Rgb{255, 255, 255})
                                      : (!theme.empty() ? theme[0] : doc::Rgb{0, 0, 0});
    if (const XmlElement* font_ref = style ? xml_child(*style, "a:fontRef") : nullptr) {
      if (auto fc = read_drawing_color(*font_ref, theme)) default_color = fc->rgb;
    }
    const std::size_t budget = items.size() >= kMaxItems ? 0 : kMaxItems - items.size();
    std::vector<doc::GraphicText> pending;
    for (const XmlElement* p : xml_child_elements(body->children)) {
      if (p->name != "a:p") continue;
      if (pending.size() >= budget) break;
      std::string text = paragraph_text(*p);
      if (text.empty()) continue;
      float size = 18;
      doc::Rgb color = default_color;
      bool bold = false;
      std::optional<std::string> font;
      for (const XmlElement* r : xml_child_elements(p->children)) {
        if (r->name != "a:r" || !xml_child(*r, "a:t")) continue;
        if (const XmlElement* rpr = xml_child(*r, "a:rPr")) {
          if (auto sz = parse_ooxml_int(xml_attr(*rpr, "sz").value_or("")))
            size = std::clamp(static_cast<float>(*sz) / 100.0f, 1.0f, 400.0f);
          if (const XmlElement* solid = xml_child(*rpr, "a:solidFill")) {
            if (auto rc = read_drawing_color(*solid, theme)) color = rc->rgb;
          }
          auto bv = xml_attr(*rpr, "b");
          bold = bv && !(*bv == "0" || *bv == "false" || *bv == "off");
          if (const XmlElement* latin = xml_child(*rpr, "a:latin")) {
            std::string_view face = xml_attr(*latin, "typeface").value_or("");
            if (!face.empty() && !face.starts_with('+')) font = std::string(face);
          }
        }
        break;
      }
      doc::GraphicTextAlign align = doc::GraphicTextAlign::Center;
      if (const XmlElement* ppr = xml_child(*p, "a:pPr")) {
        std::string_view a = xml_attr(*ppr, "algn").value_or("");
        if (a == "l" || a == "just" || a == "dist") align = doc::GraphicTextAlign::Left;
        if (a == "r") align = doc::GraphicTextAlign::Right;
      }
      const float laid = static_cast<float>(size * font_scale * s);
      for (std::string& line : wrap_text_lines(text, laid, bw, budget - pending.size())) {
        doc::GraphicText item;
        item.text = std::move(line);
        item.size = laid;
        item.color = color;
        item.bold = bold;
        item.align = align;
        item.font = font;
        pending.push_back(std::move(item));
      }
    }
    float total = 0;
    for (const doc::GraphicText& t : pending) total += 1.2f * t.size;
    float y = tt + (bh - total) / 2;
    for (doc::GraphicText& t : pending) {
      t.rect = {tl, y, bw, 1.2f * t.size};
      y += 1.2f * t.size;
      items.push_back(std::move(t));
    }
  }
  return items;
}

}  // namespace inkwright::docx
