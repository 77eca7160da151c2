// The save, save-as, encrypt, open and close handlers, run through the
// dispatcher with stand-in readers and writers in the engine's slots.
#include <engine/file_commands.h>

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include <doc/document.h>
#include <engine/dispatch.h>
#include <engine/file_open.h>
#include <engine/file_save.h>

#include "test_support.h"

namespace inkwright::engine {
namespace {

namespace fs = std::filesystem;

struct ScratchDir {
  fs::path path;
  ScratchDir() {
    std::string tmpl = (fs::temp_directory_path() / "file-commands-XXXXXX").string();
    path = ::mkdtemp(tmpl.data());
  }
  ~ScratchDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  [[nodiscard]] std::string at(std::string_view name) const { return (path / name).string(); }
};

std::string read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void write_all(const std::string& path, std::string_view text) {
  std::ofstream(path, std::ios::binary) << text;
}

FileBytes bytes_of(std::string_view text) { return FileBytes(text.begin(), text.end()); }

// The password the stand-in encryption last received.
std::string g_encrypted_with;

DocumentWriters test_writers(bool with_docx) {
  DocumentWriters w;
  w.text_export = [](const doc::Document& d) {
    std::string text;
    for (const auto& block : d.body)
      if (block && block->paragraph()) text += block->paragraph()->text + "\r\n";
    return text;
  };
  w.append_comment_list = [](std::string_view, const doc::Document&, std::string text) {
    return text + "[comments]";
  };
  w.document_to_json = [](const doc::Document&) -> WriteResult { return bytes_of("{\"doc\":1}"); };
  if (with_docx) {
    w.docx_encode = [](int, const doc::Document&) -> WriteResult { return bytes_of("PK-package"); };
    w.encrypt_package = [](const FileBytes& package, std::string_view password, std::uint32_t) -> WriteResult {
      g_encrypted_with = std::string(password);
      FileBytes out = bytes_of("ENC:");
      out.insert(out.end(), package.begin(), package.end());
      return out;
    };
  }
  return w;
}

DocumentReaders test_readers() {
  DocumentReaders r;
  r.import_by_format = [](std::string_view ext, ByteView bytes,
                          const doc::SectionProps&) -> std::optional<ReadResult> {
    if (ext != "txt") return std::nullopt;
    return doc::document_from_plain_text(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  };
  return r;
}

class FileCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_old_writers = document_writers();
    m_old_readers = document_readers();
    set_document_writers(test_writers(true));
    set_document_readers(test_readers());
    g_encrypted_with.clear();
  }
  void TearDown() override {
    set_document_writers(m_old_writers ? *m_old_writers : DocumentWriters{});
    set_document_readers(m_old_readers ? *m_old_readers : DocumentReaders{});
  }

  static Session session_over(std::string_view text) {
    Session s = session_new(doc::document_from_plain_text(text));
    s.author = "Tester";
    return s;
  }

  static base::JsonValue parse(std::string_view json) {
    auto value = base::parse_json(json);
    EXPECT_TRUE(value.has_value()) << json;
    return value ? *value : base::JsonValue();
  }

  ScratchDir m_dir;

