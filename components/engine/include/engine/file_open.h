// Opening documents: choosing a reader from the file name's extension and the
// first bytes, and wording every failure as one sentence.
//
// The readers live in other components. They are reached through
// `DocumentReaders`, which the program fills in at start-up; a reader that is
// not there makes the open fail with a message naming the format.
#pragma once

#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "doc/document.h"
#include "engine/file_format.h"
#include "engine/session_state.h"

namespace inkwright::engine {

struct OpenedDocument {
  doc::Document document;
  bool opened_encrypted = false;
};

using ReadResult = std::expected<doc::Document, std::string>;
using Password = std::optional<std::string>;

/// The answers of the Word 97-2003 reader that the open road words itself.
enum class Word97ErrorKind { MissingPassword, WrongPassword, Other };
struct Word97Error {
  Word97ErrorKind kind = Word97ErrorKind::Other;
  std::string text;  ///< the reader's own wording
};

/// Answers a picture reference of a web page with its bytes, or nothing.
using HtmlImageResolver = std::function<std::optional<doc::SharedBytes>(std::string_view)>;

/// The readers of the other components. Empty slots are readers this build
/// does not have.
struct DocumentReaders {
  // DOCX package layer.
  std::function<bool(ByteView)> is_encrypted_package;
  std::function<WordXmlKind(ByteView)> sniff_word_xml;
  std::function<ReadResult(ByteView)> docx_decode;
  std::function<ReadResult(ByteView, const Password&)> docx_decode_with_password;
  std::function<ReadResult(ByteView)> word_xml_decode;
  /// Whether `word_xml_decode` converts Word 2003 XML too; without it such
  /// files fail as a format this build can't read.
  bool reads_word2003_xml = false;
  /// The trimmed title in a package's core properties, read without opening
  /// the document (the part read up to `part_cap` bytes); none on any failure.
  std::function<std::optional<std::string>(ByteView package, std::uint64_t part_cap)> read_core_title;
  // Word 97-2003.
  std::function<bool(ByteView)> is_encrypted_doc;
  std::function<std::expected<doc::Document, Word97Error>(ByteView, const Password&)> read_doc;
  // RTF and HTML.
  std::function<ReadResult(ByteView)> rtf_import;
  std::function<std::string(ByteView)> html_decode_charset;
  std::function<doc::Document(std::string_view text, const HtmlImageResolver& images,
                              const doc::SectionProps& section)>
      html_import;
  // HWPX.
  std::function<bool(ByteView)> is_hwpx_package;
  std::function<ReadResult(ByteView)> hwpx_import;
  // Format conversion core: none means the format is unknown there.
  std::function<std::optional<ReadResult>(std::string_view ext, ByteView,
                                          const doc::SectionProps& section)>
      import_by_format;
  std::function<doc::Document(ByteView, const doc::SectionProps& section)> plain_text_import;
  // Native JSON (with its run normalisation).
  std::function<ReadResult(ByteView)> document_from_json;
  // Finishing steps after the block fix-up: field results, embedded fonts.
  std::function<void(doc::Document&)> refresh_field_results;
  std::function<void(const doc::Document&)> register_embedded_fonts;
};

/// Replaces the process-wide readers (at start-up, before documents open).
void set_document_readers(DocumentReaders readers);
/// The process-wide readers; all empty until set.
[[nodiscard]] std::shared_ptr<const DocumentReaders> document_readers();

/// The section given to formats without a page setup: the locale's paper,
/// portrait, 72 pt margins, 36 pt header and footer, one column.
[[nodiscard]] doc::SectionProps default_import_section(const Locale& locale);

/// Reads the file (policy, 2 GiB) and opens it; web pages by extension, the
/// rest through `sniff_and_import`.
[[nodiscard]] std::expected<OpenedDocument, std::string> open_document_file(
    std::string_view path, const Password& password, const Locale& locale);
[[nodiscard]] std::expected<OpenedDocument, std::string> open_document_file(
    std::string_view path, const Password& password, const Locale& locale,
    const DocumentReaders& readers);
/// Opens bytes that come with a name: the extension and the content decide.
[[nodiscard]] std::expected<OpenedDocument, std::string> sniff_and_import(
    std::string_view name, ByteView bytes, const Password& password, const Locale& locale);
[[nodiscard]] std::expected<OpenedDocument, std::string> sniff_and_import(
    std::string_view name, ByteView bytes, const Password& password, const Locale& locale,
    const DocumentReaders& readers);
/// The content road: fixed order of signature tests, first match reads.
[[nodiscard]] std::expected<OpenedDocument, std::string> import_by_content(
    std::string_view name, std::string_view ext, ByteView bytes, const Password& password,
    const doc::SectionProps& section, const DocumentReaders& readers);
/// `open_document_file` / `sniff_and_import` with the en-US locale.
[[nodiscard]] std::expected<OpenedDocument, std::string> open_path_default_locale(
    std::string_view path, const Password& password);
[[nodiscard]] std::expected<OpenedDocument, std::string> import_bytes_default_locale(
    std::string_view name, ByteView bytes, const Password& password);

/// Whether the bytes are flat OPC or Word 2003 XML (after marks and space,
/// they must start with "<").
[[nodiscard]] bool looks_like_word_xml(ByteView bytes, const DocumentReaders& readers);

/// Shrinks inline pictures of the body that are wider than the narrowest
/// text width (held to 36-4000 pt), keeping their proportions.
void fit_inline_pictures(doc::Document& doc);

/// Pictures of a web page opened from disk: only files in the page's folder
/// and below, 256 MiB each, 1 GiB for the page, each file read once.
class HtmlImageLoader {
 public:
  /// `root` is made canonical; when that fails every request is refused.
  explicit HtmlImageLoader(std::string_view root);
  [[nodiscard]] std::optional<doc::SharedBytes> load(std::string_view reference);
  [[nodiscard]] std::uint64_t remaining() const { return m_remaining; }

  static constexpr std::uint64_t kPerFileCap = 268435456;
  static constexpr std::uint64_t kBudget = 1073741824;
  static constexpr std::size_t kCacheEntries = 64;

 private:
  std::optional<std::string> m_root;
  std::uint64_t m_per_file_cap = kPerFileCap;
  std::uint64_t m_remaining = kBudget;
  std::vector<std::pair<std::string, doc::SharedBytes>> m_cache;
};

}  // namespace inkwright::engine
