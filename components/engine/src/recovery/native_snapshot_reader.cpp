// Wires recovery snapshot reading to the native format's stream reader.
#include <engine/recovery_files.h>

#include <utility>

#include <native/native_read.h>

namespace inkwright::engine {

SnapshotStreamReader native_snapshot_stream_reader() {
  return [](base::JsonStreamSource source) -> std::expected<Snapshot, std::string> {
    auto snapshot = native::read_snapshot_json(std::move(source));
    if (!snapshot) return std::unexpected(snapshot.error().text());
    return std::move(*snapshot);
  };
}

}  // namespace inkwright::engine
