// Child-slot enumeration of equation nodes (implementation of a math.h template).
#pragma once

#include <type_traits>

namespace inkwright::doc {

template <typename F>
void for_each_math_child_list(const MNode& node, F&& f) {
  std::visit(
      [&](const auto& n) {
        using T = std::decay_t<decltype(n)>;
        if constexpr (std::is_same_v<T, MFrac>) { f(n.num); f(n.den); }
        else if constexpr (std::is_same_v<T, MScript>) { f(n.base); f(n.sub); f(n.sup); }
        else if constexpr (std::is_same_v<T, MRad>) { f(n.deg); f(n.e); }
        else if constexpr (std::is_same_v<T, MNary>) { f(n.sub); f(n.sup); f(n.e); }
        else if constexpr (std::is_same_v<T, MDelim>) { for (const auto& l : n.elems) f(l); }
        else if constexpr (std::is_same_v<T, MFunc>) { f(n.name); f(n.e); }
        else if constexpr (std::is_same_v<T, MLim>) { f(n.e); f(n.lim); }
        else if constexpr (std::is_same_v<T, MEqArr>) { for (const auto& l : n.rows) f(l); }
        else if constexpr (std::is_same_v<T, MMatrix>) {
          for (const auto& row : n.rows)
            for (const auto& cell : row) f(cell);
        } else if constexpr (std::is_same_v<T, MRun>) {
        } else { f(n.e); }
      },
      node.v);
}

}  // namespace inkwright::doc
