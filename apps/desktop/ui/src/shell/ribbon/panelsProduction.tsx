// The Document, Tools, Production and Help tab panels.

import { shortcutKeys, withShortcut } from "../../kit/keyboardShortcuts";
import { findLanguage, languageDisplayName } from "../../model/scriptLanguages";
import { RibbonButton, RibbonGroup, RibbonStack } from "./RibbonParts";
import { RevisionsShownSelect } from "./RibbonComposites";
import type { PanelProps } from "./ribbonModel";
import { tips } from "./ribbonTooltips";
import {
  castListButton,
  charactersButton,
  collaborateButton,
  elementsSettingsButton,
  spellingButton,
  thesaurusButton,
  titlePageButton,
} from "./sharedButtons";

/** The value of the dictionary drop-down's last entry. */
const moreLanguagesValue = "more-languages";

/** Document: page size, title page, numbering, planning, protection and layout. */
export function DocumentTabPanel(p: PanelProps) {
  const lockTip = (own: string) => (p.revisionMode ? tips.revisionModeLock : own);
  return (
    <>
      <RibbonGroup label="Page Size">
        <RibbonButton
          label="US Letter"
          icon="page"
          title={lockTip("US Letter pages")}
          pressed={p.pageSize === "letter"}
          disabled={p.revisionMode}
          onClick={() => p.onPageSize("letter")}
        />
        <RibbonButton
          label="A4"
          icon="page"
          title={lockTip("A4 pages")}
          pressed={p.pageSize === "a4"}
          disabled={p.revisionMode}
          onClick={() => p.onPageSize("a4")}
        />
      </RibbonGroup>
      <RibbonGroup label="Title Page">
        <RibbonButton {...titlePageButton(p)} />
        <RibbonButton {...castListButton(p)} />
      </RibbonGroup>
      <RibbonGroup label="Numbering">
        <RibbonButton
          label="Page Numbers"
          icon="pageNumbers"
          title={
            p.pageNumbers
              ? "Pages are numbered. Click to change where and how, or whether page 1 is numbered"
              : "Number the pages: where, in what style, and whether page 1 is numbered (on screen and in PDF export)"
          }
          pressed={p.pageNumbers}
          onClick={p.onPageNumbers}
        />
        <RibbonButton
          label="Scene Numbers"
          icon="sceneNumbers"
          title={tips.sceneNumbers}
          onClick={p.onSceneNumbers}
        />
      </RibbonGroup>
      <RibbonGroup label="Planning">
        <RibbonButton
          label="Target Length"
          icon="targetLength"
          title={`Target length: ${p.targetPages} pages. The outline editor's page ruler runs to it. Click to change it`}
          onClick={p.onTargetLength}
        />
      </RibbonGroup>
      <RibbonGroup label="Protection">
        <RibbonButton
          label="Watermark"
          icon="watermark"
          title={
            p.watermark !== ""
              ? `Watermark: "${p.watermark}". Printed only in PDF exports that include it. Click to change it.`
              : "Add a watermark, such as your full legal name, to print across exported PDF pages"
          }
          pressed={p.watermark !== ""}
          onClick={p.onWatermark}
        />
      </RibbonGroup>
      <RibbonGroup label="Layout">
        <RibbonButton {...elementsSettingsButton(p)} />
        <RibbonButton
          label="Header & Footer"
          icon="headerFooter"
          title="Your own line above and below the script on every page, such as the title or draft date"
          pressed={p.headerFooter}
          onClick={p.onHeaderFooter}
        />
        <RibbonButton
          label="Margins"
          icon="margins"
          title={lockTip("The top and bottom margins, and where the header and footer sit")}
          pressed={p.customMargins}
          disabled={p.revisionMode}
          onClick={p.onMargins}
        />
      </RibbonGroup>
    </>
  );
}

