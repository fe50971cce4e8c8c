import { useEffect, useMemo, useState } from "react";
import { Dialog } from "../../kit/Dialog";
import {
  defaultNameFilter,
  filterFirstNames,
  filterSurnames,
  firstNameDescription,
  pickRandom,
  surnameDescription,
  usCount,
  type NameFilter,
  type NameGender,
  type NameMatch,
  type NameSort,
} from "./nameFilters";
import { decades, loadNames, type FirstNameEntry, type NameLists } from "./namesData";
import "./names.css";

// The Names Database: two bundled lists searched on this computer, a first name and a surname
// picked from them, and the combined name copied, added to the characters or typed into the
// script. Nothing but the loaded lists outlives the dialog.

/** At most this many rows are drawn; the count below the list says how many matched. */
const shownRows = 300;

interface NamesDialogProps {
  /** Types the name into the script; false when there is no script to type into. */
  onInsert: (name: string) => boolean;
  /** Adds the name to the characters; false when it is one already (or there is no script). */
  onAddCharacter: (name: string) => boolean;
  onClose: () => void;
  /** Where the lists come from; `loadNames` unless a test gives another. */
  load?: () => Promise<NameLists>;
}

type Tab = "first" | "last";
type Loaded =
  { kind: "loading" } | { kind: "ready"; lists: NameLists } | { kind: "failed"; error: string };

const sourceNote =
  "US Social Security baby names (1880–2024) and 1990 US Census surnames. Public domain, bundled, and searched on this computer.";

function errorText(reason: unknown): string {
  return reason instanceof Error ? reason.message : String(reason);
}

