// The user's words and the custom dictionary file.
#include <string>
#include <unistd.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "proof/user_words.h"

namespace inkwright::proof {
namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(UserWords, Normalize) {
  struct Case {
    std::string text;
    std::optional<std::string> word;
  };
  const std::vector<Case> cases = {
      {"  Quillet\t", "quillet"}, {"", std::nullopt},          {"two words", std::nullopt},
      {"tab\there", std::nullopt}, {"bad\xEF\xBF\xBD", std::nullopt}, {std::string(64, 'A'), std::string(64, 'a')},
      {std::string(65, 'a'), std::nullopt}, {"ÉCOLE", "école"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(normalize_user_word(c.text), c.word);
  }
}

TEST(UserWords, FileRoundTripAndMerge) {
  fs::path dir = fs::temp_directory_path() / ("proof-user-words-" + std::to_string(::getpid())) / "nested";
  fs::remove_all(dir.parent_path());
  fs::path file = dir / "custom-dictionary.txt";
  EXPECT_TRUE(read_custom_dictionary(file).empty());

  fs::create_directories(dir);
  std::ofstream(file, std::ios::binary) << "Zebraword\r\nalphaword\r\nalphaword\nwith space\n" << std::string(65, 'q')
                                        << "\nsharedgone\n";
  EXPECT_EQ(read_custom_dictionary(file),
            (std::vector<std::string>{"zebraword", "alphaword", "alphaword", "sharedgone"}));
  auto before = proofing_generation();
  auto added = load_custom_dictionary(file);
  EXPECT_EQ(added, (std::vector<std::string>{"zebraword", "alphaword", "sharedgone"}));
  EXPECT_GT(proofing_generation(), before);
  EXPECT_TRUE(user_words_contain("zebraword"));

  before = proofing_generation();
  add_custom_word("alphaword");
  EXPECT_EQ(proofing_generation(), before);
  add_custom_word("Middleword");

  // Another instance wrote a word meanwhile; one removed here stays removed.
  std::ofstream(file, std::ios::app | std::ios::binary) << "otherinstance\n";
  ASSERT_TRUE(save_custom_dictionary(file, {"SharedGone"}));
  EXPECT_EQ(slurp(file), "alphaword\nmiddleword\notherinstance\nzebraword\n");
  EXPECT_FALSE(user_words_contain("sharedgone"));
  for (const auto& e : fs::directory_iterator(dir)) EXPECT_EQ(e.path().filename(), "custom-dictionary.txt");

  fs::remove_all(dir.parent_path());
  ASSERT_TRUE(save_custom_dictionary(file, {}));
  EXPECT_TRUE(fs::exists(file));
  for (const char* w : {"alphaword", "middleword", "otherinstance", "zebraword"}) remove_custom_word(w);
  fs::remove_all(dir.parent_path());
}

}  // namespace
}  // namespace inkwright::proof
