// Run properties in context, tracked former run formatting, and ruby.
#include "docx/read_ruby.h"

#include <algorithm>
#include <cmath>

#include "docx/ooxml_values.h"
#include "docx/read_body.h"
#include "docx/short_texts.h"

namespace inkwright::docx {
namespace {

constexpr std::size_t kMaxRubyBytesBeforeSkip = 4095;
constexpr std::size_t kMaxRubyChars = 4096;
constexpr std::size_t kMaxRubyLangChars = 32;
constexpr float kMaxRubyPt = 1584.0f;

/// A half-point attribute of a w:rubyPr child in points.
std::optional<float> half_points(const XmlElement* ruby_pr, std::string_view child) {
  if (ruby_pr == nullptr) return std::nullopt;
  const auto v = xml_child_val(*ruby_pr, child);
  if (!v) return std::nullopt;
  const auto pt = parse_length_pt(*v, 2.0f);
  if (!pt || !std::isfinite(*pt)) return std::nullopt;
  return pt;
}

doc::RubyAlign ruby_align(const XmlElement* ruby_pr) {
  if (ruby_pr == nullptr) return doc::RubyAlign::Center;
  const std::string_view v = xml_child_val(*ruby_pr, "w:rubyAlign").value_or("");
  if (v == "distributeLetter") return doc::RubyAlign::DistributeLetter;
  if (v == "distributeSpace") return doc::RubyAlign::DistributeSpace;
  if (v == "left") return doc::RubyAlign::Left;
  if (v == "right") return doc::RubyAlign::Right;
  if (v == "rightVertical") return doc::RubyAlign::RightVertical;
  return doc::RubyAlign::Center;
}

}  // namespace

doc::Box<doc::PropChange<doc::CharProps>> read_rpr_change(const DocxReadContext& ctx,
                                                          std::span<const XmlNode> rpr_children,
                                                          const RevisionInterner& intern) {
  for (const auto& node : rpr_children) {
    const XmlElement* change = node.element();
    if (change == nullptr || change->name != "w:rPrChange") continue;
    doc::PropChange<doc::CharProps> out;
    if (const XmlElement* old = xml_child(*change, "w:rPr"))
      out.old = doc::char_props_without_marks(read_rpr(ctx, *old));
    out.rev = intern ? intern(*change) : 0;
    return out;
  }
  return std::nullopt;
}

doc::CharProps read_run_props(const DocxReadContext& ctx, const XmlElement* rpr, const RunMarks& marks,
                              const RevisionInterner& intern) {
  doc::CharProps p = rpr != nullptr ? read_rpr(ctx, *rpr) : doc::CharProps{};
  p.link = marks.link;
  p.ins = marks.ins;
  p.del = marks.del;
  p.fmt_change = rpr != nullptr ? read_rpr_change(ctx, rpr->children, intern) : std::nullopt;
  return p;
}

std::pair<std::string, std::optional<doc::CharProps>> read_ruby_piece(const DocxReadContext& ctx,
                                                                      std::span<const XmlNode> ruby_children,
                                                                      std::string_view piece) {
  const XmlElement* holder = nullptr;
  for (const auto& n : ruby_children) {
    if (const XmlElement* e = n.element(); e != nullptr && e->name == piece) {
      holder = e;
      break;
    }
  }
  if (holder == nullptr) return {std::string(), std::nullopt};
  std::string text;
  std::optional<doc::CharProps> props;
  for (const auto& n : holder->children) {
    const XmlElement* run = n.element();
    if (run == nullptr || run->name != "w:r") continue;
    if (!props) {
      const XmlElement* rpr = xml_child(*run, "w:rPr");
      props = rpr != nullptr ? read_rpr(ctx, *rpr) : doc::CharProps{};
    }
    for (const auto& c : run->children) {
      const XmlElement* t = c.element();
      if (t == nullptr || (t->name != "w:t" && t->name != "w:delText")) continue;
      if (text.size() > kMaxRubyBytesBeforeSkip) continue;
      std::string piece_text = text_flatten_breaks(xml_element_text(*t));
      std::replace(piece_text.begin(), piece_text.end(), '\t', ' ');
      text += piece_text;
    }
  }
  return {text_first_chars(text, kMaxRubyChars), std::move(props)};
}

std::optional<RubyRead> read_ruby(const DocxReadContext& ctx, std::span<const XmlNode> ruby_children,
                                  const doc::CharProps& run_props) {
  auto [base_text, base_read] = read_ruby_piece(ctx, ruby_children, "w:rubyBase");
  auto [guide_text, guide_read] = read_ruby_piece(ctx, ruby_children, "w:rt");
  RubyRead out;
  out.base_props = base_read.value_or(doc::CharProps{});
  out.base_props.link = run_props.link;
  out.base_props.ins = run_props.ins;
  out.base_props.del = run_props.del;
  if (base_text.empty()) return std::nullopt;
  out.base_text = std::move(base_text);
  if (guide_text.empty()) return out;

  const XmlElement* ruby_pr = nullptr;
  for (const auto& n : ruby_children) {
    if (const XmlElement* e = n.element(); e != nullptr && e->name == "w:rubyPr") {
      ruby_pr = e;
      break;
    }
  }
  const doc::CharProps guide_props = guide_read.value_or(doc::CharProps{});
  doc::object::Ruby ruby;
  ruby.base = out.base_text;
  ruby.ruby = std::move(guide_text);
  const auto base_hps = half_points(ruby_pr, "w:hpsBaseText");
  if (base_hps && *base_hps > 0) {
    ruby.base_size = *base_hps;
  } else {
    ruby.base_size = out.base_props.size.value_or(0.0f);
  }
  ruby.base_size = std::min(ruby.base_size, kMaxRubyPt);
  const auto hps = half_points(ruby_pr, "w:hps");
  if (hps && *hps > 0) {
    ruby.size = *hps;
  } else if (guide_props.size) {
    ruby.size = *guide_props.size;
  } else if (ruby.base_size > 0) {
    ruby.size = ruby.base_size / 2;
  } else {
    ruby.size = 5;
  }
  ruby.size = std::clamp(ruby.size, 1.0f, kMaxRubyPt);
  const auto raise = half_points(ruby_pr, "w:hpsRaise");
  if (raise && *raise >= 0) {
    ruby.raise = *raise;
  } else {
    ruby.raise = 0.2f * ruby.size + 0.8f * std::max(ruby.base_size, ruby.size);
  }
  ruby.raise = std::min(ruby.raise, kMaxRubyPt);
  ruby.align = ruby_align(ruby_pr);
  if (ruby_pr != nullptr) ruby.lang = text_first_chars(xml_child_val(*ruby_pr, "w:lid").value_or(""), kMaxRubyLangChars);
  doc::CharProps props = guide_props;
  props.size.reset();
  props.size_cs.reset();
  ruby.props = doc::char_props_diff(std::move(props), out.base_props);
  out.ruby = std::move(ruby);
  return out;
}

}  // namespace inkwright::docx
