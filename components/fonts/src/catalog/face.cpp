// Face records read from font data, and the face constructor.
#include "fonts/face.h"

#include <hb-ot.h>
#include <hb.h>

#include <algorithm>
#include <atomic>
#include <cmath>

#include "base/ascii.h"
#include "base/unicode.h"
#include "catalog/sfnt.h"
#include "catalog/shaping.h"

namespace inkwright::fonts {

using detail::be16;
using detail::be32;
using detail::Bytes;
using detail::tag32;

FontData FontData::from_static(std::span<const std::uint8_t> bytes) {
  FontData d;
  d.m_bytes = bytes;
  return d;
}

FontData FontData::from_bytes(std::vector<std::uint8_t> bytes) {
  FontData d;
  d.m_owner = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
  d.m_bytes = *d.m_owner;
  return d;
}

std::string FontFace::text() const { return "FontFace(" + family + " " + style + ")"; }

FaceId next_face_id() {
  static std::atomic<FaceId> counter{1};
  return counter.fetch_add(1, std::memory_order_relaxed);
}

ShapingData::~ShapingData() { hb_face_destroy(face); }

namespace {

Tag tag_of(std::uint32_t t) {
  return {static_cast<char>(t >> 24), static_cast<char>(t >> 16), static_cast<char>(t >> 8),
          static_cast<char>(t)};
}

bool contains(std::string_view hay, std::string_view needle) {
  return hay.find(needle) != std::string_view::npos;
}

std::vector<std::string_view> split_white_space(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t i = 0, start = std::string_view::npos;
  while (i <= text.size()) {
    const auto ch = base::decode_utf8(text, i);
    const bool space = ch.length == 0 || base::is_white_space(ch.code_point);
    if (space && start != std::string_view::npos) {
      words.push_back(text.substr(start, i - start));
      start = std::string_view::npos;
    } else if (!space && start == std::string_view::npos) {
      start = i;
    }
    if (ch.length == 0) break;
    i += ch.length;
  }
  return words;
}

std::string first_chars(std::string_view text, std::size_t count) {
  std::size_t i = 0;
  for (std::size_t n = 0; n < count && i < text.size(); ++n) i = base::next_char_boundary(text, i);
  return std::string(text.substr(0, i));
}

bool cmap_has_cjk(const detail::Sfnt& font) {
  const auto cmap = font.table(tag32("cmap"));
  if (!cmap) return false;
  const auto map = detail::CharMap::open(*cmap);
  return map && map->lookup(U'\u4E2D') != 0 && map->lookup(U'\u56FD') != 0 &&
         map->lookup(U'\u65E5') != 0;
}

bool is_cjk(const detail::Sfnt& font) {
  if (const auto os2 = font.table(tag32("OS/2")); os2 && os2->size() >= 82 && be16(*os2, 0) != 0) {
    const std::uint32_t pages = be32(*os2, 78);
    if (pages != 0) return (pages & 0x003E0000u) != 0;
  }
  return cmap_has_cjk(font);
}

void collect_localized(const std::vector<detail::NameEntry>& names, std::uint16_t id,
                       const std::string& english, std::vector<LocalizedName>& out, bool& full) {
  for (const auto& e : names) {
    if (full) return;
    if (e.name_id != id || !e.language) continue;
    if (!e.readable) return;
    std::string tag = *e.language;
    for (char& c : tag) c = base::ascii_lower(c);
    if (tag == "en" || tag.starts_with("en-")) continue;
    std::string text = first_chars(e.text, 128);
    if (text.empty() || base::ascii_iequals(text, english)) continue;
    const bool seen = std::any_of(out.begin(), out.end(), [&](const LocalizedName& n) {
      return n.language == tag && n.name == text;
    });
    if (seen) continue;
    if (out.size() >= 64) {
      full = true;
      return;
    }
    out.push_back({std::move(tag), std::move(text), english});
  }
}

}  // namespace

bool style_is_italic(std::string_view style) {
  const std::string lower = base::to_lower(style);
  return contains(lower, "italic") || contains(lower, "oblique") || lower == "it";
}

float weight_from_style(std::string_view style) {
  static constexpr std::pair<std::string_view, float> kWords[] = {
      {"extralight", 200}, {"ultralight", 200}, {"semibold", 600}, {"demibold", 600},
      {"extrabold", 800},  {"ultrabold", 800},  {"hairline", 100}, {"thin", 100},
      {"light", 300},      {"medium", 500},     {"bold", 700},     {"black", 900},
      {"heavy", 900}};
  const std::string lower = base::to_lower(style);
  for (const auto& [word, weight] : kWords)
    if (contains(lower, word)) return weight;
  return 400;
}

std::string instance_legacy_family(std::string_view family, std::string_view style) {
  std::string_view rest = style.substr(0, style.find('{'));
  rest = base::trim_white_space(rest);
  std::string out(family);
  for (const std::string_view word : split_white_space(rest)) {
    static constexpr std::string_view kDropped[] = {"bold", "italic", "normal", "oblique",
                                                    "regular"};
    if (std::any_of(std::begin(kDropped), std::end(kDropped),
                    [&](std::string_view d) { return base::ascii_iequals(word, d); }))
      continue;
    out += ' ';
    out += word;
  }
  return out;
}

bool font_is_cjk(std::span<const std::uint8_t> data, std::uint32_t index) {
  const auto font = detail::Sfnt::open(data, index);
  return font && is_cjk(*font);
}

std::vector<FaceRecord> read_face_records(std::span<const std::uint8_t> data, std::uint32_t index) {
  std::vector<FaceRecord> out;
  const auto font = detail::Sfnt::open(data, index);
  if (!font) return out;
  const auto name_table = font->table(tag32("name"));
  if (!name_table) return out;
  const auto names = detail::read_name_table(*name_table);
  auto family = detail::pick_name(names, {16, 1});
  if (!family) return out;
  const std::string style = detail::pick_name(names, {17, 2}).value_or("Regular");
  const auto name1 = detail::pick_name(names, {1});

  std::vector<LocalizedName> localized;
  bool full = false;
  const auto first16 = std::find_if(names.begin(), names.end(),
                                    [](const detail::NameEntry& e) { return e.name_id == 16; });
  const bool has16 = first16 != names.end() && first16->readable;
  collect_localized(names, 16, *family, localized, full);
  if (!has16) collect_localized(names, 1, *family, localized, full);
  else if (name1) collect_localized(names, 1, *name1, localized, full);
  const bool cjk = is_cjk(*font);

  if (const auto fvar_bytes = font->table(tag32("fvar"))) {
    if (const auto fvar = detail::read_fvar(*fvar_bytes)) {
      for (const auto& inst : fvar->instances) {
        if (!inst) continue;
        const auto inst_name = detail::pick_name(names, {inst->subfamily_id});
        if (!inst_name) continue;
        const bool dup = std::any_of(out.begin(), out.end(), [&](const FaceRecord& r) {
          return base::ascii_iequals(r.style, *inst_name);
        });
        if (dup) continue;
        FaceRecord r;
        r.family = *family;
        r.style = *inst_name;
        r.legacy_family = instance_legacy_family(*family, *inst_name);
        for (const auto& l : localized)
          if (base::ascii_iequals(l.family, *family)) r.localized_names.push_back(l);
        for (std::size_t a = 0; a < fvar->axes.size(); ++a)
          r.variation.push_back({tag_of(fvar->axes[a].tag), inst->coords[a]});
        r.index = index;
        r.cjk = cjk;
        out.push_back(std::move(r));
      }
    }
  }
  if (!out.empty()) return out;

  FaceRecord r;
  r.family = *family;
  r.style = style;
  r.legacy_family = name1 && !base::ascii_iequals(*name1, *family)
                        ? *name1
                        : instance_legacy_family(*family, style);
  r.localized_names = std::move(localized);
  r.full_name = detail::pick_name(names, {4});
  r.postscript_name = detail::pick_name(names, {6});
  r.index = index;
  r.cjk = cjk;
  out.push_back(std::move(r));
  return out;
}

std::uint32_t count_faces(std::span<const std::uint8_t> data) {
  if (data.size() < 12) return 0;
  if (detail::starts_with_tag(data, "ttcf")) {
    const std::uint64_t count = be32(data, 8);
    return 12 + 4 * count > data.size() ? 0 : static_cast<std::uint32_t>(count);
  }
  return detail::Sfnt::open(data, 0) ? 1 : 0;
}

std::vector<FaceRecord> data_face_records(const FontData& data, std::uint32_t first,
                                          std::uint32_t last) {
  std::vector<FaceRecord> out;
  for (std::uint32_t i = first; i < last; ++i) {
    auto records = read_face_records(data.bytes(), i);
    std::move(records.begin(), records.end(), std::back_inserter(out));
  }
  return out;
}

std::shared_ptr<FontFace> make_face(const FontData& data, std::uint32_t index, std::string family,
                                    std::string style, std::string legacy_family,
                                    std::vector<AxisValue> variation) {
  const auto font = detail::Sfnt::open(data.bytes(), index);
  if (!font) return nullptr;
  hb_blob_t* blob = hb_blob_create_or_fail(reinterpret_cast<const char*>(data.bytes().data()),
                                           static_cast<unsigned>(data.size()),
                                           HB_MEMORY_MODE_READONLY, nullptr, nullptr);
  if (!blob) return nullptr;
  hb_face_t* hb_face = hb_face_create(blob, index);
  hb_blob_destroy(blob);
  if (hb_face == hb_face_get_empty()) return nullptr;
  auto shaping = std::make_shared<ShapingData>();
  shaping->face = hb_face;
  shaping->data = data;

  auto face = std::make_shared<FontFace>();
  hb_font_t* hb_font = hb_font_create(hb_face);
  if (!variation.empty()) {
    std::vector<hb_variation_t> vars;
    for (const auto& v : variation)
      vars.push_back({HB_TAG(static_cast<std::uint8_t>(v.tag[0]), static_cast<std::uint8_t>(v.tag[1]),
                             static_cast<std::uint8_t>(v.tag[2]), static_cast<std::uint8_t>(v.tag[3])),
                      v.value});
    hb_font_set_variations(hb_font, vars.data(), static_cast<unsigned>(vars.size()));
    unsigned length = 0;
    const int* coords = hb_font_get_var_coords_normalized(hb_font, &length);
    const unsigned axes = hb_ot_var_get_axis_count(hb_face);
    std::vector<int> shaper(axes, 0);
    for (unsigned i = 0; i < length && i < axes; ++i) shaper[i] = coords[i];
    for (const int c : shaper) face->location.push_back(static_cast<float>(c) / 16384.0f);
    face->shaper_coords = std::move(shaper);
  }

  const auto head = font->table(tag32("head"));
  const auto os2 = font->table(tag32("OS/2"));
  const std::uint16_t upem = head ? be16(*head, 18) : 0;
  const std::uint16_t mac_style = head ? be16(*head, 44) : 0;
  hb_font_set_scale(hb_font, std::max<int>(upem, 1), std::max<int>(upem, 1));
  auto metric = [&](hb_ot_metrics_tag_t tag) -> std::optional<double> {
    hb_position_t pos = 0;
    if (!hb_ot_metrics_get_position(hb_font, tag, &pos)) return std::nullopt;
    return static_cast<double>(pos);
  };
  face->units_per_em = upem == 0 ? 1 : upem;
  face->ascent = metric(HB_OT_METRICS_TAG_HORIZONTAL_ASCENDER).value_or(0);
  face->descent = -metric(HB_OT_METRICS_TAG_HORIZONTAL_DESCENDER).value_or(0);
  const auto cap = metric(HB_OT_METRICS_TAG_CAP_HEIGHT);
  const auto x = metric(HB_OT_METRICS_TAG_X_HEIGHT);
  face->cap_height = cap && *cap > 0 ? *cap : 0.72 * face->ascent;
  face->x_height = x && *x > 0 ? *x : 0.5 * face->ascent;
  hb_font_destroy(hb_font);

  if (!variation.empty()) {
    const auto wght = std::find_if(variation.begin(), variation.end(),
                                   [](const AxisValue& v) { return v.tag == make_tag("wght"); });
    face->weight = wght != variation.end() ? wght->value : weight_from_style(style);
  } else {
    float weight = os2 && os2->size() >= 78 ? be16(*os2, 4) : ((mac_style & 1) ? 700.f : 400.f);
    if (weight < 600) {
      const auto words = split_white_space(legacy_family);
      if (!words.empty()) {
        std::string last(words.back());
        for (char& c : last) c = base::ascii_lower(c);
        if (last == "extrabold" || last == "ultrabold") weight = 800;
        else if (last == "black" || last == "heavy") weight = 900;
      }
    }
    face->weight = weight;
  }

  const auto ital = std::find_if(variation.begin(), variation.end(),
                                 [](const AxisValue& v) { return v.tag == make_tag("ital"); });
  const auto slnt = std::find_if(variation.begin(), variation.end(),
                                 [](const AxisValue& v) { return v.tag == make_tag("slnt"); });
  const bool attr_italic = os2 && os2->size() >= 64 ? (be16(*os2, 62) & 0x0201) != 0
                                                     : (mac_style & 2) != 0;
  if (ital != variation.end()) face->italic = ital->value >= 0.5f;
  else if (slnt != variation.end()) face->italic = std::fabs(slnt->value) > 0.1f;
  else face->italic = attr_italic || style_is_italic(style);

  face->id = next_face_id();
  if (variation.empty()) {
    if (const auto name_table = font->table(tag32("name"))) {
      const auto names = detail::read_name_table(*name_table);
      face->full_name = detail::pick_name(names, {4});
      face->postscript_name = detail::pick_name(names, {6});
    }
  }
  face->family = std::move(family);
  face->style = std::move(style);
  face->legacy_family = std::move(legacy_family);
  face->variation = std::move(variation);
  face->shaping_data = std::move(shaping);
  face->data = data;
  face->index = index;
  return face;
}

std::shared_ptr<FontFace> make_face_from_record(const FontData& data, const FaceRecord& record) {
  auto face = make_face(data, record.index, record.family, record.style, record.legacy_family,
                        record.variation);
  if (face) face->localized_names = record.localized_names;
  return face;
}

}  // namespace inkwright::fonts
