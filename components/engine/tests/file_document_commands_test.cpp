// New, open (bytes, empty files, languages, zoom), rename, properties, user
// name and privacy, run through the dispatcher with stand-in readers.
#include <engine/file_commands.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <base/base64.h>
#include <doc/document.h>
#include <engine/dispatch.h>
#include <engine/file_open.h>
#include <engine/file_policy.h>
#include <engine/file_read.h>
#include <engine/region.h>
#include <engine/text_clean.h>

#include "temp_dir.h"
#include "test_support.h"

namespace inkwright::engine {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kKoreanFont = "\xEB\xA7\x91\xEC\x9D\x80 \xEA\xB3\xA0\xEB\x94\x95";

std::string as_text(ByteView bytes) { return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()); }

DocumentReaders stand_in_readers() {
  DocumentReaders r;
  r.import_by_format = [](std::string_view ext, ByteView bytes, const doc::SectionProps&) -> std::optional<ReadResult> {
    if (ext == "txt") return doc::document_from_plain_text(as_text(bytes));
    if (ext == "zoomed") {
      doc::Document d = doc::document_from_plain_text(as_text(bytes));
      d.settings.zoom = doc::Zoom{900, doc::ZoomFit::PageWidth};
      return d;
    }
    return std::nullopt;
  };
  r.rtf_import = [](ByteView) -> ReadResult {
    doc::Document d = doc::document_from_plain_text("from rtf");
    d.styles.defaultChr.lang = "fr-FR";
    return d;
  };
  r.read_core_title = [](ByteView bytes, std::uint64_t part_cap) -> std::optional<std::string> {
    return "title of " + std::to_string(bytes.size()) + " bytes, part cap " + std::to_string(part_cap);
  };
  return r;
}

base::JsonValue parse(std::string_view json) {
  auto value = base::parse_json(json);
  EXPECT_TRUE(value.has_value()) << json;
  return value ? *value : base::JsonValue();
}

base::JsonValue args_of(std::vector<base::JsonObject::Member> members) {
  return base::JsonValue(base::JsonObject::from_members(std::move(members)));
}

std::string display(const CommandResult& result) {
  return result ? base::to_json_text(*result) : result.error().display();
}

class FileDocumentCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_old_readers = document_readers();
    set_document_readers(stand_in_readers());
  }
  void TearDown() override {
    set_document_readers(m_old_readers ? *m_old_readers : DocumentReaders{});
    set_template_builder({});
  }

  static Session fresh(std::string_view text = "old text") {
    Session s = session_new(doc::document_from_plain_text(text));
    s.locale = Locale{"en", "US", std::nullopt, std::nullopt};
    return s;
  }

  [[nodiscard]] std::string at(std::string_view name) const { return (m_dir.path / name).string(); }

  testing::TempDir m_dir;

 private:
  std::shared_ptr<const DocumentReaders> m_old_readers;
};

