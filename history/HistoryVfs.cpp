#include "history/HistoryVfs.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <mutex>
#include <new>
#include <optional>
#include <utility>
#include <vector>

#include <sys/mman.h>
#include <sys/stat.h>

namespace pokorina {

namespace {

constexpr const char* VfsName = "pokorina-history";

sqlite3_vfs* Unix() {
    static sqlite3_vfs* const unix = sqlite3_vfs_find("unix");
    return unix;
}

// the regions of a log index that are kept backed; SQLite's index takes a region of 32 KiB for
// every 4096 pages in the log, which the checkpoints keep far below this
constexpr int MostRegions = 64;

// A file of this layer: the unix layer's file follows it in the same allocation. For a
// database file, the regions of its log index mapped through it; for its log, the database.
struct LayeredFile {
    sqlite3_file base;
    sqlite3_file* real;
    const char* name; // SQLite keeps it until the file closes
    LayeredFile* database;
    int regionSize;
    int regionCount;
    void* regions[MostRegions];
    // once the regions have become this process's own memory (see Detach)
    bool detached;
};

// Guards every file's regions and the list of open databases, which any connection's thread
// may touch.
std::mutex& Registry() {
    static std::mutex registry;
    return registry;
}
// the open databases and logs
std::vector<LayeredFile*>& OpenFiles() {
    static std::vector<LayeredFile*> files;
    return files;
}

bool IsDatabase(const LayeredFile* file) {
    return file->database == file;
}

// an open database the log is named after, other than `closing`; nothing when none is open
LayeredFile* DatabaseOfLog(const char* log, const LayeredFile* closing) {
    const std::string_view name(log);
    for (LayeredFile* file : OpenFiles()) {
        if (IsDatabase(file) && file != closing && name.size() == std::strlen(file->name) + 4 &&
            name.starts_with(file->name) && name.ends_with("-wal")) {
            return file;
        }
    }
    return nullptr;
}

LayeredFile& Layered(sqlite3_file* file) {
    return *reinterpret_cast<LayeredFile*>(file);
}

sqlite3_file* Real(sqlite3_file* file) {
    return Layered(file).real;
}

const sqlite3_io_methods* RealMethods(sqlite3_file* file) {
    return Real(file)->pMethods;
}

// Backs every page of a mapping now, while a failure can still be reported: the kernel returns
// EFAULT where touching the page would raise SIGBUS. A mapping that is read only (EINVAL), or a
// kernel without the request, is left as SQLite made it. Populating touches no content.
int BackMapping(void* region, int size) {
    if (::madvise(region, static_cast<std::size_t>(size), MADV_POPULATE_WRITE) == 0) {
        return SQLITE_OK;
    }
    return errno == EFAULT || errno == ENOMEM || errno == EHWPOISON ? SQLITE_FULL : SQLITE_OK;
}

// The regions replaced by memory of this process's own with the same content: touching them
// can no longer raise SIGBUS. Done only when the index can no longer be written (a file made
// immutable, say), so the history is given up; SQLite's last steps with the index then touch
// only this copy, which no other process needs, as this one can write nothing more to the
// files.
void Detach(LayeredFile& database) {
    std::vector<char> content(static_cast<std::size_t>(database.regionSize));
    for (int region = 0; region < database.regionCount; ++region) {
        void* const start = database.regions[region];
        if (start == nullptr) {
            continue;
        }
        std::memcpy(content.data(), start, content.size()); // reading raises no SIGBUS
        if (::mmap(start, content.size(), PROT_READ | PROT_WRITE,
                   MAP_FIXED | MAP_PRIVATE | MAP_ANONYMOUS, -1, 0) == start) {
            std::memcpy(start, content.data(), content.size());
        }
    }
    database.detached = true;
}

// Whether the log index of the file's database can still be written everywhere, detaching it
// when not: the file may have been made immutable since it was mapped, and its pages written
// to disk meanwhile, which makes the next write to them a SIGBUS. A log's database may be
// another connection's, which another thread can close: it is looked up under the lock.
bool IndexWritable(const LayeredFile& file) {
    const std::lock_guard lock(Registry());
    LayeredFile* const database = file.database;
    if (database == nullptr || database->detached) {
        return true;
    }
    for (int region = 0; region < database->regionCount; ++region) {
        if (database->regions[region] != nullptr &&
            BackMapping(database->regions[region], database->regionSize) != SQLITE_OK) {
            Detach(*database);
            return false;
        }
    }
    return true;
}

// SQLite takes a lock of the index before it reads or writes it in a transaction, a checkpoint
// or the closing, and writes the log before it indexes what it wrote: the moments to check.
int ShmLock(sqlite3_file* file, int offset, int count, int flags) {
    if (!IndexWritable(Layered(file)) && (flags & SQLITE_SHM_LOCK) != 0) {
        return SQLITE_IOERR_SHMLOCK;
    }
    return RealMethods(file)->xShmLock(Real(file), offset, count, flags);
}

int Write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    if (!IndexWritable(Layered(file))) {
        return SQLITE_IOERR_WRITE;
    }
    return RealMethods(file)->xWrite(Real(file), buffer, amount, offset);
}

int ShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** mapped) {
    const int result = RealMethods(file)->xShmMap(Real(file), region, size, extend, mapped);
    if (result != SQLITE_OK || *mapped == nullptr) {
        return result;
    }
    LayeredFile& layered = Layered(file);
    {
        const std::lock_guard lock(Registry());
        if (region < MostRegions) {
            layered.regionSize = size;
            layered.regions[region] = const_cast<void*>(*mapped);
            layered.regionCount = std::max(layered.regionCount, region + 1);
        }
    }
    // SQLite grows the index file one byte per 4 KiB page, which leaves holes where the file
    // system's blocks are smaller.
    if (const int backed = BackMapping(const_cast<void*>(*mapped), size); backed != SQLITE_OK) {
        *mapped = nullptr;
        return backed;
    }
    return SQLITE_OK;
}

