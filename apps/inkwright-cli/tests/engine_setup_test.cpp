// The program's bridge routines: the title of a template package read from
// its core properties, and the `--author` name applied to a session.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <docx/zip.h>
#include <engine/file_read.h>

#include "engine_setup.h"

namespace inkwright::cli {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kCoreOpen =
    R"(<?xml version="1.0" encoding="UTF-8"?><cp:coreProperties )"
    R"(xmlns:cp="http://schemas.openxmlformats.org/package/2006/metadata/core-properties" )"
    R"(xmlns:dc="http://purl.org/dc/elements/1.1/" xmlns:d="http://purl.org/dc/elements/1.1/">)";

std::vector<std::uint8_t> package(std::string_view part_name, std::string_view part) {
  docx::ZipWriter writer;
  EXPECT_TRUE(writer.add("word/document.xml", "<w:document/>", docx::ZipMethod::Deflate).has_value());
  if (!part_name.empty()) {
    EXPECT_TRUE(writer.add(part_name, part, docx::ZipMethod::Deflate).has_value());
  }
  auto bytes = writer.finish();
  EXPECT_TRUE(bytes.has_value());
  return bytes ? *bytes : std::vector<std::uint8_t>{};
}

std::string core(std::string_view inner) { return std::string(kCoreOpen) + std::string(inner) + "</cp:coreProperties>"; }

TEST(PackageCoreTitle, ReadsTheDirectDublinCoreTitleOnly) {
  const std::string padding(70000, ' ');
  struct Case {
    const char* what;
    std::string part_name;
    std::string part;
    std::optional<std::string> title;
  };
  const Case cases[] = {
      {"trimmed title", "docProps/core.xml", core("<dc:title>\n  Quarterly Plan \t</dc:title>"), "Quarterly Plan"},
      {"another prefix for the same namespace", "docProps/core.xml", core("<d:title>Bound</d:title>"), "Bound"},
      {"the first of two", "docProps/core.xml", core("<dc:title>One</dc:title><dc:title>Two</dc:title>"), "One"},
      {"nested text left out", "docProps/core.xml", core("<dc:title>Annual <b>bold</b>Report</dc:title>"),
       "Annual Report"},
      {"only white space", "docProps/core.xml", core("<dc:title> \r\n </dc:title>"), std::nullopt},
      {"not a direct child", "docProps/core.xml", core("<cp:x><dc:title>Deep</dc:title></cp:x>"), std::nullopt},
      {"no title", "docProps/core.xml", core("<dc:creator>Ann</dc:creator>"), std::nullopt},
      {"part under another letter case", "DocProps/core.xml", core("<dc:title>Case</dc:title>"), std::nullopt},
      {"no core part", "", "", std::nullopt},
      {"title within the part limit", "docProps/core.xml", core("<dc:title>Early</dc:title>" + padding), "Early"},
      {"title past the part limit", "docProps/core.xml", core(padding + "<dc:title>Late</dc:title>"), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto bytes = package(c.part_name, c.part);
    EXPECT_EQ(package_core_title(engine::ByteView(bytes.data(), bytes.size()), engine::kTemplatePartCap), c.title);
  }
  const std::string not_zip = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 compound file";
  EXPECT_EQ(package_core_title(engine::ByteView(reinterpret_cast<const std::uint8_t*>(not_zip.data()), not_zip.size()),
                               engine::kTemplatePartCap),
            std::nullopt);
}

TEST(PackageCoreTitle, TemplateFilesAreReadThroughTheInstalledReader) {
  install_engine_formats();
  std::string tmpl = (fs::temp_directory_path() / "template-title-XXXXXX").string();
  const fs::path dir = ::mkdtemp(tmpl.data());
  const fs::path file = dir / "Letter.dotx";
  const auto bytes = package("docProps/core.xml", core("<dc:title>Formal Letter</dc:title>"));
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
  EXPECT_EQ(engine::read_template_properties(file.string(), engine::kTemplateFileCap, engine::kTemplatePartCap),
            std::optional<std::string>("Formal Letter"));
  EXPECT_EQ(engine::read_template_properties(file.string(), bytes.size() - 1, engine::kTemplatePartCap),
            std::nullopt);
  std::error_code ec;
  fs::remove_all(dir, ec);
}

TEST(ApplyAuthor, SetsTheCleanedNameOrReportsTheRefusal) {
  struct Case {
    const char* name;
    const char* author;  // after the call
    const char* error;   // empty: success
  };
  const Case cases[] = {
      {"  Ann\tLee ", "AnnLee", ""},
      {"   ", "Before", "--author: bad parameters: `name` must not be blank"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Session session = session_for_document(doc::document_new());
    session.author = "Before";
    auto applied = apply_author(session, c.name);
    EXPECT_EQ(applied ? std::string() : applied.error(), c.error);
    EXPECT_EQ(session.author, c.author);
  }
}

}  // namespace
}  // namespace inkwright::cli
