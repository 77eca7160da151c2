// A back end for the MCP tests that records each request and answers from
// a list the test sets up.
#pragma once

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "mcp/backend.h"

namespace inkwright::cli::mcp::testing {

struct Request {
  std::string method;
  std::string params;  ///< compact JSON
};

class FakeBackend final : public McpBackend {
public:
  /// Answers given in order; once they run out every call answers {}.
  std::deque<BackendResult> answers;
  std::vector<Request>* log = nullptr;

  BackendResult call(std::string_view method, base::JsonValue params) override {
    if (log) log->push_back({std::string(method), base::to_json_text(params)});
    if (answers.empty()) return base::JsonValue::object();
    BackendResult answer = std::move(answers.front());
    answers.pop_front();
    return answer;
  }
  std::string describe() const override { return "fake"; }
};

}  // namespace inkwright::cli::mcp::testing
