// The index cards view on a page of its own for the benchmark: the frame's card data hook over a
// script given on window.__cardsScript (a list of elements), with the view shown or hidden and
// the document changed from outside through window.cardsPage.
import { useState } from "react";
import { flushSync } from "react-dom";
import { createRoot } from "react-dom/client";
import "../../../src/styles/index.css";
import { createEmptyDocument, type BrevaneDocument } from "../../../src/model/document";
import { IndexCards } from "../../../src/planning/indexCards/IndexCards";
import { noCards, useIndexCardData } from "../../../src/planning/host/IndexCardsHost";

interface CardsPage {
  show(on: boolean): void;
  /** Changes one action line, as typing does. */
  edit(): void;
  /** Whether the last render computed cards. */
  computed: boolean;
}

const page = { computed: false } as CardsPage;
(window as unknown as { cardsPage: CardsPage }).cardsPage = page;
const empty = createEmptyDocument();
const start: BrevaneDocument = {
  ...empty,
  project: {
    ...empty.project,
    elements: (window as unknown as { __cardsScript: BrevaneDocument["project"]["elements"] })
      .__cardsScript,
  },
};

function Page() {
  const [shown, setShown] = useState(false);
  const [document, setDocument] = useState(start);
  page.show = (on) => flushSync(() => setShown(on));
  page.edit = () =>
    flushSync(() =>
      setDocument((old) => {
        const elements = [...old.project.elements];
        const i = elements.findIndex((e) => e.type === "action");
        elements[i] = { ...elements[i]!, text: `${elements[i]!.text} More.` };
        return { ...old, project: { ...old.project, elements } };
      }),
    );
  const { cards, locations } = useIndexCardData(document, shown);
  page.computed = cards !== noCards;
  return (
    <main className="workspace workspace--index-cards" style={{ height: "100vh" }}>
      {shown && (
        <IndexCards
          cards={cards}
          beatCounts={new Map()}
          locations={locations}
          startScene={null}
          loadPrefs={() => undefined}
          savePrefs={() => {}}
          onMove={() => false}
          onOpenScene={() => {}}
          onUpdateScenes={() => {}}
          onNewScene={() => null}
          onDeleteScene={() => {}}
          onShowBeats={() => {}}
          onUndo={() => {}}
          onRedo={() => {}}
          onBack={() => {}}
          onStatus={() => {}}
        />
      )}
    </main>
  );
}

createRoot(document.getElementById("root")!).render(<Page />);
