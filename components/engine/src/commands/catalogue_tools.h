// Command records of the tools, template, protection, read-aloud and content-control commands,
// each list in its registry order. Included only by catalogue.cpp.
#pragma once

#include "commands/catalogue_entry.h"

namespace inkwright::engine::catalogue {

// tools_command_specs
inline constexpr CommandInfo kToolsCommandSpecs[] = {
    {"edit.repeat", "Repeat", "Quick Access Toolbar", "F4", "{}", Always, kNoEdits},
    {"tools.recordMacro", "Record Macro", "View › Macros", "",
     R"({"name"?: string} (call again to stop))", Always, kNoEdits},
    {"tools.macros", "Macros", "View › Macros", "Alt+F8",
     R"({"run"?: name, "define"?: {"name": string, "steps": [{"command", "params"}]}, )"
     R"("delete"?: name})", Always, kNoEdits},
    {"tools.autocorrect", "AutoCorrect Options", "File › Options › Proofing", "",
     R"({"enabled"?: bool (all of AutoCorrect), )"
     R"("replaceText"|"twoInitialCaps"|"capSentences"|"capCells"|"capDays"|"capsLock"|"smartQu)"
     R"(otes"|"fractions"|"ordinals"|"dashes"|"links"|"bullets"|"numbering"|"borderLines"?: )"
     R"(bool, "autoAddFirstLetter"|"autoAddInitialCaps"?: bool (Automatically add words to )"
     R"(the exception lists when an automatic capital is undone; default true), "add"?: )"
     R"({"from": string, "to": string} (adds or replaces an entry), "delete"?: string (an )"
     R"(entry's "from", built in or added), "addException"?: string, "deleteException"?: )"
     R"(string, "addInitialCapsException"?: string (keeps TWo INitial CApitals, like "IDs"), )"
     R"("deleteInitialCapsException"?: string} → options, entries and exceptions)",
     Always, kNoEdits},
    {"tools.customizeKeyboard", "Customize Keyboard", "File › Options", "",
     R"({"command"?: id (its keys), "key"?: "Mod+Shift+K" (the command it runs), "assign"?: )"
     R"({"command": id, "key": string}, "remove"?: {"command": id, "key": string}, "reset"?: )"
     "true (built-in keys only)} → {custom: {assigned: {key: id}, removed: [key]}, …}; no "
     "params opens the dialog", Always, kNoEdits},
    {"tools.customizeRibbon", "Customize Ribbon", "File › Options", "",
     R"({"hide"?: tab, "show"?: tab, "newTab"?: {"name"?, "after"?: tab}, "newGroup"?: )"
     R"({"tab", "name"?}, "add"?: {"tab", "group", "command", "after"?: id}, "remove"?: )"
     R"({"tab", "group"?, "command"?}, "rename"?: {"tab", "group"?, "to"}, "move"?: {"tab", )"
     R"("group"?, "command"?, "by": int}, "qatAdd"?: id, "qatRemove"?: id, "qatMove"?: )"
     R"({"command", "by": int}, "reset"?: true | "ribbon" | "qat", "layout"?: object} → )"
     "{tabs: [{name, custom?, hidden?, groups?: [{name, commands}]}], qat: [id]}; only "
     "custom tabs and groups can be renamed or removed (built-in tabs can be hidden and "
     "moved); no params opens the dialog", Always, kNoEdits},
    {"tools.search", "Search", "Title Bar", "Alt+Q",
     R"({"query"?: string} → {matches: [{id, label, location, shortcut}]} (every word of the )"
     "query in the label, location or id; at most 50); no query opens the Search box",
     Always, kNoEdits},
    {"review.compare", "Compare", "Review › Compare", "",
     R"({"path"?: string (revised document), "text"?: string (revised text), "original"?: )"
     R"(string (original document; default: this one), "author"?: string (label changes )"
     R"(with), "caseChanges"?: bool, "whiteSpace"?: bool, "formatting"?: bool (default true: )"
     R"(differences count), "level"?: "word|character", "showIn"?: "original|revised|new" )"
     "(revised/new: an untitled document), "
     R"("moves"|"comments"|"tables"|"headersFooters"|"footnotes"|"textBoxes"|"fields"?: bool )"
     "(accepted; not honoured yet except tables, always compared)}", Always, kEdits},
    {"review.combine", "Combine", "Review › Compare", "",
     R"({"path"?: string (revised document), "text"?: string (revised text), "original"?: )"
     R"(string (original document; default: this one), "author"?: string (label changes )"
     R"(with), "caseChanges"?: bool, "whiteSpace"?: bool, "formatting"?: bool (default true: )"
     R"(differences count), "level"?: "word|character", "showIn"?: "original|revised|new" )"
     "(revised/new: an untitled document), "
     R"("moves"|"comments"|"tables"|"headersFooters"|"footnotes"|"textBoxes"|"fields"?: bool )"
     "(accepted; not honoured yet except tables, always compared)}", Always, kEdits},
    {"file.accessibility", "Check Accessibility", "Review › Accessibility", "",
     "{}", Always, kNoEdits},
    {"file.inspect", "Inspect Document", "File › Info", "",
     R"({"remove"?: ["comments", "revisions", "properties", "hidden", "headers"]} → {found: )"
     "{comments, revisions, properties, hiddenText, hiddenCount, hidden: [{story: "
     R"("body|header|footer|footnote|endnote|comment|textBox", part?, text}] (at most 1000), )"
     R"(truncated, unsupported: [{story, object: "table|opaque", ..}] (hidden text not )"
     "inspected: table styles, verbatim objects), headers}, removed, residual: [..] (hidden "
     "text a removal couldn't reach), removedNotes: [{kind, part, text}] (notes whose "
     "hidden reference was removed)}; whole hidden paragraphs go with their marks; the "
     "removals are refused while the document tracks changes", Always, kEdits},
    {"file.protect", "Protect Document", "File › Info", "",
     R"({"mode": "none|readOnly|comments|trackedChanges"} (starting enforcement; "none" )"
     R"(doesn't stop a protected document — use review.restrict {"stop": true}))", Always, kEdits},
    {"file.versions", "Version History", "File › Info", "",
     R"({"save"?: label, "restore"?: index})", Always, kNoEdits},
    {"file.recover", "Recover Unsaved Documents", "File › Info", "",
     R"({"restore"?: recoveryId, "discard"?: recoveryId, "refresh"?: true}; desktop only; )"
     "returns {enabled,busy,documents,error}; restore loads asynchronously without a file "
     "path", Always, kNoEdits},
    {"file.newFromTemplate", "New from Template", "File › New", "",
     R"({"path": string} → a new, untitled document from the template, attached to it)",
     Always, kNoEdits},
    {"file.saveTemplate", "Save as Template", "File › Save As", "",
     R"({"path": string})", Always, kNoEdits},
    {"file.autosave", "AutoSave", "Quick Access Toolbar", "", "{}", Always, kNoEdits},
    {"file.compatibility", "Check Compatibility", "File › Info", "", "{}", Always, kNoEdits},
    {"file.share", "Share", "File", "", "{}", Always, kNoEdits},
    {"insert.quickParts", "Quick Parts", "Insert › Text", "",
     R"({"save"?: name (from the selection), "in"?: "document" (save into the document's own )"
     R"(building blocks, kept in its file; else this session's), "insert"?: name, "delete"?: )"
     R"(name} → {"parts": names (this session's, then the document's Quick Parts), )"
     R"("document": the document's Quick Parts})", Always, kEdits},
    {"insert.autoText", "AutoText", "Insert › Text › Quick Parts", "Alt+F3",
     R"({"save"?: name, "in"?: "document", "insert"?: name, "delete"?: name} → {"parts": )"
     R"(names, "document": the document's AutoText})", Always, kEdits},
    {"insert.docProperty", "Document Property", "Insert › Text › Quick Parts", "",
     R"({"name": "Title|Author|Subject|Keywords|Comments|Category"})", Always, kEdits},
    {"insert.signatureLine", "Signature Line", "Insert › Text", "",
     R"({"signer"?: string, "title"?: string})", Always, kEdits},
    {"insert.object", "Object", "Insert › Text", "", R"({"path": string})", Always, kEdits},
    {"insert.spreadsheet", "Spreadsheet Table", "Insert › Tables", "",
     R"({"csv"?: string})", Always, kEdits},
    {"layout.linkToPrevious", "Link to Previous", "Header & Footer › Navigation", "Alt+Shift+R",
     R"({"footer"?: bool})", Always, kEdits},
    {"hf.next", "Next Section", "Header & Footer › Navigation", "", "{}", Always, kNoEdits},
    {"hf.previous", "Previous Section", "Header & Footer › Navigation", "", "{}", Always, kNoEdits},
    {"hf.position", "Header/Footer Position", "Header & Footer › Position", "",
     R"({"header"?: pt, "footer"?: pt})", Always, kEdits},
    {"table.cellMargins", "Cell Margins", "Table Layout › Alignment", "",
     R"({"top"?, "left"?, "bottom"?, "right"? (pt)})", Always, kEdits},
    {"table.borderPainter", "Border Painter", "Table Design › Borders", "", "{}", Always, kEdits},
    {"para.setNumberingValue", "Set Numbering Value", "Home › Paragraph › Numbering", "",
     R"({"value": n})", Always, kEdits},
    {"para.defineBullet", "Define New Bullet", "Home › Paragraph › Bullets", "",
     R"({"char": string})", Always, kEdits},
    {"para.defineNumber", "Define New Number Format", "Home › Paragraph › Numbering", "",
     R"({"format": "decimal|upperRoman|lowerLetter…", "text"?: "%1.", "start"?: n})",
     Always, kEdits},
    {"review.language", "Language", "Review › Language", "",
     R"({"lang"?: "en-US|en-GB|pl-PL|fr-FR|…" (BCP 47; default en-US), "noProof"?: bool, )"
     R"("detect"?: bool (detect language automatically, a preference), "default"?: bool (also )"
     "the document's default and the saved language for future blank documents)}", Always, kEdits},
    {"review.showMarkup", "Show Markup", "Review › Tracking", "", "{}", Always, kNoEdits},
    {"review.editor", "Editor", "Home › Editor", "", "{}", Always, kNoEdits},
    {"select.similar", "Select Text with Similar Formatting", "Home › Editing › Select", "",
     "{}", Always, kNoEdits},
    {"select.extend", "Extend Selection", "Editing › Selection", "F8", "{}", Always, kNoEdits},
    {"design.effects", "Effects", "Design › Document Formatting", "", "{}", Always, kEdits},
    {"view.immersive", "Immersive Reader", "View › Immersive", "", "{}", Always, kNoEdits},
    {"view.vertical", "Vertical", "View › Page Movement", "", "{}", Always, kNoEdits},
    {"view.sideToSide", "Side to Side", "View › Page Movement", "", "{}", Always, kNoEdits},
};

