/*
 * Puts a thin layer between SQLite and its default file layer, so that a test can make writes fail
 * on demand. The constructor registers a copy of the real layer as the default, with its own open
 * function; each file opened through it gets a wrapper whose methods forward to the real file.
 * Writes first look at a flag shared by all wrapped files. The state is global, so only one
 * instance may live at a time, and only files opened while it is the default are affected.
 */
#include "engine/prefs/full_disk.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace kite::engine {

namespace {

sqlite3_vfs* realLayer = nullptr;
sqlite3_vfs fullLayer = {};
bool diskFull = false;

// The real layer's file sits in the same allocation, right after this.
struct File {
    // Must stay the first member: SQLite hands the file over as a sqlite3_file pointer, which is
    // cast back to this type.
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* Real(sqlite3_file* file) {
    return reinterpret_cast<File*>(file)->real;
}

int Close(sqlite3_file* file) {
    return Real(file)->pMethods->xClose(Real(file));
}
int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    return Real(file)->pMethods->xRead(Real(file), buffer, amount, offset);
}
int Write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    // Refused before the real file is touched, so its contents stay as they were. The other calls,
    // truncating and syncing included, go on working.
    if (diskFull) {
        return SQLITE_FULL;
    }
    return Real(file)->pMethods->xWrite(Real(file), buffer, amount, offset);
}
int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    return Real(file)->pMethods->xTruncate(Real(file), size);
}
int Sync(sqlite3_file* file, int flags) {
    return Real(file)->pMethods->xSync(Real(file), flags);
}
int FileSize(sqlite3_file* file, sqlite3_int64* size) {
    return Real(file)->pMethods->xFileSize(Real(file), size);
}
int Lock(sqlite3_file* file, int level) {
    return Real(file)->pMethods->xLock(Real(file), level);
}
int Unlock(sqlite3_file* file, int level) {
    return Real(file)->pMethods->xUnlock(Real(file), level);
}
int CheckReservedLock(sqlite3_file* file, int* reserved) {
    return Real(file)->pMethods->xCheckReservedLock(Real(file), reserved);
}
int FileControl(sqlite3_file* file, int operation, void* argument) {
    return Real(file)->pMethods->xFileControl(Real(file), operation, argument);
}
int SectorSize(sqlite3_file* file) {
    return Real(file)->pMethods->xSectorSize(Real(file));
}
int DeviceCharacteristics(sqlite3_file* file) {
    return Real(file)->pMethods->xDeviceCharacteristics(Real(file));
}

// Version 1: no shared memory and no memory mapping, which a store in rollback-journal mode does not use.
const sqlite3_io_methods methods = {
    1,
    &Close,
    &Read,
    &Write,
    &Truncate,
    &Sync,
    &FileSize,
    &Lock,
    &Unlock,
    &CheckReservedLock,
    &FileControl,
    &SectorSize,
    &DeviceCharacteristics,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

int Open(sqlite3_vfs* /*layer*/, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* shim = reinterpret_cast<File*>(file);
    // SQLite calls xClose after a failed open if the methods are set, so they stay null until the
    // real open has succeeded.
    shim->base.pMethods = nullptr;
    shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
    shim->real->pMethods = nullptr;
    const int code = realLayer->xOpen(realLayer, name, shim->real, flags, outFlags);
    if (code != SQLITE_OK) {
        // With the wrapper's methods null SQLite will not close this file, so a real file that set
        // its methods before failing is closed here.
        if (shim->real->pMethods != nullptr) {
            shim->real->pMethods->xClose(shim->real);
        }
        return code;
    }
    shim->base.pMethods = &methods;
    return SQLITE_OK;
}

}  // namespace

FullDisk::FullDisk() {
    realLayer = sqlite3_vfs_find(nullptr);
    // The copy keeps the real layer's remaining functions and data, such as those for deleting
    // files and resolving paths.
    fullLayer = *realLayer;
    fullLayer.zName = "kite-full-disk";
    // SQLite allocates this many bytes for each file: room for the wrapper and the real file
    // behind it.
    fullLayer.szOsFile = static_cast<int>(sizeof(File)) + realLayer->szOsFile;
    fullLayer.xOpen = &Open;
    fullLayer.pNext = nullptr;
    diskFull = false;
    EXPECT_EQ(sqlite3_vfs_register(&fullLayer, 1), SQLITE_OK);
}

FullDisk::~FullDisk() {
    diskFull = false;
    sqlite3_vfs_unregister(&fullLayer);
    // Registering a layer again with 1 makes it the default once more.
    sqlite3_vfs_register(realLayer, 1);
}

void FullDisk::SetFull(bool full) {
    diskFull = full;
}

}  // namespace kite::engine
