// The connected back end: one request line out, one reply line back, over a
// TCP connection to the app's control channel.
#include "mcp/connected_backend.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <utility>

#include <base/ascii.h>
#include <base/platform.h>
#include <base/unicode.h>

namespace inkwright::cli::mcp {

namespace {

constexpr int kConnectTimeoutMs = 800;
constexpr int kReplyTimeoutSeconds = 90;
constexpr std::size_t kReadChunk = 8192;
// A key is 64 characters; anything near this size is not a key file.
constexpr std::size_t kMaxKeyFileBytes = 64 * 1024;

std::string system_error(int code) { return std::strerror(code); }

std::optional<std::uint16_t> parse_port(std::string_view text) {
  if (text.starts_with('+')) text.remove_prefix(1);
  if (text.empty() || text.front() == '+' || text.front() == '-') return std::nullopt;
  std::uint16_t port = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), port);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return port;
}

std::optional<std::uint16_t> address_port(std::string_view address) {
  const std::size_t colon = address.rfind(':');
  if (colon == std::string_view::npos) return std::nullopt;
  return parse_port(address.substr(colon + 1));
}

// The host part: before the last ':', brackets of an IPv6 literal removed.
std::string_view address_host(std::string_view address) {
  const std::size_t colon = address.rfind(':');
  std::string_view host = colon == std::string_view::npos ? address : address.substr(0, colon);
  if (host.size() > 1 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  return host;
}

bool is_loopback_v4(const in_addr& addr) { return (ntohl(addr.s_addr) >> 24) == 127; }

bool is_loopback_v6(const in6_addr& addr) {
  if (IN6_IS_ADDR_LOOPBACK(&addr)) return true;
  if (!IN6_IS_ADDR_V4MAPPED(&addr)) return false;
  return addr.s6_addr[12] == 127;
}

std::optional<bool> literal_is_loopback(std::string_view text) {
  const std::string host(text);
  in_addr v4{};
  if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return is_loopback_v4(v4);
  in6_addr v6{};
  if (inet_pton(AF_INET6, host.c_str(), &v6) == 1) return is_loopback_v6(v6);
  return std::nullopt;
}

bool peer_is_loopback(int fd) {
  sockaddr_storage peer{};
  socklen_t size = sizeof peer;
  if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &size) != 0) return false;
  if (peer.ss_family == AF_INET) return is_loopback_v4(reinterpret_cast<const sockaddr_in&>(peer).sin_addr);
  if (peer.ss_family == AF_INET6) return is_loopback_v6(reinterpret_cast<const sockaddr_in6&>(peer).sin6_addr);
  return false;
}

class Fd {
public:
  explicit Fd(int fd = -1) : m_fd(fd) {}
  ~Fd() {
    if (m_fd >= 0) ::close(m_fd);
  }
  Fd(Fd&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
  Fd& operator=(Fd&& other) noexcept {
    std::swap(m_fd, other.m_fd);
    return *this;
  }
  [[nodiscard]] int get() const { return m_fd; }

private:
  int m_fd;
};

std::expected<Fd, std::string> connect_with_timeout(const addrinfo& ai) {
  Fd fd(::socket(ai.ai_family, ai.ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, ai.ai_protocol));
  if (fd.get() < 0) return std::unexpected(system_error(errno));
  if (::connect(fd.get(), ai.ai_addr, ai.ai_addrlen) != 0) {
    if (errno != EINPROGRESS) return std::unexpected(system_error(errno));
    pollfd p{fd.get(), POLLOUT, 0};
    int ready = 0;
    while ((ready = ::poll(&p, 1, kConnectTimeoutMs)) < 0 && errno == EINTR) {
    }
    if (ready == 0) return std::unexpected(std::string("connection timed out"));
    if (ready < 0) return std::unexpected(system_error(errno));
    int error = 0;
    socklen_t size = sizeof error;
    if (::getsockopt(fd.get(), SOL_SOCKET, SO_ERROR, &error, &size) != 0) return std::unexpected(system_error(errno));
    if (error != 0) return std::unexpected(system_error(error));
  }
  const int flags = ::fcntl(fd.get(), F_GETFL);
  if (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) return std::unexpected(system_error(errno));
  return fd;
}

// Failing to set either option only costs speed or a longer wait.
void tune(int fd) {
  const int on = 1;
  (void)::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  timeval timeout{kReplyTimeoutSeconds, 0};
  (void)::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
}

std::expected<void, std::string> send_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::unexpected(system_error(errno));
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return {};
}

std::string unreachable(std::string_view address, std::string_view why) {
  std::string text = "Quillet AI app at ";
  text += address;
  text += " is not reachable: ";
  text += why;
  return text;
}

}  // namespace

struct ConnectedBackend::Connection {
  Fd fd;
  std::string buffer;  ///< received bytes not yet handed out

  // Requests and replies alternate, so an idle connection with anything to
  // read has been closed by the app (or has sent something unasked for).
  [[nodiscard]] bool stale() const {
    if (!buffer.empty()) return true;
    pollfd p{fd.get(), POLLIN, 0};
    return ::poll(&p, 1, 0) != 0;
  }