// templates_command_specs
inline constexpr CommandInfo kTemplatesCommandSpecs[] = {
    {"tools.templates", "Templates and Add-ins", "View › Templates", "",
     R"({} → {"template": path|null, "linkStyles": bool} (from the ribbon, the app shows the )"
     "dialog)", Always, kNoEdits},
    {"tools.attachTemplate", "Attach Template", "View › Templates › Templates and Add-ins", "",
     R"({"path": string, "linkStyles"?: bool, "update"?: bool (update the styles from it )"
     R"(now), "data"?: base64 (the template's bytes, for "update")})", Always, kEdits},
    {"tools.detachTemplate", "Detach Template", "View › Templates › Templates and Add-ins", "",
     "{}", Always, kEdits},
    {"tools.linkStyles", "Automatically Update Document Styles", "View › Templates › Templates and Add-ins", "",
     R"({"value"?: bool (default: toggle)})", Always, kEdits},
    {"tools.updateStyles", "Update Styles from Template", "View › Templates › Templates and Add-ins", "",
     R"({"path"?: string (default: the attached template), "data"?: base64 (the file's bytes; )"
     R"(`path` then only names it)} → {"added", "replaced"})", Always, kEdits},
    {"styles.organizer", "Organizer", "View › Templates › Organizer", "",
     R"({"path"?: string, "data"?: base64} → {"document": [style], "file"?: {"path", )"
     R"("styles": [style]}})", Always, kNoEdits},
    {"styles.copyFrom", "Copy Styles", "View › Templates › Organizer", "",
     R"({"path": string, "data"?: base64, "styles": [name or id]} → {"added", "replaced", )"
     R"("skipped"})", Always, kEdits},
    {"styles.rename", "Rename Style", "View › Templates › Organizer", "",
     R"({"style": string (name or id; custom styles only), "name": string})", Always, kEdits},
};

