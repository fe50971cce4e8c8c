import { describe, expect, it, vi } from "vitest";
import { findLanguage } from "../model/scriptLanguages";
import { formatDownloadSize, installableDictionaries, thesaurusLabel } from "./dictionaryCatalogue";
import { fakeInvoker, type FakeAnswer } from "../../tests/support/fakeInvoker";
import { createDictionaryService } from "./dictionaryService";

const german = findLanguage("de");
const austrian = findLanguage("de-AT");
const english = findLanguage("en-US");

/** A service over a fake native store holding `installed`; `fail` makes one command fail. */
function desktopService(installed: string[], fail: Record<string, string> = {}) {
  const calls: [string, Record<string, unknown>][] = [];
  const answer: FakeAnswer = (command, args) => {
    calls.push([command, args]);
    if (fail[command]) return Promise.reject(fail[command]);
    if (command === "installed_dictionaries") return Promise.resolve(installed);
    if (command === "read_dictionary")
      return Promise.resolve(new TextEncoder().encode(String(args.file)).buffer);
    return Promise.resolve(null);
  };
  const fetchFile = vi.fn((path: string) => Promise.resolve(new Response(path)));
  const service = createDictionaryService({
    invoke: fakeInvoker(answer),
    isDesktopHost: () => true,
    fetchFile,
  });
  return { service, calls, fetchFile };
}

describe("dictionary catalogue", () => {
  it.each([
    [600_000, "0.6 MB"],
    [9_400_000, "9.4 MB"],
    [19_000_000, "19 MB"],
  ])("writes %d bytes as %s", (bytes, text) => {
    expect(formatDownloadSize(bytes)).toBe(text);
  });

  it.each([
    ["thesaurus-es", "Spanish"],
    ["thesaurus-de-ch", "German (Switzerland)"],
    ["thesaurus-xx", "thesaurus-xx"],
  ])("names %s %s", (id, label) => {
    expect(thesaurusLabel(id)).toBe(label);
  });
});

describe("dictionary service", () => {
  it("keeps a shared thesaurus while another language uses it", async () => {
    const { service, calls } = desktopService([
      "dictionary-de",
      "dictionary-de-at",
      "thesaurus-de",
    ]);
    await service.refresh();
    await service.uninstall(austrian);
    expect(calls.slice(1)).toEqual([["uninstall_dictionary", { package: "dictionary-de-at" }]]);
    expect([...service.getSnapshot().installed].sort()).toEqual(["dictionary-de", "thesaurus-de"]);
    await service.uninstall(german);
    expect(calls.slice(2).map(([, args]) => args.package)).toEqual([
      "dictionary-de",
      "thesaurus-de",
    ]);
    expect(service.getSnapshot().installed.size).toBe(0);
  });

  it("installs only what is missing, with the catalogue's digests", async () => {
    const { service, calls } = desktopService(["dictionary-de", "thesaurus-de"]);
    await service.refresh();
    await service.install(austrian);
    const row = installableDictionaries.get("dictionary-de-at")!;
    expect(calls.slice(1)).toEqual([
      [
        "install_dictionary",
        {
          request: {
            package: "dictionary-de-at",
            version: row.version,
            aff_sha256: row.sha256.aff,
            dic_sha256: row.sha256.dic,
            notice_file: row.notice.file,
            notice_sha256: row.notice.sha256,
          },
        },
      ],
    ]);
    expect(service.isAvailable(austrian)).toBe(true);
  });

  it("shows a failure for its language until the next operation on it starts", async () => {
    const { service } = desktopService([], { install_dictionary: "the download failed" });
    const seen: (string | undefined)[] = [];
    service.subscribe(() => seen.push(service.getSnapshot().busy.get("dictionary-de")));
    await service.install(german);
    expect(service.getSnapshot().errors).toEqual(
      new Map([["dictionary-de", "Could not install German (Germany): the download failed"]]),
    );
    expect(service.hasThesaurus(german)).toBe(false);
    const next = service.uninstall(german);
    expect(service.getSnapshot().errors.size).toBe(0);
    await next;
    expect(seen).toEqual(["installing", undefined, "removing", undefined]);
  });

  it("reads installed files through the store and built-in ones from the page", async () => {
    const { service, calls, fetchFile } = desktopService(["dictionary-de"]);
    const installed = await service.read(german);
    expect(new TextDecoder().decode(installed.dic)).toBe("dic");
    expect(calls.map(([, args]) => args.file)).toEqual(["aff", "dic"]);
    await service.read(english);
    expect(fetchFile.mock.calls.map(([path]) => path)).toEqual([
      "assets/dictionary-en.aff",
      "assets/dictionary-en.dic",
    ]);
  });

  it("installs nothing outside the desktop host and reads only built-in files", async () => {
    const invoke = vi.fn<FakeAnswer>();
    const fetchFile = (path: string) =>
      Promise.resolve(new Response(null, { status: path.endsWith(".gz") ? 404 : 200 }));
    const service = createDictionaryService({
      invoke: fakeInvoker(invoke),
      isDesktopHost: () => false,
      fetchFile,
    });
    const before = service.getSnapshot();
    await service.refresh();
    await service.install(german);
    await service.installThesaurus(german);
    await service.uninstall(german);
    expect(invoke).not.toHaveBeenCalled();
    expect(service.getSnapshot()).toBe(before);
    expect(before.canInstall).toBe(false);
    await expect(service.read(german)).rejects.toThrow("German (Germany) is not installed");
    await expect(service.readThesaurus("thesaurus-de")).rejects.toThrow(
      "This thesaurus is not installed",
    );
    await expect(service.readThesaurus("thesaurus-en")).rejects.toThrow(
      "Could not load the thesaurus (404)",
    );
    await expect(service.read(english)).resolves.toBeDefined();
  });
});
