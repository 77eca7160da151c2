// Zip container: writer → reader round trips, broken archives built by
// patching bytes of written ones, the container limits and part naming.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "docx/xml.h"
#include "docx/zip.h"
#include "zip/zip_format.h"
#include "zip/zip_parts.h"
#include <inkwright/test_paths.h>

namespace inkwright::docx {
namespace {

using detail::read_u16;
using detail::read_u32;

Bytes bytes_of(std::string_view s) { return Bytes(s.begin(), s.end()); }

struct Member {
  std::string name;
  std::string data;
  ZipMethod method = ZipMethod::Deflate;
};

Bytes write_zip(const std::vector<Member>& members) {
  ZipWriter writer;
  for (const auto& m : members) {
    auto added = writer.add(m.name, m.data, m.method);
    EXPECT_TRUE(added.has_value()) << m.name;
  }
  auto out = writer.finish();
  EXPECT_TRUE(out.has_value());
  return out ? *out : Bytes{};
}

// Offsets of the records of a written archive, for patching.
struct Layout {
  std::size_t eocd = 0;
  std::vector<std::size_t> central;  // central-directory record offsets
  std::vector<std::size_t> local;    // local header offsets
};

Layout layout_of(const Bytes& zip) {
  Layout layout;
  layout.eocd = zip.size() - 22;
  std::size_t pos = read_u32(zip, layout.eocd + 16);
  const std::size_t count = read_u16(zip, layout.eocd + 10);
  for (std::size_t i = 0; i < count; ++i) {
    layout.central.push_back(pos);
    layout.local.push_back(read_u32(zip, pos + 42));
    pos += 46 + read_u16(zip, pos + 28) + read_u16(zip, pos + 30) + read_u16(zip, pos + 32);
  }
  return layout;
}

void put16(Bytes& b, std::size_t pos, std::uint16_t v) {
  b[pos] = static_cast<std::uint8_t>(v);
  b[pos + 1] = static_cast<std::uint8_t>(v >> 8);
}
void put32(Bytes& b, std::size_t pos, std::uint32_t v) {
  put16(b, pos, static_cast<std::uint16_t>(v));
  put16(b, pos + 2, static_cast<std::uint16_t>(v >> 16));
}

std::string part_text(const PartMap& parts, std::string_view name) {
  auto it = parts.find(name);
  return it == parts.end() ? std::string("<absent>") : std::string(as_text(it->second));
}

class WarningCapture {
 public:
  WarningCapture() {
    m_previous = set_warning_sink([this](std::string_view target, std::string_view message) {
      m_lines.push_back(std::string(target) + " | " + std::string(message));
    });
  }
  ~WarningCapture() { set_warning_sink(std::move(m_previous)); }
  const std::vector<std::string>& lines() const { return m_lines; }

