// The notes panel beside the script and the Characters dialog, wired to the script editor's
// note and character commands. The panel's open state and focus note are workspace state, so
// that the ribbon opens it; the highlighted characters last while the program runs.

import { useMemo, useState, type ReactNode, type RefObject } from "react";
import type { ScriptEditorHandle } from "../../editor/scriptEditorHandle";
import type { BrevaneDocument } from "../../model/document";
import { selectDocument, Typed, type TypedSource } from "../../app/typedState";
import { characterNameKey } from "../../model/cues";
import { collectScenes } from "../../model/sceneNumbers";
import { CharactersDialog } from "../characters/CharactersDialog";
import { withCastListOrder } from "../characters/characters";
import { NotesPanel, type NotesPanelProps } from "../notes/NotesPanel";
import type { AppStore } from "../../app/appState";
import type { WorkspaceState } from "../../app/workspaceState";
import type { DialogName } from "../../app/dialogNames";
import { createCharacterHandlers } from "./characterHandlers";
import type { PlanningHandlers } from "./planningHandlers";

/** What the frame gives the notes panel and the Characters dialog. */
interface NotesAndCharactersOptions {
  store: AppStore;
  /** The document as typing delivers it, for the notes panel. */
  source: TypedSource;
  openDialog: DialogName | null;
  editorRef: RefObject<ScriptEditorHandle | null>;
  workspace: WorkspaceState;
  updateWorkspace: (change: (current: WorkspaceState) => WorkspaceState) => void;
  handlers: PlanningHandlers;
  revealElement: (id: string) => void;
}

/** The dialog ids that open the Characters dialog, with the tab each opens on. */
const characterDialogs: Partial<Record<DialogName, "characters" | "cast">> = {
  characters: "characters",
  castList: "cast",
};

/** The notes panel, the Characters dialog and what the script editor reports to them. */
export function useNotesAndCharacters(options: NotesAndCharactersOptions): {
  notesPanel: ReactNode;
  charactersDialog: ReactNode;
  highlightedCharacters: ReadonlyMap<string, string>;
  onOpenNote: (id: string) => void;
  onActiveNotesChange: (ids: string[]) => void;
} {
  const { store, workspace, updateWorkspace, handlers, editorRef } = options;
  // The frame renders again for every change while a dialog is open.
  const project = store.get().document.project;
  const [activeIds, setActiveIds] = useState<string[]>([]);
  const [highlighted, setHighlighted] = useState<ReadonlySet<string>>(() => new Set());
  const [characterHandlers] = useState(() =>
    createCharacterHandlers({
      editor: () => editorRef.current,
      status: (statusMessage) => store.set({ statusMessage }),
      highlight: (change) => setHighlighted(change),
    }),
  );
  const profiles = useMemo(() => project.characters ?? [], [project.characters]);

  const highlightedCharacters = useMemo(() => {
    const colors = new Map<string, string>();
    for (const key of highlighted) {
      const profile = profiles.find((p) => characterNameKey(String(p.name ?? "")) === key);
      colors.set(key, typeof profile?.color === "string" ? profile.color : "yellow");
    }
    return colors;
  }, [highlighted, profiles]);

  const notesShown = workspace.view === "script" && workspace.notesOpen;
  const openNote = (id: string) =>
    updateWorkspace((current) => ({ ...current, notesOpen: true, noteFocusId: id }));

  const notesPanel = notesShown ? (
    <Typed source={options.source} select={selectDocument}>
      {(document) => (
        <NotesPanelData
          document={document}
          activeIds={activeIds}
          focusId={workspace.noteFocusId}
          onFocused={() => updateWorkspace((current) => ({ ...current, noteFocusId: null }))}
          onNotesInPdfChange={handlers.onNotesInPdfChange}
          onAdd={() => {
            const id = editorRef.current?.addNote() ?? null;
            if (id) openNote(id);
            else {
              store.set({
                statusMessage:
                  "Select some script text (or put the cursor on a line with text), then add a TovikNote.",
              });
            }
          }}
          onUpdate={handlers.onUpdateNote}
          onDelete={handlers.onDeleteNote}
          onSelect={handlers.onSelectNote}
          onHover={handlers.onHoverNote}
          onClose={() => updateWorkspace((current) => ({ ...current, notesOpen: false }))}
        />
      )}
    </Typed>
  ) : null;

  const tab = options.openDialog ? characterDialogs[options.openDialog] : undefined;
  const close = () => store.set({ openDialog: null });
  const charactersDialog = tab ? (
    <CharactersDialog
      elements={project.elements}
      profiles={profiles}
      castListOrder={project.settings.cast_list_order ?? "appearance"}
      initialTab={tab}
      highlighted={highlighted}
      onToggleHighlight={characterHandlers.onToggleHighlight}
      onUpdate={characterHandlers.onUpdate}
      onAdd={characterHandlers.onAdd}
      onRemove={characterHandlers.onRemove}
      onRename={characterHandlers.onRename}
      onGoToSpeech={(key) => {
        close();
        updateWorkspace((current) => ({ ...current, view: "script" }));
        requestAnimationFrame(() => characterHandlers.onGoToSpeech(key));
      }}
      onJumpToScene={(id) => {
        close();
        updateWorkspace((current) => ({ ...current, view: "script" }));
        options.revealElement(id);
      }}
      onCastListOrder={(order) =>
        store.updateDocument((current) => ({
          ...current,
          project: {
            ...current.project,
            settings: withCastListOrder(current.project.settings, order),
          },
        }))
      }
      onClose={close}
    />
  ) : null;

  return {
    notesPanel,
    charactersDialog,
    highlightedCharacters,
    onOpenNote: openNote,
    onActiveNotesChange: setActiveIds,
  };
}

/** The notes panel of `document`, with its scene outline. */
function NotesPanelData({
  document,
  ...panel
}: { document: BrevaneDocument } & Omit<
  NotesPanelProps,
  "notes" | "elements" | "outline" | "notesInPdf"
>) {
  const { project } = document;
  const automatic = project.settings.auto_scene_numbers === true;
  const scenes = useMemo(
    () => collectScenes(project.elements, automatic),
    [project.elements, automatic],
  );
  return (
    <NotesPanel
      {...panel}
      notes={project.notes ?? []}
      elements={project.elements}
      outline={scenes}
      notesInPdf={project.settings.notes_in_pdf === true}
    />
  );
}
