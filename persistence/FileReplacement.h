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
// is removed, path keeps its old contents and InOutError is thrown with the code of the
// cause; a failure to flush the directory after the rename is reported as well, although
// the new contents are then already in place. Where the directory refuses the new file
// (access denied, a read-only file system) but the existing file may be written, that file is
// overwritten in place instead (truncated, written, flushed to disk): no longer crash-safe,
// but saved; only when that fails too is the error thrown.
void ReplaceFileContents(const std::filesystem::path& path, std::string_view contents);

} // namespace pokorina
