// Font folder listings and the rebuild of the file index entries.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "fonts/folders.h"

namespace inkwright::fonts {
namespace {

namespace fs = std::filesystem;

class TempFolder {
 public:
  TempFolder() {
    std::random_device rd;
    m_path = fs::temp_directory_path() / ("inkwright-folders-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(m_path);
  }
  ~TempFolder() {
    std::error_code ec;
    fs::remove_all(m_path, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const fs::path& path() const { return m_path; }
  void file(const std::string& name) const { std::ofstream(m_path / name) << "x"; }

 private:
  fs::path m_path;
};

std::vector<std::string> names(std::vector<fs::path> paths) {
  std::vector<std::string> out;
  for (const auto& p : paths) out.push_back(p.filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

TEST(ListFontFiles, KeepsFontFilesAndLinksToThem) {
  TempFolder dir;
  dir.file("a.TTF");
  dir.file("b.woff");
  dir.file("c.otc");
  dir.file("notes.txt");
  fs::create_directory(dir.path() / "d.ttf");
  fs::create_symlink(dir.path() / "c.otc", dir.path() / "e.ttf");
  fs::create_symlink(dir.path() / "missing.ttf", dir.path() / "f.ttf");
  fs::create_directory_symlink(dir.path() / "d.ttf", dir.path() / "g.ttf");
  EXPECT_EQ(names(list_font_files(dir.path())), (std::vector<std::string>{"a.TTF", "c.otc", "e.ttf"}));
  EXPECT_TRUE(list_font_files(dir.path() / "no-such-folder").empty());
}

TEST(ListAssetFolders, ExtensionIsExactlyAsset) {
  TempFolder dir;
  dir.file("x.asset");
  fs::create_directory(dir.path() / "y.assets.asset");
  for (const char* name : {"z.Asset", ".asset", "plain", "w.asset.old"}) dir.file(name);
  EXPECT_EQ(names(list_asset_folders(dir.path())), (std::vector<std::string>{"x.asset", "y.assets.asset"}));
  EXPECT_TRUE(list_asset_folders(dir.path() / "no-such-folder").empty());
}

TEST(ListAssetFolders, ExaminesAtMostTheFirstEntries) {
  TempFolder dir;
  for (int i = 0; i < 10'000; ++i) dir.file(std::to_string(i) + ".asset");
  EXPECT_EQ(list_asset_folders(dir.path()).size(), kMaxAssetFolderEntries);
}

TEST(AssetDataFolders, AppendsTheDataFolderInOrder) {
  const std::vector<fs::path> in = {"/b/y.asset", "/a/x.asset"};
  EXPECT_EQ(asset_data_folders(in), (std::vector<fs::path>{"/b/y.asset/AssetData", "/a/x.asset/AssetData"}));
  EXPECT_TRUE(asset_data_folders({}).empty());
}

TEST(IndexPathKey, SeparatorsAndCurrentFolders) {
  struct Case {
    const char* a;
    const char* b;
    bool equal;
  };
  const Case cases[] = {
      {"/fonts//a.ttf", "/fonts/a.ttf", true},
      {"/fonts/./a.ttf", "/fonts/a.ttf", true},
      {"fonts\\a.ttf", "fonts/a.ttf", true},
      {"/fonts/a.ttf/", "/fonts/a.ttf", true},
      {"/fonts/A.ttf", "/fonts/a.ttf", false},
      {"./a.ttf", "a.ttf", false},  // a leading "." counts
      {"/a.ttf", "a.ttf", false},
      {"/fonts/../a.ttf", "/a.ttf", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " | " + c.b);
    EXPECT_EQ(index_path_key(c.a) == index_path_key(c.b), c.equal);
  }
}

TEST(RebuildIndexEntries, CarriesReadFilesAndForgetsGoneOnes) {
  using Ranges = std::vector<std::pair<char32_t, char32_t>>;
  std::vector<FontIndexEntry> old(4);
  old[0] = {"/f/a.ttf", Ranges{{0x41, 0x5A}}, false};
  old[1] = {"/f/b.ttf", std::nullopt, true};
  old[2] = {"/f/gone.ttf", Ranges{}, false};
  old[3] = {"/f//a.ttf", Ranges{{0x61, 0x7A}}, false};  // replaces the first
  IndexEntriesByPath previous = previous_entries_by_path(std::move(old));
  ASSERT_EQ(previous.size(), 3u);

  const std::set<fs::path> catalogued = {"/f/new.ttf", "/f/b.ttf", "/f/A.ttf"};
  const auto entries =
      rebuild_index_entries({"/f/./a.ttf", "/f/b.ttf", "/f/c.ttf", "/f/new.ttf"}, previous, catalogued);
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].path, "/f//a.ttf");  // the carried entry keeps its own path
  EXPECT_EQ(entries[0].coverage, (Ranges{{0x61, 0x7A}}));
  EXPECT_FALSE(entries[0].catalogued);
  EXPECT_TRUE(entries[1].catalogued);
  EXPECT_EQ(entries[2].path, "/f/c.ttf");
  EXPECT_FALSE(entries[2].coverage);
  EXPECT_FALSE(entries[2].catalogued);
  EXPECT_TRUE(entries[3].catalogued);
  ASSERT_EQ(previous.size(), 1u);
  EXPECT_EQ(previous.begin()->second.path, "/f/gone.ttf");

  IndexEntriesByPath rest = previous_entries_by_path(std::vector<FontIndexEntry>(entries));
  EXPECT_TRUE(rebuild_index_entries({}, rest, catalogued).empty());
  EXPECT_EQ(rest.size(), 4u);
}

}  // namespace
}  // namespace inkwright::fonts
