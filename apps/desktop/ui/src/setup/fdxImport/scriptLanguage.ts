// Which language a script is written in, read from its text: first by writing system, then by
// how often each language's most common words occur.

import type { ScreenplayElement } from "../../model/document";

/** A detected language: its tag (none for languages without a dictionary id) and name. */
export interface DetectedLanguage {
  id: string | null;
  name: string;
}

/** Each language's common words, separated by single blanks. */
export const scriptLanguageWords: readonly (DetectedLanguage & { words: string })[] = [
  {
    id: "en-US",
    name: "English",
    words:
      "the and you that is it to of a in what i he she we they this with for not are was have but on me my your don't it's i'm can just there here",
  },
  {
    id: "da",
    name: "Danish",
    words:
      "og ikke jeg det er du en et at på til med har han hun vi de hvad mig dig sig af nu også skal kan vil der her så men hvor noget være efter ud op hvorfor godt nej ja min mit din dit jo lige bliver hvis",
  },
  {
    id: "nb",
    name: "Norwegian",
    words:
      "og ikke jeg det er du en et at på til med har han hun vi de hva meg deg seg av nå også skal kan vil der her så men hvor noe være etter ut opp hvorfor bra nei ja min mitt din ditt jo bare blir hvis",
  },
  {
    id: "sv",
    name: "Swedish",
    words:
      "och inte jag det är du en ett att på till med har han hon vi de vad mig dig sig av nu också ska kan vill där här så men var något vara efter ut upp varför bra nej ja min mitt din ditt bara blir om",
  },
  {
    id: "de",
    name: "German",
    words:
      "und der die das ist nicht ich du ein eine zu es mit sie wir was mir dich auf für den dem ja nein auch noch aber hier wie so sind hat habe bin kann wo warum",
  },
  {
    id: "nl",
    name: "Dutch",
    words:
      "de het een en is niet ik je van dat op te wat hij zij we met voor maar ook nog hier waar waarom ja nee mijn jij zijn heb kan er wel naar",
  },
  {
    id: "fr",
    name: "French",
    words:
      "le la les et est ne pas je tu un une de du des que qui il elle nous vous on ce c'est dans pour avec mais oui non moi toi sur au j'ai très",
  },
  {
    id: "es",
    name: "Spanish",
    words:
      "el la los las y es no yo tú un una de que en qué por para con pero sí me te se lo está estoy aquí dónde cómo mi su del al muy ya eso",
  },
  {
    id: "it",
    name: "Italian",
    words:
      "il la le e è non io tu un una di che in per con ma sì mi ti si lo sono qui dove come mio del della cosa perché anche questo ho hai ha",
  },
  {
    id: "pt-BR",
    name: "Portuguese",
    words:
      "o a os as e é não eu tu você um uma de que em do da para com mas sim me te se está estou aqui onde como meu isso muito já ele ela",
  },
  {
    id: "pl",
    name: "Polish",
    words:
      "i w nie to jest się na że z co jak ja ty on ona my do tak ale czy mnie tu tam gdzie dlaczego już może jestem mi go",
  },
  {
    id: "cs",
    name: "Czech",
    words:
      "a v je to se na že s co jak já ty on ona my do tak ale mě tady kde proč už jsem není ne ano jsi mi tě",
  },
  {
    id: "sk",
    name: "Slovak",
    words:
      "a v je to sa na že s čo ako ja ty on ona my do tak ale ma tu kde prečo už som nie áno si mi ťa",
  },
  {
    id: "hu",
    name: "Hungarian",
    words:
      "a az és nem hogy egy ez is de meg van én te mi ki mit igen már csak itt hol miért vagyok vagy ő nekem most",
  },
  {
    id: "ro",
    name: "Romanian",
    words:
      "și nu eu tu un o de că în ce cu pe la este e da mai dar aici unde cum sunt el ea noi voi mă te se",
  },
  {
    id: "tr",
    name: "Turkish",
    words:
      "ve bir bu ne için ben sen o biz siz değil evet hayır mı mi var yok çok ama burada nerede neden şimdi gibi daha da de",
  },
  {
    id: "is",
    name: "Icelandic",
    words: "og að er ekki ég þú hann hún við það í á með til um en hvað já nei hér hvar af mig þig",
  },
  {
    id: "et",
    name: "Estonian",
    words:
      "ja on ei see et mina sina ta me te nad mida mis jah nüüd siin kus miks olen oled aga nii ka ma sa",
  },
  {
    id: "lv",
    name: "Latvian",
    words: "un ir ne es tu viņš viņa mēs jūs ka kas ko jā šeit kur kāpēc esmu bet tā arī man tev",
  },
  {
    id: "lt",
    name: "Lithuanian",
    words:
      "ir ne aš tu jis ji mes jūs kad kas ką taip čia kur kodėl esu bet tai irgi man tau yra nėra",
  },
  {
    id: "hr",
    name: "Croatian",
    words:
      "i je ne da u na se to što ja ti on ona mi vi za ali sam si ovdje gdje zašto kako nije smo",
  },
  {
    id: "sl",
    name: "Slovenian",
    words:
      "in je ne da v na se to kaj jaz ti on ona mi vi za ampak sem si tukaj kje zakaj kako ni smo",
  },
  {
    id: "ca",
    name: "Catalan",
    words:
      "el la els les i és no jo tu un una de que en què per amb però sí em et es ho aquí on com meu molt ja això",
  },
  {
    id: "ga",
    name: "Irish",
    words:
      "agus an na is tá ní mé tú sé sí muid sibh siad ar le go sin seo cad cén conas bhí níl mo do",
  },
  {
    id: null,
    name: "Finnish",
    words:
      "ja on ei se että minä sinä hän me te he mitä mikä kyllä nyt tässä missä miksi olen olet mutta niin vain",
  },
];

