// The Sample Scripts dialog: the samples by category and words, each with its title page, the
// page of its first scene and what it contains; one opens as a new screenplay.

import {
  useEffect,
  useId,
  useMemo,
  useState,
  type KeyboardEvent as ReactKeyboardEvent,
} from "react";
import { useLatest } from "../kit/useLatest";
import { Dialog } from "../kit/Dialog";
import { DialogActions } from "../kit/DialogActions";
import { SamplePagePreview, SampleTitlePreview } from "./samplePreviews";
import { sampleFacts } from "./samples/sampleFacts";
import { sampleCategories, type SampleEntry } from "./samples/sampleScripts";
import "../styles/samples.css";

/** Props of `SamplesDialog`. */
interface SamplesDialogProps {
  samples: readonly SampleEntry[];
  onOpen: (entry: SampleEntry) => void;
  onClose: () => void;
}

const categoryLabel = (value: string) =>
  sampleCategories.find((category) => category.value === value)?.label ?? value;

/** The samples of `category` ("all" for any) whose words hold every word of `search`. */
function filterSamples(
  samples: readonly SampleEntry[],
  category: string,
  search: string,
): SampleEntry[] {
  const words = search.trim().toLowerCase().split(/\s+/).filter(Boolean);
  return samples.filter((sample) => {
    if (category !== "all" && sample.category !== category) return false;
    const text =
      `${sample.name} ${sample.description} ${categoryLabel(sample.category)}`.toLowerCase();
    return words.every((word) => text.includes(word));
  });
}

/** How far each arrow key (and Home, End) moves in the list of samples. */
const listSteps: Record<string, number> = {
  ArrowLeft: -1,
  ArrowUp: -1,
  ArrowRight: 1,
  ArrowDown: 1,
  Home: -Infinity,
  End: Infinity,
};

/** The Sample Scripts dialog. */
export function SamplesDialog({ samples, onOpen, onClose }: SamplesDialogProps) {
  const optionIds = useId();
  const [category, setCategory] = useState("all");
  const [search, setSearch] = useState("");
  const [selected, setSelected] = useState(samples[0]?.key ?? null);

  const passing = useMemo(
    () => filterSamples(samples, category, search),
    [samples, category, search],
  );
  // The selection stays remembered while a filter hides it.
  const current = passing.find((sample) => sample.key === selected) ?? passing[0] ?? null;
  const facts = useMemo(() => (current ? sampleFacts(current.document) : []), [current]);
  const open = () => {
    if (current) onOpen(current);
  };
  // Enter opens the current sample, except on a button, which Enter presses.
  const latestOpen = useLatest(open);
  useEffect(() => {
    const onKeyDown = (event: KeyboardEvent) => {
      if (event.key !== "Enter" || event.defaultPrevented) return;
      if (event.target instanceof HTMLButtonElement) return;
      event.preventDefault();
      latestOpen.current();
    };
    window.addEventListener("keydown", onKeyDown);
    return () => window.removeEventListener("keydown", onKeyDown);
  }, [latestOpen]);
  // The list keeps focus itself and points at the current sample, which the arrows move.
  const onListKeyDown = (event: ReactKeyboardEvent<HTMLDivElement>) => {
    const step = listSteps[event.key];
    if (step === undefined || !current || event.altKey || event.ctrlKey || event.metaKey) return;
    event.preventDefault();
    const at = passing.indexOf(current) + step;
    const next = passing[Math.min(Math.max(at, 0), passing.length - 1)]!;
    setSelected(next.key);
    document.getElementById(`${optionIds}-${next.key}`)?.scrollIntoView({ block: "nearest" });
  };
  const categories = [
    { value: "all", label: "All samples", count: samples.length },
    ...sampleCategories.map((entry) => ({
      ...entry,
      count: samples.filter((sample) => sample.category === entry.value).length,
    })),
  ];

  return (
    <Dialog title="Sample Scripts" className="samples-dialog" wide onClose={onClose}>
      <div className="samples-dialog__form">
        <p className="samples-dialog__lead">
          Each sample is a short screenplay about screenplays and Brevane, with its Beat Board,
          outline and index cards filled in. It opens as a new screenplay: change anything.
        </p>
        <div className="samples-dialog__columns">
          <nav className="samples-dialog__categories" aria-label="Sample categories">
            {categories.map((entry) => (
              <button
                key={entry.value}
                type="button"
                className="samples-dialog__category"
                aria-pressed={category === entry.value}
                onClick={() => setCategory(entry.value)}
              >
                <span>{entry.label}</span>
                <span className="samples-dialog__count">{entry.count}</span>
              </button>
            ))}
          </nav>
          <div className="samples-dialog__browse">
            <label className="samples-dialog__search">
              <span className="visually-hidden">Search samples</span>
              <input
                type="search"
                placeholder="Search samples"
                value={search}
                onChange={(event) => setSearch(event.target.value)}
              />
            </label>
            {passing.length === 0 ? (
              <p className="samples-dialog__none">No samples match.</p>
            ) : (
              <div
                className="samples-dialog__gallery"
                role="listbox"
                aria-label="Samples"
                tabIndex={0}
                aria-activedescendant={current ? `${optionIds}-${current.key}` : undefined}
                onKeyDown={onListKeyDown}
              >
                {passing.map((sample) => (
                  <div
                    key={sample.key}
                    id={`${optionIds}-${sample.key}`}
                    className="samples-dialog__card"
                    role="option"
                    aria-selected={sample === current}
                    onClick={() => setSelected(sample.key)}
                    onDoubleClick={() => onOpen(sample)}
                  >
                    <SampleTitlePreview document={sample.document} width={112} />
                    <span className="samples-dialog__name">{sample.name}</span>
                    <span className="samples-dialog__category-label">
                      {categoryLabel(sample.category)}
                    </span>
                  </div>
                ))}
              </div>
            )}
          </div>
          {current && (
            <section className="samples-dialog__details" aria-label="Sample details">
              <SamplePagePreview document={current.document} width={208} />
              <h3 className="samples-dialog__title">{current.name}</h3>
              <p className="samples-dialog__description">{current.description}</p>
              <ul className="samples-dialog__facts">
                {facts.map((fact) => (
                  <li key={fact}>{fact}</li>
                ))}
              </ul>
            </section>
          )}
        </div>
        <DialogActions
          cancel={{ onClick: onClose }}
          primary={{ label: "Open Sample", disabled: current === null, onClick: open }}
        />
      </div>
    </Dialog>
  );
}
