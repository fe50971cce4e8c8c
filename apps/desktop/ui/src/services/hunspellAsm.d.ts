// The CommonJS entry of hunspell-asm has the same exports as the package's typed entry.
declare module "hunspell-asm/dist/cjs/index.js" {
  export { loadModule } from "hunspell-asm";
}
