/**
 * The word lists behind tag suggestions: words that name a department's things when written in
 * capitals in action, and the screenplay words that never count on their own. All upper case.
 */

/** One list: its words, the category they suggest and the reason shown with them. */
interface SuggestionWordList {
  category: string;
  reason: string;
  words: ReadonlySet<string>;
}

const list = (category: string, reason: string, words: string): SuggestionWordList => ({
  category,
  reason,
  words: new Set(words.split(",").map((word) => word.trim())),
});

export const suggestionWordLists = {
  vehicles: list(
    "vehicles",
    "A vehicle in capitals",
    "CAR, TRUCK, VAN, BUS, TAXI, CAB, MOTORCYCLE, BIKE, BICYCLE, HELICOPTER, PLANE, JET, BOAT, " +
      "YACHT, SHIP, TRAIN, AMBULANCE, LIMO, LIMOUSINE, JEEP, TRACTOR, SCOOTER, SEDAN, PICKUP, SUV, " +
      "TANK, SUBMARINE, CANOE, KAYAK, TRAM, FERRY, CRUISER, SQUAD CAR, POLICE CAR, FIRE TRUCK",
  ),
  animals: list(
    "animals",
    "An animal in capitals",
    "DOG, CAT, HORSE, BIRD, COW, PIG, SHEEP, GOAT, CHICKEN, DUCK, RAT, MOUSE, SNAKE, FISH, " +
      "PARROT, CROW, RAVEN, OWL, WOLF, BEAR, DEER, FOX, RABBIT, HAMSTER, PUPPY, KITTEN, PONY, " +
      "MULE, DONKEY, PIGEON, SEAGULL, HOUND, DOGS, HORSES, BIRDS, CATTLE",
  ),
  weapons: list(
    "props",
    "A weapon in capitals",
    "GUN, PISTOL, RIFLE, SHOTGUN, REVOLVER, KNIFE, SWORD, DAGGER, BAT, AXE, BOW, CROSSBOW, " +
      "MACHETE, GRENADE, HANDGUN, GLOCK, SPEAR",
  ),
  effects: list(
    "special_effects",
    "An effect in capitals",
    "EXPLOSION, EXPLODES, FIRE, FLAMES, SMOKE, RAIN, SNOW, FOG, LIGHTNING, SPARKS, BLOOD, STORM, " +
      "BLAST, FIREBALL, MUZZLE FLASH, WIND",
  ),
  wardrobe: list(
    "wardrobe",
    "Wardrobe in capitals",
    "SUIT, DRESS, COAT, HAT, UNIFORM, JACKET, TUXEDO, GOWN, MASK, HELMET, BOOTS, GLOVES, SCARF, " +
      "ROBE, CAPE, VEIL, APRON, OVERALLS, HOODIE, COSTUME",
  ),
} as const;

/** Words that never make a suggestion on their own. */
export const neverCountWords: ReadonlySet<string> = new Set(
  (
    "INT, EXT, DAY, NIGHT, CONTINUOUS, LATER, MOMENTS, MORNING, EVENING, V.O, O.S, O.C, CONT'D, " +
    "POV, CLOSE, ANGLE, INSERT, BACK, TO, SCENE, CUT, FADE, IN, OUT, THE, A, AN, AND, OF, I, OK, " +
    "OKAY, TV, FBI, CIA, NYPD, USA, UK, NO, YES, HEY, OH, SUPER, TITLE, CARD, FLASHBACK, MONTAGE, " +
    "SERIES, SHOTS, END, BEGIN, INTERCUT, SLOW, MOTION, SFX, VFX, MUSIC"
  )
    .split(",")
    .map((word) => word.trim()),
);

/** Words before a capital run that make it a thing rather than a sound. */
export const determiners: ReadonlySet<string> = new Set([
  "A",
  "AN",
  "THE",
  "HIS",
  "HER",
  "THEIR",
  "ITS",
  "MY",
  "YOUR",
  "OUR",
]);
