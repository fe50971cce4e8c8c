/**
 * The feature-film and television templates: acts, beat sheets, sequences and storylines laid
 * out in rows, arcs and lanes.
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

const act1 = { row: 0, color: "green" } as const;
const act2 = { row: 1, color: "blue" } as const;
const act3 = { row: 2, color: "purple" } as const;

function sequence(n: number, when: string, extras: StepExtras): StructureStep {
  const abouts = [
    "You meet your lead in their world and see what is wrong with it.",
    "Something pushes your lead to commit, and the first act ends on that choice.",
    "Your lead tries the first, easy way to solve the problem.",
    "The easy way fails or costs more than expected, and the stakes rise toward the middle.",
    "After the midpoint your lead tries a bolder plan, and the opposition answers.",
    "Everything falls apart, and your lead reaches the lowest point of the story.",
    "Your lead gathers what they learned and makes a last attempt.",
    "The climax is fought and settled, and you show the world that is left.",
  ];
  const asks = [
    "What does a normal day look like before anything changes?",
    "What choice makes the story impossible to turn back from?",
    "What does your lead try first, and why does it seem enough?",
    "What goes wrong that forces a new approach?",
    "What new plan does your lead make, and who pushes back?",
    "What does your lead lose here?",
    "What does your lead now understand that they did not before?",
    "How does it end, and what has changed for good?",
  ];
  return step(`seq_${n}`, `Sequence ${n}`, abouts[n - 1]!, asks[n - 1]!, { when, ...extras });
}

export const filmTemplates: readonly StructureTemplate[] = [
  {
    id: "three_act",
    name: "Three-act structure",
    category: "Film",
    summary:
      "Your story in three parts: a setup, a long middle and a resolution. The middle act is twice as wide as the others because it holds half the story.",
    layout: "rows",
    kind: "act",
    stepWidth: 760,
    stepHeight: 880,
    steps: [
      step(
        "act_1",
        "ACT I",
        "You introduce your lead, their world and the problem, and end on the event that sets the story moving.",
        "What does your lead want, and what stops them from having it?",
        { when: "first quarter" },
      ),
      step(
        "act_2",
        "ACT II",
        "Your lead pursues the goal against rising opposition; a turn in the middle raises the stakes.",
        "What gets in the way, and how does it get worse?",
        { when: "middle half", width: 1520 },
      ),
      step(
        "act_3",
        "ACT III",
        "The conflict comes to a head in a climax, and you show what has changed afterwards.",
        "How does your lead finally face the problem, and what does it cost?",
        { when: "last quarter" },
      ),
    ],
  },
  {
    id: "beat_sheet",
    name: "Fifteen-beat sheet",
    category: "Film",
    summary:
      "Fifteen beats with page targets for a feature of about 110 pages. Each act gets its own row, so you can see at a glance where the story is thin.",
    layout: "rows",
    kind: "sequence",
    stepWidth: 240,
    stepHeight: 180,
    steps: [
      step(
        "opening_image",
        "Opening Image",
        "One image that shows your lead's world before the story changes it.",
        "What picture sums up where your lead starts?",
        { when: "p. 1", ...act1 },
      ),
      step(
        "theme_stated",
        "Theme Stated",
        "Someone hints at the lesson your lead will have to learn.",
        "What truth does your lead not yet understand?",
        { when: "around p. 5", ...act1 },
      ),
      step(
        "set_up",
        "Set-Up",
        "You show your lead's everyday life, the people in it and what is missing.",
        "What needs fixing in your lead's life?",
        { when: "pp. 1–10", ...act1 },
      ),
      step(
        "catalyst",
        "Catalyst",
        "An event knocks your lead's life off course.",
        "What happens that your lead cannot ignore?",
        { when: "around p. 12", ...act1 },
      ),
      step(
        "debate",
        "Debate",
        "Your lead hesitates and weighs whether to act.",
        "Why would your lead rather stay where they are?",
        { when: "pp. 12–25", ...act1 },
      ),
      step(
        "break_into_two",
        "Break into Two",
        "Your lead chooses to act and steps into a new situation.",
        "What decision does your lead make, and what do they leave behind?",
        { when: "around p. 25", ...act2 },
      ),
      step(
        "b_story",
        "B Story",
        "A second story begins, often a relationship that carries the theme.",
        "Who helps your lead see things differently?",
        { when: "around p. 30", ...act2 },
      ),
      step(
        "fun_and_games",
        "Fun and Games",
        "You deliver what the premise promises: your lead in the new world.",
        "What scenes would an audience expect from this idea?",
        { when: "pp. 30–55", ...act2 },
      ),
      step(
        "midpoint",
        "Midpoint",
        "A false victory or false defeat raises the stakes.",
        "What changes halfway that makes things matter more?",
        { when: "around p. 55", ...act2 },
      ),
      step(
        "bad_guys_close_in",
        "Bad Guys Close In",
        "Pressure grows from outside and doubts grow from within.",
        "How does the opposition tighten its grip?",
        { when: "pp. 55–75", ...act2 },
      ),
      step(
        "all_is_lost",
        "All Is Lost",
        "Your lead suffers the worst loss of the story.",
        "What does your lead lose that seemed safe?",
        { when: "around p. 75", ...act2 },
      ),
      step(
        "dark_night",
        "Dark Night of the Soul",
        "Your lead sits with the loss before finding a way forward.",
        "What must your lead admit to themselves?",
        { when: "pp. 75–85", ...act2 },
      ),
      step(
        "break_into_three",
        "Break into Three",
        "A new idea, often from the B story, shows the way out.",
        "What insight lets your lead try again?",
        { when: "around p. 85", ...act3 },
      ),
      step(
        "finale",
        "Finale",
        "Your lead puts the lesson to use and faces the final challenge.",
        "How does your lead win, or lose, in a way only they could?",
        { when: "pp. 85–110", ...act3 },
      ),
      step(
        "final_image",
        "Final Image",
        "One image that mirrors the opening and shows the change.",
        "How has your lead's world changed since the first page?",
        { when: "p. 110", ...act3 },
      ),
    ],
  },
  {
    id: "eight_sequences",
    name: "Eight sequences",
    category: "Film",
    summary:
      "Your film as eight sequences of ten to fifteen pages, each with its own small goal. Act I holds two, Act II four and Act III two, one row per act.",
    layout: "rows",
    kind: "sequence",
    stepWidth: 240,
    stepHeight: 180,
    steps: [
      sequence(1, "Act I", act1),
      sequence(2, "Act I", act1),
      sequence(3, "Act II", act2),
      sequence(4, "Act II", act2),
      sequence(5, "Act II", act2),
      sequence(6, "Act II", act2),
      sequence(7, "Act III", act3),
      sequence(8, "Act III", act3),
    ],
  },
  {
    id: "seven_point",
    name: "Seven-point structure",
    category: "Film",
    summary:
      "The turning points climb like a staircase from the hook to the resolution, and the two pinches sit a step back where the pressure bites. Plan the two ends first, then work towards the middle.",
    layout: "arc",
    kind: "sequence",
    stepWidth: 240,
    stepHeight: 180,
    steps: [
      step(
        "hook",
        "Hook",
        "Your lead's starting state, the opposite of where they will end.",
        "Where does your lead begin, compared with where they end?",
        { lift: 0, color: "green" },
      ),
      step(
        "plot_turn_1",
        "Plot Turn 1",
        "An event sets the story moving and gives your lead a goal.",
        "What pulls your lead into the conflict?",
        { lift: 1, color: "teal" },
      ),
      step(
        "pinch_1",
        "Pinch 1",
        "The opposition shows its strength and forces your lead to act.",
        "How does the antagonist apply pressure?",
        { lift: 0.5, color: "blue" },
      ),
      step(
        "midpoint",
        "Midpoint",
        "Your lead stops reacting and starts acting.",
        "What makes your lead take charge?",
        { lift: 2, color: "purple" },
      ),
      step(
        "pinch_2",
        "Pinch 2",
        "Things go badly wrong; the plan fails and help falls away.",
        "What does your lead lose here?",
        { lift: 1.5, color: "blue" },
      ),
      step(
        "plot_turn_2",
        "Plot Turn 2",
        "Your lead finds the last piece they need to win.",
        "What does your lead discover or gain?",
        { lift: 3, color: "teal" },
      ),
      step(
        "resolution",
        "Resolution",
        "The conflict is settled and your lead reaches the end state.",
        "How has your lead become the opposite of the hook?",
        { lift: 4, color: "green" },
      ),
    ],
  },
  {
    id: "tv_hour",
    name: "One-hour drama",
    category: "Television",
    summary:
      "A teaser and five acts, each ending on a break. Every act is placed as high as its tension, so the shape peaks at Act Four before the last act releases it.",
    layout: "arc",
    kind: "act",
    stepWidth: 300,
    stepHeight: 288,
    steps: [
      step(
        "teaser",
        "TEASER",
        "A hook before the titles that poses the episode's question.",
        "What grabs the viewer in the first minutes?",
        { lift: 1.5, color: "red" },
      ),
      step(
        "act_one",
        "ACT ONE",
        "You set up the episode's problem and end on a reason to stay.",
        "What question carries the viewer over the first break?",
        { lift: 1 },
      ),
      step(
        "act_two",
        "ACT TWO",
        "Your characters take on the problem and meet complications.",
        "What goes wrong with the first plan?",
        { lift: 2 },
      ),
      step(
        "act_three",
        "ACT THREE",
        "The stakes rise and the stories tangle together.",
        "What twist changes the direction of the episode?",
        { lift: 2.5 },
      ),
      step(
        "act_four",
        "ACT FOUR",
        "The highest tension: the crisis of the episode.",
        "What is the worst moment for your characters?",
        { lift: 3.5 },
      ),
      step(
        "act_five",
        "ACT FIVE",
        "You resolve the episode and leave a thread for the next one.",
        "What is settled, and what is left open?",
        { lift: 1.5 },
      ),
    ],
  },
  {
    id: "tv_half_hour",
    name: "Half-hour comedy",
    category: "Television",
    summary:
      "A cold open, two acts and a tag. Act One sets up the trouble and ends on a complication; Act Two pays it off.",
    layout: "rows",
    kind: "act",
    stepWidth: 300,
    stepHeight: 288,
    steps: [
      step(
        "cold_open",
        "COLD OPEN",
        "A short comic scene before the titles, often on its own.",
        "What funny moment opens the episode?",
        { color: "yellow" },
      ),
      step(
        "act_one",
        "ACT ONE",
        "You set up the episode's problem and end on a complication.",
        "What gets your characters into trouble?",
      ),
      step(
        "act_two",
        "ACT TWO",
        "The trouble escalates and is resolved, usually with a lesson.",
        "How does it all come to a head and settle?",
      ),
      step(
        "tag",
        "TAG",
        "A last short scene after the story, for one more laugh.",
        "What final joke sends the viewer off?",
        { color: "yellow" },
      ),
    ],
  },
  {
    id: "storylines",
    name: "A / B / C storylines",
    category: "Television",
    summary:
      "One lane per storyline, so you can see how the plots weave together across the episode. Put each beat in its storyline's lane, in order from left to right.",
    layout: "lanes",
    kind: "storyline",
    stepWidth: 2400,
    stepHeight: 260,
    steps: [
      step(
        "a_story",
        "A story",
        "The main plot, which takes most of the screen time.",
        "What is the episode mainly about?",
        { color: "blue" },
      ),
      step(
        "b_story",
        "B story",
        "A second plot, often personal, that echoes the A story.",
        "Which smaller story gives the episode its heart?",
        { color: "green" },
      ),
      step(
        "c_story",
        "C story",
        "A light runner that comes back a few times.",
        "What small thread adds texture or a laugh?",
        { color: "purple" },
      ),
    ],
  },
];
