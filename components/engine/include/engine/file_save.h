// Saving documents: the writer chosen by the target's extension, optional
// encryption of Word packages, and the safe save of the bytes.
//
// The writers live in other components and are reached through
// `DocumentWriters`; a writer this build lacks makes the save fail with a
// message naming the format, before any file is touched.
#pragma once

#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "doc/document.h"
#include "engine/file_read.h"

namespace inkwright::engine {

struct SaveOptions {
  std::uint8_t markup = 0;              ///< the document's markup is shown
  std::uint8_t comments = 0;            ///< comments, together with markup
  std::uint8_t word2003_xml = 0;        ///< ".xml" as Word 2003 XML, else flat OPC
  std::uint8_t locale_layout_flag = 0;  ///< numeral style for page images and PDF
  friend bool operator==(const SaveOptions&, const SaveOptions&) = default;
};

/// Comments are written only when both `markup` and `comments` are on.
[[nodiscard]] bool effective_comments(const SaveOptions& options);

using WriteResult = std::expected<FileBytes, std::string>;

/// The writers of the other components. Empty slots are writers this build
/// does not have.
struct DocumentWriters {
  /// Plain text with CRLF line ends.
  std::function<std::string(const doc::Document&)> text_export;
  /// The exported text with the document's comment list added in the way of
  /// the named format ("txt").
  std::function<std::string(std::string_view format, const doc::Document&, std::string text)>
      append_comment_list;
  /// The native form, pretty with two-space indentation.
  std::function<WriteResult(const doc::Document&)> document_to_json;
  /// A package of kind 0 docx, 1 docm, 2 dotx, 3 dotm.
  std::function<WriteResult(int kind, const doc::Document&)> docx_encode;
  std::function<WriteResult(const doc::Document&)> flat_opc_encode;
  std::function<WriteResult(const doc::Document&)> wordml2003_encode;
  std::function<WriteResult(const FileBytes& package, std::string_view password,
                            std::uint32_t spin_count)>
      encrypt_package;
  /// The first page as PNG at the size of `png_pixel_size`; fails with
  /// "no page 1" for a document without pages.
  std::function<WriteResult(const doc::Document&, const SaveOptions&)> first_page_png;
  std::function<WriteResult(const doc::Document&, const SaveOptions&)> export_pdf;
  /// The conversion core; none when it does not know the extension.
  std::function<std::optional<WriteResult>(std::string_view ext, const doc::Document&,
                                           bool comments)>
      export_by_format;
};

/// Replaces the process-wide writers (at start-up).
void set_document_writers(DocumentWriters writers);
[[nodiscard]] std::shared_ptr<const DocumentWriters> document_writers();

/// The pixel size of a page image at 2 pixels per point: ceil(w × 2) by
/// ceil(min(h, 1e6) × 2), each held to 1..16000.
struct PixelSize {
  std::uint32_t width = 1;
  std::uint32_t height = 1;
  friend bool operator==(const PixelSize&, const PixelSize&) = default;
};
[[nodiscard]] PixelSize png_pixel_size(float width_pt, float height_pt);

/// The spin count of the password hash of packages encrypted on save.
inline constexpr std::uint32_t kSaveSpinCount = 100000;

/// Why `encode_for_save` gave no bytes: a writer's message, or no writer at
/// all for the extension (`unknown_format`).
struct EncodeFailure {
  std::string message;
  bool unknown_format = false;
};

/// The bytes of the document in the format of the (lower-case) extension.
[[nodiscard]] std::expected<FileBytes, EncodeFailure> encode_for_save(
    std::string_view ext, const doc::Document& document, const SaveOptions& options,
    const DocumentWriters& writers);
/// The bytes for the path's extension; "{path}: can't save as `.{ext}`" when
/// no writer knows it.
[[nodiscard]] WriteResult export_by_extension(std::string_view path,
                                              const doc::Document& document,
                                              const SaveOptions& options,
                                              const DocumentWriters& writers);
/// export_by_extension, then encryption when a password is given and the
/// target is a Word package.
[[nodiscard]] WriteResult export_with_password(std::string_view path,
                                               const doc::Document& document,
                                               const std::optional<std::string>& password,
                                               const SaveOptions& options,
                                               const DocumentWriters& writers);
/// The write check, the bytes, then the safe save; "{path}: {error}" when
/// writing fails.
[[nodiscard]] std::expected<void, std::string> save_to_path(
    std::string_view path, const doc::Document& document,
    const std::optional<std::string>& password, const SaveOptions& options);
[[nodiscard]] std::expected<void, std::string> save_to_path(
    std::string_view path, const doc::Document& document,
    const std::optional<std::string>& password, const SaveOptions& options,
    const DocumentWriters& writers);

}  // namespace inkwright::engine