 private:
  WarningSink m_previous;
  std::vector<std::string> m_lines;
};

TEST(ZipWriter, RoundTripsStoredAndDeflatedEntries) {
  std::string big(200'000, 'x');
  for (std::size_t i = 0; i < big.size(); i += 7) big[i] = static_cast<char>('a' + i % 26);
  const std::vector<Member> members = {
      {"[Content_Types].xml", "<Types/>", ZipMethod::Deflate},
      {"word/document.xml", big, ZipMethod::Deflate},
      {"word/media/image1.png", std::string("\x89PNG\r\n\x1a\n", 8), ZipMethod::Stored},
      {"empty.bin", "", ZipMethod::Deflate},
      {"empty-stored.bin", "", ZipMethod::Stored},
      {"docs/caf\xC3\xA9.xml", "<a/>", ZipMethod::Deflate},
  };
  const Bytes zip = write_zip(members);
  auto parts = read_zip_parts(zip);
  ASSERT_TRUE(parts.has_value()) << parts.error().display();
  EXPECT_EQ(parts->size(), members.size());
  for (const auto& m : members) {
    SCOPED_TRACE(m.name);
    EXPECT_EQ(part_text(*parts, m.name), m.data);
  }
}

TEST(ZipWriter, FixedMetadataAndMethodByName) {
  const Bytes zip = write_zip({{"a.xml", "<a/>"}, {"b.xml", "<b/>"}});
  EXPECT_EQ(zip, write_zip({{"a.xml", "<a/>"}, {"b.xml", "<b/>"}}));  // same input, same bytes
  const Layout layout = layout_of(zip);
  for (std::size_t c : layout.central) {
    EXPECT_EQ(read_u16(zip, c + 12), 0);       // time 00:00:00
    EXPECT_EQ(read_u16(zip, c + 14), 0x0021);  // date 1980-01-01
    EXPECT_EQ(read_u16(zip, c + 4) >> 8, 3);   // made on Unix
    EXPECT_EQ(read_u32(zip, c + 38) >> 16, 0100644u);
    EXPECT_EQ(read_u16(zip, c + 10), 8);  // deflate
  }
  struct Case {
    std::string_view name;
    ZipMethod method;
  };
  constexpr Case kCases[] = {
      {"word/media/image1.PNG", ZipMethod::Stored}, {"a.jpg", ZipMethod::Stored},  {"a.JPEG", ZipMethod::Stored},
      {"x.gif", ZipMethod::Stored},                 {"x.webp", ZipMethod::Stored}, {"x.bmp", ZipMethod::Deflate},
      {"x.svg", ZipMethod::Deflate},                {"png", ZipMethod::Deflate},   {"a", ZipMethod::Deflate},
      {"word/document.xml", ZipMethod::Deflate},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(zip_method_for_name(c.name), c.method);
  }
}

// Raw deflate of `data` at `level`, as zlib makes it.
Bytes raw_deflate(std::string_view data, int level) {
  z_stream s{};
  deflateInit2(&s, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  Bytes out(deflateBound(&s, static_cast<uLong>(data.size())));
  s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  s.avail_in = static_cast<uInt>(data.size());
  s.next_out = out.data();
  s.avail_out = static_cast<uInt>(out.size());
  deflate(&s, Z_FINISH);
  out.resize(s.total_out);
  deflateEnd(&s);
  return out;
}

TEST(ZipWriter, DeflatesAtLevelSix) {
  std::string text;
  for (int i = 0; i < 5000; ++i) text += "<w:p><w:r><w:t>" + std::to_string(i * 7919 % 1000) + " words</w:t></w:r></w:p>";
  ASSERT_NE(raw_deflate(text, 6), raw_deflate(text, 1));
  ASSERT_NE(raw_deflate(text, 6), raw_deflate(text, 9));
  const Bytes zip = write_zip({{"word/document.xml", text}});
  const Layout l = layout_of(zip);
  const std::size_t data = l.local[0] + 30 + read_u16(zip, l.local[0] + 26);
  const Bytes stored(zip.begin() + static_cast<long>(data),
                     zip.begin() + static_cast<long>(data + read_u32(zip, l.central[0] + 20)));
  EXPECT_EQ(stored, raw_deflate(text, 6));
}

TEST(ZipWriter, RefusesDuplicateNames) {
  ZipWriter writer;
  ASSERT_TRUE(writer.add("a.xml", "1", ZipMethod::Deflate).has_value());
  auto again = writer.add("a.xml", "2", ZipMethod::Stored);
  ASSERT_FALSE(again.has_value());
  EXPECT_EQ(again.error(), "duplicate zip entry name: a.xml");
}

TEST(ZipReader, BrokenArchives) {
  const Bytes good = write_zip({{"a.xml", "<a>hello hello hello</a>"}, {"b.xml", "<b/>", ZipMethod::Stored}});
  const Layout l = layout_of(good);
  struct Case {
    std::string_view label;
    std::function<void(Bytes&)> patch;
    std::string error;                  // display of a failed read, empty when it succeeds
    std::vector<std::string> warnings;  // expected warnings of a successful read
    std::vector<std::string> parts;     // names present afterwards
  };
  const std::string W = "inkwright_docx::package | ";
  const std::vector<Case> cases = {
      {"intact", [](Bytes&) {}, "", {}, {"a.xml", "b.xml"}},
      {"not a zip", [](Bytes& b) { b = bytes_of("just some text, not an archive at all"); },
       "not a valid zip package: invalid Zip archive: could not find central directory end", {}, {}},
      {"empty input", [](Bytes& b) { b.clear(); },
       "not a valid zip package: invalid Zip archive: could not find central directory end", {}, {}},
      {"truncated end record", [](Bytes& b) { b.resize(b.size() - 5); },
       "not a valid zip package: invalid Zip archive: could not find central directory end", {}, {}},
      {"truncated central directory",
       [&](Bytes& b) { b.erase(b.begin() + static_cast<long>(l.central[1]), b.begin() + static_cast<long>(l.eocd)); },
       "not a valid zip package: invalid Zip archive: central directory offset out of range", {}, {}},
      {"bad CRC", [&](Bytes& b) { put32(b, l.central[0] + 16, 0xDEADBEEF); }, "",
       {W + "docx: zip entry a.xml unreadable: invalid Zip archive: checksum mismatch"}, {"b.xml"}},
      {"bad CRC of a stored entry", [&](Bytes& b) { put32(b, l.central[1] + 16, 1); }, "",
       {W + "docx: zip entry b.xml unreadable: invalid Zip archive: checksum mismatch"}, {"a.xml"}},
      {"corrupt deflate data", [&](Bytes& b) { b[l.local[0] + 30 + 5] = 0xFF; b[l.local[0] + 30] = 0xFF; }, "",
       {W + "docx: zip entry a.xml unreadable: invalid Zip archive: corrupt deflate stream"}, {"b.xml"}},
      {"entry data past the end",
       [&](Bytes& b) { put32(b, l.central[1] + 20, 0x00FFFFFF); }, "",
       {W + "docx: zip entry b.xml unreadable: invalid Zip archive: entry data is truncated"}, {"a.xml"}},
      {"unsupported method", [&](Bytes& b) { put16(b, l.central[0] + 10, 12); }, "",
       {W + "docx: skipping unreadable zip entry 0: unsupported Zip archive: Compression method not supported"},
       {"b.xml"}},
      {"encrypted entry", [&](Bytes& b) { put16(b, l.central[1] + 8, 1); }, "",
       {W + "docx: skipping unreadable zip entry 1: unsupported Zip archive: Password required to decrypt file"},
       {"a.xml"}},
      {"bad local header", [&](Bytes& b) { b[l.local[1]] = 'X'; }, "",
       {W + "docx: skipping unreadable zip entry 1: invalid Zip archive: Invalid local file header"}, {"a.xml"}},
      {"local header out of range", [&](Bytes& b) { put32(b, l.central[1] + 42, 0x7FFFFFF0); }, "",
       {W + "docx: skipping unreadable zip entry 1: invalid Zip archive: local file header out of range"},
       {"a.xml"}},
      {"multi-disk", [&](Bytes& b) { put16(b, l.eocd + 4, 1); },
       "not a valid zip package: unsupported Zip archive: multi-disk archives are not supported", {}, {}},
      {"declared size over 256 MiB", [&](Bytes& b) { put32(b, l.central[1] + 24, 268'435'457); },
       "limit exceeded: part b.xml declares 268435457 bytes", {}, {}},
      {"declared size of exactly 256 MiB", [&](Bytes& b) { put32(b, l.central[1] + 24, 268'435'456); }, "", {},
       {"a.xml", "b.xml"}},
      {"duplicate names in the central directory",
       [&](Bytes& b) {
         b[l.central[1] + 46] = 'a';
         b[l.local[1] + 30] = 'a';
       },
       "", {}, {"a.xml"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    Bytes zip = good;
    c.patch(zip);
    WarningCapture warnings;
    auto parts = read_zip_parts(zip);
    if (!c.error.empty()) {
      ASSERT_FALSE(parts.has_value());
      EXPECT_EQ(parts.error().display(), c.error);
      continue;
    }
    ASSERT_TRUE(parts.has_value()) << parts.error().display();
    EXPECT_EQ(warnings.lines(), c.warnings);
    std::vector<std::string> names;
    for (const auto& [name, bytes] : *parts) names.push_back(name);
    EXPECT_EQ(names, c.parts);
  }
}

TEST(ZipReader, DuplicateCentralRecordsKeepTheLaterData) {
  Bytes zip = write_zip({{"a.xml", "first", ZipMethod::Stored}, {"b.xml", "later", ZipMethod::Stored}});
  const Layout l = layout_of(zip);
  zip[l.central[1] + 46] = 'a';
  auto archive = ZipArchive::open(zip);
  ASSERT_TRUE(archive.has_value());
  EXPECT_EQ(archive->entry_count(), 1u);
  auto parts = read_zip_parts(zip);
  ASSERT_TRUE(parts.has_value());
  EXPECT_EQ(part_text(*parts, "a.xml"), "later");
}

TEST(ZipReader, NamesInCodePage437OrUtf8) {
  // The same bytes C3 BC: "ü" under the UTF-8 flag, two box-drawing characters without it.
  Bytes zip = write_zip({{"\xC3\xBC.xml", "x", ZipMethod::Stored}});
  auto parts = read_zip_parts(zip);
  ASSERT_TRUE(parts.has_value());
  EXPECT_EQ(parts->begin()->first, "\xC3\xBC.xml");
  const Layout l = layout_of(zip);
  put16(zip, l.central[0] + 8, 0);
  put16(zip, l.local[0] + 6, 0);
  parts = read_zip_parts(zip);
  ASSERT_TRUE(parts.has_value());
  EXPECT_EQ(parts->begin()->first, "\xE2\x94\x9C\xE2\x95\x9D.xml");  // U+251C U+255D
}

TEST(ZipReader, PartNamesAreNormalised) {
  const Bytes zip = write_zip({
      {"word/", ""},
      {"media\\", ""},
      {"/word/document.xml", "slashed"},
      {"word/document.xml", "plain"},
      {"Word\\Styles.xml", "backslashed"},
      {"word/./a//b.xml", "dotted"},
      {"word/../settings.xml", "climbs-within"},
      {"../evil.xml", "escapes"},
      {"a/../../evil2.xml", "escapes"},
      {".", "nothing"},
  });
  WarningCapture warnings;
  auto parts = read_zip_parts(zip);
  ASSERT_TRUE(parts.has_value());
  std::vector<std::string> names;
  for (const auto& [name, bytes] : *parts) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"Word/Styles.xml", "settings.xml", "word/a/b.xml", "word/document.xml"}));
  EXPECT_EQ(part_text(*parts, "word/document.xml"), "plain");  // the later entry wins
  const std::string W = "inkwright_docx::package | docx: skipping zip entry ";
  EXPECT_EQ(warnings.lines(), (std::vector<std::string>{
                                  W + "7: part name \"../evil.xml\" leaves the package",
                                  W + "8: part name \"a/../../evil2.xml\" leaves the package",
                                  W + "9: part name \".\" leaves the package",
                              }));
}

TEST(ZipReader, NormalisePartName) {
  struct Case {
    std::string_view in;
    std::optional<std::string> out;
  };
  const Case cases[] = {
      {"word/document.xml", "word/document.xml"}, {"/word/document.xml", "word/document.xml"},
      {"Word\\Document.xml", "Word/Document.xml"}, {"a/./b//c", "a/b/c"},
      {"a/b/../c", "a/c"},                         {"..", std::nullopt},
      {"a/../..", std::nullopt},                   {"a/..", std::nullopt},
      {"", std::nullopt},                          {"...", "..."},
      {"%2e%2e/x", "%2e%2e/x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(normalize_part_name(c.in), c.out);
  }
}

TEST(ZipReader, SizeLimitsAtTheirBoundaries) {
  detail::ZipLimits limits;
  limits.max_part = 1000;
  limits.max_total = 2500;
  struct Case {
    std::string_view label;
    std::vector<std::size_t> sizes;
    std::string error;
  };
  const Case cases[] = {
      {"part of exactly the limit", {1000}, ""},
      {"part one byte over", {1001}, "limit exceeded: part p0 decompresses past the size limit"},
      {"total reached exactly, then an empty part", {1000, 1000, 500, 0}, ""},
      {"total reached exactly, then one byte", {1000, 1000, 500, 1},
       "limit exceeded: part p3 decompresses past the size limit"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    std::vector<Member> members;
    for (std::size_t i = 0; i < c.sizes.size(); ++i) {
      members.push_back({"p" + std::to_string(i), std::string(c.sizes[i], 'z')});
    }
    Bytes zip = write_zip(members);
    // Declared sizes lie small, so only the bytes read can stop a bomb.
    for (std::size_t cd : layout_of(zip).central) put32(zip, cd + 24, 1);
    auto parts = detail::read_zip_parts_with(zip, limits);
    if (c.error.empty()) {
      ASSERT_TRUE(parts.has_value()) << parts.error().display();
      EXPECT_EQ(parts->size(), c.sizes.size());
    } else {
      ASSERT_FALSE(parts.has_value());
      EXPECT_EQ(parts.error().display(), c.error);
    }
  }
}

TEST(ZipReader, ReplacedPartsStayCountedInTheTotal) {
  detail::ZipLimits limits;
  limits.max_total = 100;
  const Bytes zip = write_zip({{"/a", std::string(60, 'a')}, {"a", std::string(40, 'b')}, {"c", "x"}});
  auto parts = detail::read_zip_parts_with(zip, limits);
  ASSERT_FALSE(parts.has_value());
  EXPECT_EQ(parts.error().display(), "limit exceeded: part c decompresses past the size limit");
}

TEST(ZipReader, EntryCountLimit) {
  for (std::size_t count : {std::size_t{20'000}, std::size_t{20'001}}) {
    SCOPED_TRACE(count);
    ZipWriter writer;
    for (std::size_t i = 0; i < count; ++i) {
      ASSERT_TRUE(writer.add(std::to_string(i), std::string_view{}, ZipMethod::Stored).has_value());
    }
    auto zip = writer.finish();
    ASSERT_TRUE(zip.has_value());
    auto parts = read_zip_parts(*zip);
    if (count == 20'000) {
      ASSERT_TRUE(parts.has_value()) << parts.error().display();
      EXPECT_EQ(parts->size(), 20'000u);
    } else {
      ASSERT_FALSE(parts.has_value());
      EXPECT_EQ(parts.error().display(), "limit exceeded: 20001 zip entries");
    }
  }
}

// Builds a ZIP64 archive by hand: sizes and offset in the extra field, ZIP64
// end record and locator; optional bytes before the archive.
Bytes zip64_archive(std::string_view name, std::string_view data, std::size_t prefix) {
  Bytes out(prefix, 'P');
  auto u16 = [&](std::uint16_t v) { detail::put_u16(out, v); };
  auto u32 = [&](std::uint32_t v) { detail::put_u32(out, v); };
  auto u64 = [&](std::uint64_t v) { u32(static_cast<std::uint32_t>(v)); u32(static_cast<std::uint32_t>(v >> 32)); };
  const std::uint32_t crc = zip_crc32(std::span(reinterpret_cast<const std::uint8_t*>(data.data()), data.size()));
  u32(0x04034b50); u16(45); u16(0); u16(0); u16(0); u16(0x21); u32(crc);
  u32(0xFFFFFFFF); u32(0xFFFFFFFF); u16(static_cast<std::uint16_t>(name.size())); u16(20);
  out.insert(out.end(), name.begin(), name.end());
  u16(1); u16(16); u64(data.size()); u64(data.size());
  out.insert(out.end(), data.begin(), data.end());
  const std::uint64_t cd = out.size() - prefix;
  u32(0x02014b50); u16(45); u16(45); u16(0); u16(0); u16(0); u16(0x21); u32(crc);
  u32(0xFFFFFFFF); u32(0xFFFFFFFF); u16(static_cast<std::uint16_t>(name.size())); u16(28); u16(0); u16(0);
  u16(0); u32(0); u32(0xFFFFFFFF);
  out.insert(out.end(), name.begin(), name.end());
  u16(1); u16(24); u64(data.size()); u64(data.size()); u64(0);
  const std::uint64_t cd_size = out.size() - prefix - cd;
  const std::uint64_t end64 = out.size() - prefix;
  u32(0x06064b50); u64(44); u16(45); u16(45); u32(0); u32(0); u64(1); u64(1); u64(cd_size); u64(cd);
  u32(0x07064b50); u32(0); u64(end64); u32(1);
  u32(0x06054b50); u16(0); u16(0); u16(0xFFFF); u16(0xFFFF); u32(0xFFFFFFFF); u32(0xFFFFFFFF); u16(0);
  return out;
}

TEST(ZipReader, Zip64Records) {
  for (std::size_t prefix : {std::size_t{0}, std::size_t{37}}) {
    SCOPED_TRACE(prefix);
    const Bytes zip = zip64_archive("word/document.xml", "<w:document/>", prefix);
    auto parts = read_zip_parts(zip);
    ASSERT_TRUE(parts.has_value()) << parts.error().display();
    EXPECT_EQ(part_text(*parts, "word/document.xml"), "<w:document/>");
  }
  // A ZIP64 end record claiming a second disk is refused.
  Bytes zip = zip64_archive("a", "b", 0);
  const std::size_t locator = zip.size() - 22 - 20;
  put32(zip, locator + 16, 2);
  auto parts = read_zip_parts(zip);
  ASSERT_FALSE(parts.has_value());
  EXPECT_EQ(parts.error().display(), "not a valid zip package: unsupported Zip archive: multi-disk archives are not supported");
}

TEST(ZipReader, ReadStopsAtTheLimitForAForgedSize) {
  // 64 MiB of zeros compresses to about 64 KiB; the reader stops at its cap.
  const std::string zeros(64u << 20, '\0');
  Bytes zip = write_zip({{"bomb", zeros}});
  put32(zip, layout_of(zip).central[0] + 24, 10);
  auto archive = ZipArchive::open(zip);
  ASSERT_TRUE(archive.has_value());
  auto entry = archive->entry(0);
  ASSERT_TRUE(entry.has_value());
  auto content = archive->read(*entry, 4097);
  ASSERT_TRUE(content.has_value());
  EXPECT_EQ(content->size(), 4097u);
  EXPECT_LE(content->capacity(), 64u * 1024);
}

std::vector<std::filesystem::path> corpus_files(std::string_view folder) {
  std::vector<std::filesystem::path> out;
  const std::filesystem::path dir = std::filesystem::path(INKWRIGHT_CORPUS_DIR) / folder;
  if (!std::filesystem::exists(dir)) return out;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    if (e.is_regular_file()) out.push_back(e.path());
  }
  std::sort(out.begin(), out.end());
  return out;
}

Bytes read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool is_ole_file(const Bytes& b) {
  static constexpr std::uint8_t kOle[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  return b.size() >= 8 && std::memcmp(b.data(), kOle, 8) == 0;
}

bool is_xml_part(std::string_view name) {
  return name.ends_with(".xml") || name.ends_with(".rels") || name.ends_with(".vml");
}

TEST(ZipCorpus, EveryDocxOpensAndEveryXmlPartParses) {
  const auto files = corpus_files("docx");
  ASSERT_FALSE(files.empty());
  for (const auto& path : files) {
    SCOPED_TRACE(path.filename().string());
    const Bytes bytes = read_file(path);
    if (is_ole_file(bytes)) continue;  // password-encrypted packages
    WarningCapture warnings;
    auto parts = read_zip_parts(bytes);
    ASSERT_TRUE(parts.has_value()) << parts.error().display();
    EXPECT_TRUE(warnings.lines().empty());
    EXPECT_TRUE(part_get(*parts, "[Content_Types].xml"));
    for (const auto& [name, data] : *parts) {
      if (!is_xml_part(name)) continue;
      SCOPED_TRACE(name);
      auto root = xml_parse(std::span<const std::uint8_t>(*data));
      EXPECT_TRUE(root.has_value()) << root.error().display();
    }
  }
}

TEST(ZipCorpus, OdtAndHwpxPackagesOpen) {
  for (std::string_view folder : {"odt", "hwpx"}) {
    for (const auto& path : corpus_files(folder)) {
      if (path.extension() != ".odt" && path.extension() != ".hwpx") continue;  // flat forms are not zips
      SCOPED_TRACE(path.filename().string());
      WarningCapture warnings;
      auto parts = read_zip_parts(read_file(path));
      ASSERT_TRUE(parts.has_value()) << parts.error().display();
      for (const auto& [name, data] : *parts) {
        if ((!name.ends_with(".xml") && !name.ends_with(".hpf")) || data->empty()) continue;
        SCOPED_TRACE(name);
        auto root = xml_parse(std::span<const std::uint8_t>(*data));
        EXPECT_TRUE(root.has_value()) << root.error().display();
      }
    }
  }
}

TEST(ZipCorpus, RobustnessInputsGiveAnErrorOrParts) {
  for (const auto& path : corpus_files("robustness")) {
    SCOPED_TRACE(path.filename().string());
    const Bytes bytes = read_file(path);
    WarningCapture warnings;
    auto parts = read_zip_parts(bytes);
    if (!parts) continue;
    for (const auto& [name, data] : *parts) {
      auto root = xml_parse(std::span<const std::uint8_t>(*data));
      (void)root;
    }
  }
}

}  // namespace
}  // namespace inkwright::docx