int ShmUnmap(sqlite3_file* file, int deleteFlag) {
    {
        const std::lock_guard lock(Registry());
        LayeredFile& layered = Layered(file);
        layered.regionCount = 0;
        std::fill(std::begin(layered.regions), std::end(layered.regions), nullptr);
    }
    return RealMethods(file)->xShmUnmap(Real(file), deleteFlag);
}

int Close(sqlite3_file* file) {
    {
        const std::lock_guard lock(Registry());
        LayeredFile* closing = &Layered(file);
        std::erase(OpenFiles(), closing);
        // Every connection of a process maps the same index: a log whose database closes
        // checks through another one of them.
        for (LayeredFile* open : OpenFiles()) {
            if (open->database == closing) {
                open->database = DatabaseOfLog(open->name, closing);
            }
        }
    }
    const int result = RealMethods(file)->xClose(Real(file));
    file->pMethods = nullptr;
    return result;
}
int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    return RealMethods(file)->xRead(Real(file), buffer, amount, offset);
}
int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    return RealMethods(file)->xTruncate(Real(file), size);
}
int Sync(sqlite3_file* file, int flags) {
    return RealMethods(file)->xSync(Real(file), flags);
}
int FileSize(sqlite3_file* file, sqlite3_int64* size) {
    return RealMethods(file)->xFileSize(Real(file), size);
}
int Lock(sqlite3_file* file, int level) {
    return RealMethods(file)->xLock(Real(file), level);
}
int Unlock(sqlite3_file* file, int level) {
    return RealMethods(file)->xUnlock(Real(file), level);
}
int CheckReservedLock(sqlite3_file* file, int* reserved) {
    return RealMethods(file)->xCheckReservedLock(Real(file), reserved);
}
int FileControl(sqlite3_file* file, int operation, void* argument) {
    return RealMethods(file)->xFileControl(Real(file), operation, argument);
}
int SectorSize(sqlite3_file* file) {
    return RealMethods(file)->xSectorSize(Real(file));
}
int DeviceCharacteristics(sqlite3_file* file) {
    return RealMethods(file)->xDeviceCharacteristics(Real(file));
}
void ShmBarrier(sqlite3_file* file) {
    RealMethods(file)->xShmBarrier(Real(file));
}
int Fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** page) {
    return RealMethods(file)->xFetch(Real(file), offset, amount, page);
}
int Unfetch(sqlite3_file* file, sqlite3_int64 offset, void* page) {
    return RealMethods(file)->xUnfetch(Real(file), offset, page);
}

