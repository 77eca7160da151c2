// Reading the native JSON form back into the model: `.json` documents read
// where their bytes lie, and recovery snapshots read through a stream.
#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <utility>

#include <base/json.h>
#include <base/json_reader.h>
#include <doc/document.h>

namespace inkwright::native {

/// The description of one recovery copy, in this key order.
struct RecoveryInfo {
  std::string id;       ///< 32 hexadecimal digits, also the record folder's name
  std::string name;     ///< the document's display name
  std::string savedAt;  ///< UTC time of the snapshot, "YYYY-MM-DDTHH:MM:SSZ"
  friend bool operator==(const RecoveryInfo&, const RecoveryInfo&) = default;
};

/// The content of one snapshot file.
struct Snapshot {
  std::uint32_t version = 0;
  RecoveryInfo info;
  std::uint64_t generation = 0;
  doc::Document document;
};

/// Reads one whole `.json` document; only white space may follow it.
[[nodiscard]] std::expected<doc::Document, base::JsonReadError> read_document_json(std::string_view bytes);

/// Reads one snapshot from a stream; only white space may follow it. The
/// source (and whatever it owns, an open file included) is released before
/// the call returns, whatever the outcome.
[[nodiscard]] std::expected<Snapshot, base::JsonReadError> read_snapshot_json(base::JsonStreamSource source);

/// The two entry points under the names the file and recovery code call them by.
[[nodiscard]] inline std::expected<doc::Document, base::JsonReadError> docjson_document_from_bytes(
    std::string_view bytes) {
  return read_document_json(bytes);
}
[[nodiscard]] inline std::expected<Snapshot, base::JsonReadError> docjson_snapshot_from_reader(
    base::JsonStreamSource source) {
  return read_snapshot_json(std::move(source));
}

/// Why a `.json` file did not open: the path as given, ": " and the reader's
/// message with its line and column.
[[nodiscard]] inline std::string json_open_failure_text(std::string_view path, const base::JsonReadError& error) {
  std::string text(path);
  text += ": ";
  text += error.text();
  return text;
}

}  // namespace inkwright::native
