// How the program ends when it is asked to from outside: SIGTERM, SIGINT or
// SIGHUP, or the desktop's logout. It ends as Ctrl+Q does, from the event
// loop, so that a save under way finishes first, and never drops the
// editor's unsaved edits without a word.
#pragma once

class frmCombination;

namespace app {

// Once at start-up, the main window built.
void endOnRequest(frmCombination& window);

// A request to end by a signal. With the editor open, its unsaved edits are
// first kept beside their files (frmEdit::keepUnsavedAside): nobody may be
// there to answer its closing questions. Edits that cannot be kept are each
// named on standard error with the cause, and the program goes on running
// with the editor's closing question on screen; it ends once the editor has
// closed. Edits to a file the editor could not read are named there as not
// kept, and end with the program. False when the program goes on running.
bool endFromOutside(frmCombination& window);

// The session asks the program to keep its data, before a logout or at a
// checkpoint: the editor's unsaved edits are kept beside their files, and
// nothing ends here; the session itself ends the program afterwards, if it
// ends at all. Edits that cannot be kept are each named on standard error
// with the cause. Where the session lets the program ask the user
// (interactive), it answers false, which calls the logout off, and the
// editor's closing question comes up; otherwise it answers true, and the
// edits are lost when the session ends the program.
bool keepForSession(frmCombination& window, bool interactive);

}  // namespace app