export function NamesDialog({
  onInsert,
  onAddCharacter,
  onClose,
  load = loadNames,
}: NamesDialogProps) {
  const [loaded, setLoaded] = useState<Loaded>({ kind: "loading" });
  const [tab, setTab] = useState<Tab>("first");
  const [filter, setFilter] = useState<Omit<NameFilter, "query">>(defaultNameFilter);
  const [queries, setQueries] = useState<Record<Tab, string>>({ first: "", last: "" });
  const [first, setFirst] = useState<FirstNameEntry | null>(null);
  const [last, setLast] = useState<{ name: string; rank: number } | null>(null);
  const [status, setStatus] = useState("");

  useEffect(() => {
    let open = true;
    load().then(
      (lists) => open && setLoaded({ kind: "ready", lists }),
      (reason: unknown) => open && setLoaded({ kind: "failed", error: errorText(reason) }),
    );
    return () => {
      open = false;
    };
  }, [load]);

  const lists = loaded.kind === "ready" ? loaded.lists : null;
  const firstMatches = useMemo(
    () => (lists ? filterFirstNames(lists.firstNames, { ...filter, query: queries.first }) : []),
    [lists, filter, queries.first],
  );
  const lastMatches = useMemo(
    () => (lists ? filterSurnames(lists.surnames, { ...filter, query: queries.last }) : []),
    [lists, filter, queries.last],
  );
  const matches = tab === "first" ? firstMatches : lastMatches;
  const chosen = tab === "first" ? first : last;
  const combined = [first?.name, last?.name].filter(Boolean).join(" ");

  const setOption = (change: Partial<NameFilter>) =>
    setFilter((current) => ({ ...current, ...change }));

  const choose = (entry: { name: string; rank: number }) => {
    if (tab === "first") setFirst(entry as FirstNameEntry);
    else setLast(entry);
    setStatus("");
  };

  const surprise = () => {
    if (!lists) return;
    setFirst(pickRandom(firstMatches.length > 0 ? firstMatches : lists.firstNames));
    setLast(pickRandom(lastMatches.length > 0 ? lastMatches : lists.surnames));
    setStatus("");
  };

  const copy = async () => {
    try {
      if (!navigator.clipboard) throw new Error("no clipboard");
      await navigator.clipboard.writeText(combined);
      setStatus(`Copied "${combined}".`);
    } catch {
      setStatus("Copying is not available here.");
    }
  };

  const count = (list: readonly unknown[]) => (lists ? ` (${usCount(list.length)})` : "");

  return (
    <Dialog title="Names Database" wide className="names-dialog" onClose={onClose}>
      <div className="dialog-tabs" role="tablist" aria-label="Name lists">
        {(["first", "last"] as const).map((which) => (
          <button
            key={which}
            type="button"
            role="tab"
            className="dialog-tabs__tab"
            aria-selected={tab === which}
            onClick={() => setTab(which)}
          >
            {which === "first" ? "First names" : "Surnames"}
            {count(which === "first" ? (lists?.firstNames ?? []) : (lists?.surnames ?? []))}
          </button>
        ))}
      </div>
      <div className="reports-tools">
        <select
          aria-label="How the name matches"
          value={filter.match}
          onChange={(event) => setOption({ match: event.target.value as NameMatch })}
        >
          <option value="starts">Starts with</option>
          <option value="contains">Contains</option>
          <option value="ends">Ends with</option>
        </select>
        <input
          type="search"
          aria-label="Find a name"
          placeholder={tab === "first" ? "Find a first name" : "Find a surname"}
          autoFocus
          value={queries[tab]}
          onChange={(event) => {
            const query = event.target.value;
            setQueries((current) => ({ ...current, [tab]: query }));
          }}
        />
        {tab === "first" && (
          <>
            <label className="names-option">
              Gender
              <select
                aria-label="Gender"
                value={filter.gender}
                onChange={(event) => setOption({ gender: event.target.value as NameGender })}
              >
                <option value="any">Any</option>
                <option value="girls">Mostly girls</option>
                <option value="boys">Mostly boys</option>
                <option value="unisex">Unisex</option>
              </select>
            </label>
            <label
              className="names-option"
              title="Names among the 1,000 most given to babies born in that decade (US)"
            >
              Popular in
              <select
                aria-label="Popular in"
                value={filter.decade ?? ""}
                onChange={(event) =>
                  setOption({
                    decade: event.target.value === "" ? null : Number(event.target.value),
                  })
                }
              >
                <option value="">Any decade</option>
                {decades.map((decade) => (
                  <option key={decade} value={decade}>{`${decade}s`}</option>
                ))}
              </select>
            </label>
          </>
        )}
        <label className="names-option">
          Sort
          <select
            aria-label="Sort names"
            value={filter.sort}
            onChange={(event) => setOption({ sort: event.target.value as NameSort })}
          >
            <option value="popular">Most common first</option>
            <option value="alphabetical">A–Z</option>
          </select>
        </label>
      </div>
      <div className="names-layout">
        <div className="names-results">
          {loaded.kind === "loading" ? (
            <p className="dialog-hint">Loading names…</p>
          ) : loaded.kind === "failed" ? (
            <p className="dialog-hint" role="alert">
              The names could not be loaded: {loaded.error}
            </p>
          ) : matches.length === 0 ? (
            <p className="dialog-hint">No names match.</p>
          ) : (
            <>
              <div
                className="names-list"
                role="group"
                aria-label={tab === "first" ? "First names" : "Surnames"}
              >
                {matches.slice(0, shownRows).map((entry) => (
                  <button
                    key={entry.rank}
                    type="button"
                    className="names-row"
                    aria-pressed={chosen?.rank === entry.rank}
                    onClick={() => choose(entry)}
                    onDoubleClick={() => {
                      if (tab === "first") setTab("last");
                    }}
                  >
                    <span className="names-row__name">{entry.name}</span>
                    <span className="names-row__meta">
                      {tab === "first"
                        ? firstNameDescription(entry as FirstNameEntry)
                        : `#${usCount(entry.rank)}`}
                    </span>
                  </button>
                ))}
              </div>
              <p className="dialog-hint names-count">
                {matches.length > shownRows
                  ? `Showing ${shownRows} of ${usCount(matches.length)} names. Type more to narrow the list.`
                  : `${usCount(matches.length)} ${matches.length === 1 ? "name" : "names"}`}
              </p>
            </>
          )}
        </div>
        <section className="names-pick" aria-label="Your character's name">
          <h3>Character name</h3>
          <p className="names-pick__name" aria-live="polite">
            {combined || "Pick a first name and a surname"}
          </p>
          {first && (
            <p className="names-pick__hint">
              <strong>{first.name}</strong>: {firstNameDescription(first)}{" "}
              <button type="button" className="link-button" onClick={() => setFirst(null)}>
                Clear
              </button>
            </p>
          )}
          {last && (
            <p className="names-pick__hint">
              <strong>{last.name}</strong>: {surnameDescription(last)}{" "}
              <button type="button" className="link-button" onClick={() => setLast(null)}>
                Clear
              </button>
            </p>
          )}
          <button
            type="button"
            className="dialog-button"
            title="A random first name and surname that match the search and filters"
            disabled={!lists}
            onClick={surprise}
          >
            Surprise me
          </button>
          <div className="names-pick__actions">
            <button
              type="button"
              className="dialog-button"
              disabled={!combined}
              onClick={() => void copy()}
            >
              Copy
            </button>
            <button
              type="button"
              className="dialog-button"
              title="Add it in the Characters window, ready for the cast list"
              disabled={!combined}
              onClick={() =>
                setStatus(
                  onAddCharacter(combined)
                    ? `Added ${combined} to Characters.`
                    : `${combined} is already a character.`,
                )
              }
            >
              Add to Characters
            </button>
            <button
              type="button"
              className="dialog-button dialog-button--primary"
              title="Type the name at the cursor in the script"
              disabled={!combined}
              onClick={() => {
                if (onInsert(combined)) onClose();
                else setStatus("Open the script to insert the name.");
              }}
            >
              Insert in Script
            </button>
          </div>
          {status && (
            <p className="names-pick__status" role="status">
              {status}
            </p>
          )}
          <p className="names-pick__source">{sourceNote}</p>
        </section>
      </div>
    </Dialog>
  );
}
