/**
 * The story-cycle templates, laid out on a circle around a centre, and the other shapes: a
 * pyramid, a four-part arc with a raised twist, and a spine of sentence starters.
 */

import type { StructureStep, StructureTemplate } from "./templates";

type StepExtras = Omit<StructureStep, "id" | "name" | "about" | "ask">;

function step(
  id: string,
  name: string,
  about: string,
  ask: string,
  extras: StepExtras = {},
): StructureStep {
  return { id, name, about, ask, ...extras };
}

export const shapeTemplates: readonly StructureTemplate[] = [
  {
    id: "story_circle",
    name: "Story Circle",
    category: "Story cycles",
    summary:
      "A character leaves comfort, gets what they wanted, pays a price for it and comes back changed. The top half of the circle is the familiar world, the bottom half the unfamiliar one. Write whose circle it is in the middle.",
    layout: "circle",
    kind: "custom",
    stepWidth: 240,
    stepHeight: 180,
    hub: {
      placeholder: "Whose circle?",
      about:
        "The character the circle follows. Double-click to write their name, or what the circle is about.",
    },
    steps: [
      step(
        "you",
        "You",
        "Your character in their zone of comfort.",
        "Who is your character when the story starts?",
        { color: "green" },
      ),
      step(
        "need",
        "Need",
        "Your character wants something they do not have.",
        "What does your character want?",
        { color: "teal" },
      ),
      step(
        "go",
        "Go",
        "Your character crosses into an unfamiliar situation.",
        "What new world does your character enter?",
        { color: "yellow" },
      ),
      step(
        "search",
        "Search",
        "Your character adapts to the new world and struggles.",
        "What trials shape your character on the way?",
        { color: "orange" },
      ),
      step(
        "find",
        "Find",
        "Your character gets what they wanted.",
        "What does your character find?",
        { color: "red" },
      ),
      step(
        "take",
        "Take",
        "Getting it comes at a heavy price.",
        "What does it cost your character?",
        { color: "pink" },
      ),
      step(
        "return",
        "Return",
        "Your character goes back to the familiar world.",
        "How does your character come home?",
        { color: "purple" },
      ),
      step(
        "change",
        "Change",
        "Your character is now able to change their world.",
        "How is your character different from the start?",
        { color: "blue" },
      ),
    ],
  },
  {
    id: "heros_journey",
    name: "The Hero's Journey",
    category: "Story cycles",
    summary:
      "Your hero leaves the ordinary world for a special world and returns with something gained. The stages run clockwise from the top; treat them as a menu to choose from, not a checklist.",
    layout: "circle",
    kind: "custom",
    stepWidth: 240,
    stepHeight: 180,
    hub: {
      placeholder: "Whose journey?",
      about: "The hero who makes the journey. Double-click to write their name.",
    },
    steps: [
      step(
        "ordinary_world",
        "Ordinary World",
        "Your hero's normal life, before the adventure.",
        "What does your hero's everyday life lack?",
        { color: "green" },
      ),
      step(
        "call",
        "Call to Adventure",
        "A problem or a chance disturbs that life.",
        "What invites your hero away from home?",
        { color: "green" },
      ),
      step(
        "refusal",
        "Refusal of the Call",
        "Your hero hesitates out of fear or duty.",
        "Why does your hero say no at first?",
        { color: "green" },
      ),
      step(
        "mentor",
        "Meeting the Mentor",
        "Someone gives your hero advice, training or a gift.",
        "Who prepares your hero, and with what?",
        { color: "teal" },
      ),
      step(
        "threshold",
        "Crossing the Threshold",
        "Your hero commits and enters the special world.",
        "What point of no return does your hero pass?",
        { color: "teal" },
      ),
      step(
        "tests",
        "Tests, Allies, Enemies",
        "Your hero learns the rules of the new world and who to trust.",
        "Who helps your hero, and who stands in the way?",
        { color: "blue" },
      ),
      step(
        "approach",
        "Approach to the Inmost Cave",
        "Your hero prepares for the central danger.",
        "What does your hero get ready to face?",
        { color: "blue" },
      ),
      step(
        "ordeal",
        "The Ordeal",
        "Your hero faces the greatest challenge so far and nearly fails.",
        "What crisis tests your hero most?",
        { color: "red" },
      ),
      step(
        "reward",
        "Reward",
        "Having survived, your hero takes what they came for.",
        "What does your hero win?",
        { color: "orange" },
      ),
      step(
        "road_back",
        "The Road Back",
        "Your hero sets out for home, and trouble follows.",
        "What chases your hero on the way back?",
        { color: "purple" },
      ),
      step(
        "resurrection",
        "Resurrection",
        "A final test where everything your hero learned is used.",
        "How does your hero prove they have changed?",
        { color: "purple" },
      ),
      step(
        "elixir",
        "Return with the Elixir",
        "Your hero comes home with something that helps others.",
        "What does your hero bring back?",
        { color: "purple" },
      ),
    ],
  },
  {
    id: "freytag",
    name: "Freytag's pyramid",
    category: "Other shapes",
    summary:
      "Five parts rising to a climax in the middle and falling to the end. The board lays them out as a pyramid, so the climax stands at the top.",
    layout: "arc",
    kind: "custom",
    stepWidth: 240,
    stepHeight: 180,
    steps: [
      step(
        "exposition",
        "Exposition",
        "You introduce the characters, the setting and the situation.",
        "What must the audience know before the trouble starts?",
        { lift: 0, color: "green" },
      ),
      step(
        "rising_action",
        "Rising Action",
        "Complications build the tension step by step.",
        "What makes things harder for your lead?",
        { lift: 1, color: "yellow" },
      ),
      step(
        "climax",
        "Climax",
        "The turning point where the conflict peaks.",
        "What is the moment of highest tension?",
        { lift: 2, color: "red" },
      ),
      step(
        "falling_action",
        "Falling Action",
        "The consequences of the climax play out.",
        "What follows from the turning point?",
        { lift: 1, color: "orange" },
      ),
      step(
        "denouement",
        "Denouement",
        "Loose ends are tied up and a new normal settles.",
        "Where does everyone end up?",
        { lift: 0, color: "purple" },
      ),
    ],
  },
  {
    id: "kishotenketsu",
    name: "Kishōtenketsu",
    credit: "Four-part structure from Chinese and Japanese storytelling",
    category: "Other shapes",
    summary:
      "A story built on a twist rather than a conflict: an introduction, a development, an unexpected turn and a reconciliation that ties them together. The twist stands above the rest.",
    layout: "arc",
    kind: "custom",
    stepWidth: 240,
    stepHeight: 180,
    steps: [
      step(
        "ki",
        "Ki · Introduction",
        "You introduce the characters and their world.",
        "Who and what is the story about?",
        { lift: 0, color: "green" },
      ),
      step(
        "sho",
        "Shō · Development",
        "You develop what you introduced, without a major change.",
        "How does the situation deepen?",
        { lift: 0, color: "teal" },
      ),
      step(
        "ten",
        "Ten · Twist",
        "Something unexpected appears and shifts the view.",
        "What surprising element changes how we see the story?",
        { lift: 2, color: "orange" },
      ),
      step(
        "ketsu",
        "Ketsu · Reconciliation",
        "The parts come together and the twist makes sense.",
        "How does the twist connect to what came before?",
        { lift: 0.5, color: "purple" },
      ),
    ],
  },
  {
    id: "story_spine",
    name: "Story Spine",
    category: "Other shapes",
    summary:
      "Seven sentence starters laid from top to bottom like a spine. Finish each sentence in a beat to test an idea fast.",
    layout: "column",
    kind: "custom",
    stepWidth: 420,
    stepHeight: 180,
    steps: [
      step(
        "once",
        "Once upon a time…",
        "The world and the character before anything happens.",
        "Who is this about, and where?",
        { color: "green" },
      ),
      step(
        "every_day",
        "Every day…",
        "The routine that is about to break.",
        "What happens every day?",
        { color: "green" },
      ),
      step(
        "one_day",
        "But one day…",
        "The event that breaks the routine.",
        "What is different about this day?",
        { color: "yellow" },
      ),
      step(
        "because_1",
        "Because of that…",
        "The first consequence of the change.",
        "What happens as a result?",
        { color: "orange" },
      ),
      step(
        "because_2",
        "Because of that…",
        "A further consequence that raises the stakes.",
        "And what happens because of that?",
        { color: "orange" },
      ),
      step(
        "until_finally",
        "Until finally…",
        "The climax that settles the story.",
        "How does it come to a head?",
        { color: "red" },
      ),
      step(
        "ever_since",
        "And ever since then…",
        "The new routine after the change.",
        "What is life like now?",
        { color: "purple" },
      ),
    ],
  },
];
