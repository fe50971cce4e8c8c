// What the frame takes from the updates feature: the update manager and its prompt.

export { UpdatePrompt } from "./host/UpdatePrompt";
export { useUpdateManager } from "./host/useUpdates";
