// What the selection holds decides whether the object commands can run: the
// objects picked on the canvas, else the one object a selection of exactly
// its placeholder covers.
#include "availability_tests.h"

#include <vector>

#include <doc/inline_object.h>
#include <doc/paragraph.h>
#include <doc/story.h>
#include <doc/text_boxes.h>
#include <engine/session.h>

namespace inkwright::engine {

namespace {

using Reason = std::optional<std::string_view>;
constexpr std::uint64_t kObjectCharBytes = 3;

const doc::InlineObject* object_at(const Session& s, const doc::Pos& pos) {
  const doc::Paragraph* para = doc::paragraph_at(s.document, pos.story, pos.path);
  return para ? doc::para_object_at(*para, pos.off) : nullptr;
}

std::vector<const doc::InlineObject*> selected_objects(const Session& s) {
  std::vector<const doc::InlineObject*> objects;
  for (const doc::Pos& pos : s.object_selection)
    if (const doc::InlineObject* object = object_at(s, pos)) objects.push_back(object);
  if (!objects.empty()) return objects;
  auto [start, end] = doc::order_positions(s.selection.anchor, s.selection.focus);
  if (start.story == end.story && start.path == end.path && end.off == start.off + kObjectCharBytes)
    if (const doc::InlineObject* object = object_at(s, start)) objects.push_back(object);
  return objects;
}

template <typename T>
const T* as(const doc::InlineObject* object) {
  return object ? std::get_if<T>(&object->v) : nullptr;
}

bool is_drawing(const doc::InlineObject* o) {
  return as<doc::InlineObject::Image>(o) || as<doc::InlineObject::Shape>(o) || as<doc::InlineObject::Group>(o) ||
         as<doc::InlineObject::Graphic>(o);
}

bool is_canvas(const doc::InlineObject* o) {
  const auto* group = as<doc::InlineObject::Group>(o);
  return group && group->canvas.has_value();
}

bool is_text_box(const doc::InlineObject* o) {
  const auto* shape = as<doc::InlineObject::Shape>(o);
  return shape && (shape->kind == doc::ShapeKind::TextBox || shape->story.has_value());
}

bool is_connector(const doc::InlineObject* o) {
  const auto* shape = as<doc::InlineObject::Shape>(o);
  return shape && (shape->kind == doc::ShapeKind::StraightConnector || shape->kind == doc::ShapeKind::ElbowConnector ||
                   shape->kind == doc::ShapeKind::CurvedConnector);
}

const doc::Float* float_of(const doc::InlineObject* o) {
  if (const auto* image = as<doc::InlineObject::Image>(o)) return &image->float_;
  if (const auto* shape = as<doc::InlineObject::Shape>(o)) return &shape->float_;
  if (const auto* group = as<doc::InlineObject::Group>(o)) return &group->float_;
  if (const auto* graphic = as<doc::InlineObject::Graphic>(o)) return &graphic->float_;
  return nullptr;
}

const doc::Graphic* graphic_of(const doc::InlineObject* o) {
  const auto* graphic = as<doc::InlineObject::Graphic>(o);
  return graphic && graphic->graphic ? &*graphic->graphic : nullptr;
}

template <typename Pred>
bool any_selected(const Session& s, Pred pred) {
  for (const doc::InlineObject* object : selected_objects(s))
    if (pred(object)) return true;
  return false;
}

bool in_text_box(const Session& s) {
  const doc::StoryRef& story = s.selection.focus.story;
  if (story.is_body()) return false;
  auto part = s.document.parts.find(*story.part);
  return part != s.document.parts.end() && part->second.kind == doc::PartKind::TextBox;
}

Reason text_box_insert(const Session& s) {
  if (in_text_box(s)) return "a text box can't go inside a text box";
  return std::nullopt;
}

Reason canvas_insert(const Session& s) {
  if (in_text_box(s)) return "a drawing canvas can't go inside a text box";
  return std::nullopt;
}

Reason drop_cap(const Session& s) {
  const doc::Pos& focus = s.selection.focus;
  if (!focus.story.is_body() || focus.path.size() != 1 || !doc::paragraph_at(s.document, focus.story, focus.path))
    return "a drop cap needs a paragraph of the main text";
  return std::nullopt;
}

Reason equation_at_caret(const Session& s) {
  const doc::Pos& focus = s.selection.focus;
  const auto is_equation = [&](std::uint64_t off) {
    return as<doc::InlineObject::Equation>(object_at(s, doc::Pos{focus.story, focus.path, off})) != nullptr;
  };
  if (is_equation(focus.off) || (focus.off >= kObjectCharBytes && is_equation(focus.off - kObjectCharBytes)))
    return std::nullopt;
  return "no equation at the caret";
}

Reason mailings_list(const Session& s) {
  if (s.mail_merge.source.is_null()) return "load a recipient list first";
  return std::nullopt;
}

Reason mailings_records(const Session& s) {
  if (s.mail_merge.source.is_null()) return "load a recipient list first";
  const base::JsonValue* records = s.mail_merge.source.find("records");
  const auto* list = records ? records->as_array() : nullptr;
  if (records && (!list || list->empty())) return "the recipient list has no records";
  return std::nullopt;
}

Reason drawing_object(const Session& s) {
  if (!any_selected(s, is_drawing)) return "select a picture or shape first";
  return std::nullopt;
}

Reason arrangeable_object(const Session& s) {
  if (!any_selected(s, [](const doc::InlineObject* o) { return is_drawing(o) && !graphic_of(o); }))
    return "select a picture or shape first";
  return std::nullopt;
}

Reason sizable_object(const Session& s) {
  if (!any_selected(s, is_drawing)) return "select a picture, shape or chart first";
  return std::nullopt;
}

Reason picture(const Session& s) {
  if (!any_selected(s, [](const doc::InlineObject* o) { return as<doc::InlineObject::Image>(o) != nullptr; }))
    return "select a picture first";
  return std::nullopt;
}

Reason floating_object(const Session& s) {
  if (!any_selected(s, [](const doc::InlineObject* o) {
        const doc::Float* f = float_of(o);
        return f && f->wrap != doc::WrapKind::Inline;
      }))
    return "select a floating picture or shape first";
  return std::nullopt;
}

Reason shape(const Session& s) {
  if (!any_selected(s, [](const doc::InlineObject* o) { return as<doc::InlineObject::Shape>(o) != nullptr; }))
    return "select a shape first";
  return std::nullopt;
}

Reason shape_or_canvas(const Session& s) {
  if (!any_selected(s, [](const doc::InlineObject* o) { return as<doc::InlineObject::Shape>(o) || is_canvas(o); }))
    return "select a shape first";
  return std::nullopt;
}

Reason selected_text_box(const Session& s) {
  if (!any_selected(s, is_text_box)) return "select a text box first";
  return std::nullopt;
}

std::optional<std::uint32_t> selected_box_story(const Session& s) {
  for (const doc::InlineObject* o : selected_objects(s))
    if (const auto* shape = as<doc::InlineObject::Shape>(o); shape && shape->story) return shape->story;
  return std::nullopt;
}

Reason unlinked_text_box(const Session& s) {
  auto story = selected_box_story(s);
  if (!story) return "select a text box first";
  if (auto chain = doc::text_box_chain_of(s.document, *story); chain && chain->back() != *story)
    return "this text box already links to another";
  return std::nullopt;
}

Reason linked_text_box(const Session& s) {
  auto story = selected_box_story(s);
  if (!story || !doc::text_box_chain_of(s.document, *story)) return "select a text box linked to another first";
  return std::nullopt;
}

Reason group_members(const Session& s) {
  std::size_t drawings = 0;
  for (const doc::InlineObject* o : selected_objects(s)) drawings += is_drawing(o);
  if (drawings < 2) return "select two or more objects first";
  return std::nullopt;
}

Reason ungroupable_group(const Session& s) {
  if (!any_selected(s, [](const doc::InlineObject* o) { return as<doc::InlineObject::Group>(o) && !is_canvas(o); }))
    return "select a group first";
  return std::nullopt;
}

Reason shape_fill(const Session& s) {
  if (!any_selected(s, [](const doc::InlineObject* o) { return as<doc::InlineObject::Shape>(o) || is_canvas(o); }))
    return "select a shape first";
  return std::nullopt;
}

Reason shape_connect(const Session& s) {
  auto objects = selected_objects(s);
  if (objects.empty() || !is_connector(objects.front())) return "select a connector first";
  return std::nullopt;
}

Reason smart_art(const Session& s) {
  if (!any_selected(s, [](const doc::InlineObject* o) {
        const doc::Graphic* g = graphic_of(o);
        return g && (g->kind == doc::GraphicKind::Diagram || g->smart_art);
      }))
    return "select a SmartArt graphic first";
  return std::nullopt;
}

Reason chart(const Session& s) {
  if (!any_selected(s, [](const doc::InlineObject* o) {
        const doc::Graphic* g = graphic_of(o);
        return g && (g->kind == doc::GraphicKind::Chart || g->chart);
      }))
    return "select a chart first";
  return std::nullopt;
}

Reason canvas_selected(const Session& s) {
  if (!any_selected(s, is_canvas)) return "select a drawing canvas first";
  return std::nullopt;
}

}  // namespace

AvailabilityFn object_availability_test(AvailabilityTest test) {
  switch (test) {
    case AvailabilityTest::TextBox: return &text_box_insert;
    case AvailabilityTest::DropCap: return &drop_cap;
    case AvailabilityTest::EquationAtCaret: return &equation_at_caret;
    case AvailabilityTest::MailingsList: return &mailings_list;
    case AvailabilityTest::MailingsRecords: return &mailings_records;
    case AvailabilityTest::DrawingObject: return &drawing_object;
    case AvailabilityTest::ArrangeableObject: return &arrangeable_object;
    case AvailabilityTest::SizableObject: return &sizable_object;
    case AvailabilityTest::Picture: return &picture;
    case AvailabilityTest::FloatingObject: return &floating_object;
    case AvailabilityTest::Shape: return &shape;
    case AvailabilityTest::ShapeOrCanvas: return &shape_or_canvas;
    case AvailabilityTest::SelectedTextBox: return &selected_text_box;
    case AvailabilityTest::UnlinkedTextBox: return &unlinked_text_box;
    case AvailabilityTest::LinkedTextBox: return &linked_text_box;
    case AvailabilityTest::GroupMembers: return &group_members;
    case AvailabilityTest::UngroupableGroup: return &ungroupable_group;
    case AvailabilityTest::ShapeFill: return &shape_fill;
    case AvailabilityTest::ShapeConnect: return &shape_connect;
    case AvailabilityTest::SmartArt: return &smart_art;
    case AvailabilityTest::Chart: return &chart;
    case AvailabilityTest::CanvasInsert: return &canvas_insert;
    case AvailabilityTest::CanvasSelected: return &canvas_selected;
    default: return nullptr;
  }
}

}  // namespace inkwright::engine
