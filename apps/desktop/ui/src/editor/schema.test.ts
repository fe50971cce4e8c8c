import { DOMParser, DOMSerializer } from "prosemirror-model";
import { describe, expect, it } from "vitest";
import { normalizeHexColor, screenplaySchema } from "./schema";

const parser = DOMParser.fromSchema(screenplaySchema);
const serializer = DOMSerializer.fromSchema(screenplaySchema);

/** The marks of each text run parsed from pasted markup, as "text:mark,mark". */
function pasted(html: string): string[] {
  const dom = document.createElement("div");
  dom.innerHTML = html;
  const slice = parser.parseSlice(dom);
  const runs: string[] = [];
  slice.content.descendants((node) => {
    if (!node.isText) return true;
    const marks = node.marks.map((m) =>
      m.attrs.color ? `${m.type.name}=${m.attrs.color}` : m.type.name,
    );
    runs.push(`${node.text}:${marks.join(",")}`);
    return false;
  });
  return runs;
}

function rendered(html: string): HTMLElement {
  const dom = document.createElement("div");
  dom.innerHTML = html;
  const doc = parser.parse(dom);
  const out = document.createElement("div");
  out.append(serializer.serializeFragment(doc.content));
  return out;
}

describe("normalizeHexColor", () => {
  it.each([
    ["#AbCdEf", "#abcdef"],
    ["rgb(255, 0, 16)", "#ff0010"],
    ["rgba(300, 12, 255, 0.5)", "#ff0cff"],
    ["#abc", null],
    ["red", null],
    ["", null],
    [undefined, null],
  ])("%s gives %s", (value, expected) => {
    expect(normalizeHexColor(value)).toBe(expected);
  });
});

describe("pasting markup", () => {
  it.each([
    ["<b>a</b>", ["a:bold"]],
    ['<b style="font-weight: normal">a</b>', ["a:"]],
    [
      '<span style="font-weight: 600">a</span><span style="font-weight: 500">b</span>',
      ["a:bold", "b:"],
    ],
    ['<i>a</i><span style="font-style: italic">b</span>', ["ab:italic"]],
    [
      '<span style="text-decoration: underline">a</span><del>b</del>',
      ["a:underline", "b:strikethrough"],
    ],
    ['<span style="text-decoration-line: line-through">a</span>', ["a:strikethrough"]],
    ['<mark data-highlight="rgb(255, 241, 118)">a</mark>', ["a:highlight=#fff176"]],
    ['<mark data-highlight="yellow">a</mark>', ["a:"]],
    ['<span data-text-color="#C62828">a</span>', ["a:text_color=#c62828"]],
    [
      '<span class="tovik-note" data-note-id="n">a</span><span class="bv-tag" data-tag-item="t">b</span>' +
        '<span class="bv-revision" data-revision="1">c</span>',
      ["abc:"],
    ],
  ])("%s", (html, expected) => {
    expect(pasted(html)).toEqual(expected);
  });

  it("takes pasted elements with their id and a known type, else a fresh id and action", () => {
    const out = rendered(
      '<div data-screenplay-element="true" data-element-id="x1" data-element-type="dialogue">Hi</div>' +
        '<div data-screenplay-element="true" data-element-type="poem">Yo</div>',
    );
    const [first, second] = Array.from(out.children) as HTMLElement[];
    expect(first!.dataset).toMatchObject({ elementId: "x1", elementType: "dialogue" });
    expect(first!.className).toBe("screenplay-element screenplay-element--dialogue");
    expect(second!.dataset.elementType).toBe("action");
    expect(second!.dataset.elementId).toMatch(/^[0-9a-f-]{36}$/);
  });
});

describe("marks on the page", () => {
  it.each([
    [
      { color: "#aabbcc", resolved: true },
      'class="tovik-note is-resolved"',
      'style="--note-color: #aabbcc',
    ],
    [{ color: "teal" }, 'class="tovik-note"', 'data-note-color="teal"'],
    [{}, 'class="tovik-note"', 'data-note-color="yellow"'],
  ])("a note %j shows its colour", (attrs, klass, color) => {
    const mark = screenplaySchema.marks.tovik_note!.create({ id: "n", ...attrs });
    const text = screenplaySchema.text("a", [mark]);
    const out = document.createElement("div");
    out.append(
      serializer.serializeFragment(
        screenplaySchema.nodes.screenplay_element!.create({ id: "e" }, text).content,
      ),
    );
    expect(out.innerHTML).toContain(klass);
    expect(out.innerHTML).toContain(color);
    expect(out.innerHTML).toContain('data-note-id="n"');
  });
});

describe("colours from documents and co-writers", () => {
  function markup(markName: "highlight" | "text_color" | "tovik_note" | "revision", attrs: object) {
    const mark = screenplaySchema.marks[markName]!.create({ id: "n", ...attrs });
    const out = document.createElement("div");
    out.append(
      serializer.serializeFragment(
        screenplaySchema.nodes.screenplay_element!.create(
          { id: "e" },
          screenplaySchema.text("a", [mark]),
        ).content,
      ),
    );
    return out.querySelector("span, mark") as HTMLElement;
  }

  it.each([
    ["highlight", { color: "#c62828" }, "--highlight-color", "#c62828"],
    ["highlight", { color: "teal" }, "--highlight-color", "#"],
    ["text_color", { color: "#1565c0" }, "--text-color", "#1565c0"],
    ["revision", { set: 2 }, "--revision-color", "var(--bv-revision-2, currentColor)"],
  ] as const)("%s %j sets %s", (markName, attrs, property, value) => {
    expect(markup(markName, attrs).style.getPropertyValue(property)).toContain(value);
  });

  it.each([
    ["highlight", { color: "red; background: url(https://x.test/a)" }],
    ["text_color", { color: "#000; position: fixed" }],
    ["tovik_note", { color: "#000;}body{display:none" }],
    ["revision", { set: "1, red); background: url(x" }],
  ] as const)("%s %j never reaches the style", (markName, attrs) => {
    const dom = markup(markName, attrs);
    expect(dom.getAttribute("style") ?? "").not.toMatch(/url|fixed|display|background/);
  });
});
