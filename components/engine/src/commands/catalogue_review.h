// Command records of the review, file, design, reference, field and mail-merge commands,
// each list in its registry order. Included only by catalogue.cpp.
#pragma once

#include "commands/catalogue_entry.h"

namespace inkwright::engine::catalogue {

// review_command_specs
inline constexpr CommandInfo kReviewCommandSpecs[] = {
    {"review.newComment", "New Comment", "Review › Comments", "Mod+Alt+M",
     R"({"text": string})", Always, kEdits},
    {"review.reply", "Reply", "Review › Comments", "",
     R"({"id": non-negative JSON integer, "text": string})", CommentText, kEdits},
    {"review.editComment", "Edit Comment", "Review › Comments", "",
     R"({"id": non-negative JSON integer, "text": string})", CommentText, kEdits},
    {"review.deleteComment", "Delete", "Review › Comments", "",
     R"({"id"?: non-negative JSON integer (omit to use the caret), "all"?: bool})", Always, kEdits},
    {"review.resolveComment", "Resolve", "Review › Comments", "",
     R"({"id"?: non-negative JSON integer (omit to use the caret), "value"?: bool (omit to )"
     "toggle)}", Always, kEdits},
    {"review.nextComment", "Next", "Review › Comments", "", "{}", Always, kNoEdits},
    {"review.previousComment", "Previous", "Review › Comments", "", "{}", Always, kNoEdits},
    {"review.comments", "Show Comments", "Review › Comments", "", "{}", Always, kNoEdits},
    {"review.trackChanges", "Track Changes", "Review › Tracking", "Mod+Shift+E",
     R"({"value"?: bool (omit to toggle)})", Always, kEdits},
    {"review.acceptAll", "Accept All Changes", "Review › Changes", "", "{}", Always, kEdits},
    {"review.rejectAll", "Reject All Changes", "Review › Changes", "", "{}", Always, kEdits},
    {"review.accept", "Accept", "Review › Changes", "", "{}", Always, kEdits},
    {"review.reject", "Reject", "Review › Changes", "", "{}", Always, kEdits},
    {"review.nextChange", "Next Change", "Review › Changes", "", "{}", Always, kNoEdits},
    {"review.previousChange", "Previous Change", "Review › Changes", "", "{}", Always, kNoEdits},
    {"review.markup", "Display for Review", "Review › Tracking", "", "{}", Always, kNoEdits},
    {"review.trackingOptions", "Track Changes Options", "Review › Tracking", "",
     R"({"comments"?: bool, "ink"?: bool, "insertionsDeletions"?: bool, "formatting"?: bool, )"
     R"("balloons"?: "revisions|inline|commentsAndFormatting", "commentDisplay"?: )"
     R"("margin|selected", "insertMark"?: )"
     R"("underline|doubleUnderline|bold|italic|strikethrough|colorOnly|none", "insertColor"?: )"
     R"("byAuthor" | "RRGGBB", "deleteMark"?: )"
     R"("strikethrough|doubleStrikethrough|hidden|caret|hash|underline|doubleUnderline|bold|it)"
     R"(alic|colorOnly|none", "deleteColor"?: "byAuthor" | "RRGGBB", "changedLines"?: )"
     R"("outside|left|right|none", "changedLinesColor"?: "auto" | "RRGGBB", )"
     R"("trackFormatting"?: bool, "moveFromMark"?: (as deleteMark; none = plain text, no )"
     R"(colour), "moveFromColor"?: "byAuthor" | "RRGGBB", "moveToMark"?: (as insertMark; none )"
     R"(= plain text, no colour), "moveToColor"?: "byAuthor" | "RRGGBB", "trackMoves"?: bool )"
     "(the document's setting; off = a cut and paste is a deletion and an insertion, not a "
     "move)} → the options (omit all to read them)", Always, kNoEdits},
    {"review.wordCount", "Word Count", "Review › Proofing", "Mod+Shift+G",
     R"({"includeTextBoxes"?: bool})", Always, kNoEdits},
    {"review.changes", "Reviewing Pane", "Review › Tracking", "", "{}", Always, kNoEdits},
    {"review.spelling", "Spelling & Grammar", "Review › Proofing", "F7 / Alt+F7",
     "{}", Always, kNoEdits},
    {"review.issues", "Proofing Issues", "Review › Proofing", "", "{}", Always, kNoEdits},
    {"review.suggestions", "Spelling Suggestions", "Review › Proofing", "",
     R"({"pos"?: Pos})", Always, kNoEdits},
    {"review.addToDictionary", "Add to Dictionary", "Review › Proofing", "",
     R"({"word"?: string})", Always, kNoEdits},
    {"review.ignoreAll", "Ignore All", "Review › Proofing", "", "{}", Always, kNoEdits},
    {"review.applySuggestion", "Change", "Review › Proofing", "",
     R"({"text": string})", Always, kEdits},
    {"review.proofing", "Check Spelling as You Type", "File › Options › Proofing", "",
     "{}", Always, kNoEdits},
    {"review.thesaurus", "Thesaurus", "Review › Proofing", "Shift+F7", "{}", Always, kNoEdits},
};