TEST_F(FileDocumentCommandsTest, NewChoosesTheTemplateByExactName) {
  set_template_builder([](std::string_view name) -> std::optional<doc::Document> {
    if (name != "resumeKo") return std::nullopt;
    return doc::document_from_plain_text("resume ko");
  });
  struct Case {
    const char* args;
    const char* outcome;  // the first body text, or the error
  };
  const Case cases[] = {
      {R"({"template":"resumeKo"})", "resume ko"},
      {R"({"template":"blank"})", ""},
      {R"({"template":"Blank"})", ""},
      {R"({"template":"sample "})", ""},
      {R"({"template":5})", ""},
      {"{}", ""},
      {R"({"template":"letter"})", "this build has no letter template"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    Session s = fresh();
    s.path = at("old.docx");
    s.modified = true;
    auto result = session_execute(s, "file.new", parse(c.args));
    if (!result) {
      EXPECT_EQ(result.error().display(), c.outcome);
      EXPECT_EQ(s.path, at("old.docx"));
      EXPECT_EQ(testing::body_texts(s.document), std::vector<std::string>{"old text"});
      continue;
    }
    EXPECT_TRUE(result->find("anchor") != nullptr);
    EXPECT_EQ(testing::body_texts(s.document), std::vector<std::string>{c.outcome});
    EXPECT_FALSE(s.path.has_value());
    EXPECT_FALSE(s.modified);
    EXPECT_TRUE(s.undo.empty());
  }
}

TEST_F(FileDocumentCommandsTest, BlankDocumentsTakeTheRegionPaperAndEditingLanguages) {
  struct Case {
    const char* name;
    const char* region;          // session locale region
    const char* region_option;   // or empty
    const char* default_lang;    // or empty
    const char* editing_lang;    // or empty
    const char* east_asian;      // or empty
    PaperSize paper;
    const char* lang;            // expected defaultChr lang, or empty for the new document's own
    const char* lang_ea;
    bool korean_font;
  };
  const Case cases[] = {
      {"US letter", "US", "", "", "", "", kLetterPaper, "", "", false},
      {"DE A4", "DE", "", "", "", "", kA4Paper, "", "", false},
      {"region option wins", "US", "de-DE", "", "", "", kA4Paper, "", "", false},
      {"default language first", "US", "", "pl-PL", "de-DE", "", kLetterPaper, "pl-PL", "", false},
      {"editing language", "US", "", "", "de-DE", "", kLetterPaper, "de-DE", "", false},
      {"korean", "US", "", "", "", "ko-KR", kLetterPaper, "", "ko-KR", true},
      {"korean underscore, capitals", "US", "", "", "", "KO_kr", kLetterPaper, "", "KO_kr", true},
      {"japanese", "US", "", "", "", "ja-JP", kLetterPaper, "", "ja-JP", false},
      {"three letters", "US", "", "", "", "kor", kLetterPaper, "", "kor", false},
  };
  auto opt = [](const char* text) { return *text ? std::optional<std::string>(text) : std::nullopt; };
  const std::optional<std::string> own_lang = doc::document_new().styles.defaultChr.lang;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session s = fresh();
    s.locale.region = c.region;
    s.prefs.region = opt(c.region_option);
    s.prefs.default_language = opt(c.default_lang);
    s.editing_language = opt(c.editing_lang);
    s.east_asian_language = opt(c.east_asian);
    ASSERT_TRUE(session_execute(s, "file.new", base::JsonValue::object()).has_value());
    EXPECT_EQ(s.document.lastSection.page_w, c.paper.width);
    EXPECT_EQ(s.document.lastSection.page_h, c.paper.height);
    const doc::CharProps& defaults = s.document.styles.defaultChr;
    EXPECT_EQ(defaults.lang, *c.lang ? opt(c.lang) : own_lang);
    EXPECT_EQ(defaults.lang_ea, opt(c.lang_ea));
    EXPECT_EQ(defaults.font_ea, c.korean_font ? std::optional<std::string>(kKoreanFont) : std::nullopt);
  }
}

TEST_F(FileDocumentCommandsTest, EastAsianDefaultsAreClearedWithoutATag) {
  doc::Document d = doc::document_new();
  set_default_east_asian_language(d, std::string("ko"));
  EXPECT_EQ(d.styles.defaultChr.font_ea, std::optional<std::string>(kKoreanFont));
  set_default_east_asian_language(d, std::nullopt);
  EXPECT_FALSE(d.styles.defaultChr.lang_ea.has_value());
  EXPECT_FALSE(d.styles.defaultChr.font_ea.has_value());
}