  enum class ReadFailure { Closed, TooLong, System };
  struct LineError {
    ReadFailure kind;
    std::string text;
  };

  std::expected<std::string, LineError> read_line(std::size_t limit) {
    std::size_t scanned = 0;
    for (;;) {
      const std::size_t feed = buffer.find('\n', scanned);
      if (feed != std::string::npos) {
        if (feed > limit) break;
        std::string line = buffer.substr(0, feed);
        buffer.erase(0, feed + 1);
        return line;
      }
      scanned = buffer.size();
      if (buffer.size() > limit) break;
      char chunk[kReadChunk];
      const ssize_t n = ::recv(fd.get(), chunk, sizeof chunk, 0);
      if (n < 0) {
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
          return std::unexpected(LineError{ReadFailure::System, "no reply within 90 s"});
        }
        return std::unexpected(LineError{ReadFailure::System, system_error(errno)});
      }
      if (n == 0) {
        if (buffer.empty()) return std::unexpected(LineError{ReadFailure::Closed, "control channel closed"});
        return std::exchange(buffer, std::string());
      }
      buffer.append(chunk, static_cast<std::size_t>(n));
    }
    return std::unexpected(
        LineError{ReadFailure::TooLong, "reply over the " + std::to_string(limit) + "-byte limit"});
  }
};

ConnectedBackend::ConnectedBackend(std::string address, ConnectedOptions options)
    : m_address(std::move(address)), m_options(std::move(options)) {
  if (!m_options.key_source) m_options.key_source = find_control_key;
}

ConnectedBackend::~ConnectedBackend() = default;

std::expected<std::unique_ptr<ConnectedBackend>, std::string> ConnectedBackend::connect(std::string address,
                                                                                       ConnectedOptions options) {
  std::unique_ptr<ConnectedBackend> backend(new ConnectedBackend(std::move(address), std::move(options)));
  if (auto opened = backend->open(); !opened) return std::unexpected(std::move(opened.error()));
  return backend;
}

std::expected<void, std::string> ConnectedBackend::open() {
  drop();
  const std::size_t colon = m_address.rfind(':');
  if (colon == std::string::npos) return std::unexpected(std::string("invalid socket address"));
  const std::string host(address_host(m_address));
  const std::string port = m_address.substr(colon + 1);
  if (!parse_port(port) || port.starts_with('+')) return std::unexpected(std::string("invalid port value"));
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (const int error = ::getaddrinfo(host.c_str(), port.c_str(), &hints, &found); error != 0) {
    return std::unexpected(std::string(::gai_strerror(error)));
  }
  const std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> list(found, &::freeaddrinfo);
  if (!found) return std::unexpected("cannot resolve " + m_address);
  std::string last_error;
  for (const addrinfo* ai = found; ai; ai = ai->ai_next) {
    auto fd = connect_with_timeout(*ai);
    if (!fd) {
      last_error = std::move(fd.error());
      continue;
    }
    tune(fd->get());
    m_loopback = is_loopback_address_text(m_address) && peer_is_loopback(fd->get());
    m_connection = std::make_unique<Connection>();
    m_connection->fd = std::move(*fd);
    return {};
  }
  return std::unexpected(std::move(last_error));
}

void ConnectedBackend::drop() {
  m_connection.reset();
  // Looked up afresh after every reconnect: the app may have restarted with a new key.
  m_key.reset();
}

std::optional<std::string> ConnectedBackend::loopback_warning() const {
  if (m_loopback) return std::nullopt;
  return m_address +
         " is not a loopback address, so the control key is not sent (it only goes to 127.0.0.0/8, ::1 and "
         "localhost) and the app refuses requests; reach the app through 127.0.0.1, for example with an SSH tunnel";
}

std::string ConnectedBackend::describe() const { return "connected to the Quillet AI app at " + m_address; }

BackendResult ConnectedBackend::exchange(std::uint64_t id, std::string_view method, const base::JsonValue& params) {
  std::string failure;
  // A second attempt is made only while the request has not gone out whole:
  // once the app may have read it, sending it again could run a command twice.
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (m_connection && m_connection->stale()) drop();
    if (!m_connection) {
      if (auto opened = open(); !opened) {
        failure = std::move(opened.error());
        continue;
      }
    }
    base::JsonObject request = base::JsonObject::from_members(
        {{"id", id}, {"method", std::string(method)}, {"params", params}});
    if (m_loopback) {
      if (!m_key) {
        auto key = m_options.key_source(m_address);
        if (!key) return std::unexpected(std::move(key.error()));
        m_key = std::move(*key);
      }
      request.insert_or_assign("key", *m_key);
    }
    const int fd = m_connection->fd.get();
    if (auto sent = send_all(fd, base::to_json_text(base::JsonValue(std::move(request)))); !sent) {
      failure = std::move(sent.error());
      drop();
      continue;
    }
    if (auto sent = send_all(fd, "\n"); !sent) {
      failure = std::move(sent.error());
      drop();
      continue;
    }
    auto line = m_connection->read_line(m_options.reply_limit);
    if (!line) {
      drop();
      return std::unexpected(unreachable(m_address, line.error().text));
    }
    if (!base::is_valid_utf8(*line)) {
      drop();
      return std::unexpected(unreachable(m_address, "the reply is not UTF-8"));
    }
    auto reply = base::parse_json(base::trim_white_space(*line));
    if (!reply) return std::unexpected("bad reply from app: " + reply.error().text());
    return std::move(*reply);
  }
  return std::unexpected(unreachable(m_address, failure));
}

