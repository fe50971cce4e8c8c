// The Reports dialog: four kinds of table over the open script, filtered, sorted and exported.

import { useMemo, useState } from "react";
import { Dialog } from "../../kit/Dialog";
import { DialogActions, DialogButton } from "../../kit/DialogActions";
import type { CharacterProfile, ScreenplayElement } from "../../model/document";
import type { ElementFormats } from "../../model/elementFormats";
import { elementTypeLabels, elementTypes, type ElementType } from "../../model/elementTypes";
import type { SceneEntry } from "../../model/sceneNumbers";
import type { PaginationOptions } from "../../pagination";
import {
  reportBase,
  reportEmptyMessages,
  reportKinds,
  reportTitle,
  tableHasRows,
  type ReportKind,
  type ReportTable,
} from "./reports";
import {
  characterReport,
  characterReportSorts,
  locationReport,
  locationSorts,
  sceneReport,
  sceneSorts,
  scriptReport,
  speakingCharacters,
  type CharacterReportSort,
  type LocationSort,
  type SceneSort,
} from "./reportsTables";
import "./reports.css";

/** Props of `ReportsDialog`. */
export interface ReportsDialogProps {
  elements: readonly ScreenplayElement[];
  profiles: readonly CharacterProfile[];
  scenes: readonly Pick<SceneEntry, "number" | "numberStored">[];
  pageSize: string;
  formats?: ElementFormats;
  /** The document's pagination options, so that pages agree with the printed script. */
  paginationOptions?: PaginationOptions;
  initialKind: ReportKind;
  exporting: boolean;
  /** Exports `table` as a PDF, asking for a path when `choosePath`. */
  onExport: (table: ReportTable, choosePath: boolean) => void;
  /** Shows the element with this id in the script. */
  onOpen: (elementId: string) => void;
  onClose: () => void;
}

const presets: readonly { label: string; types: readonly ElementType[] }[] = [
  { label: "Everything", types: elementTypes },
  { label: "Scene headings", types: ["scene_heading"] },
  { label: "Action", types: ["scene_heading", "action"] },
  { label: "Dialogue", types: ["character", "parenthetical", "dialogue", "lyrics"] },
  { label: "Transitions", types: ["transition"] },
];

const placeholders: Partial<Record<ReportKind, string>> = {
  locations: "Find a location",
  characters: "Find a character",
};

