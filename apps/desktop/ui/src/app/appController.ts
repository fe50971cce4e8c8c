// Assembles the application's state, document flows, autosave and recovery copies over one
// bridge, and turns the editor's change reports into document updates.

import { mergeElementChanges } from "../editor/convert/mergeElements";
import type { BrevaneDocument, Breakdown, Project } from "../model/document";
import type { ScriptContent } from "../model/scriptContent";
import {
  AppStore,
  hostBridge,
  initialState,
  readFrameSettings,
  type AppBridge,
  type FrameSettings,
} from "./appState";
import { Autosave } from "./autosave";
import { DocumentFlows } from "./documentFlows";
import { RecoveryCopies } from "./recoveryStore";
import { SessionPolicySlot } from "./sessionPolicy";

/** The parts of a running frame. */
export interface AppController {
  store: AppStore;
  flows: DocumentFlows;
  recovery: RecoveryCopies;
  autosave: Autosave;
  /** What a live session allows the flows; the export flow takes it too. */
  policy: SessionPolicySlot;
  /** Stops every timer (the frame goes away). */
  dispose(): void;
}

/** A new controller over `bridge`, reading the settings through `settings`. */
export function createAppController(
  bridge: AppBridge = hostBridge,
  settings: () => FrameSettings = readFrameSettings,
  focusEditor: () => void = () => {},
): AppController {
  const store = new AppStore(initialState(settings().newScriptLanguage));
  const policy = new SessionPolicySlot();
  const recovery = new RecoveryCopies(store, bridge, policy);
  const flows = new DocumentFlows(store, bridge, recovery, settings, focusEditor, policy);
  const autosave = new Autosave(store, bridge, settings, (path) => flows.saveTo(path, true));
  return {
    store,
    flows,
    recovery,
    autosave,
    policy,
    dispose() {
      autosave.cancel();
      recovery.cancel();
    },
  };
}

/**
 * The document with the editor's report applied: the edited elements laid over the stored ones
 * (so undeclared keys and stored forms survive), and each list or record stored when it has
 * content and removed when it is empty.
 */
export function applyEditorChange(
  document: BrevaneDocument,
  content: ScriptContent,
): BrevaneDocument {
  const { notes, characters, images, breakdown, outline } = content;
  const project: Project = {
    ...document.project,
    elements: mergeElementChanges(document.project.elements, content.elements),
  };
  const put = (key: string, value: unknown, empty: boolean) => {
    if (empty) delete project[key];
    else project[key] = value;
  };
  put("notes", notes, notes.length === 0);
  put("characters", characters, characters.length === 0);
  put("images", images, images.length === 0);
  put("breakdown", breakdown, isEmptyBreakdown(breakdown));
  put("outline", outline, outline.length === 0);
  put("outline_layers", content.outline_layers, content.outline_layers.length === 0);
  return { ...document, project };
}

// A breakdown is empty when none of its values holds anything.
function isEmptyBreakdown(breakdown: Breakdown): boolean {
  return Object.values(breakdown).every(
    (value) =>
      value === undefined ||
      value === null ||
      (Array.isArray(value) && value.length === 0) ||
      (typeof value === "object" && !Array.isArray(value) && Object.keys(value).length === 0),
  );
}
