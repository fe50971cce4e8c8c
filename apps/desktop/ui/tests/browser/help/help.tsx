// The help and tools dialogs on a page of their own, for the browser tests, the benchmark and
// screenshots. window.helpPage.show(name) opens one ("names", "guide", "shortcuts", "about",
// "statistics") or none; the Names Database's handlers answer from window.helpPage.script (no
// script open when null, else the characters added so far). The search functions are exposed
// for the benchmark.
import { useState } from "react";
import { flushSync } from "react-dom";
import { createRoot } from "react-dom/client";
import "../../../src/styles/index.css";
import { logoLightUrl } from "../../../src/model/logos";
import type { ScreenplayElement } from "../../../src/model/document";
import { guideChapters } from "../../../src/services/guide/guideChapters";
import { searchGuide } from "../../../src/services/guide/guideSearch";
import { UserGuide } from "../../../src/services/guide/UserGuide";
import { AboutDialog } from "../../../src/services/help/AboutDialog";
import { ShortcutsDialog } from "../../../src/services/help/ShortcutsDialog";
import { StatisticsDialog } from "../../../src/services/help/StatisticsDialog";
import { NamesDialog } from "../../../src/services/names/NamesDialog";
import { defaultNameFilter, filterFirstNames } from "../../../src/services/names/nameFilters";
import { loadNames } from "../../../src/services/names/namesData";

type Shown = "names" | "guide" | "shortcuts" | "about" | "statistics" | null;

interface HelpPage {
  show(name: Shown): void;
  /** Null: no script is open. Else the names typed and the characters added. */
  script: { typed: string[]; characters: string[] } | null;
  elements: ScreenplayElement[];
  loadNames: typeof loadNames;
  filterFirstNames: typeof filterFirstNames;
  defaultNameFilter: typeof defaultNameFilter;
  searchGuide: (query: string) => number;
}

const page: HelpPage = {
  show: () => {},
  script: null,
  elements: [],
  loadNames,
  filterFirstNames,
  defaultNameFilter,
  searchGuide: (query) => searchGuide(guideChapters, query).length,
};
(window as unknown as { helpPage: HelpPage }).helpPage = page;

const licences = [
  { name: "poppler", text: "GNU GENERAL PUBLIC LICENSE\nVersion 2, June 1991\n" },
  { name: "cairo", text: "GNU LESSER GENERAL PUBLIC LICENSE\nVersion 2.1, February 1999\n" },
];

function Page() {
  const [shown, setShown] = useState<Shown>(null);
  page.show = (name) => flushSync(() => setShown(name));
  const close = () => setShown(null);
  switch (shown) {
    case "names":
      return (
        <NamesDialog
          onInsert={(name) => {
            if (!page.script) return false;
            page.script.typed.push(name);
            return true;
          }}
          onAddCharacter={(name) => {
            if (!page.script || page.script.characters.includes(name.toUpperCase())) return false;
            page.script.characters.push(name.toUpperCase());
            return true;
          }}
          onClose={close}
        />
      );
    case "guide":
      return <UserGuide onClose={close} />;
    case "shortcuts":
      return <ShortcutsDialog onClose={close} />;
    case "about":
      return (
        <AboutDialog
          logo={logoLightUrl}
          version="0.1.6"
          loadLicences={() => Promise.resolve(licences)}
          onClose={close}
        />
      );
    case "statistics":
      return <StatisticsDialog elements={page.elements} onClose={close} />;
    default:
      return null;
  }
}

createRoot(document.getElementById("root")!).render(<Page />);
