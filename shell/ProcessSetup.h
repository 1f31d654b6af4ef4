// What the game's process needs before anything else opens a file or starts a thread.
#pragma once

namespace pokorina {

// Give each of the standard descriptors 0, 1 and 2 that the game was started without (as
// `pokorina 2>&-` or some launchers start it) the null device. Otherwise the next file opened,
// the display's connection for one, would take its number, and the first line written to
// standard error would go into it.
void OpenClosedStandardStreams();

// A write past the file-size limit (ulimit -f) fails with EFBIG, as every other write error,
// instead of ending the game by SIGXFSZ with the credit won since the last save.
void TreatFileSizeLimitAsWriteError();

} // namespace pokorina
