// The Elements Settings dialog in the frame: it opens on the type of the element at the caret
// and stores the formats in the document's settings.

import type { ScriptEditorHandle } from "../../../editor/scriptEditorHandle";
import { caretElement, elementTypeOf } from "../../../editor/commands/caretElement";
import { withElementFormats } from "../../../model/elementFormats";
import type { AppState, AppStore } from "../../../app/appState";
import { ElementsSettingsDialog } from "../ElementsSettingsDialog";

/** The status after the Elements Settings dialog stored its formats. */
const elementsSettingsSaved =
  "Elements Settings saved. The script, page breaks and PDF export use them.";

/** Props of `ElementsSettingsHost`. */
interface ElementsSettingsHostProps {
  store: AppStore;
  state: AppState;
  editor: () => ScriptEditorHandle | null;
}

/** The Elements Settings dialog while it is the open dialog. */
export function ElementsSettingsHost({ store, state, editor }: ElementsSettingsHostProps) {
  if (state.openDialog !== "elementSettings") return null;
  const view = editor()?.view();
  const element = view ? caretElement(view.state) : null;
  return (
    <ElementsSettingsDialog
      pageSize={state.document.project.settings.page_size}
      formats={state.document.project.settings.element_formats}
      initialType={element ? elementTypeOf(element.node) : undefined}
      onApply={(formats) => {
        store.updateDocument((current) => ({
          ...current,
          project: {
            ...current.project,
            settings: withElementFormats(current.project.settings, formats),
          },
        }));
        store.set({ statusMessage: elementsSettingsSaved, openDialog: null });
      }}
      onClose={() => store.set({ openDialog: null })}
    />
  );
}
