// The home screen's confirming dialogs (Rename, Delete from Disk, Add to Project) and the
// frame's "File already exists" question of an export into the exports folder. A rejection of
// the dialog's command shows inside it and the dialog stays open with its input.

import { useState, type FormEvent } from "react";
import { Dialog } from "../kit/Dialog";
import { DialogActions, DialogButton } from "../kit/DialogActions";
import { friendlyFolderPath } from "./libraryPaths";
import type { LibraryEntry, ProjectScreenplayEntry } from "./libraryRecords";

const errorText = (reason: unknown) => (typeof reason === "string" ? reason : String(reason));

/** The busy flag and error line of a dialog whose confirming button runs one command. */
function useCommand() {
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const run = (command: () => Promise<unknown>) => {
    setBusy(true);
    setError(null);
    command().catch((reason: unknown) => {
      setError(errorText(reason));
      setBusy(false);
    });
  };
  const errorLine =
    error === null ? null : (
      <p className="new-project__error" role="alert">
        {error}
      </p>
    );
  return { busy, run, errorLine, clearError: () => setError(null) };
}

/** Props of `RenameDialog`. */
interface RenameDialogProps {
  kind: "project" | "screenplay";
  initial: string;
  onRename: (text: string) => Promise<unknown>;
  onClose: () => void;
}

/** Gives a project or a screenplay a new name. */
export function RenameDialog({ kind, initial, onRename, onClose }: RenameDialogProps) {
  const [text, setText] = useState(initial);
  const { busy, run, errorLine, clearError } = useCommand();
  const trimmed = text.trim();
  const submit = (event: FormEvent) => {
    event.preventDefault();
    if (trimmed === "" || busy) return;
    if (trimmed === initial) return onClose();
    run(() => onRename(trimmed));
  };
  return (
    <Dialog
      title={kind === "project" ? "Rename Project" : "Rename Screenplay"}
      onClose={onClose}
      className="home-dialog"
    >
      <form className="new-project" onSubmit={submit}>
        <label className="new-project__label" htmlFor="home-rename">
          {kind === "project" ? "Project title" : "File name"}
        </label>
        <input
          id="home-rename"
          className="new-project__input"
          value={text}
          maxLength={200}
          autoComplete="off"
          spellCheck={false}
          autoFocus
          onFocus={(event) => event.currentTarget.select()}
          onChange={(event) => {
            setText(event.target.value);
            clearError();
          }}
        />
        <p className="new-project__hint">
          {kind === "project"
            ? "The project folder is renamed to match. The screenplays inside keep their names."
            : "Renames the file. The title on the screenplay's title page stays as it is."}
        </p>
        {errorLine}
        <DialogActions
          cancel={{ onClick: onClose }}
          primary={{ label: "Rename", submit: true, disabled: trimmed === "" || busy }}
        />
      </form>
    </Dialog>
  );
}

/** What `DeleteFromDiskDialog` deletes. */
export type DeleteTarget =
  | { kind: "project"; entry: LibraryEntry }
  | { kind: "screenplay"; screenplay: ProjectScreenplayEntry; inProject: string | null };

/** Props of `DeleteFromDiskDialog`. */
interface DeleteFromDiskDialogProps {
  target: DeleteTarget;
  onDelete: () => Promise<unknown>;
  onClose: () => void;
}

/** How many screenplay names the project warning lists before "and N more". */
const listedNames = 8;

/** Moves a project folder or a screenplay file to the Trash, after a question. */
export function DeleteFromDiskDialog({ target, onDelete, onClose }: DeleteFromDiskDialogProps) {
  const { busy, run, errorLine } = useCommand();
  const [understood, setUnderstood] = useState(false);
  const project = target.kind === "project";
  const count = project ? target.entry.screenplays.length : 1;
  const needsTick = project && count > 1;
  const path = project ? target.entry.path : target.screenplay.path;
  const names = project ? target.entry.screenplays.map((screenplay) => screenplay.name) : [];
  return (
    <Dialog
      title={project ? "Delete project from disk?" : "Delete screenplay from disk?"}
      onClose={onClose}
      className="confirm-dialog home-delete-dialog"
    >
      {project ? (
        <>
          <p>
            Delete the project <strong>{target.entry.title}</strong> and its whole folder?
          </p>
          <div className="home-delete-dialog__warning">
            {count === 0 ? (
              "The folder has no screenplays, but anything else in it is deleted too."
            ) : (
              <>
                This folder holds{" "}
                <strong>{count === 1 ? "1 screenplay" : `${count} screenplays`}</strong>, and
                everything else in it is deleted with them:
                <ul>
                  {names.slice(0, listedNames).map((name, index) => (
                    <li key={index}>{name}</li>
                  ))}
                  {count > listedNames && <li>and {count - listedNames} more</li>}
                </ul>
              </>
            )}
          </div>
        </>
      ) : (
        <p>
          Delete <strong>{target.screenplay.name}</strong>
          {target.inProject !== null && (
            <>
              {" "}
              from the project <strong>{target.inProject}</strong>
            </>
          )}
          ?
        </p>
      )}
      <p className="home-delete-dialog__note">{friendlyFolderPath(path)}</p>
      <p className="home-delete-dialog__note">
        It goes to the Trash, so you can still restore it from there. To keep the files and only
        tidy the Home Screen, use <strong>Remove from Home Screen</strong> instead.
      </p>
      {needsTick && (
        <label className="home-delete-dialog__confirm">
          <input
            type="checkbox"
            checked={understood}
            onChange={(event) => setUnderstood(event.target.checked)}
          />
          I understand that all {count} screenplays in this project are deleted.
        </label>
      )}
      {errorLine}
      <DialogActions
        cancel={{ autoFocus: true, onClick: onClose }}
        primary={{
          label: busy ? "Deleting…" : project ? "Delete Project" : "Delete Screenplay",
          danger: true,
          disabled: busy || (needsTick && !understood),
          onClick: () => run(onDelete),
        }}
      />
    </Dialog>
  );
}

