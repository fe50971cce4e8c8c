/**
 * What issuing needs of the pages: every page label and the page label each element starts on,
 * from one pagination of the document as it prints.
 */

import type { BrevaneDocument } from "../../model/document";
import { paginationOptions } from "../../model/pageBands";
import { paginateScript, type PaginationResult } from "../../pagination";

/** One pagination of the document's elements with its own page size, options and formats. */
function paginateDocument(document: BrevaneDocument): PaginationResult {
  const { elements, settings } = document.project;
  return paginateScript(
    elements,
    settings.page_size,
    paginationOptions(settings),
    settings.element_formats,
  );
}

/** The page labels of the document as it prints. */
export function pageLabelsOf(document: BrevaneDocument): string[] {
  return [...paginateDocument(document).labels];
}

/** The label of the page each element starts on, by element id. */
export function elementPageLabels(document: BrevaneDocument): Map<string, string> {
  const result = paginateDocument(document);
  const labels = new Map<string, string>();
  document.project.elements.forEach((element, index) => {
    const start = result.elementStarts[index];
    const label = start ? result.labels[start.page] : undefined;
    if (label !== undefined) labels.set(element.id, label);
  });
  return labels;
}
