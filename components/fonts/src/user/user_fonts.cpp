// User fonts: file checks and names, registration, and the profile's font
// folder.
#include "fonts/user_fonts.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "base/ascii.h"
#include "base/log.h"
#include "base/platform.h"
#include "base/unicode.h"
#include "catalog/sfnt.h"
#include "fonts/builtin.h"
#include "fonts/folders.h"
#include "user/woff.h"

namespace inkwright::fonts {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kLog = "inkwright_fonts::fontdb::user";
constexpr std::size_t kMaxFacesPerFile = 256;

UserFontError error(UserFontError::Kind kind, std::string text = {}) {
  UserFontError e;
  e.kind = kind;
  e.text = std::move(text);
  return e;
}

std::string quote_name(std::string_view name) {
  std::string out = "\"";
  for (const char c : name) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
      out += buf;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

bool plain_container(std::span<const std::uint8_t> d) {
  return detail::starts_with_tag(d, "true") || detail::starts_with_tag(d, "typ1") ||
         detail::starts_with_tag(d, "OTTO") || detail::starts_with_tag(d, "ttcf") ||
         (d.size() >= 4 && d[0] == 0 && d[1] == 1 && d[2] == 0 && d[3] == 0);
}

bool name_taken(std::string_view name, const std::vector<UserFontRecord>& records) {
  return std::any_of(records.begin(), records.end(),
                     [&](const UserFontRecord& r) { return base::ascii_iequals(r.file_name, name); });
}

template <class Taken>
std::string first_free_name(std::string_view name, Taken taken) {
  const std::size_t dot = name.rfind('.');
  const std::string_view stem = dot == std::string_view::npos ? name : name.substr(0, dot);
  const std::string_view ext = dot == std::string_view::npos ? std::string_view{} : name.substr(dot + 1);
  for (int n = 2; n <= 9999; ++n) {
    std::string candidate = std::string(stem) + "-" + std::to_string(n) + "." + std::string(ext);
    if (!taken(candidate)) return candidate;
  }
  return std::string(stem) + "-x." + std::string(ext);
}

std::string extension_of(const fs::path& path) {
  const std::string name = path.filename().string();
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0) return {};
  std::string ext = name.substr(dot + 1);
  for (char& c : ext) c = base::ascii_lower(c);
  return ext;
}

void replace_record(FontCatalog& catalog, const UserFontRecord& record) {
  std::unique_lock lock(catalog.user_fonts_mutex);
  for (auto& r : catalog.user_fonts.records)
    if (r.face_ids == record.face_ids) {
      r.file_name = record.file_name;
      r.stored_path = record.stored_path;
      return;
    }
}

}  // namespace

std::string UserFontError::message() const {
  using K = Kind;
  switch (kind) {
    case K::Empty: return "the font file is empty";
    case K::TooLarge:
      return "the font file is too large (" + std::to_string((size + 1'048'575) / 1'048'576) +
             " MB; at most 50 MB)";
    case K::NotAFont: return "not a font file (TrueType, OpenType, TTC, WOFF or WOFF2)";
    case K::WebFont: return "the web font couldn't be read: " + text;
    case K::Unreadable: return "the font couldn't be read: " + text;
    case K::AlreadyAvailable: {
      std::string joined;
      for (const auto& n : names) joined += (joined.empty() ? "" : ", ") + n;
      return "already available: " + joined;
    }
    case K::TooMany: return "too many added fonts (at most 1000); remove some first";
    case K::NotAdded: return quote_name(text) + " isn't a font you added";
  }
  return {};
}

std::expected<std::vector<std::uint8_t>, UserFontError> prepare_font_data(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return std::unexpected(error(UserFontError::Kind::Empty));
  if (bytes.size() > kMaxUserFontBytes) {
    UserFontError e = error(UserFontError::Kind::TooLarge);
    e.size = bytes.size();
    return std::unexpected(e);
  }
  if (plain_container(bytes)) return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
  const bool woff1 = detail::starts_with_tag(bytes, "wOFF");
  if (woff1 || detail::starts_with_tag(bytes, "wOF2")) {
    auto plain = woff1 ? detail::decode_woff(bytes) : detail::decode_woff2(bytes);
    if (!plain) {
      if (plain.error().kind == detail::WoffFailure::Kind::Damaged)
        return std::unexpected(error(UserFontError::Kind::WebFont, "GenericError"));
      UserFontError e = error(UserFontError::Kind::TooLarge);
      e.size = plain.error().size;
      return std::unexpected(e);
    }
    if (!plain_container(*plain))
      return std::unexpected(error(UserFontError::Kind::WebFont, "it doesn't hold a TrueType or OpenType font"));
    return std::move(*plain);
  }
  return std::unexpected(error(UserFontError::Kind::NotAFont));
}

