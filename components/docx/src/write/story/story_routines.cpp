#include "write/story/story_routines.h"

#include <cmath>

#include "docx/xml_writer.h"
#include "write/sdt/sdt_writer.h"

namespace inkwright::docx {

namespace {

const doc::Revision* revision_at(std::span<const doc::Revision> revisions, std::optional<std::uint32_t> index) {
  if (!index || *index >= revisions.size()) return nullptr;
  return &revisions[*index];
}

std::size_t utf8_length(char32_t c) {
  if (c < 0x80) return 1;
  if (c < 0x800) return 2;
  if (c < 0x10000) return 3;
  return 4;
}

void flush_text(std::string& out, std::string& pending, bool deleted) {
  if (pending.empty()) return;
  xml_write_text_element(out, deleted ? "w:delText" : "w:t", {{"xml:space", "preserve"}}, pending);
  pending.clear();
}

}  // namespace

std::vector<const doc::Row*> rows_with_cells(std::span<const doc::Row> rows) {
  std::vector<const doc::Row*> out;
  for (const doc::Row& row : rows)
    if (!row.cells.empty()) out.push_back(&row);
  return out;
}

std::vector<MarkRevisionElement> mark_revision_elements(std::span<const doc::Revision> revisions,
                                                       std::optional<std::uint32_t> ins,
                                                       std::optional<std::uint32_t> del) {
  std::vector<MarkRevisionElement> out;
  if (const doc::Revision* r = revision_at(revisions, ins); r && r->kind != doc::RevisionKind::Format)
    out.push_back({*ins, r->move_name ? "w:moveTo" : "w:ins"});
  if (const doc::Revision* r = revision_at(revisions, del); r && r->kind != doc::RevisionKind::Format)
    out.push_back({*del, r->move_name ? "w:moveFrom" : "w:del"});
  return out;
}

std::vector<std::pair<std::uint32_t, bool>> collect_move_revision_refs(std::span<const doc::Revision> revisions,
                                                                       std::optional<std::uint32_t> del,
                                                                       std::optional<std::uint32_t> ins) {
  std::vector<std::pair<std::uint32_t, bool>> out;
  if (const doc::Revision* r = revision_at(revisions, del); r && r->move_name) out.emplace_back(*del, false);
  if (const doc::Revision* r = revision_at(revisions, ins); r && r->move_name) out.emplace_back(*ins, true);
  return out;
}

std::vector<std::uint64_t> offsets_after_first_char(std::span<const std::uint64_t> offsets, char32_t first_char) {
  const std::uint64_t k = utf8_length(first_char);
  std::vector<std::uint64_t> out;
  for (std::uint64_t o : offsets)
    if (o >= k) out.push_back(o - k);
  return out;
}

std::vector<std::string_view> internal_rel_targets(std::span<const Relationship> rels) {
  std::vector<std::string_view> out;
  for (const Relationship& r : rels)
    if (!r.external) out.push_back(r.target);
  return out;
}

std::vector<std::size_t> smartart_top_level_indices(std::span<const doc::SmartArtItem> items, std::size_t start) {
  std::vector<std::size_t> out;
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i].level == 0) out.push_back(start + i);
  return out;
}

std::vector<std::size_t> smartart_root_child_indices(std::span<const std::optional<std::size_t>> parents,
                                                     std::size_t first, std::size_t end) {
  std::vector<std::size_t> out;
  for (std::size_t i = first; i < end && i < parents.size(); ++i)
    if (!parents[i] || *parents[i] == 0) out.push_back(i);
  return out;
}

std::vector<double> chart_axis_tick_values(double minimum, double maximum, double step, std::size_t count) {
  std::vector<double> out;
  // The caller bounds the count; this guards the loop against a runaway one.
  constexpr std::size_t kMaxTicks = 1 << 16;
  for (std::size_t i = 0; i <= count && i < kMaxTicks; ++i) {
    double v = minimum + static_cast<double>(i) * step;
    if (v <= maximum + 1e-9) out.push_back(v);
  }
  return out;
}

void write_run_text(std::string& out, std::string_view text, bool deleted) {
  std::string pending;
  std::size_t i = 0;
  while (i < text.size()) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\t') {
      flush_text(out, pending, deleted);
      xml_write_empty(out, "w:tab");
      ++i;
    } else if (c == '\n' || c == '\r') {
      flush_text(out, pending, deleted);
      xml_write_empty(out, "w:br");
      ++i;
    } else if (c < 0x20) {
      ++i;
    } else if (text.substr(i, 3) == "\xEF\xBF\xBC") {
      i += 3;
    } else {
      pending.push_back(text[i]);
      ++i;
    }
  }
  flush_text(out, pending, deleted);
}

std::optional<doc::WrapPolygon> wrap_polygon_from_outline(std::vector<std::pair<float, float>> outline) {
  constexpr std::size_t kMaxPoints = 1024;
  auto scaled = [](float v) {
    double s = std::round(static_cast<double>(v) * 21600.0);
    if (s < -86400.0) s = -86400.0;
    if (s > 86400.0) s = 86400.0;
    return static_cast<std::int32_t>(s);
  };
  doc::WrapPolygon polygon;
  for (const auto& [x, y] : outline) {
    if (polygon.points.size() >= kMaxPoints) break;
    if (!std::isfinite(x) || !std::isfinite(y)) continue;
    polygon.points.emplace_back(scaled(x), scaled(y));
  }
  if (polygon.points.size() <= 2) return std::nullopt;
  return polygon;
}

std::optional<std::size_t> find_extent_child(std::span<const XmlNode> children) {
  for (std::size_t i = 0; i < children.size(); ++i)
    if (const XmlElement* e = children[i].element(); e && e->name == "wp:extent") return i;
  return std::nullopt;
}

bool has_effect_extent_child(std::span<const XmlNode> children) {
  for (const XmlNode& n : children)
    if (const XmlElement* e = n.element(); e && e->name == "wp:effectExtent") return true;
  return false;
}

XmlElement xml_element_with_attrs(std::string_view name, XmlAttr first, XmlAttr second) {
  XmlElement e;
  e.name = std::string(name);
  e.attrs.push_back(std::move(first));
  e.attrs.push_back(std::move(second));
  return e;
}

std::optional<std::pair<std::size_t, std::size_t>> toc_block_range(const doc::BlockList& blocks) {
  return find_toc_range(blocks);
}

bool xml_is_graphic(std::string_view xml) {
  auto root = xml_parse(xml);
  if (!root) return false;
  if (root->name == "a:graphic" || root->name == "w:contentPart") return true;
  if (root->name != "mc:AlternateContent") return false;
  const XmlElement* choice = xml_child(*root, "mc:Choice");
  if (!choice) return false;
  const XmlElement* drawing = xml_child(*choice, "w:drawing");
  return drawing && xml_find_descendant(*drawing, "a:graphic") != nullptr;
}

}  // namespace inkwright::docx