TEST_F(FileDocumentCommandsTest, OpenTakesBytesFromDataAndNeverReadsThePath) {
  struct Case {
    const char* name;
    std::string path;
    std::string data;
    const char* outcome;  // the result, or the error
    std::vector<std::string> texts;
  };
  const std::string missing = at("not-there.txt");
  const Case cases[] = {
      {"empty data is a blank document", missing, "", "", {""}},
      {"text bytes", missing, base::base64_encode(std::vector<std::uint8_t>{'h', 'i', ' ', 'y', 'o', 'u'}), "",
       {"hi you"}},
      {"lenient alphabet and spaces", missing, " aGk_\n", "", {"hi?"}},
      {"bad base64", missing, "not*base64", "bad parameters: bad base64", {"old text"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session s = fresh();
    s.prefs.default_language = "pl-PL";
    auto result = session_execute(s, "file.open", args_of({{"path", c.path}, {"data", c.data}}));
    if (*c.outcome) {
      EXPECT_EQ(display(result), c.outcome);
      EXPECT_EQ(testing::body_texts(s.document), c.texts);
      EXPECT_FALSE(s.path.has_value());
      continue;
    }
    ASSERT_TRUE(result.has_value()) << result.error().display();
    EXPECT_EQ(testing::body_texts(s.document), c.texts);
    EXPECT_EQ(result->find("encrypted")->as_bool(), std::optional<bool>(false));
    EXPECT_EQ(result->find("paragraphs")->as_u64(), std::optional<std::uint64_t>(1));
    EXPECT_EQ(s.path, c.path);
    EXPECT_EQ(s.document.styles.defaultChr.lang, std::optional<std::string>("pl-PL"));
  }
}

TEST_F(FileDocumentCommandsTest, OpenGivesTextFilesTheSessionLanguageOnly) {
  struct Case {
    const char* file;
    const char* contents;
    std::optional<std::string> lang;
  };
  const Case cases[] = {
      {"notes.TXT", "plain words", std::string("pl-PL")},
      {"notes.md", "", std::string("pl-PL")},  // empty file: blank document
      {"letter.rtf", "{\\rtf1 x}", std::string("fr-FR")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Session s = fresh();
    s.prefs.default_language = "pl-PL";
    const std::string path = at(c.file);
    testing::write_text(path, c.contents);
    auto result = session_execute(s, "file.open", args_of({{"path", path}, {"password", "unused"}}));
    ASSERT_TRUE(result.has_value()) << result.error().display();
    EXPECT_EQ(s.document.styles.defaultChr.lang, c.lang);
    EXPECT_EQ(s.path, path);
    // A password for an unencrypted file is not kept.
    EXPECT_FALSE(s.password.has_value());
  }
}

TEST_F(FileDocumentCommandsTest, OpenAppliesTheStoredZoomToTheView) {
  Session s = fresh();
  const std::string path = at("wide.zoomed");
  testing::write_text(path, "zoomed text");
  ASSERT_TRUE(session_execute(s, "file.open", args_of({{"path", path}})).has_value());
  EXPECT_EQ(s.view.zoom, 5.0f);
  EXPECT_EQ(s.view.fit, "pageWidth");
}

TEST_F(FileDocumentCommandsTest, RenameChecksTheNameAndKeepsTheExtension) {
  const std::string long_ok(200, 'n');
  const std::string too_long(201, 'n');
  struct Case {
    std::string name;
    const char* error;  // empty: accepted
  };
  const char* bad = "bad parameters: Enter a valid document name (up to 200 characters, without path separators).";
  const Case cases[] = {
      {"a/b", bad},  {"ends.", bad},   {"..", bad},        {".", bad},       {too_long, bad},
      {"", bad},     {"   ", bad},     {"tab\there", bad}, {"x?y", bad},     {"c\xC2\x85" "d", bad},
      {long_ok, ""}, {" Plan ", ""},   {"Plan.v2", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session s = fresh();
    auto result = session_execute(s, "file.rename", args_of({{"name", c.name}}));
    if (*c.error) {
      EXPECT_EQ(display(result), c.error);
      EXPECT_FALSE(s.name.has_value());
      continue;
    }
    ASSERT_TRUE(result.has_value()) << result.error().display();
    const std::string trimmed(trim_white_space(c.name));
    EXPECT_EQ(base::to_json_text(*result),
              base::to_json_text(args_of({{"name", trimmed}, {"path", nullptr}})));
    EXPECT_EQ(s.name, trimmed);
  }
  Session s = fresh();
  EXPECT_EQ(display(session_execute(s, "file.rename", parse(R"({"name":3})"))),
            "bad parameters: `name` (string) is required");
}

TEST_F(FileDocumentCommandsTest, RenameMovesTheFile) {
  struct Case {
    const char* old_name;
    const char* name;
    const char* new_name;
  };
  const Case cases[] = {
      {"Report.docx", "Plan", "Plan.docx"},
      {"Report.docx", "Plan.DOCX", "Plan.DOCX"},
      {"Report.docx", "Plan.v2", "Plan.v2.docx"},
      {"Report.docx", "report.docx", "report.docx"},  // letter case only
      {"README", "Notes.txt", "Notes.txt"},
      {"Same.docx", "Same", "Same.docx"},  // nothing to rename
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.new_name);
    testing::TempDir dir;
    const std::string old_path = (dir.path / c.old_name).string();
    testing::write_text(old_path, "contents");
    Session s = fresh();
    s.path = old_path;
    auto result = session_execute(s, "file.rename", args_of({{"name", c.name}}));
    ASSERT_TRUE(result.has_value()) << result.error().display();
    const std::string new_path = (dir.path / c.new_name).string();
    EXPECT_EQ(s.path, new_path);
    EXPECT_EQ(result->find("path")->as_string() ? *result->find("path")->as_string() : "", new_path);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.path)) names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{c.new_name});
  }
}

