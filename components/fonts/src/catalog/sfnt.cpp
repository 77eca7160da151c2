// Bounds-checked OpenType table reading (directory, name, fvar, cmap).
#include "catalog/sfnt.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "base/unicode.h"

namespace inkwright::fonts::detail {

bool starts_with_tag(Bytes data, const char (&tag)[5]) {
  return data.size() >= 4 && std::memcmp(data.data(), tag, 4) == 0;
}

std::optional<Sfnt> Sfnt::open(Bytes data, std::uint32_t index) {
  if (data.size() < 12) return std::nullopt;
  std::size_t dir = 0;
  if (starts_with_tag(data, "ttcf")) {
    const std::uint32_t count = be32(data, 8);
    if (index >= count || 12 + std::size_t{4} * (index + 1) > data.size()) return std::nullopt;
    dir = be32(data, 12 + std::size_t{4} * index);
  } else if (index != 0) {
    return std::nullopt;
  }
  if (dir + 12 > data.size()) return std::nullopt;
  const std::uint32_t version = be32(data, dir);
  if (version != 0x00010000 && version != tag32("OTTO") && version != tag32("true") &&
      version != tag32("typ1"))
    return std::nullopt;
  Sfnt font;
  font.m_data = data;
  font.m_dir = dir;
  font.m_count = be16(data, dir + 4);
  if (dir + 12 + std::size_t{16} * font.m_count > data.size()) return std::nullopt;
  return font;
}

std::optional<Bytes> Sfnt::table(std::uint32_t tag) const {
  for (std::size_t i = 0; i < m_count; ++i) {
    const std::size_t rec = m_dir + 12 + 16 * i;
    if (be32(m_data, rec) != tag) continue;
    const std::size_t offset = be32(m_data, rec + 8);
    const std::size_t length = be32(m_data, rec + 12);
    if (offset > m_data.size() || length > m_data.size() - offset) return std::nullopt;
    return m_data.subspan(offset, length);
  }
  return std::nullopt;
}

namespace {

// Windows language ids of the names fonts commonly carry.
constexpr std::pair<std::uint16_t, std::string_view> kWindowsLanguages[] = {
    {0x0401, "ar-SA"}, {0x0402, "bg-BG"}, {0x0403, "ca-ES"}, {0x0404, "zh-TW"},
    {0x0405, "cs-CZ"}, {0x0406, "da-DK"}, {0x0407, "de-DE"}, {0x0408, "el-GR"},
    {0x0409, "en-US"}, {0x040A, "es-ES"}, {0x040B, "fi-FI"}, {0x040C, "fr-FR"},
    {0x040D, "he-IL"}, {0x040E, "hu-HU"}, {0x0410, "it-IT"}, {0x0411, "ja-JP"},
    {0x0412, "ko-KR"}, {0x0413, "nl-NL"}, {0x0414, "nb-NO"}, {0x0415, "pl-PL"},
    {0x0416, "pt-BR"}, {0x0418, "ro-RO"}, {0x0419, "ru-RU"}, {0x041A, "hr-HR"},
    {0x041B, "sk-SK"}, {0x041D, "sv-SE"}, {0x041E, "th-TH"}, {0x041F, "tr-TR"},
    {0x0420, "ur-PK"}, {0x0421, "id-ID"}, {0x0422, "uk-UA"}, {0x0424, "sl-SI"},
    {0x0425, "et-EE"}, {0x0426, "lv-LV"}, {0x0427, "lt-LT"}, {0x0429, "fa-IR"},
    {0x042A, "vi-VN"}, {0x0439, "hi-IN"}, {0x043E, "ms-MY"}, {0x0445, "bn-IN"},
    {0x0449, "ta-IN"}, {0x0804, "zh-CN"}, {0x0809, "en-GB"}, {0x080A, "es-MX"},
    {0x0816, "pt-PT"}, {0x0C04, "zh-HK"}, {0x0C09, "en-AU"}, {0x0C0A, "es-ES"},
    {0x1004, "zh-SG"}, {0x1009, "en-CA"}, {0x1404, "zh-MO"},
};
constexpr std::pair<std::uint16_t, std::string_view> kMacLanguages[] = {
    {0, "en"},  {1, "fr"},  {2, "de"},  {3, "it"},  {4, "nl"},  {5, "sv"},      {6, "es"},
    {7, "da"},  {8, "pt"},  {9, "no"},  {10, "he"}, {11, "ja"}, {12, "ar"},     {13, "fi"},
    {14, "el"}, {17, "tr"}, {19, "zh-Hant"},        {23, "ko"}, {32, "ru"},     {33, "zh-Hans"},
};

template <std::size_t N>
std::optional<std::string> find_language(const std::pair<std::uint16_t, std::string_view> (&table)[N],
                                         std::uint16_t id) {
  for (const auto& [key, tag] : table)
    if (key == id) return std::string(tag);
  return std::nullopt;
}

// Mac Roman above 0x7F.
constexpr std::array<char16_t, 128> kMacRoman = {
    0xC4, 0xC5, 0xC7, 0xC9, 0xD1, 0xD6, 0xDC, 0xE1, 0xE0, 0xE2, 0xE4, 0xE3, 0xE5, 0xE7, 0xE9,
    0xE8, 0xEA, 0xEB, 0xED, 0xEC, 0xEE, 0xEF, 0xF1, 0xF3, 0xF2, 0xF4, 0xF6, 0xF5, 0xFA, 0xF9,
    0xFB, 0xFC, 0x2020, 0xB0, 0xA2, 0xA3, 0xA7, 0x2022, 0xB6, 0xDF, 0xAE, 0xA9, 0x2122, 0xB4,
    0xA8, 0x2260, 0xC6, 0xD8, 0x221E, 0xB1, 0x2264, 0x2265, 0xA5, 0xB5, 0x2202, 0x2211, 0x220F,
    0x3C0, 0x222B, 0xAA, 0xBA, 0x3A9, 0xE6, 0xF8, 0xBF, 0xA1, 0xAC, 0x221A, 0x192, 0x2248,
    0x2206, 0xAB, 0xBB, 0x2026, 0xA0, 0xC0, 0xC3, 0xD5, 0x152, 0x153, 0x2013, 0x2014, 0x201C,
    0x201D, 0x2018, 0x2019, 0xF7, 0x25CA, 0xFF, 0x178, 0x2044, 0x20AC, 0x2039, 0x203A, 0xFB01,
    0xFB02, 0x2021, 0xB7, 0x201A, 0x201E, 0x2030, 0xC2, 0xCA, 0xC1, 0xCB, 0xC8, 0xCD, 0xCE,
    0xCF, 0xCC, 0xD3, 0xD4, 0xF8FF, 0xD2, 0xDA, 0xDB, 0xD9, 0x131, 0x2C6, 0x2DC, 0xAF, 0x2D8,
    0x2D9, 0x2DA, 0xB8, 0x2DD, 0x2DB, 0x2C7};

std::string decode_utf16be(Bytes b) {
  std::string out;
  for (std::size_t i = 0; i + 1 < b.size(); i += 2) {
    char32_t u = be16(b, i);
    if (u >= 0xD800 && u < 0xDC00 && i + 3 < b.size()) {
      const char32_t lo = be16(b, i + 2);
      if (lo >= 0xDC00 && lo < 0xE000) {
        u = 0x10000 + ((u - 0xD800) << 10) + (lo - 0xDC00);
        i += 2;
      }
    }
    base::append_utf8(out, u);
  }
  return out;
}

}  // namespace

std::vector<NameEntry> read_name_table(Bytes name) {
  std::vector<NameEntry> out;
  if (name.size() < 6) return out;
  const std::uint16_t count = be16(name, 2);
  const std::size_t storage = be16(name, 4);
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t rec = 6 + 12 * i;
    if (rec + 12 > name.size()) break;
    const std::uint16_t platform = be16(name, rec);
    const std::uint16_t encoding = be16(name, rec + 2);
    const std::uint16_t language = be16(name, rec + 4);
    NameEntry entry;
    entry.name_id = be16(name, rec + 6);
    const std::size_t length = be16(name, rec + 8);
    const std::size_t offset = storage + be16(name, rec + 10);
    const bool in_range = offset <= name.size() && length <= name.size() - offset;
    const Bytes text = in_range ? name.subspan(offset, length) : Bytes{};
    if (platform == 3) {
      entry.language = find_language(kWindowsLanguages, language);
      entry.readable = in_range && (encoding == 0 || encoding == 1 || encoding == 10);
      if (entry.readable) entry.text = decode_utf16be(text);
    } else if (platform == 0) {
      entry.readable = in_range;
      if (entry.readable) entry.text = decode_utf16be(text);
    } else if (platform == 1) {
      entry.language = find_language(kMacLanguages, language);
      entry.readable = in_range && encoding == 0;
      if (entry.readable)
        for (const std::uint8_t c : text)
          base::append_utf8(entry.text, c < 0x80 ? char32_t{c} : char32_t{kMacRoman[c - 0x80]});
    }
    out.push_back(std::move(entry));
  }
  return out;
}

