// The system font scan: folders walked once, faces indexed from their name,
// OS/2 and fvar tables without loading the files.
#include "fonts/scan.h"

#include <algorithm>
#include <atomic>
#include <set>
#include <system_error>
#include <thread>

#include "base/ascii.h"
#include "base/log.h"
#include "catalog/sfnt.h"

namespace inkwright::fonts {

namespace fs = std::filesystem;
using detail::be16;
using detail::be32;

namespace {

constexpr std::string_view kLog = "inkwright_fonts::fontdb";
constexpr std::size_t kMaxTable = 1'048'576;
constexpr std::uint32_t kMaxCollection = 256;
constexpr std::size_t kScanThreads = 8;

bool has_indexed_extension(const fs::path& name) {
  const std::string text = name.filename().string();
  const std::size_t dot = text.rfind('.');
  if (dot == std::string::npos || dot == 0) return false;
  const std::string_view ext = std::string_view(text).substr(dot + 1);
  return base::ascii_iequals(ext, "ttf") || base::ascii_iequals(ext, "otf") ||
         base::ascii_iequals(ext, "ttc") || base::ascii_iequals(ext, "otc");
}

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v >> 8));
  out.push_back(static_cast<std::uint8_t>(v));
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  put16(out, v >> 16);
  put16(out, v & 0xFFFF);
}

// Indexes one file; `problem` names why a file gave nothing when it looked
// like a font but could not be read.
void index_file(const fs::path& path, std::vector<SystemFaceEntry>& out, std::string& problem) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    problem = "cannot be opened";
    return;
  }
  const auto header = read_file_range(file.get(), 0, 12);
  if (!header) {
    problem = "is too short for a font";
    return;
  }
  std::vector<std::uint64_t> offsets{0};
  if (detail::starts_with_tag(*header, "ttcf")) {
    const std::uint32_t count = std::min(be32(*header, 8), kMaxCollection);
    offsets.clear();
    if (const auto list = read_file_range(file.get(), 12, std::size_t{4} * count))
      for (std::uint32_t i = 0; i < count; ++i) offsets.push_back(be32(*list, 4 * i));
    else
      problem = "has a damaged collection header";
  }
  std::size_t before = out.size();
  bool any_face = false;
  for (const std::uint64_t offset : offsets) {
    const auto records = read_file_face_records(file.get(), offset);
    if (!records) continue;
    any_face = true;
    for (const auto& r : *records)
      out.push_back({r.family, r.style, r.legacy_family, r.localized_names, path, r.full_name,
                     r.postscript_name, r.index, r.cjk});
  }
  if (!any_face && problem.empty() && out.size() == before) problem = "holds no readable face";
}

}  // namespace

std::vector<fs::path> system_font_dirs_from(const base::EnvLookup& env) {
  if (auto fixed = env("INKWRIGHT_SYSTEM_FONT_DIR"); fixed && !fixed->empty()) return {fs::path(*fixed)};
  std::vector<fs::path> dirs{"/usr/share/fonts", "/usr/local/share/fonts"};
  if (auto home = env("HOME"); home && !home->empty()) {
    dirs.push_back(fs::path(*home) / ".local/share/fonts");
    dirs.push_back(fs::path(*home) / ".fonts");
  }
  return dirs;
}

std::vector<fs::path> system_font_dirs() {
  return system_font_dirs_from([](const char* name) { return base::env_var(name); });
}

std::optional<std::vector<std::uint8_t>> read_file_range(std::FILE* file, std::uint64_t offset,
                                                         std::size_t length) {
  if (offset > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max())) return std::nullopt;
  if (fseeko(file, static_cast<off_t>(offset), SEEK_SET) != 0) return std::nullopt;
  std::vector<std::uint8_t> out(length, 0);
  if (length > 0 && std::fread(out.data(), 1, length, file) != length) return std::nullopt;
  return out;
}

