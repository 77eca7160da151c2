// The East Asian font that a Latin family brings along.
#include "formatting/char_commands.h"

#include <fonts/face.h>
#include <fonts/resolve.h>

namespace inkwright::commands::formatting {

std::optional<std::string> east_asian_font_for(std::string_view family) {
  // Only a family that is really installed (not a stand-in) and carries CJK
  // glyphs serves as the East Asian font too.
  const fonts::ResolvedFace resolved = fonts::resolve_face(family, false, false);
  if (!resolved.face || resolved.substituted) return std::nullopt;
  if (!fonts::font_is_cjk(resolved.face->data.bytes(), resolved.face->index)) return std::nullopt;
  return std::string(family);
}

}  // namespace inkwright::commands::formatting
