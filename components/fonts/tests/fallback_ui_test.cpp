// The interface's CJK fallback: uncovered characters of interface texts and
// the search of the fixed candidate files, over files written from the
// program's own embedded faces.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "fonts/builtin.h"
#include "fonts/fallback_ui.h"

namespace inkwright::fonts {
namespace {

namespace fs = std::filesystem;

std::span<const std::uint8_t> embedded(std::string_view family, std::string_view style = "Regular") {
  for (const auto& e : embedded_faces())
    if (e.family == family && e.style == style) return e.data;
  return {};
}

class TempFolder {
 public:
  TempFolder() {
    std::random_device rd;
    m_path = fs::temp_directory_path() / ("inkwright-ui-fallback-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(m_path);
  }
  ~TempFolder() {
    std::error_code ec;
    fs::remove_all(m_path, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  void write(const std::string& name, std::span<const std::uint8_t> bytes) const {
    std::ofstream out(m_path / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  [[nodiscard]] const fs::path& path() const { return m_path; }

 private:
  fs::path m_path;
};

TEST(UncoveredCjkChars, AscendingUniqueAndOnlyCjk) {
  const auto latin = compiled_in_faces().front().data;
  const auto gothic = embedded("BIZ UDPGothic");
  ASSERT_FALSE(gothic.empty());
  const std::vector<std::span<const std::uint8_t>> faces = {latin, gothic};
  const std::vector<std::string> texts = {"File \xED\x8C\x8C\xEC\x9D\xBC", "\xE6\x97\xA5\xE6\x9C\xAC",
                                          "\xED\x8C\x8C\xEC\x9D\xBC"};  // 파일, 日本, 파일
  // The Japanese face has the ideographs but no Hangul syllables.
  EXPECT_EQ(uncovered_cjk_chars(texts, faces), (std::vector<char32_t>{0xC77C, 0xD30C}));
  const std::vector<std::string> plain = {"Open", "Save as"};
  EXPECT_TRUE(uncovered_cjk_chars(plain, faces).empty());
  // Data that is no font counts as no face at all.
  const std::vector<std::uint8_t> junk = {1, 2, 3};
  const std::vector<std::span<const std::uint8_t>> only_junk = {junk};
  EXPECT_EQ(uncovered_cjk_chars(texts, only_junk), (std::vector<char32_t>{0x65E5, 0x672C, 0xC77C, 0xD30C}));
}

TEST(FindCjkFallbackFont, KoreanTakesTheFirstFileCoveringEverything) {
  TempFolder folder;
  folder.write("malgun.ttf", embedded("Pretendard"));
  folder.write("YuGothR.ttc", embedded("BIZ UDPGothic"));
  const auto got = find_cjk_fallback_font_in({folder.path()}, false, true, {});
  ASSERT_TRUE(got);
  EXPECT_EQ(got->family, "Pretendard");
  EXPECT_EQ(got->index, 0U);
  EXPECT_EQ(got->data.size(), embedded("Pretendard").size());
}

TEST(FindCjkFallbackFont, UnusableCandidatesAreSkipped) {
  TempFolder folder;
  const std::vector<std::uint8_t> eleven(11, 0);
  folder.write("malgun.ttf", eleven);
  fs::create_directory(folder.path() / "malgunsl.ttf");
  const auto gothic = embedded("BIZ UDPGothic");
  folder.write("real.ttf", gothic);
  fs::create_symlink(folder.path() / "real.ttf", folder.path() / "gulim.ttc");
  folder.write("batang.ttc", embedded("Pretendard"));
  const auto got = find_cjk_fallback_font_in({folder.path()}, false, true, {});
  ASSERT_TRUE(got);
  EXPECT_EQ(got->family, "Pretendard");
}

TEST(FindCjkFallbackFont, ChineseCollectionPrefersSimplifiedMember) {
  const auto cjk = embedded("Noto Sans CJK SC");
  ASSERT_FALSE(cjk.empty());
  TempFolder folder;
  folder.write("msyh.ttc", cjk);
  const char32_t samples[] = {0x4E2D, 0x6587};
  const auto got = find_cjk_fallback_font_in({folder.path()}, true, false, samples);
  ASSERT_TRUE(got);
  EXPECT_EQ(got->family, "Noto Sans CJK SC");
}

TEST(FindCjkFallbackFont, BetterCoverageReplacesAnEarlierFile) {
  TempFolder folder;
  // Japanese order: YuGothR.ttc first. The Japanese face lacks Hangul, the
  // Korean face under a later name has both.
  folder.write("YuGothR.ttc", embedded("BIZ UDPGothic"));
  folder.write("msyh.ttc", embedded("Noto Sans CJK SC"));
  const char32_t samples[] = {0x3042, 0xD55C};
  const auto got = find_cjk_fallback_font_in({folder.path()}, false, false, samples);
  ASSERT_TRUE(got);
  EXPECT_NE(got->family, "BIZ UDPGothic");
}

TEST(FindCjkFallbackFont, DownloadedAssetFoldersAreSearchedToo) {
  TempFolder folder;
  // Only the data folders of asset packages below the prefixed folders count.
  const fs::path package = folder.path() / "com_apple_MobileAsset_Font7" / "abc123.asset" / "AssetData";
  const fs::path other = folder.path() / "Fonts" / "def456.asset" / "AssetData";
  fs::create_directories(package);
  fs::create_directories(other);
  const auto korean = embedded("Pretendard");
  std::ofstream(other / "malgun.ttf", std::ios::binary)
      .write(reinterpret_cast<const char*>(korean.data()), static_cast<std::streamsize>(korean.size()));
  EXPECT_FALSE(find_cjk_fallback_font_in({folder.path()}, false, true, {}));
  std::ofstream(package / "gulim.ttc", std::ios::binary)
      .write(reinterpret_cast<const char*>(korean.data()), static_cast<std::streamsize>(korean.size()));
  const auto got = find_cjk_fallback_font_in({folder.path()}, false, true, {});
  ASSERT_TRUE(got);
  EXPECT_EQ(got->family, "Pretendard");
}

TEST(FindCjkFallbackFont, NothingFound) {
  TempFolder folder;
  folder.write("malgun.ttf", compiled_in_faces().front().data);  // a Latin face covers no sample
  EXPECT_FALSE(find_cjk_fallback_font_in({folder.path()}, false, true, {}));
  EXPECT_FALSE(find_cjk_fallback_font_in({}, true, false, {}));
  // A collection header that claims more faces than its data holds.
  std::vector<std::uint8_t> ttc = {'t', 't', 'c', 'f', 0, 1, 0, 0, 0, 0, 0x03, 0xE8, 0, 0, 0, 0};
  folder.write("gulim.ttc", ttc);
  EXPECT_FALSE(find_cjk_fallback_font_in({folder.path()}, false, true, {}));
}

}  // namespace
}  // namespace inkwright::fonts
