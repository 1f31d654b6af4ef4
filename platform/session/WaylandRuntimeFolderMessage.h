// Without a runtime folder (XDG_RUNTIME_DIR), SDL's probe for a Wayland compositor makes
// libwayland print "error: XDG_RUNTIME_DIR is invalid or not set in the environment." on
// standard error, ahead of the game's own message when there is no display at all. Only that
// line is passed over; every other message of libwayland still goes to standard error.
#pragma once

namespace pokorina {

// Before SDL's video starts: when XDG_RUNTIME_DIR is not a folder, libwayland's messages go
// through a filter that drops that one line. Does nothing where libwayland is missing.
void PassOverWaylandRuntimeFolderMessage();

} // namespace pokorina
