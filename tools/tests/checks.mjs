// The named checks of a node test script: each failure is printed as it happens, and the
// script ends with "N passed, M failed" (the line the test runner reads) and its exit code.

let passed = 0;
let failed = 0;

/** Counts one check; a failure prints its name and `detail`. */
export function check(name, ok, detail = "") {
  if (ok) passed += 1;
  else {
    failed += 1;
    console.log(`FAIL ${name} ${detail}`);
  }
}

/** Prints the counts and ends the process, failing when any check failed. */
export function finishChecks() {
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}