TEST_F(FileDocumentCommandsTest, RenameOntoAnExistingFileFailsAndKeepsBoth) {
  const std::string old_path = at("a.docx");
  testing::write_text(old_path, "a");
  testing::write_text(at("b.docx"), "b");
  Session s = fresh();
  s.path = old_path;
  auto result = session_execute(s, "file.rename", args_of({{"name", "b"}}));
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error().kind, CommandError::Kind::Failed);
  EXPECT_TRUE(result.error().text.starts_with("Could not rename document: ")) << result.error().text;
  EXPECT_EQ(s.path, old_path);
  EXPECT_TRUE(fs::exists(old_path));
  EXPECT_TRUE(fs::exists(at("b.docx")));
}

TEST_F(FileDocumentCommandsTest, PropertiesSetCoreFieldsAndCustomEntries) {
  Session s = fresh();
  s.document.customProps.push_back(doc::CustomProp{"CLIENT", "lpwstr", "old"});
  s.document.customProps.push_back(doc::CustomProp{"Gone", "lpwstr", "x"});
  auto result = session_execute(
      s, "file.properties",
      parse(R"({"title":"T","author":"A","comments":"C","subject":7,"custom":{"Client":"new","gone":null,"Added":"v"}})"));
  ASSERT_TRUE(result.has_value()) << result.error().display();
  EXPECT_EQ(s.document.core.title, "T");
  EXPECT_EQ(s.document.core.creator, "A");
  EXPECT_EQ(s.document.core.description, "C");
  EXPECT_EQ(s.document.core.subject, "");
  const std::vector<doc::CustomProp> expected{{"CLIENT", "lpwstr", "new"}, {"Added", "lpwstr", "v"}};
  EXPECT_EQ(s.document.customProps, expected);
  ASSERT_NE(result->find("custom"), nullptr);
  EXPECT_EQ(result->find("custom")->as_array()->size(), 2u);
  EXPECT_EQ(*result->find("title")->as_string(), "T");
  // An undoable step that marks the document changed.
  EXPECT_TRUE(s.modified);
  EXPECT_EQ(s.undo.size(), 1u);
}

