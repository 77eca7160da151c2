// Opening a path below a folder descriptor without ever leaving it.
#pragma once

#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include "engine/file_policy.h"

namespace inkwright::engine::detail {

enum class BeneathMode {
  Auto,  ///< the kernel's confined open where it exists, else the walk
  Walk,  ///< one component at a time, refusing every link
};

/// The names between the slashes of `path`, empty ones (from "//" or a
/// leading or trailing slash) left out.
[[nodiscard]] std::vector<std::string> split_path_parts(std::string_view path);

/// Opens `parts` (plain names, no "." or "..") below the folder `root` with
/// `flags`. No link is followed on the way: the parts come from a path that
/// was resolved already, so a link found now was swapped in since, and the
/// open fails with ELOOP. Other failures carry their errno value.
[[nodiscard]] std::expected<UniqueFd, int> open_beneath(int root,
                                                        const std::vector<std::string>& parts,
                                                        int flags,
                                                        BeneathMode mode = BeneathMode::Auto);

}  // namespace inkwright::engine::detail
