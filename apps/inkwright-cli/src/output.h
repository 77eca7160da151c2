// The standard streams as the commands see them: every piece of output is
// written whole and flushed, and a reader that went away is told apart from
// a real write failure.
#pragma once

#include <cstdio>
#include <expected>
#include <string>
#include <string_view>

namespace inkwright::cli {

/// Why a command stopped before finishing: a failure with its text, or
/// standard output whose reader has gone away (which counts as success).
struct CommandStop {
  enum class Kind { Failed, OutputClosed };
  Kind kind = Kind::Failed;
  std::string message;

  [[nodiscard]] static CommandStop failed(std::string message);
  [[nodiscard]] static CommandStop output_closed();
};

/// What a command handler returns.
using CommandOutcome = std::expected<void, CommandStop>;

/// A failure outcome with the given text.
[[nodiscard]] std::unexpected<CommandStop> fail(std::string message);

/// A place the program writes text to.
class OutputStream {
public:
  virtual ~OutputStream() = default;
  /// Writes all of `text` and flushes it. A closed reader gives an
  /// OutputClosed stop; any other failure gives the platform's message.
  [[nodiscard]] virtual CommandOutcome write(std::string_view text) = 0;
};

/// An OutputStream over a C stream (standard output or standard error).
class StdioOutput final : public OutputStream {
public:
  explicit StdioOutput(std::FILE* stream) : m_stream(stream) {}
  [[nodiscard]] CommandOutcome write(std::string_view text) override;

private:
  std::FILE* m_stream;
};

/// The streams a run of the program uses; tests substitute their own.
struct CliStreams {
  OutputStream& out;
  OutputStream& err;
  std::FILE* in;
};

}  // namespace inkwright::cli
