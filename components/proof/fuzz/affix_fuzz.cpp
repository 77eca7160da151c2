// libFuzzer target for the Hunspell affix and word reader and the lookup over
// what it reads. The input is an affix text, a NUL byte and a word text; the
// words of the word text are then looked up, and the code-page decoding runs
// over the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "proof/dictionary_files.h"
#include "proof/hunspell_dict.h"

using namespace inkwright::proof;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::size_t split = input.find('\0');
  std::string_view aff = input.substr(0, split);
  std::string_view dic = split == std::string_view::npos ? std::string_view{} : input.substr(split + 1);
  if (auto texts = decode_dictionary_texts(aff, dic)) {
    (void)texts;
  }
  auto dict = parse_hunspell(aff, dic, {"fuzz"});
  if (!dict) return 0;
  std::size_t looked_up = 0;
  for (std::size_t pos = 0; pos < dic.size() && looked_up < 64;) {
    std::size_t nl = dic.find('\n', pos);
    std::string_view word = dic.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    word = word.substr(0, word.find('/'));
    (void)lookup_word_any_case(*dict, word, dict->forbidden);
    (void)lookup_word(*dict, std::string(word) + "s", 0);
    ++looked_up;
    if (nl == std::string_view::npos) break;
    pos = nl + 1;
  }
  return 0;
}
