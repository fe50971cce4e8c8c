import type { EditorView } from "prosemirror-view";
import { afterEach, beforeAll, describe, expect, it } from "vitest";
import { imagesInUse } from "../convert/fromEditor";
import {
  fakeLayout,
  run,
  select,
  stateOf,
  typesAndTexts,
} from "../../../tests/support/editorTestState";
import { mountView } from "../../../tests/support/editorTestView";
import type { EmbeddedImage, ScreenplayElement } from "../../model/document";
import { pageBreaksPlugin } from "../pageView/pageBreaks";
import {
  bytesToBase64,
  imageDataUrl,
  initialPictureSize,
  reducedSize,
  resizedPictureSize,
} from "./importPicture";
import { insertPicture, removePicture, resizePicture } from "./pictureCommands";

const picture: EmbeddedImage = {
  id: "pic",
  media_type: "image/png",
  data: "iVBORw0KGgo=",
  pixel_width: 300,
  pixel_height: 300,
  name: "map.png",
};

describe("picture sizes", () => {
  it.each([
    [300, 300, 6, { width: 2, height: 2 }],
    [1500, 3000, 6, { width: 2, height: 4 }],
    [3000, 100, 6, { width: 6, height: 0.2 }],
    [90, 60, 1.5, { width: 1.5, height: 1 }],
    [3000, 1, 6, { width: 6, height: 0.01 }],
  ])("%i × %i px in a %s in column", (w, h, column, expected) => {
    expect(initialPictureSize(w, h, column)).toEqual(expected);
  });

  it.each([
    [0.2, 0.5, 6, { width: 0.5, height: 0.25 }],
    [7, 0.5, 6, { width: 6, height: 3 }],
    [3.333, 1, 6, { width: 3.33, height: 3.33 }],
  ])("resized to %s in at ratio %s", (width, ratio, column, expected) => {
    expect(resizedPictureSize(width, ratio, column)).toEqual(expected);
  });

  it("reduces the longest side to the limit, each side at least a pixel", () => {
    expect(reducedSize(3000, 1000, 2400)).toEqual([2400, 800]);
    expect(reducedSize(1200, 800, 2400)).toEqual([1200, 800]);
    expect(reducedSize(10000, 1, 2000)).toEqual([2000, 1]);
  });

  it("gives data addresses to PNG and JPEG pictures only", () => {
    expect(imageDataUrl(picture)).toBe("data:image/png;base64,iVBORw0KGgo=");
    expect(imageDataUrl({ ...picture, media_type: "image/jpeg" })).toMatch(/^data:image\/jpeg;/);
    expect(imageDataUrl({ ...picture, media_type: "image/svg+xml" })).toBeNull();
    expect(imageDataUrl({ ...picture, data: 'x" onerror="y' })).toBeNull();
    expect(bytesToBase64(new Uint8Array([0, 255, 16]))).toBe("AP8Q");
  });
});

describe("picture commands", () => {
  const size = { width: 2, height: 2 };

  it("shows the picture in an empty action, else adds a centred element after the caret", () => {
    const empty = select(stateOf([["action", ""]]), [0, 0]);
    const inAction = run(empty, insertPicture(picture, size))!;
    expect(inAction.doc.child(0).attrs.image).toEqual({ id: "pic", ...size });
    expect(inAction.doc.attrs.images).toEqual([picture]);

    const speech = select(stateOf([["dialogue", "Hi."]]), [0, 3]);
    const after = run(speech, insertPicture(picture, size))!;
    expect(typesAndTexts(after)).toEqual([
      ["dialogue", "Hi."],
      ["centered", ""],
    ]);
    expect(after.doc.child(1).attrs.image).toEqual({ id: "pic", ...size });
    expect(after.selection.$head.index(0)).toBe(1);
    const twice = run(after, insertPicture(picture, size))!;
    expect(twice.doc.attrs.images).toHaveLength(1);
  });

  it("resizes and removes; a removed picture leaves the reported list", () => {
    const shown = run(select(stateOf([["action", ""]]), [0, 0]), insertPicture(picture, size))!;
    expect(run(shown, resizePicture(0, size))!.doc).toBe(shown.doc);
    const resized = run(shown, resizePicture(0, { width: 3, height: 3 }))!;
    expect(resized.doc.child(0).attrs.image).toEqual({ id: "pic", width: 3, height: 3 });
    expect(imagesInUse(resized.doc)).toHaveLength(1);
    const removed = run(resized, removePicture)!;
    expect(removed.doc.child(0).attrs.image).toBeNull();
    expect(imagesInUse(removed.doc)).toEqual([]);
    expect(run(removed, removePicture)).toBeNull();
  });
});

describe("the picture widget", () => {
  let view: EditorView | null = null;
  beforeAll(fakeLayout);
  afterEach(() => view?.destroy());

  function mountPicture(image: object, type = "centered", images = [picture]): HTMLElement | null {
    const element = { id: "a", type, text: "", image } as ScreenplayElement;
    view = mountView([element], [pageBreaksPlugin(() => ({ pageSize: "letter" }))]);
    view.dispatch(view.state.tr.setDocAttribute("images", images));
    return view.dom.querySelector<HTMLElement>(".bv-image");
  }

  it("draws a centred picture at its size with its name and a handle", () => {
    const widget = mountPicture({ id: "pic", width: 2, height: 1 })!;
    expect(widget.style.getPropertyValue("--image-width")).toBe("2in");
    expect(widget.style.getPropertyValue("--image-rows")).toBe("6");
    expect(widget.style.getPropertyValue("--image-left")).toBe("2in");
    const img = widget.querySelector("img")!;
    expect([img.alt, img.getAttribute("src")]).toEqual(["map.png", imageDataUrl(picture)]);
    expect(widget.querySelector(".bv-image__handle")?.getAttribute("title")).toBe("Drag to resize");
    expect(widget.parentElement!.classList.contains("bv-has-image")).toBe(true);
  });

  it("scales a picture wider than its column and marks a missing one", () => {
    const wide = mountPicture({ id: "pic", width: 12, height: 1 }, "action")!;
    expect(wide.style.getPropertyValue("--image-width")).toBe("6in");
    expect(wide.style.getPropertyValue("--image-height")).toBe("0.5in");
    view!.destroy();
    const missing = mountPicture({ id: "gone", width: 2, height: 1 }, "action", [])!;
    expect(missing.classList.contains("bv-image--missing")).toBe(true);
    expect(missing.textContent).toBe("Picture missing");
    view!.destroy();
    expect(mountPicture({ id: "pic", width: 2, height: 1 }, "dialogue")).toBeNull();
  });
});