// file_command_specs
inline constexpr CommandInfo kFileCommandSpecs[] = {
    {"file.rename", "Rename Document", "File › Info", "",
     R"({"name": string (document name; its extension is kept, so the name may be given with )"
     "or without it)}", Always, kNoEdits},
    {"file.new", "New", "File", "Mod+N",
     R"({"template"?: "blank|sample|letter|resume|report|sampleKo|reportKo|draftKo|minutesKo|r)"
     R"(esumeKo|letterKo"})", Always, kNoEdits},
    {"file.open", "Open", "File", "Mod+O / Mod+F12 / Mod+Alt+F2",
     R"({"path": string, "data"?: base64 (the file's bytes; `path` then only names it), )"
     R"("password"?: string (for a password-protected Word document)})", Always, kNoEdits},
    {"file.save", "Save", "File", "Mod+S / Shift+F12 / Alt+Shift+F2",
     R"({"path"?: string, "password"?: string (encrypt this and later saves with it, as )"
     R"(file.encrypt does), "markup"?: bool (Print Markup for a PDF, PNG, HTML, Markdown or )"
     R"(text copy: comments shown; default file.printMarkup), "format"?: "wordml2003" (an )"
     R"(.xml file as a Word 2003 XML Document) | "flatopc" (as a Word XML Document, the )"
     "default; saving over a Word 2003 XML file keeps that format)}", Always, kNoEdits},
    {"file.saveAs", "Save As", "File", "F12 / Alt+F2",
     R"({"path": string, "password"?: string, "markup"?: bool, "format"?: string (as )"
     "file.save)}", Always, kNoEdits},
    {"file.encrypt", "Encrypt with Password", "File › Info › Protect Document", "",
     R"({"password": string (Word documents are saved encrypted with it) | null or "" (saved )"
     "unencrypted)}", Always, kNoEdits},
    {"file.exportPdf", "Export PDF", "File › Export", "",
     R"({"path": string, "markup"?: bool (Print Markup: tracked changes marked up and each )"
     "page scaled down beside the comments in balloons; default file.printMarkup)}",
     Always, kNoEdits},
    {"file.exportPng", "Export Page as PNG", "File › Export", "",
     R"({"path": string, "page"?: n (1-based), "scale"?: px per pt, "markup"?: bool (the page )"
     "with its comments in balloons beside it; default file.printMarkup)}", Always, kNoEdits},
    {"file.printMarkup", "Print Markup", "File › Print", "",
     R"({"value"?: bool (omit to toggle)} — PDFs, prints and copies show comments (balloons )"
     "beside each page; a list at the end of HTML, Markdown and text) and tracked changes",
     Always, kNoEdits},
    {"file.printPdf", "Print to PDF", "File › Print", "",
     R"({"path": string, "range"?: "all" | "current" | "selection" (the pages the selection )"
     R"(touches) | "custom", "pages"?: "1-3,5" (implies custom), "parity"?: "all" | "odd" | )"
     R"("even", "copies"?: 1-999, "collate"?: bool (default true), "paper"?: "none" | )"
     R"("Letter" | "Legal" | "A4" | … (a Layout › Size name: scale every page to this paper, )"
     "centred; the document keeps its size)}", Always, kNoEdits},
    {"file.print", "Print", "File", "Mod+P / Mod+Shift+F12 / Mod+F2 / Mod+Alt+I",
     "{}", Always, kNoEdits},
    {"file.close", "Close", "File", "Mod+W / Mod+F4",
     R"({"force"?: bool (desktop app's control channel and MCP bridge only: without it a )"
     "document with unsaved changes is an error and stays open; with it the changes are "
     "discarded. Headless sessions never ask)}", Always, kNoEdits},
    {"file.properties", "Properties", "File › Info", "",
     R"({"title"?, "subject"?, "author"?, "keywords"?, "comments"?, "category"?, "custom"?: )"
     "{name: string | null (removes)}}", Always, kEdits},
    {"file.info", "Info", "File", "", "{}", Always, kNoEdits},
    {"file.setAuthor", "User Name", "File › Options › General", "",
     R"({"name": string (author of new tracked changes and comments)})", Always, kNoEdits},
    {"file.privacyOptions", "Privacy Options", "File › Options › Save", "",
     R"({"removePersonalInfo"?: bool (save comment and revision authors as "Author", no )"
     R"(creator or last-modified-by), "removeDateTime"?: bool (save comments and tracked )"
     "changes without dates)} — at least one; the open document keeps its real names and "
     "dates", Always, kEdits},
    {"file.privacy", "Privacy Settings", "File › Options › Save", "",
     R"({} → {"removePersonalInfo": bool, "removeDateTime": bool} (file.privacyOptions )"
     "changes them)", Always, kNoEdits},
    {"document.inspect", "Inspect Document", "Agents", "", R"({"text"?: bool})", Always, kNoEdits},
    {"document.text", "Document Text", "Agents", "", "{}", Always, kNoEdits},
    {"document.paragraph", "Paragraph Details", "Agents", "",
     R"({"path": [n], "story"?: Story})", Always, kNoEdits},
    {"document.selection", "Selection", "Agents", "", "{}", Always, kNoEdits},
    {"document.layout", "Layout Summary", "Agents", "", "{}", Always, kNoEdits},
    {"document.setText", "Replace Document Text", "Agents", "",
     R"({"text": string})", Always, kEdits},
};

