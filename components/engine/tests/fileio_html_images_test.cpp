// Pictures of a web page: only files in the page's folder and below.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/file_open.h"
#include "temp_dir.h"

namespace inkwright::engine {
namespace {

namespace fs = std::filesystem;

using testing::TempDir;
using testing::write_text;

std::string text_of(const doc::SharedBytes& b) { return std::string(b->begin(), b->end()); }

TEST(HtmlImageLoader, AnswersOnlyFilesBelowThePageFolder) {
  TempDir tmp;
  const fs::path page = tmp.path / "page";
  fs::create_directories(page / "images");
  fs::create_directories(page / "images one");
  fs::create_directories(page / "img");
  fs::create_directories(tmp.path / "outside");
  write_text(page / "images" / "a.png", "A");
  write_text(page / "images one" / "a.png", "A1");
  write_text(page / "a.png", "top");
  write_text(page / "img" / "c:d.png", "colon");
  write_text(tmp.path / "a.png", "parent");
  write_text(tmp.path / "outside" / "x.png", "out");
  fs::create_directory_symlink(tmp.path / "outside", page / "link_out");
  fs::create_directory_symlink("images", page / "link_in");

  struct Case {
    std::string_view reference;
    std::optional<std::string_view> bytes;
  };
  const Case kCases[] = {
      {"images/a.png?v=3", "A"},
      {"images/a.png#frag", "A"},
      {"images%20one/a.png", "A1"},
      {"sub/../a.png", std::nullopt},  // "sub" does not exist
      {"images/../a.png", "top"},
      {"img/c:d.png", "colon"},
      {"link_in/a.png", "A"},
      {"link_out/x.png", std::nullopt},
      {"../a.png", std::nullopt},
      {"http://example.com/a.png", std::nullopt},
      {"data:image/png;base64,AAAA", std::nullopt},
      {"C:/x.png", std::nullopt},
      {"//server/a.png", std::nullopt},
      {"/a.png", std::nullopt},
      {"#top", std::nullopt},
      {"", std::nullopt},
      {"images/%FF.png", std::nullopt},
      {"images", std::nullopt},
      {"missing.png", std::nullopt},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.reference);
    HtmlImageLoader loader(page.string());
    const auto loaded = loader.load(c.reference);
    if (c.bytes) {
      ASSERT_TRUE(loaded);
      EXPECT_EQ(text_of(*loaded), *c.bytes);
    } else {
      EXPECT_FALSE(loaded);
    }
  }
}

TEST(HtmlImageLoader, ReadsEachFileOnceAndChargesEveryUse) {
  TempDir tmp;
  write_text(tmp.path / "a.png", "12345");
  HtmlImageLoader loader(tmp.path.string());
  const auto first = loader.load("a.png");
  ASSERT_TRUE(first);
  // Changing the file does not change what the page already read.
  write_text(tmp.path / "a.png", "xxxxxxxx");
  const auto second = loader.load("./a.png");
  ASSERT_TRUE(second);
  EXPECT_EQ(first->get(), second->get());
  EXPECT_EQ(loader.remaining(), HtmlImageLoader::kBudget - 10);

  HtmlImageLoader no_root((tmp.path / "missing").string());
  EXPECT_FALSE(no_root.load("a.png"));
}

TEST(OpenDocumentFile, WebPagesGetAPictureResolverForTheirFolder) {
  TempDir tmp;
  write_text(tmp.path / "page.html", "<html><img src='p.png'></html>");
  write_text(tmp.path / "p.png", "PNG");
  DocumentReaders readers;
  std::optional<std::string> seen;
  readers.html_import = [&](std::string_view, const HtmlImageResolver& images,
                            const doc::SectionProps&) {
    if (auto bytes = images("p.png")) seen = std::string((*bytes)->begin(), (*bytes)->end());
    return doc::document_new();
  };
  const auto opened =
      open_document_file((tmp.path / "page.html").string(), std::nullopt, Locale{}, readers);
  ASSERT_TRUE(opened) << opened.error();
  EXPECT_EQ(seen, "PNG");
  EXPECT_FALSE(opened->opened_encrypted);

  const DocumentReaders none;
  const std::string path = (tmp.path / "page.html").string();
  const auto missing = open_document_file(path, std::nullopt, Locale{}, none);
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error(), path + ": this build can't read HTML files");
  const auto folder = open_document_file(tmp.path.string(), std::nullopt, Locale{}, none);
  ASSERT_FALSE(folder);
  EXPECT_EQ(folder.error(), tmp.path.string() + ": not a file");
}

}  // namespace
}  // namespace inkwright::engine
