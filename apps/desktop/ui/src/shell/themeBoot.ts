import { applyStoredTheme } from "../app/theme";

// Built on its own as a classic script (assets/theme.js) and loaded synchronously in the page's
// head, before the body is parsed: the first frame then already carries the right theme. The
// desktop window's content security policy forbids inline scripts, hence a file of its own. The
// main script applies the theme again at start-up, so a page without this file still ends up
// right, only one frame later.
applyStoredTheme();
