// Writing to the standard streams under their lock, flushed each time.
#include "output.h"

#include <cerrno>
#include <system_error>

namespace inkwright::cli {

CommandStop CommandStop::failed(std::string message) { return CommandStop{Kind::Failed, std::move(message)}; }

CommandStop CommandStop::output_closed() { return CommandStop{Kind::OutputClosed, {}}; }

std::unexpected<CommandStop> fail(std::string message) {
  return std::unexpected(CommandStop::failed(std::move(message)));
}

CommandOutcome StdioOutput::write(std::string_view text) {
  // One lock for the write and its flush, so concurrent pieces of output
  // never interleave.
  flockfile(m_stream);
  errno = 0;
  const std::size_t written = text.empty() ? 0 : fwrite_unlocked(text.data(), 1, text.size(), m_stream);
  const bool flushed = fflush_unlocked(m_stream) == 0;
  const int error = errno;
  const bool ok = written == text.size() && flushed;
  if (!ok) clearerr_unlocked(m_stream);
  funlockfile(m_stream);
  if (ok) return {};
  if (error == EPIPE) return std::unexpected(CommandStop::output_closed());
  if (error == 0) return fail("write failed");
  return fail(std::system_category().message(error));
}

}  // namespace inkwright::cli
