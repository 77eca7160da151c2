// The back end that forwards every request to a running Quillet AI window
// over its local control channel.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "mcp/backend.h"

namespace inkwright::cli::mcp {

/// The longest reply line read from the app, line feed excluded; a page
/// picture at the largest size fits well within it.
inline constexpr std::size_t kMaxReplyBytes = std::size_t{64} << 20;

/// Finds the control key for an address: a key text or an error text.
using KeySource = std::function<std::expected<std::string, std::string>(std::string_view address)>;

struct ConnectedOptions {
  KeySource key_source;  ///< empty: `find_control_key`
  std::size_t reply_limit = kMaxReplyBytes;
};

class ConnectedBackend final : public McpBackend {
public:
  /// Connects to HOST:PORT at once; the error is the system's description.
  [[nodiscard]] static std::expected<std::unique_ptr<ConnectedBackend>, std::string> connect(
      std::string address, ConnectedOptions options = {});
  ~ConnectedBackend() override;
  ConnectedBackend(const ConnectedBackend&) = delete;
  ConnectedBackend& operator=(const ConnectedBackend&) = delete;

  /// Nothing when the key may be sent; otherwise why it is withheld.
  [[nodiscard]] std::optional<std::string> loopback_warning() const;

  [[nodiscard]] BackendResult call(std::string_view method, base::JsonValue params) override;
  [[nodiscard]] std::string describe() const override;

private:
  struct Connection;
  ConnectedBackend(std::string address, ConnectedOptions options);

  [[nodiscard]] std::expected<void, std::string> open();
  void drop();
  [[nodiscard]] BackendResult exchange(std::uint64_t id, std::string_view method, const base::JsonValue& params);

  std::string m_address;
  ConnectedOptions m_options;
  std::optional<std::string> m_key;
  std::unique_ptr<Connection> m_connection;
  std::uint64_t m_next_id = 1;
  bool m_loopback = false;
};

/// Whether the address text names a loopback host (an IP literal in
/// 127.0.0.0/8, ::1 or ::ffff:127.x.y.z, or "localhost"); host names other
/// than "localhost" never count, whatever they resolve to.
[[nodiscard]] bool is_loopback_address_text(std::string_view address);

/// The key from INKWRIGHT_CONTROL_KEY, else from the app's key file for the
/// address's port in the profile folder.
[[nodiscard]] std::expected<std::string, std::string> find_control_key(std::string_view address);

/// The key file's name for the port: "control-key.local-" and the port, or
/// "control-key." and the sandbox instance id when `sandbox_info` (the text
/// of /.flatpak-info) names a usable one.
[[nodiscard]] std::string control_key_file_name(std::uint16_t port, std::optional<std::string_view> sandbox_info);
[[nodiscard]] std::filesystem::path control_key_file_path(const std::filesystem::path& profile, std::uint16_t port);

}  // namespace inkwright::cli::mcp
