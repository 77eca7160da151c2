// Agreement with the hunspell program on the installed system dictionaries:
// the words of the manual pages of each language plus forms built from the
// dictionary's own stems and suffixes, some of them deliberately wrong. Skips
// when the program, the dictionary or the text is missing.
#include <string>
#include <unistd.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <unordered_set>

#include "base/unicode.h"
#include "proof/dictionary_files.h"
#include "proof/proof_text.h"

namespace inkwright::proof {
namespace {

namespace fs = std::filesystem;

std::string run(const std::string& command) {
  std::string out;
  if (FILE* p = ::popen(command.c_str(), "r")) {
    char buf[65536];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    ::pclose(p);
  }
  return out;
}

bool letters_only(std::string_view w) {
  if (w.empty()) return false;
  for (std::size_t i = 0; i < w.size();) {
    auto c = base::decode_utf8(w, i);
    if (!c.valid || !is_letter(c.code_point)) return false;
    i += c.length;
  }
  return true;
}

// Words of the manual pages, with the formatting requests and escapes removed.
std::vector<std::string> manual_words(const std::string& lang, std::size_t limit) {
  std::vector<std::string> words;
  fs::path dir = fs::path("/usr/share/man") / lang;
  if (!fs::is_directory(dir)) return words;
  std::vector<fs::path> pages;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    if (e.is_regular_file() && e.path().extension() == ".gz") pages.push_back(e.path());
  std::ranges::sort(pages);
  for (const auto& page : pages) {
    std::string text = run("zcat '" + page.string() + "' 2>/dev/null");
    if (!base::is_valid_utf8(text)) continue;
    std::size_t pos = 0;
    while (pos < text.size()) {
      std::size_t nl = text.find('\n', pos);
      if (nl == std::string::npos) nl = text.size();
      std::string line = text.substr(pos, nl - pos);
      pos = nl + 1;
      if (line.starts_with('.') || line.starts_with('\'')) continue;
      std::string clean;
      for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\\') {
          clean += ' ';
          if (i + 1 < line.size() && line[i + 1] == '(') i += 3;
          else i += 2;
          continue;
        }
        clean += line[i];
      }
      for (auto [b, e] : word_spans(clean)) {
        std::string w = clean.substr(b, e - b);
        if (letters_only(w)) words.push_back(std::move(w));
        if (words.size() >= limit) return words;
      }
    }
  }
  return words;
}

// Stems, their capitalised forms, suffixed forms (right and wrong) and
// forms with two letters swapped.
std::vector<std::string> built_words(const HunspellDict& d, std::size_t count) {
  std::vector<std::string> words;
  std::size_t n = d.stem_count();
  if (n == 0) return words;
  std::size_t step = std::max<std::size_t>(1, n / count);
  for (std::size_t i = 0, k = 0; i < n; i += step, ++k) {
    std::string stem = d.stem_text.substr(d.stem_ends[i], d.stem_ends[i + 1] - d.stem_ends[i]);
    if (!letters_only(stem)) continue;
    words.push_back(stem);
    words.push_back(capitalize_first(stem));
    if (!d.suffixes.empty()) {
      for (std::size_t j = 0; j < 3; ++j) {
        const AffixRule& r = d.suffixes[(k * 7919 + j * 104729) % d.suffixes.size()];
        if (!stem.ends_with(r.strip)) continue;
        std::string w = stem.substr(0, stem.size() - r.strip.size()) + r.append;
        if (letters_only(w)) words.push_back(std::move(w));
      }
    }
    if (!d.prefixes.empty() && k % 5 == 0) {
      const AffixRule& p = d.prefixes[k % d.prefixes.size()];
      if (stem.starts_with(p.strip)) {
        std::string w = p.append + stem.substr(p.strip.size());
        if (letters_only(w)) words.push_back(std::move(w));
      }
    }
    std::u32string chars = base::decode_all(stem);
    if (chars.size() >= 4) {
      std::swap(chars[1], chars[2]);
      words.push_back(base::encode_all(chars));
    }
  }
  return words;
}

struct Language {
  const char* name;     // dictionary base name
  const char* manual;   // manual page folder
};

class HunspellPeer : public ::testing::TestWithParam<Language> {};

TEST_P(HunspellPeer, AgreesOnLongWordLists) {
  const Language lang = GetParam();
  if (run("command -v hunspell").empty()) GTEST_SKIP() << "hunspell program not installed";
  fs::path base = fs::path("/usr/share/hunspell") / lang.name;
  auto pair = find_dictionary_pair(base.parent_path(), {lang.name});
  if (!pair) GTEST_SKIP() << lang.name << " dictionary not installed";
  auto dict = load_hunspell_dictionary(pair->aff, pair->dic);
  if (!dict) GTEST_SKIP() << lang.name << " is refused by design: " << dict.error();

  std::vector<std::string> words = manual_words(lang.manual, 30000);
  const std::size_t manual_count = words.size();
  auto built = built_words(*dict, 4000);
  words.insert(words.end(), built.begin(), built.end());
  ASSERT_GT(words.size(), 1000u);

  fs::path list = fs::temp_directory_path() / (std::string("proof-peer-") + lang.name + "-" + std::to_string(::getpid()) + ".txt");
  {
    std::ofstream out(list, std::ios::binary);
    for (const auto& w : words) out << w << '\n';
  }
  std::string rejected_text =
      run("hunspell -i UTF-8 -d '" + base.string() + "' -l < '" + list.string() + "' 2>/dev/null");
  fs::remove(list);
  std::unordered_set<std::string> rejected;
  for (std::size_t pos = 0; pos < rejected_text.size();) {
    std::size_t nl = rejected_text.find('\n', pos);
    if (nl == std::string::npos) nl = rejected_text.size();
    rejected.insert(rejected_text.substr(pos, nl - pos));
    pos = nl + 1;
  }

  std::size_t agree = 0;
  std::set<std::string> differ;
  for (const auto& w : words) {
    bool ours = lookup_word_any_case(*dict, w, dict->forbidden);
    bool peer = !rejected.contains(w);
    if (ours == peer) {
      ++agree;
    } else if (differ.size() < 20) {
      differ.insert(w + (ours ? " (we accept)" : " (we reject)"));
    }
  }
  const double rate = static_cast<double>(agree) / static_cast<double>(words.size());
  std::string sample;
  for (const auto& d : differ) sample += "\n  " + d;
  RecordProperty("agreement", std::to_string(rate));
  std::printf("%s: %zu words (%zu from manual pages), %zu rejected by hunspell, agreement %.4f\n", lang.name,
              words.size(), manual_count, rejected.size(), rate);
  EXPECT_GE(rate, 0.99) << "some disagreements:" << sample;
}

INSTANTIATE_TEST_SUITE_P(Languages, HunspellPeer,
                         ::testing::Values(Language{"pl_PL", "pl"}, Language{"pt_PT", "pt"},
                                           Language{"ru_RU", "ru"}, Language{"it_IT", "it"},
                                           Language{"hr_HR", "hr"}, Language{"cs_CZ", "cs"},
                                           Language{"tr_TR", "tr"}, Language{"en_US", "en"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace inkwright::proof
