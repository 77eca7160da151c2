// The East Asian font that a Latin family brings along.
#include "formatting/char_commands.h"

namespace inkwright::commands::formatting {

std::optional<std::string> east_asian_font_for(std::string_view) {
  // Without the face resolver no family is known to cover CJK, so the East
  // Asian font stays as it is.
  return std::nullopt;
}

}  // namespace inkwright::commands::formatting
