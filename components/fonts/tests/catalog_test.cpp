// The built catalog, face records and lookup by family and style.
#include <gtest/gtest.h>

#include <thread>

#include "fonts/builtin.h"
#include "fonts/catalog.h"

namespace inkwright::fonts {
namespace {

TEST(Catalog, BuiltInFacesInBuildOrder) {
  const auto catalog = build_catalog({});
  const auto faces = catalog->face_list();
  struct Row { const char* family; const char* style; float weight; };
  const Row rows[] = {
      {"Source Sans 3", "Regular", 400}, {"Source Sans 3", "Semibold", 600},
      {"Source Sans 3", "Bold", 700},    {"Source Sans 3", "Italic", 400},
      {"Source Serif 4", "Regular", 400}, {"Source Serif 4", "Italic", 400},
      {"Source Serif 4", "Semibold", 600}, {"Source Serif 4", "Bold", 700},
      {"Source Serif 4", "Bold Italic", 700}, {"Inter", "Regular", 400},
      {"Inter", "Medium", 500}, {"Inter", "Semi Bold", 600}, {"JetBrains Mono", "Regular", 400},
      {"BIZ UDMincho", "Regular", 400}, {"BIZ UDPGothic", "Regular", 400},
      {"BIZ UDPGothic", "Bold", 700}, {"Noto Sans CJK SC", "Regular", 400},
      {"Noto Sans Arabic", "Regular", 400}, {"Noto Sans Arabic", "Bold", 700},
      {"Pretendard", "Regular", 400}, {"Pretendard", "Medium", 500},
      {"Pretendard", "SemiBold", 600}, {"Pretendard", "Bold", 700},
  };
  ASSERT_EQ(faces.size(), std::size(rows));
  for (std::size_t i = 0; i < faces.size(); ++i) {
    SCOPED_TRACE(faces[i]->text());
    EXPECT_EQ(faces[i]->family, rows[i].family);
    EXPECT_EQ(faces[i]->style, rows[i].style);
    EXPECT_EQ(faces[i]->weight, rows[i].weight);
    EXPECT_TRUE(faces[i]->data.is_static());
    if (i > 0) {
      EXPECT_EQ(faces[i]->id, faces[i - 1]->id + 1);
    }
  }
  EXPECT_EQ(faces[0]->text(), "FontFace(Source Sans 3 Regular)");
  EXPECT_TRUE(faces[3]->italic);
  EXPECT_EQ(faces[0]->units_per_em, 1000);
}

TEST(Catalog, OneProcessCatalogAcrossThreads) {
  FontCatalog* seen[4] = {};
  std::vector<std::thread> threads;
  for (auto& s : seen) threads.emplace_back([&s] { s = &font_catalog(); });
  for (auto& t : threads) t.join();
  for (auto* s : seen) EXPECT_EQ(s, seen[0]);
}

TEST(Catalog, ChangeEmptiesFallbackCacheBeforeGenerationMoves) {
  const auto catalog = build_catalog({});
  catalog->fallback_cache.entries[{U'a', 0}] = std::nullopt;
  note_catalog_changed(*catalog);
  EXPECT_TRUE(catalog->fallback_cache.entries.empty());
  EXPECT_EQ(catalog->generation.load(), 1u);
}

TEST(FaceRecords, DamagedDataGivesNothing) {
  const std::vector<std::uint8_t> cases[] = {
      {}, std::vector<std::uint8_t>(11, 0), {'t', 't', 'c', 'f', 0, 1, 0, 0, 0, 0, 0, 9},
      {0, 1, 0, 0, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0}};
  for (const auto& data : cases) {
    EXPECT_TRUE(read_face_records(data, 0).empty());
    EXPECT_EQ(count_faces(data), 0u);
    EXPECT_EQ(make_face(FontData::from_bytes(data), 0, "a", "b", "c", {}), nullptr);
  }
}

TEST(FaceRecords, StyleWords) {
  const std::pair<const char*, float> weights[] = {
      {"ExtraLight Italic", 200}, {"Semibold", 600}, {"UltraBold", 800}, {"Thin", 100},
      {"Light", 300}, {"Black", 900}, {"Book", 400}, {"Bold", 700}};
  for (const auto& [style, w] : weights) EXPECT_EQ(weight_from_style(style), w) << style;
  for (const char* s : {"It", "Bold Italic", "Oblique"}) EXPECT_TRUE(style_is_italic(s)) << s;
  for (const char* s : {"Slanted", "Italique"}) EXPECT_FALSE(style_is_italic(s)) << s;
  EXPECT_EQ(instance_legacy_family("Foo", "Condensed Bold Italic"), "Foo Condensed");
  EXPECT_EQ(instance_legacy_family("Foo", "Regular {wght:650}"), "Foo");
  EXPECT_EQ(instance_legacy_family("Noto Sans Arabic", "SemiBold"), "Noto Sans Arabic SemiBold");
}

TEST(FaceRecords, CjkFlagOfBuiltInFaces) {
  const auto catalog = build_catalog({});
  for (const auto& f : catalog->face_list()) {
    const bool cjk = f->family.starts_with("BIZ") || f->family.starts_with("Noto Sans CJK") ||
                     f->family == "Pretendard";
    EXPECT_EQ(font_is_cjk(f->data.bytes(), f->index), cjk) << f->text();
  }
}

TEST(FindFace, ByFamilyAndStyle) {
  const auto catalog = build_catalog({});
  struct Case { const char* family; const char* style; const char* want_family; const char* want_style; };
  const Case cases[] = {
      {"Source Serif 4", "Bold", "Source Serif 4", "Bold"},
      {"source serif 4", "semi-bold", "Source Serif 4", "Semibold"},
      {"Source Serif 4", "Black Italic", "Source Serif 4", "Bold Italic"},
      {"Source Sans 3", "Bold Italic", "Source Sans 3", "Italic"},
      {"Inter", "SemiBold", "Inter", "Semi Bold"},
      {"SourceSans3-Bold", "Light", "Source Sans 3", "Bold"},
      {"Source Sans 3", "Regular{wght:650}", "Source Sans 3", "Regular"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.family) + "/" + c.style);
    const auto face = find_face(*catalog, c.family, c.style);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->family, c.want_family);
    EXPECT_EQ(face->style, c.want_style);
  }
  EXPECT_EQ(find_face(*catalog, "No Such Family", "Regular"), nullptr);
}

