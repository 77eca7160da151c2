// Base64 coders: standard vectors, canonical-only strict decoding and the
// skipping rules of the lenient decoder.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/base64.h"

namespace inkwright::base {
namespace {

std::vector<std::uint8_t> bytes_of(std::string_view s) { return {s.begin(), s.end()}; }

std::optional<std::string> text_of(const std::optional<std::vector<std::uint8_t>>& b) {
  if (!b) return std::nullopt;
  return std::string(b->begin(), b->end());
}

struct Vector {
  std::string_view plain;
  std::string_view encoded;
};

// The test vectors of RFC 4648 plus bytes that hit both ends of the alphabet.
constexpr Vector kVectors[] = {
    {"", ""},
    {"f", "Zg=="},
    {"fo", "Zm8="},
    {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="},
    {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"},
    {std::string_view("\0\0\0", 3), "AAAA"},
    {"\xFF\xFF\xFF", "////"},
    {"\xFB\xFF\xBF", "+/+/"},
    {"\xFF\xFE\xFD\xFC", "//79/A=="},
};

TEST(Base64, EncodesAndDecodesStandardVectors) {
  for (const Vector& v : kVectors) {
    SCOPED_TRACE(v.encoded);
    EXPECT_EQ(base64_encode(bytes_of(v.plain)), v.encoded);
    EXPECT_EQ(text_of(base64_decode(v.encoded)), std::string(v.plain));
    EXPECT_EQ(text_of(base64_decode_lenient(v.encoded)), std::string(v.plain));
  }
}

TEST(Base64, RoundTripsEveryByteAtEveryLength) {
  std::vector<std::uint8_t> all(256 + 2);
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<std::uint8_t>(i * 7 + 3);
  for (std::size_t n = 0; n <= all.size(); ++n) {
    SCOPED_TRACE(n);
    const std::vector<std::uint8_t> part(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(n));
    const std::string text = base64_encode(part);
    EXPECT_EQ(text.size(), (n + 2) / 3 * 4);
    EXPECT_EQ(base64_decode(text), part);
    EXPECT_EQ(base64_decode_lenient(text), part);
  }
}

TEST(Base64, StrictDecoderRefusesAnythingNotCanonical) {
  struct Case {
    std::string_view text;
    const char* why;
  };
  const Case cases[] = {
      {"Zg=", "length not a multiple of four"},
      {"Zg", "padding missing"},
      {"Zh==", "stray bits after one byte"},
      {"Zm9=", "stray bits after two bytes"},
      {"Z===", "three padding characters"},
      {"====", "padding only"},
      {"Zg==Zm9v", "padding in the middle"},
      {"Z=g=", "padding between data"},
      {"Zm 9v", "white space"},
      {"Zm9v\n", "trailing newline"},
      {"Zm-_", "URL-safe alphabet"},
      {"Zm9\x80", "byte above ASCII"},
      {std::string_view("Zm\0v", 4), "NUL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(base64_decode(c.text), std::nullopt);
  }
}

TEST(Base64, LenientDecoderSkipsSpacesAndPaddingAndTakesBothAlphabets) {
  struct Case {
    std::string_view text;
    std::optional<std::string_view> plain;
  };
  const Case cases[] = {
      {"Zm9v\r\nYmFy", "foobar"},
      {" Zm 9v\tYg = = ", "foob"},
      {"Zm9vYg", "foob"},
      {"Zm9v=YmFy", "foobar"},  // "=" is skipped, not an end marker
      {"-_-_", "\xFB\xFF\xBF"},
      {"+/-_", "\xFB\xFF\xBF"},
      {"Zh", "f"},         // stray low bits are dropped
      {"Zm9vY", "foo"},    // so is a lone final character
      {"", ""},
      {"==\n", ""},
      {"Zm9v!", std::nullopt},
      {"Zm.9", std::nullopt},
      {"Zm9\x80", std::nullopt},
      {std::string_view("Zm\0v", 4), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto got = text_of(base64_decode_lenient(c.text));
    ASSERT_EQ(got.has_value(), c.plain.has_value());
    if (got) {
      EXPECT_EQ(*got, std::string(*c.plain));
    }
  }
}

}  // namespace
}  // namespace inkwright::base