std::optional<std::string> pick_name(const std::vector<NameEntry>& names,
                                     std::initializer_list<std::uint16_t> ids) {
  for (const std::uint16_t id : ids) {
    const NameEntry* chosen = nullptr;
    int rank = 4;
    for (const NameEntry& e : names) {
      if (e.name_id != id) continue;
      const int r = e.language == "en-US" ? 0 : e.language == "en" ? 1 : !e.language ? 2 : 3;
      if (r < rank) {
        rank = r;
        chosen = &e;
        if (r == 0) break;
      }
    }
    if (chosen && chosen->readable && !chosen->text.empty()) return chosen->text;
  }
  return std::nullopt;
}

std::optional<Fvar> read_fvar(Bytes fvar) {
  if (fvar.size() < 16) return std::nullopt;
  const std::size_t axes_offset = be16(fvar, 4);
  const std::size_t axis_count = be16(fvar, 8);
  const std::size_t axis_size = be16(fvar, 10);
  const std::size_t instance_count = be16(fvar, 12);
  const std::size_t instance_size = be16(fvar, 14);
  if (axis_size < 20 || axes_offset + axis_count * axis_size > fvar.size()) return std::nullopt;
  auto fixed = [&](std::size_t at) { return static_cast<float>(static_cast<std::int32_t>(be32(fvar, at))) / 65536.0f; };
  Fvar out;
  for (std::size_t a = 0; a < axis_count; ++a) {
    const std::size_t at = axes_offset + a * axis_size;
    out.axes.push_back({be32(fvar, at), fixed(at + 4), fixed(at + 8), fixed(at + 12)});
  }
  const std::size_t instances = axes_offset + axis_count * axis_size;
  for (std::size_t i = 0; i < instance_count; ++i) {
    const std::size_t at = instances + i * instance_size;
    if (instance_size < 4 + 4 * axis_count || at + instance_size > fvar.size()) {
      out.instances.emplace_back();
      continue;
    }
    FvarInstance inst;
    inst.subfamily_id = be16(fvar, at);
    for (std::size_t a = 0; a < axis_count; ++a) inst.coords.push_back(fixed(at + 4 + 4 * a));
    out.instances.emplace_back(std::move(inst));
  }
  return out;
}