TEST(Coverage, BitmapFollowsCharacterMap) {
  const auto face = default_face();
  EXPECT_EQ(face, default_face());
  EXPECT_TRUE(face_covers_char(*face, U'A'));
  EXPECT_FALSE(face_covers_char(*face, U'\u4E2D'));
  const auto catalog = build_catalog({});
  const auto cjk = find_face(*catalog, "Noto Sans CJK SC", "Regular");
  ASSERT_NE(cjk, nullptr);
  EXPECT_TRUE(face_covers_char(*cjk, U'\u4E2D'));
}

TEST(InterfaceFaces, GroupOrder) {
  auto names = [](bool zh, bool ko) {
    std::vector<std::string> out;
    for (const auto* f : interface_embedded_faces(zh, ko)) out.emplace_back(f->family);
    return out;
  };
  using V = std::vector<std::string>;
  EXPECT_EQ(names(false, false), (V{"BIZ UDPGothic", "Noto Sans CJK SC", "Pretendard"}));
  EXPECT_EQ(names(true, false), (V{"Noto Sans CJK SC", "BIZ UDPGothic", "Pretendard"}));
  EXPECT_EQ(names(true, true), (V{"Pretendard", "BIZ UDPGothic", "Noto Sans CJK SC"}));
}

}  // namespace
}  // namespace inkwright::fonts
