// The views other than the script, one at a time over the hidden script view: the page views,
// the title page, the Beat Board, the index cards and the views still to come. The view in front
// follows the document as typing delivers it (edits made through the editor's commands arrive
// that way); while the script shows, nothing here listens.

import { currentZoom, setCurrentZoom, showScript } from "../../app/workspaceState";
import { selectDocument, useTypedState } from "../../app/typedState";
import type { BrevaneDocument } from "../../model/document";
import { IndexCardsHost } from "../../planning";
import { PageViews, TitlePageScreen } from "../../setup";
import type { FrameContext } from "../app/frameContext";
import { lazyFeature } from "../../kit/lazyFeature";
import { OtherView } from "./WorkspaceViews";

// The Beat Board is a chunk of its own: nothing else on the way to the Home screen uses it.
const BeatBoardHost = lazyFeature(() =>
  import("../../beatBoard").then((board) => board.BeatBoardHost),
);

/** The view in front when it is not the script view; nothing while the script shows. */
export function FrameViews(frame: FrameContext) {
  const { state, workspace } = frame;
  if (!state.documentLoaded || state.screen !== "editor" || workspace.view === "script") {
    return null;
  }
  return <FrontView frame={frame} />;
}

/** The view in front, on the typed document. */
function FrontView({ frame }: { frame: FrameContext }) {
  const document = useTypedState(frame.source, selectDocument);
  return frontView(frame, document);
}

function frontView(frame: FrameContext, document: BrevaneDocument) {
  const { store, workspace, update, editorKey, editorRef, appUndo, collab } = frame;
  switch (workspace.view) {
    case "pageView":
    case "pageOverview":
      return (
        <PageViews
          ref={frame.pageViews}
          key={editorKey}
          view={workspace.view}
          document={document}
          editor={editorRef.current}
          zoom={currentZoom(workspace)}
          onZoom={(zoom) => update((current) => setCurrentZoom(current, zoom))}
          onBack={() => update(showScript)}
        />
      );
    case "titlePage":
      return (
        <TitlePageScreen
          store={store}
          document={document}
          zoom={workspace.scriptZoom}
          onBack={() => update(showScript)}
        />
      );
    case "beatBoard":
      return (
        <BeatBoardHost
          store={store}
          document={document}
          workspace={workspace}
          updateWorkspace={update}
          appUndo={appUndo}
          editorRef={editorRef}
          revealElement={frame.revealElement}
          handle={frame.boardHandle}
          remoteSelections={collab.boardMarks}
          onSelectionChange={collab.onFocus}
        />
      );
    case "indexCards":
      return (
        <IndexCardsHost
          store={store}
          document={document}
          updateWorkspace={update}
          appUndo={appUndo}
          editorRef={editorRef}
          revealElement={frame.revealElement}
          onSelectionChange={collab.onFocus}
          others={collab.cardMarks}
        />
      );
    default:
      return <OtherView view={workspace.view} onBack={() => update(showScript)} />;
  }
}
