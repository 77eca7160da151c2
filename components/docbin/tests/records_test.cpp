// The binary records read from outside: FIB checks, the piece table, the
// grpprl walker, bin tables and FKP pages, and the password forms.
#include <gtest/gtest.h>

#include <cstring>

#include "../src/internal.h"

using namespace inkwright::docbin;
using namespace inkwright::docbin::detail;

namespace {

void put16(Bytes& b, std::size_t at, std::uint16_t v) {
  if (b.size() < at + 2) b.resize(at + 2);
  b[at] = static_cast<std::uint8_t>(v);
  b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
void put32(Bytes& b, std::size_t at, std::uint32_t v) {
  if (b.size() < at + 4) b.resize(at + 4);
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// A WordDocument stream start that passes every FIB check.
Bytes good_fib(std::uint16_t cb = 0x00B7, std::uint16_t nfib = 0x00C1) {
  Bytes b(154 + 8 * cb, 0);
  put16(b, 0, 0xA5EC);
  put16(b, 2, nfib);
  put16(b, 32, 14);
  put16(b, 62, 22);
  put16(b, 152, cb);
  return b;
}

}  // namespace

TEST(Fib, ChecksInOrder) {
  struct Case {
    const char* what;
    Bytes bytes;
    std::string error;  // empty: parses
  };
  Bytes word95 = good_fib();
  put16(word95, 0, 0xA5DC);
  Bytes magic = good_fib();
  put16(magic, 0, 0x1234);
  Bytes csw = good_fib();
  put16(csw, 32, 15);
  Bytes cslw = good_fib();
  put16(cslw, 62, 21);
  Bytes claims = good_fib();
  put32(claims, 76, 60000000);
  put32(claims, 80, 40000001);
  Bytes exact = good_fib();
  put32(exact, 76, 60000000);
  put32(exact, 80, 40000000);
  Bytes negative = good_fib();
  put32(negative, 76, static_cast<std::uint32_t>(-5));
  Bytes short_cb = good_fib(0x5C, 0x00C1);
  Bytes other_nfib = good_fib(1, 0x00C0);
  Bytes truncated = good_fib();
  truncated.resize(truncated.size() - 1);
  Bytes empty_array = good_fib();
  put16(empty_array, 152, 0);
  const Case cases[] = {
      {"100 bytes", Bytes(100, 0), "not a Word 97-2003 document: WordDocument stream is 100 bytes"},
      {"Word 95", word95, "not a Word 97-2003 document: Word 6.0/95 format, only Word 97-2003 is supported"},
      {"magic", magic, "not a Word 97-2003 document: magic 0x1234, expected 0xA5EC"},
      {"csw", csw, "not a Word 97-2003 document: csw is 0x000F"},
      {"cslw", cslw, "not a Word 97-2003 document: cslw is 0x0015"},
      {"claims", claims, "limit exceeded: document claims 100000001 characters"},
      {"exactly the limit", exact, ""},
      {"negative count", negative, ""},
      {"empty array", empty_array, "not a Word 97-2003 document: empty RgFcLcb"},
      {"short array for nFib", short_cb, "not a Word 97-2003 document: cbRgFcLcb is 0x005C for nFib 0x00C1"},
      {"unknown nFib", other_nfib, ""},
      {"truncated", truncated, "not a Word 97-2003 document: truncated RgFcLcb"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto fib = parse_fib(c.bytes);
    if (c.error.empty()) {
      ASSERT_TRUE(fib) << fib.error().display();
      EXPECT_GE(fib->ccp_text, 0);
    } else {
      ASSERT_FALSE(fib);
      EXPECT_EQ(fib.error().display(), c.error);
    }
  }
}

namespace {
// A table stream holding a Clx at offset 0.
Bytes clx_with_pieces(const std::vector<std::uint32_t>& cps, const std::vector<std::uint32_t>& fcs) {
  Bytes plc;
  for (std::size_t i = 0; i < cps.size(); ++i) put32(plc, 4 * i, cps[i]);
  const std::size_t base = 4 * cps.size();
  for (std::size_t i = 0; i < fcs.size(); ++i) {
    put16(plc, base + 8 * i, 0);
    put32(plc, base + 8 * i + 2, fcs[i]);
    put16(plc, base + 8 * i + 6, 0);
  }
  Bytes clx = {0x02};
  put32(clx, 1, static_cast<std::uint32_t>(plc.size()));
  clx.insert(clx.end(), plc.begin(), plc.end());
  return clx;
}
}  // namespace

TEST(PieceTable, RefusesDamagedClx) {
  struct Case {
    const char* what;
    Bytes clx;
    std::string error;
  };
  Bytes bad_lcb = {0x02};
  put32(bad_lcb, 1, 17);
  bad_lcb.resize(5 + 17);
  Bytes zero_lcb = {0x02, 0, 0, 0, 0};
  Bytes prc_only = {0x01, 0x01, 0x00, 0xAA};
  Bytes prc_over = {0x01, 0x09, 0x00, 0xAA};
  const Case cases[] = {
      {"item 3", {0x03, 0, 0}, "malformed document: unexpected Clx item 0x03"},
      {"item AB", {0xAB}, "malformed document: unexpected Clx item 0xAB"},
      {"Prc ends the Clx", prc_only, "malformed document: Clx ends before the Pcdt"},
      {"Prc runs past", prc_over, "malformed document: Clx ends before the Pcdt"},
      {"two-byte Prc", {0x01, 0x00}, "malformed document: truncated Prc"},
      {"PlcPcd 17 bytes", bad_lcb, "malformed document: PlcPcd is 17 bytes"},
      {"PlcPcd 0 bytes", zero_lcb, "malformed document: PlcPcd is 0 bytes"},
      {"short Pcdt", {0x02, 0x01}, "malformed document: truncated Pcdt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto pt = parse_piece_table(c.clx, 0, static_cast<std::uint32_t>(c.clx.size()));
    ASSERT_FALSE(pt);
    EXPECT_EQ(pt.error().display(), c.error);
  }
  EXPECT_EQ(parse_piece_table(Bytes(10, 0), 0, 0).error().display(), "malformed document: empty Clx");
  EXPECT_EQ(parse_piece_table(Bytes(10, 0), 4, 7).error().display(),
            "malformed document: Clx at 4+7 is outside the Table stream");
}

TEST(PieceTable, ReadsCharactersOfBothKinds) {
  // Piece 0: compressed bytes at offset 8 (fc 16 with the flag); piece 1:
  // UTF-16 at offset 32; piece 2 lies past the stream.
  Bytes wd(64, 0);
  const std::uint8_t ansi[] = {'A', 0x80, 0x81, 0x92, 0xE9};
  std::memcpy(wd.data() + 8, ansi, sizeof ansi);
  const std::uint16_t wide[] = {0xD83D, 0xDE00, 0xDE00, 'z'};
  for (std::size_t i = 0; i < 4; ++i) put16(wd, 32 + 2 * i, wide[i]);
  const Bytes clx = clx_with_pieces({0, 5, 9, 12}, {16 | 0x40000000u, 32, 4000});
  auto pt = parse_piece_table(clx, 0, static_cast<std::uint32_t>(clx.size()));
  ASSERT_TRUE(pt);
  struct Case {
    std::uint32_t cp;
    bool ok;
    char32_t ch;
    std::uint32_t width;
  };
  const Case cases[] = {
      {0, true, 'A', 1},     {1, true, 0x20AC, 1}, {2, true, 0x81, 1},   {3, true, 0x2019, 1},
      {4, true, 0xE9, 1},    {5, true, 0x1F600, 2}, {7, true, 0xFFFD, 1}, {8, true, 'z', 1},
      {9, false, 0, 0},      {12, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cp);
    const CpChar got = char_at(*pt, wd, c.cp);
    EXPECT_EQ(got.ok, c.ok);
    if (c.ok) {
      EXPECT_EQ(got.ch, c.ch);
      EXPECT_EQ(got.width, c.width);
    }
  }
  EXPECT_EQ(char_at(*pt, wd, 9).next, std::optional<std::uint32_t>(12));
  EXPECT_FALSE(char_at(*pt, wd, 12).next);
  EXPECT_EQ(fc_of_cp(*pt, 0), 8u);
  EXPECT_EQ(fc_of_cp(*pt, 6), 34u);
  EXPECT_EQ(fc_of_cp(*pt, 40), 0u);
}

TEST(PieceTable, BoundariesNeverDecrease) {
  const Bytes clx = clx_with_pieces({0, 10, 5, 20}, {0, 0, 0});
  auto pt = parse_piece_table(clx, 0, static_cast<std::uint32_t>(clx.size()));
  ASSERT_TRUE(pt);
  EXPECT_EQ(pt->cps, (std::vector<std::uint32_t>{0, 10, 10, 20}));
}

TEST(Grpprl, WalkStopsAtTruncation) {
  struct Case {
    const char* what;
    Bytes bytes;
    std::vector<std::uint16_t> opcodes;
  };
  const Case cases[] = {
      {"one byte", {0x35}, {}},
      {"toggle then cut operand", {0x35, 0x08, 0x01, 0x43, 0x4A, 0x18}, {0x0835}},
      {"variable at end", {0x35, 0x08, 0x01, 0x15, 0xC6}, {0x0835}},
      {"variable with size", {0x0D, 0xC6, 0x02, 0xAA, 0xBB, 0x35, 0x08, 0x00}, {0xC60D, 0x0835}},
      {"long tabs past end", {0x15, 0xC6, 0xFF, 0x09, 0x00}, {}},
      {"table definition too long", {0x08, 0xD6, 0x10, 0x00, 0x01}, {}},
      {"three-byte operand", {0x00, 0xE0, 1, 2, 3, 0x35, 0x08, 0x01}, {0xE000, 0x0835}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::uint16_t> got;
    for (const Sprm& s : walk_grpprl(c.bytes)) got.push_back(s.opcode);
    EXPECT_EQ(got, c.opcodes);
  }
}

TEST(Grpprl, CharacterAndParagraphModifiers) {
  const FontNames fonts = {"Times New Roman", "Arial"};
  inkwright::doc::CharProps chr;
  const Bytes chpx = {0x35, 0x08, 0x01, 0x36, 0x08, 0x81, 0x43, 0x4A, 0x18, 0x00, 0x4F, 0x4A, 0x01, 0x00,
                      0x42, 0x2A, 0x06, 0x3E, 0x2A, 0x03, 0x48, 0x2A, 0x01};
  apply_chp_grpprl(chr, chpx, fonts);
  EXPECT_EQ(chr.bold, true);
  EXPECT_EQ(chr.italic, true);
  EXPECT_EQ(chr.size, 12.0f);
  EXPECT_EQ(chr.font, std::optional<std::string>("Arial"));
  EXPECT_EQ(chr.color, inkwright::doc::Color::from_rgb({255, 0, 0}));
  EXPECT_EQ(chr.underline, inkwright::doc::Underline::Double);
  EXPECT_EQ(chr.vert_align, inkwright::doc::VertAlign::Superscript);

  inkwright::doc::ParaProps para;
  const Bytes papx = {0x03, 0x24, 0x01, 0x0F, 0x84, 0xA0, 0x05, 0x13, 0xA4, 0xF0, 0x00,
                      0x12, 0x64, 0xF0, 0x00, 0x00, 0x00, 0x24, 0x64, 0xFF, 0xFF, 0xFF, 0xFF};
  for (const Sprm& s : walk_grpprl(papx)) apply_para_sprm(para, s);
  EXPECT_EQ(para.align, inkwright::doc::Align::Center);
  EXPECT_EQ(para.indent_right, 72.0f);
  EXPECT_EQ(para.space_before, 12.0f);
  ASSERT_TRUE(para.line_spacing);
  EXPECT_EQ(para.line_spacing->rule, inkwright::doc::LineSpacing::Rule::AtLeast);
  ASSERT_TRUE(para.borders && para.borders->top);
  EXPECT_EQ(para.borders->top->style, inkwright::doc::BorderStyle::None);
}

TEST(BinTable, SizesAndLookups) {
  Bytes table(64, 0);
  EXPECT_TRUE(read_bin_table(table, 0, 0)->fcs.empty());
  EXPECT_TRUE(read_bin_table(table, 0, 13)->fcs.empty());
  EXPECT_EQ(read_bin_table(table, 0, 12)->fcs.size(), 2u);
  EXPECT_EQ(read_bin_table(table, 60, 12).error().display(), "malformed document: bin table outside the Table stream");
  Bytes big(800012, 0);
  EXPECT_EQ(read_bin_table(big, 0, 800012).error().display(), "limit exceeded: bin table has 100001 entries");
  EXPECT_EQ(read_bin_table(big, 0, 800004)->pns.size(), 100000u);

  // One character page at page 1 of the stream: runs at 100 and 200, the
  // second carrying bold.
  Bytes wd(1024, 0);
  Bytes page(512, 0);
  put32(page, 0, 100);
  put32(page, 4, 200);
  put32(page, 8, 300);
  page[12] = 0;
  page[13] = 100;  // word offset: byte 200
  page[200] = 3;
  page[201] = 0x35;
  page[202] = 0x08;
  page[203] = 0x01;
  page[511] = 2;
  std::copy(page.begin(), page.end(), wd.begin() + 512);
  Bytes bins;
  put32(bins, 0, 100);
  put32(bins, 4, 300);
  put32(bins, 8, 1 | (1u << 22));  // high bits ignored
  auto bt = read_bin_table(bins, 0, 12);
  ASSERT_TRUE(bt);
  EXPECT_TRUE(chpx_at(*bt, wd, 150).empty());
  EXPECT_EQ(chpx_at(*bt, wd, 250).size(), 3u);
  EXPECT_TRUE(chpx_at(*bt, wd, 99).empty());
  EXPECT_TRUE(chpx_at(*bt, wd, 300).empty());
}

TEST(Passwords, ByteForms) {
  EXPECT_EQ(password_latin1_bytes(""), std::optional<Bytes>(Bytes{}));
  EXPECT_TRUE(password_xor_bytes("").empty());
  EXPECT_EQ(password_latin1_bytes("abcdefghijklmnopq")->size(), 15u);
  EXPECT_EQ(password_xor_bytes("abcdefghijklmnopq"), *password_latin1_bytes("abcdefghijklmnopq"));
  EXPECT_FALSE(password_latin1_bytes("\xE4\xB8\xAD"));                           // U+4E2D
  EXPECT_EQ(password_xor_bytes("\xE4\xB8\xAD"), Bytes{0x2D});
  EXPECT_EQ(password_xor_bytes("\xC4\x80\xE3\x80\x80"), (Bytes{0x01, 0x30}));    // U+0100, U+3000
  EXPECT_EQ(password_xor_bytes("\xF0\x9F\x98\x80"), (Bytes{0x3D, 0xDE}));        // U+1F600
  EXPECT_EQ(password_utf16le_bytes(std::string(300, 'x')).size(), 510u);
}

TEST(Decryption, RefusesHeadersItCannotUse) {
  struct Case {
    const char* what;
    Bytes table;
    std::string error;
  };
  auto header = [](std::uint16_t major, std::uint16_t minor, std::uint32_t flags, std::uint32_t alg, std::uint32_t key_bits) {
    Bytes t(12 + 32 + 80, 0);
    put16(t, 0, major);
    put16(t, 2, minor);
    put32(t, 4, flags);
    put32(t, 8, 32);
    put32(t, 12 + 8, alg);
    put32(t, 12 + 16, key_bits);
    put32(t, 12 + 32, 16);
    put32(t, 12 + 32 + 36, 20);
    return t;
  };
  const Case cases[] = {
      {"three bytes", Bytes(3, 0), "malformed document: the encryption header is truncated"},
      {"RC4 51 bytes", [] { Bytes t(51, 0); t[0] = 1; t[2] = 1; return t; }(), "malformed document: the encryption header is truncated"},
      {"version 1.2", header(1, 2, 4, 0, 0), "encrypted document: unknown encryption version 1.2"},
      {"version 5.2", header(5, 2, 4, 0, 0), "encrypted document: unknown encryption version 5.2"},
      {"external and AES", header(3, 2, 0x34, 0, 0), "encrypted document: the document uses an external encryption provider"},
      {"AES", header(4, 2, 0x24, 0, 0), "encrypted document: AES-encrypted .doc files are not supported"},
      {"no CryptoAPI", header(4, 2, 0, 0, 0), "encrypted document: unknown encryption header"},
      {"AES algorithm", header(4, 2, 4, 0x660E, 0), "encrypted document: encryption algorithm 0x660E"},
      {"36-bit key", header(4, 2, 4, 0, 36), "encrypted document: a 36-bit key"},
      {"136-bit key", header(4, 2, 4, 0x6801, 136), "encrypted document: a 136-bit key"},
      {"wrong password", header(3, 2, 4, 0, 56), "the password is incorrect"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto cipher = open_doc_cipher(0, 0, c.table, "secret");
    ASSERT_FALSE(cipher);
    EXPECT_EQ(cipher.error().display(), c.error);
  }
  EXPECT_EQ(open_doc_cipher(0x8000, 0, Bytes(2, 0), "").error().display(), "the password is incorrect");
}

TEST(Decryption, BlocksAndClearBytes) {
  DocCipher cipher;
  cipher.base_key = Bytes(20, 7);
  cipher.key_bytes = 5;
  cipher.cryptoapi = true;
  const Bytes key = block_key(cipher, 0);
  ASSERT_EQ(key.size(), 16u);
  EXPECT_EQ(Bytes(key.begin() + 5, key.end()), Bytes(11, 0));
  Bytes stream(1000, 0x55);
  const Bytes original = stream;
  decrypt_stream(cipher, stream, 68);
  EXPECT_TRUE(std::equal(stream.begin(), stream.begin() + 68, original.begin()));
  Bytes whole = original;
  decrypt_stream(cipher, whole, 0);
  EXPECT_TRUE(std::equal(stream.begin() + 68, stream.end(), whole.begin() + 68));
  decrypt_stream(cipher, whole, 0);
  EXPECT_EQ(whole, original);

  DocCipher x;
  x.xor_ = true;
  for (std::size_t i = 0; i < 16; ++i) x.xor_array[i] = static_cast<std::uint8_t>(0x10 + i);
  Bytes s = {0x00, 0x11, 0x22};
  decrypt_stream(x, s, 0);
  EXPECT_EQ(s, (Bytes{0x00, 0x11, 0x22 ^ 0x12}));
}
