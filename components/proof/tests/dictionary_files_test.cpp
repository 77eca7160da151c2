// Finding dictionary pairs, the folder order, reading limits and code pages.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "proof/dictionary_files.h"

namespace inkwright::proof {
namespace {

namespace fs = std::filesystem;

class TempDir {
 public:
  TempDir() {
    m_path = fs::temp_directory_path() / ("proof-dicts-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                          "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(m_path);
    fs::create_directories(m_path);
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(m_path, ec);
  }
  const fs::path& path() const { return m_path; }
  fs::path write(const std::string& name, std::string_view bytes) const {
    fs::path p = m_path / name;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
    return p;
  }

 private:
  fs::path m_path;
};

base::EnvLookup fixed_env(std::map<std::string, std::string> vars) {
  return [vars = std::move(vars)](const char* name) -> std::optional<std::string> {
    auto it = vars.find(name);
    if (it == vars.end()) return std::nullopt;
    return it->second;
  };
}

TEST(DictionaryFiles, SearchOrder) {
  set_dictionaries_folder(fs::path("/chosen"));
  auto dirs = find_dictionary_dirs_from(
      fixed_env({{"INKWRIGHT_DICTIONARIES", "/extra"}, {"INKWRIGHT_PROFILE_DIR", "/home/u/.config/Quillet"}}),
      {"/usr/share/hunspell", "/usr/share/myspell"});
  EXPECT_EQ(dirs, (std::vector<fs::path>{"/chosen", "/extra", "/home/u/.config/Quillet/dictionaries",
                                         "/home/u/.config/Quillet/hunspell", "/usr/share/hunspell",
                                         "/usr/share/myspell"}));
  set_dictionaries_folder(std::nullopt);
  dirs = find_dictionary_dirs_from(fixed_env({{"INKWRIGHT_DICTIONARIES", ""}}), {"/sys"});
  EXPECT_EQ(dirs, std::vector<fs::path>{"/sys"});
}

TEST(DictionaryFiles, PairsComeFromOneFolderAndOneName) {
  TempDir tmp;
  for (const char* f : {"a/cs.aff", "a/cs.dic", "a/cs_CZ.aff", "a/cs_CZ.dic", "b/cs_CZ.aff", "b/cs.dic", "c/cs.aff",
                        "c/cs.dic"})
    tmp.write(f, "");
  const std::vector<std::string> czech{"cs_CZ", "cs-CZ", "cs"};
  auto a = find_dictionary_pair(tmp.path() / "a", czech);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->aff.filename(), "cs_CZ.aff");
  EXPECT_EQ(a->dic.filename(), "cs_CZ.dic");
  EXPECT_FALSE(find_dictionary_pair(tmp.path() / "b", czech));
  // An earlier folder wins even with a later candidate name.
  auto found = locate_dictionary_in({tmp.path() / "missing", tmp.path() / "b", tmp.path() / "c", tmp.path() / "a"}, czech);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->aff, tmp.path() / "c" / "cs.aff");
  // A folder named like a file does not count.
  fs::create_directories(tmp.path() / "d" / "cs.aff");
  tmp.write("d/cs.dic", "");
  EXPECT_FALSE(find_dictionary_pair(tmp.path() / "d", czech));
}

TEST(DictionaryFiles, CodePages) {
  struct Case {
    std::string aff;
    std::string dic;
    std::string decoded_dic;  // empty: expect the error below
    std::string error;
  };
  const Case cases[] = {
      {"\xEF\xBB\xBFSET ISO8859-2\n", "\xB1\xE6\n", "\xC4\x85\xC4\x87\n", ""},
      {"SET utf-8\n", "\xC4\x85\n", "\xC4\x85\n", ""},
      {"SET KOI8-R\r\n", "\xC1\xC2\n", "\xD0\xB0\xD0\xB1\n", ""},
      {"SET CP1251\n", "\x98\xE0", "\xEF\xBF\xBD\xD0\xB0", ""},
      {"SET ISO8859-1\n", "\xE9", "\xC3\xA9", ""},
      {"  SET ISO8859-2\n", "\xB1", "", ".dic: not UTF-8"},
      {"set ISO8859-2\n", "ok\n", "ok\n", ""},
      {"SET\tISO8859-2\n", "ok\n", "ok\n", ""},
      {std::string(8192, '#') + "\nSET ISO8859-2\n", "\xC4\x85", "\xC4\x85", ""},
      {"SET UTF-8\n", "\xFF", "", ".dic: not UTF-8"},
      {"SET UTF-8\n\xFF", "\xFF", "", ".aff: not UTF-8"},
      {"SET windows-1250\n", "", "", "unsupported encoding WINDOWS-1250"},
      {"SET  \n", "", "", "unsupported encoding "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.aff.substr(0, 40));
    auto texts = decode_dictionary_texts(c.aff, c.dic);
    if (c.error.empty()) {
      ASSERT_TRUE(texts) << texts.error();
      EXPECT_EQ(texts->second, c.decoded_dic);
    } else {
      ASSERT_FALSE(texts);
      EXPECT_TRUE(texts.error().starts_with(c.error)) << texts.error();
      if (c.error == "unsupported encoding ") {
        EXPECT_EQ(texts.error(), c.error);
      }
    }
  }
}

TEST(DictionaryFiles, ReadingLimitsAndLoading) {
  TempDir tmp;
  fs::path big = tmp.write("big.dic", "");
  fs::resize_file(big, 67108865);
  auto r = read_dictionary_file(big);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error(), big.string() + ": too large (67108865 bytes)");
  EXPECT_FALSE(read_dictionary_file(tmp.path() / "absent.dic"));

  fs::path aff = tmp.write("pl.aff", "SET ISO8859-2\nSFX A Y 1\nSFX A 0 \xB1 .\n");
  fs::path dic = tmp.write("pl.dic", "1\nkot/A\n");
  auto dict = load_hunspell_dictionary(aff, dic);
  ASSERT_TRUE(dict) << dict.error();
  EXPECT_TRUE(lookup_word(*dict, "kot\xC4\x85", 0));
  EXPECT_EQ(dict->notes, std::vector<std::string>{"Hunspell dictionary " + dic.string()});
  fs::path bad = tmp.write("bad.aff", "KEEPCASE k\n");
  auto failed = load_hunspell_dictionary(bad, dic);
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error(), "line 1: KEEPCASE is not supported");
}

}  // namespace
}  // namespace inkwright::proof
