import { readFileSync } from "node:fs";
import { fileURLToPath } from "node:url";
import { gzipSync } from "node:zlib";
import type { Plugin } from "vite";
import {
  builtInDictionaryPaths,
  builtInThesaurusPath,
  dataNoticesPath,
} from "./src/services/builtInFiles.js";

// The spelling dictionaries, the English thesaurus and their licence notices, written into the
// build under fixed names and answered by the dev server at the same paths. The dictionaries
// come from the npm packages of the same name; the thesaurus from Debian's mythes-en-us
// (installed by scripts/bootstrap), gzip-compressed here because the page decompresses it
// itself and it is by far the largest file the program carries (18.5 MB, about 4 MB packed).

const thesaurusFile = "/usr/share/mythes/th_en_US_v2.dat";
const thesaurusNotice = "/usr/share/doc/mythes-en-us/copyright";
function packageFile(name: string, file: string): string {
  return fileURLToPath(new URL(`./node_modules/${name}/${file}`, import.meta.url));
}

function readRequired(path: string): Buffer {
  try {
    return readFileSync(path);
  } catch {
    throw new Error(`${path} is missing: run scripts/bootstrap to install the built-in data`);
  }
}

/** Every file the plug-in adds, by its path below the page, built on first use. */
function dataFiles(): Map<string, Uint8Array> {
  const files = new Map<string, Uint8Array>();
  for (const [id, paths] of Object.entries(builtInDictionaryPaths)) {
    files.set(paths.aff, readRequired(packageFile(id, "index.aff")));
    files.set(paths.dic, readRequired(packageFile(id, "index.dic")));
  }
  files.set(builtInThesaurusPath, gzipSync(readRequired(thesaurusFile), { level: 9 }));
  const notices = [
    ["dictionary-en (English, United States word list)", packageFile("dictionary-en", "license")],
    [
      "dictionary-en-gb (English, United Kingdom word list)",
      packageFile("dictionary-en-gb", "license"),
    ],
    ["mythes-en-us (English thesaurus, Debian copyright file)", thesaurusNotice],
    ["hunspell-asm (WebAssembly build of Hunspell)", packageFile("hunspell-asm", "LICENSE")],
    ["Courier Prime (the screenplay face)", packageFile("@fontsource/courier-prime", "LICENSE")],
    ["Inter (the interface face)", packageFile("@fontsource-variable/inter", "LICENSE")],
  ]
    .map(([title, path]) => `== ${title} ==\n\n${readRequired(path!).toString("utf8").trim()}\n`)
    .join("\n");
  const hunspell =
    "== Hunspell ==\n\nHunspell is available under the MPL 1.1, the GPL 2.0 or the LGPL 2.1.\n";
  files.set(dataNoticesPath, Buffer.from(`${notices}\n${hunspell}`, "utf8"));
  return files;
}

export function builtInData(): Plugin {
  let files: Map<string, Uint8Array> | null = null;
  const all = () => (files ??= dataFiles());
  return {
    name: "brevane-built-in-data",
    generateBundle() {
      for (const [fileName, source] of all()) this.emitFile({ type: "asset", fileName, source });
    },
    configureServer(server) {
      server.middlewares.use((request, response, next) => {
        const path = (request.url ?? "").split("?")[0]!.replace(/^\//, "");
        const file = path.startsWith("assets/") ? all().get(path) : undefined;
        if (!file) return next();
        response.setHeader("Content-Type", "application/octet-stream");
        response.end(file);
      });
    },
  };
}