// Written into the registry builder itself.
inline constexpr CommandInfo kOptionsSpecs[] = {
    {"file.options", "Options", "File", "",
     R"({"pane"?: "general|display|proofing|save|language|accessibility|advanced|ai|agents", )"
     R"("author"?: string, "initials"?: string, "units"?: )"
     R"("inches|centimeters|millimeters|points|picas|auto" (auto: the region's), "region"?: )"
     "string (a locale tag like pl-PL, saved: the paper File › New starts on, the default "
     R"(units and the decimal separator; auto: the system's), "typingReplacesSelection"?: )"
     R"(bool, "insertKeyOvertype"?: bool, "overtype"?: bool, "marks"?: {"tabs"?: bool, )"
     R"("spaces"?: bool, "paragraphs"?: bool, "hidden"?: bool}, "checkSpelling"?: bool, )"
     R"("markGrammar"?: bool, "ignoreUppercase"?: bool, "ignoreNumbers"?: bool, )"
     R"("ignoreInternet"?: bool, "dictionariesFolder"?: string (a folder of Hunspell )"
     ".aff/.dic files searched first, saved; auto: the system locations only), "
     R"("userTemplatesFolder"?: string (the folder File › New lists personal templates from, )"
     R"(saved; auto: the app's own Templates folder; not a network folder), "addWords"?: )"
     R"([string], "removeWords"?: [string]} — with any setting it changes them and opens )"
     "nothing; without, it opens File › Options (at `pane`). Returns the settings.",
     Always, kNoEdits},
    {"text.overtype", "Overtype", "File › Options › Advanced", "",
     R"({"value"?: bool (default: toggle)})", Always, kNoEdits},
};

