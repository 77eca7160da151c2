// Telling a table-of-contents field by its first word, whatever white space
// separates that word from the switches.
#include <gtest/gtest.h>

#include <string>

#include "docx/toc_fixups.h"

namespace inkwright::docx {
namespace {

struct Case {
  const char* name;
  std::string instr;
  bool toc;
};

TEST(TocInstruction, FirstWordEndsAtAnyWhiteSpace) {
  const Case cases[] = {
      {"plain", " TOC \\o \"1-3\" ", true},
      {"lower case", "toc \\h", true},
      {"alone", "TOC", true},
      {"tab", "TOC\t\\o", true},
      {"no-break space", "TOC\xC2\xA0\\o", true},
      {"next line", "TOC\xC2\x85\\o", true},
      {"ogham space mark", "TOC\xE1\x9A\x80\\o", true},
      {"en quad", "TOC\xE2\x80\x80\\o", true},
      {"line separator", "TOC\xE2\x80\xA8\\o", true},
      {"narrow no-break space", "TOC\xE2\x80\xAF\\o", true},
      {"medium mathematical space", "TOC\xE2\x81\x9F\\o", true},
      {"ideographic space", "\xE3\x80\x80TOC\xE3\x80\x80\\o", true},
      {"longer word", "TOCX \\o", false},
      {"other field", "PAGEREF _Toc1 \\h", false},
      {"zero width space is no separator", "TOC\xE2\x80\x8B\\o", false},
      {"word joiner is no separator", "TOC\xE2\x81\xA0\\o", false},
      {"empty", "", false},
      {"broken UTF-8 after the word", "TOC\xE2\x81", false},
  };
  for (const Case& c : cases) EXPECT_EQ(is_toc_instruction(c.instr), c.toc) << c.name;
}

}  // namespace
}  // namespace inkwright::docx
