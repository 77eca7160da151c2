// Round trips of the MCP server: one `tools/call` line in, one reply line out,
// through the headless back end on a 500-page document. Prints the median.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "mcp/headless_backend.h"
#include "mcp/server.h"

using namespace inkwright;

namespace {

constexpr int kRoundTrips = 1000;

double median_us(std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  return samples[samples.size() / 2];
}

// Times one read-only tool; false when its first answer is not a success.
void time_tool(cli::mcp::McpServer& server, const char* tool, const char* arguments) {
  const std::string line = std::string(R"({"jsonrpc":"2.0","id":1,"method":"tools/call","params":{"name":")") + tool +
                           R"(","arguments":)" + arguments + "}}";
  std::vector<double> samples;
  samples.reserve(kRoundTrips);
  std::size_t reply_bytes = 0;
  bool is_error = false;
  for (int i = 0; i < kRoundTrips; ++i) {
    const auto start = std::chrono::steady_clock::now();
    const auto reply = server.handle_line(line);
    const auto end = std::chrono::steady_clock::now();
    samples.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    if (i == 0 && reply) {
      reply_bytes = reply->size();
      is_error = reply->find("\"isError\":true") != std::string::npos;
    }
  }
  std::printf("%-16s %5d round trips  median %10.1f us  reply %8zu bytes%s\n", tool, kRoundTrips, median_us(samples),
              reply_bytes, is_error ? "  (answered with an error)" : "");
}

}  // namespace

int main() {
  const std::string path = std::string(INKWRIGHT_CORPUS_DIR) + "/generated/bench-500p.docx";
  cli::mcp::McpServer server(std::make_unique<cli::mcp::HeadlessBackend>());
  const auto opened = server.handle_line(
      std::string(R"({"jsonrpc":"2.0","id":0,"method":"tools/call","params":{"name":"open_document","arguments":{"path":")") +
      path + "\"}}}");
  if (!opened || opened->find("\"isError\":false") == std::string::npos) {
    std::printf("cannot open %s: %s\n", path.c_str(), opened ? opened->c_str() : "no reply");
    return 1;
  }
  std::printf("MCP tools/call round trips on %s (handle_line: parse, tool, reply text)\n", path.c_str());
  time_tool(server, "get_text", "{}");
  time_tool(server, "list_commands", R"({"query":"table"})");
  time_tool(server, "inspect_document", "{}");
  return 0;
}
