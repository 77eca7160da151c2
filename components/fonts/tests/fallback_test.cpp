// Character and run fallback over a catalog of a fixed font folder: mixed
// Latin, Hebrew, Arabic, Devanagari, Thai, CJK, Hangul and symbol text finds
// a covering face per character, loading installed families on demand.
#include <gtest/gtest.h>

#include <shared_mutex>
#include <string>
#include <vector>

#include "base/unicode.h"
#include "fonts/builtin.h"
#include "fonts/catalog.h"
#include "fonts/fallback.h"
#include "fonts/fallback_rank.h"
#include "fonts/resolve.h"
#include "resolve_font_folder.h"

namespace inkwright::fonts {
namespace {

using testing_support::FontFolder;

class FallbackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!m_folder.missing().empty()) GTEST_SKIP() << "font not installed: " << m_folder.missing().front();
    m_catalog = m_folder.catalog();
  }
  FaceHandle face(std::string_view family, std::string_view style = "Regular") {
    return catalog_face(*m_catalog, family, style);
  }
  FontFolder m_folder{testing_support::mixed_script_fonts()};
  std::unique_ptr<FontCatalog> m_catalog;
};

TEST_F(FallbackTest, MixedTextFindsACoveringFacePerCharacter) {
  // The run's face is what a document's Calibri resolves to here.
  const FaceHandle primary = face("Noto Sans");
  ASSERT_EQ(primary->family, "Noto Sans");
  struct Case {
    char32_t c;
    std::string_view family;  // empty: any covering face will do
  };
  const Case cases[] = {
      {0x05E9, "Noto Sans Hebrew"},      // right-to-left chain: Hebrew before DejaVu Sans
      {0x0645, "Noto Naskh Arabic"},     // loaded while looking for Hebrew; rank 1 before rank 2
      {0x0928, "Noto Sans Devanagari"},  // the script's preferred list
      {0x0E44, "Noto Sans Thai"},
      {0x1780, "Noto Sans Khmer"},
      {0xD55C, "Noto Sans CJK KR"},  // the Korean list ranks it before the built-in Pretendard
      {0x4E2D, ""},
      {0x65E5, ""},
      {0x3042, ""},
      {0x2B50, ""},                   // a star that symbol faces have too
      {0x1F600, "Noto Color Emoji"},  // only the colour emoji face has it
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << static_cast<unsigned>(c.c));
    ASSERT_FALSE(face_covers_char(*primary, c.c));
    const FaceHandle got = fallback_face_for_char(*m_catalog, c.c, primary->id, false, false);
    ASSERT_NE(got, nullptr);
    EXPECT_NE(got->id, primary->id);
    EXPECT_TRUE(face_covers_char(*got, c.c));
    if (!c.family.empty()) {
      EXPECT_EQ(got->family, c.family);
    }
  }
}

TEST_F(FallbackTest, LatinPrefersTheDefaultFamily) {
  const FaceHandle primary = face("Noto Sans");
  const FaceHandle got = fallback_face_for_char(*m_catalog, U'a', primary->id, false, false);
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(got->family, "Source Sans 3");
  EXPECT_EQ(got->style, "Regular");
  const FaceHandle bold = fallback_face_for_char(*m_catalog, U'a', primary->id, true, false);
  ASSERT_NE(bold, nullptr);
  EXPECT_EQ(bold->family, "Source Sans 3");
  EXPECT_EQ(bold->style, "Bold");
}

TEST_F(FallbackTest, BoldFallsBackToRegularWhenTheBoldFaceLacksTheCharacter) {
  const FaceHandle primary = face("Noto Sans");
  // Noto Sans Devanagari has only a Regular file in the folder.
  const FaceHandle got = fallback_face_for_char(*m_catalog, 0x0928, primary->id, true, false);
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(got->family, "Noto Sans Devanagari");
  EXPECT_EQ(got->style, "Regular");
}

TEST_F(FallbackTest, UncoveredCharacterIsCachedAsNothingAndRemembered) {
  const char32_t unmapped = 0x0378;  // unassigned; no font maps it
  // The first search loads fonts while it looks, so its answer is not stored
  // (the face list changed under it); the second search loads nothing.
  EXPECT_EQ(fallback_face_for_char(*m_catalog, unmapped, 0, false, false), nullptr);
  {
    std::lock_guard lock(m_catalog->system_fallback_mutex);
    EXPECT_TRUE(m_catalog->system_fallback.missed_chars.contains(unmapped));
  }
  const std::size_t faces = m_catalog->face_count();
  EXPECT_EQ(fallback_face_for_char(*m_catalog, unmapped, 0, false, false), nullptr);
  EXPECT_EQ(m_catalog->face_count(), faces);
  {
    std::shared_lock lock(m_catalog->fallback_cache_mutex);
    const auto it = m_catalog->fallback_cache.entries.find({unmapped, 0});
    ASSERT_NE(it, m_catalog->fallback_cache.entries.end());
    EXPECT_FALSE(it->second.has_value());
  }
  // A known miss skips the system search entirely.
  EXPECT_FALSE(load_fonts_for_char(*m_catalog, unmapped));
}

