// The property readers the body reader calls, wired to the readers of the
// property module.
#include "docx/read_context.h"
#include "docx/read_body.h"
#include "docx/read_math.h"
#include "docx/read_numbering.h"
#include "docx/read_ruby.h"
#include "docx/read_settings.h"
#include "docx/read_styles.h"

namespace inkwright::docx {

PropReaders default_prop_readers() {
  PropReaders r;
  r.run_props = [](ReadContext& ctx, const XmlElement& e) {
    return read_run_props(ctx.props, &e, RunMarks{}, [&ctx](const XmlElement& change) {
      return intern_revision(ctx, doc::RevisionKind::Format, change, std::nullopt);
    });
  };
  r.para_props = [](ReadContext& ctx, const XmlElement& e) { return read_ppr(ctx.props, e); };
  r.table_props = [](ReadContext& ctx, const XmlElement& e) { return read_table_props(ctx.props, e); };
  r.row_props = [](ReadContext&, const XmlElement& e) { return read_row_props(e); };
  r.cell_props = [](ReadContext& ctx, const XmlElement& e) { return read_cell_props(ctx.props, e); };
  r.section_props = [](ReadContext&, const XmlElement& e) { return read_section_props(e); };
  r.styles = [](ReadContext& ctx, std::string_view part) {
    return read_styles_part(*ctx.package, part, ctx.props, ctx.doc.styles);
  };
  r.numbering = [](ReadContext& ctx, std::string_view part) -> std::expected<void, DocxError> {
    auto n = read_numbering_part(*ctx.package, part, ctx.props, ctx.doc.styles);
    if (!n) return std::unexpected(n.error());
    if (*n) ctx.doc.numbering = std::move(**n);
    return {};
  };
  r.settings = [](ReadContext& ctx, std::string_view part) {
    return read_settings_part(*ctx.package, part, ctx.props, MathPropsReader(read_math_props), ctx.doc.settings);
  };
  return r;
}

const ContentTypes& ReadContext::types() {
  if (!content_types) content_types = read_content_types(*package);
  return *content_types;
}

void warn_unreadable(std::string_view part, const DocxError& error) {
  std::string msg = "docx: ignoring unreadable ";
  msg.append(part);
  msg.append(": ");
  docx_error_fmt(error, msg);
  docx_warn(kLogRead, msg);
}

}  // namespace inkwright::docx
