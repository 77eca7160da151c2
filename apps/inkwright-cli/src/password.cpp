// The document password of the commands that open a Word file.
#include "password.h"

namespace inkwright::cli {

std::expected<std::optional<std::string>, std::string> resolve_password(Args args) {
  // TODO: read `--password`, `--password-file` and INKWRIGHT_PASSWORD once
  // documents can be opened; until then no command uses a password.
  (void)args;
  return std::nullopt;
}

}  // namespace inkwright::cli
