// Small value conversions of the DOCX readers and writers, each kept exact
// because one reader or writer depends on its rule.
#include "docx/read_conversions.h"

#include <charconv>
#include <cmath>

namespace inkwright::docx {
namespace {

bool number_char(char c) {
  return (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-' ||
         (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

std::optional<double> parse_number(std::string_view text) {
  for (char c : text) {
    if (!number_char(c)) return std::nullopt;
  }
  // from_chars takes no leading '+': drop one, but never in front of a sign.
  if (text.starts_with('+')) {
    text.remove_prefix(1);
    if (text.starts_with('+') || text.starts_with('-')) return std::nullopt;
  }
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
  if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

doc::TabLeader ptab_leader_from_str(std::string_view text) {
  if (text == "dot") return doc::TabLeader::Dot;
  if (text == "hyphen") return doc::TabLeader::Hyphen;
  if (text == "underscore" || text == "heavy") return doc::TabLeader::Underscore;
  if (text == "middleDot") return doc::TabLeader::MiddleDot;
  return doc::TabLeader::None;
}

std::optional<std::vector<std::optional<double>>> parse_number_list(std::span<const std::string> texts) {
  std::vector<std::optional<double>> out;
  out.reserve(texts.size());
  for (const std::string& text : texts) {
    if (text.empty()) {
      out.emplace_back();
      continue;
    }
    const auto value = parse_number(text);
    if (!value) return std::nullopt;
    out.emplace_back(*value);
  }
  return out;
}

std::vector<std::pair<double, double>> de_casteljau_step(std::span<const std::pair<double, double>> points,
                                                         double t) {
  std::vector<std::pair<double, double>> out;
  if (points.size() < 2) return out;
  out.reserve(points.size() - 1);
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const auto& [x0, y0] = points[i];
    const auto& [x1, y1] = points[i + 1];
    out.emplace_back(x0 + t * (x1 - x0), y0 + t * (y1 - y0));
  }
  return out;
}

std::vector<doc::StyleKind> default_style_kinds(std::span<const doc::Style> styles) {
  std::vector<doc::StyleKind> out;
  for (const doc::Style& s : styles) {
    if (s.default_) out.push_back(s.kind);
  }
  return out;
}

std::vector<doc::MathNodes> omml_collect_args(std::span<const XmlNode> children, std::string_view name,
                                              std::uint32_t depth, const OmmlWalker& walk) {
  std::vector<doc::MathNodes> out;
  for (const XmlNode& node : children) {
    const XmlElement* arg = node.element();
    if (arg == nullptr || arg->name != name) continue;
    doc::MathNodes& list = out.emplace_back();
    if (depth > kMaxOmmlArgDepth || !walk) continue;
    for (const XmlNode& inner : arg->children) {
      if (const XmlElement* e = inner.element()) walk(*e, depth, list);
    }
  }
  return out;
}

}  // namespace inkwright::docx
