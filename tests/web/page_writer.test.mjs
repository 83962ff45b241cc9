// The site's page as the build writes it (src/web/write_page.py), without a browser: the
// program's code comes back byte for byte from the string the page holds, in strict and
// in sloppy code, whatever its bytes; nothing in the string is changed by an HTML parser or
// ends the script early; a style or script that would end early stops the build.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { test } from "node:test";
import { fileURLToPath } from "node:url";
import vm from "node:vm";

const writer = path.resolve(path.dirname(fileURLToPath(import.meta.url)),
                            "../../src/web/write_page.py");
const kBefore = '<script id="program-code">take("';
const kAfter = '")</script>';

// The page written from these parts, or the writer's complaint.
function writePage({ style = "", script = "", code }) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "trebolix-page-"));
  try {
    const file = (name, content) => {
      fs.writeFileSync(path.join(dir, name), content);
      return path.join(dir, name);
    };
    const args = [writer, file("index.html", `<style>@PAGE_STYLE@</style><script>@PAGE_SCRIPT@` +
                                             `</script>${kBefore}@PROGRAM_CODE@${kAfter}`),
                  file("style.css", style), file("trebolix.js", script),
                  file("trebolix.wasm", code), path.join(dir, "out.html")];
    const run = spawnSync("python3", args, { encoding: "utf-8" });
    if (run.status !== 0) {
      return { failed: run.stderr || run.error?.message };
    }
    return { page: fs.readFileSync(path.join(dir, "out.html"), "utf-8") };
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// Every byte value, then those whose escapes depend on what follows: NUL before each
// digit, before the other escaped bytes and last; the ends of a script and of a comment.
const kEveryByte = Buffer.concat([
  Buffer.from(Array.from({ length: 256 }, (_, byte) => byte)),
  ...[..."0123456789"].map((digit) => Buffer.from([0, digit.charCodeAt(0)])),
  Buffer.from([0, 0, 0x0a, 0, 0x0d, 0, 0x22, 0, 0x5c, 0, 0x3c, 0, 0x41]),
  Buffer.from("</script><!--</SCRIPT>\\0\\x00", "latin1"),
  Buffer.from([0]),
]);

test("the program's code comes back byte for byte from the page's string", () => {
  const { page, failed } = writePage({ code: kEveryByte });
  assert.equal(failed, undefined);
  assert.ok(page.startsWith("<style></style><script></script>" + kBefore) && page.endsWith(kAfter));
  const literal = page.slice(page.indexOf(kBefore) + kBefore.length, -kAfter.length);
  // The HTML parser replaces NUL and carriage returns and ends the script at "</script".
  assert.doesNotMatch(literal, /[\0\r]|<\/script|<!--/i);
  for (const mode of ["", '"use strict";']) {
    const text = vm.runInNewContext(`${mode}"${literal}"`);
    assert.deepEqual(Buffer.from(text, "latin1"), kEveryByte, `read back in "${mode}" code`);
    assert.equal(text.length, kEveryByte.length, "a character more or less than the bytes");
  }
});

test("each escaped byte takes as few characters as JavaScript allows", () => {
  // NUL, the code's most common byte, takes two but before a digit.
  const { page } = writePage({ code: Buffer.from([0, 0x41, 0, 0x31, 0x0a, 0x0d, 0x22, 0x5c, 0x3c, 0]) });
  assert.equal(page.slice(page.indexOf(kBefore) + kBefore.length, -kAfter.length),
               String.raw`\0A\x001\n\r\"\\\x3c\0`);
});

test("a style or script that would end early in the page stops the build", () => {
  for (const [parts, complaint] of [
    [{ style: "p{}</STYLE><p>" }, /holds '<\/style'/],
    [{ style: "/*<!--*/" }, /holds '<!--'/],
    [{ script: "let s='</script>';" }, /holds '<\/script'/],
    [{ script: "if (a<!--b) {}" }, /holds '<!--'/],
  ]) {
    const { failed } = writePage({ ...parts, code: Buffer.from("code") });
    assert.match(failed ?? "", complaint, JSON.stringify(parts));
  }
});
