/**
 * The signaling service's address, a build setting shared with the desktop program's content
 * security policy (apps/desktop/signaling-endpoint.json, or BREVANE_SIGNALING_ENDPOINT at build
 * time). The build checks it (signalingEndpointRule.ts) and writes it in as a constant.
 */

declare const __BREVANE_SIGNALING_ENDPOINT__: string;

/** The service's secure WebSocket address, without a path. */
export const signalingEndpoint: string = __BREVANE_SIGNALING_ENDPOINT__;