// design_command_specs
inline constexpr CommandInfo kDesignCommandSpecs[] = {
    {"design.theme", "Themes", "Design › Document Formatting", "",
     R"({"name": string})", Always, kEdits},
    {"design.themeFonts", "Fonts", "Design › Document Formatting", "",
     R"({"heading": string, "body"?: string})", Always, kEdits},
    {"design.themeColors", "Colors", "Design › Document Formatting", "", "{}", Always, kEdits},
    {"design.styleSet", "Style Set", "Design › Document Formatting", "",
     R"({"name": "default|basic|lines|shaded|casual|centered|minimalist|title"})", Always, kEdits},
    {"design.paragraphSpacing", "Paragraph Spacing", "Design › Document Formatting", "",
     R"({"value": "default|none|compact|tight|open|relaxed|double"})", Always, kEdits},
    {"design.watermark", "Watermark", "Design › Page Background", "",
     R"({"text"?: string, "remove"?: bool, "diagonal"?: bool, "color"?: "RRGGBB"})",
     Always, kEdits},
    {"design.pageColor", "Page Color", "Design › Page Background", "",
     R"({"color": "RRGGBB" | null})", Always, kEdits},
    {"design.pageBorders", "Page Borders", "Design › Page Background", "",
     R"({"kind"?: "box|none", "width"?: pt, "color"?: "RRGGBB", "style"?: )"
     R"("single|double|dotted|dashed|thick|triple|dotDash|wave", "sides"?: )"
     R"({"top"|"left"|"bottom"|"right": {"style"?, "width"?: pt, "color"?: "RRGGBB"} | null} )"
     R"((exactly these sides, instead of `kind`), "applyTo"?: "section|document"})",
     Always, kEdits},
    {"design.setDefault", "Set as Default", "Design › Document Formatting", "",
     "{}", Always, kNoEdits},
    {"design.themes", "Theme List", "Design › Document Formatting", "", "{}", Always, kNoEdits},
};

// references_command_specs
inline constexpr CommandInfo kReferencesCommandSpecs[] = {
    {"references.toc", "Table of Contents", "References › Table of Contents", "",
     R"({"levels"?: 1-9, "title"?: string, "pageNumbers"?: bool, "rightAlign"?: bool, )"
     R"("tabLeader"?: "dot|hyphen|underscore|none", "hyperlinks"?: bool, "headingStyles"?: )"
     R"(bool, "outlineLevels"?: bool, "tcFields"?: bool, "styleLevels"?: {style name: 1-9}} )"
     "(replaces an existing table; {} updates it)", Always, kEdits},
    {"references.updateToc", "Update Table", "References › Table of Contents", "",
     "{}", Always, kEdits},
    {"references.removeToc", "Remove Table of Contents", "References › Table of Contents", "",
     "{}", Always, kEdits},
    {"references.addText", "Add Text", "References › Table of Contents", "",
     R"({"level": 0 (do not show) | 1-9})", Always, kEdits},
    {"references.footnote", "Insert Footnote", "References › Footnotes", "Mod+Alt+F",
     R"({"text"?: string, "mark"?: string (a custom mark instead of the number)})", Always, kEdits},
    {"references.endnote", "Insert Endnote", "References › Footnotes", "Mod+Alt+D",
     R"({"text"?: string, "mark"?: string (a custom mark instead of the number)})", Always, kEdits},
    {"references.convertNotes", "Convert Notes", "References › Footnotes", "",
     R"({"to": "endnote" (footnotes become endnotes) | "footnote" (endnotes become footnotes) )"
     R"(| "swap"})", Always, kEdits},
    {"references.nextFootnote", "Next Footnote", "References › Footnotes", "Alt+Shift+> / Alt+Shift+.",
     "{}", Always, kNoEdits},
    {"references.notes", "Show Notes", "References › Footnotes", "", "{}", Always, kNoEdits},
    {"references.caption", "Insert Caption", "References › Captions", "",
     R"({"label"?: "Figure|Table|Equation|any label", "text"?: string, "position"?: )"
     R"("below|above", "excludeLabel"?: bool, "format"?: )"
     R"("ARABIC|alphabetic|ALPHABETIC|roman|ROMAN", "chapter"?: heading level 1-9, )"
     R"("separator"?: "-|.|:|—|–"})", Always, kEdits},
    {"references.updateFields", "Update Field", "References", "F9",
     R"({"all"?: bool (the body and every header, footer, note and text box, wherever the )"
     "caret is; default: the story the caret is in)}", Always, kEdits},
};