constexpr sqlite3_io_methods LayeredMethods = {
    3,
    Close,
    Read,
    Write,
    Truncate,
    Sync,
    FileSize,
    Lock,
    Unlock,
    CheckReservedLock,
    FileControl,
    SectorSize,
    DeviceCharacteristics,
    ShmMap,
    ShmLock,
    ShmBarrier,
    ShmUnmap,
    Fetch,
    Unfetch,
};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* layered = new (file) LayeredFile{};
    layered->real = reinterpret_cast<sqlite3_file*>(layered + 1);
    layered->name = name;
    const int result = Unix()->xOpen(Unix(), name, layered->real, flags, outFlags);
    // SQLite closes a file whose methods are set, even when its opening failed.
    file->pMethods = layered->real->pMethods != nullptr ? &LayeredMethods : nullptr;
    if (result != SQLITE_OK || name == nullptr) {
        return result;
    }
    const std::lock_guard lock(Registry());
    if ((flags & SQLITE_OPEN_MAIN_DB) != 0) {
        layered->database = layered;
        OpenFiles().push_back(layered);
    } else if ((flags & SQLITE_OPEN_WAL) != 0) {
        // the log is named after its database, which SQLite opened first
        layered->database = DatabaseOfLog(name, nullptr);
        OpenFiles().push_back(layered);
    }
    return result;
}

int Delete(sqlite3_vfs*, const char* name, int syncDirectory) {
    return Unix()->xDelete(Unix(), name, syncDirectory);
}
int Access(sqlite3_vfs*, const char* name, int flags, int* result) {
    return Unix()->xAccess(Unix(), name, flags, result);
}
int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    const std::string_view given(name);
    if (!given.starts_with(FolderDescriptorNames)) {
        return Unix()->xFullPathname(Unix(), name, size, out);
    }
    if (given.size() >= static_cast<std::size_t>(size)) {
        return SQLITE_CANTOPEN;
    }
    given.copy(out, given.size());
    out[given.size()] = '\0';
    return SQLITE_OK;
}
void* DlOpen(sqlite3_vfs*, const char* name) {
    return Unix()->xDlOpen(Unix(), name);
}
void DlError(sqlite3_vfs*, int size, char* message) {
    Unix()->xDlError(Unix(), size, message);
}
void (*DlSym(sqlite3_vfs*, void* library, const char* symbol))(void) {
    return Unix()->xDlSym(Unix(), library, symbol);
}
void DlClose(sqlite3_vfs*, void* library) {
    Unix()->xDlClose(Unix(), library);
}
int Randomness(sqlite3_vfs*, int size, char* out) {
    return Unix()->xRandomness(Unix(), size, out);
}
int Sleep(sqlite3_vfs*, int microseconds) {
    return Unix()->xSleep(Unix(), microseconds);
}
int CurrentTime(sqlite3_vfs*, double* now) {
    return Unix()->xCurrentTime(Unix(), now);
}
int GetLastError(sqlite3_vfs*, int size, char* message) {
    return Unix()->xGetLastError(Unix(), size, message);
}
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* now) {
    return Unix()->xCurrentTimeInt64(Unix(), now);
}

// the folder that holds the file of that name, by its device and inode
using FileIdentity = std::pair<dev_t, ino_t>;
std::optional<FileIdentity> FolderOf(const std::filesystem::path& name) {
    struct stat folder {};
    if (::stat((name.has_parent_path() ? name.parent_path() : ".").c_str(), &folder) != 0) {
        return std::nullopt;
    }
    return FileIdentity{folder.st_dev, folder.st_ino};
}

} // namespace

bool LogOpenInThisProcess(const std::filesystem::path& log) {
    const std::optional<FileIdentity> folder = FolderOf(log);
    if (!folder) {
        return false;
    }
    const std::lock_guard lock(Registry());
    return std::any_of(OpenFiles().begin(), OpenFiles().end(), [&](const LayeredFile* file) {
        const std::filesystem::path name(file->name);
        return !IsDatabase(file) && name.filename() == log.filename() && FolderOf(name) == folder;
    });
}

const char* HistoryVfsName() {
    static std::once_flag registered;
    std::call_once(registered, [] {
        static sqlite3_vfs layer = {
            2,
            static_cast<int>(sizeof(LayeredFile)) + Unix()->szOsFile,
            Unix()->mxPathname,
            nullptr,
            VfsName,
            nullptr,
            Open,
            Delete,
            Access,
            FullPathname,
            DlOpen,
            DlError,
            DlSym,
            DlClose,
            Randomness,
            Sleep,
            CurrentTime,
            GetLastError,
            CurrentTimeInt64,
            nullptr,
            nullptr,
            nullptr,
        };
        sqlite3_vfs_register(&layer, 0);
    });
    return VfsName;
}

} // namespace pokorina