std::string user_font_file_name(std::string_view source_name, std::span<const std::uint8_t> data) {
  const std::size_t slash = source_name.find_last_of("/\\");
  std::string_view part = slash == std::string_view::npos ? source_name : source_name.substr(slash + 1);
  if (const std::size_t dot = part.rfind('.'); dot != std::string_view::npos) part = part.substr(0, dot);
  std::string stem;
  std::size_t i = 0;
  for (int n = 0; n < 64 && i < part.size(); ++n) {
    const auto ch = base::decode_utf8(part, i);
    i += ch.length;
    const char32_t c = ch.code_point;
    const bool ascii_alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    const bool keep = ch.valid && (ascii_alnum || c == ' ' || c == '-' || c == '_' ||
                                   (c > 0xA9 && base::is_alphabetic(c)) || (c > 0xB1 && base::is_numeric(c)));
    if (keep) base::append_utf8(stem, c);
    else stem += '_';
  }
  stem = std::string(base::trim_white_space(stem));
  if (stem.empty() || stem.front() == '-') stem = "font" + stem;
  const char* ext = detail::starts_with_tag(data, "ttcf") ? "ttc" : detail::starts_with_tag(data, "OTTO") ? "otf" : "ttf";
  return stem + "." + ext;
}

std::string unique_user_font_file_name(std::string_view name, const std::vector<UserFontRecord>& records) {
  if (!name_taken(name, records)) return std::string(name);
  return first_free_name(name, [&](const std::string& c) { return name_taken(c, records); });
}

std::expected<fs::path, std::error_code> store_user_font_file(const fs::path& folder, std::string_view name,
                                                              std::span<const std::uint8_t> data) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return std::unexpected(ec);
  auto exists = [&](std::string_view n) {
    std::error_code e;
    (void)fs::symlink_status(folder / fs::path(std::string(n)), e);
    return !e;
  };
  const std::string chosen = exists(name) ? first_free_name(name, exists) : std::string(name);
  const fs::path target = folder / chosen;
  const fs::path temp = folder / ("." + chosen + ".part");
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (out) out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    if (!out) return std::unexpected(std::make_error_code(std::errc::io_error));
  }
  fs::rename(temp, target, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(temp, ignored);
    return std::unexpected(ec);
  }
  return target;
}

bool is_font_file_path(const fs::path& path) {
  const std::string name = path.filename().string();
  if (name.empty() || name == "..") return false;
  const std::string ext = extension_of(path);
  return ext == "ttf" || ext == "otf" || ext == "ttc" || ext == "otc";
}

bool has_font_extension(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot + 1 == name.size()) return false;
  std::string ext(name.substr(dot + 1));
  for (char& c : ext) c = base::ascii_lower(c);
  return ext == "ttf" || ext == "otf" || ext == "ttc" || ext == "otc" || ext == "woff" || ext == "woff2";
}

std::vector<fs::path> user_font_files(const fs::path& folder) { return list_font_files(folder); }

std::vector<std::string> user_font_family_names(const UserFontRecord& record) {
  std::vector<std::string> out;
  for (const auto& [family, style] : record.faces)
    if (std::none_of(out.begin(), out.end(), [&](const std::string& f) { return base::ascii_iequals(f, family); }))
      out.push_back(family);
  return out;
}

