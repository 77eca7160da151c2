// The writer chosen by the target's extension, encryption, and the save road.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/file_save.h"

namespace inkwright::engine {
namespace {

namespace fs = std::filesystem;

struct TempDir {
  fs::path path;
  TempDir() {
    std::string tmpl = (fs::temp_directory_path() / "fileio-save-XXXXXX").string();
    path = ::mkdtemp(tmpl.data());
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

std::string read_text(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

FileBytes bytes_of(std::string_view s) { return FileBytes(s.begin(), s.end()); }
std::string text_of(const FileBytes& b) { return std::string(b.begin(), b.end()); }

// Writers that answer with their own name, so the choice shows in the bytes.
DocumentWriters naming_writers() {
  DocumentWriters w;
  w.text_export = [](const doc::Document&) { return std::string("text"); };
  w.append_comment_list = [](std::string_view format, const doc::Document&, std::string text) {
    return text + "+comments(" + std::string(format) + ")";
  };
  w.document_to_json = [](const doc::Document&) -> WriteResult { return bytes_of("json"); };
  w.docx_encode = [](int kind, const doc::Document&) -> WriteResult {
    return bytes_of("docx" + std::to_string(kind));
  };
  w.flat_opc_encode = [](const doc::Document&) -> WriteResult { return bytes_of("flatopc"); };
  w.wordml2003_encode = [](const doc::Document&) -> WriteResult { return bytes_of("word2003"); };
  w.encrypt_package = [](const FileBytes& package, std::string_view password,
                         std::uint32_t spin) -> WriteResult {
    return bytes_of("enc(" + text_of(package) + "," + std::string(password) + "," +
                    std::to_string(spin) + ")");
  };
  w.first_page_png = [](const doc::Document&, const SaveOptions&) -> WriteResult {
    return bytes_of("png");
  };
  w.export_pdf = [](const doc::Document&, const SaveOptions&) -> WriteResult {
    return bytes_of("pdf");
  };
  w.export_by_format = [](std::string_view ext, const doc::Document&,
                          bool comments) -> std::optional<WriteResult> {
    if (ext != "rtf" && ext != "odt" && ext != "md") return std::nullopt;
    return WriteResult(bytes_of(std::string(ext) + (comments ? "+c" : "")));
  };
  return w;
}

TEST(SaveByExtension, ChoosesTheWriter) {
  struct Case {
    std::string_view path;
    SaveOptions options;
    std::string_view bytes;
  };
  const SaveOptions plain{};
  const SaveOptions markup_comments{1, 1, 0, 0};
  const SaveOptions comments_only{0, 1, 0, 0};
  const SaveOptions word2003{0, 0, 1, 0};
  const Case kCases[] = {
      {"a.TXT", plain, "text"},
      {"a.text", markup_comments, "text+comments(txt)"},
      {"a.txt", comments_only, "text"},
      {"a.json", plain, "json"},
      {"a.docx", plain, "docx0"},
      {"a.DOCM", plain, "docx1"},
      {"a.dotx", plain, "docx2"},
      {"a.dotm", plain, "docx3"},
      {"a.xml", plain, "flatopc"},
      {"a.xml", word2003, "word2003"},
      {"a.png", plain, "png"},
      {"a.pdf", plain, "pdf"},
      {"dir.v2/a.RTF", plain, "rtf"},
      {"a.odt", markup_comments, "odt+c"},
  };
  const auto writers = naming_writers();
  // A comment, so that the comment list has something to list.
  doc::Document d = doc::document_new();
  d.comments[1] = doc::Comment{};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.path);
    const auto bytes = export_by_extension(c.path, d, c.options, writers);
    ASSERT_TRUE(bytes) << bytes.error();
    EXPECT_EQ(text_of(*bytes), c.bytes);
  }
}

TEST(SaveByExtension, UnknownAndMissingWritersFailWithExactMessages) {
  struct Case {
    std::string_view path;
    bool with_writers;
    std::string_view message;
  };
  const Case kCases[] = {
      {"/d/a.xyz", true, "/d/a.xyz: can't save as `.xyz`"},
      {"/d/noext", true, "/d/noext: can't save as `.`"},
      {"/d/a.", true, "/d/a.: can't save as `.`"},
      {"/d/a.XYZ", false, "/d/a.XYZ: can't save as `.xyz`"},
      {"a.docx", false, "this build can't write DOCX files"},
      {"a.xml", false, "this build can't write flat OPC XML files"},
      {"a.pdf", false, "this build can't write PDF files"},
      {"a.png", false, "this build can't write PNG files"},
      {"a.rtf", false, "this build can't write RTF files"},
      {"a.md", false, "this build can't write Markdown files"},
      {"a.html", false, "this build can't write HTML files"},
      {"a.json", false, "this build can't write native JSON files"},
      {"a.txt", false, "this build can't write plain text files"},
      {"a.hwpx", false, "a.hwpx: can't save as `.hwpx`"},
  };
  const auto writers = naming_writers();
  const DocumentWriters none;
  const doc::Document d = doc::document_new();
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.path);
    const auto bytes = export_by_extension(c.path, d, SaveOptions{}, c.with_writers ? writers : none);
    ASSERT_FALSE(bytes);
    EXPECT_EQ(bytes.error(), c.message);
  }
}

TEST(SaveByExtension, PasswordEncryptsOnlyWordPackages) {
  const auto writers = naming_writers();
  const doc::Document d = doc::document_new();
  const std::optional<std::string> pw("secret");
  auto docx = export_with_password("a.DOCX", d, pw, SaveOptions{}, writers);
  ASSERT_TRUE(docx);
  EXPECT_EQ(text_of(*docx), "enc(docx0,secret,100000)");
  auto rtf = export_with_password("a.rtf", d, pw, SaveOptions{}, writers);
  ASSERT_TRUE(rtf);
  EXPECT_EQ(text_of(*rtf), "rtf");
  auto plain = export_with_password("a.docx", d, std::nullopt, SaveOptions{}, writers);
  ASSERT_TRUE(plain);
  EXPECT_EQ(text_of(*plain), "docx0");

  auto failing = writers;
  failing.encrypt_package = [](const FileBytes&, std::string_view, std::uint32_t) -> WriteResult {
    return std::unexpected("encrypted document: the password is empty");
  };
  auto failed = export_with_password("a.docx", d, std::string(), SaveOptions{}, failing);
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error(), "encrypted document: the password is empty");
}