/** The spelling-language drop-down of the Tools tab. */
function DictionarySelect(p: PanelProps) {
  const current = findLanguage(p.spellLanguage);
  const installed = p.spellLanguages.some((language) => language.id === current.id);
  return (
    <div className="ribbon-field">
      <select
        aria-label="TovikCheck dictionary"
        title="This screenplay's TovikCheck dictionary (saved with the screenplay)"
        value={current.id}
        onChange={(event) => {
          const value = event.target.value;
          if (value === moreLanguagesValue) p.onMoreLanguages();
          else p.onSpellLanguage(value);
        }}
      >
        {!installed && (
          <option value={current.id}>{`${languageDisplayName(current)}: not installed`}</option>
        )}
        {p.spellLanguages.map((language) => (
          <option key={language.id} value={language.id}>
            {languageDisplayName(language)}
          </option>
        ))}
        <option disabled>{"\u2500".repeat(10)}</option>
        <option value={moreLanguagesValue}>More languages…</option>
      </select>
    </div>
  );
}

/** Tools: proofing, reports, characters, names and collaboration. */
export function ToolsTabPanel(p: PanelProps) {
  return (
    <>
      <RibbonGroup label="Proofing">
        <RibbonButton {...spellingButton(p)} />
        <DictionarySelect {...p} />
        <RibbonButton {...thesaurusButton(p)} />
      </RibbonGroup>
      <RibbonGroup label="Reports">
        <RibbonButton
          label="Statistics"
          icon="stats"
          title="Words, scenes, elements, and characters"
          onClick={p.onShowStatistics}
        />
        <RibbonStack>
          <RibbonButton
            size="small"
            label="Scene report"
            icon="report"
            title="Every scene: number, heading, page, length, and who speaks"
            onClick={() => p.onReport("scenes")}
          />
          <RibbonButton
            size="small"
            label="Location report"
            icon="report"
            title="Every location: its scenes, pages, and times of day"
            onClick={() => p.onReport("locations")}
          />
        </RibbonStack>
        <RibbonStack>
          <RibbonButton
            size="small"
            label="Character report"
            icon="report"
            title="Every character: speeches, words, scenes, and pages"
            onClick={() => p.onReport("characters")}
          />
          <RibbonButton
            size="small"
            label="Script report"
            icon="report"
            title="Chosen elements, or one character's speeches, with their scenes and pages"
            onClick={() => p.onReport("script")}
          />
        </RibbonStack>
      </RibbonGroup>
      <RibbonGroup label="Characters">
        <RibbonButton {...charactersButton(p)} />
        <RibbonButton {...castListButton(p)} />
      </RibbonGroup>
      <RibbonGroup label="Names">
        <RibbonButton
          label="Names Database"
          icon="names"
          title="Find first names and surnames for characters: popularity, era, and gender (works offline)"
          onClick={p.onNamesDatabase}
        />
      </RibbonGroup>
      <RibbonGroup label="Collaboration">
        <RibbonButton {...collaborateButton(p)} />
      </RibbonGroup>
    </>
  );
}

