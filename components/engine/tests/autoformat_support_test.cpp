// Trims for web addresses and captions, the correction-place test and the
// safe-save temporary file guard.
#include <engine/autoformat_support.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "temp_dir.h"

namespace inkwright::engine {
namespace {

TEST(AutoFormatSupport, TrimWebAddressTail) {
  struct Case {
    std::string_view text;
    std::string_view trimmed;
  };
  const Case cases[] = {
      {"http://a.b/c?)", "http://a.b/c"},
      {"http://a.b/?q=1", "http://a.b/?q=1"},
      {"www.example.com).", "www.example.com"},
      {"...!!", ""},
      {"site\x27\xE2\x80\x9D\xE2\x80\x99", "site"},
      {"a\"]:;,", "a"},
      {"done\xE2\x80\x94", "done\xE2\x80\x94"},  // an em dash is no tail
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(trim_web_address_tail(c.text), c.trimmed);
  }
}

TEST(AutoFormatSupport, TrimCaptionSeparator) {
  struct Case {
    std::string_view text;
    std::string_view trimmed;
  };
  const Case cases[] = {
      {": A chart", "A chart"},
      {" \xE2\x80\x94 A chart", "A chart"},
      {"\xE2\x80\x93" "A", "A"},
      {"- : text", "text"},
      {"-", ""},
      {"\xC2\xA0\t.x", "x"},                    // no-break space is white space
      {"\xE2\x80\x90" "x", "\xE2\x80\x90" "x"},  // hyphen U+2010 stays
      {"\xE2\x88\x92" "x", "\xE2\x88\x92" "x"},  // minus sign stays
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(trim_caption_separator(c.text), c.trimmed);
  }
}

TEST(AutoFormatSupport, SameCorrectionPlace) {
  const CorrectionPlace place{doc::StoryRef::of_part(3), {1, 0, 0, 2}, 7, "teh"};
  const LastCorrection armed{place, true};
  EXPECT_TRUE(same_correction_place(armed, place));
  struct Case {
    std::string_view name;
    std::optional<LastCorrection> last;
  };
  auto changed = [&](auto edit) {
    LastCorrection copy = armed;
    edit(copy.place);
    return std::optional(copy);
  };
  const Case cases[] = {
      {"no record", std::nullopt},
      {"flag clear", LastCorrection{place, false}},
      {"other story", changed([](CorrectionPlace& p) { p.story = doc::StoryRef::body(); })},
      {"other part", changed([](CorrectionPlace& p) { p.story = doc::StoryRef::of_part(4); })},
      {"shorter path", changed([](CorrectionPlace& p) { p.path.pop_back(); })},
      {"other index", changed([](CorrectionPlace& p) { p.path[3] = 1; })},
      {"other offset", changed([](CorrectionPlace& p) { p.off = 8; })},
      {"other text", changed([](CorrectionPlace& p) { p.text = "Teh"; })},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(same_correction_place(c.last, place));
  }
}

TEST(AutoFormatSupport, SaveTempGuardRemovesUnkeptFile) {
  testing::TempDir dir;
  const std::string open_path = (dir.path / "open.tmp").string();
  const std::string closed_path = (dir.path / "closed.tmp").string();
  const std::string kept_path = (dir.path / "kept.tmp").string();
  {
    SaveTempGuard open_guard(open_path);
    open_guard.file = ::open(open_path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(*open_guard.file, 0);
    ASSERT_EQ(::write(*open_guard.file, "x", 1), 1);
    // Never opened by the guard, still removed.
    ::close(::open(closed_path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
    SaveTempGuard closed_guard(closed_path);
    SaveTempGuard kept_guard(kept_path);
    kept_guard.file = ::open(kept_path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    kept_guard.kept = true;
    // A moved guard hands over the duty; the moved-from one removes nothing.
    SaveTempGuard moved = std::move(closed_guard);
    EXPECT_TRUE(std::filesystem::exists(closed_path));
  }
  EXPECT_FALSE(std::filesystem::exists(open_path));
  EXPECT_FALSE(std::filesystem::exists(closed_path));
  EXPECT_TRUE(std::filesystem::exists(kept_path));
  { SaveTempGuard missing((dir.path / "never-made.tmp").string()); }  // nothing to delete: no failure
}

}  // namespace
}  // namespace inkwright::engine