TEST(PngPixelSize, TwoPixelsPerPointWithinBounds) {
  struct Case {
    float w, h;
    PixelSize size;
  };
  const Case kCases[] = {
      {612, 792, {1224, 1584}},
      {595.28f, 841.89f, {1191, 1684}},
      {0, 0, {1, 1}},
      {0.2f, 0.2f, {1, 1}},
      {9000, 2e7f, {16000, 16000}},
      {-5, 100, {1, 200}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    EXPECT_EQ(png_pixel_size(c.w, c.h), c.size);
  }
}

TEST(SaveToPath, WritesTheBytesAndCreatesNothingOnEncodingFailure) {
  TempDir dir;
  const doc::Document d = doc::document_new();
  const auto writers = naming_writers();
  const std::string target = (dir.path / "out.json").string();
  ASSERT_TRUE(save_to_path(target, d, std::nullopt, SaveOptions{}, writers));
  EXPECT_EQ(read_text(target), "json");

  const std::string unknown = (dir.path / "out.xyz").string();
  auto failed = save_to_path(unknown, d, std::nullopt, SaveOptions{}, writers);
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error(), unknown + ": can't save as `.xyz`");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator{}), 1);

  const std::string missing_folder = (dir.path / "nope" / "a.json").string();
  auto not_found = save_to_path(missing_folder, d, std::nullopt, SaveOptions{}, writers);
  ASSERT_FALSE(not_found);
  EXPECT_EQ(not_found.error(), missing_folder + ": No such file or directory");
}

}  // namespace
}  // namespace inkwright::engine
