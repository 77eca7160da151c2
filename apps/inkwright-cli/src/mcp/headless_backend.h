// The back end that answers every request from an engine session of its own,
// in this process and without a window.
#pragma once

#include <memory>

#include "mcp/backend.h"

namespace inkwright::engine {
struct FileAccessPolicy;
struct Session;
}  // namespace inkwright::engine

namespace inkwright::cli::mcp {

/// What "ui." methods answer when no window is behind the back end.
inline constexpr std::string_view kNeedsDesktopApp =
    "needs the desktop app: start `quillet --control 7981` and run `quillet-cli mcp --connect 127.0.0.1:7981`";
/// What page pictures answer while this build has no page renderer.
inline constexpr std::string_view kNoRenderer = "this build can't render pages";
/// What the parity report answers while this build has no ribbon catalogue.
inline constexpr std::string_view kNoParityReport = "this build has no feature-parity report";

class HeadlessBackend final : public McpBackend {
public:
  /// A new blank document in a session with the engine's default locale.
  HeadlessBackend();
  ~HeadlessBackend() override;
  HeadlessBackend(const HeadlessBackend&) = delete;
  HeadlessBackend& operator=(const HeadlessBackend&) = delete;

  /// Confines the files every later call reads and writes to the policy's roots.
  void set_policy(std::shared_ptr<const engine::FileAccessPolicy> policy);
  [[nodiscard]] engine::Session& session() { return *m_session; }

  [[nodiscard]] BackendResult call(std::string_view method, base::JsonValue params) override;
  [[nodiscard]] std::string describe() const override;

private:
  [[nodiscard]] BackendResult answer(std::string_view method, base::JsonValue params);

  std::unique_ptr<engine::Session> m_session;
  std::shared_ptr<const engine::FileAccessPolicy> m_policy;
};

}  // namespace inkwright::cli::mcp
