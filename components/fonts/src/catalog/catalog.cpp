// The catalog build, the process-wide catalog, change announcements and face
// data registration.
#include "fonts/catalog.h"

#include <algorithm>

#include "base/ascii.h"
#include "base/unicode.h"
#include "catalog/sfnt.h"
#include "fonts/builtin.h"
#include "fonts/scan.h"

namespace inkwright::fonts {

FontCatalog::FontCatalog(std::vector<std::filesystem::path> dirs, std::vector<FaceHandle> built_in)
    : system_dirs(std::move(dirs)), faces(std::move(built_in)) {}

std::vector<FaceHandle> FontCatalog::face_list() const {
  std::shared_lock lock(faces_mutex);
  return faces;
}

std::size_t FontCatalog::face_count() const {
  std::shared_lock lock(faces_mutex);
  return faces.size();
}

std::vector<SystemFaceEntry> FontCatalog::system_entries() {
  ensure_system_index(*this);
  std::shared_lock lock(system_index_mutex);
  return system_index;
}

namespace {

void add_faces_of(const FontData& data, std::uint32_t first, std::uint32_t last,
                  std::vector<FaceHandle>& out) {
  for (const auto& record : data_face_records(data, first, last))
    if (auto face = make_face_from_record(data, record)) out.push_back(std::move(face));
}

}  // namespace

std::unique_ptr<FontCatalog> build_catalog(std::vector<std::filesystem::path> dirs) {
  std::vector<FaceHandle> faces;
  for (const auto& source : compiled_in_faces()) {
    const FontData data = FontData::from_static(source.data);
    add_faces_of(data, 0, count_faces(source.data), faces);
  }
  for (const EmbeddedFace* source : embedded_catalog_order()) {
    const FontData data = FontData::from_static(source->data);
    const std::uint32_t count = count_faces(source->data);
    if (source->collection_index) {
      if (*source->collection_index < count)
        add_faces_of(data, *source->collection_index, *source->collection_index + 1, faces);
    } else {
      add_faces_of(data, 0, count, faces);
    }
  }
  return std::make_unique<FontCatalog>(std::move(dirs), std::move(faces));
}

FontCatalog& font_catalog() {
  static const std::unique_ptr<FontCatalog> catalog = build_catalog(system_font_dirs());
  return *catalog;
}

void note_catalog_changed(FontCatalog& catalog) {
  {
    std::unique_lock lock(catalog.fallback_cache_mutex);
    catalog.fallback_cache.entries.clear();
  }
  catalog.generation.fetch_add(1);
}

bool face_matches_family(const FontFace& face, std::string_view name) {
  return base::ascii_iequals(face.family, name) || base::ascii_iequals(face.legacy_family, name) ||
         (face.full_name && base::ascii_iequals(*face.full_name, name)) ||
         (face.postscript_name && base::ascii_iequals(*face.postscript_name, name));
}

std::size_t register_face_data(FontCatalog& catalog, std::vector<FontBlob> blobs) {
  std::vector<FaceHandle> made;
  for (FontBlob& blob : blobs) {
    const FontData data = FontData::from_bytes(std::move(blob.data));
    std::optional<std::string> hint;
    if (blob.family_hint) {
      const std::string_view trimmed = base::trim_white_space(*blob.family_hint);
      std::size_t end = 0;
      for (int n = 0; n < 128 && end < trimmed.size(); ++n)
        end = base::next_char_boundary(trimmed, end);
      if (end > 0) hint = std::string(trimmed.substr(0, end));
    }
    for (const auto& record : data_face_records(data, 0, count_faces(data.bytes()))) {
      auto face = make_face_from_record(data, record);
      if (!face) continue;
      if (hint && !face_matches_family(*face, *hint) &&
          std::none_of(face->localized_names.begin(), face->localized_names.end(),
                       [&](const LocalizedName& n) { return base::ascii_iequals(n.name, *hint); })) {
        face->family = *hint;
        face->legacy_family = *hint;
      }
      made.push_back(std::move(face));
    }
  }
  std::size_t appended = 0;
  std::unique_lock lock(catalog.faces_mutex);
  for (auto& face : made) {
    const bool known = std::any_of(catalog.faces.begin(), catalog.faces.end(), [&](const FaceHandle& f) {
      return base::ascii_iequals(f->family, face->family) && base::ascii_iequals(f->style, face->style);
    });
    if (known) continue;
    catalog.faces.push_back(std::move(face));
    ++appended;
  }
  return appended;
}

}  // namespace inkwright::fonts