/** Production: revisions, issuing, scenes, pages, cast and breakdown. */
export function ProductionTabPanel(p: PanelProps) {
  const guarded = (own: string) => p.hostOnly ?? own;
  const selection = p.format.hasSelection;
  return (
    <>
      <RibbonGroup label="Revisions">
        <RibbonButton
          label="Revision Mode"
          icon="revision"
          title={guarded("Mark new and changed text with the pass you are writing (Blue, Pink …)")}
          pressed={p.revisionMode}
          disabled={p.hostOnly !== null}
          onClick={p.onToggleRevisionMode}
        />
        <RibbonButton
          label="Revision Colors"
          icon="colors"
          title={guarded(
            "The revision passes, how they are shown and printed, and revision maintenance",
          )}
          disabled={p.hostOnly !== null}
          onClick={p.onRevisionColors}
        />
        <RibbonStack>
          <RevisionsShownSelect {...p} />
          <RibbonButton
            size="small"
            label={selection ? "Mark revised" : "Mark paragraph revised"}
            icon="revision"
            title={
              selection
                ? "Mark the selected text with the pass you are writing"
                : "Mark the paragraph at the cursor with the pass you are writing (text of issued passes keeps its pass). Select text to mark only that"
            }
            onClick={p.onMarkRevised}
          />
          <RibbonButton
            size="small"
            label={selection ? "Clear revisions" : "Clear paragraph revisions"}
            icon="revision"
            title={`${selection ? "Remove revision marks from the selected text" : "Remove revision marks from the paragraph at the cursor"}. Marks of issued passes stay; Revision Colors → Advanced removes those`}
            onClick={p.onClearRevisions}
          />
        </RibbonStack>
      </RibbonGroup>
      <RibbonGroup label="Issue">
        <RibbonButton
          label="Issue Revision"
          icon="issue"
          title={
            p.hostOnly ??
            (p.issueLabel !== null
              ? `${p.issueLabel}: review the changes, check them, prepare the PDFs and archive this version`
              : "Add a revision pass first (Revision Colors)")
          }
          disabled={p.issueLabel === null || p.hostOnly !== null}
          onClick={p.onIssueRevision}
        />
        <RibbonButton
          label="Revision History"
          icon="history"
          title="Every issued version: save a copy, export its PDF, or compare it"
          onClick={p.onRevisionHistory}
        />
      </RibbonGroup>
      <RibbonGroup label="Scenes">
        <RibbonButton
          label="Number Scenes"
          icon="sceneNumbers"
          title={guarded(tips.sceneNumbers)}
          disabled={p.hostOnly !== null}
          onClick={p.onSceneNumbers}
        />
        <RibbonButton
          label="Edit Scene Number"
          icon="revision"
          title="Type a number such as 12A for the scene the cursor is in (F2)"
          onClick={p.onEditSceneNumber}
        />
        <RibbonButton
          label={p.format.sceneOmitted ? "Restore Scene" : "Omit Scene"}
          icon="omit"
          title={
            p.format.sceneOmitted
              ? "Bring the omitted scene back as it was"
              : "Keep the scene's number with OMITTED in place of the scene, as in a shooting script"
          }
          onClick={p.onOmitScene}
        />
      </RibbonGroup>
      <RibbonGroup label="Pages">
        <RibbonButton
          label={p.pagesLocked ? "Pages Locked" : "Lock Pages"}
          icon="lock"
          title={
            p.pagesLocked
              ? "Pages are locked: added text goes onto A pages (24A), and pages whose text is gone print as 24-25. Click to lock them again where they are now"
              : "Lock every page where it is now, so revised pages replace the old ones page for page"
          }
          pressed={p.pagesLocked}
          disabled={p.hostOnly !== null}
          onClick={p.onLockPages}
        />
        <RibbonButton
          size="small"
          label="Unlock"
          icon="unlock"
          title="Unlock pages: they number 1, 2, 3 … again"
          disabled={!p.pagesLocked || p.hostOnly !== null}
          onClick={p.onUnlockPages}
        />
      </RibbonGroup>
      <RibbonGroup label="Cast">
        <RibbonButton {...charactersButton(p)} />
        <RibbonButton {...castListButton(p)} />
      </RibbonGroup>
      <RibbonGroup label="Breakdown">
        <RibbonButton
          label="Tagger"
          icon="tag"
          title={`Break the script down: tag props, wardrobe, vehicles, effects … and see what each scene needs (${shortcutKeys("quickTag")} tags the selection)`}
          pressed={p.taggerOpen}
          onClick={p.onToggleTagger}
        />
        <RibbonButton
          size="small"
          label="Breakdown Sheets"
          icon="report"
          title="A breakdown sheet for every scene, as a PDF"
          onClick={p.onBreakdownSheets}
        />
        <RibbonButton
          label="Send to Scheduling"
          icon="schedule"
          title="A Final Draft file with every scene numbered and tagged, to import into Movie Magic Scheduling (File → Import Script)"
          onClick={p.onSendToScheduling}
        />
      </RibbonGroup>
    </>
  );
}

/** Help: shortcuts, samples, the guide and About. */
export function HelpTabPanel(p: PanelProps) {
  return (
    <>
      <RibbonGroup label="Help">
        <RibbonButton label="Keyboard Shortcuts" icon="keyboard" onClick={p.onShowShortcuts} />
        <RibbonButton
          label="Sample Scripts"
          icon="templates"
          title="Open a sample screenplay that shows how scripts and Brevane work, with a filled-out Beat Board"
          onClick={p.onSampleScripts}
        />
        <RibbonButton
          label="User Guide"
          icon="guide"
          title={withShortcut(
            "The User Guide: how to use every part of Brevane, with search",
            "guide",
          )}
          onClick={p.onUserGuide}
        />
      </RibbonGroup>
      <RibbonGroup label="Brevane">
        <RibbonButton label="About" icon="info" title="About Brevane" onClick={p.onShowAbout} />
      </RibbonGroup>
    </>
  );
}
