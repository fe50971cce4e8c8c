// What the frame takes from the preferences: the Preferences dialog's host and field spelling.

export { FieldSpelling, PreferencesHost, preferencesDialog } from "./host/PreferencesHost";
