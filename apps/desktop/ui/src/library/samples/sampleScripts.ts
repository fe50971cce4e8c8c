// The seven sample scripts: their table, the list the frame builds once at start, and the copy
// with new ids that opening one gives.

import type { BrevaneDocument } from "../../model/document";
import { welcomeSample, shortSample } from "./filmSamples";
import { addProductionHistory, productionSample } from "./productionSample";
import { buildSampleDocument, freshIds } from "./sampleBuilder";
import { halfHourSample, sitcomSample, stagePlaySample, tvEpisodeSample } from "./tvSamples";

type SampleCategory = "film" | "television" | "stage";

export const sampleCategories: readonly { value: SampleCategory; label: string }[] = [
  { value: "film", label: "Film" },
  { value: "television", label: "Television" },
  { value: "stage", label: "Stage" },
];

/** One row of the sample table. */
interface SampleScript {
  id: string;
  name: string;
  category: SampleCategory;
  description: string;
  build: () => BrevaneDocument;
}

/** One sample as the dialog offers it, with its built document. */
export interface SampleEntry {
  key: string;
  name: string;
  description: string;
  category: SampleCategory;
  document: BrevaneDocument;
}

const plain = (definition: Parameters<typeof buildSampleDocument>[0]) => () =>
  buildSampleDocument(definition).document;

export const sampleScripts: readonly SampleScript[] = [
  {
    id: "welcome",
    name: "Welcome to Brevane",
    category: "film",
    description:
      "A short screenplay about writing a screenplay: every common element in use, and a tour of Brevane from the blank page to export.",
    build: plain(welcomeSample),
  },
  {
    id: "production",
    name: "The Production Draft",
    category: "film",
    description:
      "Everything at once: a shooting script in its pink revision, with scene numbers, an A scene, an omitted scene, locked pages, the revision archive, breakdown tags for every department, a storyboard picture, notes and a watermark.",
    build: () => addProductionHistory(buildSampleDocument(productionSample)),
  },
  {
    id: "short",
    name: "The Key (Short Film)",
    category: "film",
    description: "A complete short film in four scenes, built on one setup and its payoff.",
    build: plain(shortSample),
  },
  {
    id: "tv-episode",
    name: "One-Hour Drama",
    category: "television",
    description:
      "How a TV drama episode is built: the teaser, acts that start on new pages, act outs, A and B stories, episode title pages.",
    build: plain(tvEpisodeSample),
  },
  {
    id: "half-hour",
    name: "Half-Hour Comedy",
    category: "television",
    description:
      "A single-camera comedy: a cold open, two acts and a tag, written like a screenplay with act breaks.",
    build: plain(halfHourSample),
  },
  {
    id: "sitcom",
    name: "Multi-Camera Sitcom",
    category: "television",
    description:
      "A studio-audience sitcom explaining its own format: action in capitals, double-spaced dialogue, every scene on a new page.",
    build: plain(sitcomSample),
  },
  {
    id: "stage-play",
    name: "Stage Play",
    category: "stage",
    description:
      "A one-act play in manuscript format: centered character names, full-width dialogue, stage directions in brackets.",
    build: plain(stagePlaySample),
  },
];

/** Every sample, freshly built, in table order. */
export function listSampleScripts(): SampleEntry[] {
  return sampleScripts.map((sample) => ({
    key: sample.id,
    name: sample.name,
    description: sample.description,
    category: sample.category,
    document: sample.build(),
  }));
}

/** The document that opening `entry` gives: new ids, the writer's language, a title. */
export function documentFromSample(entry: SampleEntry, language: string): BrevaneDocument {
  const document = freshIds(structuredClone(entry.document));
  document.project.settings.language = language;
  document.project.metadata.title = (document.project.title_page.title ?? "").trim() || entry.name;
  return document;
}
