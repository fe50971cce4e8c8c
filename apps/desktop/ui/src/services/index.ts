// What the frame and the other hosts take from the services: spelling and the thesaurus in the
// script, the dictionaries, the program's version, and help.

export { HelpHost, helpDialogs } from "./host/HelpHost";
export { useAppVersion } from "./host/appVersion";
export { dictionaryService, spellingService, useScriptSpelling } from "./host/scriptSpelling";
export {
  replaceThesaurusTarget,
  takeThesaurusTarget,
  thesaurusDialog,
  thesaurusService,
  useEditorThesaurus,
  wordChangedText,
} from "./host/thesaurusWiring";
