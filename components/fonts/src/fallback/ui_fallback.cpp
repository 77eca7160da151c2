// The interface's CJK font fallback over fixed candidate file names.
#include "fonts/fallback_ui.h"

#include <algorithm>
#include <fstream>
#include <string_view>

#include "base/ascii.h"
#include "base/log.h"
#include "catalog/sfnt.h"
#include "fonts/face.h"
#include "fonts/folders.h"
#include "fonts/scan.h"
#include "fonts/script.h"

namespace inkwright::fonts {
namespace {

namespace fs = std::filesystem;
using detail::Bytes;
using detail::CharMap;
using detail::Sfnt;
using detail::tag32;

constexpr std::string_view kLog = "inkwright_fonts::ui_fallback";
constexpr std::size_t kMaxSamples = 4096;
constexpr std::uintmax_t kMaxFileBytes = 134'217'728;
constexpr std::uint32_t kMaxFaces = 64;

constexpr std::string_view kKoreanFiles[] = {"malgun.ttf", "malgunsl.ttf", "gulim.ttc", "batang.ttc"};
constexpr std::string_view kJapaneseFiles[] = {"YuGothR.ttc", "meiryo.ttc", "msgothic.ttc"};
constexpr std::string_view kChineseFiles[] = {"Deng.ttf", "msyh.ttc", "simhei.ttf", "simsun.ttc",
                                              "NotoSansSC-VF.ttf"};

/// The character map of one face, with its basic plane as bits so that many
/// characters are tested cheaply.
class FaceCoverage {
 public:
  explicit FaceCoverage(const Sfnt& font) {
    const auto cmap = font.table(tag32("cmap"));
    if (!cmap || cmap->size() < 4) return;
    m_map = CharMap::open(*cmap);
    if (!m_map) return;
    m_map->walk([&](char32_t c, std::uint32_t glyph) {
      if (c > 0xFFFF) return false;
      if (glyph != 0) m_bmp[c / 64] |= std::uint64_t{1} << (c % 64);
      return true;
    });
  }
  [[nodiscard]] bool covers(char32_t c) const {
    if (!m_map) return false;
    if (c <= 0xFFFF) return (m_bmp[c / 64] >> (c % 64) & 1U) != 0;
    return m_map->lookup(c) != 0;
  }

 private:
  std::optional<CharMap> m_map;
  BmpCoverage m_bmp{};
};

std::optional<std::vector<std::uint8_t>> read_candidate(const fs::path& path) {
  std::error_code ec;
  const fs::file_status st = fs::symlink_status(path, ec);
  if (ec || !fs::exists(st) || fs::is_directory(st) || fs::is_symlink(st)) return std::nullopt;
  const std::uintmax_t size = fs::file_size(path, ec);
  if (ec || size > kMaxFileBytes) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) return std::nullopt;
  return bytes;
}

struct Candidate {
  std::uint32_t index = 0;
  std::string family;
  std::size_t coverage = 0;
  bool regular = false;
  bool preferred = false;
  [[nodiscard]] auto key() const { return std::tuple(coverage, regular, preferred); }
};

std::optional<Candidate> best_face(Bytes data, bool chinese, std::span<const char32_t> samples) {
  if (data.size() < 12) return std::nullopt;
  if (!detail::starts_with_tag(data, "ttcf") && !detail::starts_with_tag(data, "OTTO") &&
      !(data[0] == 0 && data[1] == 1 && data[2] == 0 && data[3] == 0))
    return std::nullopt;
  std::uint32_t faces = 1;
  if (detail::starts_with_tag(data, "ttcf")) {
    faces = detail::be32(data, 8);
    if (faces == 0 || 12 + std::uint64_t{4} * faces > data.size()) return std::nullopt;
    faces = std::min(faces, kMaxFaces);
  } else if (!Sfnt::open(data, 0)) {
    return std::nullopt;
  }
  std::optional<Candidate> best;
  for (std::uint32_t i = 0; i < faces; ++i) {
    const auto font = Sfnt::open(data, i);
    if (!font) continue;
    if (!font->table(tag32("glyf")) && !font->table(tag32("CFF ")) && !font->table(tag32("CFF2")) &&
        !font->table(tag32("VARC")))
      continue;
    const auto records = read_face_records(data, i);
    if (records.empty() || records.front().family.empty()) continue;
    const FaceCoverage coverage(*font);
    Candidate c;
    c.index = i;
    c.family = records.front().family;
    c.coverage = static_cast<std::size_t>(
        std::count_if(samples.begin(), samples.end(), [&](char32_t s) { return coverage.covers(s); }));
    if (c.coverage == 0) continue;
    c.regular = base::ascii_iequals(records.front().style.empty() ? "Regular" : records.front().style, "regular");
    const std::string_view f = c.family;
    c.preferred = !chinese || f.ends_with(" SC") || f.ends_with(" GB") || f.find("YaHei") != std::string_view::npos;
    if (!best || c.key() > best->key()) best = std::move(c);
  }
  return best;
}

}  // namespace

