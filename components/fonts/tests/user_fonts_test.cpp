// User fonts: file checks, names, registration and the profile folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "fonts/builtin.h"
#include "fonts/user_fonts.h"

namespace inkwright::fonts {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> system_font(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}
constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

TEST(UserFontFiles, Names) {
  const std::vector<std::uint8_t> ttf = {0, 1, 0, 0};
  const std::vector<std::uint8_t> otf = {'O', 'T', 'T', 'O'};
  struct Case { const char* source; const std::vector<std::uint8_t>* data; const char* want; };
  const Case cases[] = {
      {"C:\\Fonts\\My Font.TTF", &ttf, "My Font.ttf"}, {"../x/.hidden", &ttf, "font.ttf"},
      {"Fancy\u2605Name.otf", &ttf, "Fancy_Name.ttf"}, {"  -Light .otf", &ttf, "font-Light.ttf"},
      {"../../etc/passwd", &otf, "passwd.otf"}, {"a/b\\..", &ttf, "_.ttf"},
  };
  for (const auto& c : cases) EXPECT_EQ(user_font_file_name(c.source, *c.data), c.want) << c.source;
  EXPECT_EQ(user_font_file_name(std::string(100, 'x'), ttf), std::string(64, 'x') + ".ttf");
  std::vector<UserFontRecord> records(2);
  records[0].file_name = "a.ttf";
  records[1].file_name = "A-2.TTF";
  EXPECT_EQ(unique_user_font_file_name("A.ttf", records), "A-3.ttf");
  EXPECT_TRUE(has_font_extension("x.WOFF2"));
  EXPECT_FALSE(has_font_extension("x."));
  EXPECT_FALSE(is_font_file_path("x.woff"));
  EXPECT_FALSE(is_font_file_path(".ttf"));
  EXPECT_TRUE(is_font_file_path("y.TTC"));
}

TEST(UserFontFiles, PreparedData) {
  using K = UserFontError::Kind;
  EXPECT_EQ(prepare_font_data({}).error().kind, K::Empty);
  EXPECT_EQ(prepare_font_data(std::vector<std::uint8_t>(3, 1)).error().kind, K::NotAFont);
  const std::vector<std::uint8_t> big(kMaxUserFontBytes + 1, 0);
  EXPECT_EQ(prepare_font_data(big).error().message(), "the font file is too large (51 MB; at most 50 MB)");
  UserFontError not_added{K::NotAdded, 0, "My \"Font\"", {}};
  EXPECT_EQ(not_added.message(), "\"My \\\"Font\\\"\" isn't a font you added");
}

TEST(UserFonts, AddListRemoveInProfileFolder) {
  if (!fs::exists(kDejaVu)) GTEST_SKIP() << "DejaVu Sans not installed";
  const fs::path folder = fs::temp_directory_path() / ("user-fonts-" + std::to_string(::getpid())) / "fonts";
  fs::remove_all(folder.parent_path());
  auto catalog = build_catalog({});
  const auto load = load_user_fonts(*catalog, folder);
  EXPECT_TRUE(load.loaded.empty());
  const auto bytes = system_font(kDejaVu);
  const auto gen = catalog->generation.load();
  auto added = add_user_font(*catalog, "../../evil/DejaVuSans.ttf", bytes);
  ASSERT_TRUE(added) << added.error().message();
  EXPECT_FALSE(added->warning);
  EXPECT_EQ(added->record.stored_path, folder / "DejaVuSans.ttf");
  EXPECT_TRUE(fs::exists(folder / "DejaVuSans.ttf"));
  EXPECT_GT(catalog->generation.load(), gen);
  EXPECT_NE(find_face(*catalog, "DejaVu Sans", "Book"), nullptr);

  auto again = add_user_font(*catalog, "copy.ttf", bytes);
  ASSERT_FALSE(again);
  EXPECT_EQ(again.error().message(), "already available: DejaVu Sans");
  EXPECT_EQ(user_font_records(*catalog).size(), 1u);

  // A fresh run loads the stored file back.
  auto next_run = build_catalog({});
  const auto reload = load_user_fonts(*next_run, folder);
  ASSERT_EQ(reload.loaded.size(), 1u);
  EXPECT_EQ(reload.loaded[0].file_name, "DejaVuSans.ttf");

  auto removed = remove_user_font(*catalog, "dejavu sans");
  ASSERT_TRUE(removed);
  EXPECT_EQ(removed->size(), 1u);
  EXPECT_FALSE(fs::exists(folder / "DejaVuSans.ttf"));
  EXPECT_EQ(find_face(*catalog, "DejaVu Sans", "Book"), nullptr);
  EXPECT_EQ(remove_user_font(*catalog, "DejaVu Sans").error().message(),
            "\"DejaVu Sans\" isn't a font you added");
  fs::remove_all(folder.parent_path());
}

TEST(UserFonts, RegistrationRefusals) {
  auto catalog = build_catalog({});
  auto fail = [&](std::vector<std::uint8_t> data) {
    auto r = register_user_font_data(*catalog, "x.ttf", std::move(data), std::nullopt);
    return r ? std::string("ok") : r.error().message();
  };
  EXPECT_EQ(fail(std::vector<std::uint8_t>(11, 0)), "the font couldn't be read: not a valid OpenType file");
  EXPECT_EQ(fail({'t', 't', 'c', 'f', 0, 1, 0, 0, 0, 0, 0, 5}),
            "the font couldn't be read: no face with a family name");
  const auto builtin = compiled_in_faces()[0].data;
  EXPECT_EQ(fail({builtin.begin(), builtin.end()}), "already available: Source Sans 3");
  EXPECT_EQ(catalog->generation.load(), 0u);
}

}  // namespace
}  // namespace inkwright::fonts
