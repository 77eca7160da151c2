// A session over plain text with the editing families installed, and small
// helpers to drive it through the dispatcher.
#pragma once

#include <gtest/gtest.h>

#include <commands/install.h>
#include <doc/document.h>
#include <doc/story.h>
#include <engine/dispatch.h>
#include <engine/edit_primitives.h>
#include <engine/session.h>
#include <engine/undo.h>

namespace inkwright::commands::testing {

inline engine::Session session_over(std::string_view text) {
  auto registry = std::make_shared<engine::CommandRegistry>(engine::build_command_registry());
  install_editing_commands(*registry);
  return engine::session_new_with_registry(doc::document_from_plain_text(text), std::move(registry));
}

inline std::string para_text(const engine::Session& s, std::uint32_t index) {
  const doc::Paragraph* p = doc::paragraph_at(s.document, doc::StoryRef::body(), doc::Path{index});
  return p ? p->text : "<none>";
}

inline base::JsonValue args(std::vector<base::JsonObject::Member> members) {
  return base::JsonValue(base::JsonObject::from_members(std::move(members)));
}

inline doc::Pos at(std::uint32_t para, std::uint64_t off) { return doc::Pos{doc::StoryRef::body(), {para}, off}; }

inline base::JsonValue run(engine::Session& s, std::string_view id, const base::JsonValue& a = base::JsonValue::object()) {
  auto result = engine::session_execute(s, id, a);
  EXPECT_TRUE(result) << id << ": " << (result ? "" : result.error().display());
  return result ? *result : base::JsonValue();
}

inline std::string error_of(engine::Session& s, std::string_view id, const base::JsonValue& a) {
  auto result = engine::session_execute(s, id, a);
  return result ? std::string("<succeeded>") : result.error().display();
}

}  // namespace inkwright::commands::testing
