// The delivered bytes of the document argument go only to the path that is
// the document argument.
#include <gtest/gtest.h>

#include "commands/command.h"

namespace inkwright::cli {
namespace {

class NullOutput final : public OutputStream {
public:
  CommandOutcome write(std::string_view) override { return {}; }
};

TEST(CommandContext, RawBytesBelongToTheDocumentArgumentOnly) {
  NullOutput out;
  CliStreams streams{out, out, nullptr};
  const CommandEntry* info = find_command("info");
  ASSERT_NE(info, nullptr);
  // "info --password <bytes> doc.docx": the bytes stand where the document
  // argument is looked for, but the path to open is doc.docx.
  CommandContext context{*info,  {"--password", "caf\xEF\xBF\xBD", "doc.docx"}, 1, "caf\xE9", std::nullopt,
                         streams};
  const std::vector<std::size_t> positional = positional_indices(context.args, info->options);
  ASSERT_EQ(positional, (std::vector<std::size_t>{2}));
  const DocumentPath path = context.path_at(positional[0]);
  EXPECT_EQ(path.text, "doc.docx");
  EXPECT_EQ(path.raw, std::nullopt);

  const DocumentPath bytes = context.path_at(1);
  EXPECT_EQ(bytes.raw, "caf\xE9");
}

}  // namespace
}  // namespace inkwright::cli