TEST_F(FileDocumentCommandsTest, PropertiesRefuseBadCustomValuesAndRollBack) {
  const std::string name255(255, 'n');
  const std::string name256(256, 'n');
  const std::string value_ok(1048576, 'v');
  const std::string value_long(1048577, 'v');
  struct Case {
    const char* name;
    base::JsonValue custom;
    const char* error;  // empty: accepted
  };
  const char* names_error = "bad parameters: custom property names are 1\u2013255 characters";
  std::vector<Case> cases;
  cases.push_back({"null", base::JsonValue(nullptr), "bad parameters: `custom` must be an object of name \u2192 string or null"});
  cases.push_back({"array", base::JsonValue::array(), "bad parameters: `custom` must be an object of name \u2192 string or null"});
  cases.push_back({"blank name", args_of({{"  ", "x"}}), names_error});
  cases.push_back({"empty name", args_of({{"", "x"}}), names_error});
  cases.push_back({"256 characters", args_of({{name256, "x"}}), names_error});
  cases.push_back({"255 characters", args_of({{name255, "x"}}), ""});
  cases.push_back({"value of 1 MiB", args_of({{"big", value_ok}}), ""});
  cases.push_back({"one byte more", args_of({{"big", value_long}}),
                   "bad parameters: custom property `big` must be a string (\u2264 1048576 bytes) or null"});
  cases.push_back({"number after a removal", args_of({{"b", 1}, {"a", nullptr}}),
                   "bad parameters: custom property `b` must be a string (\u2264 1048576 bytes) or null"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session s = fresh();
    s.document.customProps.push_back(doc::CustomProp{"a", "lpwstr", "kept"});
    auto result = session_execute(s, "file.properties", args_of({{"title", "changed"}, {"custom", c.custom}}));
    if (*c.error) {
      EXPECT_EQ(display(result), c.error);
      EXPECT_EQ(s.document.core.title, "");
      EXPECT_EQ(s.document.customProps.size(), 1u);
    } else {
      ASSERT_TRUE(result.has_value()) << result.error().display();
      EXPECT_EQ(s.document.customProps.size(), 2u);
    }
  }
}

TEST_F(FileDocumentCommandsTest, SetAuthorCleansTheName) {
  struct Case {
    const char* name;
    std::string args;
    std::string outcome;  // the author, or the error
    bool protect = false;
  };
  const std::string letters300(300, 'a');
  const Case cases[] = {
      {"controls dropped", R"({"name":"  Ann\tLee\n "})", "AnnLee"},
      {"300 letters", R"({"name":")" + letters300 + "\"}", std::string(255, 'a')},
      {"blank", R"({"name":"   "})", "bad parameters: `name` must not be blank"},
      {"only controls", R"({"name":"\t\n"})", "bad parameters: `name` must not be blank"},
      {"missing", "{}", "bad parameters: `name` (string) is required"},
      {"protected", R"({"name":"Ann"})", "not available: file.setAuthor: stop protection before changing the user name",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session s = fresh();
    s.author = "Before";
    if (c.protect) s.document.settings.protection = "readOnly";
    auto result = session_execute(s, "file.setAuthor", parse(c.args));
    if (!result) {
      EXPECT_EQ(result.error().display(), c.outcome);
      EXPECT_EQ(s.author, "Before");
      continue;
    }
    EXPECT_EQ(s.author, c.outcome);
    EXPECT_EQ(*result->find("name")->as_string(), c.outcome);
    EXPECT_NE(result->find("anchor"), nullptr);
    EXPECT_FALSE(s.modified);
  }
}

TEST_F(FileDocumentCommandsTest, PrivacyOptionsChangeOnlyTheFlagsGiven) {
  struct Case {
    const char* args;
    const char* outcome;
  };
  const Case cases[] = {
      {R"({"removePersonalInfo":true})", R"({"removeDateTime":true,"removePersonalInfo":true})"},
      {R"({"removeDateTime":false})", R"({"removeDateTime":false,"removePersonalInfo":false})"},
      {R"({"removeDateTime":"yes"})",
       "bad parameters: give removePersonalInfo or removeDateTime (file.privacy reads them)"},
      {"{}", "bad parameters: give removePersonalInfo or removeDateTime (file.privacy reads them)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    Session s = fresh();
    s.document.settings.removeDateTime = true;
    EXPECT_EQ(display(session_execute(s, "file.privacyOptions", parse(c.args))), c.outcome);
    if (std::string_view(c.outcome).starts_with("{")) {
      EXPECT_EQ(display(session_execute(s, "file.privacy", base::JsonValue::object())), c.outcome);
    }
  }
}

TEST_F(FileDocumentCommandsTest, TemplateTitlesAreReadOnlyFromSmallRegularFiles) {
  const std::string small = at("small.dotx");
  testing::write_text(small, "0123456789");
  fs::create_directory(at("folder.dotx"));
  EXPECT_EQ(read_template_properties(small, kTemplateFileCap, kTemplatePartCap),
            std::optional<std::string>("title of 10 bytes, part cap 65536"));
  EXPECT_EQ(read_template_properties(small, 10, 7), std::optional<std::string>("title of 10 bytes, part cap 7"));
  EXPECT_EQ(read_template_properties(small, 9, 7), std::nullopt);
  EXPECT_EQ(read_template_properties(at("folder.dotx"), kTemplateFileCap, kTemplatePartCap), std::nullopt);
  EXPECT_EQ(read_template_properties(at("missing.dotx"), kTemplateFileCap, kTemplatePartCap), std::nullopt);

  // A path the automation policy keeps out gives nothing.
  testing::TempDir root;
  auto policy = new_file_access_policy(root.path.string(), std::nullopt);
  ASSERT_TRUE(policy.has_value()) << policy.error();
  const SharedFileAccessPolicy previous = replace_thread_file_access(*policy);
  EXPECT_EQ(read_template_properties(small, kTemplateFileCap, kTemplatePartCap), std::nullopt);
  (void)replace_thread_file_access(previous);

  set_document_readers(DocumentReaders{});
  EXPECT_EQ(read_template_properties(small, kTemplateFileCap, kTemplatePartCap), std::nullopt);
}

}  // namespace
}  // namespace inkwright::engine