// Written into the registry builder itself.
inline constexpr CommandInfo kUserTemplateSpecs[] = {
    {"file.listTemplates", "Personal Templates", "File › New", "",
     R"({"dir"?: string (the user templates folder; default: the one saved in File › )"
     R"(Options)} → {"dir", "templates": [{"label" (the file name without its extension), )"
     R"("title": string|null (dc:title), "path", "category" ("" at the top level, else the )"
     R"(subfolder's name), "modified": ISO-8601|null}] (.dotx and .dotm, at most 500, by )"
     R"(category then label), "truncated": bool}; a network folder is refused)", Always, kNoEdits},
};

// Written into the registry builder itself.
inline constexpr CommandInfo kProtectSpecs[] = {
    {"review.restrict", "Restrict Editing", "Review › Protect", "",
     R"({"mode"?: "none|readOnly|comments|trackedChanges|forms" (start enforcing; "none" )"
     R"(stops), "formatting"?: bool (limit formatting to unlocked styles), "lockedStyles"?: )"
     "[style id or name] (the styles that can't be applied; every other style is unlocked), "
     R"("password"?: string (set when enforcing; required to stop a password-protected )"
     R"(document), "stop"?: bool, "exception"?: "add" (the selection stays editable for )"
     R"(everyone) | "remove" (exceptions touching the selection) | "removeAll"} → state)",
     Always, kEdits},
};

