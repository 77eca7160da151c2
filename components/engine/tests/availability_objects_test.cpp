// The availability of the object, equation and mail-merge commands follows
// what the selection holds.
#include <gtest/gtest.h>

#include <doc/inline_object.h>
#include <doc/paragraph.h>
#include <doc/story.h>
#include <engine/availability.h>
#include <engine/session.h>

namespace inkwright::engine {
namespace {

doc::Pos at(std::uint64_t off) { return doc::Pos{doc::StoryRef::body(), {0}, off}; }

// "ab" then the object at offset 2.
Session session_with_object(doc::InlineObject object) {
  Session session = session_new(doc::document_from_plain_text("ab"));
  auto para = doc::locate_paragraph(session.document, doc::StoryRef::body(), doc::Path{0});
  EXPECT_TRUE(para);
  EXPECT_TRUE(doc::para_insert_object(**para, 2, std::move(object), doc::CharProps{}));
  return session;
}

TEST(ObjectAvailability, FollowsTheSelectedObject) {
  doc::InlineObject::Shape connector;
  connector.kind = doc::ShapeKind::StraightConnector;
  doc::InlineObject::Group canvas;
  canvas.canvas = doc::CanvasStyle{};
  struct Case {
    std::string what;
    doc::InlineObject object;
    std::string_view available;
    std::string_view refused;
    std::string_view reason;
  };
  const Case cases[] = {
      {"picture", doc::InlineObject(doc::InlineObject::Image{}), "picture.crop", "shape.fill", "select a shape first"},
      {"connector", doc::InlineObject(connector), "shape.connect", "picture.crop", "select a picture first"},
      {"canvas", doc::InlineObject(canvas), "shape.fill", "shape.connect", "select a connector first"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Session session = session_with_object(c.object);
    session.selection = doc::Selection{at(2), at(5)};
    EXPECT_EQ(command_availability(session, c.available), std::nullopt);
    EXPECT_EQ(command_availability(session, c.refused), std::optional<std::string_view>(c.reason));
    // A caret holds no object.
    session.selection = doc::Selection::caret(at(2));
    EXPECT_NE(command_availability(session, c.available), std::nullopt);
    // Objects picked on the canvas count as well.
    session.object_selection = {at(2)};
    EXPECT_EQ(command_availability(session, c.available), std::nullopt);
  }
}

TEST(ObjectAvailability, EquationAtTheCaretAndRecipientLists) {
  Session session = session_with_object(doc::InlineObject(doc::InlineObject::Equation{}));
  session.selection = doc::Selection::caret(at(0));
  EXPECT_EQ(command_availability(session, "equation.edit"), std::optional<std::string_view>("no equation at the caret"));
  session.selection = doc::Selection::caret(at(5));
  EXPECT_EQ(command_availability(session, "equation.edit"), std::nullopt);
  EXPECT_EQ(command_availability(session, "mailings.editRecipients"),
            std::optional<std::string_view>("load a recipient list first"));
  session.mail_merge.source = base::JsonValue::object();
  EXPECT_EQ(command_availability(session, "mailings.editRecipients"), std::nullopt);
}

}  // namespace
}  // namespace inkwright::engine
