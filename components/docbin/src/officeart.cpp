// OfficeArt drawings: the blip store and the shapes anchored in the text.
// Floating pictures become floating images; other drawn shapes are skipped.
#include <algorithm>
#include <map>

#include "internal.h"

namespace inkwright::docbin::detail {

namespace {

struct Record {
  std::uint16_t ver_inst = 0;
  std::uint16_t type = 0;
  View body;
  [[nodiscard]] bool container() const { return (ver_inst & 0x0F) == 0x0F; }
};

std::vector<Record> records_of(View bytes) {
  std::vector<Record> out;
  std::size_t pos = 0;
  while (bytes.size() - pos >= 8 && out.size() < 100000) {
    const std::uint32_t len = u32_at(bytes, pos + 4);
    const auto body = slice(bytes, pos + 8, len);
    if (!body) break;
    out.push_back(Record{u16_at(bytes, pos), u16_at(bytes, pos + 2), *body});
    pos += 8 + len;
  }
  return out;
}

struct ShapeInfo {
  std::optional<std::uint32_t> pib;
  std::string description;
  bool flip_h = false, flip_v = false;
  float rotation = 0;
};

void collect_shapes(View bytes, int depth, std::map<std::uint32_t, ShapeInfo>& out) {
  if (depth > 16) return;
  for (const Record& r : records_of(bytes)) {
    if (r.type == 0xF004) {
      std::optional<std::uint32_t> spid;
      ShapeInfo info;
      for (const Record& child : records_of(r.body)) {
        if (child.type == 0xF00A && child.body.size() >= 8) {
          spid = u32_at(child.body, 0);
          const std::uint32_t flags = u32_at(child.body, 4);
          info.flip_h = (flags & 0x40) != 0;
          info.flip_v = (flags & 0x80) != 0;
        } else if (child.type == 0xF00B || child.type == 0xF121 || child.type == 0xF122) {
          const std::size_t count = child.ver_inst >> 4;
          const std::size_t complex_start = 6 * count;
          std::size_t complex_at = complex_start;
          for (std::size_t i = 0; i < count && 6 * i + 6 <= child.body.size(); ++i) {
            const std::uint16_t id = u16_at(child.body, 6 * i);
            const std::uint32_t value = u32_at(child.body, 6 * i + 2);
            const bool complex = (id & 0x8000) != 0;
            const std::uint16_t pid = id & 0x3FFF;
            if (pid == 0x0104 && (id & 0x4000)) info.pib = value;
            if (pid == 0x0004) info.rotation = static_cast<float>(static_cast<std::int32_t>(value)) / 65536.0f;
            if (complex) {
              if (pid == 0x0381) {
                if (auto text = slice(child.body, complex_at, value)) {
                  info.description = decode_utf16_until_nul(utf16_units(*text, 4096));
                }
              }
              complex_at += value;
            }
          }
        }
      }
      if (spid && !out.contains(*spid)) out.emplace(*spid, std::move(info));
      if (spid) continue;
    }
    if (r.container()) collect_shapes(r.body, depth + 1, out);
  }
}

struct Drawing {
  std::vector<View> blips;  ///< one per blip-store entry (empty when unreadable)
  std::map<std::uint32_t, ShapeInfo> main, header;
};

Drawing read_drawing_group(View table, View word_document, const Fib& fib) {
  Drawing d;
  if (fib.fc_lcb.size() < 102) return d;
  const auto content = slice(table, fib.fc_lcb[100], fib.fc_lcb[101]);
  if (!content) return d;
  // The drawing group container, then one labelled drawing per document.
  std::size_t pos = 0;
  if (content->size() >= 8 && u16_at(*content, 2) == 0xF000) {
    const std::uint32_t len = u32_at(*content, 4);
    if (auto dgg = slice(*content, 8, len)) {
      for (const Record& r : records_of(*dgg)) {
        if (r.type != 0xF001) continue;
        for (const Record& bse : records_of(r.body)) {
          View blip;
          if (bse.type == 0xF007 && bse.body.size() >= 36) {
            const std::size_t name_len = bse.body[33];
            const std::uint32_t size = u32_at(bse.body, 20);
            const std::uint32_t delay = u32_at(bse.body, 28);
            if (bse.body.size() > 36 + name_len) {
              blip = bse.body.subspan(36 + name_len);
            } else if (auto delayed = slice(word_document, delay, size)) {
              blip = *delayed;
            }
          }
          d.blips.push_back(blip);
        }
      }
      pos = 8 + len;
    }
  }
  while (pos < content->size()) {
    const std::uint8_t label = (*content)[pos];
    if (content->size() - pos < 9) break;
    const std::uint32_t len = u32_at(*content, pos + 5);
    const auto dg = slice(*content, pos + 1 + 8, len);
    if (!dg) break;
    collect_shapes(*dg, 0, label == 0 ? d.main : d.header);
    pos += 9 + len;
  }
  return d;
}

// The picture bytes and extension of one blip record.
std::optional<std::pair<View, std::string>> blip_bytes(View record) {
  if (record.size() < 8) return std::nullopt;
  const std::uint16_t type = u16_at(record, 2);
  const std::uint16_t inst = static_cast<std::uint16_t>(u16_at(record, 0) >> 4);
  const auto body = slice(record, 8, u32_at(record, 4));
  if (!body) return std::nullopt;
  auto two_ids = [&](std::uint16_t single) { return inst != single; };
  switch (type) {
    case 0xF01D: case 0xF02A: {
      const std::size_t skip = (inst == 0x46B || inst == 0x6E3) ? 33 : 17;
      if (body->size() <= skip) return std::nullopt;
      return std::pair{body->subspan(skip), std::string("jpeg")};
    }
    case 0xF01E: {
      const std::size_t skip = two_ids(0x6E0) ? 33 : 17;
      if (body->size() <= skip) return std::nullopt;
      return std::pair{body->subspan(skip), std::string("png")};
    }
    default:
      return std::nullopt;
  }
}

}  // namespace

std::vector<AnchoredObject> read_officeart_anchors(View table, View word_document, const Fib& fib, MediaState& media,
                                                   std::uint32_t header_start) {
  std::vector<AnchoredObject> out;
  const Drawing drawing = read_drawing_group(table, word_document, fib);
  auto read_plex = [&](std::size_t pair, const std::map<std::uint32_t, ShapeInfo>& shapes, std::uint32_t base) {
    for (const auto& [cp, fspa] : read_plc_entries(plex_bytes(table, fib.pair(pair)), 26)) {
      const std::uint32_t spid = u32_at(fspa, 0);
      const auto shape = shapes.find(spid);
      if (shape == shapes.end() || !shape->second.pib) continue;
      const std::uint32_t pib = *shape->second.pib;
      if (pib == 0 || pib > drawing.blips.size()) continue;
      const auto picture = blip_bytes(drawing.blips[pib - 1]);
      if (!picture) {
        if (media.warnings < 0xFFFFFFFFu) ++media.warnings;
        continue;
      }
      auto name = store_media(media, Bytes(picture->first.begin(), picture->first.end()), picture->second);
      if (!name) continue;
      doc::InlineObject::Image image;
      image.media = *name;
      const auto x0 = i32_at(fspa, 4), y0 = i32_at(fspa, 8), x1 = i32_at(fspa, 12), y1 = i32_at(fspa, 16);
      image.w = std::clamp(static_cast<float>(static_cast<std::int64_t>(x1) - x0) / 20.0f, 0.0f, 1584.0f);
      image.h = std::clamp(static_cast<float>(static_cast<std::int64_t>(y1) - y0) / 20.0f, 0.0f, 1584.0f);
      image.alt = shape->second.description;
      const std::uint16_t flags = u16_at(fspa, 20);
      const std::uint8_t wr = (flags >> 5) & 0x0F;
      image.float_.wrap = wr == 1 ? doc::WrapKind::TopAndBottom
                          : wr == 3 ? ((flags & 0x4000) ? doc::WrapKind::BehindText : doc::WrapKind::InFrontOfText)
                          : wr == 4 ? doc::WrapKind::Tight
                          : wr == 5 ? doc::WrapKind::Through
                                    : doc::WrapKind::Square;
      const std::uint8_t bx = (flags >> 1) & 3, by = (flags >> 3) & 3;
      image.float_.h_rel = bx == 0 ? doc::AnchorRel::Margin : bx == 1 ? doc::AnchorRel::Page : doc::AnchorRel::Column;
      image.float_.v_rel = by == 0 ? doc::AnchorRel::Margin : by == 1 ? doc::AnchorRel::Page : doc::AnchorRel::Paragraph;
      image.float_.x = std::clamp(static_cast<float>(x0) / 20.0f, -1584.0f, 1584.0f);
      image.float_.y = std::clamp(static_cast<float>(y0) / 20.0f, -1584.0f, 1584.0f);
      image.float_.flip_h = shape->second.flip_h;
      image.float_.flip_v = shape->second.flip_v;
      image.float_.rot = shape->second.rotation;
      out.push_back(AnchoredObject{sat_add(cp, base), doc::InlineObject(std::move(image))});
    }
  };
  if (fib.fc_lcb.size() >= 82) read_plex(40, drawing.main, 0);
  if (fib.fc_lcb.size() >= 84) read_plex(41, drawing.header, header_start);
  std::stable_sort(out.begin(), out.end(), [](const AnchoredObject& a, const AnchoredObject& b) { return a.cp < b.cp; });
  return out;
}

}  // namespace inkwright::docbin::detail
