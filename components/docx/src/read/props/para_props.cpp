// The paragraph properties reader (w:pPr with its mark's w:rPr), the tab stop
// reader, and the completion of list references that name only a level.
#include <algorithm>
#include <cmath>

#include <doc/style_resolution.h>

#include "docx/ooxml_values.h"
#include "docx/read_props.h"
#include "on_off_flags.h"

namespace inkwright::docx {
namespace {

constexpr std::size_t kMaxTabStops = 64;
constexpr float kMaxFrameLength = 1584.0f;
constexpr std::int64_t kMaxIndentChars = 158400;

std::optional<std::int64_t> attr_int(const XmlElement& e, std::string_view name) {
  const auto v = xml_attr(e, name);
  if (!v) return std::nullopt;
  return parse_ooxml_int(*v);
}

std::optional<float> chars_attr(const XmlElement& e, std::string_view name) {
  const auto v = attr_int(e, name);
  if (!v) return std::nullopt;
  return static_cast<float>(std::clamp(*v, -kMaxIndentChars, kMaxIndentChars)) / 100.0f;
}

template <class T>
std::optional<T> first_of(std::optional<T> a, std::optional<T> b) {
  return a ? a : b;
}

void read_indent(const XmlElement& e, doc::ParaProps& p) {
  if (auto v = first_of(xml_attr_length_pt(e, "w:left"), xml_attr_length_pt(e, "w:start"))) p.indent_left = v;
  if (auto v = first_of(xml_attr_length_pt(e, "w:right"), xml_attr_length_pt(e, "w:end"))) p.indent_right = v;
  if (const auto hanging = xml_attr_length_pt(e, "w:hanging")) {
    p.indent_first = -*hanging;
  } else if (const auto first = xml_attr_length_pt(e, "w:firstLine")) {
    p.indent_first = first;
  }
  if (auto v = first_of(chars_attr(e, "w:leftChars"), chars_attr(e, "w:startChars"))) p.indent_left_chars = v;
  if (auto v = first_of(chars_attr(e, "w:rightChars"), chars_attr(e, "w:endChars"))) p.indent_right_chars = v;
  const auto h = chars_attr(e, "w:hangingChars");
  const auto f = chars_attr(e, "w:firstLineChars");
  if (h) {
    if (*h != 0) {
      p.indent_first_chars = -*h;
    } else {
      // A zero hanging count gives way to an explicit first-line count.
      p.indent_first_chars = f ? *f : 0.0f;
    }
  } else if (f) {
    p.indent_first_chars = f;
  }
}

std::optional<bool> auto_spacing_flag(const XmlElement& e, std::string_view name) {
  const auto v = xml_attr(e, name);
  if (!v) return std::nullopt;
  const std::string_view t = ooxml_trim(*v);
  return t == "1" || t == "on" || t == "true";
}

void read_spacing(const XmlElement& e, doc::ParaProps& p) {
  if (const auto v = xml_attr_length_pt(e, "w:before")) p.space_before = std::max(*v, 0.0f);
  if (const auto v = xml_attr_length_pt(e, "w:after")) p.space_after = std::max(*v, 0.0f);
  if (const auto v = auto_spacing_flag(e, "w:beforeAutospacing")) p.space_before_auto = v;
  if (const auto v = auto_spacing_flag(e, "w:afterAutospacing")) p.space_after_auto = v;
  const auto line = xml_attr(e, "w:line");
  if (!line) return;
  const auto rule_attr = xml_attr(e, "w:lineRule");
  const std::string rule = ascii_lower(rule_attr ? *rule_attr : std::string_view("auto"));
  if (rule == "exact" || rule == "atleast") {
    const auto v = parse_length_pt(*line, 20.0f);
    if (!v) {
      p.line_spacing.reset();
      return;
    }
    p.line_spacing = rule == "exact" ? doc::LineSpacing::exactly(std::fabs(*v))
                                     : doc::LineSpacing::at_least(std::fabs(*v));
    return;
  }
  const auto v = parse_line_multiple(*line);
  if (!v) {
    p.line_spacing.reset();
    return;
  }
  p.line_spacing = doc::LineSpacing::multiple(std::clamp(std::fabs(*v), 0.06f, 132.0f));
}

void read_num_pr(const XmlElement& e, doc::ParaProps& p) {
  std::optional<std::uint32_t> num;
  std::optional<std::uint8_t> level;
  if (const XmlElement* id = xml_child(e, "w:numId")) {
    if (const auto v = attr_int(*id, "w:val"))
      num = static_cast<std::uint32_t>(std::clamp<std::int64_t>(*v, 0, 4294967295LL));
  }
  if (const XmlElement* il = xml_child(e, "w:ilvl")) {
    if (const auto v = attr_int(*il, "w:val")) level = static_cast<std::uint8_t>(std::clamp<std::int64_t>(*v, 0, 8));
  }
  if (num) {
    p.numbering = doc::NumRef{*num, level.value_or(0)};
  } else if (level) {
    p.numbering = doc::NumRef{kNumIdFromStyle, *level};
  }
}

std::optional<float> frame_length(const XmlElement& e, std::string_view name) {
  const auto v = xml_attr_length_pt(e, name);
  if (!v) return std::nullopt;
  return std::clamp(*v, -kMaxFrameLength, kMaxFrameLength);
}

std::optional<std::string> word_in(const XmlElement& e, std::string_view name,
                                   std::initializer_list<std::string_view> words) {
  const auto v = xml_attr(e, name);
  if (!v) return std::nullopt;
  for (const auto w : words)
    if (*v == w) return std::string(w);
  return std::nullopt;
}

void read_frame(const XmlElement& e, doc::ParaProps& p) {
  const auto drop = xml_attr(e, "w:dropCap");
  if (drop && (*drop == "drop" || *drop == "margin")) {
    std::uint8_t lines = 3;
    if (const auto v = attr_int(e, "w:lines")) lines = static_cast<std::uint8_t>(std::clamp<std::int64_t>(*v, 1, 10));
    p.drop_cap = lines;
    p.drop_cap_margin = *drop == "margin" ? std::optional(true) : std::nullopt;
    const auto dist = xml_attr_length_pt(e, "w:hSpace");
    if (dist && std::isfinite(*dist) && *dist > 0) {
      p.drop_cap_distance = std::min(*dist, kMaxFrameLength);
    } else {
      p.drop_cap_distance.reset();
    }
    return;
  }
  doc::TextFrame f;
  if (const auto w = frame_length(e, "w:w"); w && *w > 0) f.w = w;
  if (const auto h = frame_length(e, "w:h"); h && std::fabs(*h) > 0) f.h = std::fabs(*h);
  const auto h_rule = xml_attr(e, "w:hRule");
  f.h_exact = h_rule && *h_rule == "exact";
  f.x = frame_length(e, "w:x").value_or(0.0f);
  f.y = frame_length(e, "w:y").value_or(0.0f);
  f.x_align = word_in(e, "w:xAlign", {"left", "center", "right", "inside", "outside"});
  f.y_align = word_in(e, "w:yAlign", {"top", "center", "bottom", "inside", "outside"});
  f.h_anchor = word_in(e, "w:hAnchor", {"text", "page", "margin"}).value_or("page");
  f.v_anchor = word_in(e, "w:vAnchor", {"text", "page", "margin"}).value_or("page");
  f.wrap = word_in(e, "w:wrap", {"auto", "none", "tight", "around", "through", "notBeside"}).value_or("auto");
  f.h_space = std::clamp(xml_attr_length_pt(e, "w:hSpace").value_or(0.0f), 0.0f, kMaxFrameLength);
  f.v_space = std::clamp(xml_attr_length_pt(e, "w:vSpace").value_or(0.0f), 0.0f, kMaxFrameLength);
  p.frame = std::move(f);
}

}  // namespace

std::optional<doc::TabStop> read_tab_stop(const XmlElement& tab) {
  const auto pos = xml_attr_length_pt(tab, "w:pos");
  if (!pos) return std::nullopt;
  doc::TabStop stop;
  stop.pos = *pos;
  const std::string_view val = xml_attr(tab, "w:val").value_or("left");
  if (val == "center") {
    stop.align = doc::TabAlign::Center;
  } else if (val == "right" || val == "end") {
    stop.align = doc::TabAlign::Right;
  } else if (val == "decimal") {
    stop.align = doc::TabAlign::Decimal;
  } else if (val == "bar") {
    stop.align = doc::TabAlign::Bar;
  } else if (val == "clear") {
    stop.align = doc::TabAlign::Clear;
  }
  const std::string_view leader = xml_attr(tab, "w:leader").value_or("none");
  if (leader == "dot") {
    stop.leader = doc::TabLeader::Dot;
  } else if (leader == "hyphen") {
    stop.leader = doc::TabLeader::Hyphen;
  } else if (leader == "underscore" || leader == "heavy") {
    stop.leader = doc::TabLeader::Underscore;
  } else if (leader == "middleDot") {
    stop.leader = doc::TabLeader::MiddleDot;
  }
  return stop;
}

std::vector<doc::TabStop> collect_tab_stops(const XmlElement& tabs) {
  std::vector<doc::TabStop> out;
  std::size_t seen = 0;
  for (const auto& node : tabs.children) {
    const XmlElement* child = node.element();
    if (child == nullptr || child->name != "w:tab") continue;
    if (seen++ >= kMaxTabStops) break;
    if (auto stop = read_tab_stop(*child)) out.push_back(*stop);
  }
  return out;
}

std::pair<doc::ParaProps, doc::CharProps> read_ppr(const DocxReadContext& ctx, const XmlElement& ppr) {
  doc::ParaProps p;
  doc::CharProps mark;
  for (const auto& node : ppr.children) {
    const XmlElement* child = node.element();
    if (child == nullptr) continue;
    const XmlElement& e = *child;
    const std::string_view name = e.name;

    if (read_on_off_flag(kParaOnOffFlags, e, p)) continue;

    if (name == "w:pStyle") {
      const auto v = xml_attr(e, "w:val");
      p.style = v && !v->empty() ? std::optional(map_style_id(ctx, *v)) : std::nullopt;
    } else if (name == "w:jc") {
      const auto v = xml_attr(e, "w:val");
      p.align = v ? std::optional(para_align_from_jc(*v)) : std::nullopt;
    } else if (name == "w:outlineLvl") {
      const auto v = attr_int(e, "w:val");
      p.outline_level = v ? std::optional(static_cast<std::uint8_t>(std::clamp<std::int64_t>(*v, 0, 9)))
                          : std::nullopt;
    } else if (name == "w:numPr") {
      read_num_pr(e, p);
    } else if (name == "w:spacing") {
      read_spacing(e, p);
    } else if (name == "w:ind") {
      read_indent(e, p);
    } else if (name == "w:framePr") {
      read_frame(e, p);
    } else if (name == "w:tabs") {
      p.tabs = collect_tab_stops(e);
    } else if (name == "w:shd") {
      p.shading = read_shading(ctx, e);
    } else if (name == "w:pBdr") {
      p.borders = read_borders(e);
    } else if (name == "w:rPr") {
      mark = read_rpr(ctx, e);
    }
  }
  return {std::move(p), std::move(mark)};
}

void complete_numbering_from_styles(const doc::StyleSheet& sheet, doc::ParaProps& props,
                                    std::string_view fallback_style) {
  if (!props.numbering || props.numbering->num != kNumIdFromStyle) return;
  const std::string_view id = props.style ? std::string_view(*props.style) : fallback_style;
  const doc::StyleChain chain = doc::style_chain(sheet, id);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const auto& n = (*it)->para.numbering;
    if (n && n->num != kNumIdFromStyle) {
      props.numbering->num = n->num;
      return;
    }
  }
  props.numbering.reset();
}

}  // namespace inkwright::docx
