// The program's bridge to the engine: the readers and writers of the other
// components put into the engine's slots, and the sessions the commands
// open their documents in.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include <doc/document.h>
#include <engine/file_format.h>
#include <engine/session.h>

namespace inkwright::cli {

/// Fills the engine's reader and writer slots once per process; later calls
/// do nothing.
void install_engine_formats();

/// A session over the document, with the file command handlers and the
/// system locale.
[[nodiscard]] engine::Session session_for_document(doc::Document document);

/// Opens the file (the raw path when given, else the text) into a session
/// that remembers its path, and its password when the file was encrypted.
/// The error is the open's own text.
[[nodiscard]] std::expected<engine::Session, std::string> open_document_session(
    std::string_view path, const std::optional<std::string>& raw_path,
    const std::optional<std::string>& password);

/// Runs "file.setAuthor" with the name; the error is "--author: " and the
/// command's refusal.
[[nodiscard]] std::expected<void, std::string> apply_author(engine::Session& session, std::string_view name);

/// The trimmed title of a package's "docProps/core.xml", the part read up to
/// `part_cap` bytes; none on any failure.
[[nodiscard]] std::optional<std::string> package_core_title(engine::ByteView package, std::uint64_t part_cap);

/// The document as a save to "out.txt" encodes it, with line feeds only.
[[nodiscard]] std::expected<std::string, std::string> document_plain_text(const doc::Document& document);

}  // namespace inkwright::cli