std::optional<CharMap> CharMap::open(Bytes cmap) {
  if (cmap.size() < 4) return std::nullopt;
  const std::uint16_t count = be16(cmap, 2);
  // Full-repertoire maps first, then BMP maps.
  int best_rank = 100;
  Bytes best;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t rec = 4 + 8 * i;
    if (rec + 8 > cmap.size()) break;
    const std::uint16_t platform = be16(cmap, rec);
    const std::uint16_t encoding = be16(cmap, rec + 2);
    const std::size_t offset = be32(cmap, rec + 4);
    if (offset + 4 > cmap.size()) continue;
    const std::uint16_t format = be16(cmap, offset);
    if (format != 4 && format != 12 && format != 13 && format != 6 && format != 0) continue;
    int rank = 100;
    if (platform == 3 && encoding == 10) rank = 0;
    else if (platform == 0 && (encoding == 4 || encoding == 6)) rank = 1;
    else if (platform == 3 && encoding == 1) rank = 2;
    else if (platform == 0 && encoding <= 3) rank = 3;
    else if (platform == 3 && encoding == 0) rank = 4;
    if (rank < best_rank) {
      best_rank = rank;
      best = cmap.subspan(offset);
    }
  }
  if (best.empty()) return std::nullopt;
  CharMap m;
  m.m_sub = best;
  m.m_format = be16(best, 0);
  // Keep the subtable to its declared length.
  const std::size_t length = (m.m_format == 12 || m.m_format == 13) ? be32(best, 4) : be16(best, 2);
  if (length < m.m_sub.size()) m.m_sub = m.m_sub.first(length);
  return m;
}

