// Command records of the typing, caret and selection, and edit commands,
// each list in its registry order. Included only by catalogue.cpp.
#pragma once

#include "commands/catalogue_entry.h"

namespace inkwright::engine::catalogue {

// text_command_specs
inline constexpr CommandInfo kTextCommandSpecs[] = {
    {"text.insert", "Type Text", "Editing", "", R"({"text": string})", Always, kEdits},
    {"text.newParagraph", "New Paragraph", "Editing", "Enter", "{}", Always, kEdits},
    {"text.lineBreak", "Line Break", "Editing", "Shift+Enter", "{}", Always, kEdits},
    {"text.pageBreak", "Page Break", "Insert › Pages", "Mod+Enter", "{}", Always, kEdits},
    {"text.columnBreak", "Column Break", "Layout › Breaks", "Mod+Shift+Enter",
     "{}", Always, kEdits},
    {"text.tab", "Tab", "Editing", "Tab", "{}", Always, kEdits},
    {"text.backTab", "Shift+Tab", "Editing", "Shift+Tab", "{}", Always, kEdits},
    {"text.insertTab", "Tab Character", "Editing", "Mod+Tab", "{}", Always, kEdits},
    {"text.backspace", "Backspace", "Editing", "Backspace", "{}", Always, kEdits},
    {"text.delete", "Delete", "Editing", "Delete", "{}", Always, kEdits},
    {"text.deleteWordBack", "Delete Previous Word", "Editing", "Mod+Backspace / Alt+Backspace",
     "{}", Always, kEdits},
    {"text.deleteWordForward", "Delete Next Word", "Editing", "Mod+Delete / Alt+Delete",
     "{}", Always, kEdits},
    {"text.nbsp", "Nonbreaking Space", "Insert › Symbols", "Mod+Shift+Space", "{}", Always, kEdits},
    {"text.nbHyphen", "Nonbreaking Hyphen", "Insert › Symbols", "Mod+Shift+-",
     "{}", Always, kEdits},
    {"text.optionalHyphen", "Optional Hyphen", "Insert › Symbols", "Mod+-", "{}", Always, kEdits},
    {"text.toggleUnicode", "Toggle Unicode Character", "Editing", "Alt+X", "{}", Always, kEdits},
    {"text.typeCode", "Type Character Code", "Editing", "",
     R"({"code": string (decimal digits as typed on the keypad, e.g. "0233"), "ansi"?: 874 | )"
     R"(1250–1258 (the leading-0 code page, default 1252), "oem"?: 437 | 737 | 850 | 852 | )"
     "857 | 866 (default from the locale)}", Always, kEdits},
    {"text.emDash", "Em Dash", "Insert › Symbols", "Mod+Alt+-", "{}", Always, kEdits},
    {"text.copyright", "Copyright Sign", "Insert › Symbols", "Mod+Alt+C", "{}", Always, kEdits},
    {"text.registered", "Registered Sign", "Insert › Symbols", "Mod+Alt+R", "{}", Always, kEdits},
    {"text.trademark", "Trademark Sign", "Insert › Symbols", "Mod+Alt+T", "{}", Always, kEdits},
    {"text.ellipsis", "Ellipsis", "Insert › Symbols", "Mod+Alt+.", "{}", Always, kEdits},
};

// caret_command_specs
inline constexpr CommandInfo kCaretCommandSpecs[] = {
    {"caret.left", "Left", "Navigation", "Left", R"({"extend"?: bool})", Always, kNoEdits},
    {"caret.right", "Right", "Navigation", "Right", R"({"extend"?: bool})", Always, kNoEdits},
    {"caret.up", "Up", "Navigation", "Up", R"({"extend"?: bool})", Always, kNoEdits},
    {"caret.down", "Down", "Navigation", "Down", R"({"extend"?: bool})", Always, kNoEdits},
    {"caret.wordLeft", "Word Left", "Navigation", "Mod+Left / Alt+Left",
     R"({"extend"?: bool})", Always, kNoEdits},
    {"caret.wordRight", "Word Right", "Navigation", "Mod+Right / Alt+Right",
     R"({"extend"?: bool})", Always, kNoEdits},
    {"caret.home", "Line Start", "Navigation", "Home", R"({"extend"?: bool})", Always, kNoEdits},
    {"caret.end", "Line End", "Navigation", "End", R"({"extend"?: bool})", Always, kNoEdits},
    {"caret.paraUp", "Paragraph Up", "Navigation", "Mod+Up / Alt+Up",
     R"({"extend"?: bool})", Always, kNoEdits},
    {"caret.paraDown", "Paragraph Down", "Navigation", "Mod+Down / Alt+Down",
     R"({"extend"?: bool})", Always, kNoEdits},
    {"caret.docStart", "Document Start", "Navigation", "Mod+Home",
     R"({"extend"?: bool})", Always, kNoEdits},
    {"caret.docEnd", "Document End", "Navigation", "Mod+End",
     R"({"extend"?: bool})", Always, kNoEdits},
    {"caret.pageUp", "Page Up", "Navigation", "PageUp", R"({"extend"?: bool})", Always, kNoEdits},
    {"caret.pageDown", "Page Down", "Navigation", "PageDown",
     R"({"extend"?: bool})", Always, kNoEdits},
    {"caret.set", "Set Caret", "Navigation", "",
     R"({"pos": Pos, "extend"?: bool} | {"page": n, "x": pt, "y": pt})", Always, kNoEdits},
    {"select.all", "Select All", "Home › Editing › Select", "Mod+A", "{}", Always, kNoEdits},
    {"select.range", "Select Range", "Navigation", "",
     R"({"anchor": Pos, "focus": Pos})", Always, kNoEdits},
    {"select.word", "Select Word", "Navigation", "", "{}", Always, kNoEdits},
    {"select.sentence", "Select Sentence", "Navigation", "", "{}", Always, kNoEdits},
    {"select.paragraph", "Select Paragraph", "Navigation", "", "{}", Always, kNoEdits},
    {"select.dragUnit", "Extend Selection by Units", "Navigation", "",
     R"({"unit": "word|sentence|line|paragraph|document", "start": Pos, "end": Pos, "pos": )"
     "Pos}", Always, kNoEdits},
    {"select.line", "Select Line", "Navigation", "", R"({"pos"?: Pos})", Always, kNoEdits},
    {"select.text", "Select Text", "Navigation", "",
     R"({"text": string, "occurrence"?: n})", Always, kNoEdits},
    {"select.collapse", "Collapse Selection", "Navigation", "Escape", "{}", Always, kNoEdits},
};

// Written into the registry builder itself.
inline constexpr CommandInfo kColumnSelectionSpecs[] = {
    {"select.column", "Column Selection", "Editing › Selection", "Mod+Shift+F8",
     R"({"anchor": Pos, "focus": Pos} | {"from": {"page": n, "x": pt, "y": pt}, "to": )"
     R"({"page": n, "x": pt, "y": pt}, "story"?: StoryRef} | {"on"?: bool} (no corners: )"
     "toggle column selection mode, where the arrow keys extend the block)", Always, kNoEdits},
};

// edit_command_specs
inline constexpr CommandInfo kEditCommandSpecs[] = {
    {"edit.undo", "Undo", "Quick Access Toolbar", "Mod+Z", "{}", Always, kNoEdits},
    {"edit.undoTo", "Undo Actions", "Quick Access Toolbar", "",
     R"({"count": n (1 = the newest step, like edit.undo; n undoes the newest n steps at )"
     "once; at most the undo depth)}", UndoTo, kNoEdits},
    {"edit.undoHistory", "Undo History", "Quick Access Toolbar", "", "{}", Always, kNoEdits},
    {"edit.redo", "Redo", "Quick Access Toolbar", "Mod+Y / Mod+Shift+Z", "{}", Always, kNoEdits},
    {"edit.cut", "Cut", "Home › Clipboard", "Mod+X", "{}", SelectionNotEmpty, kEdits},
    {"edit.copy", "Copy", "Home › Clipboard", "Mod+C / Mod+Insert", "{}", Always, kNoEdits},
    {"edit.spike", "Spike", "Editing", "Mod+F3", "{}", SelectionNotEmpty, kEdits},
    {"edit.insertSpike", "Insert Spike", "Editing", "Mod+Shift+F3", "{}", InsertSpike, kEdits},
    {"edit.paste", "Paste", "Home › Clipboard", "Mod+V / Shift+Insert",
     R"({"text"?: string, "html"?: string, "rtf"?: string})", Always, kEdits},
    {"edit.pasteText", "Paste: Keep Text Only", "Home › Clipboard › Paste", "Mod+Shift+Alt+V",
     R"({"text"?: string})", Always, kEdits},
    {"edit.pasteMerge", "Paste: Merge Formatting", "Home › Clipboard › Paste", "",
     R"({"text"?: string, "html"?: string, "rtf"?: string})", Always, kEdits},
    {"edit.clipboardPane", "Clipboard Pane", "Home › Clipboard", "",
     R"({"value"?: bool})", Always, kNoEdits},
    {"edit.clipboardItems", "Clipboard Items", "Home › Clipboard › Clipboard Pane", "",
     "{}", Always, kNoEdits},
    {"edit.pasteClipboardItem", "Paste Clipboard Item", "Home › Clipboard › Clipboard Pane", "",
     R"({"index": n (0 = newest)})", ClipboardItems, kEdits},
    {"edit.pasteAllClipboard", "Paste All", "Home › Clipboard › Clipboard Pane", "",
     "{}", ClipboardItems, kEdits},
    {"edit.deleteClipboardItem", "Delete Clipboard Item", "Home › Clipboard › Clipboard Pane", "",
     R"({"index": n (0 = newest)})", ClipboardItems, kNoEdits},
    {"edit.clearClipboard", "Clear All", "Home › Clipboard › Clipboard Pane", "",
     "{}", Always, kNoEdits},
    {"edit.find", "Find", "Home › Editing", "Mod+F",
     R"({"text": string, "matchCase"?: bool, "wholeWord"?: bool, "matchPrefix"?: bool, )"
     R"("matchSuffix"?: bool, "ignorePunct"?: bool, "ignoreSpace"?: bool, "wildcards"?: bool, )"
     R"("special"?: bool (^p ^t ^# … codes, default true), "regex"?: bool})", Always, kNoEdits},
    {"edit.advancedFind", "Advanced Find", "Home › Editing › Find", "",
     R"({"text"?: string, …options of edit.find, "in"?: "main|selection", "highlight"?: bool})",
     Always, kNoEdits},
    {"edit.findNext", "Find Next", "Home › Editing › Find", "Mod+G / F3 / Shift+F4 / Mod+PageDown",
     R"({"text"?: string, "matchCase"?: bool, "wholeWord"?: bool, "regex"?: bool})",
     Always, kNoEdits},
    {"edit.findPrevious", "Find Previous", "Home › Editing › Find", "Mod+PageUp",
     R"({"text"?: string, "matchCase"?: bool, "wholeWord"?: bool, "regex"?: bool})",
     Always, kNoEdits},
    {"edit.replace", "Replace", "Home › Editing", "",
     R"({"text": string, "with": string, …options of edit.replaceAll})", Always, kEdits},
    {"edit.findReplace", "Find and Replace", "Home › Editing", "Mod+H",
     R"({"tab"?: "find|replace|goto" (default replace)})", Always, kNoEdits},
    {"edit.replaceAll", "Replace All", "Home › Editing › Replace", "",
     R"({"text": string, "with": string (^p ^t ^& ^c …; \\1 with wildcards), …options of )"
     "edit.find}", Always, kEdits},
    {"edit.goto", "Go To", "Home › Editing › Find", "Mod+Alt+G / F5",
     R"({"page"?: n, "pageBy"?: int (pages forward, negative back, from the caret's page), )"
     R"("bookmark"?: string (selects its text), "paragraph"?: n}; none opens Find and Replace )"
     "on its Go To tab", Always, kNoEdits},
    {"edit.goBack", "Go Back", "Navigation", "Shift+F5 / Mod+Alt+Z", "{}", Always, kNoEdits},
    {"edit.formatPainter", "Format Painter", "Home › Clipboard", "",
     R"({"sticky"?: bool})", Always, kNoEdits},
    {"edit.copyFormat", "Copy Formatting", "Home › Clipboard", "Mod+Shift+C",
     "{}", Always, kNoEdits},
    {"edit.pasteFormat", "Paste Formatting", "Home › Clipboard", "Mod+Shift+V",
     "{}", Always, kEdits},
};

// Written into the registry builder itself.
inline constexpr CommandInfo kPasteSpecialSpecs[] = {
    {"edit.pasteSpecial", "Paste Special", "Home › Clipboard › Paste", "Mod+Alt+V",
     R"({"as"?: "formatted"|"rtf"|"html"|"picture"|"text", "text"?: string, "html"?: string, )"
     R"("rtf"?: string, "picture"?: base64})", Always, kEdits},
};

// Written into the registry builder itself.
inline constexpr CommandInfo kAgentMarkdownSpecs[] = {
    {"document.markdown", "Document as Markdown", "Agents", "",
     R"({"selection"?: bool (the selection only; default the whole document), "maxChars"?: )"
     R"(number} → {"markdown": string, "chars": number, "truncated": bool})", Always, kNoEdits},
    {"edit.insertMarkdown", "Insert Markdown", "Agents", "",
     R"({"markdown": string, "mode"?: "replace" (the selection, default) | "after" (new )"
     R"(paragraphs after the selection's last paragraph) | "before" (before its first), )"
     R"("trackAs"?: string (insert as a tracked change by this author)} → {"start": Pos, )"
     R"("end": Pos})", Always, kEdits},
};

}  // namespace inkwright::engine::catalogue
