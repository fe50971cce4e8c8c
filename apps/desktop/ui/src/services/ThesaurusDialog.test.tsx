import { act, fireEvent, render, screen } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { fakeInvoker } from "../../tests/support/fakeInvoker";
import { createDictionaryService } from "./dictionaryService";
import { ThesaurusClient, type ThesaurusResult } from "./thesaurusClient";
import { ThesaurusDialog } from "./ThesaurusDialog";

/** A client whose look-ups wait until the test answers them, by thesaurus and word. */
function pendingClient() {
  const asked: { id: string; word: string; answer: (result: ThesaurusResult | null) => void }[] =
    [];
  const client = new ThesaurusClient((id) => ({
    lookup: (word) => new Promise((answer) => asked.push({ id, word, answer })),
    dispose: () => undefined,
  }));
  return { client, asked };
}

const entry = (word: string, synonyms: string[]): ThesaurusResult => ({
  word,
  meanings: [{ partOfSpeech: "adj", synonyms: synonyms.map((text) => ({ text })) }],
});

async function open(
  initialWord: string,
  scriptLanguage: string,
  client: ThesaurusClient,
  installed: string[] = [],
) {
  const dictionaries = createDictionaryService({
    invoke: fakeInvoker(() => installed),
    isDesktopHost: () => installed.length > 0,
    fetchFile: () => Promise.reject(new Error("no files")),
  });
  await dictionaries.refresh();
  const onReplace = vi.fn();
  render(
    <ThesaurusDialog
      initialWord={initialWord}
      scriptLanguage={scriptLanguage}
      canReplace
      onReplace={onReplace}
      onClose={() => undefined}
      onManageLanguages={() => undefined}
      service={client}
      dictionaries={dictionaries}
    />,
  );
  return onReplace;
}

const results = () => document.querySelector(".thesaurus-results")!.textContent;

describe("ThesaurusDialog", () => {
  it("follows a synonym and comes back, replacing with the chosen word", async () => {
    const { client, asked } = pendingClient();
    const onReplace = await open(" dark ", "en-US", client);
    const back = screen.getByRole("button", { name: "Back" }) as HTMLButtonElement;
    expect(back.disabled).toBe(true);
    expect(results()).toBe("Looking up “dark”…");
    await act(async () => asked[0]!.answer(entry("dark", ["dim", "black"])));
    expect((screen.getByRole("textbox", { name: "Replace with" }) as HTMLInputElement).value).toBe(
      "dim",
    );

    fireEvent.doubleClick(screen.getByRole("button", { name: "black" }));
    await act(async () => asked[1]!.answer(entry("black", ["ebony"])));
    expect(asked.map(({ word }) => word)).toEqual(["dark", "black"]);
    fireEvent.click(back);
    expect(back.disabled).toBe(true);
    await act(async () => asked[2]!.answer(entry("dark", ["dim", "black"])));
    fireEvent.click(screen.getByRole("button", { name: "black" }));
    fireEvent.click(screen.getByRole("button", { name: "Replace" }));
    expect(onReplace).toHaveBeenCalledWith("black");
  });

  it("looks up in English for a language without a thesaurus, keeping the notice", async () => {
    const { client, asked } = pendingClient();
    await open("dark", "hr", client);
    expect(screen.getByRole("status").textContent).toContain(
      "No thesaurus available for Croatian yet.",
    );
    expect(asked[0]!.id).toBe("thesaurus-en");
    await act(async () => asked[0]!.answer(null));
    expect(results()).toContain("No synonyms found for “dark”.");
  });

  it("drops an answer that arrives after the thesaurus changed", async () => {
    const { client, asked } = pendingClient();
    await open("dunkel", "de", client, ["thesaurus-de"]);
    expect(screen.queryByRole("status")).toBeNull();
    expect(asked[0]!.id).toBe("thesaurus-de");
    const list = screen.getByRole("combobox", { name: "Thesaurus language" });
    fireEvent.change(list, { target: { value: "thesaurus-en" } });
    await act(async () => asked[0]!.answer(entry("dunkel", ["finster"])));
    expect(results()).toBe("Looking up “dunkel”…");
    await act(async () => asked[1]!.answer(null));
    expect(asked[1]!.id).toBe("thesaurus-en");
    expect(results()).toContain("No synonyms found for “dunkel”.");
  });
});
