// Pictures stored in the Data stream, and the summary-information properties.
#include <algorithm>
#include <cstdio>
#include <ctime>

#include "internal.h"

namespace inkwright::docbin::detail {

namespace {

struct Blip {
  View bytes;
  std::string ext;
  bool dib = false;
};

// A blip record's picture bytes: past the one or two 16-byte ids and the tag.
std::optional<Blip> blip_of(std::uint16_t type, std::uint16_t instance, View body) {
  std::size_t skip = 0;
  Blip b;
  switch (type) {
    case 0xF01D: case 0xF02A:
      b.ext = "jpeg";
      skip = (instance == 0x46B || instance == 0x6E3) ? 33 : 17;
      break;
    case 0xF01E:
      b.ext = "png";
      skip = instance == 0x6E1 ? 33 : 17;
      break;
    case 0xF01F:
      b.ext = "bmp";
      b.dib = true;
      skip = instance == 0x7A9 ? 33 : 17;
      break;
    case 0xF01A: case 0xF01B: {
      // Metafiles carry a 34-byte header after the ids; only uncompressed
      // ones can be kept as they are.
      b.ext = type == 0xF01A ? "emf" : "wmf";
      const std::size_t ids = (instance == 0x3D5 || instance == 0x217) ? 32 : 16;
      if (body.size() <= ids + 34 || body[ids + 32] != 0xFE) return std::nullopt;
      b.bytes = body.subspan(ids + 34);
      return b;
    }
    case 0xF029:
      b.ext = "tiff";
      skip = instance == 0x6E5 ? 33 : 17;
      break;
    default:
      return std::nullopt;
  }
  if (body.size() <= skip) return std::nullopt;
  b.bytes = body.subspan(skip);
  return b;
}

// The first picture among OfficeArt records, looking into containers and
// blip-store entries; `depth` bounds the nesting.
std::optional<Blip> find_blip(View records, int depth) {
  std::size_t pos = 0;
  while (records.size() - pos >= 8) {
    const std::uint16_t ver_inst = u16_at(records, pos);
    const std::uint16_t type = u16_at(records, pos + 2);
    const std::uint32_t len = u32_at(records, pos + 4);
    const auto body = slice(records, pos + 8, len);
    if (!body) return std::nullopt;
    if (auto b = blip_of(type, static_cast<std::uint16_t>(ver_inst >> 4), *body)) return b;
    if (depth > 0) {
      if ((ver_inst & 0x0F) == 0x0F) {
        if (auto b = find_blip(*body, depth - 1)) return b;
      } else if (type == 0xF007 && body->size() > 36) {
        const std::size_t name_len = (*body)[33];
        if (auto inner = slice(*body, 36 + name_len, body->size() - std::min<std::size_t>(body->size(), 36 + name_len))) {
          if (auto b = find_blip(*inner, depth - 1)) return b;
        }
      }
    }
    pos += 8 + len;
  }
  return std::nullopt;
}

}  // namespace

std::optional<PictureRef> picture_at(View data, std::uint32_t offset, MediaState& media) {
  if (!slice(data, offset, 0x44)) return std::nullopt;
  const std::uint32_t lcb = u32_at(data, offset);
  const std::uint16_t cb_header = u16_at(data, offset + 4);
  const auto whole = slice(data, offset, lcb);
  if (!whole || cb_header < 0x44 || cb_header > lcb) return std::nullopt;
  const View picf = *whole;
  std::size_t rest = cb_header;
  if (i16_at(picf, 6) == 0x66) rest += 1 + u8_at(picf, cb_header);
  if (rest > picf.size()) return std::nullopt;
  auto blip = find_blip(picf.subspan(rest), 4);
  if (!blip) return std::nullopt;
  Bytes bytes;
  if (blip->dib) {
    // A device-independent bitmap becomes a file by gaining its 14-byte header.
    const std::uint64_t total = 14ull + blip->bytes.size();
    if (total > 0xFFFFFFFFull || blip->bytes.size() < 40) return std::nullopt;
    const std::uint32_t header = u32_at(blip->bytes, 0);
    const std::uint16_t bits = u16_at(blip->bytes, 14);
    std::uint32_t colours = u32_at(blip->bytes, 32);
    if (colours == 0 && bits <= 8) colours = 1u << bits;
    const std::uint64_t off_bits = 14ull + header + 4ull * std::min<std::uint32_t>(colours, 256);
    bytes = {'B', 'M'};
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(total >> (8 * i)));
    bytes.insert(bytes.end(), 4, 0);
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(off_bits >> (8 * i)));
  }
  if (blip->bytes.size() + bytes.size() > kMediaBudget - std::min(media.used, kMediaBudget)) return std::nullopt;
  bytes.insert(bytes.end(), blip->bytes.begin(), blip->bytes.end());
  auto name = store_media(media, std::move(bytes), blip->ext);
  if (!name) return std::nullopt;
  PictureRef ref;
  ref.name = *name;
  const float mx = static_cast<float>(u16_at(picf, 0x20)), my = static_cast<float>(u16_at(picf, 0x22));
  ref.w = static_cast<float>(i16_at(picf, 0x1C)) * (mx > 0 ? mx : 1000.0f) / 1000.0f / 20.0f;
  ref.h = static_cast<float>(i16_at(picf, 0x1E)) * (my > 0 ? my : 1000.0f) / 1000.0f / 20.0f;
  ref.w = std::clamp(ref.w, 0.0f, 1584.0f);
  ref.h = std::clamp(ref.h, 0.0f, 1584.0f);
  const float goal_w = static_cast<float>(std::max<int>(1, i16_at(picf, 0x1C)));
  const float goal_h = static_cast<float>(std::max<int>(1, i16_at(picf, 0x1E)));
  const float crops[4] = {static_cast<float>(i16_at(picf, 0x24)) / goal_w, static_cast<float>(i16_at(picf, 0x26)) / goal_h,
                          static_cast<float>(i16_at(picf, 0x28)) / goal_w, static_cast<float>(i16_at(picf, 0x2A)) / goal_h};
  for (int i = 0; i < 4; ++i) ref.crop[i] = std::clamp(crops[i], 0.0f, 0.99f);
  return ref;
}