std::uint32_t CharMap::lookup(char32_t cp) const {
  std::uint32_t found = 0;
  // Walking is linear; lookups are rare (coverage bitmaps answer the BMP).
  if (m_format == 12 || m_format == 13) {
    const std::uint32_t groups = be32(m_sub, 12);
    std::size_t lo = 0, hi = std::min<std::size_t>(groups, (m_sub.size() - std::min<std::size_t>(m_sub.size(), 16)) / 12);
    while (lo < hi) {
      const std::size_t mid = (lo + hi) / 2;
      const std::size_t at = 16 + 12 * mid;
      const std::uint32_t start = be32(m_sub, at), end = be32(m_sub, at + 4);
      if (cp < start) hi = mid;
      else if (cp > end) lo = mid + 1;
      else return m_format == 12 ? be32(m_sub, at + 8) + (cp - start) : be32(m_sub, at + 8);
    }
    return 0;
  }
  walk([&](char32_t c, std::uint32_t g) {
    if (c == cp) found = g;
    return c < cp;
  });
  return found;
}

void CharMap::walk(const std::function<bool(char32_t, std::uint32_t)>& visit) const {
  const Bytes s = m_sub;
  switch (m_format) {
    case 0:
      for (std::size_t c = 0; c < 256 && 6 + c < s.size(); ++c)
        if (!visit(static_cast<char32_t>(c), s[6 + c])) return;
      return;
    case 6: {
      const std::uint16_t first = be16(s, 6), count = be16(s, 8);
      for (std::size_t i = 0; i < count && 10 + 2 * i + 2 <= s.size(); ++i)
        if (!visit(static_cast<char32_t>(first + i), be16(s, 10 + 2 * i))) return;
      return;
    }
    case 4: {
      const std::size_t segs = be16(s, 6) / 2;
      const std::size_t ends = 14, starts = ends + 2 * segs + 2, deltas = starts + 2 * segs,
                        ranges = deltas + 2 * segs;
      if (ranges + 2 * segs > s.size()) return;
      // Segments of a damaged map may overlap; each code point is visited
      // once, which also bounds the walk.
      std::uint32_t next = 0;
      for (std::size_t i = 0; i < segs; ++i) {
        const std::uint32_t end = be16(s, ends + 2 * i);
        const std::uint32_t first = be16(s, starts + 2 * i);
        const std::uint32_t start = std::max(first, next);
        if (end + 1 > next) next = end + 1;
        const std::uint16_t delta = be16(s, deltas + 2 * i);
        const std::size_t range_at = ranges + 2 * i;
        const std::uint16_t range = be16(s, range_at);
        for (std::uint32_t c = start; c <= end && c != 0xFFFF; ++c) {
          std::uint32_t g = 0;
          if (range == 0) {
            g = static_cast<std::uint16_t>(c + delta);
          } else {
            // Glyph ids are indexed from the segment's own start, even where an
            // overlap with the previous segment skipped its first code points.
            const std::size_t at = range_at + range + 2 * (c - first);
            g = be16(s, at);
            if (g != 0) g = static_cast<std::uint16_t>(g + delta);
          }
          if (!visit(c, g)) return;
        }
      }
      return;
    }
    case 12:
    case 13: {
      const std::uint32_t groups = be32(s, 12);
      std::uint32_t next = 0;
      for (std::size_t i = 0; i < groups && 16 + 12 * i + 12 <= s.size(); ++i) {
        const std::size_t at = 16 + 12 * i;
        const std::uint32_t first = be32(s, at);
        const std::uint32_t start = std::max(first, next);
        const std::uint32_t end = std::min<std::uint32_t>(be32(s, at + 4), 0x10FFFF);
        if (start > end) continue;
        next = end + 1;
        const std::uint32_t glyph = be32(s, at + 8);
        for (std::uint32_t c = start; c <= end; ++c)
          if (!visit(c, m_format == 12 ? glyph + (c - first) : glyph)) return;
      }
      return;
    }
    default:
      return;
  }
}

}  // namespace inkwright::fonts::detail