// read_aloud_command_specs
inline constexpr CommandInfo kReadAloudCommandSpecs[] = {
    {"review.readAloud", "Read Aloud", "Review › Speech", "Mod+Alt+Space",
     R"({"skipCitations"?: bool})", Always, kNoEdits},
    {"readAloud.playPause", "Play/Pause", "Review › Speech", "", "{}", Always, kNoEdits},
    {"readAloud.next", "Next Sentence", "Review › Speech", "", "{}", Always, kNoEdits},
    {"readAloud.previous", "Previous Sentence", "Review › Speech", "", "{}", Always, kNoEdits},
    {"readAloud.stop", "Stop Reading", "Review › Speech", "", "{}", Always, kNoEdits},
    {"readAloud.speed", "Reading Speed", "Review › Speech", "",
     R"({"value": number (0.5…3, 1 = normal)})", Always, kNoEdits},
    {"readAloud.skipCitations", "Skip Citations and Bibliography", "Review › Speech", "",
     R"({"value"?: bool})", Always, kNoEdits},
    {"readAloud.status", "Read Aloud Status", "Review › Speech", "", "{}", Always, kNoEdits},
    {"caret.pastCitation", "Move Past Citation", "Zotero › Citations", "", "{}", Always, kNoEdits},
};

// controls_command_specs
inline constexpr CommandInfo kControlsCommandSpecs[] = {
    {"developer.richText", "Rich Text Content Control", "Developer › Controls", "",
     R"({"title"?: string, "tag"?: string})", Always, kEdits},
    {"developer.plainText", "Plain Text Content Control", "Developer › Controls", "",
     R"({"title"?: string, "tag"?: string})", Always, kEdits},
    {"developer.picture", "Picture Content Control", "Developer › Controls", "",
     R"({"title"?: string, "tag"?: string})", Always, kEdits},
    {"developer.buildingBlock", "Building Block Gallery Content Control", "Developer › Controls", "",
     R"({"title"?: string, "tag"?: string})", Always, kEdits},
    {"developer.checkBox", "Check Box Content Control", "Developer › Controls", "",
     R"({"title"?: string, "tag"?: string, "checked"?: bool})", Always, kEdits},
    {"developer.comboBox", "Combo Box Content Control", "Developer › Controls", "",
     R"({"title"?: string, "tag"?: string, "items"?: [string | {"display": string, "value"?: )"
     "string}]}", Always, kEdits},
    {"developer.dropDown", "Drop-Down List Content Control", "Developer › Controls", "",
     R"({"title"?: string, "tag"?: string, "items"?: [string | {"display": string, "value"?: )"
     "string}]}", Always, kEdits},
    {"developer.datePicker", "Date Picker Content Control", "Developer › Controls", "",
     R"({"title"?: string, "tag"?: string, "format"?: "M/d/yyyy", "date"?: "YYYY-MM-DD"})",
     Always, kEdits},
    {"developer.repeatingSection", "Repeating Section Content Control", "Developer › Controls", "",
     R"({"title"?: string, "tag"?: string})", Always, kEdits},
    {"developer.designMode", "Design Mode", "Developer › Controls", "",
     R"({"value"?: bool})", Always, kNoEdits},
    {"developer.properties", "Properties", "Developer › Controls", "",
     R"({"control"?: tag or title, "title"?: string, "tag"?: string, "lockDelete"?: bool, )"
     R"("lockEdit"?: bool, "temporary"?: bool, "multiLine"?: bool, "placeholder"?: string, )"
     R"("items"?: [string | {"display", "value"}], "format"?: "M/d/yyyy", "checkedSymbol"?: )"
     R"(char, "uncheckedSymbol"?: char})", Always, kEdits},
    {"developer.control", "Content Control at Selection", "Developer › Controls", "",
     R"({"control"?: tag or title, "at"?: pos})", Always, kNoEdits},
    {"developer.toggleCheckBox", "Toggle Check Box", "Developer › Controls", "",
     R"({"control"?: tag or title, "at"?: pos, "value"?: bool})", Always, kEdits},
    {"developer.chooseItem", "Choose List Item", "Developer › Controls", "",
     R"({"control"?: tag or title, "at"?: pos, "index"?: number, "value"?: string, "text"?: )"
     "string}", Always, kEdits},
    {"developer.setDate", "Set Date", "Developer › Controls", "",
     R"({"control"?: tag or title, "at"?: pos, "date": "YYYY-MM-DD"})", Always, kEdits},
    {"developer.removeControl", "Remove Content Control", "Developer › Controls", "",
     R"({"control"?: tag or title, "at"?: pos})", Always, kEdits},
};

}  // namespace inkwright::engine::catalogue
