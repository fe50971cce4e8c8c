import { readFileSync } from "node:fs";
import { resolve } from "node:path";
import { describe, expect, it } from "vitest";
import { FakeNetwork, Writer } from "../../tests/support/collabFakes";
import { generateFeatureScript } from "../../tests/support/featureScript";
import { uppercaseElements } from "../editor/capitals/trueCapitals";
import { scriptToEditorDoc } from "../editor/convert/toEditor";
import { screenplaySchema } from "../editor/schema";
import { createEmptyDocument, newElement, type BrevaneDocument } from "../model/document";
import { compactDocJSON, openedEditorDoc, welcomeDocField } from "./welcomeDoc";

const fixture = (path: string) =>
  JSON.parse(
    readFileSync(
      resolve(import.meta.dirname, "../../../../../tests/fixtures/shared", path),
      "utf8",
    ),
  ) as BrevaneDocument;

/** Scene headings, cues and speech in scripts other than Latin, with a style and a note. */
function nonLatin(): BrevaneDocument {
  const document = createEmptyDocument("Дождь");
  const speech = newElement("dialogue", "雨が降っている。مرحبا بالعالم");
  speech.styles = [{ style: "bold", from: 0, to: 3 }];
  document.project.elements = [
    newElement("scene_heading", "ИНТ. КВАРТИРА – НОЧЬ"),
    newElement("character", "ΑΝΝΑ"),
    speech,
    newElement("action", "Она ждёт у окна 🌧."),
  ];
  document.project.notes = [
    {
      id: "n1",
      text: "ノート",
      color: "blue",
      anchor: {
        from: { element_id: speech.id, offset: 0 },
        to: { element_id: speech.id, offset: 2 },
      },
    },
  ];
  return document;
}

const feature = generateFeatureScript() as BrevaneDocument;
const documents: [string, () => BrevaneDocument][] = [
  ["the feature script", () => structuredClone(feature)],
  ["every element kind", () => fixture("text/fountain-features.brevane")],
  ["pictures", () => fixture("pagination/corpus/pictures.brevane")],
  ["dual dialogue", () => fixture("pagination/corpus/dual-dialogue.brevane")],
  ["page locks", () => fixture("pagination/corpus/page-locks-letters.brevane")],
  ["text in other scripts", nonLatin],
];

describe("the welcome's editor document", () => {
  it.each(documents)("of %s reads back whole from its compact form", (_, make) => {
    const doc = openedEditorDoc(make());
    const compact = compactDocJSON(doc);
    expect(screenplaySchema.nodeFromJSON(compact).eq(doc)).toBe(true);
    expect(JSON.stringify(compact).length).toBeLessThan(JSON.stringify(doc.toJSON()).length);
  });

  it.each(documents)("of %s is left out when the guest builds it", (_, make) => {
    const document = make();
    const doc = openedEditorDoc(document);
    expect(welcomeDocField(doc, document, true)).toEqual({});
    expect(welcomeDocField(doc, document, false)).toEqual({ doc: compactDocJSON(doc) });
    // An editor document that opening the document would not build travels in the welcome.
    const other = scriptToEditorDoc({ elements: [newElement("action", "Elsewhere.")] });
    expect(welcomeDocField(other, document, true)).toEqual({ doc: compactDocJSON(other) });
  });
});

describe("a guest joining the feature script", () => {
  const shared = (writer: Writer) => {
    const { elements: _e, ...rest } = writer.document.project;
    return { ...writer.document, project: rest };
  };

  it("holds the host's document after joining and after everyone types", async () => {
    const net = new FakeNetwork();
    // As the App holds a script it opened: in its true capitals.
    const host = new Writer(net, uppercaseElements(structuredClone(feature)), "Host");
    host.session.start();
    await net.settle();
    const code = host.session.getSnapshot().code!;
    const join = async (name: string) => {
      const guest = new Writer(net, createEmptyDocument(), name);
      guest.session.join(code);
      await net.settle();
      host.session.allow(host.session.getSnapshot().requests[0]!.id);
      await net.settle();
      expect(guest.phase).toBe("guest");
      return guest;
    };
    const welcomes = () => net.sent.map((s) => s.message).filter((m) => m.type === "welcome");

    // Before any change the guest opens the host's document into the host's editor document.
    const first = await join("Ana");
    expect(welcomes()[0]).not.toHaveProperty("doc");
    expect(first.state.doc.eq(host.state.doc)).toBe(true);
    expect(shared(first)).toEqual(shared(host));

    // The host's editor is ahead of its document here (the fake App does not copy edits into
    // it): the next guest gets the editor document itself.
    host.type(" Rain.", 10);
    await net.settle();
    const second = await join("Bo");
    expect(welcomes()[1]).toHaveProperty("doc");
    for (const guest of [first, second]) expect(guest.state.doc.eq(host.state.doc)).toBe(true);

    const writers = [host, first, second];
    for (let i = 0; i < 30; i++) {
      writers[i % 3]!.type(["x", "ё", "雨"][i % 3]!, (i * 97) % host.state.doc.childCount);
      await net.settle();
    }
    for (const guest of [first, second]) {
      expect(guest.state.doc.eq(host.state.doc)).toBe(true);
      expect(shared(guest)).toEqual(shared(host));
    }
  });
});