 private:
  std::shared_ptr<const DocumentWriters> m_old_writers;
  std::shared_ptr<const DocumentReaders> m_old_readers;
};

TEST_F(FileCommandsTest, SaveCopyFormatsLeaveTheSessionFileAndAdoptedOnesTakeIt) {
  struct Case {
    const char* name;
    bool adopted;
    const char* contents;
  };
  const Case cases[] = {
      {"copy.txt", false, "alpha\r\nbeta\r\n"},
      {"copy.TXT", false, "alpha\r\nbeta\r\n"},
      {"native.json", true, "{\"doc\":1}"},
      {"word.docx", true, "PK-package"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session s = session_over("alpha\nbeta");
    s.path = m_dir.at("original.docx");
    s.modified = true;
    const std::string target = m_dir.at(c.name);
    base::JsonValue args(base::JsonObject::from_members({{"path", target}, {"markup", false}}));
    auto result = session_execute(s, "file.save", args);
    ASSERT_TRUE(result.has_value()) << result.error().display();
    EXPECT_EQ(*result, base::JsonValue(base::JsonObject::from_members(
                           {{"saved", true}, {"path", target}, {"encrypted", false}})));
    EXPECT_EQ(read_all(target), c.contents);
    EXPECT_EQ(*s.path, c.adopted ? target : m_dir.at("original.docx"));
    EXPECT_EQ(s.modified, !c.adopted);
  }
}

TEST_F(FileCommandsTest, MarkupAddsTheCommentListToTextOfDocumentsWithComments) {
  Session s = session_over("alpha");
  s.document.comments[1] = doc::Comment{};
  const std::string target = m_dir.at("notes.txt");
  base::JsonValue args(base::JsonObject::from_members({{"path", target}, {"markup", true}}));
  ASSERT_TRUE(session_execute(s, "file.save", args).has_value());
  EXPECT_EQ(read_all(target), "alpha\r\n[comments]");

  // Without comments there is no list, so no appender is needed; with
  // comments and no appender the save fails and writes nothing.
  DocumentWriters without = test_writers(true);
  without.append_comment_list = nullptr;
  set_document_writers(without);
  const std::string plain = m_dir.at("plain.txt");
  Session bare = session_over("alpha");
  ASSERT_TRUE(session_execute(bare, "file.save", base::JsonValue(base::JsonObject::from_members(
                                                     {{"path", plain}, {"markup", true}})))
                  .has_value());
  EXPECT_EQ(read_all(plain), "alpha\r\n");
  const std::string listed = m_dir.at("listed.txt");
  auto refused = session_execute(s, "file.save", base::JsonValue(base::JsonObject::from_members(
                                                    {{"path", listed}, {"markup", true}})));
  ASSERT_FALSE(refused.has_value());
  EXPECT_EQ(refused.error().display(), "this build can't write comment lists in text files");
  EXPECT_FALSE(fs::exists(listed));
}

TEST_F(FileCommandsTest, SaveRefusesBadArgumentsWithoutWriting) {
  struct Case {
    const char* name;
    const char* target;
    const char* extra;  // JSON members added to the path
    const char* error;
  };
  const Case cases[] = {
      {"password for a pdf", "out.pdf", "\"password\":\"pw\"",
       "bad parameters: only Word documents (.docx, .docm, .dotx, .dotm) can be saved with a password"},
      {"empty password", "out.docx", "\"password\":\"\"",
       "bad parameters: `password` must be a non-empty string (file.encrypt removes a password)"},
      {"numeric password", "out.docx", "\"password\":5",
       "bad parameters: `password` must be a non-empty string (file.encrypt removes a password)"},
      {"format for a docx", "out.docx", "\"format\":\"wordml2003\"",
       "bad parameters: `format` is \"wordml2003\" or \"flatopc\", and only for an .xml file"},
      {"unknown format for xml", "out.xml", "\"format\":\"odt\"",
       "bad parameters: `format` is \"wordml2003\" or \"flatopc\", and only for an .xml file"},
      {"doc is read only", "out.doc", "", "{dir}/out.doc: can't save as `.doc`"},
      {"unknown extension", "out.xyz", "", "{dir}/out.xyz: can't save as `.xyz`"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session s = session_over("alpha");
    const std::string target = m_dir.at(c.target);
    std::string json = "{\"path\":" + base::to_json_text(base::JsonValue(target));
    if (*c.extra) json += std::string(",") + c.extra;
    json += "}";
    auto result = session_execute(s, "file.save", parse(json));
    ASSERT_FALSE(result.has_value());
    std::string expected = c.error;
    if (auto at = expected.find("{dir}"); at != std::string::npos) expected.replace(at, 5, m_dir.path.string());
    EXPECT_EQ(result.error().display(), expected);
    EXPECT_FALSE(fs::exists(target));
    EXPECT_FALSE(s.password.has_value());
  }
}

TEST_F(FileCommandsTest, MissingWriterFailsNamingTheFormatAndKeepsTargetAndStamp) {
  set_document_writers(test_writers(false));
  Session s = session_over("alpha");
  s.document.core.revision = 7;
  s.document.core.lastModifiedBy = "Before";
  const std::string target = m_dir.at("kept.docx");
  write_all(target, "old bytes");
  base::JsonValue args(base::JsonObject::from_members({{"path", target}}));
  auto result = session_execute(s, "file.save", args);
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error().kind, CommandError::Kind::Failed);
  EXPECT_NE(result.error().text.find("DOCX"), std::string::npos) << result.error().text;
  EXPECT_EQ(read_all(target), "old bytes");
  EXPECT_EQ(s.document.core.revision, 7u);
  EXPECT_EQ(s.document.core.lastModifiedBy, "Before");
}

TEST_F(FileCommandsTest, PasswordEncryptsWordPackagesOnlyAndStaysForLaterSaves) {
  Session s = session_over("alpha");
  const std::string word = m_dir.at("secret.DOCX");
  base::JsonValue first(base::JsonObject::from_members({{"path", word}, {"password", "pass"}}));
  auto saved = session_execute(s, "file.save", first);
  ASSERT_TRUE(saved.has_value()) << saved.error().display();
  EXPECT_EQ(saved->find("encrypted")->as_bool(), std::optional<bool>(true));
  EXPECT_EQ(read_all(word), "ENC:PK-package");
  EXPECT_EQ(g_encrypted_with, "pass");

  const std::string text = m_dir.at("plain.txt");
  auto copy = session_execute(s, "file.save", base::JsonValue(base::JsonObject::from_members({{"path", text}})));
  ASSERT_TRUE(copy.has_value());
  EXPECT_EQ(copy->find("encrypted")->as_bool(), std::optional<bool>(false));
  EXPECT_EQ(read_all(text).substr(0, 5), "alpha");

  // Without arguments the save goes back to the adopted Word file, encrypted.
  g_encrypted_with.clear();
  auto again = session_execute(s, "file.save", base::JsonValue::object());
  ASSERT_TRUE(again.has_value());
  EXPECT_EQ(g_encrypted_with, "pass");
}

TEST_F(FileCommandsTest, SavesStampTheDocument) {
  Session s = session_over("alpha");
  s.view.zoom = 0.05f;
  const std::string target = m_dir.at("stamped.json");
  base::JsonValue args(base::JsonObject::from_members({{"path", target}}));
  ASSERT_TRUE(session_execute(s, "file.save", args).has_value());
  ASSERT_TRUE(session_execute(s, "file.save", args).has_value());
  EXPECT_EQ(s.document.core.revision, 2u);
  EXPECT_EQ(s.document.core.lastModifiedBy, "Tester");
  EXPECT_FALSE(s.document.core.created.empty());
  EXPECT_EQ(s.document.core.modified.back(), 'Z');
  ASSERT_TRUE(s.document.settings.zoom.has_value());
  EXPECT_EQ(s.document.settings.zoom->percent, 10u);
}

TEST_F(FileCommandsTest, SaveWithoutTargetAsksForSaveAs) {
  for (const char* id : {"file.save", "file.saveAs"}) {
    SCOPED_TRACE(id);
    Session s = session_over("alpha");
    if (std::string_view(id) == "file.saveAs") s.path = m_dir.at("has-a-path.json");
    auto result = session_execute(s, id, base::JsonValue::object());
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(base::to_json_text(*result), "{\"saved\":false}");
    ASSERT_EQ(s.ui_requests.size(), 1u);
    EXPECT_EQ(base::to_json_text(s.ui_requests[0]), "{\"open\":\"saveAs\"}");
  }
}

TEST_F(FileCommandsTest, EncryptSetsAndClearsThePassword) {
  struct Case {
    const char* name;
    const char* args;
    bool had_password;
    const char* result;  // or the error display
    bool ok;
    bool password_after;
    bool modified_after;
  };
  const std::string long_ok(255, 'x');
  const std::string too_long(256, 'x');
  const std::string long_ok_json = "{\"password\":\"" + long_ok + "\"}";
  const std::string too_long_json = "{\"password\":\"" + too_long + "\"}";
  const Case cases[] = {
      {"set", "{\"password\":\"pw\"}", false, "{\"encrypted\":true}", true, true, true},
      {"same again", "{\"password\":\"old\"}", true, "{\"encrypted\":true}", true, true, false},
      {"null removes", "{\"password\":null}", true, "{\"encrypted\":false}", true, false, true},
      {"empty without one", "{\"password\":\"\"}", false, "{\"encrypted\":false}", true, false, false},
      {"number", "{\"password\":5}", true, "bad parameters: `password` must be a string, or null to remove the password",
       false, true, false},
      {"missing", "{}", false, "bad parameters: `password` must be a string, or null to remove the password", false,
       false, false},
      {"255 characters", long_ok_json.c_str(), false, "{\"encrypted\":true}", true, true, true},
      {"256 characters", too_long_json.c_str(), false,
       "bad parameters: encrypted document: passwords are at most 255 characters", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session s = session_over("alpha");
    if (c.had_password) s.password = SecretBytes(std::vector<std::uint8_t>{'o', 'l', 'd'});
    auto result = session_execute(s, "file.encrypt", parse(c.args));
    ASSERT_EQ(result.has_value(), c.ok);
    EXPECT_EQ(result ? base::to_json_text(*result) : result.error().display(), c.result);
    EXPECT_EQ(s.password.has_value(), c.password_after);
    EXPECT_EQ(s.modified, c.modified_after);
  }
}

TEST_F(FileCommandsTest, OpenInstallsTheDocumentAndItsPath) {
  Session s = session_over("old text");
  s.password = SecretBytes(std::vector<std::uint8_t>{'x'});
  s.modified = true;
  const std::string path = m_dir.at("notes.txt");
  write_all(path, "one two\nthree");
  base::JsonValue args(base::JsonObject::from_members({{"path", path}}));
  auto result = session_execute(s, "file.open", args);
  ASSERT_TRUE(result.has_value()) << result.error().display();
  EXPECT_EQ(result->find("paragraphs")->as_u64(), std::optional<std::uint64_t>(2));
  EXPECT_EQ(result->find("words")->as_u64(), std::optional<std::uint64_t>(3));
  EXPECT_EQ(result->find("encrypted")->as_bool(), std::optional<bool>(false));
  EXPECT_EQ(testing::body_texts(s.document), (std::vector<std::string>{"one two", "three"}));
  EXPECT_EQ(s.path, path);
  EXPECT_FALSE(s.password.has_value());
  EXPECT_FALSE(s.modified);
}

TEST_F(FileCommandsTest, OpenFailuresLeaveTheSessionAndMissingPathAsksForTheDialog) {
  Session s = session_over("kept");
  s.path = m_dir.at("kept.txt");
  auto missing = session_execute(s, "file.open",
                                 base::JsonValue(base::JsonObject::from_members({{"path", m_dir.at("nope.txt")}})));
  ASSERT_FALSE(missing.has_value());
  EXPECT_EQ(missing.error().kind, CommandError::Kind::Failed);
  EXPECT_EQ(testing::body_texts(s.document), std::vector<std::string>{"kept"});
  EXPECT_EQ(s.path, m_dir.at("kept.txt"));

  auto dialog = session_execute(s, "file.open", base::JsonValue::object());
  ASSERT_TRUE(dialog.has_value());
  ASSERT_EQ(s.ui_requests.size(), 1u);
  EXPECT_EQ(base::to_json_text(s.ui_requests[0]), "{\"open\":\"openFile\"}");

  ASSERT_TRUE(session_execute(s, "file.close", base::JsonValue::object()).has_value());
  EXPECT_EQ(base::to_json_text(s.ui_requests.back()), "{\"close\":true}");
}

}  // namespace
}  // namespace inkwright::engine

namespace inkwright::engine {
namespace {

TEST(StampDocumentForSave, ZoomKeepsTheViewFit) {
  struct Case {
    float zoom;
    const char* fit;
    std::optional<doc::Zoom> stored;
  };
  const Case cases[] = {
      {1.0f, "pageWidth", doc::Zoom{100, doc::ZoomFit::PageWidth}},
      {1.0f, "", std::nullopt},
      {1.0f, "other", std::nullopt},
      {0.05f, "", doc::Zoom{10, std::nullopt}},
      {9.0f, "onePage", doc::Zoom{500, doc::ZoomFit::OnePage}},
      {1.5f, "textWidth", doc::Zoom{150, doc::ZoomFit::TextWidth}},
      {std::numeric_limits<float>::quiet_NaN(), "", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.zoom) + " " + c.fit);
    Session s = session_new(doc::document_new());
    s.document.settings.zoom = doc::Zoom{333, std::nullopt};
    s.view.zoom = c.zoom;
    s.view.fit = c.fit;
    stamp_document_for_save(s);
    EXPECT_EQ(s.document.settings.zoom, c.stored);
  }
}

}  // namespace
}  // namespace inkwright::engine
