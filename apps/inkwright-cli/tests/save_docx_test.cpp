// Saving Word packages through the real program and through the engine's
// save commands: every member of the family, flat OPC, the native JSON round
// trip, and a password-protected document saved and opened again.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include <base/json.h>
#include <docx/encryption.h>
#include <docx/flat_opc.h>
#include <docx/reader.h>
#include <docx/zip.h>
#include <engine/dispatch.h>

#include "engine_setup.h"
#include "run_program.h"
#include <inkwright/test_paths.h>

namespace inkwright::cli {
namespace {

namespace fs = std::filesystem;

using testing::Ran;
using testing::run_program;

std::string corpus(std::string_view name) { return std::string(INKWRIGHT_CORPUS_DIR) + "/docx/" + std::string(name); }

const std::string kCommented = corpus("pandoc__comments.docx");
const std::string kEncrypted = corpus("libapache-poi-java__bug53475-password-is-pass.docx");

std::vector<std::uint8_t> read_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::string read_text(const fs::path& path) {
  const std::vector<std::uint8_t> bytes = read_bytes(path);
  return std::string(bytes.begin(), bytes.end());
}

std::string part_text(const docx::PartMap& parts, std::string_view name) {
  const docx::SharedBytes bytes = docx::part_get(parts, name);
  if (!bytes) return {};
  return std::string(bytes->begin(), bytes->end());
}

// A save stamps the time, the saving author and the revision count; the rest
// of the document must come back as it went out.
std::string without_save_stamp(std::string json) {
  static const std::regex kStamp(R"re("(modified|revision|lastModifiedBy)": ("[^"]*"|[0-9]+))re");
  return std::regex_replace(json, kStamp, "\"$1\": _");
}

class SaveDocx : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "save-docx-XXXXXX").string();
    m_dir = ::mkdtemp(tmpl.data());
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(m_dir, ec);
  }
  [[nodiscard]] std::string at(std::string_view name) const { return (m_dir / name).string(); }

  /// Runs `convert`, expecting success and its one line on standard error.
  void convert(const std::string& from, const std::string& to, std::vector<std::string> extra = {}) {
    std::vector<std::string> args{"convert", from, to};
    args.insert(args.end(), extra.begin(), extra.end());
    const Ran run = run_program(args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "wrote " + to + "\n");
  }
  [[nodiscard]] std::string text_of(const std::string& path, std::vector<std::string> extra = {}) {
    std::vector<std::string> args{"text", path};
    args.insert(args.end(), extra.begin(), extra.end());
    const Ran run = run_program(args);
    EXPECT_EQ(run.status, 0) << path << ": " << run.err;
    return run.out;
  }

  fs::path m_dir;
};

TEST_F(SaveDocx, EveryFamilyMemberAndFlatOpcKeepTheText) {
  struct Case {
    const char* file;
    const char* main_type;  // empty for flat OPC
  };
  const Case cases[] = {
      {"out.docx", "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"},
      {"out.docm", "application/vnd.ms-word.document.macroEnabled.main+xml"},
      {"out.dotx", "application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml"},
      {"out.dotm", "application/vnd.ms-word.template.macroEnabledTemplate.main+xml"},
      {"OUT.DOCX", "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"},
      {"out.xml", ""},
  };
  const std::string original = text_of(kCommented);
  ASSERT_NE(original.find("I want some text to have a comment on it."), std::string::npos) << original;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string out = at(c.file);
    convert(kCommented, out);
    const std::vector<std::uint8_t> bytes = read_bytes(out);
    std::expected<docx::PartMap, docx::DocxError> parts =
        std::string_view(c.main_type).empty() ? docx::flat_opc_parts(bytes) : docx::read_zip_parts(bytes);
    ASSERT_TRUE(parts.has_value()) << parts.error().display();
    const std::string types = part_text(*parts, "[Content_Types].xml");
    if (!std::string_view(c.main_type).empty()) {
      EXPECT_NE(types.find(std::string("PartName=\"/word/document.xml\" ContentType=\"") + c.main_type + "\""),
                std::string::npos)
          << types;
    } else {
      EXPECT_EQ(docx::sniff_word_xml(bytes), docx::WordXmlKind::FlatOpc);
    }
    EXPECT_NE(part_text(*parts, "word/comments.xml").find("w:comment "), std::string::npos);
    EXPECT_EQ(text_of(out), original);
  }
}

