// An MCP client on the official SDK that drives `quillet-cli mcp` over stdio
// and checks each answer. Run through run.sh.
import { Client } from "@modelcontextprotocol/sdk/client/index.js";
import { StdioClientTransport } from "@modelcontextprotocol/sdk/client/stdio.js";
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";

const [cli, corpus] = process.argv.slice(2);
const docx = path.join(corpus, "docx", "pandoc__sdt_elements.docx");
const work = fs.mkdtempSync(path.join(os.tmpdir(), "quillet-mcp-client-"));

const transport = new StdioClientTransport({ command: cli, args: ["mcp"], stderr: "inherit" });
const client = new Client({ name: "quillet-test-client", version: "1.0.0" });
let failures = 0;

async function step(name, body) {
  try {
    await body();
    console.log(`ok   ${name}`);
  } catch (error) {
    failures += 1;
    console.log(`FAIL ${name}: ${error.message}`);
  }
}

const text = (result) => result.content.filter((c) => c.type === "text").map((c) => c.text).join("");
const call = (name, args = {}) => client.callTool({ name, arguments: args });
const ok = async (name, args) => {
  const result = await call(name, args);
  assert.equal(result.isError, false, `${name}: ${text(result)}`);
  return result;
};

await client.connect(transport);
try {
  await step("initialize names the server", async () => {
    const info = client.getServerVersion();
    assert.equal(info.name, "quillet");
    assert.equal(info.title, "Quillet AI");
    assert.match(client.getInstructions(), /Backend: headless session \(no window\)/);
  });
  await step("tools/list gives the sixteen tools", async () => {
    const { tools } = await client.listTools();
    assert.equal(tools.length, 16);
    assert.deepEqual(tools.slice(0, 3).map((t) => t.name), ["list_commands", "execute", "batch"]);
    assert.equal(tools.find((t) => t.name === "get_text").annotations.readOnlyHint, true);
  });
  await step("resources/list gives the two resources", async () => {
    const { resources } = await client.listResources();
    assert.deepEqual(resources.map((r) => r.uri), ["quillet://document", "quillet://commands"]);
  });
  await step("the commands resource lists the registry", async () => {
    const { contents } = await client.readResource({ uri: "quillet://commands" });
    const listing = JSON.parse(contents[0].text);
    assert.equal(listing.length, 646);
    assert.ok(listing.some((c) => c.id === "format.bold"));
  });
  await step("list_commands filters", async () => {
    const commands = JSON.parse(text(await ok("list_commands", { query: "BOLD" })));
    assert.ok(commands.some((c) => c.id === "format.bold"));
    assert.ok(commands.every((c) => /bold/i.test(c.id + c.label + c.location)));
  });
  await step("open a corpus DOCX", async () => {
    const opened = JSON.parse(text(await ok("open_document", { path: docx })));
    assert.equal(opened.path, docx);
    assert.ok(opened.paragraphs > 0);
  });
  // The engine answers these two from its own commands; while they are not
  // built the answer is the engine's error, passed on unchanged.
  for (const tool of ["get_text", "inspect_document"]) {
    await step(`${tool} answers from the engine`, async () => {
      const result = await call(tool);
      if (result.isError) assert.equal(text(result), "not implemented yet");
      else assert.ok(text(result).length > 0);
    });
  }
  await step("read the text through a plain-text save", async () => {
    const out = path.join(work, "before.txt");
    await ok("save_document", { path: out });
    assert.match(fs.readFileSync(out, "utf8"), /col1 content/);
  });
  await step("edit: type, select, bold, batch", async () => {
    await ok("new_document", { template: "blank" });
    await ok("type_text", { text: "Hello\nWorld", paragraphs: true });
    const selection = JSON.parse(text(await ok("select_text", { text: "World" })));
    assert.equal(selection.focus.off - selection.anchor.off, 5);
    await ok("execute", { command: "format.bold" });
    // Typing replaces the bold selection, and the new text keeps its bold.
    const records = JSON.parse(text(await ok("batch", { commands: [{ command: "text.insert", params: { text: "Earth" } }] })));
    assert.equal(records[0].ok, true);
    const failed = await call("batch", { commands: [{ command: "no.such" }, { command: "format.bold" }] });
    assert.equal(failed.isError, true);
    assert.equal(JSON.parse(text(failed)).length, 1);
  });
  await step("render_page says rendering is not available", async () => {
    const result = await call("render_page", { page: 1 });
    assert.equal(result.isError, true);
    assert.equal(text(result), "this build can't render pages");
  });
  await step("desktop-only tools need the app", async () => {
    const result = await call("screenshot");
    assert.equal(result.isError, true);
    assert.match(text(result), /needs the desktop app/);
  });
  await step("unknown tool is a tool error", async () => {
    const result = await call("RENDER_PAGE");
    assert.equal(result.isError, true);
    assert.equal(text(result), "unknown tool `RENDER_PAGE`");
  });
  await step("save as DOCX and JSON, and read them back", async () => {
    const asDocx = path.join(work, "out.docx");
    const asJson = path.join(work, "out.json");
    await ok("save_document", { path: asDocx });
    await ok("save_document", { path: asJson });
    assert.equal(fs.readFileSync(asDocx).subarray(0, 2).toString(), "PK");
    const saved = JSON.parse(fs.readFileSync(asJson, "utf8"));
    const earth = saved.body.find((block) => block.text === "Earth");
    assert.ok(earth, "the JSON holds the typed paragraph");
    assert.equal(earth.runs[0].props.bold, true);
    await ok("open_document", { path: asDocx });
    const txt = path.join(work, "after.txt");
    await ok("save_document", { path: txt });
    assert.match(fs.readFileSync(txt, "utf8"), /^Hello\r?\nEarth/);
  });
} finally {
  await client.close();
  fs.rmSync(work, { recursive: true, force: true });
}
if (failures > 0) {
  console.log(`${failures} step(s) failed`);
  process.exit(1);
}
console.log("all steps passed");