std::optional<std::string> store_media(MediaState& media, Bytes bytes, std::string_view ext) {
  // Equal pictures are stored once; the hash keeps the search short however
  // many pictures a file holds.
  std::uint64_t hash = 1469598103934665603ull;
  for (std::uint8_t b : bytes) hash = (hash ^ b) * 1099511628211ull;
  const auto key = std::make_pair(static_cast<std::uint64_t>(bytes.size()), hash);
  const auto [first, last] = media.by_hash.equal_range(key);
  for (auto it = first; it != last; ++it) {
    const auto& [name, stored] = media.items[it->second];
    if (*stored == bytes) return name;
  }
  if (bytes.size() > kMediaBudget - std::min(media.used, kMediaBudget)) return std::nullopt;
  media.used += bytes.size();
  std::string name = "image" + std::to_string(media.next_index++) + "." + std::string(ext);
  media.by_hash.emplace(key, media.items.size());
  media.items.emplace_back(name, doc::SharedBytes(std::move(bytes)));
  return name;
}

void read_summary_info(const CompoundFile& file, doc::CoreProps& core) {
  const auto stream = file.read_stream("\x05SummaryInformation", 2 * 1024 * 1024);
  if (!stream || stream->size() < 48) return;
  const View s = *stream;
  if (u16_at(s, 0) != 0xFFFE || u32_at(s, 24) < 1) return;
  const std::uint32_t section = u32_at(s, 44);
  const auto sec = slice(s, section, 8);
  if (!sec) return;
  const View body = s.subspan(section);
  const std::size_t count = std::min<std::uint32_t>(u32_at(body, 4), 1000);
  std::uint16_t code_page = 1252;
  for (std::size_t i = 0; i < count; ++i) {
    if (u32_at(body, 8 + 8 * i) == 1 && u32_at(body, u32_at(body, 12 + 8 * i)) == 2) {
      code_page = u16_at(body, u32_at(body, 12 + 8 * i) + 4);
    }
  }
  for (std::size_t i = 0; i < count; ++i) {
    if (!slice(body, 8 + 8 * i, 8)) break;
    const std::uint32_t id = u32_at(body, 8 + 8 * i);
    const std::uint32_t off = u32_at(body, 12 + 8 * i);
    if (!slice(body, off, 8)) continue;
    const std::uint32_t type = u32_at(body, off);
    std::string text;
    if (type == 30) {
      const std::uint32_t cch = u32_at(body, off + 4);
      const auto bytes = slice(body, off + 8ull, cch);
      if (!bytes) continue;
      View v = *bytes;
      while (!v.empty() && v.back() == 0) v = v.first(v.size() - 1);
      text = code_page == 1200 ? decode_utf16_until_nul(utf16_units(v, v.size() / 2)) : decode_code_page(v, code_page);
    } else if (type == 64) {
      const std::uint64_t ft = static_cast<std::uint64_t>(u32_at(body, off + 4)) | (static_cast<std::uint64_t>(u32_at(body, off + 8)) << 32);
      if (ft < 116444736000000000ull) continue;
      const std::time_t t = static_cast<std::time_t>((ft - 116444736000000000ull) / 10000000ull);
      std::tm tm{};
      if (gmtime_r(&t, &tm) == nullptr) continue;
      char buf[32];
      std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
      text = buf;
    } else {
      continue;
    }
    switch (id) {
      case 2: core.title = text; break;
      case 3: core.subject = text; break;
      case 4: core.creator = text; break;
      case 5: core.keywords = text; break;
      case 6: core.description = text; break;
      case 8: core.lastModifiedBy = text; break;
      case 9: core.revision = static_cast<std::uint32_t>(std::strtoul(text.c_str(), nullptr, 10)); break;
      case 12: core.created = text; break;
      case 13: core.modified = text; break;
      default: break;
    }
  }
}

}  // namespace inkwright::docbin::detail
