// The Markdown the agents' commands read and write while the format
// component has no Markdown reader or writer of its own: headings, quotes,
// list items and paragraphs.
#pragma once

#include <string>
#include <string_view>

#include <doc/document.h>
#include <doc/fragments.h>
#include <engine/command_error.h>
#include <engine/session.h>

namespace inkwright::commands {

[[nodiscard]] doc::Document markdown_to_document(std::string_view markdown);
[[nodiscard]] std::string document_to_markdown(const doc::Document& document);

/// Pastes the fragment over the selection; the caret ends after it.
[[nodiscard]] engine::CommandResult paste_fragment(engine::Session& session, const doc::Fragment& fragment);

}  // namespace inkwright::commands