namespace inkwright::engine {
namespace {

TEST(FileExportPng, ChecksItsArgumentsThenNamesTheMissingFormat) {
  struct Case {
    const char* args;
    const char* outcome;
  };
  const Case cases[] = {
      {"{}", R"({"exported":false})"},
      {R"({"path":"page.jpg"})", "bad parameters: path must end in .png"},
      {R"({"path":"page.Png"})", "this build can't write PNG files"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    Session s = session_new(doc::document_from_plain_text("x"));
    auto result = session_execute(s, "file.exportPng", parse(c.args));
    EXPECT_EQ(display(result), c.outcome);
  }
  Session s = session_new(doc::document_from_plain_text("x"));
  ASSERT_TRUE(session_execute(s, "file.exportPng", base::JsonValue::object()).has_value());
  ASSERT_EQ(s.ui_requests.size(), 1u);
  EXPECT_EQ(base::to_json_text(s.ui_requests[0]), R"({"open":"exportPng"})");
}

}  // namespace
}  // namespace inkwright::engine

namespace inkwright::engine {
namespace {

TEST(OpenWordXml, Word2003IsAFormatOfItsOwn) {
  DocumentReaders r;
  r.sniff_word_xml = [](ByteView bytes) {
    return as_text(bytes).find("wordDocument") != std::string::npos ? WordXmlKind::Word2003 : WordXmlKind::FlatOpc;
  };
  r.word_xml_decode = [](ByteView) -> ReadResult { return doc::document_from_plain_text("flat opc"); };
  const std::string word2003 = "<?xml version=\"1.0\"?><w:wordDocument/>";
  const std::string flat = "<?xml version=\"1.0\"?><pkg:package/>";
  auto bytes = [](const std::string& text) { return ByteView(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()); };
  struct Case {
    const char* name;
    const std::string* text;
    bool reads_word2003;
    const char* outcome;  // the first paragraph, or the error
  };
  const Case cases[] = {
      {"a.xml", &word2003, false, "a.xml: this build can't read Word 2003 XML files"},
      {"no-extension", &word2003, false, "no-extension: this build can't read Word 2003 XML files"},
      {"a.xml", &word2003, true, "flat opc"},
      {"a.xml", &flat, false, "flat opc"},
      {"no-extension", &flat, false, "flat opc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.reads_word2003 ? " with a converter" : ""));
    r.reads_word2003_xml = c.reads_word2003;
    auto opened = sniff_and_import(c.name, bytes(*c.text), std::nullopt, Locale{}, r);
    EXPECT_EQ(opened ? testing::body_texts(opened->document).at(0) : opened.error(), c.outcome);
  }
}

}  // namespace
}  // namespace inkwright::engine
