#!/usr/bin/env node
// Prints one table of the figures a `bench/run` collected:
//
//   node bench/bench_table.mjs LOG_FOLDER
//
// LOG_FOLDER holds the native benchmarks' JSON reports (NAME.json, Google
// Benchmark's format; their median rows are shown) and the user interface
// benchmarks' printed output (NAME.txt; every "label: figure" line whose
// figure is a median, a time in ms or a memory size in MB is shown, named
// after the heading it is indented below, and a printed JSON object of
// figures in milliseconds is shown key by key, a key holding "_ratio" as a
// plain ratio).

import { readdirSync, readFileSync } from "node:fs";
import { join } from "node:path";

const [folder] = process.argv.slice(2);
if (!folder) {
  console.error("usage: bench_table.mjs LOG_FOLDER");
  process.exit(2);
}

const rows = [];

function nativeRows(name, report) {
  for (const run of report.benchmarks ?? []) {
    if (run.run_type === "aggregate" && run.aggregate_name !== "median")
      continue;
    const label = run.run_type === "aggregate" ? run.run_name : run.name;
    const figure = run.error_occurred
      ? `skipped: ${run.error_message}`
      : `${run.real_time.toPrecision(4)} ${run.time_unit}`;
    rows.push([name, label, figure]);
  }
}

// Google Benchmark writes a counter it could not compute as a bare NaN or
// inf, which JSON does not have; such a counter is read as null so that one
// figure cannot cost the whole table.
function readNativeReport(text) {
  return JSON.parse(
    text.replace(/(?<=[:\[,]\s*)-?(?:nan|NaN|inf|Infinity)\b/g, "null"),
  );
}

function printedRows(name, text) {
  const json = text.search(/^\{$/m);
  if (json >= 0) {
    try {
      const figures = JSON.parse(text.slice(json));
      for (const [key, value] of Object.entries(figures)) {
        if (
          typeof value === "number" &&
          !["runs", "elements", "replaced"].includes(key)
        ) {
          // A ratio of two figures has no unit.
          const unit = /_ratio(_|$)/.test(key) ? "×" : " ms";
          rows.push([name, key, `${value.toPrecision(4)}${unit}`]);
        }
      }
      return;
    } catch {
      // not a JSON report: read it line by line
    }
  }
  // Heading lines (ending in ":") by indentation; a figure is named after
  // the nearest heading it is indented below.
  const headings = [];
  for (const line of text.split("\n")) {
    const indent = line.length - line.trimStart().length;
    const trimmed = line.trim();
    if (trimmed === "") continue;
    while (headings.length > 0 && headings.at(-1).indent >= indent)
      headings.pop();
    if (trimmed.endsWith(":")) {
      headings.push({ indent, text: trimmed.slice(0, -1) });
      continue;
    }
    const colon = trimmed.indexOf(": ");
    if (colon <= 0) continue;
    const label = trimmed.slice(0, colon).trim();
    const figure = trimmed.slice(colon + 2).trim();
    if (
      !figure.includes("median") &&
      !/^[\d.]+ ms$/.test(figure) &&
      !/^[\d.]+ MB\b/.test(figure)
    )
      continue;
    const heading = headings.at(-1)?.text;
    rows.push([name, heading ? `${heading}, ${label}` : label, figure]);
  }
}

for (const file of readdirSync(folder).sort()) {
  const path = join(folder, file);
  if (file.endsWith(".json"))
    nativeRows(file.slice(0, -5), readNativeReport(readFileSync(path, "utf8")));
  if (file.endsWith(".txt"))
    printedRows(file.slice(0, -4), readFileSync(path, "utf8"));
}

const header = ["benchmark", "measure", "figure"];
const widths = header.map((title, column) =>
  Math.max(title.length, ...rows.map((row) => row[column].length)),
);
const line = (cells) =>
  cells
    .map((cell, i) => cell.padEnd(widths[i]))
    .join("  ")
    .trimEnd();
console.log(line(header));
console.log(line(widths.map((width) => "-".repeat(width))));
for (const row of rows) console.log(line(row));