std::optional<std::vector<FaceRecord>> read_file_face_records(std::FILE* file, std::uint64_t offset) {
  const auto header = read_file_range(file, offset, 12);
  if (!header) return std::nullopt;
  const std::uint16_t count = be16(*header, 4);
  const auto dir = read_file_range(file, offset + 12, std::size_t{16} * count);
  if (!dir) return std::nullopt;
  struct Entry {
    std::uint32_t tag, offset, length;
  };
  auto find = [&](std::uint32_t tag) -> std::optional<Entry> {
    for (std::size_t i = 0; i < count; ++i)
      if (be32(*dir, 16 * i) == tag)
        return Entry{tag, be32(*dir, 16 * i + 8), be32(*dir, 16 * i + 12)};
    return std::nullopt;
  };
  using detail::tag32;
  const bool drawable = find(tag32("glyf")) || find(tag32("CFF ")) || find(tag32("CFF2")) ||
                        find(tag32("VARC")) || find(tag32("sbix")) || find(tag32("CBDT"));
  if (!drawable) return std::nullopt;
  const auto name = find(tag32("name"));
  if (!name || name->length > kMaxTable) return std::nullopt;
  auto name_bytes = read_file_range(file, name->offset, name->length);
  if (!name_bytes) return std::nullopt;

  std::vector<std::pair<std::uint32_t, std::vector<std::uint8_t>>> tables;
  for (const std::uint32_t tag : {tag32("OS/2"), tag32("fvar")}) {
    const auto e = find(tag);
    if (!e || e->length > kMaxTable) continue;
    if (auto bytes = read_file_range(file, e->offset, e->length)) tables.emplace_back(tag, std::move(*bytes));
  }
  tables.emplace_back(tag32("name"), std::move(*name_bytes));

  std::vector<std::uint8_t> font;
  put32(font, 0x00010000);
  put16(font, static_cast<std::uint32_t>(tables.size()));
  put16(font, 0);
  put16(font, 0);
  put16(font, 0);
  std::uint32_t at = static_cast<std::uint32_t>(12 + 16 * tables.size());
  for (const auto& [tag, bytes] : tables) {
    put32(font, tag);
    put32(font, 0);
    put32(font, at);
    put32(font, static_cast<std::uint32_t>(bytes.size()));
    at += static_cast<std::uint32_t>((bytes.size() + 3) & ~std::size_t{3});
  }
  for (const auto& [tag, bytes] : tables) {
    font.insert(font.end(), bytes.begin(), bytes.end());
    font.resize((font.size() + 3) & ~std::size_t{3}, 0);
  }
  if (font.size() <= 11 || !detail::Sfnt::open(font, 0)) return std::nullopt;
  return read_face_records(font, 0);
}

std::vector<SystemFaceEntry> scan_font_dirs(const std::vector<fs::path>& dirs) {
  // Walked depth first in name order, so every run over the same folders
  // yields the same index.
  std::vector<fs::path> files;
  std::vector<fs::path> stack(dirs.rbegin(), dirs.rend());
  std::set<fs::path> walked;
  while (!stack.empty()) {
    const fs::path folder = std::move(stack.back());
    stack.pop_back();
    std::error_code ec;
    fs::path canonical = fs::canonical(folder, ec);
    if (ec) canonical = folder;
    if (!walked.insert(canonical).second) continue;
    std::vector<fs::path> names;
    fs::directory_iterator it(folder, ec);
    if (ec) continue;
    for (const fs::directory_entry& entry : it) names.push_back(entry.path());
    std::sort(names.begin(), names.end());
    std::vector<fs::path> subfolders;
    for (fs::path& path : names) {
      std::error_code attr_ec;
      const bool is_dir = fs::is_directory(path, attr_ec);
      if (!attr_ec && is_dir) {
        subfolders.push_back(std::move(path));
        continue;
      }
      if (has_indexed_extension(path)) files.push_back(std::move(path));
    }
    stack.insert(stack.end(), subfolders.rbegin(), subfolders.rend());
  }

  // Reading the files is most of the work and each file stands alone, so a
  // few threads share it; the results keep the walk's order.
  struct FileResult {
    std::vector<SystemFaceEntry> entries;
    std::string problem;
  };
  std::vector<FileResult> results(files.size());
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t i; (i = next.fetch_add(1)) < files.size();)
      index_file(files[i], results[i].entries, results[i].problem);
  };
  const std::size_t threads =
      std::min<std::size_t>({std::max(1u, std::thread::hardware_concurrency()), kScanThreads, files.size() / 32 + 1});
  {
    std::vector<std::jthread> pool;
    for (std::size_t t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
  }

  std::vector<SystemFaceEntry> result;
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (results[i].entries.empty() && !results[i].problem.empty())
      base::log_warn(kLog, "skipped the font file " + files[i].string() + ": it " + results[i].problem);
    for (auto& e : results[i].entries) result.push_back(std::move(e));
  }
  return result;
}

void scan_system_fonts(FontCatalog& catalog) {
  auto result = scan_font_dirs(catalog.system_dirs);
  base::log_debug(kLog, "cataloged " + std::to_string(result.size()) + " system font faces");
  {
    std::unique_lock lock(catalog.system_index_mutex);
    catalog.system_index = std::move(result);
  }
  catalog.index_generation.fetch_add(1);
}

void ensure_system_index(FontCatalog& catalog) {
  std::call_once(catalog.system_scan_once, [&] { scan_system_fonts(catalog); });
}

}  // namespace inkwright::fonts