/** Props of `AddToProjectDialog`. */
interface AddToProjectDialogProps {
  screenplay: LibraryEntry;
  projects: readonly LibraryEntry[];
  onAdd: (project: LibraryEntry, copy: boolean) => Promise<unknown>;
  onClose: () => void;
}

/** Moves or copies a screenplay into one of the library's projects. */
export function AddToProjectDialog({
  screenplay,
  projects,
  onAdd,
  onClose,
}: AddToProjectDialogProps) {
  const candidates = projects.filter((project) => !project.missing);
  const [chosen, setChosen] = useState<string | null>(candidates[0]?.id ?? null);
  const [copy, setCopy] = useState(false);
  const { busy, run, errorLine } = useCommand();
  const project = candidates.find((candidate) => candidate.id === chosen) ?? null;
  const submit = (event: FormEvent) => {
    event.preventDefault();
    if (project && !busy) run(() => onAdd(project, copy));
  };
  return (
    <Dialog title="Add to Project" onClose={onClose} className="home-dialog">
      <form className="new-project" onSubmit={submit}>
        <p>
          Add <strong>{screenplay.title}</strong> to a project. It then sits in the project folder
          with the other drafts.
        </p>
        {candidates.length === 0 ? (
          <p className="settings-empty">
            There are no projects yet. Make one with New Project first.
          </p>
        ) : (
          <>
            <div className="home-dialog__choices" role="radiogroup" aria-label="Project">
              {candidates.map((candidate) => (
                <label key={candidate.id} className="settings-choice">
                  <input
                    type="radio"
                    name="home-add-project"
                    checked={candidate.id === chosen}
                    onChange={() => setChosen(candidate.id)}
                  />
                  <span>{candidate.title}</span>
                  <span className="home-dialog__count">
                    {candidate.screenplays.length === 1
                      ? "1 screenplay"
                      : `${candidate.screenplays.length} screenplays`}
                  </span>
                </label>
              ))}
            </div>
            <div role="radiogroup" aria-label="Move or copy">
              <label className="settings-choice">
                <input
                  type="radio"
                  name="home-add-mode"
                  checked={!copy}
                  onChange={() => setCopy(false)}
                />
                Move the file into the project
              </label>
              <label className="settings-choice">
                <input
                  type="radio"
                  name="home-add-mode"
                  checked={copy}
                  onChange={() => setCopy(true)}
                />
                Copy it, and leave the original where it is
              </label>
            </div>
          </>
        )}
        {errorLine}
        <DialogActions
          cancel={{ onClick: onClose }}
          primary={{
            label: copy ? "Copy to Project" : "Move to Project",
            submit: true,
            disabled: project === null || busy,
          }}
        />
      </form>
    </Dialog>
  );
}

/** Props of `FileExistsDialog`. */
interface FileExistsDialogProps {
  fileName: string;
  alternativeName: string;
  onReplace: () => void;
  onKeepBoth: () => void;
  onChooseLocation: () => void;
  onCancel: () => void;
}

/** Asks what to do when an export into the exports folder meets a file of the same name. */
export function FileExistsDialog(props: FileExistsDialogProps) {
  return (
    <Dialog title="File already exists" onClose={props.onCancel} className="confirm-dialog">
      <p>
        <strong>{props.fileName}</strong> is already in your exports folder.
      </p>
      <p>
        Replace it with this export, or keep both and save this one as{" "}
        <strong>{props.alternativeName}</strong>.
      </p>
      <DialogActions
        leading={<DialogButton onClick={props.onChooseLocation}>Export As…</DialogButton>}
        spacer="confirm-dialog__spacer"
        cancel={{ onClick: props.onCancel }}
        primary={{ label: "Keep Both", autoFocus: true, onClick: props.onKeepBoth }}
      >
        <DialogButton onClick={props.onReplace}>Replace</DialogButton>
      </DialogActions>
    </Dialog>
  );
}
