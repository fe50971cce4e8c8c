// What the frame takes from find and replace: the find bar's hook.

export { useFindBar } from "./host/useFindBar";
