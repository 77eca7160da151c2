// The face resolver over a catalog of a fixed font folder: family names taken
// from real documents resolve to installed families or their stand-ins.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "fonts/builtin.h"
#include "fonts/catalog.h"
#include "fonts/resolve.h"
#include "resolve_font_folder.h"

namespace inkwright::fonts {
namespace {

using testing_support::FontFolder;

class ResolveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!m_folder.missing().empty()) GTEST_SKIP() << "font not installed: " << m_folder.missing().front();
    m_catalog = m_folder.catalog();
  }
  FontFolder m_folder{testing_support::mixed_script_fonts()};
  std::unique_ptr<FontCatalog> m_catalog;
};

// Family names as the corpus documents' run fonts and font tables give them.
TEST_F(ResolveTest, CorpusFamiliesResolveByTheSubstitutionRules) {
  struct Case {
    std::string_view family;
    std::string_view face_family;
    bool substituted;
  };
  const Case cases[] = {
      {"Calibri", "Noto Sans", true},               // generic sans list
      {"Calibri Light", "Noto Sans", true},
      {"Cambria", "Noto Serif", true},              // well-known serif name, generic serif list
      {"Cambria Math", "Noto Serif", true},
      {"Georgia", "Noto Serif", true},
      {"Times New Roman", "Source Serif 4", true},  // the Times list ends in a compiled-in face
      {"Times", "Source Serif 4", true},
      {"Arial", "Source Sans 3", true},
      {"Helvetica", "Source Sans 3", true},
      {"Arial Unicode MS", "Source Sans 3", true},
      {"Arial CYR", "Source Sans 3", true},
      {"Courier New", "DejaVu Sans Mono", true},
      {"Lucida Sans Typewriter", "Noto Sans", true},
      {"MS Mincho", "Noto Sans", true},
      {"SimSun", "Noto Sans", true},
      {"Tahoma", "Noto Sans", true},
      {"Malgun Gothic", "Noto Sans CJK KR", true},
      {"\xEB\xA7\x91\xEC\x9D\x80 \xEA\xB3\xA0\xEB\x94\x95", "Noto Sans CJK KR", true},  // Malgun Gothic in Hangul
      {"Batang", "Noto Sans CJK KR", true},
      {"Cordia New", "Noto Sans Thai", true},
      {"Angsana New", "Noto Sans Thai", true},
      {"Khmer UI", "Noto Sans Khmer", true},
      {"MoolBoran", "Noto Sans Khmer", true},
      {"Arabic Typesetting", "Noto Naskh Arabic", true},
      {"Webdings", "DejaVu Sans", true},
      {"Noto Sans Devanagari", "Noto Sans Devanagari", false},
      {"DejaVu Sans", "DejaVu Sans", false},
      {"dejavu sans", "DejaVu Sans", false},
      {"DejaVu Sans CYR", "DejaVu Sans", false},  // charset suffix dropped, family installed
      {"Source Sans 3", "Source Sans 3", false},
      {"BIZ UDPGothic", "BIZ UDPGothic", false},
      {"", "Noto Sans", true},
  };
  FaceResolver resolver(*m_catalog);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.family));
    const ResolvedFace got = resolver.resolve(c.family, false, false);
    ASSERT_NE(got.face, nullptr);
    EXPECT_EQ(got.face->family, c.face_family);
    EXPECT_EQ(got.substituted, c.substituted);
    EXPECT_FALSE(got.synthetic_bold);
    EXPECT_FALSE(got.synthetic_italic);
    // A second request is answered the same way from the memo.
    EXPECT_EQ(resolver.resolve(c.family, false, false), got);
  }
}

TEST_F(ResolveTest, SynthesisFollowsTheChosenFace) {
  struct Case {
    std::string_view family;
    bool bold;
    bool italic;
    std::string_view style;
    bool synthetic_bold;
    bool synthetic_italic;
  };
  const Case cases[] = {
      {"Source Serif 4", true, true, "Bold Italic", false, false},
      {"Source Sans 3", true, false, "Bold", false, false},
      {"Source Sans 3", false, true, "Italic", false, false},
      {"JetBrains Mono", true, true, "Regular", true, true},  // only a Regular face exists
      {"DejaVu Sans", true, false, "Bold", false, false},    // loaded with its family's files
      {"DejaVu Sans Mono", true, false, "Book", true, false},
  };
  FaceResolver resolver(*m_catalog);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.family) + (c.bold ? " bold" : "") + (c.italic ? " italic" : ""));
    const ResolvedFace got = resolver.resolve(c.family, c.bold, c.italic);
    EXPECT_EQ(got.face->family, c.family);
    EXPECT_EQ(got.face->style, c.style);
    EXPECT_EQ(got.synthetic_bold, c.synthetic_bold);
    EXPECT_EQ(got.synthetic_italic, c.synthetic_italic);
    EXPECT_FALSE(got.substituted);
  }
}

