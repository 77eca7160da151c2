// The budgeted snapshot writer and the compact and value forms of a recovery
// copy's description.
#include <engine/recovery_writer.h>

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include <native/native_json.h>

namespace inkwright::engine {

namespace {

constexpr std::string_view kShortWrite = "failed to write whole buffer";

}  // namespace

CappedWriter::CappedWriter(int fd, std::uint64_t budget)
    : m_fd(fd), m_buffer(std::make_unique<char[]>(kBufferSize)), m_remaining(budget) {}

CappedWriter::~CappedWriter() {
  if (m_fd < 0) return;
  (void)flush();
  ::close(m_fd);
}

std::expected<std::size_t, std::string> CappedWriter::write_direct(std::string_view bytes) {
  for (;;) {
    const ssize_t n = ::write(m_fd, bytes.data(), bytes.size());
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno != EINTR) return std::unexpected(recovery_errno_text(errno));
  }
}

std::expected<void, std::string> CappedWriter::flush() {
  std::size_t done = 0;
  while (done < m_used) {
    auto n = write_direct(std::string_view(m_buffer.get() + done, m_used - done));
    if (!n) {
      // Keep what the file did not take, so a later flush can try again.
      std::memmove(m_buffer.get(), m_buffer.get() + done, m_used - done);
      m_used -= done;
      return std::unexpected(std::move(n.error()));
    }
    if (*n == 0) {
      std::memmove(m_buffer.get(), m_buffer.get() + done, m_used - done);
      m_used -= done;
      return std::unexpected(std::string(kShortWrite));
    }
    done += *n;
  }
  m_used = 0;
  return {};
}

std::expected<void, std::string> CappedWriter::sync_and_close() {
  if (auto flushed = flush(); !flushed) return flushed;
  while (::fsync(m_fd) != 0) {
    if (errno != EINTR) return std::unexpected(recovery_errno_text(errno));
  }
  const int fd = std::exchange(m_fd, -1);
  if (::close(fd) != 0 && errno != EINTR) return std::unexpected(recovery_errno_text(errno));
  return {};
}

std::expected<void, std::string> capped_write_all(CappedWriter& writer, std::string_view bytes) {
  if (writer.m_fd < 0) return std::unexpected(recovery_errno_text(EBADF));
  while (!bytes.empty()) {
    if (bytes.size() > writer.m_remaining) {
      writer.m_limit_hit = true;
      return std::unexpected(std::string(kRecoverySizeLimitText));
    }
    std::size_t accepted = 0;
    if (bytes.size() <= CappedWriter::kBufferSize - writer.m_used) {
      std::memcpy(writer.m_buffer.get() + writer.m_used, bytes.data(), bytes.size());
      writer.m_used += bytes.size();
      accepted = bytes.size();
    } else {
      if (auto flushed = writer.flush(); !flushed) return flushed;
      if (bytes.size() >= CappedWriter::kBufferSize) {
        auto n = writer.write_direct(bytes);
        if (!n) return std::unexpected(std::move(n.error()));
        accepted = *n;
      } else {
        std::memcpy(writer.m_buffer.get(), bytes.data(), bytes.size());
        writer.m_used = bytes.size();
        accepted = bytes.size();
      }
    }
    if (accepted == 0) return std::unexpected(std::string(kShortWrite));
    writer.m_remaining -= accepted;
    bytes.remove_prefix(accepted);
  }
  return {};
}

namespace {

std::expected<void, base::JsonWriteError> put(CappedWriter& writer, std::string_view bytes) {
  if (auto written = capped_write_all(writer, bytes); !written)
    return std::unexpected(base::JsonWriteError{std::move(written.error())});
  return {};
}

}  // namespace

std::expected<void, base::JsonWriteError> write_recovery_info_field(CappedWriter& writer, bool& has_member,
                                                                  std::string_view name, const RecoveryInfo& info) {
  std::string text;
  if (has_member) text += ',';
  has_member = true;
  // append_json_string writes the quotation marks too.
  base::append_json_string(text, name);
  text += ":{\"id\":";
  base::append_json_string(text, info.id);
  text += ",\"name\":";
  base::append_json_string(text, info.name);
  text += ",\"savedAt\":";
  base::append_json_string(text, info.savedAt);
  text += '}';
  return put(writer, text);
}

base::JsonValue recovery_info_to_value(const RecoveryInfo& info) {
  base::JsonObject object;
  object.insert_or_assign("id", info.id);
  object.insert_or_assign("name", info.name);
  object.insert_or_assign("savedAt", info.savedAt);
  return base::JsonValue(std::move(object));
}

std::expected<void, base::JsonWriteError> write_snapshot_envelope(CappedWriter& writer, const RecoveryInfo& info,
                                                                  std::uint64_t generation,
                                                                  const doc::Document& document) {
  std::string head = "{\"version\":1";
  if (auto written = put(writer, head); !written) return written;
  bool has_member = true;
  if (auto written = write_recovery_info_field(writer, has_member, "info", info); !written) return written;
  std::string middle = ",\"generation\":";
  base::append_json_u64(middle, generation);
  middle += ",\"document\":";
  if (auto written = put(writer, middle); !written) return written;
  auto body = native::docjson_write_document_compact(
      document, [&writer](std::string_view bytes) { return put(writer, bytes); });
  if (!body) return body;
  return put(writer, "}");
}

}  // namespace inkwright::engine