/** The element types whose text is sampled. */
export const languageSampleTypes = [
  "action",
  "dialogue",
  "parenthetical",
  "lyrics",
  "general_text",
];

const sampleLimit = 60000;
const minimumWords = 20;
const minimumScorePerWord = 0.03;
const requiredLead = 1.25;

const wordSets = scriptLanguageWords.map((language) => new Set(language.words.split(" ")));

/** Each word's weight: 1 divided by the number of lists that hold it. */
export const languageWordWeights: ReadonlyMap<string, number> = (() => {
  const counts = new Map<string, number>();
  for (const set of wordSets) for (const word of set) counts.set(word, (counts.get(word) ?? 0) + 1);
  return new Map([...counts].map(([word, count]) => [word, 1 / count]));
})();

const scripts: readonly [RegExp, DetectedLanguage | null, number][] = [
  [/\p{Script=Greek}/u, { id: "el", name: "Greek" }, 0.3],
  [/\p{Script=Cyrillic}/u, null, 0.3],
  [/[\p{Script=Hiragana}\p{Script=Katakana}]/u, { id: null, name: "Japanese" }, 0.1],
  [/\p{Script=Hangul}/u, { id: null, name: "Korean" }, 0.3],
  [/\p{Script=Han}/u, { id: null, name: "Chinese" }, 0.3],
  [/\p{Script=Arabic}/u, { id: null, name: "Arabic" }, 0.3],
  [/\p{Script=Hebrew}/u, { id: null, name: "Hebrew" }, 0.3],
  [/\p{Script=Devanagari}/u, { id: null, name: "Hindi" }, 0.3],
];

function cyrillicLanguage(sample: string, letters: number): DetectedLanguage {
  if (/[іїєґ]/iu.test(sample)) return { id: "uk", name: "Ukrainian" };
  const hard = (sample.match(/ъ/giu) ?? []).length;
  if (!/[ыэё]/iu.test(sample) && hard / letters > 0.01) return { id: "bg", name: "Bulgarian" };
  return { id: "ru", name: "Russian" };
}

function detectByScript(sample: string): DetectedLanguage | null {
  const chars = Array.from(sample);
  const letters = chars.filter((char) => /\p{L}/u.test(char)).length;
  if (letters === 0) return null;
  for (const [pattern, language, threshold] of scripts) {
    const share = chars.filter((char) => pattern.test(char)).length / letters;
    if (share > threshold) return language ?? cyrillicLanguage(sample, letters);
  }
  return null;
}

/** The script's language, or null when its text does not say clearly enough. */
export function detectScriptLanguage(
  elements: readonly Pick<ScreenplayElement, "type" | "text">[],
): DetectedLanguage | null {
  const sample = elements
    .filter((element) => languageSampleTypes.includes(element.type))
    .map((element) => element.text)
    .join("\n")
    .slice(0, sampleLimit);
  const byScript = detectByScript(sample);
  if (byScript) return byScript;
  const words = (sample.toLocaleLowerCase().match(/\p{L}+(?:['\u2019]\p{L}+)*/gu) ?? []).map(
    (word) => word.replace(/\u2019/g, "'"),
  );
  if (words.length < minimumWords) return null;
  const scores = wordSets.map((set) =>
    words.reduce((sum, word) => (set.has(word) ? sum + languageWordWeights.get(word)! : sum), 0),
  );
  const order = scores.map((score, index) => ({ score, index })).sort((a, b) => b.score - a.score);
  const [best, second] = order;
  if (!best || best.score / words.length < minimumScorePerWord) return null;
  if (second && best.score < requiredLead * second.score) return null;
  const { id, name } = scriptLanguageWords[best.index]!;
  return { id, name };
}

/** True when two language tags share their primary subtag ("pt-BR" and "pt"). */
export function sameBaseLanguage(a: string, b: string): boolean {
  return a.split("-")[0]!.toLowerCase() === b.split("-")[0]!.toLowerCase();
}
