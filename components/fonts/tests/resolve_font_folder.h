// A fixed font folder for tests: links to chosen installed font files in a
// fresh temporary folder, so a catalog scans exactly those files.
#pragma once

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "fonts/catalog.h"

namespace inkwright::fonts::testing_support {

inline constexpr const char* kSystemFonts = "/usr/share/fonts";

class FontFolder {
 public:
  /// `files` are paths below /usr/share/fonts.
  explicit FontFolder(const std::vector<std::string>& files) {
    namespace fs = std::filesystem;
    std::random_device rd;
    m_path = fs::temp_directory_path() / ("inkwright-fonts-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(m_path);
    for (const auto& file : files) {
      const fs::path source = fs::path(kSystemFonts) / file;
      std::error_code ec;
      if (!fs::is_regular_file(source, ec)) {
        m_missing.push_back(file);
        continue;
      }
      fs::create_symlink(source, m_path / source.filename(), ec);
      if (ec) m_missing.push_back(file);
    }
  }
  ~FontFolder() {
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
  }
  FontFolder(const FontFolder&) = delete;
  FontFolder& operator=(const FontFolder&) = delete;

  [[nodiscard]] const std::filesystem::path& path() const { return m_path; }
  /// Files that are not installed here; tests needing them skip.
  [[nodiscard]] const std::vector<std::string>& missing() const { return m_missing; }
  [[nodiscard]] std::unique_ptr<FontCatalog> catalog() const { return build_catalog({m_path}); }

 private:
  std::filesystem::path m_path;
  std::vector<std::string> m_missing;
};

/// The installed files the resolver and fallback tests use.
inline const std::vector<std::string>& mixed_script_fonts() {
  static const std::vector<std::string> files = {
      "truetype/dejavu/DejaVuSans.ttf",
      "truetype/dejavu/DejaVuSans-Bold.ttf",
      "truetype/dejavu/DejaVuSansMono.ttf",
      "truetype/noto/NotoSans-Regular.ttf",
      "truetype/noto/NotoSans-Bold.ttf",
      "truetype/noto/NotoSerif-Regular.ttf",
      "truetype/noto/NotoSansHebrew-Regular.ttf",
      "truetype/noto/NotoNaskhArabic-Regular.ttf",
      "truetype/noto/NotoSansDevanagari-Regular.ttf",
      "truetype/noto/NotoSansThai-Regular.ttf",
      "truetype/noto/NotoSansKhmer-Regular.ttf",
      "truetype/noto/NotoSansSymbols2-Regular.ttf",
      "opentype/noto/NotoSansCJK-Regular.ttc",
      "truetype/noto/NotoColorEmoji.ttf",
  };
  return files;
}

}  // namespace inkwright::fonts::testing_support
