// The File, Home and Edit tab panels.

import { withShortcut } from "../../kit/keyboardShortcuts";
import { RibbonButton, RibbonGroup, RibbonStack } from "./RibbonParts";
import {
  ChangeCaseButtons,
  ClipboardButtons,
  ElementPicker,
  FontControls,
  HistoryButtons,
} from "./RibbonComposites";
import { isOtherViewOpen, type PanelProps } from "./ribbonModel";
import {
  beatBoardButton,
  charactersButton,
  collaborateButton,
  dualDialogueButton,
  elementsSettingsButton,
  imageButton,
  indexCardsButton,
  navigatorButton,
  noteButton,
  notesPanelButton,
  outlineEditorButton,
  scenesPanelButton,
  scriptButton,
  spellingButton,
  thesaurusButton,
  titlePageButton,
} from "./sharedButtons";

/** File: the screenplay, saving, sharing and the preferences. */
export function FileTabPanel(p: PanelProps) {
  return (
    <>
      <RibbonGroup label="Screenplay">
        <RibbonButton
          label="Home"
          icon="home"
          title="Home Screen: your projects and screenplays"
          onClick={p.onHome}
        />
        <RibbonButton label="New" icon="new" title={withShortcut("New", "new")} onClick={p.onNew} />
        <RibbonButton
          label="Open"
          icon="open"
          title={withShortcut("Open", "open")}
          onClick={p.onOpen}
        />
        <RibbonButton
          label="Samples"
          icon="templates"
          title="Open a sample screenplay: short scripts about screenplays and Brevane, with their Beat Board, outline and breakdown filled in"
          onClick={p.onSampleScripts}
        />
      </RibbonGroup>
      <RibbonGroup label="Save">
        <RibbonButton
          label="Save"
          icon="save"
          title={withShortcut("Save", "save")}
          disabled={p.saving}
          onClick={p.onSave}
        />
        <RibbonButton
          label="Save As"
          icon="saveAs"
          title={withShortcut(
            "Save As",
            "saveAs",
            ": save under a new name and keep working on that file",
          )}
          disabled={p.saving}
          onClick={p.onSaveAs}
        />
        <RibbonStack>
          <RibbonButton
            size="small"
            label="Save a Copy"
            icon="saveCopy"
            title="Save a copy under another name and keep working on this file"
            disabled={p.saving}
            onClick={p.onSaveCopy}
          />
          <RibbonButton
            size="small"
            label="Revert to Saved"
            icon="revert"
            title="Throw away unsaved changes and go back to the last saved version"
            onClick={p.onRevert}
          />
          <RibbonButton
            size="small"
            label="Recover"
            icon="recovery"
            title="Get back unsaved work after a crash, or an earlier saved version"
            onClick={p.onRecover}
          />
        </RibbonStack>
      </RibbonGroup>
      <RibbonGroup label="Share">
        <RibbonButton
          label="Export"
          icon="export"
          title={withShortcut(
            "Export a PDF (script, title page, cast list, index cards, Beat Board) or the screenplay as Final Draft, Fountain or plain text",
            "export",
          )}
          disabled={p.exporting}
          onClick={p.onExport}
        />
        <RibbonButton
          label="Import"
          icon="import"
          title="Open a Brevane screenplay or project, or a Final Draft (.fdx) script as a new screenplay (the original file is not changed)"
          onClick={p.onImport}
        />
        <RibbonButton
          label="Print"
          icon="print"
          title={withShortcut(
            "Print the script or other pages, with or without your watermark",
            "print",
          )}
          disabled={p.exporting}
          onClick={p.onPrint}
        />
        <RibbonButton {...collaborateButton(p)} />
      </RibbonGroup>
      <RibbonGroup label="Brevane">
        <RibbonButton
          label="Preferences"
          icon="settings"
          title="Storage folders, autosave, dictionaries, and other preferences"
          onClick={p.onShowSettings}
        />
      </RibbonGroup>
    </>
  );
}