std::vector<char32_t> uncovered_cjk_chars(std::span<const std::string> texts,
                                          std::span<const std::span<const std::uint8_t>> faces) {
  std::vector<FaceCoverage> coverages;
  for (const auto data : faces)
    if (const auto font = Sfnt::open(data, 0)) coverages.emplace_back(*font);
  std::vector<char32_t> out;
  for (const char32_t c : cjk_chars_of_texts(texts))
    if (std::none_of(coverages.begin(), coverages.end(), [c](const FaceCoverage& f) { return f.covers(c); }))
      out.push_back(c);
  return out;
}

namespace {

// Downloadable font packages sit in asset folders below folders of this
// prefix; their files are searched after the plain folders.
std::vector<fs::path> with_asset_folders(std::vector<fs::path> folders) {
  constexpr std::string_view kAssetPrefix = "com_apple_MobileAsset_Font";
  std::vector<fs::path> assets;
  for (const auto& folder : folders) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
      if (it->path().filename().string().starts_with(kAssetPrefix))
        for (auto& p : list_asset_folders(it->path())) assets.push_back(std::move(p));
  }
  std::sort(assets.begin(), assets.end());
  for (auto& p : asset_data_folders(std::move(assets))) folders.push_back(std::move(p));
  return folders;
}

}  // namespace

std::optional<CjkFallbackFont> find_cjk_fallback_font_in(const std::vector<fs::path>& plain_folders, bool chinese,
                                                         bool korean, std::span<const char32_t> chars) {
  const std::vector<fs::path> folders = with_asset_folders(plain_folders);
  std::vector<char32_t> samples(chars.begin(), chars.begin() + static_cast<std::ptrdiff_t>(
                                                                   std::min(chars.size(), kMaxSamples)));
  if (samples.empty()) samples.push_back(korean ? U'\uD55C' : chinese ? U'\u9875' : U'\u306E');
  std::vector<std::string_view> names;
  const auto add = [&](std::span<const std::string_view> list) { names.insert(names.end(), list.begin(), list.end()); };
  if (korean) {
    add(kKoreanFiles);
    add(kJapaneseFiles);
    add(kChineseFiles);
  } else if (chinese) {
    add(kChineseFiles);
  } else {
    add(kJapaneseFiles);
    add(kChineseFiles);
  }
  std::optional<CjkFallbackFont> answer;
  std::size_t answer_coverage = 0;
  std::vector<fs::path> examined;
  for (const auto name : names) {
    for (const auto& folder : folders) {
      const fs::path path = folder / name;
      if (std::find(examined.begin(), examined.end(), path) != examined.end()) continue;
      examined.push_back(path);
      auto bytes = read_candidate(path);
      if (!bytes) continue;
      auto best = best_face(*bytes, chinese, samples);
      if (!best || (answer && best->coverage <= answer_coverage)) continue;
      INKWRIGHT_LOG_DEBUG(kLog, "interface CJK fallback: " + best->family + " (" + path.string() + "), " +
                                    std::to_string(best->coverage) + " of " + std::to_string(samples.size()) +
                                    " characters");
      answer_coverage = best->coverage;
      answer = CjkFallbackFont{std::move(best->family), std::move(*bytes), best->index};
      if (answer_coverage >= samples.size()) return answer;
    }
  }
  return answer;
}

std::optional<CjkFallbackFont> find_cjk_fallback_font(bool chinese, bool korean, std::span<const char32_t> chars) {
  return find_cjk_fallback_font_in(system_font_dirs(), chinese, korean, chars);
}

}  // namespace inkwright::fonts
