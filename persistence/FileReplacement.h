// Replacing a file's whole contents so that a failure or a crash at any moment leaves either
// the old file or the new one, never a short or empty file, wherever the folder allows it.
#pragma once

#include <filesystem>
#include <string_view>

namespace pokorina {

// Make path hold exactly contents. The contents go to a new file with a unique name in the
// same directory, which is flushed to disk and then renamed over path; the directory is then
// flushed too. A path that is a symbolic link is written through the link. An existing file
// that may not be written is refused (5), as overwriting it in place would be, and its
// permission bits carry over to the new file. On any failure before the rename the new file
// is removed and path keeps its old contents; a failure to flush the directory after the
// rename is reported as InOutError, although the new contents are then already in place.
// Where the new file cannot be made whole and renamed (a folder that refuses new files, a
// full disk, a size limit, a file that cannot be renamed over) but the existing file may be
// written, that file is overwritten in place instead (room taken first, written, flushed to
// disk): no longer crash-safe, but saved; only when that fails too is InOutError thrown with
// the code of the cause, and a file that had no room keeps its old contents.
void ReplaceFileContents(const std::filesystem::path& path, std::string_view contents);

} // namespace pokorina