TEST_F(SaveDocx, DocxToDocxAgainIsStable) {
  const std::string first = at("first.docx");
  const std::string second = at("second.docx");
  convert(kCommented, first);
  convert(first, second);
  convert(first, at("first.json"));
  convert(second, at("second.json"));
  EXPECT_EQ(without_save_stamp(read_text(at("first.json"))), without_save_stamp(read_text(at("second.json"))));
}

// The first save adds what the writer always writes (durable comment ids, the
// merged settings part); from then on native JSON through DOCX is a fixed point.
TEST_F(SaveDocx, NativeJsonThroughDocxComesBackTheSame) {
  for (const char* name : {"pandoc__comments.docx", "python3-docx__default.docx"}) {
    SCOPED_TRACE(name);
    const std::string first = at(std::string(name) + ".first.docx");
    const std::string json = at(std::string(name) + ".json");
    const std::string docx = at(std::string(name) + ".docx");
    const std::string again = at(std::string(name) + ".again.json");
    convert(corpus(name), first);
    convert(first, json);
    convert(json, docx);
    convert(docx, again);
    const std::string a = without_save_stamp(read_text(json));
    const std::string b = without_save_stamp(read_text(again));
    EXPECT_FALSE(a.empty());
    if (a != b) {
      std::size_t at_byte = 0;
      while (at_byte < a.size() && at_byte < b.size() && a[at_byte] == b[at_byte]) ++at_byte;
      const std::size_t from = at_byte < 200 ? 0 : at_byte - 200;
      ADD_FAILURE() << "first difference at byte " << at_byte << "\nbefore:\n"
                    << a.substr(from, 400) << "\nafter:\n"
                    << b.substr(from, 400);
    }
  }
}

TEST_F(SaveDocx, EncryptedDocumentIsSavedEncryptedWithItsPassword) {
  const std::string out = at("protected.docx");
  convert(kEncrypted, out, {"--password", "pass"});
  const std::vector<std::uint8_t> bytes = read_bytes(out);
  EXPECT_TRUE(docx::is_encrypted_package(bytes));
  // No part of the plain package may be readable in the file.
  const std::string raw(bytes.begin(), bytes.end());
  EXPECT_EQ(raw.find("word/document.xml"), std::string::npos);

  const Ran locked = run_program({"text", out});
  EXPECT_EQ(locked.status, 1);
  EXPECT_NE(locked.err.find("this document is protected with a password"), std::string::npos) << locked.err;
  EXPECT_EQ(locked.err.find("pass\n"), std::string::npos);

  const Ran wrong = run_program({"text", out, "--password", "wrong"});
  EXPECT_NE(wrong.status, 0);

  EXPECT_EQ(text_of(out, {"--password", "pass"}), text_of(kEncrypted, {"--password", "pass"}));
  // Flat OPC has no encrypted form: the text is written in the clear.
  const std::string flat = at("plain.xml");
  convert(kEncrypted, flat, {"--password", "pass"});
  EXPECT_EQ(docx::sniff_word_xml(read_bytes(flat)), docx::WordXmlKind::FlatOpc);
}

TEST_F(SaveDocx, EngineSaveAndSaveAsWritePackages) {
  install_engine_formats();
  auto session = open_document_session(kCommented, std::nullopt, std::nullopt);
  ASSERT_TRUE(session.has_value()) << session.error();
  const std::string target = at("saved-as.docm");
  auto saved = engine::session_execute(
      *session, "file.saveAs",
      base::JsonValue(base::JsonObject::from_members({{"path", target}})));
  ASSERT_TRUE(saved.has_value()) << saved.error().display();
  const std::vector<std::uint8_t> bytes = read_bytes(target);
  auto decoded = docx::docx_decode(bytes);
  ASSERT_TRUE(decoded.has_value()) << decoded.error().display();
  EXPECT_EQ(decoded->comments.size(), session->document.comments.size());

  // Saving again goes to the adopted path; a password makes it encrypted.
  auto resaved = engine::session_execute(
      *session, "file.save", base::JsonValue(base::JsonObject::from_members({{"password", "s3cret"}})));
  ASSERT_TRUE(resaved.has_value()) << resaved.error().display();
  const std::vector<std::uint8_t> encrypted = read_bytes(target);
  EXPECT_TRUE(docx::is_encrypted_package(encrypted));
  EXPECT_EQ(text_of(target, {"--password", "s3cret"}), text_of(kCommented));
}

}  // namespace
}  // namespace inkwright::cli
