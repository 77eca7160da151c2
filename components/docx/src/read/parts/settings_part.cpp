// The settings part reader.
#include "docx/read_settings.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "docx/ooxml_values.h"

namespace inkwright::docx {
namespace {

constexpr std::uint32_t kDefaultCompatMode = 12;
constexpr float kMaxSettingLength = 1584.0f;
constexpr std::size_t kMaxHashValue = 1024;
constexpr std::size_t kMaxTemplateTarget = 32768;
constexpr std::string_view kWordUri = "http://schemas.microsoft.com/office/word";

std::optional<std::uint32_t> val_u32(const XmlElement& e, std::string_view name = "w:val") {
  const auto v = xml_attr(e, name);
  if (!v) return std::nullopt;
  const auto n = parse_ooxml_int(*v);
  if (!n) return std::nullopt;
  return static_cast<std::uint32_t>(std::clamp<std::int64_t>(*n, 0, 4294967295LL));
}

bool off_word(std::string_view v) { return v == "false" || v == "off" || v == "0"; }

std::optional<doc::Zoom> read_zoom(const XmlElement& e) {
  std::uint32_t percent = 100;
  if (const auto raw = xml_attr(e, "w:percent")) {
    std::string_view t = *raw;
    while (!t.empty() && t.back() == '%') t.remove_suffix(1);
    if (const auto n = parse_ooxml_int(t)) percent = static_cast<std::uint32_t>(std::clamp<std::int64_t>(*n, 10, 500));
  }
  std::optional<doc::ZoomFit> fit;
  const std::string_view val = xml_attr(e, "w:val").value_or("");
  if (val == "fullPage") {
    fit = doc::ZoomFit::OnePage;
  } else if (val == "bestFit") {
    fit = doc::ZoomFit::PageWidth;
  } else if (val == "textFit") {
    fit = doc::ZoomFit::TextWidth;
  }
  if (!fit && percent == 100) return std::nullopt;
  doc::Zoom z;
  z.percent = percent;
  z.fit = fit;
  return z;
}

void read_compat(const XmlElement& e, doc::Settings& s) {
  const XmlElement* allow = xml_child(e, "w:allowSpaceOfSameStyleInTable");
  s.allowSpaceOfSameStyleInTable = allow != nullptr && ooxml_on_off(*allow);
  bool mode_decided = false;
  bool sum_spacing = false;
  for (const auto& node : e.children) {
    const XmlElement* c = node.element();
    if (c == nullptr) continue;
    if (c->name == "w:doNotUseHTMLParagraphAutoSpacing" && ooxml_on_off(*c)) sum_spacing = true;
    if (mode_decided || c->name != "w:compatSetting") continue;
    if (xml_attr(*c, "w:name") != std::optional<std::string_view>("compatibilityMode")) continue;
    const auto uri = xml_attr(*c, "w:uri");
    if (uri && *uri != kWordUri) continue;
    mode_decided = true;
    if (const auto v = xml_attr(*c, "w:val")) {
      if (const auto n = parse_ooxml_int(*v)) s.compatMode = static_cast<std::uint32_t>(std::clamp<std::int64_t>(*n, 11, 99));
    }
  }
  s.sumParagraphSpacing = sum_spacing;
}

void read_protection(const XmlElement& e, doc::Settings& s) {
  const auto enforcement = xml_attr(e, "w:enforcement");
  if (!enforcement || off_word(*enforcement)) return;
  std::optional<std::string> mode;
  if (const auto edit = xml_attr(e, "w:edit");
      edit && (*edit == "forms" || *edit == "trackedChanges" || *edit == "readOnly" || *edit == "comments"))
    mode = std::string(*edit);
  bool formatting = false;
  if (const auto f = xml_attr(e, "w:formatting")) formatting = !off_word(*f);
  if (!mode && !formatting) return;
  s.protection = mode ? *mode : std::string("none");
  s.protectFormatting = formatting;
  static constexpr std::array<std::string_view, 16> kHashAttrs = {
      "w:algorithmName",  "w:hashValue",        "w:saltValue",          "w:spinCount",
      "w:cryptProviderType", "w:cryptAlgorithmClass", "w:cryptAlgorithmType", "w:cryptAlgorithmSid",
      "w:cryptSpinCount", "w:cryptProvider",    "w:algIdExt",           "w:algIdExtSource",
      "w:cryptProviderTypeExt", "w:cryptProviderTypeExtSource", "w:hash", "w:salt"};
  s.protectHash.clear();
  for (const auto name : kHashAttrs) {
    // Exact names only: a bare "hash" must not stand in for "w:hashValue".
    for (const auto& a : e.attrs) {
      if (a.name != name) continue;
      if (!a.value.empty() && a.value.size() <= kMaxHashValue) s.protectHash.emplace_back(std::string(name), a.value);
      break;
    }
  }
}

std::optional<float> val_length(const XmlElement& e) { return xml_attr_length_pt(e, "w:val"); }

}  // namespace

void read_settings_theme_xml(const XmlElement& root, DocxReadContext& ctx) {
  if (const XmlElement* lang = xml_child(root, "w:themeFontLang")) {
    if (const auto bidi = xml_attr(*lang, "w:bidi")) {
      const std::string_view t = ooxml_trim(*bidi);
      if (!t.empty()) ctx.bidi_script = std::string(script_for_language(t));
    }
  }
  if (const XmlElement* map = xml_child(root, "w:clrSchemeMapping")) {
    ctx.color_map = ColorMap{};
    ctx.color_map.present = true;
    static constexpr std::array<std::string_view, 12> kAttrs = {
        "w:t1",      "w:bg1",     "w:t2",      "w:bg2",     "w:accent1",   "w:accent2",
        "w:accent3", "w:accent4", "w:accent5", "w:accent6", "w:hyperlink", "w:followedHyperlink"};
    static constexpr std::array<std::string_view, 12> kValues = {
        "dark1",   "light1",  "dark2",   "light2",    "accent1", "accent2",
        "accent3", "accent4", "accent5", "accent6", "hyperlink", "followedHyperlink"};
    for (std::size_t i = 0; i < kAttrs.size(); ++i) {
      const auto v = xml_attr(*map, kAttrs[i]);
      if (!v) continue;
      for (std::size_t k = 0; k < kValues.size(); ++k)
        if (*v == kValues[k]) ctx.color_map.slots[i] = static_cast<std::uint8_t>(k);
    }
  }
}

void read_settings_xml(const XmlElement& root, std::span<const Relationship> rels, const MathPropsReader& math,
                       doc::Settings& s) {
  for (const auto& node : root.children) {
    const XmlElement* child = node.element();
    if (child == nullptr) continue;
    const XmlElement& e = *child;
    const std::string_view name = e.name;
    if (name == "w:zoom") {
      s.zoom = read_zoom(e);
    } else if (name == "w:compat") {
      read_compat(e, s);
    } else if (name == "m:mathPr") {
      if (math) s.math = math(e);
    } else if (name == "w:footnotePr" || name == "w:endnotePr") {
      const bool foot = name == "w:footnotePr";
      if (const auto fmt = xml_child_val(e, "w:numFmt"))
        (foot ? s.footnoteFormat : s.endnoteFormat) = doc::num_fmt_from_name(*fmt);
      (foot ? s.footnotePr : s.endnotePr) = read_note_props(e, NoteNumFormats::Skip);
    } else if (name == "w:linkStyles") {
      s.linkStyles = ooxml_on_off(e);
    } else if (name == "w:mirrorMargins") {
      s.mirrorMargins = ooxml_on_off(e);
    } else if (name == "w:trackRevisions") {
      s.trackChanges = ooxml_on_off(e);
    } else if (name == "w:doNotTrackMoves") {
      s.trackMoves = !ooxml_on_off(e);
    } else if (name == "w:autoHyphenation") {
      s.autoHyphenation = ooxml_on_off(e);
    } else if (name == "w:doNotHyphenateCaps") {
      s.hyphenateCaps = !ooxml_on_off(e);
    } else if (name == "w:evenAndOddHeaders") {
      s.evenOddHeaders = ooxml_on_off(e);
    } else if (name == "w:removeDateAndTime") {
      s.removeDateTime = ooxml_on_off(e);
    } else if (name == "w:removePersonalInformation") {
      s.removePersonalInfo = ooxml_on_off(e);
    } else if (name == "w:defaultTabStop") {
      if (const auto v = val_length(e); v && *v > 0) s.defaultTab = std::clamp(*v, 1.0f, kMaxSettingLength);
    } else if (name == "w:hyphenationZone") {
      if (const auto v = val_length(e); v && std::isfinite(*v) && *v >= 0)
        s.hyphenationZone = std::min(*v, kMaxSettingLength);
    } else if (name == "w:drawingGridHorizontalSpacing") {
      if (const auto v = val_length(e); v && *v > 0) s.gridH = std::clamp(*v, 0.5f, kMaxSettingLength);
    } else if (name == "w:drawingGridVerticalSpacing") {
      if (const auto v = val_length(e); v && *v > 0) s.gridV = std::clamp(*v, 0.5f, kMaxSettingLength);
    } else if (name == "w:consecutiveHyphenLimit") {
      if (const auto v = val_u32(e)) s.consecutiveHyphenLimit = std::min<std::uint32_t>(*v, 32767);
    } else if (name == "w:attachedTemplate") {
      s.attachedTemplate.reset();
      if (const auto id = xml_attr(e, "r:id")) {
        if (const auto rel = find_relationship(rels, *id)) {
          const std::string_view target = ooxml_trim(rel->target);
          if (!target.empty() && target.size() <= kMaxTemplateTarget) s.attachedTemplate = std::string(target);
        }
      }
    } else if (name == "w:documentProtection") {
      read_protection(e, s);
    }
  }
}

std::expected<void, DocxError> read_settings_part(const PartMap& parts, std::string_view part, DocxReadContext& ctx,
                                                  const MathPropsReader& math, doc::Settings& settings) {
  settings.compatMode = kDefaultCompatMode;
  auto root = read_xml_part(parts, part);
  if (!root) return std::unexpected(std::move(root.error()));
  if (!*root) return {};
  read_settings_theme_xml(**root, ctx);
  const auto rels = read_relationships(parts, part);
  read_settings_xml(**root, rels, math, settings);
  return {};
}

}  // namespace inkwright::docx
