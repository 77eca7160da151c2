// Paragraph proofing and word checks, against small dictionaries in a fixed folder.
#include <string>
#include <unistd.h>
#include <gtest/gtest.h>

#include <fstream>

#include "proof/dictionary_files.h"
#include "proof/language_modules.h"
#include "proof/proof_text.h"
#include "proof/proofing.h"
#include "proof/user_words.h"
#include "proof/word_checks.h"

namespace inkwright::proof {
namespace {

namespace fs = std::filesystem;

// Points the search at a folder holding Polish, Czech and Italian fixtures and
// a Croatian pair in an unsupported code page.
class ProofingTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_dir = fs::temp_directory_path() / ("proof-dispatch-fixtures-" + std::to_string(::getpid()));
    fs::remove_all(s_dir);
    fs::create_directories(s_dir);
    auto write = [](const char* name, std::string_view text) { std::ofstream(s_dir / name, std::ios::binary) << text; };
    write("pl_PL.aff", "SET UTF-8\nFORBIDDENWORD !\nSFX A Y 1\nSFX A 0 y .\n");
    write("pl_PL.dic", "4\nkot/A\npies\nzakaz!\nHollywood\n");
    write("cs.aff", "SET UTF-8\n");
    write("cs.dic", "slovo\nmail\nčesko\nslovenský\n");
    write("it_CH.aff", "SET UTF-8\n");
    write("it_CH.dic", "amico\nanno\nAquila\n");
    write("hr_HR.aff", "SET CP1250\n");
    write("hr_HR.dic", "rijec\n");
    set_dictionaries_folder(s_dir);
    reset_all_modules();
  }
  static void TearDownTestSuite() {
    set_dictionaries_folder(std::nullopt);
    reset_all_modules();
    fs::remove_all(s_dir);
  }
  static inline fs::path s_dir;
};

TEST_F(ProofingTest, LanguageTags) {
  struct Case {
    std::optional<std::string_view> tag;
    ProofLang lang;
  };
  const Case cases[] = {{std::nullopt, 0}, {"  ", 0},        {"en", 0},       {"en-GB", 1},   {"en_AU", 1},
                        {"en-CA", 2},      {"en-Latn-GB", 1}, {"en-150", 1},   {"en-x-gb", 0}, {"en_GB.UTF-8", 1},
                        {"EN-us", 0},      {"pl-PL", 3},     {"pol", 3},      {"ces", 10},    {"in", 11},
                        {"ger", 12},       {"fr", 13},       {"C.UTF-8", 13}, {"x", 13}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tag ? std::string(*c.tag) : "none");
    EXPECT_EQ(proof_lang_from_tag(c.tag), c.lang);
  }
}

TEST_F(ProofingTest, NormalizeLanguageTag) {
  struct Case {
    std::string_view text;
    std::optional<std::string> tag;
  };
  const Case cases[] = {{"en_gb", "en-GB"},       {" sr_latn_rs ", "sr-Latn-RS"}, {"de-CH-x-phonebk", "de-CH-x-phonebk"},
                        {"en-x-ab-cdef", "en-x-ab-cdef"}, {"x-Klingon", "x-klingon"},     {"i-default", "i-default"},
                        {"e", std::nullopt},      {"en--gb", std::nullopt},       {"1a-gb", std::nullopt},
                        {"en.gb", std::nullopt},  {"toolongsubtag", std::nullopt}, {"", std::nullopt}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(normalize_language_tag(c.text), c.tag);
  }
}