TEST_F(ResolveTest, SymbolPcl6ResolvesLikeSymbol) {
  FaceResolver resolver(*m_catalog);
  const ResolvedFace symbol = resolver.resolve("Symbol", false, false);
  for (const std::string_view name : {"Symbol (PCL6)", "  symbol (pcl6) ", "SYMBOL (PCL6)"}) {
    SCOPED_TRACE(std::string(name));
    EXPECT_EQ(resolver.resolve(name, false, false), symbol);
  }
  EXPECT_EQ(symbol.face->family, "DejaVu Sans");
  EXPECT_TRUE(symbol.substituted);
}

TEST_F(ResolveTest, OverLongNamesResolveWithoutTheMemo) {
  FaceResolver resolver(*m_catalog);
  for (const std::size_t length : {std::size_t{256}, std::size_t{300}}) {
    const std::string name(length, 'x');
    const ResolvedFace first = resolver.resolve(name, true, false);
    EXPECT_EQ(first.face->family, "Noto Sans");
    EXPECT_EQ(first.face->style, "Bold");
    EXPECT_TRUE(first.substituted);
    EXPECT_EQ(resolver.resolve(name, true, false), first);
  }
}

TEST_F(ResolveTest, FaceHandlesArePermanentAndSharedPerFace) {
  const FaceHandle face = find_face(*m_catalog, "Source Sans 3", "Regular");
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face_handle(face), face.get());
  EXPECT_EQ(face_handle(face), face_handle(face));
}

TEST_F(ResolveTest, ConcurrentResolvesAgree) {
  // Loading on demand, the memo and the handle table are shared; threads
  // asking at once must all get the answer one thread alone gets.
  const std::vector<std::string> names = {"Malgun Gothic", "Cordia New", "DejaVu Sans", "Calibri",
                                          "Courier New",   "Khmer UI",   "Cambria",     "Times New Roman"};
  FaceResolver shared(*m_catalog);
  std::vector<std::vector<ResolvedFace>> answers(4);
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < answers.size(); ++t) {
    threads.emplace_back([&, t] {
      for (std::size_t i = 0; i < names.size(); ++i) {
        const auto& name = names[(i + t) % names.size()];
        answers[t].push_back(shared.resolve(name, t % 2 == 0, false));
      }
    });
  }
  for (auto& th : threads) th.join();
  for (std::size_t t = 0; t < answers.size(); ++t) {
    for (std::size_t i = 0; i < names.size(); ++i) {
      const auto& name = names[(i + t) % names.size()];
      SCOPED_TRACE(name);
      EXPECT_EQ(answers[t][i], shared.resolve(name, t % 2 == 0, false));
    }
  }
}

TEST(ResolveEmptyCatalog, EveryRequestGetsTheBuiltInFace) {
  FontCatalog empty({}, {});
  FaceResolver resolver(empty);
  for (const std::string_view name : {"Arial", "Source Sans 3", "Malgun Gothic", ""}) {
    SCOPED_TRACE(std::string(name));
    const ResolvedFace got = resolver.resolve(name, true, true);
    EXPECT_EQ(got.face, default_face().get());
    EXPECT_EQ(got.face->family, "Source Sans 3");
    EXPECT_EQ(got.face->style, "Regular");
    EXPECT_TRUE(got.synthetic_bold);
    EXPECT_TRUE(got.synthetic_italic);
  }
}

TEST(ResolveGeneration, AddedFontReplacesAnEarlierSubstitute) {
  FontFolder folder({"truetype/noto/NotoSans-Regular.ttf"});
  const std::string dejavu = std::string(testing_support::kSystemFonts) + "/truetype/dejavu/DejaVuSans.ttf";
  std::ifstream in(dejavu, std::ios::binary);
  if (!folder.missing().empty() || !in) GTEST_SKIP() << "fonts not installed";
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

  auto catalog = folder.catalog();
  FaceResolver resolver(*catalog);
  const ResolvedFace before = resolver.resolve("DejaVu Sans", false, false);
  EXPECT_TRUE(before.substituted);
  EXPECT_EQ(before.face->family, "Noto Sans");

  ASSERT_GT(register_face_data(*catalog, {FontBlob{std::move(bytes), std::nullopt}}), 0U);
  // Until the change is announced the memo keeps its answer.
  EXPECT_EQ(resolver.resolve("DejaVu Sans", false, false), before);
  note_catalog_changed(*catalog);
  const ResolvedFace after = resolver.resolve("DejaVu Sans", false, false);
  EXPECT_FALSE(after.substituted);
  EXPECT_EQ(after.face->family, "DejaVu Sans");
}

TEST(RequestStyleName, FourStyles) {
  EXPECT_EQ(request_style_name(false, false), "Regular");
  EXPECT_EQ(request_style_name(true, false), "Bold");
  EXPECT_EQ(request_style_name(false, true), "Italic");
  EXPECT_EQ(request_style_name(true, true), "Bold Italic");
}

}  // namespace
}  // namespace inkwright::fonts