BackendResult ConnectedBackend::call(std::string_view method, base::JsonValue params) {
  const std::uint64_t id = m_next_id++;
  auto reply = exchange(id, method, params);
  if (!reply) return reply;
  auto refused = [](const base::JsonValue& value) {
    const base::JsonValue* error = value.find("error");
    return error && error->is_string() && *error->as_string() == "unauthorized";
  };
  if (refused(*reply) && m_loopback) {
    // The app may have restarted with a new key: take it afresh once. A
    // refused request was not run, so sending it again is safe.
    drop();
    reply = exchange(id, method, params);
    if (!reply) return reply;
  }
  const base::JsonObject* object = reply->as_object();
  if (!object || object->empty()) return std::unexpected(std::string("unknown error"));
  if (const base::JsonValue* ok = object->find("ok"); ok && ok->as_bool() == true) {
    const base::JsonValue* result = object->find("result");
    return result ? *result : base::JsonValue();
  }
  if (refused(*reply)) {
    const bool loopback = m_loopback;
    drop();
    if (loopback) {
      return std::unexpected("unauthorized: the Quillet AI app at " + m_address +
                             " refused the control key (from INKWRIGHT_CONTROL_KEY or the app's key file)");
    }
    return std::unexpected("unauthorized: " + loopback_warning().value_or(std::string()));
  }
  if (const base::JsonValue* error = object->find("error"); error && error->is_string()) {
    return std::unexpected(*error->as_string());
  }
  return std::unexpected(std::string("unknown error"));
}

bool is_loopback_address_text(std::string_view address) {
  if (auto whole = literal_is_loopback(address)) return *whole;
  const std::string_view host = address_host(address);
  if (auto literal = literal_is_loopback(host)) return *literal;
  return base::ascii_iequals(host, "localhost");
}

std::string control_key_file_name(std::uint16_t port, std::optional<std::string_view> sandbox_info) {
  if (sandbox_info) {
    std::string_view rest = *sandbox_info;
    while (!rest.empty()) {
      const std::size_t feed = rest.find('\n');
      std::string_view line = rest.substr(0, feed);
      rest = feed == std::string_view::npos ? std::string_view() : rest.substr(feed + 1);
      if (line.ends_with('\r')) line.remove_suffix(1);
      if (!line.starts_with("instance-id=")) continue;
      const std::string_view id = base::trim_white_space(line.substr(12));
      const bool usable = !id.empty() && std::ranges::all_of(id, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
      });
      if (usable) return "control-key." + std::string(id);
      break;
    }
  }
  return "control-key.local-" + std::to_string(port);
}

namespace {

// The whole file when it is small enough to be a key file; nothing otherwise.
std::optional<std::string> read_small_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text(kMaxKeyFileBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  if (in.bad()) return std::nullopt;
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (text.size() > kMaxKeyFileBytes) return std::nullopt;
  return text;
}

}  // namespace

std::filesystem::path control_key_file_path(const std::filesystem::path& profile, std::uint16_t port) {
  std::optional<std::string> info = read_small_file("/.flatpak-info");
  if (info && !base::is_valid_utf8(*info)) info.reset();
  return profile / control_key_file_name(port, info);
}

std::expected<std::string, std::string> find_control_key(std::string_view address) {
  const std::optional<std::uint16_t> port = address_port(address);
  if (auto env = base::env_var("INKWRIGHT_CONTROL_KEY"); env && base::is_valid_utf8(*env)) {
    const std::string_view key = base::trim_white_space(*env);
    if (!key.empty()) return std::string(key);
  }
  const std::optional<std::filesystem::path> profile = base::profile_dir();
  if (!port || !profile) {
    return std::unexpected(
        std::string("no control key: set INKWRIGHT_CONTROL_KEY (no settings folder or port to find the key file)"));
  }
  const std::filesystem::path file = control_key_file_path(*profile, *port);
  if (auto text = read_small_file(file); text && base::is_valid_utf8(*text)) {
    const std::string_view key = base::trim_white_space(*text);
    if (!key.empty()) return std::string(key);
  }
  return std::unexpected("no control key: set INKWRIGHT_CONTROL_KEY, or start the app with --control " +
                         std::to_string(*port) + " (it writes " + file.string() + ")");
}

}  // namespace inkwright::cli::mcp
