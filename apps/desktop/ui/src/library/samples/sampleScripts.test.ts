import { describe, expect, it } from "vitest";
import { documentFromSample, listSampleScripts } from "./sampleScripts";

// Every reference inside a document that must point at an id of the same document.
function danglingReferences(document: ReturnType<typeof documentFromSample>): string[] {
  const project = document.project;
  const ids = new Set<string>();
  const collect = (node: unknown) => {
    if (Array.isArray(node)) return node.forEach(collect);
    if (node && typeof node === "object")
      for (const [key, value] of Object.entries(node)) {
        if (key === "id" && typeof value === "string") ids.add(value);
        collect(value);
      }
  };
  collect(project);
  const references = [
    ...(project.beat_board?.beats ?? []).flatMap((beat) => beat.scene_ids ?? []),
    ...(project.beat_board?.connections ?? []).flatMap((link) => [link.from, link.to]),
    ...(project.notes ?? []).flatMap((note) => [
      note.anchor.from.element_id,
      note.anchor.to.element_id,
    ]),
    ...(project.outline ?? []).flatMap((item) => [
      item.element_id,
      item.beat_id ?? item.element_id,
    ]),
    ...project.elements.flatMap((element) => (element.tags ?? []).map((tag) => tag.item)),
    ...(project.issues ?? []).flatMap((issue) => (issue.snapshot as { order: string[] }).order),
  ];
  return references.filter((reference) => !ids.has(reference));
}

function allIds(value: unknown, found: string[] = []): string[] {
  if (Array.isArray(value)) value.forEach((item) => allIds(item, found));
  else if (value && typeof value === "object")
    for (const [key, member] of Object.entries(value)) {
      if (key === "id" && typeof member === "string") found.push(member);
      allIds(member, found);
    }
  return found;
}

describe("sample scripts", () => {
  const samples = listSampleScripts();

  it("lists the seven samples in order", () => {
    expect(samples.map((sample) => sample.key)).toEqual([
      "welcome",
      "production",
      "short",
      "tv-episode",
      "half-hour",
      "sitcom",
      "stage-play",
    ]);
  });

  it.each(samples.map((sample) => [sample.key, sample] as const))(
    "opens %s twice with all-new ids and every reference resolving",
    (_key, sample) => {
      const first = documentFromSample(sample, "de");
      const second = documentFromSample(sample, "de");
      const firstIds = new Set(allIds(first));
      expect(allIds(second).filter((id) => firstIds.has(id) && id.includes("-"))).toEqual([]);
      expect(danglingReferences(first)).toEqual([]);
      expect(first.project.settings.language).toBe("de");
      expect(first.project.id).not.toBe(second.project.id);
    },
  );

  it("gives the production sample two issues and locked pages", () => {
    const project = samples[1]!.document.project;
    expect(project.issues?.map((issue) => issue.pass ?? null)).toEqual([null, 1]);
    expect(project.settings.pages_locked_on).toBe("2026-10-01");
    expect(project.elements.some((element) => (element.page_locks ?? []).length > 0)).toBe(true);
  });
});
