import type { Page } from "playwright-core";
import { describe, expect, it } from "vitest";
import { generateFeatureScript } from "../support/featureScript";
import { buildEditorPage, openEditorDocument, type OpenedEditor } from "./editorPage";
import { useServedApp } from "./harness";

// Enter and Backspace on page 60 of the generated feature script, and of the same script twice
// over: the editor's DOM changes only where pages really moved (the gaps of pages whose breaks
// changed, the elements whose page-view attributes changed, the element split or joined), never
// for every element after the caret. A DOM change that follows an element's index or page would
// have the engine restyle and lay out the whole rest of the script after each Enter.

const app = useServedApp(buildEditorPage);

interface Envelope {
  project: { elements: { id: string }[] };
}

/** `document` with its elements twice over, the copies under new ids. */
function doubled(document: Envelope): Envelope {
  const { elements } = document.project;
  const copies = elements.map((element) => ({ ...element, id: `${element.id}-again` }));
  return { ...document, project: { ...document.project, elements: [...elements, ...copies] } };
}

async function openScript(document: unknown): Promise<OpenedEditor> {
  const opened = await openEditorDocument(app, document);
  await opened.page.locator(".bv-page-gap[data-page='60']").waitFor({ state: "attached" });
  return opened;
}

/** What one key changed: DOM mutation records, pages whose break moved, the editor's elements. */
interface KeyChange {
  records: number;
  movedPages: number;
  elements: number;
}

/**
 * Puts the caret at the end of the first dialogue after page 60's gap and installs `press`,
 * which counts what a key changes: the editor DOM's mutation records until the frame after the
 * key is painted, and the pages whose break (element id, line and offset) differs from before.
 */
function installCounter(page: Page): Promise<void> {
  return page.evaluate(() => {
    interface View {
      dom: HTMLElement;
      state: {
        doc: { child(i: number): { attrs: { id: string } } };
        plugins: { key: string; getState(state: unknown): unknown }[];
        tr: { setSelection(s: unknown): unknown };
        selection: { constructor: { near(pos: unknown): unknown } };
      };
      posAtDOM(node: Node, offset: number): number;
      dispatch(tr: unknown): void;
      focus(): void;
    }
    interface Break {
      elementIndex: number;
      lineIndex: number;
      offset: number;
    }
    const view = (window as unknown as { editorPage: { view: View } }).editorPage.view;
    const editor = view.dom;
    const breaksOf = () => {
      const { state } = view;
      const plugin = state.plugins.find((p) => p.key === "brevane-page-breaks$")!;
      const pages = plugin.getState(state) as { pagination: { breaks: Break[] } };
      return pages.pagination.breaks.map(
        (b) => `${state.doc.child(b.elementIndex).attrs.id} ${b.lineIndex} ${b.offset}`,
      );
    };
    const gap = editor.querySelector(".bv-page-gap[data-page='60']")!;
    let element = gap.nextElementSibling as HTMLElement;
    while (!element.classList.contains("screenplay-element--dialogue")) {
      element = element.nextElementSibling as HTMLElement;
    }
    const pos = view.posAtDOM(element, element.childNodes.length);
    const doc = view.state.doc as unknown as { resolve(pos: number): unknown };
    view.dispatch(
      view.state.tr.setSelection(view.state.selection.constructor.near(doc.resolve(pos))),
    );
    view.focus();
    const painted = () =>
      new Promise<void>((done) =>
        requestAnimationFrame(() => {
          const channel = new MessageChannel();
          channel.port1.onmessage = () => done();
          channel.port2.postMessage(null);
        }),
      );
    (window as unknown as { press: (key: string) => Promise<unknown> }).press = async (
      key: string,
    ) => {
      const before = breaksOf();
      let records = 0;
      const observer = new MutationObserver((list) => (records += list.length));
      observer.observe(editor, {
        subtree: true,
        childList: true,
        attributes: true,
        characterData: true,
      });
      const target = editor.ownerDocument.activeElement ?? editor;
      const init = { key, code: key, bubbles: true, cancelable: true };
      target.dispatchEvent(new KeyboardEvent("keydown", init));
      await painted();
      records += observer.takeRecords().length;
      observer.disconnect();
      const after = breaksOf();
      const movedPages = after.filter((b, k) => b !== before[k]).length;
      return { records, movedPages, elements: editor.childElementCount };
    };
  });
}

function press(page: Page, key: string): Promise<KeyChange> {
  return page.evaluate(
    (key) => (window as unknown as { press: (key: string) => Promise<KeyChange> }).press(key),
    key,
  );
}

describe("Enter and Backspace in a long script", () => {
  it("change the DOM of the pages that moved only, whatever the script's length", async () => {
    const feature = generateFeatureScript() as Envelope;
    const changes: Record<string, KeyChange>[] = [];
    for (const document of [feature, doubled(feature)]) {
      const { page, close } = await openScript(document);
      await installCounter(page);
      const enter = await press(page, "Enter");
      const backspace = await press(page, "Backspace");
      changes.push({ enter, backspace });
      console.log(
        `${document === feature ? "feature" : "doubled"}: ${JSON.stringify({ enter, backspace })}`,
      );
      await close();
    }
    for (const change of changes) {
      // Enter put an element in, Backspace took it out again.
      expect(change.enter!.elements).toBe(change.backspace!.elements + 1);
      for (const { records, movedPages, elements } of Object.values(change)) {
        // A moved page's gap is taken out and put in again, a few of its elements restyled.
        expect(records).toBeLessThanOrEqual(4 * movedPages + 40);
        expect(records).toBeLessThan(elements / 20);
      }
    }
    // The same key on the same page touches as much in the longer script: its later pages are
    // where they were.
    const [short, long] = changes;
    expect(long!.enter!.records).toBeLessThanOrEqual(short!.enter!.records + 20);
    expect(long!.backspace!.records).toBeLessThanOrEqual(short!.backspace!.records + 20);
  });
});
