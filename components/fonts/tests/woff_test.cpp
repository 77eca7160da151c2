// WOFF 1.0 files made here from the built-in font decode back to its tables;
// damaged ones are refused with the web-font texts.
#include <gtest/gtest.h>

#include <woff2/encode.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "catalog/sfnt.h"
#include "fonts/builtin.h"
#include "fonts/user_fonts.h"

namespace inkwright::fonts {
namespace {

using Bytes = std::vector<std::uint8_t>;

void put32(Bytes& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}

struct WoffTable {
  std::uint32_t tag;
  Bytes data;
  bool compress = true;
};

// A WOFF file of the tables: compressed where asked, with the given flavor.
Bytes make_woff(std::uint32_t flavor, const std::vector<WoffTable>& tables) {
  Bytes out(44 + 20 * tables.size(), 0);
  put32(out, 0, detail::tag32("wOFF"));
  put32(out, 4, flavor);
  out[12] = static_cast<std::uint8_t>(tables.size() >> 8);
  out[13] = static_cast<std::uint8_t>(tables.size());
  for (std::size_t i = 0; i < tables.size(); ++i) {
    const auto& t = tables[i];
    Bytes stored = t.data;
    if (t.compress) {
      uLongf length = compressBound(t.data.size());
      stored.resize(length);
      EXPECT_EQ(compress(stored.data(), &length, t.data.data(), t.data.size()), Z_OK);
      stored.resize(length);
      if (stored.size() >= t.data.size()) stored = t.data;
    }
    const std::size_t rec = 44 + 20 * i;
    put32(out, rec, t.tag);
    put32(out, rec + 4, static_cast<std::uint32_t>(out.size()));
    put32(out, rec + 8, static_cast<std::uint32_t>(stored.size()));
    put32(out, rec + 12, static_cast<std::uint32_t>(t.data.size()));
    out.insert(out.end(), stored.begin(), stored.end());
    while (out.size() % 4) out.push_back(0);
  }
  put32(out, 8, static_cast<std::uint32_t>(out.size()));
  return out;
}

// Every table of the built-in Source Sans 3, in reverse tag order so the
// decoder has to sort the directory.
std::vector<WoffTable> builtin_tables() {
  const auto bytes = default_face()->data.bytes();
  std::vector<WoffTable> out;
  const std::uint16_t count = detail::be16(bytes, 4);
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t rec = 12 + 16 * i;
    const std::uint32_t offset = detail::be32(bytes, rec + 8), length = detail::be32(bytes, rec + 12);
    out.insert(out.begin(), WoffTable{detail::be32(bytes, rec),
                                      Bytes(bytes.begin() + offset, bytes.begin() + offset + length), i % 2 == 0});
  }
  return out;
}

TEST(Woff, DecodesToTheWrappedFont) {
  const auto tables = builtin_tables();
  const auto plain = prepare_font_data(make_woff(0x00010000, tables));
  ASSERT_TRUE(plain) << plain.error().message();
  const auto font = detail::Sfnt::open(*plain, 0);
  ASSERT_TRUE(font);
  for (const auto& t : tables) {
    SCOPED_TRACE(t.tag);
    const auto got = font->table(t.tag);
    ASSERT_TRUE(got);
    EXPECT_TRUE(std::equal(got->begin(), got->end(), t.data.begin(), t.data.end()));
  }
  const auto records = read_face_records(*plain, 0);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].family, "Source Sans 3");
  // A user font file name takes the decoded container's extension.
  EXPECT_EQ(user_font_file_name("web.woff", *plain).substr(3), ".ttf");
}

TEST(Woff, DamagedFilesAreRefused) {
  const Bytes head(64, 7);
  const Bytes good = make_woff(0x00010000, {{detail::tag32("head"), head}});
  auto with = [&](auto change) {
    Bytes b = good;
    change(b);
    return b;
  };
  struct Case {
    const char* name;
    Bytes bytes;
    std::string message;
  };
  const std::string damaged = "the web font couldn't be read: GenericError";
  const Case cases[] = {
      {"header cut", Bytes(good.begin(), good.begin() + 40), damaged},
      {"no tables", with([](Bytes& b) { b[13] = 0; }), damaged},
      {"directory beyond the end", with([](Bytes& b) { b[13] = 200; }), damaged},
      {"table beyond the end", with([](Bytes& b) { put32(b, 44 + 4, 0x00FFFFFF); }), damaged},
      {"stored longer than the table", with([](Bytes& b) { put32(b, 44 + 12, 10); }), damaged},
      {"bad compressed data", with([](Bytes& b) { b[64] ^= 0xFF; b[65] ^= 0xFF; }), damaged},
      {"inflates short", with([](Bytes& b) { put32(b, 44 + 12, 65); }), damaged},
      {"a web font inside", make_woff(detail::tag32("wOFF"), {{detail::tag32("head"), head}}),
       "the web font couldn't be read: it doesn't hold a TrueType or OpenType font"},
      {"woff2 header only", Bytes{'w', 'O', 'F', '2', 0, 0, 0, 0}, damaged},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto got = prepare_font_data(c.bytes);
    ASSERT_FALSE(got);
    EXPECT_EQ(got.error().message(), c.message);
  }
}

// WOFF 2.0 made from the built-in font by the encoder library: the decoded
// font has the same family, and a cut or corrupted file is refused.
TEST(Woff, Woff2DecodesAndDamagedOnesAreRefused) {
  const auto plain = default_face()->data.bytes();
  std::string packed(woff2::MaxWOFF2CompressedSize(plain.data(), plain.size()), '\0');
  std::size_t packed_size = packed.size();
  ASSERT_TRUE(woff2::ConvertTTFToWOFF2(plain.data(), plain.size(), reinterpret_cast<std::uint8_t*>(packed.data()),
                                       &packed_size));
  const Bytes web(packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(packed_size));
  const auto decoded = prepare_font_data(web);
  ASSERT_TRUE(decoded) << decoded.error().message();
  const auto records = read_face_records(*decoded, 0);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].family, "Source Sans 3");

  const std::string damaged = "the web font couldn't be read: GenericError";
  Bytes cut(web.begin(), web.begin() + static_cast<std::ptrdiff_t>(web.size() / 2));
  Bytes corrupt = web;
  for (std::size_t i = 48; i < corrupt.size(); i += 7) corrupt[i] ^= 0x5A;
  for (const Bytes& b : {cut, corrupt}) {
    const auto got = prepare_font_data(b);
    ASSERT_FALSE(got);
    EXPECT_EQ(got.error().message(), damaged);
  }

  // A header announcing a 1 GiB font is refused before decoding.
  Bytes huge = web;
  put32(huge, 16, 1u << 30);
  const auto too_large = prepare_font_data(huge);
  ASSERT_FALSE(too_large);
  EXPECT_EQ(too_large.error().kind, UserFontError::Kind::TooLarge);
}

TEST(Woff, DecodedSizeIsLimitedBeforeDecoding) {
  // Two tables claiming 100 MiB each: refused without inflating anything.
  Bytes b = make_woff(0x00010000, {{detail::tag32("cmap"), Bytes(8, 1)}, {detail::tag32("head"), Bytes(8, 2)}});
  put32(b, 44 + 12, 100u << 20);
  put32(b, 64 + 12, 100u << 20);
  const auto got = prepare_font_data(b);
  ASSERT_FALSE(got);
  EXPECT_EQ(got.error().kind, UserFontError::Kind::TooLarge);
  EXPECT_GT(got.error().size, std::uint64_t{128} << 20);
}

}  // namespace
}  // namespace inkwright::fonts
