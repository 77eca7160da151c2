// The shared rule of the formatting change-record builders.
#include <engine/format_revisions.h>

namespace inkwright::engine {

namespace {

// `clear` gives the comparison copy: the record without the fields that are
// not formatting.
template <class Props, class Clear>
ChangeRecordWrite<Props> decide(FormatRevisionContext& context, const Props& old_props, const Props& new_props,
                                Clear clear) {
  const Props a = clear(old_props);
  const Props b = clear(new_props);
  if (a == b) {
    if (new_props.fmt_change) return {};
    if (old_props.fmt_change) return {true, doc::PropChange<Props>{old_props.fmt_change->rev, old_props.fmt_change->old}};
    return {};
  }
  const auto& previous = old_props.fmt_change;
  const bool own = previous && context.old_revisions && previous->rev < context.old_revisions->size() &&
                   (*context.old_revisions)[previous->rev].author == context.author;
  doc::PropChange<Props> candidate;
  if (own) {
    candidate.old = previous->old;
    candidate.rev = previous->rev;
    // The author turned their own change back.
    if (candidate.old == b) {
      if (new_props.fmt_change) return {true, std::nullopt};
      return {};
    }
  } else {
    candidate.old = a;
    candidate.rev = format_revision_index(context);
  }
  if (new_props.fmt_change && new_props.fmt_change->rev == candidate.rev && new_props.fmt_change->old == candidate.old)
    return {};
  return {true, std::move(candidate)};
}

}  // namespace

std::uint32_t format_revision_index(FormatRevisionContext& context) {
  if (context.cached_index) return *context.cached_index;
  // Without a list to append to there is nothing to point at but the start.
  std::uint32_t index = 0;
  if (auto* list = context.revisions) {
    bool found = false;
    for (std::size_t i = list->size(); i-- > 0;) {
      const doc::Revision& r = (*list)[i];
      if (r.kind == doc::RevisionKind::Format && r.author == context.author && r.date == context.date) {
        index = static_cast<std::uint32_t>(i);
        found = true;
        break;
      }
    }
    if (!found) {
      list->push_back(doc::Revision{doc::RevisionKind::Format, context.author, context.date, std::nullopt});
      index = static_cast<std::uint32_t>(list->size() - 1);
    }
  }
  context.cached_index = index;
  return index;
}

ChangeRecordWrite<doc::TableProps> table_prop_change(FormatRevisionContext& context, const doc::TableProps& old_props,
                                                     const doc::TableProps& new_props) {
  return decide(context, old_props, new_props, [](const doc::TableProps& p) {
    doc::TableProps copy = p;
    copy.fmt_change.reset();
    return copy;
  });
}

ChangeRecordWrite<doc::CellProps> cell_prop_change(FormatRevisionContext& context, const doc::CellProps& old_props,
                                                   const doc::CellProps& new_props) {
  return decide(context, old_props, new_props, [](const doc::CellProps& p) {
    doc::CellProps copy = p;
    copy.fmt_change.reset();
    copy.span = doc::CellProps{}.span;
    copy.vmerge = doc::CellProps{}.vmerge;
    return copy;
  });
}

ChangeRecordWrite<doc::CharProps> char_prop_change(FormatRevisionContext& context, const doc::CharProps& old_props,
                                                   const doc::CharProps& new_props) {
  return decide(context, old_props, new_props, [](const doc::CharProps& p) { return doc::char_props_without_marks(p); });
}

ChangeRecordWrite<doc::SectionProps> section_prop_change(FormatRevisionContext& context,
                                                         const doc::SectionProps& old_props,
                                                         const doc::SectionProps& new_props) {
  return decide(context, old_props, new_props, [](const doc::SectionProps& p) {
    doc::SectionProps copy = p;
    copy.fmt_change.reset();
    copy.headers = doc::HeaderSet{};
    copy.footers = doc::HeaderSet{};
    return copy;
  });
}

}  // namespace inkwright::engine
