// Whole-tree queries of the equation model.
#include <doc/math.h>

#include <utility>

namespace inkwright::doc {

bool math_node_eq(const MNode& a, const MNode& b) { return a == b; }

bool math_nesting_too_deep(const MNode& node) {
  // Explicit stack so hostile input cannot exhaust the call stack.
  std::vector<std::pair<const MNode*, std::uint32_t>> stack{{&node, 1}};
  while (!stack.empty()) {
    const auto [n, level] = stack.back();
    stack.pop_back();
    if (level > 31) return true;
    const std::uint32_t next = level + 1;
    for_each_math_child_list(*n, [&](const MathNodes& list) {
      for (const auto& child : list) stack.emplace_back(&child, next);
    });
  }
  return false;
}

bool math_has_number_mark(const MathNodes& nodes) {
  for (const auto& n : nodes) {
    const auto* run = std::get_if<MRun>(&n.v);
    if (run && !run->lit && !run->nor && run->text.find('#') != std::string::npos) return true;
  }
  return false;
}

}  // namespace inkwright::doc