/** Home: the everyday commands. */
export function HomeTabPanel(p: PanelProps) {
  return (
    <>
      <RibbonGroup label="Proofing">
        <RibbonButton {...spellingButton(p)} />
        <RibbonButton {...thesaurusButton(p)} />
      </RibbonGroup>
      <RibbonGroup label="Clipboard">
        <ClipboardButtons {...p} />
      </RibbonGroup>
      <RibbonGroup label="History">
        <HistoryButtons {...p} />
      </RibbonGroup>
      <RibbonGroup label="Font">
        <FontControls {...p} disabled={isOtherViewOpen(p)} />
      </RibbonGroup>
      <RibbonGroup label="Insert">
        <RibbonStack>
          <RibbonButton {...imageButton(p)} size="small" />
          <RibbonButton {...noteButton(p)} size="small" />
        </RibbonStack>
      </RibbonGroup>
      <RibbonGroup label="Script Elements">
        <ElementPicker {...p} />
        <RibbonStack>
          <RibbonButton {...dualDialogueButton(p)} size="small" />
          <RibbonButton {...elementsSettingsButton(p)} size="small" />
        </RibbonStack>
      </RibbonGroup>
      <RibbonGroup label="Title Page">
        <RibbonButton {...titlePageButton(p)} />
      </RibbonGroup>
      <RibbonGroup label="Views">
        <RibbonButton {...scenesPanelButton(p)} />
        <RibbonButton {...notesPanelButton(p)} />
        <RibbonButton {...charactersButton(p)} />
        <RibbonStack>
          <RibbonButton {...scriptButton(p)} size="small" />
          <RibbonButton {...indexCardsButton(p)} size="small" />
          <RibbonButton {...beatBoardButton(p)} size="small" />
        </RibbonStack>
        <RibbonStack>
          <RibbonButton {...navigatorButton(p)} size="small" />
          <RibbonButton {...outlineEditorButton(p)} size="small" />
        </RibbonStack>
      </RibbonGroup>
    </>
  );
}

/** Edit: history, clipboard, find, go to and change case. */
export function EditTabPanel(p: PanelProps) {
  const noScenes = p.scenes.length === 0;
  return (
    <>
      <RibbonGroup label="History">
        <HistoryButtons {...p} />
      </RibbonGroup>
      <RibbonGroup label="Clipboard">
        <ClipboardButtons {...p} />
        <RibbonButton
          label="Select All"
          icon="selectAll"
          title={withShortcut("Select All", "selectAll")}
          onClick={p.onSelectAll}
        />
      </RibbonGroup>
      <RibbonGroup label="Find">
        <RibbonButton
          label="Find"
          icon="find"
          title={withShortcut("Find words in the script", "find", ". F3 finds the next one")}
          onClick={p.onFind}
        />
        <RibbonButton
          label="Replace"
          icon="replace"
          title={withShortcut("Find words and replace them, one by one or all at once", "replace")}
          onClick={p.onReplace}
        />
      </RibbonGroup>
      <RibbonGroup label="Go To">
        <div className="ribbon-field">
          <select
            aria-label="Go to scene"
            title="Go to scene"
            disabled={noScenes}
            value=""
            onChange={(event) => {
              if (event.target.value !== "") p.onJumpToScene(event.target.value);
            }}
          >
            <option value="">{noScenes ? "No scenes yet" : "Go to scene…"}</option>
            {p.scenes.map((scene, index) => (
              <option key={scene.id} value={scene.id}>
                {`${index + 1}. ${scene.label}`}
              </option>
            ))}
          </select>
          <RibbonButton
            size="small"
            label="Go to page"
            icon="goToPage"
            title={withShortcut("Go to a page by its number", "goToPage")}
            onClick={p.onGoToPage}
          />
        </div>
      </RibbonGroup>
      <RibbonGroup label="Change Case">
        <ChangeCaseButtons {...p} />
      </RibbonGroup>
    </>
  );
}
