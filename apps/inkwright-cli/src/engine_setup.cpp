// Wiring the readers and writers of the format components into the engine,
// and the sessions of the commands that work on one document.
#include "engine_setup.h"

#include "commands/info.h"

#include <mutex>
#include <span>
#include <utility>
#include <variant>

#include <base/json.h>
#include <base/unicode.h>
#include <commands/formatting.h>
#include <commands/install.h>
#include <docbin/reader.h>
#include <docx/encryption.h>
#include <docx/flat_opc.h>
#include <docx/reader.h>
#include <docx/writer.h>
#include <docx/xml.h>
#include <docx/zip.h>
#include <engine/dispatch.h>
#include <engine/file_commands.h>
#include <engine/file_open.h>
#include <engine/file_save.h>
#include <native/native_json.h>
#include <native/native_read.h>
#include <engine/region.h>
#include <engine/text_decoding.h>
#include <formats/dispatch.h>
#include <formats/comment_list.h>
#include <formats/html.h>
#include <formats/plain_text.h>
#include <formats/rtf.h>

namespace inkwright::cli {

namespace {

std::string_view as_text(engine::ByteView bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

engine::FileBytes to_bytes(std::string_view text) { return engine::FileBytes(text.begin(), text.end()); }

engine::ReadResult from_docx(std::expected<doc::Document, docx::DocxError> read) {
  if (!read) return std::unexpected(read.error().display());
  return std::move(*read);
}

engine::WordXmlKind word_xml_kind(docx::WordXmlKind kind) {
  switch (kind) {
    case docx::WordXmlKind::FlatOpc:
      return engine::WordXmlKind::FlatOpc;
    case docx::WordXmlKind::Word2003Xml:
      return engine::WordXmlKind::Word2003;
    default:
      return engine::WordXmlKind::Neither;
  }
}

engine::DocumentReaders make_readers() {
  engine::DocumentReaders r;
  r.is_encrypted_package = [](engine::ByteView bytes) { return docx::is_encrypted_package(bytes); };
  r.sniff_word_xml = [](engine::ByteView bytes) { return word_xml_kind(docx::sniff_word_xml(bytes)); };
  r.docx_decode = [](engine::ByteView bytes) { return from_docx(docx::docx_decode(bytes)); };
  r.docx_decode_with_password = [](engine::ByteView bytes, const engine::Password& password) {
    std::optional<std::string_view> given;
    if (password) given = *password;
    return from_docx(docx::docx_decode_with_password(bytes, given));
  };
  r.word_xml_decode = [](engine::ByteView bytes) { return from_docx(docx::word_xml_decode(bytes)); };
  r.is_encrypted_doc = [](engine::ByteView bytes) { return docbin::is_encrypted_doc(bytes); };
  r.read_doc = [](engine::ByteView bytes,
                  const engine::Password& password) -> std::expected<doc::Document, engine::Word97Error> {
    std::optional<std::string_view> given;
    if (password) given = *password;
    auto read = docbin::read_doc(bytes, given);
    if (read) return std::move(*read);
    using Kind = docbin::DocError::Kind;
    const Kind kind = read.error().kind;
    engine::Word97Error error;
    error.kind = kind == Kind::PasswordRequired    ? engine::Word97ErrorKind::MissingPassword
                 : kind == Kind::PasswordIncorrect ? engine::Word97ErrorKind::WrongPassword
                                                   : engine::Word97ErrorKind::Other;
    error.text = read.error().display();
    return std::unexpected(std::move(error));
  };
  r.read_core_title = &package_core_title;
  r.import_by_format = [](std::string_view ext, engine::ByteView bytes,
                          const doc::SectionProps& section) -> std::optional<engine::ReadResult> {
    auto outcome = formats::import_by_format(ext, as_text(bytes), section,
                                             [](std::string_view raw) { return engine::decode_text_bytes(raw); });
    if (auto* imported = std::get_if<formats::Imported>(&outcome)) return std::move(imported->document);
    if (auto* failed = std::get_if<formats::ConversionFailed>(&outcome))
      return engine::ReadResult(std::unexpected(std::move(failed->message)));
    return std::nullopt;
  };
  r.document_from_json = [](engine::ByteView bytes) -> engine::ReadResult {
    auto read = native::read_document_json(as_text(bytes));
    if (!read) return std::unexpected(read.error().text());
    return std::move(*read);
  };
  r.plain_text_import = [](engine::ByteView bytes, const doc::SectionProps& section) {
    return formats::text_import_with_page_setup(engine::decode_text_bytes(as_text(bytes)), section);
  };
  r.rtf_import = [](engine::ByteView bytes) -> engine::ReadResult {
    auto read = formats::rtf_import(as_text(bytes));
    if (!read) return std::unexpected(std::move(read.error()));
    return std::move(*read);
  };
  r.html_decode_charset = [](engine::ByteView bytes) { return formats::html_decode_charset(as_text(bytes)); };
  r.html_import = [](std::string_view text, const engine::HtmlImageResolver& images,
                     const doc::SectionProps& section) {
    return formats::html_import_with_page_setup(text, images, section);
  };
  return r;
}

engine::DocumentWriters make_writers() {
  engine::DocumentWriters w;
  w.text_export = [](const doc::Document& document) { return formats::text_export(document); };
  w.append_comment_list = [](std::string_view format, const doc::Document& document, std::string text) {
    return formats::append_comment_list(format, document, std::move(text));
  };
  w.document_to_json = [](const doc::Document& document) -> engine::WriteResult {
    return to_bytes(native::docjson_write_document_pretty(document));
  };
  w.export_by_format = [](std::string_view ext, const doc::Document& document,
                          bool comments) -> std::optional<engine::WriteResult> {
    auto outcome = formats::export_by_format(ext, document, comments);
    if (auto* exported = std::get_if<formats::Exported>(&outcome)) return to_bytes(exported->bytes);
    if (auto* failed = std::get_if<formats::ConversionFailed>(&outcome))
      return engine::WriteResult(std::unexpected(std::move(failed->message)));
    return std::nullopt;
  };
  w.docx_encode = [](int kind, const doc::Document& document) -> engine::WriteResult {
    if (kind < 0 || kind > 3) return std::unexpected(std::string("docx: unknown package kind"));
    auto bytes = docx::docx_encode(document, static_cast<docx::PackageKind>(kind));
    if (!bytes) return std::unexpected(bytes.error().display());
    return std::move(*bytes);
  };
  w.flat_opc_encode = [](const doc::Document& document) -> engine::WriteResult {
    auto bytes = docx::flat_opc_encode(document);
    if (!bytes) return std::unexpected(bytes.error().display());
    return std::move(*bytes);
  };
  w.encrypt_package = [](const engine::FileBytes& package, std::string_view password,
                         std::uint32_t spin_count) -> engine::WriteResult {
    auto bytes = docx::encrypt_package(package, password, spin_count);
    if (!bytes) return std::unexpected(bytes.error().display());
    return std::move(*bytes);
  };
  return w;
}

}  // namespace

void install_engine_formats() {
  static std::once_flag once;
  std::call_once(once, [] {
    engine::set_document_readers(make_readers());
    engine::set_document_writers(make_writers());
    commands::register_editing_commands();
    commands::register_formatting_commands();
    install_layout_engine();
  });
}

engine::Session session_for_document(doc::Document document) {
  install_engine_formats();
  engine::Session session = engine::session_new(std::move(document));
  session.locale = engine::system_locale();
  return session;
}

std::expected<engine::Session, std::string> open_document_session(std::string_view path,
                                                                   const std::optional<std::string>& raw_path,
                                                                   const std::optional<std::string>& password) {
  install_engine_formats();
  const std::string opened_path = raw_path ? *raw_path : std::string(path);
  auto opened = engine::open_document_file(opened_path, password, engine::system_locale());
  if (!opened) return std::unexpected(std::move(opened.error()));
  engine::Session session = session_for_document(std::move(opened->document));
  session.path = opened_path;
  if (opened->opened_encrypted && password) {
    session.password = engine::SecretBytes(std::vector<std::uint8_t>(password->begin(), password->end()));
  }
  return session;
}

std::expected<void, std::string> apply_author(engine::Session& session, std::string_view name) {
  const base::JsonValue args(base::JsonObject::from_members({{"name", std::string(name)}}));
  auto result = engine::session_execute(session, "file.setAuthor", args);
  if (!result) return std::unexpected("--author: " + result.error().display());
  return {};
}

std::optional<std::string> package_core_title(engine::ByteView package, std::uint64_t part_cap) {
  auto archive = docx::ZipArchive::open(package);
  if (!archive) return std::nullopt;
  // Exactly this name: the relationships are not consulted.
  auto index = archive->find("docProps/core.xml");
  if (!index) return std::nullopt;
  auto entry = archive->entry(*index);
  if (!entry) return std::nullopt;
  // A longer part is cut at the limit and parsed as far as it goes.
  auto bytes = archive->read(*entry, part_cap, part_cap);
  if (!bytes) return std::nullopt;
  auto root = docx::xml_parse(std::span<const std::uint8_t>(bytes->data(), bytes->size()));
  if (!root) return std::nullopt;
  for (const docx::XmlNode& node : root->children) {
    const docx::XmlElement* element = node.element();
    if (!element || element->name != "dc:title") continue;
    std::string title;
    for (const docx::XmlNode& child : element->children)
      if (const std::string* text = child.text()) title += *text;
    const std::string_view trimmed = base::trim_white_space(title);
    if (trimmed.empty()) return std::nullopt;
    return std::string(trimmed);
  }
  return std::nullopt;
}

std::expected<std::string, std::string> document_plain_text(const doc::Document& document) {
  install_engine_formats();
  const auto writers = engine::document_writers();
  auto bytes = engine::export_by_extension("out.txt", document, engine::SaveOptions{}, *writers);
  if (!bytes) return std::unexpected(std::move(bytes.error()));
  const std::string text = base::sanitize_utf8(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
  // Line ends become "\n": the text between CR LF pairs is copied in runs.
  std::string result;
  result.reserve(text.size());
  std::size_t from = 0;
  for (std::size_t cr = text.find("\r\n"); cr != std::string::npos; cr = text.find("\r\n", cr + 2)) {
    result.append(text, from, cr - from);
    from = cr + 1;
  }
  result.append(text, from, std::string::npos);
  return result;
}

}  // namespace inkwright::cli
