/**
 * The pagination dump of the user interface's paginator: the same JSON form `brevane-dev
 * paginate` prints for the native one (pages with their labels, lines with row, kind, element,
 * line number, text and x), so that both can be held to the same expected files and compared line
 * by line. Points are rounded to two decimals.
 */

import type { BrevaneDocument } from "../model/document";
import type { ElementFormats } from "../model/elementFormats";
import type { PaginationElement } from "./lineLayout";
import { paginateScriptTraced, type PaginationOptions } from "./paginate";

/** One line of the dump. */
interface DumpLine {
  row: number;
  kind: string;
  element: number;
  line: number;
  text: string;
  x: number;
  width?: number;
  height?: number;
}

/** The dump of a pagination. */
export interface PaginationDump {
  rows_per_page: number;
  pages: { label: string; lines: DumpLine[] }[];
}

/** The arguments of `paginateScript` for a stored document. */
interface PaginationInput {
  elements: PaginationElement[];
  pageSize: string;
  options: PaginationOptions;
  elementFormats?: ElementFormats;
}

/** What a stored document hands the paginator: its elements and the settings it reads. */
export function paginationInputOf(document: BrevaneDocument): PaginationInput {
  const { settings, elements } = document.project;
  const options: PaginationOptions = { ...settings.continuations };
  if (settings.whole_sentences !== undefined) options.whole_sentences = settings.whole_sentences;
  if (settings.margins) options.margins = settings.margins;
  return {
    elements,
    pageSize: settings.page_size,
    options,
    elementFormats: settings.element_formats,
  };
}

function points(value: number): number {
  return Math.round(value * 100) / 100;
}

/** The dump of `input` paginated by the user interface's paginator. */
export function paginationDump(input: PaginationInput): PaginationDump {
  const result = paginateScriptTraced(
    input.elements,
    input.pageSize,
    input.options,
    input.elementFormats,
  );
  return {
    rows_per_page: result.rowsPerPage,
    pages: result.pages.map((lines, page) => ({
      label: result.labels[page]!,
      lines: lines.map((line) => {
        const out: DumpLine = {
          row: line.row,
          kind: line.kind,
          element: line.element,
          line: line.line,
          text: line.text,
          x: points(line.x),
        };
        if (line.width !== undefined) out.width = points(line.width);
        if (line.height !== undefined) out.height = points(line.height);
        return out;
      }),
    })),
  };
}