TEST_F(FallbackTest, SpacesNeverLoadFonts) {
  const std::size_t before = m_catalog->face_count();
  for (const char32_t c : {char32_t{0x20}, char32_t{0xA0}, char32_t{0x3000}, char32_t{0x09}}) {
    SCOPED_TRACE(testing::Message() << std::hex << static_cast<unsigned>(c));
    EXPECT_FALSE(load_fonts_for_char(*m_catalog, c));
  }
  EXPECT_EQ(m_catalog->face_count(), before);
  std::lock_guard lock(m_catalog->system_fallback_mutex);
  EXPECT_TRUE(m_catalog->system_fallback.missed_chars.empty());
  EXPECT_TRUE(m_catalog->system_fallback.tried_families.empty());
}

TEST_F(FallbackTest, RunKeyIsSortedAndUnique) {
  const FaceHandle primary = face("Noto Sans");
  const std::vector<char32_t> run = {0x0645, 0x0627, 0x0645};
  const FaceHandle got = run_fallback_face(*m_catalog, run, primary->id, false, false);
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(got->family, "Noto Sans Arabic");
  {
    std::shared_lock lock(m_catalog->run_fallback_cache_mutex);
    const RunFallbackKey key{{0x0627, 0x0645}, primary->id, false, false};
    EXPECT_TRUE(m_catalog->run_fallback_cache.entries.contains(key));
    EXPECT_EQ(m_catalog->run_fallback_cache.stored_chars, 2U);
  }
  const std::vector<char32_t> reordered = {0x0627, 0x0645, 0x0627};
  EXPECT_EQ(run_fallback_face(*m_catalog, reordered, primary->id, false, false), got);
  std::shared_lock lock(m_catalog->run_fallback_cache_mutex);
  EXPECT_EQ(m_catalog->run_fallback_cache.entries.size(), 1U);
}

TEST_F(FallbackTest, RunsNeedOneFaceForAllCharacters) {
  const FaceHandle primary = face("Noto Sans");
  struct Case {
    std::u32string run;
    std::string_view family;
  };
  const Case cases[] = {
      {U"\u05E9\u05DC\u05D5\u05DD", "Noto Sans Hebrew"},
      {U"\uD55C\uAD6D\uC5B4", "Noto Sans CJK KR"},
      {U"\u0928\u092E\u0938\u094D\u0924\u0947", "Noto Sans Devanagari"},
      {U"\u4E2D\u6587\uD55C", "Noto Sans CJK KR"},  // Hangul decides the chain; the CJK face has both
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(base::encode_all(c.run));
    const FaceHandle got = run_fallback_face(*m_catalog, std::vector<char32_t>(c.run.begin(), c.run.end()),
                                             primary->id, false, false);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->family, c.family);
  }
  EXPECT_EQ(run_fallback_face(*m_catalog, std::vector<char32_t>{}, primary->id, false, false), nullptr);
}

TEST_F(FallbackTest, RunWithControlCharacterSkipsTheFileSearch) {
  // Nothing covers a tab together with Arabic, and the run must give up
  // without reading every indexed file.
  const std::vector<char32_t> run = {0x09, 0x0627, 0x0645};
  EXPECT_EQ(run_fallback_face(*m_catalog, run, 0, false, false), nullptr);
  std::lock_guard lock(m_catalog->coverage_cache_mutex);
  for (const auto& entry : m_catalog->coverage_cache.entries) EXPECT_FALSE(entry.coverage.has_value()) << entry.path;
}

TEST_F(FallbackTest, HangulLoadsAKoreanFamilyFirst) {
  ensure_korean_face(*m_catalog);
  EXPECT_NE(find_face(*m_catalog, "Noto Sans CJK KR", "Regular"), nullptr);
  std::lock_guard lock(m_catalog->system_fallback_mutex);
  EXPECT_TRUE(m_catalog->system_fallback.tried_families.contains("Noto Sans CJK KR"));
}

TEST(FallbackFamilies, FixedLists) {
  EXPECT_EQ(general_fallback_families().size(), 25U);
  EXPECT_EQ(general_fallback_families().front(), "Helvetica Neue");
  EXPECT_EQ(general_fallback_families().back(), "Noto Color Emoji");
  EXPECT_EQ(korean_default_families().size(), 7U);
  EXPECT_EQ(korean_default_families().back(), "Pretendard");
}

}  // namespace
}  // namespace inkwright::fonts
