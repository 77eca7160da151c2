// Display texts of command errors.
#include <engine/command_error.h>

#include <doc/edit_error.h>

namespace inkwright::engine {

std::string CommandError::display() const {
  switch (kind) {
    case Kind::UnknownCommand:
      return "unknown command `" + text + "`";
    case Kind::BadParameters:
      return "bad parameters: " + text;
    case Kind::NotAvailable:
      return "not available: " + text;
    case Kind::Failed:
      break;
  }
  return text;
}

CommandError cmd_error_from_edit(const doc::EditError& error) { return CommandError::failed(error.message()); }

}  // namespace inkwright::engine
