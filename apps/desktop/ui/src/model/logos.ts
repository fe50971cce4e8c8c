// The addresses of the horizontal logo for each theme, served with the user interface.
import dark from "./logos/brevane-logo-dark.svg?url";
import light from "./logos/brevane-logo-light.svg?url";

export const logoLightUrl: string = light;
export const logoDarkUrl: string = dark;