/** The Reports dialog: four kinds of table over the open script, filtered, sorted and exported. */
export function ReportsDialog(props: ReportsDialogProps) {
  const [kind, setKind] = useState<ReportKind>(props.initialKind);
  const [query, setQuery] = useState("");
  const [sceneSort, setSceneSort] = useState<SceneSort>("script");
  const [locationSort, setLocationSort] = useState<LocationSort>("name");
  const [characterSort, setCharacterSort] = useState<CharacterReportSort>("appearance");
  const [synopses, setSynopses] = useState(false);
  const [nonSpeaking, setNonSpeaking] = useState(false);
  const [types, setTypes] = useState<readonly ElementType[]>(["scene_heading"]);
  const [character, setCharacter] = useState<string | null>(null);

  const { elements, profiles, scenes, pageSize, formats, paginationOptions } = props;
  const base = useMemo(
    () => reportBase(elements, profiles, scenes, pageSize, formats, paginationOptions),
    [elements, profiles, scenes, pageSize, formats, paginationOptions],
  );
  const speakers = useMemo(() => speakingCharacters(base), [base]);
  const table = useMemo(() => {
    switch (kind) {
      case "scenes":
        return sceneReport(base, { sort: sceneSort, query, synopses });
      case "locations":
        return locationReport(base, { sort: locationSort, query });
      case "characters":
        return characterReport(base, { sort: characterSort, query, nonSpeaking });
      case "script":
        return scriptReport(base, { types, character, query });
    }
  }, [
    base,
    kind,
    query,
    sceneSort,
    locationSort,
    characterSort,
    synopses,
    nonSpeaking,
    types,
    character,
  ]);
  const hasRows = tableHasRows(table);
  const total = table.columns.reduce((sum, column) => sum + column.width, 0) || 1;
  const blocked = !hasRows || props.exporting;

  const toggleType = (type: ElementType, on: boolean) =>
    setTypes((current) => elementTypes.filter((t) => (t === type ? on : current.includes(t))));
  const typesText =
    types.length === elementTypes.length
      ? "everything"
      : types.length === 0
        ? "none"
        : elementTypes
            .filter((type) => types.includes(type))
            .map((type) => elementTypeLabels[type])
            .join(", ");

  const sortList = <T extends string>(
    value: T,
    options: readonly { value: T; label: string }[],
    set: (value: T) => void,
  ) => (
    <label className="reports-dialog__option">
      Sort{" "}
      <select
        aria-label="Sort the report"
        value={value}
        onChange={(event) => set(event.target.value as T)}
      >
        {options.map((option) => (
          <option key={option.value} value={option.value}>
            {option.label}
          </option>
        ))}
      </select>
    </label>
  );

  return (
    <Dialog title="Reports" wide className="reports-dialog" onClose={props.onClose}>
      <div className="dialog-tabs" role="tablist" aria-label="Reports">
        {reportKinds.map((entry) => (
          <button
            key={entry.kind}
            type="button"
            role="tab"
            className="dialog-tabs__tab"
            aria-selected={kind === entry.kind}
            onClick={() => setKind(entry.kind)}
          >
            {entry.tab}
          </button>
        ))}
      </div>
      <div className="reports-dialog__tools">
        <input
          type="search"
          aria-label="Filter the report"
          placeholder={placeholders[kind] ?? "Find text"}
          value={query}
          onChange={(event) => setQuery(event.target.value)}
        />
        {kind === "scenes" && (
          <>
            {sortList(sceneSort, sceneSorts, setSceneSort)}
            <label className="reports-dialog__option">
              <input
                type="checkbox"
                checked={synopses}
                onChange={(event) => setSynopses(event.target.checked)}
              />
              {" Synopses"}
            </label>
          </>
        )}
        {kind === "locations" && sortList(locationSort, locationSorts, setLocationSort)}
        {kind === "characters" && (
          <>
            {sortList(characterSort, characterReportSorts, setCharacterSort)}
            <label
              className="reports-dialog__option"
              title="Characters added in the Characters window who have no speeches"
            >
              <input
                type="checkbox"
                checked={nonSpeaking}
                onChange={(event) => setNonSpeaking(event.target.checked)}
              />
              {" Non-speaking"}
            </label>
          </>
        )}
        {kind === "script" && (
          <label className="reports-dialog__option">
            Speeches of{" "}
            <select
              aria-label="Only this character's speeches"
              value={character ?? ""}
              onChange={(event) => setCharacter(event.target.value || null)}
            >
              <option value="">Everyone</option>
              {speakers.map((name) => (
                <option key={name} value={name}>
                  {name}
                </option>
              ))}
            </select>
          </label>
        )}
      </div>
      {kind === "script" && (
        <details className="reports-dialog__elements">
          <summary>{`Elements: ${typesText}`}</summary>
          <div className="reports-dialog__presets">
            {presets.map((preset) => (
              <button
                key={preset.label}
                type="button"
                className="reports-dialog__preset"
                onClick={() => setTypes(elementTypes.filter((t) => preset.types.includes(t)))}
              >
                {preset.label}
              </button>
            ))}
          </div>
          <div className="reports-dialog__types">
            {elementTypes.map((type) => (
              <label key={type} className="reports-dialog__option">
                <input
                  type="checkbox"
                  checked={types.includes(type)}
                  onChange={(event) => toggleType(type, event.target.checked)}
                />
                {elementTypeLabels[type]}
              </label>
            ))}
          </div>
        </details>
      )}
      <p className="reports-dialog__summary">
        {table.subtitle}
        {hasRows ? " · Double-click a row to show it in the script." : ""}
      </p>
      <div className="reports-dialog__table-box">
        {hasRows ? (
          <table className="reports-table">
            <thead>
              <tr>
                {table.columns.map((column) => (
                  <th
                    key={column.label}
                    className={column.alignRight ? "is-numeric" : undefined}
                    style={{ width: `${(column.width / total) * 100}%` }}
                  >
                    {column.label}
                  </th>
                ))}
              </tr>
            </thead>
            {table.sections.map((section, s) => (
              <tbody key={s}>
                {section.heading !== "" && section.rows.length > 0 && (
                  <tr className="reports-table__section">
                    <th colSpan={table.columns.length}>{section.heading}</th>
                  </tr>
                )}
                {section.rows.map((row, r) => (
                  <tr
                    key={r}
                    className={row.target ? "is-openable" : undefined}
                    onDoubleClick={row.target ? () => props.onOpen(row.target!) : undefined}
                  >
                    {table.columns.map((column, c) => (
                      <td key={c} className={column.alignRight ? "is-numeric" : undefined}>
                        {row.cells[c] ?? ""}
                      </td>
                    ))}
                  </tr>
                ))}
              </tbody>
            ))}
          </table>
        ) : (
          <p className="reports-dialog__empty">{reportEmptyMessages[kind]}</p>
        )}
        {hasRows &&
          table.footer.map((line) => (
            <p key={line} className="reports-dialog__footer">
              {line}
            </p>
          ))}
      </div>
      <DialogActions
        primary={{
          label: props.exporting ? "Exporting…" : "Export PDF",
          disabled: blocked,
          title: `Save the ${reportTitle(kind).toLowerCase()} as a PDF in the exports folder`,
          onClick: () => props.onExport(table, false),
        }}
      >
        <DialogButton disabled={blocked} onClick={() => props.onExport(table, true)}>
          Export As…
        </DialogButton>
      </DialogActions>
    </Dialog>
  );
}
