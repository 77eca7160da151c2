// The style sheet: STD records, and their conversion into model styles.
#include <algorithm>
#include <cctype>

#include "internal.h"

namespace inkwright::docbin::detail {

std::expected<std::vector<StyleRecord>, DocError> read_style_records(View table,
                                                                    std::pair<std::uint32_t, std::uint32_t> fc_lcb) {
  std::vector<StyleRecord> out;
  if (fc_lcb.second == 0) return out;
  const auto stsh = slice(table, fc_lcb.first, fc_lcb.second);
  if (!stsh) return std::unexpected(DocError{DocError::Kind::Malformed, "style sheet outside the Table stream"});
  const View s = *stsh;
  const std::size_t cb_stshi = u16_at(s, 0);
  const auto stshi = slice(s, 2, cb_stshi);
  if (!stshi || cb_stshi < 4) return out;
  const std::size_t cstd = std::min<std::size_t>(u16_at(*stshi, 0), 4095);
  const std::size_t cb_base = u16_at(*stshi, 2);
  std::size_t pos = 2 + cb_stshi;
  for (std::size_t i = 0; i < cstd; ++i) {
    StyleRecord rec;
    if (pos + 2 > s.size()) break;
    const std::size_t cb = u16_at(s, pos);
    const auto std_bytes = slice(s, pos + 2, cb);
    pos += 2 + cb;
    if (!std_bytes) {
      out.push_back(std::move(rec));
      break;
    }
    const View d = *std_bytes;
    if (cb == 0 || cb_base < 10 || d.size() < cb_base) {
      out.push_back(std::move(rec));
      continue;
    }
    rec.empty = false;
    rec.sti = u16_at(d, 0) & 0x0FFF;
    rec.kind = static_cast<std::uint8_t>(u16_at(d, 2) & 0x0F);
    rec.base = static_cast<std::uint16_t>(u16_at(d, 2) >> 4);
    const std::size_t cupx = u16_at(d, 4) & 0x0F;
    rec.next = static_cast<std::uint16_t>(u16_at(d, 4) >> 4);
    std::size_t at = cb_base;
    const std::size_t cch = u16_at(d, at);
    rec.name = decode_utf16_until_nul(utf16_units(slice(d, at + 2, 2 * cch).value_or(View{}), cch));
    at += 2 + 2 * cch + 2;
    for (std::size_t u = 0; u < cupx; ++u) {
      if (at % 2 != 0) ++at;
      if (at + 2 > d.size()) break;
      const std::size_t cbupx = u16_at(d, at);
      const auto upx = slice(d, at + 2, cbupx);
      if (!upx) break;
      if (rec.kind == 1 && u == 0) {
        if (upx->size() >= 2) rec.papx.assign(upx->begin() + 2, upx->end());
      } else if ((rec.kind == 1 && u == 1) || (rec.kind == 2 && u == 0)) {
        rec.chpx.assign(upx->begin(), upx->end());
      }
      at += 2 + cbupx;
    }
    out.push_back(std::move(rec));
  }
  return out;
}

std::string style_id_for_name(std::string_view name) {
  std::string id;
  for (char c : name) {
    if (std::isalnum(static_cast<unsigned char>(c)) || (static_cast<unsigned char>(c) >= 0x80)) id.push_back(c);
  }
  if (id.empty()) id = "Style";
  return id;
}

doc::StyleSheet convert_styles(const std::vector<StyleRecord>& records, const FontNames& fonts) {
  doc::StyleSheet sheet;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const StyleRecord& r = records[i];
    if (r.empty || r.name.empty() || r.kind < 1 || r.kind > 3) continue;
    doc::Style style;
    style.name = r.name;
    style.id = style_id_for_name(r.name);
    style.kind = r.kind == 2 ? doc::StyleKind::Character : r.kind == 3 ? doc::StyleKind::Table : doc::StyleKind::Paragraph;
    if (r.base < records.size() && r.base != i && !records[r.base].empty && !records[r.base].name.empty()) {
      style.basedOn = style_id_for_name(records[r.base].name);
    }
    if (r.next < records.size() && !records[r.next].empty && !records[r.next].name.empty()) {
      style.next = style_id_for_name(records[r.next].name);
    }
    for (const Sprm& s : walk_grpprl(r.papx)) {
      if (s.sgc() == 1) apply_para_sprm(style.para, s);
    }
    apply_chp_grpprl(style.chr, r.chpx, fonts);
    style.builtin = r.sti < 0x0FFE;
    style.default_ = i == 0 || (r.kind == 2 && r.sti == 65);
    if (std::any_of(sheet.styles.begin(), sheet.styles.end(), [&](const doc::Style& s) { return s.id == style.id; })) continue;
    sheet.styles.push_back(std::move(style));
  }
  // The document's default font: the Normal style's, else the first font.
  if (!records.empty() && !records[0].empty) {
    doc::CharProps normal;
    apply_chp_grpprl(normal, records[0].chpx, fonts);
    if (normal.font) sheet.defaultChr.font = normal.font;
  }
  if (!sheet.defaultChr.font && !fonts.empty() && !fonts[0].empty()) sheet.defaultChr.font = fonts[0];
  sheet.defaultChr.size = 10.0f;
  return sheet;
}

}  // namespace inkwright::docbin::detail
