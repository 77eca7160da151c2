// A session with the editing and formatting families installed, and helpers
// to read the formatting a command left on the text.
#pragma once

#include <gtest/gtest.h>

#include <commands/formatting.h>
#include <commands/install.h>
#include <doc/document.h>
#include <doc/story.h>
#include <engine/dispatch.h>
#include <engine/edit_primitives.h>
#include <engine/session.h>

#include "test_session.h"

namespace inkwright::commands::testing {

inline engine::Session formatting_session(std::string_view text) {
  auto registry = std::make_shared<engine::CommandRegistry>(engine::build_command_registry());
  install_editing_commands(*registry);
  install_formatting_commands(*registry);
  return engine::session_new_with_registry(doc::document_from_plain_text(text), std::move(registry));
}

inline const doc::Paragraph& para_of(const engine::Session& s, std::uint32_t index) {
  const doc::Paragraph* p = doc::paragraph_at(s.document, doc::StoryRef::body(), doc::Path{index});
  if (!p) throw std::out_of_range("no paragraph");
  return *p;
}

/// The direct properties of the run covering byte `off` of paragraph `index`.
inline doc::CharProps props_at(const engine::Session& s, std::uint32_t index, std::uint64_t off) {
  const doc::Paragraph& p = para_of(s, index);
  std::uint64_t at = 0;
  for (const doc::Run& run : p.runs) {
    if (off < at + run.len) return run.props;
    at += run.len;
  }
  return p.mark;
}

inline void select(engine::Session& s, doc::Pos a, doc::Pos b) { s.selection = doc::Selection{std::move(a), std::move(b)}; }

inline base::JsonValue json(std::string_view text) {
  auto parsed = base::parse_json(text);
  if (!parsed) throw std::invalid_argument(std::string(text));
  return std::move(*parsed);
}

}  // namespace inkwright::commands::testing
