// Equation settings and the small Office Math value readers.
#include "docx/read_math.h"

#include <algorithm>

#include "docx/ooxml_values.h"

namespace inkwright::docx {
namespace {

constexpr float kDefaultWrapIndent = 72.0f;
constexpr float kMaxWrapIndent = 1584.0f;

// Calls f on every run of the tree, in order. The lists are reached through
// the model's read-only slot walk; the nodes themselves are not const, so
// changing a run through them is sound.
template <typename F>
void visit_runs(doc::MathNodes& nodes, F&& f) {
  for (doc::MNode& node : nodes) {
    if (auto* run = std::get_if<doc::MRun>(&node.v)) {
      f(*run);
      continue;
    }
    doc::for_each_math_child_list(node, [&](const doc::MathNodes& list) {
      visit_runs(const_cast<doc::MathNodes&>(list), f);
    });
  }
}

}  // namespace

bool omml_on_off(const XmlElement& element) {
  const auto v = xml_attr(element, "m:val");
  if (!v) return true;
  const std::string_view t = ooxml_trim(*v);
  return !(t == "0" || t == "off" || t == "false" || t == "False" || t == "FALSE");
}

std::optional<std::string_view> omml_child_val(const XmlElement& parent, std::string_view name) {
  const XmlElement* child = xml_child(parent, name);
  if (child == nullptr) return std::nullopt;
  return xml_attr(*child, "m:val");
}

bool omml_child_flag(const XmlElement& parent, std::string_view name, bool fallback) {
  const XmlElement* child = xml_child(parent, name);
  return child == nullptr ? fallback : omml_on_off(*child);
}

doc::MathProps read_math_props(const XmlElement& math_pr) {
  doc::MathProps p;
  const auto bin = omml_child_val(math_pr, "m:brkBin");
  p.brkBin = bin == "repeat" ? doc::BrkBin::Repeat : bin == "after" ? doc::BrkBin::After : doc::BrkBin::Before;
  const auto sub = omml_child_val(math_pr, "m:brkBinSub");
  p.brkBinSub = sub == "-+"   ? doc::BrkBinSub::MinusPlus
                : sub == "+-" ? doc::BrkBinSub::PlusMinus
                              : doc::BrkBinSub::MinusMinus;
  p.wrapIndent = kDefaultWrapIndent;
  if (const auto raw = omml_child_val(math_pr, "m:wrapIndent")) {
    const auto v = parse_length_pt(*raw, 20.0f);
    if (v && *v >= 0) p.wrapIndent = std::min(*v, kMaxWrapIndent);
  }
  p.wrapRight = omml_child_flag(math_pr, "m:wrapRight", false);
  return p;
}

doc::MathJc math_para_jc(const XmlElement& math_para) {
  const XmlElement* pr = xml_child(math_para, "m:oMathParaPr");
  const auto v = pr != nullptr ? omml_child_val(*pr, "m:jc") : std::nullopt;
  if (v == "left") return doc::MathJc::Left;
  if (v == "right") return doc::MathJc::Right;
  if (v == "center") return doc::MathJc::Center;
  return doc::MathJc::CenterGroup;
}

std::optional<doc::Rgb> hoist_equation_color(doc::MathNodes& nodes) {
  bool seen = false;
  bool uniform = true;
  std::optional<doc::Rgb> state;
  visit_runs(nodes, [&](doc::MRun& run) {
    if (!seen) {
      seen = true;
      state = run.color;
    } else if (state ? run.color != state : run.color.has_value()) {
      uniform = false;
    }
  });
  if (!state || !uniform) return std::nullopt;
  visit_runs(nodes, [](doc::MRun& run) { run.color.reset(); });
  return state;
}

}  // namespace inkwright::docx
