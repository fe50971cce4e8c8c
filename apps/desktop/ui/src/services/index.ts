// What the frame takes from the services: spelling and the thesaurus in the script, and help.

export { HelpHost, helpDialogs } from "./host/HelpHost";
export { useScriptSpelling } from "./host/scriptSpelling";
export { thesaurusDialog, useEditorThesaurus } from "./host/thesaurusWiring";