// fields_command_specs
inline constexpr CommandInfo kFieldsCommandSpecs[] = {
    {"view.fieldCodes", "Field Codes", "View › Show", "Alt+F9",
     R"({"value"?: bool})", Always, kNoEdits},
    {"fields.toggleCode", "Toggle Field Codes", "Insert › Text › Quick Parts", "Shift+F9",
     "{}", Always, kEdits},
    {"fields.setCode", "Edit Field Code", "Insert › Text › Quick Parts", "",
     R"({"code": string})", Always, kEdits},
    {"fields.unlink", "Unlink Fields", "Insert › Text › Quick Parts", "Mod+Shift+F9",
     "{}", Always, kEdits},
    {"fields.lock", "Lock Fields", "Insert › Text › Quick Parts", "Mod+F11", "{}", Always, kEdits},
    {"fields.unlock", "Unlock Fields", "Insert › Text › Quick Parts", "Mod+Shift+F11",
     "{}", Always, kEdits},
    {"fields.next", "Next Field", "Insert › Text › Quick Parts", "Alt+F1", "{}", Always, kNoEdits},
    {"fields.previous", "Previous Field", "Insert › Text › Quick Parts", "Shift+F11 / Alt+Shift+F1",
     "{}", Always, kNoEdits},
    {"fields.selected", "Selected Fields", "Insert › Text › Quick Parts", "",
     "{}", Always, kNoEdits},
};