std::expected<UserFontRecord, UserFontError> register_user_font_data(FontCatalog& catalog, std::string_view source_name,
                                                                     std::vector<std::uint8_t> data,
                                                                     std::optional<fs::path> stored_path) {
  using K = UserFontError::Kind;
  {
    std::shared_lock lock(catalog.user_fonts_mutex);
    if (catalog.user_fonts.records.size() >= kMaxUserFonts) return std::unexpected(error(K::TooMany));
  }
  if (data.size() < 12) return std::unexpected(error(K::Unreadable, "not a valid OpenType file"));
  std::uint32_t count = 0;
  if (detail::starts_with_tag(data, "ttcf")) {
    count = count_faces(data);
  } else {
    if (!detail::Sfnt::open(data, 0)) return std::unexpected(error(K::Unreadable, "not a valid OpenType file"));
    count = 1;
  }
  const std::string file_name = user_font_file_name(source_name, data);
  const FontData shared = FontData::from_bytes(std::move(data));
  const auto records = data_face_records(shared, 0, count);
  if (records.empty()) return std::unexpected(error(K::Unreadable, "no face with a family name"));
  if (records.size() > kMaxFacesPerFile)
    return std::unexpected(error(K::Unreadable, "more than " + std::to_string(kMaxFacesPerFile) + " faces"));

  std::vector<FaceHandle> made;
  for (const auto& r : records) {
    const std::string display = r.family + " " + r.style;
    auto face = make_face(shared, r.index, r.family, r.style, r.legacy_family, r.variation);
    if (!face) return std::unexpected(error(K::Unreadable, display + " doesn't parse"));
    const auto font = detail::Sfnt::open(face->data.bytes(), face->index);
    const auto cmap = font ? font->table(detail::tag32("cmap")) : std::nullopt;
    const auto map = cmap ? detail::CharMap::open(*cmap) : std::nullopt;
    bool maps = false;
    if (map)
      map->walk([&](char32_t, std::uint32_t glyph) {
        maps = glyph != 0;
        return !maps;
      });
    if (!maps) return std::unexpected(error(K::Unreadable, display + " maps no characters"));
    made.push_back(std::move(face));
  }

  UserFontRecord record;
  {
    std::unique_lock users(catalog.user_fonts_mutex);
    record.file_name = unique_user_font_file_name(file_name, catalog.user_fonts.records);
    std::vector<FaceHandle> kept;
    {
      std::unique_lock faces(catalog.faces_mutex);
      const std::size_t before = catalog.faces.size();
      for (const auto& f : made) {
        const bool known = std::any_of(catalog.faces.begin(), catalog.faces.begin() + static_cast<std::ptrdiff_t>(before),
                                       [&](const FaceHandle& c) {
                                         return base::ascii_iequals(c->family, f->family) &&
                                                base::ascii_iequals(c->style, f->style);
                                       });
        if (!known) kept.push_back(f);
      }
      catalog.faces.insert(catalog.faces.end(), kept.begin(), kept.end());
    }
    if (kept.empty()) {
      UserFontError e = error(K::AlreadyAvailable);
      for (const auto& f : made)
        if (e.names.empty() || e.names.back() != f->family) e.names.push_back(f->family);
      return std::unexpected(e);
    }
    for (const auto& f : kept) {
      record.faces.emplace_back(f->family, f->style);
      record.face_ids.push_back(f->id);
    }
    record.stored_path = std::move(stored_path);
    catalog.user_fonts.records.push_back(record);
  }
  note_catalog_changed(catalog);
  return record;
}

UserFontLoad load_user_fonts(FontCatalog& catalog, const fs::path& folder) {
  {
    std::unique_lock lock(catalog.user_fonts_mutex);
    catalog.user_fonts.folder = folder;
  }
  UserFontLoad result;
  auto paths = user_font_files(folder);
  std::sort(paths.begin(), paths.end());
  for (const auto& path : paths) {
    const std::string name = path.filename().string();
    auto outcome = [&]() -> std::expected<UserFontRecord, UserFontError> {
      std::error_code ec;
      const auto size = fs::file_size(path, ec);
      if (ec) return std::unexpected(error(UserFontError::Kind::Unreadable, ec.message()));
      if (size > kMaxUserFontBytes) {
        UserFontError e = error(UserFontError::Kind::TooLarge);
        e.size = size;
        return std::unexpected(e);
      }
      std::ifstream in(path, std::ios::binary);
      std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
      if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        return std::unexpected(error(UserFontError::Kind::Unreadable, "the file couldn't be read"));
      auto prepared = prepare_font_data(bytes);
      if (!prepared) return std::unexpected(prepared.error());
      return register_user_font_data(catalog, name, std::move(*prepared), path);
    }();
    if (outcome) {
      outcome->file_name = name;
      replace_record(catalog, *outcome);
      result.loaded.push_back(std::move(*outcome));
    } else {
      const std::string message = outcome.error().message();
      base::log_warn(kLog, "skipped the user font " + path.string() + ": " + message);
      result.skipped.emplace_back(name, message);
    }
  }
  return result;
}

