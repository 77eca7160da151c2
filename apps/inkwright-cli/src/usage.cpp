// The help and version texts of quillet-cli.
#include "usage.h"

namespace inkwright::cli {

namespace {

// Kept byte for byte: the description column starts after 46 spaces.
constexpr std::string_view kUsage = R"usage(
quillet-cli — Quillet AI from the command line

USAGE:
  quillet-cli convert <in> <out> [--markup] [--update-fields] [--format wordml2003|flatopc]
                                              convert between formats (docx, doc [read], pdf, odt, rtf, html, md, tex, txt, json, png,
                                              xml); --update-fields refreshes unlocked fields before saving;
                                              an .xml file is a Word XML Document (Flat OPC), or with
                                              --format wordml2003 a Word 2003 XML Document;
                                              --markup (Print Markup): comments beside each page and
                                              tracked changes in pdf/png, a comment list in html/md/txt
  quillet-cli info <file>                     pages, words, paragraphs, properties (JSON)
  quillet-cli text <file>                     plain text
  quillet-cli inspect <file>                  document structure (JSON)
  quillet-cli render <file> <out.png> [--page N] [--scale S]
  quillet-cli run [--file F | --template T] [--script FILE|-] --cmd 'id={json}' [--cmd …]
                    [--save OUT] [--print] [--author NAME]
                                              run commands headlessly, then save (--author names
                                              who tracked changes and comments are by).
                                              --script runs a JSON file (- is stdin) first:
                                              {"file"?, "template"?, "commands": [{"command": id,
                                              "params"?: {…}} | id, …], "save"?: [OUT, …]}; save
                                              formats follow the extension (docx and pdf in one run);
                                              relative paths resolve against the script's folder
  quillet-cli commands [--json]               list every command
  quillet-cli parity [--markdown]             feature-catalog parity
  quillet-cli mcp [--connect HOST:PORT | --author NAME] [--automation-read-root DIR] [--automation-write-root DIR]
                                              MCP server on stdio (headless, or bridged to the app).
                                              --automation-read-root / --automation-write-root confine
                                              the files the agent's commands read (open, insert text
                                              or picture, mail-merge data, templates…) and write (save,
                                              export, merge output…) to DIR, links followed; a root left
                                              out grants none of its access. They apply to the headless
                                              server and are an error with --connect.
  quillet-cli zotero <command> <file> [--cmd 'id={json}' …] [--save OUT] [--trace] [--port P]
                                              run a Zotero command on a document (Zotero must be
                                              running): addEditCitation, addEditBibliography,
                                              addNote, refresh, removeCodes, setDocPrefs
                                              (--cmd runs first, e.g. --cmd caret.docEnd)
  quillet-cli [<command>] -h | --help         this help
  quillet-cli --version

A password-protected Word file is opened with --password PASS, --password-file PATH or the
INKWRIGHT_PASSWORD environment variable; a password given on the command line is readable by
every other process, so the other two are better. A file opened with a password is written with
it again, as the app does. Exports that cannot carry a password (pdf, html, txt) stay plain.

Paper: documents created here, and HTML, Markdown and text files (which give no page size), use
the system region's paper (A4, or Letter in the US and other Letter regions), read from
LC_ALL / LC_PAPER / LANG or the platform. Set INKWRIGHT_REGION=en-US (or another tag) for the
same output on every machine.
)usage";

constexpr std::string_view kVersion = "quillet-cli 1.0.0\n";

}  // namespace

std::string_view usage_text() {
  // The literal opens with a line feed so the text can start on its own line.
  return kUsage.substr(1);
}

std::string_view version_text() { return kVersion; }

}  // namespace inkwright::cli