// mailings_command_specs
inline constexpr CommandInfo kMailingsCommandSpecs[] = {
    {"mailings.start", "Start Mail Merge", "Mailings › Start Mail Merge", "",
     R"({"kind": "letters|emails|envelopes|labels|directory|normal"})", Always, kNoEdits},
    {"mailings.recipients", "Select Recipients", "Mailings › Start Mail Merge", "",
     R"({"csv"?: string, "path"?: string (.csv/.tsv/.txt, or a .xlsx/.xlsm/.xls/.ods )"
     R"(workbook), "data"?: base64 (a file's bytes, as for path), "encoding"?: string (a text )"
     R"(list's encoding, e.g. "gbk", "big5", "shift_jis", "utf-16le"; default: detected), )"
     R"("sheet"?: name | number (1 = first; a workbook with several sheets and no sheet )"
     R"(answers {"sheets": [...], "chooseSheet": true} and loads nothing), "headers"?: bool )"
     "(default true: the first non-blank row names the fields; false: fields are Column "
     R"(1…N), "rows"?: [{field: value}] | [[value]], "fields"?: [string] (column order; )"
     "required with array rows)}", Always, kNoEdits},
    {"mailings.editRecipients", "Edit Recipient List", "Mailings › Start Mail Merge", "Alt+Shift+E",
     R"({"rows"?: [{field: value}] | [[value]], "fields"?: [string]} (no params: the list as )"
     "{headers, rows (every record), records (how many merge), rules, sort})",
     MailingsList, kNoEdits},
    {"mailings.filterRecipients", "Filter Recipients", "Mailings › Start Mail Merge › Edit Recipient List", "",
     R"({"rules"?: [{"field": string, "op": )"
     R"("equal|notEqual|less|greater|lessOrEqual|greaterOrEqual|blank|notBlank|contains|notCon)"
     R"(tains", "value"?: string, "join"?: "and|or" (with the rule before; And binds )"
     R"(tighter)}], "sort"?: [{"field": string, "descending"?: bool}]} (replaces the filter; )"
     "`sort` too when given; {} clears both). Preview, Finish & Merge and labels use only "
     "the matching records, in sort order", MailingsList, kNoEdits},
    {"mailings.sortRecipients", "Sort Recipients", "Mailings › Start Mail Merge › Edit Recipient List", "",
     R"({"sort"?: [{"field": string, "descending"?: bool}]} | {"field": string, )"
     R"("descending"?: bool} (no params: the list's own order))", MailingsList, kNoEdits},
    {"mailings.insertField", "Insert Merge Field", "Mailings › Write & Insert Fields", "Alt+Shift+F",
     R"({"field": string})", Always, kEdits},
    {"mailings.addressBlock", "Address Block", "Mailings › Write & Insert Fields", "",
     "{}", Always, kEdits},
    {"mailings.greetingLine", "Greeting Line", "Mailings › Write & Insert Fields", "",
     "{}", Always, kEdits},
    {"mailings.rules", "Rules", "Mailings › Write & Insert Fields", "",
     R"({"rule": "IF|SKIPIF|NEXTIF|NEXT|MERGEREC", "field"?, "value"?, "then"?, "else"?})",
     Always, kEdits},
    {"mailings.matchFields", "Match Fields", "Mailings › Write & Insert Fields", "",
     "{}", Always, kNoEdits},
    {"mailings.highlightFields", "Highlight Merge Fields", "Mailings › Write & Insert Fields", "",
     "{}", Always, kNoEdits},
    {"mailings.preview", "Preview Results", "Mailings › Preview Results", "Alt+Shift+K",
     "{}", MailingsRecords, kEdits},
    {"mailings.next", "Next Record", "Mailings › Preview Results", "",
     "{}", MailingsRecords, kEdits},
    {"mailings.previous", "Previous Record", "Mailings › Preview Results", "",
     "{}", MailingsRecords, kEdits},
    {"mailings.first", "First Record", "Mailings › Preview Results", "",
     "{}", MailingsRecords, kEdits},
    {"mailings.last", "Last Record", "Mailings › Preview Results", "",
     "{}", MailingsRecords, kEdits},
    {"mailings.goToRecord", "Go to Record", "Mailings › Preview Results", "",
     R"({"record": n (1 = the first; past either end goes to the first or last record)})",
     MailingsRecords, kEdits},
    {"mailings.findRecipient", "Find Recipient", "Mailings › Preview Results", "",
     "{}", MailingsRecords, kEdits},
    {"mailings.checkErrors", "Check for Errors", "Mailings › Finish", "", "{}", Always, kNoEdits},
    {"mailings.finish", "Finish & Merge", "Mailings › Finish", "Alt+Shift+N",
     R"({"path"?: string (save the merged document), "records"?: "all|current" (current: the )"
     R"(previewed record; default all, or from/to), "from"?: n, "to"?: n (record numbers, 1 = )"
     "the first)}", MailingsRecords, kEdits},
    {"mailings.printDocuments", "Print Documents", "Mailings › Finish › Finish & Merge", "Alt+Shift+M",
     R"({"records"?: "all|current", "from"?: n, "to"?: n} (merges into a new document, as )"
     "Finish & Merge does, and opens Print for it)", MailingsRecords, kEdits},
    {"mailings.envelopes", "Envelopes", "Mailings › Create", "",
     R"({"delivery": string, "return"?: string, "size"?: "Envelope )"
     R"(#10|#9|Monarch|DL|C4|C5|C6|B5", "width"?: pt, "height"?: pt, "add"?: bool (add to )"
     "this document instead of a new one)}", Always, kEdits},
    {"mailings.labels", "Labels", "Mailings › Create", "",
     R"({"text"?: string, "product"?: )"
     R"("letter-3x10|letter-2x10|letter-2x7|letter-2x5|letter-4x20|a4-3x7|a4-2x7|a4-3x8|a4-2x4)"
     R"(", "rows"?: n, "cols"?: n, "fromRecipients"?: bool, "single"?: {"row": n, "col": n}})",
     Always, kEdits},
};

