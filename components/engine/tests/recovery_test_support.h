// Shared helpers for the recovery tests: a snapshot reader that stands in for
// the native format's reader, and small builders of snapshots.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include <base/json.h>
#include <base/json_reader.h>
#include <doc/document.h>
#include <engine/recovery_files.h>
#include <native/native_json.h>

namespace inkwright::engine::testing {

/// Reads the envelope for real and finds the document among those the test
/// registered, by their compact text. Thread-safe: the worker reads too.
class StandInReader {
public:
  void add(const doc::Document& document) {
    std::lock_guard lock(m_state->mutex);
    m_state->documents.emplace(normalised(native::docjson_document_compact_text(document)), document);
  }

  [[nodiscard]] SnapshotStreamReader reader() const {
    return [state = m_state](base::JsonStreamSource source) -> std::expected<Snapshot, std::string> {
      auto value = base::parse_json_stream(std::move(source));
      if (!value) return std::unexpected(value.error().text());
      const base::JsonValue* version = value->find("version");
      const base::JsonValue* info = value->find("info");
      const base::JsonValue* generation = value->find("generation");
      const base::JsonValue* document = value->find("document");
      if (!version || !info || !generation || !document) return std::unexpected(std::string("missing field"));
      Snapshot snapshot;
      snapshot.version = static_cast<std::uint32_t>(version->as_u64().value_or(0));
      snapshot.generation = generation->as_u64().value_or(0);
      auto text = [&](const char* key) {
        const base::JsonValue* member = info->find(key);
        return member && member->as_string() ? *member->as_string() : std::string();
      };
      snapshot.info = RecoveryInfo{text("id"), text("name"), text("savedAt")};
      std::lock_guard lock(state->mutex);
      auto it = state->documents.find(base::to_json_text(*document));
      if (it == state->documents.end()) return std::unexpected(std::string("unknown document"));
      snapshot.document = it->second;
      return snapshot;
    };
  }

private:
  static std::string normalised(std::string_view compact) {
    auto value = base::parse_json(compact);
    return value ? base::to_json_text(*value) : std::string(compact);
  }

  struct State {
    std::mutex mutex;
    std::map<std::string, doc::Document> documents;
  };
  std::shared_ptr<State> m_state = std::make_shared<State>();
};

inline Snapshot make_snapshot(std::string id, std::string name, std::string saved_at, doc::Document document) {
  Snapshot snapshot;
  snapshot.version = 1;
  snapshot.info = RecoveryInfo{std::move(id), std::move(name), std::move(saved_at)};
  snapshot.document = std::move(document);
  return snapshot;
}

inline constexpr std::string_view kIdA = "0123456789abcdef0123456789abcdef";
inline constexpr std::string_view kIdB = "fedcba9876543210fedcba9876543210";

}  // namespace inkwright::engine::testing
