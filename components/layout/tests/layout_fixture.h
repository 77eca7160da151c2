// Shared pieces of the line layout tests: a font catalog over a fixed folder
// of installed fonts, paragraph builders and the invariants every laid-out
// paragraph must keep.
#pragma once

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

#include <doc/document.h>
#include <doc/paragraph.h>
#include <fonts/catalog.h>
#include <fonts/resolve.h>

#include "layout/para_layout.h"

namespace inkwright::layout::testing_support {

/// Links chosen files of /usr/share/fonts into a fresh folder; a catalog over
/// it sees exactly those files besides the built-in faces.
class FontFolder {
 public:
  explicit FontFolder(const std::vector<std::string>& files) {
    namespace fs = std::filesystem;
    std::random_device rd;
    m_path = fs::temp_directory_path() / ("inkwright-layout-fonts-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(m_path);
    for (const auto& file : files) {
      const fs::path source = fs::path("/usr/share/fonts") / file;
      std::error_code ec;
      if (!fs::is_regular_file(source, ec)) {
        m_missing.push_back(file);
        continue;
      }
      fs::create_symlink(source, m_path / source.filename(), ec);
      if (ec) m_missing.push_back(file);
    }
    m_catalog = fonts::build_catalog({m_path});
    m_resolver = std::make_unique<fonts::FaceResolver>(*m_catalog);
  }
  ~FontFolder() {
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
  }
  FontFolder(const FontFolder&) = delete;
  FontFolder& operator=(const FontFolder&) = delete;

  [[nodiscard]] const std::vector<std::string>& missing() const { return m_missing; }
  [[nodiscard]] fonts::FontCatalog& catalog() { return *m_catalog; }
  [[nodiscard]] fonts::FaceResolver& resolver() { return *m_resolver; }

 private:
  std::filesystem::path m_path;
  std::vector<std::string> m_missing;
  std::unique_ptr<fonts::FontCatalog> m_catalog;
  std::unique_ptr<fonts::FaceResolver> m_resolver;
};

inline const std::vector<std::string>& test_font_files() {
  static const std::vector<std::string> files = {
      "truetype/dejavu/DejaVuSans.ttf",
      "truetype/dejavu/DejaVuSans-Bold.ttf",
      "truetype/noto/NotoSansHebrew-Regular.ttf",
      "truetype/noto/NotoNaskhArabic-Regular.ttf",
      "truetype/noto/NotoSansDevanagari-Regular.ttf",
      "truetype/noto/NotoSansThai-Regular.ttf",
      "opentype/noto/NotoSansCJK-Regular.ttc",
  };
  return files;
}

/// The text of a laid-out paragraph's clusters, from their byte ranges.
inline void expect_text_order_kept(const ParaLayout& pl, std::uint64_t text_len) {
  std::uint64_t at = 0;
  for (std::size_t i = 0; i < pl.clusters.size(); ++i) {
    const auto& c = pl.clusters[i];
    ASSERT_EQ(c.start, at) << "cluster " << i << " does not follow its predecessor";
    ASSERT_GE(c.end, c.start);
    at = c.end;
  }
  EXPECT_EQ(at, text_len) << "clusters do not cover the text";
  std::uint64_t next = 0;
  for (const auto& l : pl.lines) {
    ASSERT_EQ(l.c0, next) << "lines skip or repeat clusters";
    next = l.c1;
    ASSERT_EQ(l.xs.size(), l.c1 - l.c0 + 1);
  }
  EXPECT_EQ(next, pl.clusters.size());
}

inline bool trailing_kind(ClusterKind k) {
  return k == ClusterKind::Space || k == ClusterKind::Marker || k == ClusterKind::LineBreak ||
         k == ClusterKind::PageBreak || k == ClusterKind::ColumnBreak;
}

/// The width the line's content takes, trailing white space left out.
inline float line_content_width(const ParaLayout& pl, const Line& l) {
  std::size_t end = l.c1;
  while (end > l.c0 && trailing_kind(pl.clusters[end - 1].kind)) --end;
  if (end == l.c0) return 0;
  if (l.vis.empty()) return l.xs[end - l.c0] - l.xs[0];
  float lo = 1e30f, hi = -1e30f;
  for (std::size_t k = l.c0; k < end; ++k) {
    const auto& v = l.vis[k - l.c0];
    lo = std::min(lo, v.x);
    hi = std::max(hi, v.x + v.w);
  }
  return hi - lo;
}

/// Lines fit their extent, except a line whose content is one cluster.
inline void expect_lines_fit(const ParaLayout& pl, float width, const std::string& what) {
  for (std::size_t li = 0; li < pl.lines.size(); ++li) {
    const auto& l = pl.lines[li];
    std::size_t solid = 0;
    bool tab = false;
    for (auto k = l.c0; k < l.c1; ++k) {
      solid += !trailing_kind(pl.clusters[k].kind);
      tab |= pl.clusters[k].kind == ClusterKind::Tab;
    }
    if (solid <= 1 || tab) continue;
    const float start = l.vis.empty() ? l.xs[0] : 0.0f;
    const float limit = l.vis.empty() ? l.right : l.right - l.left;
    if (l.vis.empty()) {
      EXPECT_LE(start + line_content_width(pl, l), limit + 0.05f) << what << ": line " << li << " of width " << width;
    } else {
      EXPECT_LE(line_content_width(pl, l), limit + 0.05f) << what << ": line " << li << " of width " << width;
    }
  }
}

}  // namespace inkwright::layout::testing_support
