#!/usr/bin/env node
// Writes a generated FDX file of about the given size (default 30 MB) for
// the import memory and speed measurements: scenes of headings, action,
// cues, parentheticals and dialogue with the text attributes, scene
// properties and revision ids that files written by screenwriting programs
// carry, plus the settings sections they hold. The text comes from a fixed
// seed, so every run writes the same bytes.
// Usage: node tools/fdx_generate.mjs OUT.fdx [MEGABYTES]
import { createWriteStream } from "node:fs";

const [out, megabytes = "30"] = process.argv.slice(2);
if (!out) {
  console.error("usage: node tools/fdx_generate.mjs OUT.fdx [MEGABYTES]");
  process.exit(2);
}
const target = Number(megabytes) * 1024 * 1024;

// The product overflows a double's 53 bits, so the step runs in BigInt: with plain numbers the
// sequence collapsed into a short cycle and the file repeated a few thousand lines.
let seed = 70n;
const random = () => {
  seed = (seed * 1103515245n + 12345n) % 2147483648n;
  return Number(seed) / 2147483648;
};
const pick = (list) => list[Math.floor(random() * list.length)];
const words = (
  "the door opens slowly and she steps inside looking for something lost " +
  "rain against the window a phone rings twice then stops he waits " +
  "nobody answers the kettle boils over in the small kitchen light flickers"
).split(" ");
const sentence = (count) =>
  Array.from({ length: count }, () => pick(words)).join(" ");
const names = ["ANNA", "BORIS", "CLARA", "DMITRI", "ELSA", "FELIX"];
const places = ["KITCHEN", "OFFICE", "STATION", "ROOFTOP", "CAR", "HALLWAY"];
const escape = (text) =>
  text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;");
const font =
  'AdornmentStyle="0" Background="#FFFFFFFFFFFF" Color="#000000000000" Font="Courier Final Draft" RevisionID="0" Size="12"';
const paragraph = (type, body, extra = "") =>
  `    <Paragraph Type="${type}"${extra}>\n${body}    </Paragraph>\n`;
// Runs carry the font attributes only where they are styled, as most files do.
const text = (content, style = "") =>
  `      <Text${style ? ` ${font} Style="${style}"` : ""}>${escape(content)}</Text>\n`;

const stream = createWriteStream(out);
let written = 0;
const write = (chunk) => {
  written += Buffer.byteLength(chunk);
  stream.write(chunk);
};
write('<?xml version="1.0" encoding="UTF-8" standalone="no" ?>\n');
write(
  '<FinalDraft DocumentType="Script" Template="No" Version="5">\n\n  <Content>\n',
);
for (let scene = 1; written < target; scene += 1) {
  const heading = `INT. ${pick(places)} - ${random() < 0.5 ? "DAY" : "NIGHT"}`;
  write(
    paragraph(
      "Scene Heading",
      `      <SceneProperties Length="1 2/8" Page="${scene}" Title=""/>\n` +
        text(heading),
      ` Number="${scene}"`,
    ),
  );
  write(paragraph("Action", text(sentence(24)) + text(sentence(3), "Bold")));
  for (let line = 0; line < 6; line += 1) {
    write(paragraph("Character", text(pick(names))));
    if (random() < 0.3)
      write(paragraph("Parenthetical", text(`(${sentence(2)})`)));
    write(paragraph("Dialogue", text(sentence(14))));
  }
  if (scene % 5 === 0) write(paragraph("Transition", text("CUT TO:")));
}
write("  </Content>\n\n");
write(
  '  <HeaderAndFooter FooterFirstPage="Yes" FooterVisible="No" HeaderFirstPage="No" HeaderVisible="Yes" StartingPage="1">\n' +
    '    <Header>\n      <Paragraph Alignment="Right" Type="Header">\n' +
    '        <DynamicLabel Type="Page #"/>\n        <Text>.</Text>\n' +
    "      </Paragraph>\n    </Header>\n  </HeaderAndFooter>\n\n",
);
write(
  '  <PageLayout BackgroundColor="#FFFFFFFFFFFF" BottomMargin="72" BreakDialogueAndActionAtSentences="Yes" DocumentLeading="Normal" FooterMargin="36" ForegroundColor="#000000000000" HeaderMargin="36" InvisiblesColor="#A0A0A0A0A0A0" TopMargin="72" UsesSmartQuotes="Yes">\n' +
    '    <AutoCastList AddParentheses="Yes" AutomaticallyGenerate="Yes" CastListElement="Cast List"/>\n  </PageLayout>\n\n',
);
write("</FinalDraft>\n");
stream.end();
