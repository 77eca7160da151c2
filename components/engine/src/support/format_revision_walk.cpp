// The walk that puts change records on runs whose formatting a command
// changed while formatting is tracked.
#include <engine/format_revisions.h>

#include <doc/document.h>
#include <doc/paragraph.h>
#include <doc/story.h>

namespace inkwright::engine {

namespace {

// The properties in force at `off` in the old paragraph (the mark past the end).
const doc::CharProps& props_at(const doc::Paragraph& para, std::uint64_t off) {
  std::uint64_t at = 0;
  for (const doc::Run& run : para.runs) {
    if (off < at + run.len) return run.props;
    at += run.len;
  }
  return para.mark;
}

bool apply(ChangeRecordWrite<doc::CharProps> write, doc::CharProps& props) {
  if (!write.write) return false;
  if (write.value)
    props.fmt_change = std::move(*write.value);
  else
    props.fmt_change.reset();
  return true;
}

// Decides on a read-only view first, so untouched paragraphs stay shared
// with the undo snapshots.
bool paragraph_needs_records(FormatRevisionContext& context, const doc::Paragraph& now, const doc::Paragraph& old) {
  FormatRevisionContext probe = context;
  std::vector<doc::Revision> scratch = context.revisions ? *context.revisions : std::vector<doc::Revision>{};
  probe.revisions = &scratch;
  std::uint64_t at = 0;
  for (const doc::Run& run : now.runs) {
    if (char_prop_change(probe, props_at(old, at), run.props).write) return true;
    at += run.len;
  }
  return char_prop_change(probe, old.mark, now.mark).write;
}

void walk_story(doc::Document& after, const doc::Document& before, const doc::StoryRef& story,
                FormatRevisionContext& context) {
  for (const doc::Path& path : doc::story_paragraph_paths(after, story)) {
    const doc::Paragraph* old = doc::paragraph_at(before, story, path);
    const doc::Paragraph* now = doc::paragraph_at(after, story, path);
    if (!old || !now || old == now || old->text != now->text) continue;
    if (old->runs == now->runs && old->mark == now->mark) continue;
    if (!paragraph_needs_records(context, *now, *old)) continue;
    auto located = doc::locate_paragraph(after, story, path);
    if (!located) continue;
    doc::Paragraph& para = **located;
    bool changed = false;
    std::uint64_t at = 0;
    for (doc::Run& run : para.runs) {
      changed |= apply(char_prop_change(context, props_at(*old, at), run.props), run.props);
      at += run.len;
    }
    changed |= apply(char_prop_change(context, old->mark, para.mark), para.mark);
    if (changed) {
      doc::para_normalize_runs(para);
      para.rev = doc::next_rev();
    }
  }
}

}  // namespace

void record_char_format_changes(doc::Document& after, const doc::Document& before, FormatRevisionContext& context) {
  walk_story(after, before, doc::StoryRef::body(), context);
  std::vector<std::uint32_t> ids;
  for (const auto& [id, part] : after.parts) ids.push_back(id);
  for (std::uint32_t id : ids)
    if (before.parts.contains(id)) walk_story(after, before, doc::StoryRef::of_part(id), context);
}

}  // namespace inkwright::engine
