// The numbering part reader and the list level reader.
#include "docx/read_numbering.h"

#include <algorithm>

#include "docx/ooxml_values.h"
#include "docx/read_sets.h"
#include "docx/short_texts.h"

namespace inkwright::docx {
namespace {

constexpr std::size_t kMaxDefinitions = 10000;
constexpr std::size_t kMaxOverrides = 9;
constexpr std::size_t kLevelCount = 9;
constexpr std::size_t kMaxLevelTextChars = 64;
constexpr float kMaxNumTab = 1584.0f;

std::optional<std::int64_t> attr_int(const XmlElement& e, std::string_view name) {
  const auto v = xml_attr(e, name);
  if (!v) return std::nullopt;
  return parse_ooxml_int(*v);
}

std::optional<std::uint32_t> attr_u32(const XmlElement& e, std::string_view name) {
  const auto v = attr_int(e, name);
  if (!v) return std::nullopt;
  return static_cast<std::uint32_t>(std::clamp<std::int64_t>(*v, 0, 4294967295LL));
}

std::optional<std::uint32_t> child_val_u32(const XmlElement& e, std::string_view child) {
  const XmlElement* c = xml_child(e, child);
  if (c == nullptr) return std::nullopt;
  return attr_u32(*c, "w:val");
}

std::optional<std::string> hex8(std::optional<std::string_view> v) {
  if (!v || !is_long_hex_number(*v)) return std::nullopt;
  std::string out(*v);
  for (char& c : out) {
    if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

void read_level_indents(const XmlElement& p_pr, doc::Level& level) {
  if (const XmlElement* ind = xml_child(p_pr, "w:ind")) {
    if (auto v = xml_attr_length_pt(*ind, "w:left")) {
      level.indent = *v;
    } else if (auto s = xml_attr_length_pt(*ind, "w:start")) {
      level.indent = *s;
    }
    if (auto h = xml_attr_length_pt(*ind, "w:hanging")) {
      level.hanging = *h;
    } else if (auto f = xml_attr_length_pt(*ind, "w:firstLine")) {
      level.hanging = -*f;
    }
  }
  if (const XmlElement* tabs = xml_child(p_pr, "w:tabs")) {
    for (const auto& node : tabs->children) {
      const XmlElement* tab = node.element();
      if (tab == nullptr || tab->name != "w:tab") continue;
      if (xml_attr(*tab, "w:val") != std::optional<std::string_view>("num")) continue;
      if (const auto pos = xml_attr_length_pt(*tab, "w:pos")) level.tab = std::clamp(*pos, -kMaxNumTab, kMaxNumTab);
      break;
    }
  }
}

}  // namespace

doc::Level empty_list_level() {
  doc::Level level = doc::level_default();
  level.text.clear();
  level.indent = 0;
  level.hanging = 0;
  return level;
}

doc::Level read_numbering_level(const DocxReadContext& ctx, const XmlElement& lvl) {
  doc::Level level = empty_list_level();
  if (const XmlElement* e = xml_child(lvl, "w:start")) {
    if (const auto v = attr_u32(*e, "w:val")) level.start = *v;
  }
  if (const auto v = xml_child_val(lvl, "w:numFmt")) level.format = doc::num_fmt_from_name(*v);
  if (const auto v = xml_child_val(lvl, "w:lvlText")) level.text = text_first_chars(*v, kMaxLevelTextChars);
  if (const auto v = xml_child_val(lvl, "w:lvlJc")) level.align = para_align_from_jc(*v);
  if (const XmlElement* p_pr = xml_child(lvl, "w:pPr")) read_level_indents(*p_pr, level);
  if (const XmlElement* r_pr = xml_child(lvl, "w:rPr")) level.chr = read_rpr(ctx, *r_pr);
  if (const auto v = xml_child_val(lvl, "w:suff")) {
    if (*v == "nothing") {
      level.suffix = doc::LevelSuffix::Nothing;
    } else if (*v == "space") {
      level.suffix = doc::LevelSuffix::Space;
    }
  }
  if (const XmlElement* e = xml_child(lvl, "w:isLgl")) level.legal = ooxml_on_off(*e);
  if (const XmlElement* e = xml_child(lvl, "w:lvlRestart")) {
    if (const auto v = attr_int(*e, "w:val")) {
      if (*v == 0) {
        level.restart = false;
      } else if (*v >= 1 && *v <= 9) {
        level.restartAfter = static_cast<std::uint8_t>(*v);
      }
    }
  }
  if (const auto v = xml_child_val(lvl, "w:pStyle"); v && !v->empty()) level.style = map_style_id(ctx, *v);
  return level;
}

doc::Numbering read_numbering_xml(const DocxReadContext& ctx, const XmlElement& root, const doc::StyleSheet& styles) {
  doc::Numbering out;
  struct Link {
    std::uint32_t abstract_id;
    std::string style;
  };
  std::vector<Link> links;

  std::size_t seen = 0;
  for (const auto& node : root.children) {
    const XmlElement* el = node.element();
    if (el == nullptr || el->name != "w:abstractNum") continue;
    if (seen++ >= kMaxDefinitions) break;
    const auto id = attr_u32(*el, "w:abstractNumId");
    if (!id) continue;
    doc::AbstractNum a;
    a.id = *id;
    a.levels.assign(kLevelCount, empty_list_level());
    for (const auto& child_node : el->children) {
      const XmlElement* lvl = child_node.element();
      if (lvl == nullptr || lvl->name != "w:lvl") continue;
      const std::int64_t ilvl = attr_int(*lvl, "w:ilvl").value_or(0);
      if (ilvl >= 0 && ilvl < static_cast<std::int64_t>(kLevelCount))
        a.levels[static_cast<std::size_t>(ilvl)] = read_numbering_level(ctx, *lvl);
    }
    if (const auto link = xml_child_val(*el, "w:numStyleLink")) links.push_back({a.id, std::string(*link)});
    if (const auto name = xml_child_val(*el, "w:name")) a.name = std::string(*name);
    a.nsid = hex8(xml_child_val(*el, "w:nsid"));
    a.tmpl = hex8(xml_child_val(*el, "w:tmpl"));
    if (const auto t = xml_child_val(*el, "w:multiLevelType"); t && (*t == "singleLevel" || *t == "hybridMultilevel"))
      a.multi_level_type = std::string(*t);
    out.abstracts.push_back(std::move(a));
  }

  seen = 0;
  for (const auto& node : root.children) {
    const XmlElement* el = node.element();
    if (el == nullptr || el->name != "w:num") continue;
    if (seen++ >= kMaxDefinitions) break;
    const auto id = attr_u32(*el, "w:numId");
    const auto abstract_id = child_val_u32(*el, "w:abstractNumId");
    if (!id || !abstract_id) continue;
    doc::Num n;
    n.id = *id;
    n.abstractId = *abstract_id;
    std::size_t overrides = 0;
    for (const auto& child_node : el->children) {
      const XmlElement* ov = child_node.element();
      if (ov == nullptr || ov->name != "w:lvlOverride") continue;
      if (overrides++ >= kMaxOverrides) break;
      const auto level = static_cast<std::uint8_t>(std::clamp<std::int64_t>(attr_int(*ov, "w:ilvl").value_or(0), 0, 8));
      const XmlElement* lvl = xml_child(*ov, "w:lvl");
      if (const auto start = child_val_u32(*ov, "w:startOverride")) {
        n.startOverrides.emplace_back(level, *start);
      } else if (lvl != nullptr) {
        if (const auto s = child_val_u32(*lvl, "w:start")) n.startOverrides.emplace_back(level, *s);
      }
      if (lvl != nullptr) n.levelOverrides.emplace_back(level, read_numbering_level(ctx, *lvl));
    }
    out.nums.push_back(std::move(n));
  }

  for (const auto& link : links) {
    const std::string style_id = map_style_id(ctx, link.style);
    const auto style = std::find_if(styles.styles.begin(), styles.styles.end(),
                                    [&](const doc::Style& s) { return s.id == style_id; });
    if (style == styles.styles.end() || !style->para.numbering) continue;
    const std::uint32_t num_id = style->para.numbering->num;
    const auto num = std::find_if(out.nums.begin(), out.nums.end(), [&](const doc::Num& n) { return n.id == num_id; });
    if (num == out.nums.end() || num->abstractId == link.abstract_id) continue;
    const std::uint32_t source_id = num->abstractId;
    const auto source = std::find_if(out.abstracts.begin(), out.abstracts.end(),
                                     [&](const doc::AbstractNum& a) { return a.id == source_id; });
    const auto target = std::find_if(out.abstracts.begin(), out.abstracts.end(),
                                     [&](const doc::AbstractNum& a) { return a.id == link.abstract_id; });
    if (source == out.abstracts.end() || target == out.abstracts.end()) continue;
    target->levels = source->levels;
  }
  return out;
}

std::expected<std::optional<doc::Numbering>, DocxError> read_numbering_part(const PartMap& parts,
                                                                            std::string_view part,
                                                                            const DocxReadContext& ctx,
                                                                            const doc::StyleSheet& styles) {
  auto root = read_xml_part(parts, part);
  if (!root) return std::unexpected(std::move(root.error()));
  if (!*root) return std::optional<doc::Numbering>{};
  return std::optional<doc::Numbering>(read_numbering_xml(ctx, **root, styles));
}

}  // namespace inkwright::docx
