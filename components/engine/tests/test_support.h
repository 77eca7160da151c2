// Shared helpers for the session tests: a session over plain text with a
// registry of test commands.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <doc/document.h>
#include <doc/paragraph.h>
#include <doc/story.h>
#include <engine/command_registry.h>
#include <engine/session.h>

namespace inkwright::engine::testing {

inline doc::Pos body_pos(std::uint32_t para, std::uint64_t off) { return doc::Pos{doc::StoryRef::body(), {para}, off}; }

inline std::string body_text(const Session& session, std::uint32_t para) {
  const doc::Paragraph* p = doc::paragraph_at(session.document, doc::StoryRef::body(), doc::Path{para});
  return p ? p->text : std::string("<missing>");
}

inline std::vector<std::string> body_texts(const doc::Document& document) {
  std::vector<std::string> texts;
  for (const auto& block : document.body)
    texts.push_back(block && block->paragraph() ? block->paragraph()->text : std::string("<table>"));
  return texts;
}

inline CommandSpec test_spec(std::string_view id, HandlerFn run, bool edits,
                             AvailabilityFn available = &always_available, std::string_view label = "Test") {
  return CommandSpec{id, label, "Test", "", "{}", available, run, edits};
}

inline Session session_with(std::string_view text, std::vector<CommandSpec> specs) {
  auto registry = std::make_shared<const CommandRegistry>(CommandRegistry::from_specs(std::move(specs)));
  return session_new_with_registry(doc::document_from_plain_text(text), std::move(registry));
}

}  // namespace inkwright::engine::testing