// citations_command_specs
inline constexpr CommandInfo kCitationsCommandSpecs[] = {
    {"references.sources", "Manage Sources", "References › Citations & Bibliography", "",
     R"({"add"?: Source, "remove"?: tag, "import"?: path (a Word bibliography file, )"
     "`b:Sources` / `Sources.xml`)} → list", Always, kEdits},
    {"references.citation", "Insert Citation", "References › Citations & Bibliography", "",
     R"({"tag"?: string, "source"?: Source (added if new), "pages"?: string})", Always, kEdits},
    {"references.citationStyle", "Style", "References › Citations & Bibliography", "",
     R"({"style": "APA|Chicago|GB/T 7714|GOST (name sort)|GOST (title sort)|Harvard )"
     R"((Anglia)|IEEE|ISO 690 (author-date)|ISO 690 (numerical)|MLA|SIST02|Turabian" (Word's )"
     "style names work too)}", Always, kEdits},
    {"references.bibliography", "Bibliography", "References › Citations & Bibliography", "",
     R"({"title"?: string})", Always, kEdits},
    {"references.tableOfFigures", "Insert Table of Figures", "References › Captions", "",
     R"({"label"?: "Figure|Table|Equation" or a caption label of your own, "includeLabel"?: )"
     R"(bool, "pageNumbers"?: bool, "rightAlign"?: bool, "tabLeader"?: )"
     R"("dot|hyphen|underscore|none"})", Always, kEdits},
    {"references.updateFigures", "Update Table", "References › Captions", "", "{}", Always, kEdits},
    {"references.markCitation", "Mark Citation", "References › Table of Authorities", "Alt+Shift+I",
     R"({"entry"?: string})", Always, kEdits},
    {"references.tableOfAuthorities", "Insert Table of Authorities", "References › Table of Authorities", "",
     "{}", Always, kEdits},
    {"references.updateAuthorities", "Update Table", "References › Table of Authorities", "",
     "{}", Always, kEdits},
    {"insert.crossReference", "Cross-reference", "Insert › Links", "",
     R"({"to": "heading|bookmark|figure|table|equation|label:<Name> (a caption label of your )"
     R"~(own)", "target": string (text / name / number), "show"?: )~"
     R"("text|page|number|aboveBelow"} or {} to list targets)", Always, kEdits},
    {"references.noteOptions", "Footnote and Endnote", "References › Footnotes", "",
     R"({"kind"?: "footnote|endnote", "pos"?: "pageBottom|beneathText" (footnotes) | )"
     R"("sectEnd|docEnd" (endnotes), "numFmt"?: )"
     R"("decimal|lowerRoman|upperRoman|lowerLetter|upperLetter|…", "numStart"?: 1-32767, )"
     R"("numRestart"?: "continuous|eachSect|eachPage" (each page: footnotes only), "scope"?: )"
     R"("document|section", "footnoteFormat"?: …, "endnoteFormat"?: …} — no settings: the )"
     "options in effect at the caret", Always, kEdits},
    {"references.researcher", "Researcher", "References › Research", "", "{}", Always, kNoEdits},
};

// index_command_specs
inline constexpr CommandInfo kIndexCommandSpecs[] = {
    {"references.markEntry", "Mark Entry", "References › Index", "Alt+Shift+X",
     R"({"entry"?: string (the selection), "subentry"?: string, "crossReference"?: "See …", )"
     R"("bookmark"?: page-range bookmark, "bold"?: bool, "italic"?: bool, "all"?: bool (Mark )"
     R"(All: every paragraph's first match of "text" or the selection)})", Always, kEdits},
    {"references.index", "Insert Index", "References › Index", "",
     R"({"type"?: "indented|runIn", "columns"?: 1-4, "rightAlign"?: bool, "tabLeader"?: )"
     R"("dot|hyphen|underscore|none", "headings"?: bool (letter headings)} (replaces an )"
     "existing index's settings)", Always, kEdits},
    {"references.updateIndex", "Update Index", "References › Index", "", "{}", Always, kEdits},
};

}  // namespace inkwright::engine::catalogue
