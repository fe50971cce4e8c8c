// What the frame hands the views and dialog hosts around the open screenplay: its services, the
// shown state, the workspace and the feature hosts, in one record.

import type { AppState } from "../../app/appState";
import type { TypedSource } from "../../app/typedState";
import type { AppUndo } from "../../app/undo/useAppUndo";
import type { WorkspaceState } from "../../app/workspaceState";
import type { AppCollaboration } from "../../collab";
import type { PrintHost } from "../../setup";
import type { ThemeState } from "../useTheme";
import type { UpdateWorkspace } from "../workspace/useWorkspace";
import type { FeatureHosts } from "./useFeatureHosts";
import type { AppServices } from "./useAppServices";

/** The frame's record for its views and dialog hosts. */
export interface FrameContext extends AppServices {
  /** The frame's state: typing leaves its document behind, see `source`. */
  state: AppState;
  /** The state with the typing, for the views that show the document. */
  source: TypedSource;
  /** The project id, a hyphen and the editor generation. */
  editorKey: string;
  workspace: WorkspaceState;
  update: UpdateWorkspace;
  revealElement: (id: string) => void;
  /** The page count of the loaded document's editor, or null before it reported one. */
  pages: number | null;
  appUndo: AppUndo;
  collab: AppCollaboration;
  features: FeatureHosts;
  print: PrintHost;
  theme: ThemeState;
}