std::expected<UserFontAdded, UserFontError> add_user_font(FontCatalog& catalog, std::string_view source_name,
                                                          std::span<const std::uint8_t> data) {
  auto prepared = prepare_font_data(data);
  if (!prepared) return std::unexpected(prepared.error());
  auto registered = register_user_font_data(catalog, source_name, *prepared, std::nullopt);
  if (!registered) return std::unexpected(registered.error());
  UserFontAdded added{std::move(*registered), std::nullopt};
  const auto folder = user_font_folder(catalog);
  if (folder) {
    auto stored = store_user_font_file(*folder, added.record.file_name, *prepared);
    if (stored) {
      added.record.file_name = stored->filename().string();
      added.record.stored_path = *stored;
    } else {
      const std::string why = stored.error().message();
      base::log_warn(kLog, "couldn't store the font " + std::string(source_name) + " in " + folder->string() + ": " + why);
      added.warning = "added for this session only: couldn't store it in " + folder->string() + ": " + why;
    }
  }
  replace_record(catalog, added.record);
  return added;
}

std::expected<std::vector<UserFontRecord>, UserFontError> remove_user_font(FontCatalog& catalog, std::string_view family) {
  std::vector<UserFontRecord> removed;
  {
    std::unique_lock users(catalog.user_fonts_mutex);
    std::vector<FaceId> ids;
    {
      std::shared_lock faces(catalog.faces_mutex);
      for (const auto& f : catalog.faces)
        if (face_matches_family(*f, family)) ids.push_back(f->id);
    }
    std::vector<UserFontRecord> kept;
    for (auto& r : catalog.user_fonts.records) {
      const bool by_name = std::any_of(r.faces.begin(), r.faces.end(),
                                       [&](const auto& p) { return base::ascii_iequals(p.first, family); });
      const bool by_id = std::any_of(r.face_ids.begin(), r.face_ids.end(), [&](FaceId id) {
        return std::find(ids.begin(), ids.end(), id) != ids.end();
      });
      (by_name || by_id ? removed : kept).push_back(std::move(r));
    }
    catalog.user_fonts.records = std::move(kept);
  }
  if (removed.empty()) return std::unexpected(error(UserFontError::Kind::NotAdded, std::string(family)));
  std::vector<FaceId> gone;
  for (const auto& r : removed) gone.insert(gone.end(), r.face_ids.begin(), r.face_ids.end());
  {
    std::unique_lock faces(catalog.faces_mutex);
    std::erase_if(catalog.faces, [&](const FaceHandle& f) {
      return std::find(gone.begin(), gone.end(), f->id) != gone.end();
    });
  }
  for (const auto& r : removed) {
    if (!r.stored_path) continue;
    std::error_code ec;
    fs::remove(*r.stored_path, ec);
    if (ec && ec != std::errc::no_such_file_or_directory)
      base::log_warn(kLog, "couldn't delete the font file " + r.stored_path->string() + ": " + ec.message());
  }
  note_catalog_changed(catalog);
  return removed;
}

std::optional<fs::path> user_font_folder(const FontCatalog& catalog) {
  std::shared_lock lock(catalog.user_fonts_mutex);
  return catalog.user_fonts.folder;
}

std::vector<UserFontRecord> user_font_records(const FontCatalog& catalog) {
  std::shared_lock lock(catalog.user_fonts_mutex);
  return catalog.user_fonts.records;
}

std::optional<fs::path> profile_font_folder() {
  const auto profile = base::profile_dir();
  if (!profile) return std::nullopt;
  return *profile / "fonts";
}

}  // namespace inkwright::fonts
