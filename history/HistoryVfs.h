// The file layer every history connection opens through: SQLite's own unix layer, with two
// changes. The write-ahead log's index file (History.db-shm), which SQLite maps into memory, has
// every page of a mapping backed by the disk before SQLite touches it: SQLite grows that file by
// writing one byte per 4 KiB page, which on a file system with smaller blocks leaves holes, and
// writing into a mapped hole that a full disk cannot fill kills the process with SIGBUS. A
// mapping that cannot be backed is refused as a full disk, which the history reports like any
// other. And a file named through a folder's open descriptor (/proc/self/fd/N/History.db)
// keeps that name, so that a folder whose path is too long for SQLite (512 bytes) still holds a
// history: SQLite's own layer would spell the name out in full.
#pragma once

#include <filesystem>
#include <string_view>

namespace pokorina {

// the name to open connections with (sqlite3_open_v2's last argument); registered on first use
const char* HistoryVfsName();

// Whether a connection of this process has a write-ahead log of that name open (in the same
// folder, by whatever path it was opened), so that a look at the log's index from outside SQLite
// can be left out: closing a descriptor of the index would drop the locks this process's own
// connections keep on it.
bool LogOpenInThisProcess(const std::filesystem::path& log);

// the start of the names of files in a folder open as a descriptor: /proc/self/fd/
constexpr std::string_view FolderDescriptorNames = "/proc/self/fd/";

} // namespace pokorina
