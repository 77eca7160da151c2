// The save road: writer by extension, encryption, safe save.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <mutex>

#include "engine/file_format.h"
#include "engine/file_policy.h"
#include "engine/file_save.h"
#include "engine/safe_save.h"
#include "fileio/format_names.h"

namespace inkwright::engine {
namespace {

std::mutex g_writers_mutex;
std::shared_ptr<const DocumentWriters> g_writers = std::make_shared<const DocumentWriters>();

std::string cannot_write(std::string_view format) {
  return "this build can't write " + std::string(format) + " files";
}

FileBytes to_bytes(std::string_view text) { return FileBytes(text.begin(), text.end()); }

std::expected<FileBytes, EncodeFailure> from_write(WriteResult result) {
  if (!result) return std::unexpected(EncodeFailure{std::move(result.error())});
  return std::move(*result);
}

std::expected<FileBytes, EncodeFailure> missing_writer(std::string_view format) {
  return std::unexpected(EncodeFailure{cannot_write(format)});
}

std::expected<void, SaveError> write_all(int fd, const FileBytes& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::unexpected(save_error_from_errno(errno));
    }
    done += static_cast<std::size_t>(n);
  }
  return {};
}

}  // namespace

bool effective_comments(const SaveOptions& options) {
  return options.markup != 0 && options.comments != 0;
}

void set_document_writers(DocumentWriters writers) {
  auto shared = std::make_shared<const DocumentWriters>(std::move(writers));
  std::lock_guard lock(g_writers_mutex);
  g_writers = std::move(shared);
}

std::shared_ptr<const DocumentWriters> document_writers() {
  std::lock_guard lock(g_writers_mutex);
  return g_writers;
}

PixelSize png_pixel_size(float width_pt, float height_pt) {
  auto pixels = [](double points) -> std::uint32_t {
    const double px = std::ceil(points * 2.0);
    if (!(px >= 1.0)) return 1;  // NaN and tiny pages too
    return px > 16000.0 ? 16000u : static_cast<std::uint32_t>(px);
  };
  const double height = std::min<double>(height_pt, 1000000.0);
  return PixelSize{pixels(width_pt), pixels(height)};
}

std::expected<FileBytes, EncodeFailure> encode_for_save(std::string_view ext,
                                                        const doc::Document& document,
                                                        const SaveOptions& options,
                                                        const DocumentWriters& w) {
  if (const auto kind = docx_kind_for_extension(ext)) {
    if (!w.docx_encode) return missing_writer("DOCX");
    return from_write(w.docx_encode(*kind, document));
  }
  if (ext == "xml") {
    if (options.word2003_xml != 0) {
      if (!w.wordml2003_encode) return missing_writer("Word 2003 XML");
      return from_write(w.wordml2003_encode(document));
    }
    if (!w.flat_opc_encode) return missing_writer("flat OPC XML");
    return from_write(w.flat_opc_encode(document));
  }
  if (ext == "png") {
    if (!w.first_page_png) return missing_writer("PNG");
    return from_write(w.first_page_png(document, options));
  }
  if (ext == "pdf") {
    if (!w.export_pdf) return missing_writer("PDF");
    return from_write(w.export_pdf(document, options));
  }
  if (!w.export_by_format) {
    if (auto format = detail::conversion_export_format(ext)) return missing_writer(*format);
    return std::unexpected(EncodeFailure{"", true});
  }
  auto exported = w.export_by_format(ext, document, effective_comments(options));
  if (!exported) {
    // A format of the conversion core that this build's core lacks.
    if (auto format = detail::conversion_export_format(ext)) return missing_writer(*format);
    return std::unexpected(EncodeFailure{"", true});
  }
  return from_write(std::move(*exported));
}

WriteResult export_by_extension(std::string_view path, const doc::Document& document,
                                const SaveOptions& options, const DocumentWriters& w) {
  const std::string ext = file_extension(path);
  if (ext == "txt" || ext == "text") {
    if (!w.text_export) return std::unexpected(cannot_write("plain text"));
    std::string text = w.text_export(document);
    // A document without comments gets no list, so it needs no appender.
    if (effective_comments(options) && !document.comments.empty()) {
      if (!w.append_comment_list) return std::unexpected(cannot_write("comment lists in text"));
      text = w.append_comment_list("txt", document, std::move(text));
    }
    return to_bytes(text);
  }
  if (ext == "json") {
    if (!w.document_to_json) return std::unexpected(cannot_write("native JSON"));
    return w.document_to_json(document);
  }
  auto encoded = encode_for_save(ext, document, options, w);
  if (encoded) return std::move(*encoded);
  if (encoded.error().unknown_format)
    return std::unexpected(std::string(path) + ": can't save as `." + ext + "`");
  return std::unexpected(std::move(encoded.error().message));
}

WriteResult export_with_password(std::string_view path, const doc::Document& document,
                                 const std::optional<std::string>& password,
                                 const SaveOptions& options, const DocumentWriters& w) {
  auto plain = export_by_extension(path, document, options, w);
  if (!plain || !password || !is_docx_family_path(path)) return plain;
  if (!w.encrypt_package) return std::unexpected(cannot_write("encrypted DOCX"));
  auto encrypted = w.encrypt_package(*plain, *password, kSaveSpinCount);
  // The unencrypted package must not outlive this call.
  std::fill(plain->begin(), plain->end(), std::uint8_t{0});
  return encrypted;
}

std::expected<void, std::string> save_to_path(std::string_view path,
                                              const doc::Document& document,
                                              const std::optional<std::string>& password,
                                              const SaveOptions& options,
                                              const DocumentWriters& w) {
  // Resolve and open the folder first, so the policy refuses before any work;
  // a plain system failure is reported only after encoding, as a write error.
  auto target = open_automation_write_target(path);
  if (!target && target.error().refused()) return std::unexpected(target.error().message);
  auto bytes = export_with_password(path, document, password, options, w);
  if (!bytes) return std::unexpected(std::move(bytes.error()));
  if (!target) return std::unexpected(file_error_text(path, target.error()));
  auto saved = safe_save_at(target->dir.get(), target->name,
                            [&bytes](int fd) { return write_all(fd, *bytes); });
  if (!saved) return std::unexpected(std::string(path) + ": " + saved.error().message);
  return {};
}

std::expected<void, std::string> save_to_path(std::string_view path,
                                              const doc::Document& document,
                                              const std::optional<std::string>& password,
                                              const SaveOptions& options) {
  const auto writers = document_writers();
  return save_to_path(path, document, password, options, *writers);
}

}  // namespace inkwright::engine
