// DrawingML value readers: colours with their transforms, fills, outlines,
// effects, transforms and preset shape names. Each element family is a table
// that the readers walk, so a new name is one row.
#include "docx/read_drawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include <doc/fill_limits.h>

#include "docx/ooxml_values.h"

namespace inkwright::docx {
namespace {

constexpr std::array<std::string_view, 6> kColorElements = {"a:srgbClr", "a:sysClr",   "a:schemeClr",
                                                            "a:prstClr", "a:hslClr",   "a:scrgbClr"};

bool is_color_element(std::string_view name) {
  return std::find(kColorElements.begin(), kColorElements.end(), name) != kColorElements.end();
}

struct NamedRgb {
  std::string_view name;
  doc::Rgb rgb;
};

constexpr NamedRgb kSystemColors[] = {
    {"menu", {255, 255, 255}},        {"window", {255, 255, 255}},    {"highlightText", {255, 255, 255}},
    {"windowText", {0, 0, 0}},        {"captionText", {0, 0, 0}},     {"btnText", {0, 0, 0}},
    {"menuText", {0, 0, 0}},          {"infoText", {0, 0, 0}},        {"btnFace", {0xF0, 0xF0, 0xF0}},
    {"3dLight", {0xF0, 0xF0, 0xF0}},  {"grayText", {0xA0, 0xA0, 0xA0}}, {"btnShadow", {0xA0, 0xA0, 0xA0}},
    {"highlight", {0x00, 0x78, 0xD7}},
};

constexpr NamedRgb kPresetColors[] = {
    {"red", {0xFF, 0, 0}},         {"lime", {0, 0xFF, 0}},          {"blue", {0, 0, 0xFF}},
    {"cyan", {0, 0xFF, 0xFF}},     {"aqua", {0, 0xFF, 0xFF}},       {"magenta", {0xFF, 0, 0xFF}},
    {"fuchsia", {0xFF, 0, 0xFF}},  {"yellow", {0xFF, 0xFF, 0}},     {"black", {0, 0, 0}},
    {"white", {0xFF, 0xFF, 0xFF}}, {"gray", {0x80, 0x80, 0x80}},    {"grey", {0x80, 0x80, 0x80}},
    {"silver", {0xC0, 0xC0, 0xC0}}, {"ltgray", {0xD3, 0xD3, 0xD3}}, {"ltgrey", {0xD3, 0xD3, 0xD3}},
    {"lightgray", {0xD3, 0xD3, 0xD3}}, {"lightgrey", {0xD3, 0xD3, 0xD3}}, {"dkgray", {0xA9, 0xA9, 0xA9}},
    {"dkgrey", {0xA9, 0xA9, 0xA9}}, {"darkgray", {0xA9, 0xA9, 0xA9}}, {"darkgrey", {0xA9, 0xA9, 0xA9}},
    {"navy", {0, 0, 0x80}},        {"dkblue", {0, 0, 0x8B}},        {"darkblue", {0, 0, 0x8B}},
    {"ltblue", {0xAD, 0xD8, 0xE6}}, {"lightblue", {0xAD, 0xD8, 0xE6}}, {"teal", {0, 0x80, 0x80}},
    {"green", {0, 0x80, 0}},       {"dkgreen", {0, 0x64, 0}},       {"darkgreen", {0, 0x64, 0}},
    {"olive", {0x80, 0x80, 0}},    {"maroon", {0x80, 0, 0}},        {"dkred", {0x8B, 0, 0}},
    {"darkred", {0x8B, 0, 0}},     {"purple", {0x80, 0, 0x80}},     {"indigo", {0x4B, 0, 0x82}},
    {"violet", {0xEE, 0x82, 0xEE}}, {"pink", {0xFF, 0xC0, 0xCB}},   {"orange", {0xFF, 0xA5, 0}},
    {"gold", {0xFF, 0xD7, 0}},     {"brown", {0xA5, 0x2A, 0x2A}},   {"coral", {0xFF, 0x7F, 0x50}},
    {"salmon", {0xFA, 0x80, 0x72}}, {"tomato", {0xFF, 0x63, 0x47}}, {"beige", {0xF5, 0xF5, 0xDC}},
    {"ivory", {0xFF, 0xFF, 0xF0}},
};

std::optional<doc::Rgb> lookup(std::span<const NamedRgb> table, std::string_view name) {
  for (const NamedRgb& e : table)
    if (e.name == name) return e.rgb;
  return std::nullopt;
}

struct SchemeSlot {
  std::string_view name;
  std::size_t index;
};
constexpr SchemeSlot kSchemeSlots[] = {
    {"dk1", 0},     {"tx1", 0},     {"lt1", 1},     {"bg1", 1},     {"dk2", 2},      {"tx2", 2},
    {"lt2", 3},     {"bg2", 3},     {"accent1", 4}, {"accent2", 5}, {"accent3", 6},  {"accent4", 7},
    {"accent5", 8}, {"accent6", 9}, {"hlink", 10},  {"folHlink", 11},
};

std::optional<std::size_t> scheme_color_index(std::string_view name) {
  for (const SchemeSlot& s : kSchemeSlots)
    if (s.name == name) return s.index;
  return std::nullopt;
}

std::string ascii_lower_copy(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

double attr_fraction(const XmlElement& e, std::string_view name) {
  auto v = parse_ooxml_int(xml_attr(e, name).value_or(""));
  return v ? static_cast<double>(*v) / 100000.0 : 0.0;
}

std::optional<doc::Rgb> base_color(const XmlElement& c, std::span<const doc::Rgb> theme,
                                   const std::optional<DrawingColor>& placeholder, double& alpha) {
  const std::string_view n = c.name;
  if (n == "a:srgbClr") return doc::color_from_hex(xml_attr(c, "val").value_or(""));
  if (n == "a:sysClr") {
    if (auto last = doc::color_from_hex(xml_attr(c, "lastClr").value_or(""))) return last;
    return lookup(kSystemColors, xml_attr(c, "val").value_or(""));
  }
  if (n == "a:schemeClr") {
    std::string_view val = xml_attr(c, "val").value_or("");
    if (val == "phClr") {
      if (!placeholder) return std::nullopt;
      alpha = 100.0 - placeholder->transparency;
      return placeholder->rgb;
    }
    auto index = scheme_color_index(val);
    if (!index || *index >= theme.size()) return std::nullopt;
    return theme[*index];
  }
  if (n == "a:prstClr") return lookup(kPresetColors, ascii_lower_copy(xml_attr(c, "val").value_or("")));
  if (n == "a:hslClr") {
    double hue = std::fmod(attr_fraction(c, "hue") * 100000.0 / 60000.0, 360.0);
    if (hue < 0) hue += 360.0;
    return doc::hsl_to_rgb(hue / 360.0, std::clamp(attr_fraction(c, "sat"), 0.0, 1.0),
                           std::clamp(attr_fraction(c, "lum"), 0.0, 1.0));
  }
  if (n == "a:scrgbClr") {
    auto channel = [&](std::string_view name) {
      double v = std::clamp(attr_fraction(c, name), 0.0, 1.0);
      v = v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1.0 / 2.4) - 0.055;
      return static_cast<std::uint8_t>(std::clamp(std::round(v * 255.0), 0.0, 255.0));
    };
    return doc::Rgb{channel("r"), channel("g"), channel("b")};
  }
  return std::nullopt;
}

/// How one transform child changes the colour or its alpha.
enum class TransformTarget : std::uint8_t { Rgb, AlphaSet, AlphaMul, AlphaAdd };
struct ColorTransform {
  std::string_view element;
  std::string_view op;  ///< the model's transform name for RGB transforms
  TransformTarget target;
};
constexpr ColorTransform kColorTransforms[] = {
    {"a:tint", "tint", TransformTarget::Rgb},         {"a:shade", "shade", TransformTarget::Rgb},
    {"a:lumMod", "lumMod", TransformTarget::Rgb},     {"a:lumOff", "lumOff", TransformTarget::Rgb},
    {"a:satMod", "satMod", TransformTarget::Rgb},     {"a:alpha", "", TransformTarget::AlphaSet},
    {"a:alphaMod", "", TransformTarget::AlphaMul},    {"a:alphaOff", "", TransformTarget::AlphaAdd},
};

std::optional<float> emu_pt(const XmlElement& e, std::string_view name) {
  auto v = xml_attr(e, name);
  return v ? parse_length_pt(*v, 12700.0f) : std::nullopt;
}

std::optional<doc::Rgb> effect_rgb(const XmlElement& c) {
  const std::string_view n = c.name;
  if (n == "a:srgbClr") return doc::color_from_hex(xml_attr(c, "val").value_or(""));
  if (n == "a:sysClr") return doc::color_from_hex(xml_attr(c, "lastClr").value_or(""));
  if (n == "a:prstClr") {
    std::string_view v = xml_attr(c, "val").value_or("");
    if (v == "gray" || v == "grey") return doc::Rgb{0x80, 0x80, 0x80};
    if (v == "black") return doc::Rgb{0, 0, 0};
    if (v == "white") return doc::Rgb{255, 255, 255};
  }
  return std::nullopt;
}

/// The colour of an effect: only plain colours and their alpha count.
std::pair<std::optional<doc::Rgb>, float> read_effect_color(const XmlElement& effect) {
  for (const XmlElement* c : xml_child_elements(effect.children)) {
    if (!is_color_element(c->name)) continue;
    float opacity = 100;
    if (const XmlElement* a = xml_child(*c, "a:alpha")) {
      if (auto v = parse_ooxml_int(xml_attr(*a, "val").value_or("")))
        opacity = static_cast<float>(std::clamp<std::int64_t>(*v, 0, 100000)) / 1000.0f;
    }
    return {effect_rgb(*c), 100.0f - opacity};
  }
  return {std::nullopt, 0.0f};
}

float angle_60k(const XmlElement& e, std::string_view name) {
  auto v = parse_ooxml_int(xml_attr(e, name).value_or(""));
  if (!v) return 0;
  std::int64_t r = *v % 21600000;
  if (r < 0) r += 21600000;
  return static_cast<float>(r) / 60000.0f;
}

std::array<float, 4> percent4(const XmlElement* e) {
  std::array<float, 4> out{};
  if (!e) return out;
  constexpr std::array<std::string_view, 4> kSides = {"l", "t", "r", "b"};
  for (std::size_t i = 0; i < 4; ++i) {
    if (auto v = parse_ooxml_int(xml_attr(*e, kSides[i]).value_or("")))
      out[i] = static_cast<float>(std::clamp<std::int64_t>(*v, -100000000, 100000000)) / 1000.0f;
  }
  return out;
}

bool exact_true(const XmlElement& e, std::string_view name) {
  auto v = xml_attr(e, name);
  return v && (*v == "true" || *v == "1");
}

struct PresetKind {
  std::string_view name;
  doc::ShapeKind kind;
};
using SK = doc::ShapeKind;
constexpr PresetKind kPresetKinds[] = {
    {"line", SK::Line},
    {"lineInv", SK::Line},
    {"roundRect", SK::RoundedRectangle},
    {"round1Rect", SK::RoundedRectangle},
    {"round2SameRect", SK::RoundedRectangle},
    {"round2DiagRect", SK::RoundedRectangle},
    {"snipRoundRect", SK::RoundedRectangle},
    {"plaque", SK::RoundedRectangle},
    {"flowChartTerminator", SK::RoundedRectangle},
    {"flowChartAlternateProcess", SK::RoundedRectangle},
    {"wedgeRoundRectCallout", SK::RoundedRectangle},
    {"ellipse", SK::Ellipse},
    {"donut", SK::Ellipse},
    {"cloud", SK::Ellipse},
    {"cloudCallout", SK::Ellipse},
    {"flowChartConnector", SK::Ellipse},
    {"flowChartOnlineStorage", SK::Ellipse},
    {"wedgeEllipseCallout", SK::Ellipse},
    {"flowChartOr", SK::FlowchartOr},
    {"triangle", SK::Triangle},
    {"flowChartMerge", SK::Triangle},
    {"flowChartExtract", SK::Triangle},
    {"rtTriangle", SK::RightTriangle},
    {"diamond", SK::Diamond},
    {"flowChartDecision", SK::Diamond},
    {"rightArrow", SK::Arrow},
    {"leftArrow", SK::Arrow},
    {"upArrow", SK::Arrow},
    {"downArrow", SK::Arrow},
    {"leftRightArrow", SK::Arrow},
    {"upDownArrow", SK::Arrow},
    {"notchedRightArrow", SK::Arrow},
    {"stripedRightArrow", SK::Arrow},
    {"star4", SK::Star},
    {"star5", SK::Star},
    {"star6", SK::Star},
    {"star7", SK::Star},
    {"star8", SK::Star},
    {"star10", SK::Star},
    {"star12", SK::Star},
    {"star16", SK::Star},
    {"star24", SK::Star},
    {"star32", SK::Star},
    {"heart", SK::Heart},
    {"straightConnector1", SK::StraightConnector},
    {"bentConnector2", SK::ElbowConnector},
    {"bentConnector3", SK::ElbowConnector},
    {"bentConnector4", SK::ElbowConnector},
    {"bentConnector5", SK::ElbowConnector},
    {"curvedConnector2", SK::CurvedConnector},
    {"curvedConnector3", SK::CurvedConnector},
    {"curvedConnector4", SK::CurvedConnector},
    {"curvedConnector5", SK::CurvedConnector},
};

/// VML shape types that map to a DrawingML preset.
struct SptPreset {
  std::uint32_t spt;
  std::string_view preset;
};
constexpr SptPreset kSptPresets[] = {
    {2, "roundRect"},          {3, "ellipse"},           {4, "diamond"},
    {5, "triangle"},           {6, "rtTriangle"},        {12, "star5"},
    {13, "rightArrow"},        {20, "line"},             {21, "plaque"},
    {23, "donut"},             {32, "line"},             {33, "bentConnector2"},
    {34, "bentConnector3"},    {35, "bentConnector4"},   {36, "bentConnector5"},
    {37, "curvedConnector2"},  {38, "curvedConnector3"}, {39, "curvedConnector4"},
    {40, "curvedConnector5"},  {58, "star8"},            {59, "star16"},
    {60, "star32"},            {62, "wedgeRoundRectCallout"}, {63, "wedgeEllipseCallout"},
    {66, "leftArrow"},         {67, "downArrow"},        {68, "upArrow"},
    {69, "leftRightArrow"},    {70, "upDownArrow"},      {74, "heart"},
    {92, "star24"},            {93, "stripedRightArrow"}, {94, "notchedRightArrow"},
    {106, "cloudCallout"},     {110, "flowChartDecision"}, {116, "flowChartTerminator"},
    {120, "flowChartConnector"}, {127, "flowChartExtract"}, {128, "flowChartMerge"},
    {130, "flowChartOnlineStorage"}, {176, "flowChartAlternateProcess"}, {187, "star4"},
};

struct DashName {
  std::string_view name;
  doc::DashStyle style;
};
constexpr DashName kDashNames[] = {
    {"solid", doc::DashStyle::Solid},           {"dot", doc::DashStyle::Dot},
    {"dash", doc::DashStyle::Dash},             {"lgDash", doc::DashStyle::LongDash},
    {"dashDot", doc::DashStyle::DashDot},       {"lgDashDot", doc::DashStyle::LongDashDot},
    {"lgDashDotDot", doc::DashStyle::LongDashDotDot}, {"sysDash", doc::DashStyle::SystemDash},
    {"sysDot", doc::DashStyle::SystemDot},      {"sysDashDot", doc::DashStyle::SystemDashDot},
    {"sysDashDotDot", doc::DashStyle::SystemDashDotDot},
};

constexpr std::array<std::string_view, 6> kFillElements = {"a:noFill",   "a:solidFill", "a:gradFill",
                                                           "a:pattFill", "a:blipFill",  "a:grpFill"};

const XmlElement* first_fill_child(const XmlElement& props) {
  for (const XmlElement* c : xml_child_elements(props.children))
    if (std::find(kFillElements.begin(), kFillElements.end(), c->name) != kFillElements.end()) return c;
  return nullptr;
}

/// An outline of an "a:ln": its width and the colour or gradient of its fill.
void read_line_into(const XmlElement& ln, std::span<const doc::Rgb> theme,
                    const std::optional<DrawingColor>& placeholder, ShapeLine& line, bool& decided) {
  if (auto w = emu_pt(ln, "w")) line.width = std::clamp(*w, 0.0f, 1584.0f);
  const XmlElement* fill = first_fill_child(ln);
  if (!fill) return;
  decided = true;
  if (fill->name == "a:noFill") {
    line.color.reset();
    line.width = 0;
    return;
  }
  auto f = read_drawing_fill(*fill, theme, placeholder);
  if (!f) return;
  if (const auto* solid = std::get_if<doc::SolidFill>(&*f)) {
    line.color = solid->color;
  } else {
    line.fill = f;
    const auto& g = *std::get<doc::Shared<doc::Gradient>>(*f);
    if (!g.stops.empty()) line.color = g.stops.front().color;
  }
}

}  // namespace

std::optional<DrawingColor> read_drawing_color(const XmlElement& element, std::span<const doc::Rgb> theme,
                                               std::optional<DrawingColor> placeholder) {
  const XmlElement* c = &element;
  if (!is_color_element(c->name)) {
    c = nullptr;
    for (const XmlElement* child : xml_child_elements(element.children)) {
      if (is_color_element(child->name)) {
        c = child;
        break;
      }
    }
    if (!c) return std::nullopt;
  }
  double alpha = 100.0;
  auto rgb = base_color(*c, theme, placeholder, alpha);
  if (!rgb) return std::nullopt;
  for (const XmlElement* t : xml_child_elements(c->children)) {
    for (const ColorTransform& row : kColorTransforms) {
      if (row.element != t->name) continue;
      const double x = std::clamp(attr_fraction(*t, "val"), -10.0, 10.0);
      switch (row.target) {
        case TransformTarget::Rgb: *rgb = doc::apply_color_transform(*rgb, row.op, x); break;
        case TransformTarget::AlphaSet: alpha = x * 100.0; break;
        case TransformTarget::AlphaMul: alpha *= x; break;
        case TransformTarget::AlphaAdd: alpha += x * 100.0; break;
      }
      break;
    }
  }
  return DrawingColor{*rgb, static_cast<float>(std::clamp(100.0 - alpha, 0.0, 100.0))};
}

std::optional<doc::Fill> read_drawing_fill(const XmlElement& element, std::span<const doc::Rgb> theme,
                                           std::optional<DrawingColor> placeholder) {
  const std::string_view n = element.name;
  if (n == "a:solidFill") {
    auto c = read_drawing_color(element, theme, placeholder);
    if (!c) return std::nullopt;
    return doc::Fill{doc::SolidFill{c->rgb, c->transparency}};
  }
  if (n == "a:pattFill") {
    const XmlElement* fg = xml_child(element, "a:fgClr");
    auto c = fg ? read_drawing_color(*fg, theme, placeholder) : std::nullopt;
    if (!c) return std::nullopt;
    return doc::Fill{doc::SolidFill{c->rgb, c->transparency}};
  }
  if (n != "a:gradFill") return std::nullopt;
  doc::Gradient g;
  if (const XmlElement* list = xml_child(element, "a:gsLst")) {
    std::size_t seen = 0;
    for (const XmlElement* gs : xml_child_elements(list->children)) {
      if (gs->name != "a:gs") continue;
      if (++seen > 40) break;
      auto c = read_drawing_color(*gs, theme, placeholder);
      if (!c) continue;
      float pos = 0;
      if (auto v = parse_ooxml_int(xml_attr(*gs, "pos").value_or("")))
        pos = static_cast<float>(std::clamp<std::int64_t>(*v, -100000000, 100000000)) / 1000.0f;
      g.stops.push_back(doc::GradStop{pos, c->rgb, c->transparency});
    }
  }
  if (const XmlElement* path = xml_child(element, "a:path")) {
    std::string_view p = xml_attr(*path, "path").value_or("");
    doc::PathGradient pg;
    pg.shape = p == "shape" ? doc::PathGradientShape::Shape
               : p == "rect" ? doc::PathGradientShape::Rect
                             : doc::PathGradientShape::Circle;
    pg.focus = percent4(xml_child(*path, "a:fillToRect"));
    g.kind = pg;
  } else if (const XmlElement* lin = xml_child(element, "a:lin")) {
    float angle = 0;
    if (auto v = parse_ooxml_int(xml_attr(*lin, "ang").value_or("")))
      angle = static_cast<float>(*v % 21600000) / 60000.0f;
    g.kind = doc::LinearGradient{angle, exact_true(*lin, "scaled")};
  } else {
    g.kind = doc::LinearGradient{};
  }
  std::string_view flip = xml_attr(element, "flip").value_or("");
  g.flip = flip == "x" ? doc::TileFlip::X : flip == "y" ? doc::TileFlip::Y : flip == "xy" ? doc::TileFlip::Xy
                                                                                          : doc::TileFlip::None;
  if (const XmlElement* tile = xml_child(element, "a:tileRect")) g.tile = percent4(tile);
  g.rot_with_shape = exact_true(element, "rotWithShape");
  return doc::normalize_fill(doc::Fill{doc::Shared<doc::Gradient>(std::move(g))});
}

ShapeFillRead read_shape_fill(const XmlElement* props, std::span<const doc::Rgb> theme,
                              const std::optional<doc::Fill>& group_fill) {
  if (!props) return {};
  const XmlElement* fill = first_fill_child(*props);
  if (!fill) return {};
  if (fill->name == "a:grpFill") {
    if (!group_fill) return {FillChoice::NoFill, std::nullopt};
    return {FillChoice::Filled, group_fill};
  }
  if (fill->name == "a:noFill") return {FillChoice::NoFill, std::nullopt};
  auto f = read_drawing_fill(*fill, theme);
  if (!f) return {FillChoice::NoFill, std::nullopt};
  return {FillChoice::Filled, std::move(f)};
}

ShapeFillAndLine read_shape_fill_and_line(const XmlElement* sp_pr, const XmlElement* style,
                                          std::span<const doc::Rgb> theme,
                                          const std::optional<doc::Fill>& group_fill, ThemeStyles theme_styles) {
  ShapeFillAndLine out;
  // A style reference picks the theme's style of its index, drawn in the
  // reference's own colour where the style says "phClr".
  auto reference = [&](std::string_view name, std::span<const XmlElement> list)
      -> std::pair<const XmlElement*, std::optional<DrawingColor>> {
    const XmlElement* ref = style ? xml_child(*style, name) : nullptr;
    if (!ref) return {nullptr, std::nullopt};
    auto idx = parse_ooxml_int(xml_attr(*ref, "idx").value_or(""));
    if (!idx || *idx <= 0) return {nullptr, std::nullopt};
    auto color = read_drawing_color(*ref, theme);
    // Indexes from 1001 name the background fills, which follow the same order.
    std::int64_t i = *idx > 1000 ? *idx - 1000 : *idx;
    const XmlElement* entry = i >= 1 && static_cast<std::size_t>(i) <= list.size() ? &list[i - 1] : nullptr;
    return {entry, color};
  };
  ShapeFillRead own = read_shape_fill(sp_pr, theme, group_fill);
  if (own.choice != FillChoice::Unset) {
    out.fill = std::move(own.fill);
  } else if (style && xml_child(*style, "a:fillRef")) {
    auto [entry, color] = reference("a:fillRef", theme_styles.fills);
    if (entry) {
      out.fill = read_drawing_fill(*entry, theme, color);
    } else if (color && xml_attr(*xml_child(*style, "a:fillRef"), "idx").value_or("0") != "0") {
      // Without the theme's list the reference's colour stands for the style:
      // what the plainest style of every theme draws.
      out.fill = doc::Fill{doc::SolidFill{color->rgb, color->transparency}};
    }
  }
  bool decided = false;
  if (const XmlElement* ln = sp_pr ? xml_child(*sp_pr, "a:ln") : nullptr) {
    read_line_into(*ln, theme, std::nullopt, out.line, decided);
  }
  if (!decided && style && xml_child(*style, "a:lnRef")) {
    auto [entry, color] = reference("a:lnRef", theme_styles.lines);
    if (entry) {
      ShapeLine themed;
      bool themed_decided = false;
      read_line_into(*entry, theme, color, themed, themed_decided);
      if (out.line.width == 0) out.line.width = themed.width;
      out.line.color = themed.color;
      out.line.fill = themed.fill;
    } else if (color) {
      auto idx = parse_ooxml_int(xml_attr(*xml_child(*style, "a:lnRef"), "idx").value_or(""));
      if (idx && *idx > 0) {
        out.line.color = color->rgb;
        if (out.line.width == 0) out.line.width = std::clamp(static_cast<float>(*idx), 1.0f, 3.0f) * 0.5f;
      }
    }
  }
  return out;
}

doc::LineDash read_line_dash(const XmlElement* ln) {
  doc::LineDash dash;
  if (!ln) return dash;
  if (const XmlElement* cust = xml_child(*ln, "a:custDash")) {
    dash.style = doc::DashStyle::Custom;
    for (const XmlElement* ds : xml_child_elements(cust->children)) {
      if (ds->name != "a:ds") continue;
      if (dash.custom.size() >= 64) break;
      auto d = parse_ooxml_int(xml_attr(*ds, "d").value_or(""));
      auto sp = parse_ooxml_int(xml_attr(*ds, "sp").value_or(""));
      dash.custom.emplace_back(static_cast<std::uint32_t>(std::clamp<std::int64_t>(d.value_or(0), 0, 100000000)),
                               static_cast<std::uint32_t>(std::clamp<std::int64_t>(sp.value_or(0), 0, 100000000)));
    }
    return dash;
  }
  if (const XmlElement* prst = xml_child(*ln, "a:prstDash")) {
    std::string_view v = xml_attr(*prst, "val").value_or("");
    for (const DashName& d : kDashNames)
      if (d.name == v) dash.style = d.style;
  }
  return dash;
}

doc::ShapeEffects read_effect_list(const XmlElement& effect_lst) {
  doc::ShapeEffects fx;
  if (const XmlElement* sh = xml_child(effect_lst, "a:outerShdw")) {
    doc::Shadow s;
    auto [rgb, transparency] = read_effect_color(*sh);
    s.color = rgb.value_or(doc::Rgb{0, 0, 0});
    s.transparency = transparency;
    s.angle = angle_60k(*sh, "dir");
    std::string_view rot = xml_attr(*sh, "rotWithShape").value_or("");
    s.rot_with_shape = !(rot == "0" || rot == "off" || rot == "false");
    s.blur = emu_pt(*sh, "blurRad").value_or(0);
    s.distance = emu_pt(*sh, "dist").value_or(0);
    fx.shadow = s;
  }
  if (const XmlElement* glow = xml_child(effect_lst, "a:glow")) {
    doc::Glow g;
    auto [rgb, transparency] = read_effect_color(*glow);
    g.color = rgb.value_or(doc::Rgb{21, 96, 130});
    g.transparency = transparency;
    g.size = emu_pt(*glow, "rad").value_or(0);
    fx.glow = g;
  }
  if (const XmlElement* soft = xml_child(effect_lst, "a:softEdge")) fx.soft_edge = emu_pt(*soft, "rad").value_or(0);
  return doc::normalized_shape_effects(fx);
}

doc::ShapeKind preset_shape_kind(std::string_view name) {
  for (const PresetKind& p : kPresetKinds)
    if (p.name == name) return p.kind;
  return doc::ShapeKind::Rectangle;
}

std::optional<doc::ShapeKind> vml_spt_to_preset(std::uint32_t spt) {
  if (spt == 202) return doc::ShapeKind::TextBox;
  if (spt == 0 || spt == 75 || spt == 201 || (spt >= 24 && spt <= 31) || (spt >= 136 && spt <= 175) || spt > 200)
    return std::nullopt;
  for (const SptPreset& p : kSptPresets)
    if (p.spt == spt) return preset_shape_kind(p.preset);
  return doc::ShapeKind::Rectangle;
}

float normalize_rotation(float degrees) {
  if (!std::isfinite(degrees)) return 0;
  float r = std::fmod(degrees, 360.0f);
  if (r < 0) r += 360.0f;
  return r >= 0 && r < 360.0f ? r : 0.0f;
}

XfrmBox read_xfrm_box(const XmlElement* props) {
  XfrmBox box;
  const XmlElement* xfrm = props ? xml_child(*props, "a:xfrm") : nullptr;
  if (!xfrm) return box;
  auto pair = [&](std::string_view child, std::string_view a, std::string_view b)
      -> std::optional<std::pair<float, float>> {
    const XmlElement* e = xml_child(*xfrm, child);
    if (!e) return std::nullopt;
    return std::pair{emu_pt(*e, a).value_or(0), emu_pt(*e, b).value_or(0)};
  };
  if (auto off = pair("a:off", "x", "y")) std::tie(box.off_x, box.off_y) = *off;
  if (auto ext = pair("a:ext", "cx", "cy")) std::tie(box.ext_w, box.ext_h) = *ext;
  box.child_off = pair("a:chOff", "x", "y");
  box.child_ext = pair("a:chExt", "cx", "cy");
  return box;
}

XfrmRotation read_xfrm_rotation(const XmlElement* props) {
  const XmlElement* xfrm = props ? xml_child(*props, "a:xfrm") : nullptr;
  return xfrm ? read_xfrm_rotation_of(*xfrm) : XfrmRotation{};
}

XfrmRotation read_xfrm_rotation_of(const XmlElement& xfrm_element) {
  XfrmRotation r;
  const XmlElement* xfrm = &xfrm_element;
  if (auto v = parse_ooxml_int(xml_attr(*xfrm, "rot").value_or("")))
    r.rot = normalize_rotation(static_cast<float>(static_cast<double>(*v) / 60000.0));
  auto flag = [&](std::string_view name) {
    auto v = xml_attr(*xfrm, name);
    return v && !(*v == "0" || *v == "off" || *v == "false");
  };
  r.flip_h = flag("flipH");
  r.flip_v = flag("flipV");
  return r;
}

}  // namespace inkwright::docx
