// Face lookup by family and style, variable instances made on request, and the
// preview faces of the interface's font lists.
#include <algorithm>
#include <charconv>
#include <cmath>

#include "base/ascii.h"
#include "base/unicode.h"
#include "catalog/sfnt.h"
#include "fonts/catalog.h"
#include "fonts/scan.h"

namespace inkwright::fonts {

namespace {

// Letters and digits only, lower-cased: "Semi Bold", "semi-bold" and
// "SEMIBOLD" share one key.
std::string style_key(std::string_view style) {
  std::string out;
  std::size_t i = 0;
  while (i < style.size()) {
    const auto ch = base::decode_utf8(style, i);
    i += ch.length;
    const char32_t c = ch.code_point;
    const bool ascii_alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    const bool keep = ascii_alnum || (c > 0xA9 && base::is_alphabetic(c)) || (c > 0xB1 && base::is_numeric(c));
    if (keep) out += base::lower_of(c);
  }
  return out;
}

float style_regularness(std::string_view style) {
  const std::string key = style_key(style);
  if (key == "book" || key == "roman" || key == "normal" || key == "regular") return -1;
  return std::fabs(weight_from_style(style) - 400) + (style_is_italic(style) ? 1000.f : 0.f);
}

FaceHandle find_plain(FontCatalog& catalog, std::string_view family, std::string_view style) {
  std::shared_lock lock(catalog.faces_mutex);
  std::vector<const FaceHandle*> candidates;
  for (const auto& f : catalog.faces)
    if (base::ascii_iequals(f->family, family)) candidates.push_back(&f);
  if (candidates.empty())
    for (const auto& f : catalog.faces)
      if (base::ascii_iequals(f->legacy_family, family)) candidates.push_back(&f);
  if (candidates.empty()) {
    for (const auto& f : catalog.faces)
      if (f->full_name && base::ascii_iequals(*f->full_name, family)) return f;
    for (const auto& f : catalog.faces)
      if (f->postscript_name && base::ascii_iequals(*f->postscript_name, family)) return f;
    return nullptr;
  }
  const std::string key = style_key(style);
  for (const auto* f : candidates)
    if (style_key((*f)->style) == key) return *f;
  const float wanted = weight_from_style(style);
  const bool italic = style_is_italic(style);
  const FaceHandle* best = nullptr;
  float best_score = 0;
  for (const auto* f : candidates) {
    const float score = std::fabs((*f)->weight - wanted) + ((*f)->italic != italic ? 1000.f : 0.f);
    if (!best || score < best_score) {
      best = f;
      best_score = score;
    }
  }
  return *best;
}

std::optional<float> parse_float(std::string_view text) {
  float value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

}  // namespace

FaceHandle find_face(FontCatalog& catalog, std::string_view family, std::string_view style) {
  const std::size_t brace = style.find('{');
  if (brace == std::string_view::npos) return find_plain(catalog, family, style);
  {
    std::shared_lock lock(catalog.faces_mutex);
    for (const auto& f : catalog.faces)
      if (face_matches_family(*f, family) && f->style == style) return f;
  }
  const FaceHandle base_face = find_face(catalog, family, base::trim_white_space(style.substr(0, brace)));
  if (!base_face) return nullptr;
  const auto font = detail::Sfnt::open(base_face->data.bytes(), base_face->index);
  const auto fvar = font ? font->table(detail::tag32("fvar")) : std::nullopt;
  const auto axes = fvar ? detail::read_fvar(*fvar) : std::nullopt;
  if (!axes || axes->axes.empty()) return base_face;

  std::string_view settings = style.substr(brace + 1);
  while (!settings.empty() && settings.back() == '}') settings.remove_suffix(1);
  std::vector<AxisValue> variation = base_face->variation;
  std::size_t start = 0;
  while (start <= settings.size()) {
    const std::size_t comma = std::min(settings.find(',', start), settings.size());
    const std::string_view item = settings.substr(start, comma - start);
    const std::size_t colon = item.find(':');
    if (colon == std::string_view::npos) return nullptr;
    const std::string_view tag = base::trim_white_space(item.substr(0, colon));
    const auto value = parse_float(base::trim_white_space(item.substr(colon + 1)));
    if (tag.size() != 4 || !value) return nullptr;
    const Tag t{tag[0], tag[1], tag[2], tag[3]};
    const auto it = std::find_if(variation.begin(), variation.end(), [&](const AxisValue& v) { return v.tag == t; });
    if (it != variation.end()) it->value = *value;
    else variation.push_back({t, *value});
    start = comma + 1;
  }
  auto made = make_face(base_face->data, base_face->index, base_face->family, std::string(style),
                        base_face->legacy_family, std::move(variation));
  if (!made) return nullptr;
  made->localized_names = base_face->localized_names;
  FaceHandle handle = std::move(made);
  std::unique_lock lock(catalog.faces_mutex);
  catalog.faces.push_back(handle);
  return handle;
}

std::optional<std::string> canonical_family_name(FontCatalog& catalog, std::string_view name) {
  {
    std::shared_lock lock(catalog.faces_mutex);
    for (const auto& f : catalog.faces)
      for (const auto& l : f->localized_names)
        if (base::ascii_iequals(l.name, name)) return l.family;
  }
  std::shared_lock lock(catalog.system_index_mutex);
  for (const auto& e : catalog.system_index)
    for (const auto& l : e.localized_names)
      if (base::ascii_iequals(l.name, name)) return l.family;
  return std::nullopt;
}

FaceHandle load_preview_face(FontCatalog& catalog, std::string_view family) {
  ensure_system_index(catalog);
  std::filesystem::path path;
  std::string chosen_family, chosen_style;
  {
    std::shared_lock lock(catalog.system_index_mutex);
    std::vector<const SystemFaceEntry*> candidates;
    for (const auto& e : catalog.system_index)
      if (base::ascii_iequals(e.family, family)) candidates.push_back(&e);
    if (candidates.empty())
      for (const auto& e : catalog.system_index)
        if (base::ascii_iequals(e.legacy_family, family)) candidates.push_back(&e);
    if (candidates.empty()) return nullptr;
    const SystemFaceEntry* best = candidates.front();
    float best_rank = style_regularness(best->style);
    for (const auto* e : candidates) {
      const float rank = style_regularness(e->style);
      if (rank < best_rank) {
        best = e;
        best_rank = rank;
      }
    }
    path = best->path;
    chosen_family = best->family;
    chosen_style = best->style;
  }
  auto bytes = read_font_file(path);
  if (!bytes) return nullptr;
  const FontData data = FontData::from_bytes(std::move(*bytes));
  for (const auto& r : data_face_records(data, 0, count_faces(data.bytes())))
    if (base::ascii_iequals(r.family, chosen_family) && base::ascii_iequals(r.style, chosen_style))
      return make_face_from_record(data, r);
  return nullptr;
}

FaceHandle preview_face(FontCatalog& catalog, std::string_view family) {
  if (auto f = find_face(catalog, family, "Regular")) return f;
  auto alias = canonical_family_name(catalog, family);
  if (alias && base::ascii_iequals(*alias, family)) alias.reset();
  if (alias)
    if (auto f = find_face(catalog, *alias, "Regular")) return f;
  if (auto f = load_preview_face(catalog, family)) return f;
  if (alias) return load_preview_face(catalog, *alias);
  return nullptr;
}

}  // namespace inkwright::fonts
