// The open road: which reader gets the bytes, and how its failure is worded.
#include "engine/file_open.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>

#include "doc/story.h"
#include "engine/file_read.h"
#include "engine/region.h"
#include "engine/text_decoding.h"
#include "fileio/format_names.h"

namespace inkwright::engine {
namespace {

// A failed read. `text` is the whole message; `unavailable` marks a reader
// this build lacks, whose message is never wrapped in another sentence.
struct Failure {
  std::string text;
  bool unavailable = false;
};
using Attempt = std::expected<doc::Document, Failure>;

Failure unavailable(std::string_view name, std::string_view format) {
  return Failure{std::string(name) + ": this build can't read " + std::string(format) + " files",
                 true};
}

Attempt from_result(ReadResult result) {
  if (!result) return std::unexpected(Failure{std::move(result.error())});
  return std::move(*result);
}

std::string_view as_chars(ByteView bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

std::mutex g_readers_mutex;
std::shared_ptr<const DocumentReaders> g_readers = std::make_shared<const DocumentReaders>();

// Stands in for the package layer's test while it is not linked: a compound
// file whose directory names both streams of an encrypted package.
bool names_encrypted_package_streams(ByteView bytes) {
  if (!has_ole_signature(bytes)) return false;
  auto holds_utf16 = [&](std::string_view ascii) {
    std::string pattern;
    for (char c : ascii) {
      pattern += c;
      pattern += '\0';
    }
    const std::string_view hay = as_chars(bytes);
    return std::search(hay.begin(), hay.end(),
                       std::boyer_moore_horspool_searcher(pattern.begin(), pattern.end())) !=
           hay.end();
  };
  return holds_utf16("EncryptionInfo") && holds_utf16("EncryptedPackage");
}

bool is_encrypted_package(ByteView bytes, const DocumentReaders& r) {
  if (r.is_encrypted_package) return r.is_encrypted_package(bytes);
  return names_encrypted_package_streams(bytes);
}

doc::Document plain_text(ByteView bytes, const doc::SectionProps& section,
                         const DocumentReaders& r) {
  if (r.plain_text_import) return r.plain_text_import(bytes, section);
  doc::Document document = doc::document_from_plain_text(decode_text_bytes(as_chars(bytes)));
  document.lastSection = section;
  return document;
}

Attempt decode_encrypted(std::string_view name, ByteView bytes, const Password& password,
                         const DocumentReaders& r) {
  if (!r.docx_decode_with_password) return std::unexpected(unavailable(name, "encrypted DOCX"));
  return from_result(r.docx_decode_with_password(bytes, password));
}

Attempt decode_docx(std::string_view name, ByteView bytes, const DocumentReaders& r) {
  if (!r.docx_decode) return std::unexpected(unavailable(name, "DOCX"));
  return from_result(r.docx_decode(bytes));
}

WordXmlKind word_xml_kind_of(ByteView bytes, const DocumentReaders& r) {
  return r.sniff_word_xml ? r.sniff_word_xml(bytes) : word_xml_kind_by_root(bytes);
}

Attempt decode_word_xml(std::string_view name, ByteView bytes, const DocumentReaders& r) {
  if (!r.word_xml_decode) return std::unexpected(unavailable(name, "Word XML"));
  // Word 2003 XML is a format of its own; a reader of flat OPC packages only
  // would call a real Word file "not a Word document".
  if (!r.reads_word2003_xml && word_xml_kind_of(bytes, r) == WordXmlKind::Word2003)
    return std::unexpected(unavailable(name, "Word 2003 XML"));
  return from_result(r.word_xml_decode(bytes));
}

struct Word97Read {
  doc::Document document;
  bool encrypted = false;
};

std::expected<Word97Read, Failure> import_word97(std::string_view name, ByteView bytes,
                                                 const Password& password,
                                                 const DocumentReaders& r) {
  if (!r.read_doc) return std::unexpected(unavailable(name, "Word 97-2003"));
  const bool encrypted = r.is_encrypted_doc && r.is_encrypted_doc(bytes);
  auto read = r.read_doc(bytes, password);
  if (read) return Word97Read{std::move(*read), encrypted};
  switch (read.error().kind) {
    case Word97ErrorKind::MissingPassword:
      return std::unexpected(Failure{"this document is protected with a password"});
    case Word97ErrorKind::WrongPassword:
      return std::unexpected(Failure{"the password is incorrect"});
    case Word97ErrorKind::Other: break;
  }
  return std::unexpected(Failure{std::move(read.error().text)});
}

// None: the format is unknown to every reader reached by extension.
std::optional<Attempt> import_by_extension(std::string_view name, std::string_view ext,
                                           ByteView bytes, const doc::SectionProps& section,
                                           const DocumentReaders& r) {
  if (ext == "doc" || ext == "dot") {
    if (!r.read_doc) return std::unexpected(unavailable(name, "Word 97-2003"));
    auto read = r.read_doc(bytes, std::nullopt);
    if (!read) return std::unexpected(Failure{std::move(read.error().text)});
    return std::move(*read);
  }
  if (ext == "xml") return decode_word_xml(name, bytes, r);
  if (is_docx_family_extension(ext)) return decode_docx(name, bytes, r);
  if (!r.import_by_format) {
    if (auto format = detail::conversion_import_format(ext))
      return std::unexpected(unavailable(name, *format));
    return std::nullopt;
  }
  auto imported = r.import_by_format(ext, bytes, section);
  if (!imported) {
    // A package of a format this build's conversion core lacks would reach
    // the DOCX reader on the content road and be misnamed there.
    if (auto format = detail::conversion_import_format(ext); format && has_zip_signature(bytes))
      return std::unexpected(unavailable(name, *format));
    return std::nullopt;
  }
  if (!*imported) return std::unexpected(Failure{std::move(imported->error())});
  fit_inline_pictures(**imported);
  return std::move(**imported);
}

void finish_import(doc::Document& document, const DocumentReaders& r) {
  doc::fix_up_blocks(document);
  if (r.refresh_field_results) r.refresh_field_results(document);
}

std::expected<OpenedDocument, std::string> finish_opened(Attempt attempt, bool encrypted,
                                                         const DocumentReaders& r) {
  if (!attempt) return std::unexpected(std::move(attempt.error().text));
  finish_import(*attempt, r);
  if (r.register_embedded_fonts) r.register_embedded_fonts(*attempt);
  return OpenedDocument{std::move(*attempt), encrypted};
}

std::string wrap_not_openable(std::string_view name, const Failure& failure) {
  if (failure.unavailable) return failure.text;
  return std::string(name) + ": not a document Quillet AI can open (" + failure.text + ")";
}

std::string with_name(std::string_view name, const Failure& failure) {
  if (failure.unavailable) return failure.text;
  return std::string(name) + ": " + failure.text;
}

bool claims_word_processor_format(std::string_view ext) {
  return ext == "doc" || ext == "dot" || ext == "rtf" || is_docx_family_extension(ext);
}

Locale en_us_locale() { return Locale{"en", "US", std::nullopt, std::nullopt}; }

bool is_oversized_inline_image(const doc::InlineObject& object, float limit) {
  const auto* image = std::get_if<doc::object::Image>(&object.v);
  return image != nullptr && image->float_.wrap == doc::WrapKind::Inline &&
         std::isfinite(image->w) && image->w > limit;
}

bool paragraph_needs_fit(const doc::Paragraph& para, float limit) {
  return std::any_of(para.objects.begin(), para.objects.end(),
                     [&](const doc::InlineObject& o) { return is_oversized_inline_image(o, limit); });
}

void fit_paragraph(doc::Paragraph& para, float limit) {
  bool changed = false;
  for (auto& object : para.objects) {
    if (!is_oversized_inline_image(object, limit)) continue;
    auto& image = std::get<doc::object::Image>(object.v);
    image.h = std::max(1.0f, limit / image.w * image.h);
    image.w = limit;
    changed = true;
  }
  // A fresh stamp makes layout redo the paragraph.
  if (changed) para.rev = doc::next_rev();
}

constexpr int kMaxTableDepth = 64;

bool block_needs_fit(const doc::Block& block, float limit, int depth);

bool blocks_need_fit(const doc::BlockList& blocks, float limit, int depth) {
  return std::any_of(blocks.begin(), blocks.end(), [&](const doc::BlockPtr& b) {
    return b && block_needs_fit(*b, limit, depth);
  });
}

bool block_needs_fit(const doc::Block& block, float limit, int depth) {
  if (const auto* para = block.paragraph())
    return paragraph_needs_fit(*para, limit);
  const auto* table = block.table();
  if (table == nullptr || depth >= kMaxTableDepth) return false;
  for (const auto& row : table->rows)
    for (const auto& cell : row.cells)
      if (blocks_need_fit(cell.blocks, limit, depth + 1)) return true;
  return false;
}

void fit_blocks(doc::BlockList& blocks, float limit, int depth) {
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    if (!blocks[i] || !block_needs_fit(*blocks[i], limit, depth)) continue;
    // Undo snapshots may share the block (and the list): change private copies.
    doc::Block& block = blocks.mut_block(i);
    if (auto* para = block.paragraph()) {
      fit_paragraph(*para, limit);
    } else if (auto* table = block.table()) {
      for (auto& row : table->rows)
        for (auto& cell : row.cells) fit_blocks(cell.blocks, limit, depth + 1);
    }
  }
}

}  // namespace

void set_document_readers(DocumentReaders readers) {
  auto shared = std::make_shared<const DocumentReaders>(std::move(readers));
  std::lock_guard lock(g_readers_mutex);
  g_readers = std::move(shared);
}

std::shared_ptr<const DocumentReaders> document_readers() {
  std::lock_guard lock(g_readers_mutex);
  return g_readers;
}

doc::SectionProps default_import_section(const Locale& locale) {
  doc::SectionProps section;
  const PaperSize paper = paper_for_locale(locale);
  section.page_w = paper.width;
  section.page_h = paper.height;
  section.landscape = false;
  section.margin_top = section.margin_bottom = section.margin_left = section.margin_right = 72;
  section.header = section.footer = 36;
  section.gutter = 0;
  section.columns = doc::Columns{};
  section.columns.count = 1;
  section.columns.space = 36;
  section.columns.separator = false;
  return section;
}

bool looks_like_word_xml(ByteView bytes, const DocumentReaders& readers) {
  auto classify = [&](ByteView all) {
    const WordXmlKind kind = word_xml_kind_of(all, readers);
    return kind == WordXmlKind::FlatOpc || kind == WordXmlKind::Word2003;
  };
  const std::string_view text = as_chars(bytes);
  if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF")) return classify(bytes);
  std::size_t i = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  while (i < text.size() && (text[i] == '\t' || text[i] == '\n' || text[i] == '\f' ||
                             text[i] == '\r' || text[i] == ' '))
    ++i;
  if (i >= text.size() || text[i] != '<') return false;
  return classify(bytes);
}

std::expected<OpenedDocument, std::string> import_by_content(std::string_view name,
                                                             std::string_view ext,
                                                             ByteView bytes,
                                                             const Password& password,
                                                             const doc::SectionProps& section,
                                                             const DocumentReaders& r) {
  if (has_ole_signature(bytes) && is_encrypted_package(bytes, r))
    return finish_opened(decode_encrypted(name, bytes, password, r), true, r);
  if (r.is_hwpx_package && r.is_hwpx_package(bytes)) {
    if (!r.hwpx_import) return std::unexpected(unavailable(name, "HWPX").text);
    auto read = r.hwpx_import(bytes);
    if (!read) return std::unexpected(with_name(name, Failure{std::move(read.error())}));
    return finish_opened(std::move(*read), false, r);
  }
  if (has_zip_signature(bytes)) {
    auto read = decode_docx(name, bytes, r);
    if (!read) return std::unexpected(wrap_not_openable(name, read.error()));
    return finish_opened(std::move(read), false, r);
  }
  if (has_ole_signature(bytes)) {
    auto read = import_word97(name, bytes, password, r);
    if (!read) {
      const std::string& text = read.error().text;
      if (text.find("this document is protected with a password") != std::string::npos ||
          text.find("the password is incorrect") != std::string::npos)
        return std::unexpected(text);
      return std::unexpected(wrap_not_openable(name, read.error()));
    }
    return finish_opened(std::move(read->document), read->encrypted, r);
  }
  if (has_rtf_signature(bytes)) {
    if (!r.rtf_import) return std::unexpected(unavailable(name, "RTF").text);
    return finish_opened(from_result(r.rtf_import(bytes)), false, r);
  }
  if (looks_like_word_xml(bytes, r)) {
    auto read = decode_word_xml(name, bytes, r);
    if (!read) return std::unexpected(with_name(name, read.error()));
    return finish_opened(std::move(read), false, r);
  }
  if (claims_word_processor_format(ext) && looks_like_html(bytes)) {
    auto read = import_by_extension(name, "html", bytes, section, r);
    if (!read) return std::unexpected(std::string(name) + ": can't open web pages");
    return finish_opened(std::move(*read), false, r);
  }
  if (looks_like_text(as_chars(bytes)))
    return finish_opened(plain_text(bytes, section, r), false, r);
  if (ext.empty())
    return std::unexpected(std::string(name) +
                           ": not a document or text file Quillet AI can open");
  return std::unexpected(std::string(name) + ": unsupported format `." + std::string(ext) +
                         "` (not a document or text file)");
}

std::expected<OpenedDocument, std::string> sniff_and_import(std::string_view name,
                                                            ByteView bytes,
                                                            const Password& password,
                                                            const Locale& locale,
                                                            const DocumentReaders& r) {
  const doc::SectionProps section = default_import_section(locale);
  const std::string ext = file_extension(name);
  if (ext.empty()) return import_by_content(name, ext, bytes, password, section, r);

  if ((ext == "doc" || ext == "dot" || is_docx_family_extension(ext)) &&
      is_encrypted_package(bytes, r))
    return finish_opened(decode_encrypted(name, bytes, password, r), true, r);

  if (const auto expected = expected_class_for_extension(ext)) {
    std::optional<ContentClass> found;
    if (has_zip_signature(bytes))
      found = ContentClass::Zip;
    else if (has_ole_signature(bytes))
      found = ContentClass::Ole;
    else if (has_rtf_signature(bytes))
      found = ContentClass::Rtf;
    else if (looks_like_word_xml(bytes, r))
      found = ContentClass::Xml;
    else if (looks_like_html(bytes))
      return import_by_content(name, ext, bytes, password, section, r);
    if (found && *found != *expected)
      return import_by_content(name, ext, bytes, password, section, r);
  }

  if (ext == "txt" || ext == "text") return finish_opened(plain_text(bytes, section, r), false, r);
  if (ext == "json") {
    if (!r.document_from_json) return std::unexpected(unavailable(name, "native JSON").text);
    auto read = r.document_from_json(bytes);
    if (!read) return std::unexpected(std::string(name) + ": " + read.error());
    doc::normalize_all_runs(*read);
    return finish_opened(std::move(*read), false, r);
  }
  if (ext == "doc" || ext == "dot") {
    auto read = import_word97(name, bytes, password, r);
    if (!read) return std::unexpected(std::move(read.error().text));
    return finish_opened(std::move(read->document), read->encrypted, r);
  }
  auto read = import_by_extension(name, ext, bytes, section, r);
  if (!read) return import_by_content(name, ext, bytes, password, section, r);
  return finish_opened(std::move(*read), false, r);
}

std::expected<OpenedDocument, std::string> sniff_and_import(std::string_view name,
                                                            ByteView bytes,
                                                            const Password& password,
                                                            const Locale& locale) {
  const auto readers = document_readers();
  return sniff_and_import(name, bytes, password, locale, *readers);
}

std::expected<OpenedDocument, std::string> open_document_file(std::string_view path,
                                                              const Password& password,
                                                              const Locale& locale,
                                                              const DocumentReaders& r) {
  auto bytes = read_document_file(path);
  if (!bytes) return std::unexpected(std::move(bytes.error()));
  const std::string ext = file_extension(path);
  if (ext != "htm" && ext != "html" && ext != "xhtml")
    return sniff_and_import(path, *bytes, password, locale, r);

  if (!r.html_import) return std::unexpected(unavailable(path, "HTML").text);
  const std::size_t slash = path.rfind('/');
  std::string folder = slash == std::string_view::npos ? "" : std::string(path.substr(0, slash));
  if (slash == 0) folder = "/";
  if (folder.empty()) folder = ".";
  HtmlImageLoader loader(folder);
  const HtmlImageResolver images = [&loader](std::string_view reference) {
    return loader.load(reference);
  };
  const std::string text = r.html_decode_charset ? r.html_decode_charset(*bytes)
                                                 : decode_text_bytes(as_chars(*bytes));
  doc::Document document = r.html_import(text, images, default_import_section(locale));
  fit_inline_pictures(document);
  finish_import(document, r);
  return OpenedDocument{std::move(document), false};
}

std::expected<OpenedDocument, std::string> open_document_file(std::string_view path,
                                                              const Password& password,
                                                              const Locale& locale) {
  const auto readers = document_readers();
  return open_document_file(path, password, locale, *readers);
}

std::expected<OpenedDocument, std::string> open_path_default_locale(std::string_view path,
                                                                    const Password& password) {
  return open_document_file(path, password, en_us_locale());
}

std::expected<OpenedDocument, std::string> import_bytes_default_locale(
    std::string_view name, ByteView bytes, const Password& password) {
  return sniff_and_import(name, bytes, password, en_us_locale());
}

void fit_inline_pictures(doc::Document& document) {
  float narrowest = std::numeric_limits<float>::infinity();
  for (const auto& section : doc::document_sections(document)) {
    const doc::SectionProps& s = *section.props;
    const float width =
        std::max(18.0f, s.page_w - s.margin_left - s.margin_right - s.gutter);
    narrowest = std::min(narrowest, width);
  }
  const float limit = std::min(4000.0f, std::max(36.0f, narrowest));
  fit_blocks(document.body, limit, 0);
}

}  // namespace inkwright::engine
