// The version About and the settings show: the running desktop program's own, which is the one
// its packages carry; outside the program, the version of the project the page was built from.

import { useEffect, useState } from "react";
import { callHost, hostAvailable } from "../../app/host";

declare const __BREVANE_VERSION__: string;

/** The project's version at build time (the top CMakeLists.txt). */
export const builtVersion: string = __BREVANE_VERSION__;

let asked: Promise<string> | null = null;

/** The running program's version, asked once; the built one without the program or its answer. */
export function loadAppVersion(): Promise<string> {
  if (!hostAvailable()) return Promise.resolve(builtVersion);
  asked ??= callHost("plugin:app|version").then(
    (version) => (typeof version === "string" && version !== "" ? version : builtVersion),
    () => builtVersion,
  );
  return asked;
}

/** The version to show: the built one until the program has answered. */
export function useAppVersion(): string {
  const [version, setVersion] = useState(builtVersion);
  useEffect(() => {
    let live = true;
    void loadAppVersion().then((answer) => {
      if (live) setVersion(answer);
    });
    return () => {
      live = false;
    };
  }, []);
  return version;
}
