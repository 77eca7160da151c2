// Family lists for the interface, localized names and the small name picks.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "fonts/classify.h"
#include "fonts/classify_names.h"
#include "fonts/resolve.h"
#include "resolve_font_folder.h"

namespace inkwright::fonts {
namespace {

bool has(const std::vector<std::string>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

TEST(FamilyLists, EveryFamilyOnceInNameOrder) {
  testing_support::FontFolder folder({"truetype/dejavu/DejaVuSans.ttf", "truetype/dejavu/DejaVuSans-Bold.ttf"});
  if (!folder.missing().empty()) GTEST_SKIP() << "font not installed: " << folder.missing().front();
  auto catalog = folder.catalog();
  ensure_family_loaded(*catalog, "DejaVu Sans");  // now both loaded and indexed
  const auto names = all_family_names(*catalog);
  EXPECT_EQ(std::count(names.begin(), names.end(), "DejaVu Sans"), 1);
  EXPECT_TRUE(has(names, "Source Sans 3"));
  EXPECT_TRUE(has(names, "Source Sans 3 Semibold"));  // a legacy family beside its family
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end(), name_less_ignoring_case));
  for (std::size_t i = 1; i < names.size(); ++i) EXPECT_NE(full_lower(names[i - 1]), full_lower(names[i]));
}

TEST(FamilyLists, EmptyCatalogGivesEmptyLists) {
  FontCatalog empty({}, {});
  EXPECT_TRUE(all_family_names(empty).empty());
  EXPECT_TRUE(font_family_names(empty, "ko").empty());
  EXPECT_TRUE(cjk_family_names(empty).empty());
}

TEST(FamilyLists, InterfaceLanguageShowsLocalizedNames) {
  auto catalog = build_catalog({});
  const FaceHandle gothic = find_face(*catalog, "BIZ UDPGothic", "Regular");
  ASSERT_NE(gothic, nullptr);
  std::vector<FamilyNamePair> pairs;
  collect_localized_family_names("ja", gothic->localized_names, pairs);
  if (pairs.empty()) GTEST_SKIP() << "the face carries no Japanese name";
  const auto english = font_family_names(*catalog, "en");
  EXPECT_TRUE(has(english, "BIZ UDPGothic"));
  const auto japanese = font_family_names(*catalog, "ja-JP");
  EXPECT_FALSE(has(japanese, "BIZ UDPGothic"));
  EXPECT_TRUE(has(japanese, pairs.front().localized));
  EXPECT_TRUE(std::is_sorted(japanese.begin(), japanese.end(), name_less_ignoring_case));
}

TEST(FamilyLists, CjkFamiliesOfBuiltInFaces) {
  auto catalog = build_catalog({});
  const auto names = cjk_family_names(*catalog);
  EXPECT_TRUE(has(names, "BIZ UDPGothic"));
  EXPECT_TRUE(has(names, "Noto Sans CJK SC"));
  EXPECT_FALSE(has(names, "Source Sans 3"));
  EXPECT_FALSE(has(names, "Noto Sans Arabic"));
}

TEST(LocalizedNames, FirstMatchPerFamilyWins) {
  const std::vector<LocalizedName> names = {{"ja-jp", "A", "F"}, {"ja", "B", "F"}, {"ko", "C", "G"},
                                            {"ja", "D", "g"}};
  std::vector<FamilyNamePair> out;
  collect_localized_family_names("ja", names, out);
  EXPECT_EQ(out, (std::vector<FamilyNamePair>{{"F", "A"}, {"g", "D"}}));
  EXPECT_EQ(localized_names_of_family(names, "f").size(), 2U);
}

TEST(FaceIsCjk, CodePagesOrIdeographs) {
  auto catalog = build_catalog({});
  EXPECT_FALSE(face_is_cjk(*find_face(*catalog, "Source Sans 3", "Regular")));
  EXPECT_TRUE(face_is_cjk(*find_face(*catalog, "BIZ UDPGothic", "Regular")));
  FontFace broken;
  broken.data = FontData::from_bytes({0, 1, 0, 0});
  EXPECT_FALSE(face_is_cjk(broken));
}

TEST(PickRegularCandidate, LowestStyleRankEarliestFirst) {
  struct Case {
    std::vector<std::string> styles;
    std::size_t want;
  };
  const std::vector<Case> cases = {{{"Bold", "Light", "Regular"}, 2},
                                   {{"Bold", "Italic"}, 0},
                                   {{"Medium", "Book"}, 1},
                                   {{"Medium", "Medium"}, 0}};
  for (const auto& c : cases) {
    std::vector<SystemFaceEntry> entries;
    for (const auto& s : c.styles) {
      SystemFaceEntry e;
      e.family = "F";
      e.style = s;
      entries.push_back(std::move(e));
    }
    EXPECT_EQ(pick_regular_candidate(entries), c.want);
  }
  EXPECT_FALSE(pick_regular_candidate({}));
}

TEST(FindFaceRecord, AsciiCaseOnly) {
  std::vector<FaceRecord> records(2);
  records[0].family = records[1].family = "Source Sans 3";
  records[0].style = "Bold";
  records[1].style = "Regular";
  EXPECT_EQ(find_face_record(records, "source sans 3", "regular"), &records[1]);
  EXPECT_EQ(find_face_record(records, "Source  Sans 3", "Regular"), nullptr);
  EXPECT_EQ(find_face_record(records, "Source Sans 3 ", "Regular"), nullptr);
}

TEST(SelectUserFontsForRemoval, ByFamilyOrFaceId) {
  const std::vector<UserFontRecord> records = {
      {"a.ttf", {{"Noto Sans", "Regular"}, {"Noto Sans", "Bold"}}, {10, 11}, std::nullopt},
      {"b.ttf", {{"Noto Sans JP", "Regular"}}, {12}, std::nullopt},
      {"c.ttf", {{"Other", "Regular"}}, {13}, std::nullopt},
  };
  const FaceId none[] = {99};
  auto got = select_user_fonts_for_removal(records, "noto sans", none);
  ASSERT_EQ(got.removed.size(), 1U);
  EXPECT_EQ(got.removed[0].file_name, "a.ttf");
  EXPECT_EQ(got.kept.size(), 2U);

  const FaceId other[] = {13};
  got = select_user_fonts_for_removal(records, "Nothing", other);
  ASSERT_EQ(got.removed.size(), 1U);
  EXPECT_EQ(got.removed[0].file_name, "c.ttf");

  got = select_user_fonts_for_removal(records, "Nothing", {});
  EXPECT_TRUE(got.removed.empty());
  EXPECT_EQ(got.kept, records);
}

TEST(FaceNames, PairsAndFamilyNames) {
  auto catalog = build_catalog({});
  const auto faces = catalog->face_list();
  const auto pairs = face_name_pairs(faces);
  ASSERT_EQ(pairs.size(), faces.size());
  EXPECT_EQ(pairs.front(), (std::pair<std::string, std::string>{"Source Sans 3", "Regular"}));
  std::vector<std::string> names;
  push_family_names(std::span(faces).first(2), names);
  EXPECT_EQ(names, (std::vector<std::string>{"Source Sans 3", "Source Sans 3", "Source Sans 3",
                                             faces[1]->legacy_family}));
}

}  // namespace
}  // namespace inkwright::fonts
