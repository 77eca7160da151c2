// The layout engine behind the sessions, and the `info` report of a document.
#pragma once

#include <string>

#include <engine/session.h>

namespace inkwright::cli {

/// Puts the layout engine into the engine's layout slot (once per process).
void install_layout_engine();

/// One line of JSON: page count, sections, paragraphs and the layout time.
[[nodiscard]] std::string document_info_text(engine::Session& session);

}  // namespace inkwright::cli
