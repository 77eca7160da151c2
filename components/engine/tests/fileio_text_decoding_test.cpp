// Decoding text of unknown or labelled encoding, and the text sniff.
#include <gtest/gtest.h>

#include "engine/text_decoding.h"

namespace inkwright::engine {
namespace {

using namespace std::string_view_literals;

TEST(DecodeTextBytes, MarksGuessesAndFallbacks) {
  struct Case {
    std::string_view bytes;
    std::string_view text;
  };
  const Case kCases[] = {
      {"\xEF\xBB\xBF" "a\xFF" "b"sv, "a\xEF\xBF\xBD" "b"},
      {"\xFF\xFE"sv, ""},
      {"\xFF\xFE" "A"sv, ""},
      {"\xFF\xFE" "A\0B\0"sv, "AB"},
      {"\xFE\xFF" "\0A\0B"sv, "AB"},
      {"A\0B\0"sv, "AB"},
      {"\0A\0B"sv, "AB"},
      {"\xFF\xFE" "\x3D\xD8\x00\xDE"sv, "\xF0\x9F\x98\x80"},  // a surrogate pair
      {"\xFF\xFE" "\x3D\xD8" "A\0"sv, "\xEF\xBF\xBD" "A"},    // unpaired
      {"A\0B"sv, std::string_view("A\0B", 3)},                // odd length: not UTF-16
      {"plain ascii"sv, "plain ascii"},
      {"caf\xC3\xA9"sv, "caf\xC3\xA9"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    EXPECT_EQ(decode_text_bytes(c.bytes), c.text);
  }
}

TEST(DecodeTextBytes, LegacyTextIsGuessed) {
  const std::string latin1 =
      "Le caf\xE9 est tr\xE8s bon et la cr\xE8me br\xFBl\xE9" "e aussi. "
      "Voil\xE0 une phrase fran\xE7" "aise assez longue pour le d\xE9tecteur.";
  const std::string text = decode_text_bytes(latin1);
  EXPECT_NE(text.find("caf\xC3\xA9"), std::string::npos) << text;
  EXPECT_NE(text.find("fran\xC3\xA7" "aise"), std::string::npos) << text;
  // Bytes 0x80-0x9F of windows-1252, the unassigned ones as C1 controls.
  const std::string cp1252 = decode_with_label("\x80\x81\x9F", "windows-1252").value();
  EXPECT_EQ(cp1252, "\xE2\x82\xAC\xC2\x81\xC5\xB8");
}

TEST(DecodeWithLabel, LabelsAndMarks) {
  struct Case {
    std::string_view bytes;
    std::string_view label;
    std::optional<std::string_view> text;
  };
  const Case kCases[] = {
      {"caf\xC3\xA9"sv, "  utf-8 ", "caf\xC3\xA9"},
      {"caf\xE9"sv, "Latin1", "caf\xC3\xA9"},
      {"\xFF\xFE" "A\0"sv, "windows-1252", "A"},
      {"\xEF\xBB\xBF" "x"sv, "iso-8859-2", "x"},
      {"\xFF\xFE" "A\0"sv, "no-such-encoding", std::nullopt},
      {"\xC1"sv, "koi8-r", "\xD0\xB0"},
      {"\xA4"sv, "iso-8859-15", "\xE2\x82\xAC"},
      {"\xAA\xBA"sv, "iso-8859-16", "\xC8\x98\xC8\x99"},
      {"\x82\xA0"sv, "shift_jis", "\xE3\x81\x82"},
      {"\x41\0"sv, "utf-16", "A"},
      {"abc"sv, "replacement", "\xEF\xBF\xBD"},
      {"\x80"sv, "x-user-defined", "\xEF\x9E\x80"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(decode_with_label(c.bytes, c.label), c.text);
  }
}

TEST(LooksLikeText, ControlsZerosAndMarks) {
  std::string one_bad(100, 'a');
  one_bad[50] = '\x01';
  std::string two_bad = one_bad;
  two_bad[60] = '\x02';
  std::string utf16;
  for (char c : std::string(300, 'x')) {
    utf16 += c;
    utf16 += '\0';
  }
  struct Case {
    std::string_view label;
    std::string bytes;
    bool text;
  };
  const std::vector<Case> kCases = {
      {"empty", "", true},
      {"utf-8 mark", "\xEF\xBB\xBF\x01\x02", true},
      {"utf-16 mark", std::string("\xFF\xFE\0\0", 4), true},
      {"pdf", "%PDF-1.7\n", false},
      {"zero byte", std::string("abc\0def", 7), false},
      {"one control in 100", one_bad, true},
      {"two controls in 100", two_bad, false},
      {"utf-16 without mark", utf16, true},
      {"tabs and escapes", "a\tb\x1B[0m\r\n\x1A", true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(looks_like_text(c.bytes), c.text);
  }
}

}  // namespace
}  // namespace inkwright::engine
