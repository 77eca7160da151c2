// The system font scan over real and hand-made folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "fonts/builtin.h"
#include "fonts/scan.h"

namespace inkwright::fonts {
namespace {

namespace fs = std::filesystem;

struct TempDir {
  fs::path path = fs::temp_directory_path() / ("fonts-scan-" + std::to_string(::getpid()) + "-" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
  TempDir() { fs::create_directories(path); }
  ~TempDir() { fs::remove_all(path); }
};

void write(const fs::path& p, std::span<const std::uint8_t> bytes) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                           static_cast<std::streamsize>(bytes.size()));
}

TEST(SystemScan, EveryInstalledFontLoadsOrIsSkipped) {
  if (!fs::exists("/usr/share/fonts")) GTEST_SKIP() << "no /usr/share/fonts";
  const auto entries = scan_font_dirs({"/usr/share/fonts"});
  // Every indexed face must also load from its file.
  std::map<fs::path, std::size_t> loaded;
  for (const auto& e : entries) {
    SCOPED_TRACE(e.path.string());
    EXPECT_FALSE(e.family.empty());
    if (loaded.contains(e.path)) continue;
    const auto bytes = read_font_file(e.path);
    if (!bytes) continue;  // over the size limit for loading
    const FontData data = FontData::from_bytes(*bytes);
    const auto records = data_face_records(data, 0, std::min<std::uint32_t>(count_faces(data.bytes()), 256));
    EXPECT_FALSE(records.empty());
    loaded[e.path] = records.size();
  }
  EXPECT_FALSE(entries.empty());
}

TEST(SystemScan, NamesFoldersLinksAndBrokenFiles) {
  TempDir dir;
  const auto good = compiled_in_faces()[0].data;
  write(dir.path / "ARIAL.TTF", good);
  write(dir.path / "a.Otc", good);
  write(dir.path / "sub" / "deep.ttf", good);
  for (const char* skipped : {".ttf", "a.woff", "a.ttf.bak", "a.fon"}) write(dir.path / skipped, good);
  write(dir.path / "truncated.ttf", good.first(100));
  write(dir.path / "empty.ttf", {});
  fs::create_directory_symlink(dir.path, dir.path / "sub" / "loop");
  const auto entries = scan_font_dirs({dir.path, dir.path / "sub"});
  std::vector<std::string> names;
  for (const auto& e : entries) names.push_back(e.path.lexically_relative(dir.path).string());
  EXPECT_EQ(names, (std::vector<std::string>{"ARIAL.TTF", "a.Otc", "sub/deep.ttf"}));
  EXPECT_EQ(entries[0].family, "Source Sans 3");
  EXPECT_EQ(entries[0].postscript_name, "SourceSans3-Regular");
}

TEST(SystemScan, CollectionHeaderClaimsMoreThanItHolds) {
  TempDir dir;
  std::vector<std::uint8_t> ttc = {'t', 't', 'c', 'f', 0, 1, 0, 0, 0, 0, 1, 0x2C};  // 300 faces
  write(dir.path / "big.ttc", ttc);
  EXPECT_TRUE(scan_font_dirs({dir.path}).empty());
}

TEST(SystemScan, FixedFolderFromEnvironment) {
  auto env = [](std::optional<std::string> fixed) {
    return [fixed](const char* name) -> std::optional<std::string> {
      if (std::string_view(name) == "INKWRIGHT_SYSTEM_FONT_DIR") return fixed;
      if (std::string_view(name) == "HOME") return "/home/u";
      return std::nullopt;
    };
  };
  EXPECT_EQ(system_font_dirs_from(env("/fixed")), (std::vector<fs::path>{"/fixed"}));
  EXPECT_EQ(system_font_dirs_from(env(std::nullopt)),
            (std::vector<fs::path>{"/usr/share/fonts", "/usr/local/share/fonts",
                                   "/home/u/.local/share/fonts", "/home/u/.fonts"}));
}

TEST(OnDemand, LoadsTheFileThatCoversACharacter) {
  TempDir dir;
  const auto& cjk = embedded_faces()[3];
  write(dir.path / "cjk.ttc", cjk.data);
  auto catalog = build_catalog({dir.path});
  ensure_system_index(*catalog);
  EXPECT_EQ(catalog->index_generation.load(), 1u);
  const auto before = catalog->face_count();
  EXPECT_FALSE(load_fonts_covering(*catalog, {U'\U0010FFFD'}, false));
  EXPECT_EQ(catalog->face_count(), before);
  EXPECT_TRUE(load_fonts_covering(*catalog, {U'\u4E2D', U'\uD55C'}, false));
  EXPECT_GT(catalog->face_count(), before);
  EXPECT_EQ(family_file_paths(*catalog, "Noto Sans CJK JP"), (std::vector<fs::path>{dir.path / "cjk.ttc"}));
  EXPECT_NE(preview_face(*catalog, "Noto Sans Mono CJK KR"), nullptr);
}

}  // namespace
}  // namespace inkwright::fonts
