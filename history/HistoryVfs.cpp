#include "history/HistoryVfs.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdint>
#include <mutex>

#include <sys/mman.h>

namespace pokorina {

namespace {

constexpr const char* VfsName = "pokorina-history";

sqlite3_vfs* Unix() {
    static sqlite3_vfs* const unix = sqlite3_vfs_find("unix");
    return unix;
}

// A file of this layer: the unix layer's file follows it in the same allocation.
struct LayeredFile {
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* Real(sqlite3_file* file) {
    return reinterpret_cast<LayeredFile*>(file)->real;
}

const sqlite3_io_methods* RealMethods(sqlite3_file* file) {
    return Real(file)->pMethods;
}

// Backs every page of a fresh mapping now, while a failure can still be reported: the kernel
// returns EFAULT where touching the page would raise SIGBUS. A mapping that is read only
// (EINVAL), or a kernel without the request, is left as SQLite made it.
int BackMapping(void* region, int size) {
    if (::madvise(region, static_cast<std::size_t>(size), MADV_POPULATE_WRITE) == 0) {
        return SQLITE_OK;
    }
    return errno == EFAULT || errno == ENOMEM || errno == EHWPOISON ? SQLITE_FULL : SQLITE_OK;
}

int ShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** mapped) {
    const int result = RealMethods(file)->xShmMap(Real(file), region, size, extend, mapped);
    if (result != SQLITE_OK || *mapped == nullptr) {
        return result;
    }
    // Safe to call again for a region mapped before: populating touches no content.
    if (const int backed = BackMapping(const_cast<void*>(*mapped), size); backed != SQLITE_OK) {
        *mapped = nullptr;
        return backed;
    }
    return SQLITE_OK;
}

int Close(sqlite3_file* file) {
    const int result = RealMethods(file)->xClose(Real(file));
    file->pMethods = nullptr;
    return result;
}
int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    return RealMethods(file)->xRead(Real(file), buffer, amount, offset);
}
int Write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    return RealMethods(file)->xWrite(Real(file), buffer, amount, offset);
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
int ShmLock(sqlite3_file* file, int offset, int count, int flags) {
    return RealMethods(file)->xShmLock(Real(file), offset, count, flags);
}
void ShmBarrier(sqlite3_file* file) {
    RealMethods(file)->xShmBarrier(Real(file));
}
int ShmUnmap(sqlite3_file* file, int deleteFlag) {
    return RealMethods(file)->xShmUnmap(Real(file), deleteFlag);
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
    auto* layered = reinterpret_cast<LayeredFile*>(file);
    layered->real = reinterpret_cast<sqlite3_file*>(layered + 1);
    const int result = Unix()->xOpen(Unix(), name, layered->real, flags, outFlags);
    // SQLite closes a file whose methods are set, even when its opening failed.
    file->pMethods = layered->real->pMethods != nullptr ? &LayeredMethods : nullptr;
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

} // namespace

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
