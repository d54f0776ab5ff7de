// Drives the live gallery's controls the way a user would and checks what each one changed:
// the scheme at every anchor level reaching the plug-in dialog, the layout direction, the Fusion
// comparison on the same page, and the restart at another device pixel ratio.
#pragma once

class GalleryHost;

// Called once per application of the live gallery, after its host window is shown; ends the
// event loop with GalleryHost::RestartExitCode (to go on at ratio 2), 0 (all checks held) or 1.
void CheckLiveControls(GalleryHost *window, int applicationNumber);
