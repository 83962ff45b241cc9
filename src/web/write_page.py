"""Writes the site's index.html: the page's template with its style, its script and the
program's code in it, so that the page is one response and the browser asks the server
for nothing more before the program starts.

The code goes into a JavaScript string, one character (U+0000..U+00FF) for each byte,
which page.js turns back into bytes. Most bytes stand for themselves, so the page
compresses almost as well as the code alone (base64 would add a third). The bytes that an
HTML parser or a string literal would change or end on are escaped, each as briefly as
JavaScript allows, since every character of the page is decoded and scanned before the
program starts: NUL (the code's most common byte) as \\0, or as \\x00 before a digit,
where \\0 would start an octal escape; line feed, carriage return, the double quote and
the backslash as \\n, \\r, \\" and \\\\; and "<" as \\x3c (no "</script" or "<!--" can
appear).

Usage: write_page.py TEMPLATE STYLE SCRIPT CODE OUTPUT
  TEMPLATE  index.html with @PAGE_STYLE@, @PAGE_SCRIPT@ and @PROGRAM_CODE@ in it
  STYLE     style.css
  SCRIPT    the page's script as the compiler wrote it (trebolix.js)
  CODE      the program's code (trebolix.wasm)
"""
import sys

ESCAPES = {0x0A: "\\n", 0x0D: "\\r", 0x22: '\\"', 0x5C: "\\\\", 0x3C: "\\x3c"}
DIGITS = range(ord("0"), ord("9") + 1)


def code_string(code: bytes) -> str:
    def escaped(at: int, byte: int) -> str:
        if byte == 0x00:
            return "\\x00" if at + 1 < len(code) and code[at + 1] in DIGITS else "\\0"
        return ESCAPES.get(byte, chr(byte))

    return "".join(escaped(at, byte) for at, byte in enumerate(code))


def checked_inline(text: str, what: str, closing: str) -> str:
    lowered = text.lower()
    for sequence in (closing, "<!--"):
        if sequence in lowered:
            sys.exit(f"write_page.py: {what} holds {sequence!r}, which would end it early in the page")
    return text


def main() -> None:
    if len(sys.argv) != 6:
        sys.exit(__doc__)
    template_path, style_path, script_path, code_path, output_path = sys.argv[1:]
    with open(template_path, encoding="utf-8") as file:
        page = file.read()
    with open(style_path, encoding="utf-8") as file:
        style = checked_inline(file.read(), style_path, "</style")
    with open(script_path, encoding="utf-8") as file:
        script = checked_inline(file.read(), script_path, "</script")
    with open(code_path, "rb") as file:
        code = code_string(file.read())
    for placeholder, text in (("@PAGE_STYLE@", style), ("@PAGE_SCRIPT@", script),
                              ("@PROGRAM_CODE@", code)):
        if page.count(placeholder) != 1:
            sys.exit(f"write_page.py: {template_path} must hold {placeholder} once")
        page = page.replace(placeholder, text)
    with open(output_path, "w", encoding="utf-8", newline="\n") as file:
        file.write(page)


if __name__ == "__main__":
    main()
