/**
 * The "Change Summary" PDF delivered with an issue: every changed scene and line of a comparison,
 * with page labels, and what the production should look at, as a report request.
 */

import { formatDisplayDate } from "../../model/dates";
import type { ChangeKind, VersionComparison } from "./compareVersions";
import { comparableText } from "./compareVersions";
import { productionFlagLabels } from "./productionFlags";

/** A report request, key for key as the native report sheet reads it. */
export interface SummaryReport {
  title: string;
  subtitle: string;
  columns: { label: string; width: number }[];
  sections: { heading: string; rows: string[][] }[];
  footer: string[];
}

export const changeKindLabels: Readonly<Record<ChangeKind, string>> = {
  added: "Added",
  removed: "Removed",
  changed: "Changed",
  moved: "Moved",
};

const plural = (count: number, one: string, many: string) => `${count} ${count === 1 ? one : many}`;

/** The first `limit` − 3 characters and "…" when the text is longer than `limit`. */
function cutText(text: string, limit: number): string {
  const characters = [...text];
  return characters.length > limit ? `${characters.slice(0, limit - 3).join("")}…` : text;
}

/** The report request of the comparison for an issue of `passName` on `date` (yyyy-mm-dd). */
export function changeSummaryReport(
  diff: VersionComparison,
  passName: string,
  title: string,
  date: string,
  pagesAfter: ReadonlyMap<string, string>,
  pagesBefore: ReadonlyMap<string, string>,
): SummaryReport {
  const kinds: ChangeKind[] = ["added", "removed", "changed", "moved"];
  const counts = kinds
    .filter((kind) => diff.counts[kind] > 0)
    .map((kind) => `${diff.counts[kind]} ${kind}`)
    .join(", ");
  const subtitle = [
    title,
    formatDisplayDate(date),
    plural(diff.scenes.length, "scene changed", "scenes changed"),
    counts,
  ]
    .filter((part) => part !== "")
    .join(" · ");
  const sections = diff.scenes.map((scene) => {
    const labels: string[] = [];
    for (const change of scene.changes) {
      const label = pagesAfter.get(change.element.id);
      if (label !== undefined && !labels.includes(label)) labels.push(label);
    }
    let heading = [scene.number, scene.heading].filter(Boolean).join(" ");
    if (labels.length === 1) heading += ` (page ${labels[0]})`;
    else if (labels.length > 1) heading += ` (pages ${labels.join(", ")})`;
    const rows = scene.changes.map((change) => {
      const before = pagesBefore.get(change.element.id);
      const page =
        change.kind === "removed"
          ? before !== undefined
            ? `was ${before}`
            : ""
          : (pagesAfter.get(change.element.id) ?? "");
      const text =
        change.kind === "changed" && change.before
          ? `${cutText(comparableText(change.before), 60)} → ${cutText(comparableText(change.element), 60)}`
          : cutText(comparableText(change.element), 90);
      return [page, change.kind.toUpperCase(), change.element.type.replaceAll("_", " "), text];
    });
    return { heading, rows };
  });
  if (diff.flags.length > 0) {
    sections.push({
      heading: "For the production",
      rows: diff.flags.map((flag) => [
        flag.sceneId != null ? (pagesAfter.get(flag.sceneId) ?? "") : "",
        productionFlagLabels[flag.kind],
        flag.scene,
        [flag.subject, flag.detail].filter((part) => part !== undefined).join(" "),
      ]),
    });
  }
  return {
    title: `${passName} \u2014 Change Summary`,
    subtitle,
    columns: [
      { label: "Page", width: 0.08 },
      { label: "Change", width: 0.13 },
      { label: "Element", width: 0.15 },
      { label: "Text", width: 0.64 },
    ],
    sections,
    footer: [],
  };
}