TEST_F(ProofingTest, WordSpans) {
  struct Case {
    std::string_view text;
    std::vector<std::string_view> words;
  };
  const Case cases[] = {
      {"", {}},
      {"state-of-the-art, 'quoted' don't", {"state-of-the-art", "quoted", "don't"}},
      {"--a - b", {"a", "b"}},
      {"za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87 gęślą", {"za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87", "gęślą"}},
      {"x2 ... 42", {"x2", "42"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<std::string_view> got;
    for (auto [b, e] : word_spans(c.text)) got.push_back(c.text.substr(b, e - b));
    EXPECT_EQ(got, c.words);
  }
}

TEST_F(ProofingTest, PolishWordChecks) {
  const ProofOptions plain;
  struct Case {
    std::string_view word;
    bool ok;
  };
  const Case cases[] = {{"kot", true},         {"koty", true},          {"Koty", true},       {"KOTY", true},
                        {"kotx", false},       {"zakaz", false},        {"x", true},          {"123", true},
                        {"Sydney'ego", true},  {"Hollywood’owi", true}, {"hollywood'u", false}, {"X'a", false},
                        {"Hollywood'ami'x", false}, {"kot-pies", true}, {"kot-piesx", false}, {"Москва", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    EXPECT_EQ(check_word(c.word, 3, plain), c.ok);
  }
}

TEST_F(ProofingTest, CzechAndItalianChecks) {
  auto cs = cs_module();
  auto it = it_module();
  EXPECT_TRUE(cs_check_word(*cs, "e-mail", false, false));
  EXPECT_TRUE(cs_check_word(*cs, "a-b-c", false, false));
  EXPECT_TRUE(cs_check_word(*cs, "česko-slovenský", false, false));
  EXPECT_FALSE(cs_check_word(*cs, "česko-xslovenský", false, false));
  EXPECT_TRUE(cs_check_word(*cs, "NATO", true, false));
  EXPECT_FALSE(cs_check_word(*cs, "UNESCOX", true, false));
  EXPECT_TRUE(cs_check_word(*cs, "‘slovo’", false, false));
  // The Italian pair is found under its second candidate name.
  ASSERT_GT(it->stem_count(), 0u);
  for (std::string_view w : {"l'amico", "quest'anno", "un’amico", "L'Aquila", "po'", "Be'", "qual'è"}) {
    SCOPED_TRACE(w);
    EXPECT_TRUE(it_check_word(*it, w, false, false));
  }
  EXPECT_FALSE(it_check_word(*it, "xyz'amico", false, false));
}

TEST_F(ProofingTest, FailedLoadsAreRecordedAndAcceptEverything) {
  EXPECT_TRUE(check_word("anything", 7, {}));
  auto failure = load_failure_for("hr_HR");
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->first, s_dir / "hr_HR.dic");
  EXPECT_EQ(failure->second, "unsupported encoding CP1250");
  EXPECT_EQ(dictionary_available(7), std::optional<bool>(false));
  EXPECT_EQ(dictionary_available(3), std::optional<bool>(true));
  EXPECT_EQ(dictionary_available(0), std::nullopt);
  set_dictionaries_folder(s_dir);
  EXPECT_FALSE(load_failure_for("hr_HR"));
}

TEST_F(ProofingTest, ParagraphSpellingIssues) {
  const std::string text = "kot kotx and www.kotx.pl zakaz";
  const std::vector<LangSpan> polish{{0, text.size(), 3}};
  auto issues = grammar_check(text, polish, {}, true, false);
  std::vector<std::string> words;
  for (const auto& i : issues) {
    EXPECT_EQ(i.message, "Możliwy błąd pisowni");
    EXPECT_FALSE(i.grammar);
    words.push_back(text.substr(i.start, i.end - i.start));
  }
  EXPECT_EQ(words, (std::vector<std::string>{"kotx", "and", "www", "kotx", "pl", "zakaz"}));

  ProofOptions internet;
  internet.ignore_internet = true;
  EXPECT_EQ(grammar_check(text, polish, internet, false, false).size(), 3u);

  // A word starting in the Polish run is checked as Polish; the rest of the
  // paragraph is English, which flags nothing here.
  const std::string mixed = "kotx house";
  auto two = grammar_check(mixed, {{0, 2, 3}, {10, 10, 3}}, {}, false, false);
  ASSERT_EQ(two.size(), 1u);
  EXPECT_EQ(two[0].start, 0u);
  EXPECT_EQ(two[0].lang, 3);
}

TEST_F(ProofingTest, UserWordsAreAccepted) {
  EXPECT_FALSE(check_word("kotz", 3, {}));
  auto before = proofing_generation();
  add_ignored_word("KOTZ");
  EXPECT_GT(proofing_generation(), before);
  EXPECT_TRUE(check_word("kotz", 3, {}));
  EXPECT_TRUE(check_word("Kotz", 3, {}));
}

TEST_F(ProofingTest, SpellingIssueRanges) {
  const std::string text = "kotx ż";
  EXPECT_FALSE(spelling_issue(text, 3, 2, 3, {}, false));
  EXPECT_FALSE(spelling_issue(text, 0, 99, 3, {}, false));
  EXPECT_FALSE(spelling_issue(text, 0, 6, 3, {}, false));  // inside ż
  EXPECT_TRUE(spelling_issue(text, 0, 4, 3, {}, false));
  EXPECT_FALSE(spelling_issue(text, 0, 4, 4, {}, false));   // Bulgarian never flags
  EXPECT_FALSE(spelling_issue(text, 0, 4, 13, {}, false));
}

TEST_F(ProofingTest, Vietnamese) {
  EXPECT_TRUE(is_vietnamese_word("Việt"));
  EXPECT_FALSE(is_vietnamese_word("cafe"));
  EXPECT_TRUE(is_vietnamese_text("Tiếng Việt rất hay"));
  EXPECT_FALSE(is_vietnamese_text("one two three four five six seven Việt"));
}

}  // namespace
}  // namespace inkwright::proof
