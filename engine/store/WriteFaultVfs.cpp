/*
 * Stands between SQLite and the system's default file layer, so that one switch can make storage
 * refuse changes. Name() has to run before a database opens under this layer: it fills g_base and
 * g_vfs, which the functions here rely on. From then on Open builds a FaultFile around the real
 * file and hands SQLite kMethods, and calls on that file unwrap it and go to the real one. Write,
 * Truncate, Sync, Open and Delete look at g_failing first, so a switch also reaches files that are
 * already open.
 */
#include "engine/store/WriteFaultVfs.h"

#include <sqlite3.h>

#include <atomic>
#include <cstring>
#include <mutex>

namespace eng {
namespace {

// Atomic because SetFailing may run on one thread while SQLite does file work on another.
std::atomic<bool> g_failing{false};
sqlite3_vfs* g_base = nullptr;
sqlite3_vfs g_vfs;

// The real file lives right behind this header in the memory SQLite gives us.
struct FaultFile {
    // Must stay the first member: SQLite holds a pointer to this part alone, and Real() casts it
    // back to the whole FaultFile.
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* Real(sqlite3_file* f) {
    return reinterpret_cast<FaultFile*>(f)->real;
}

// A real file with no method table has nothing to close, so that case counts as success.
int Close(sqlite3_file* f) {
    return Real(f)->pMethods ? Real(f)->pMethods->xClose(Real(f)) : SQLITE_OK;
}
int Read(sqlite3_file* f, void* buf, int n, sqlite3_int64 off) {
    return Real(f)->pMethods->xRead(Real(f), buf, n, off);
}
int Write(sqlite3_file* f, const void* buf, int n, sqlite3_int64 off) {
    // Refused before the real file is touched, so SQLite sees the full-disk error and the bytes
    // already stored stay as they were.
    if (g_failing) return SQLITE_FULL;
    return Real(f)->pMethods->xWrite(Real(f), buf, n, off);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    if (g_failing) return SQLITE_FULL;
    return Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) {
    // Fails even when the earlier writes went through, so a commit that waits for this sync is
    // reported as failed.
    if (g_failing) return SQLITE_IOERR_FSYNC;
    return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    return Real(f)->pMethods->xFileSize(Real(f), size);
}
int Lock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xLock(Real(f), level);
}
int Unlock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xUnlock(Real(f), level);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
    return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
    return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
int SectorSize(sqlite3_file* f) {
    return Real(f)->pMethods->xSectorSize(Real(f));
}
int DeviceCharacteristics(sqlite3_file* f) {
    return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
}
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) {
    Real(f)->pMethods->xShmBarrier(Real(f));
}
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
    return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
}
int Fetch(sqlite3_file* f, sqlite3_int64 off, int n, void** out) {
    return Real(f)->pMethods->xFetch(Real(f), off, n, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 off, void* p) {
    return Real(f)->pMethods->xUnfetch(Real(f), off, p);
}

// The entries are positional and must keep the order of sqlite3_io_methods. The leading 3 is the
// interface version, which tells SQLite that the shared-memory entries and Fetch/Unfetch may be
// called.
const sqlite3_io_methods kMethods = {3,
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
                                     Unfetch};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* ff = reinterpret_cast<FaultFile*>(f);
    // SQLite calls xClose after a failed open if this pointer is set, so it is cleared before the
    // first return.
    ff->base.pMethods = nullptr;
    ff->real = reinterpret_cast<sqlite3_file*>(ff + 1);
    if (g_failing && (flags & SQLITE_OPEN_CREATE)) {
        // An existing file opens (read-only access still works); a new one cannot be made.
        int exists = 0;
        // Temporary files come with a null name; they skip this check and open as usual, but
        // writes to them are still refused.
        if (name && g_base->xAccess(g_base, name, SQLITE_ACCESS_EXISTS, &exists) == SQLITE_OK && !exists)
            return SQLITE_CANTOPEN;
    }
    int rc = g_base->xOpen(g_base, name, ff->real, flags, outFlags);
    // Set last, and on success alone: from here on SQLite sends the file's calls through this
    // layer.
    if (rc == SQLITE_OK) ff->base.pMethods = &kMethods;
    return rc;
}
int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    // With a rollback journal that is deleted at commit, the deletion is the commit point, so
    // refusing it keeps the transaction from counting as done.
    if (g_failing) return SQLITE_IOERR_DELETE;
    return g_base->xDelete(g_base, name, syncDir);
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
    return g_base->xAccess(g_base, name, flags, out);
}
int FullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
    return g_base->xFullPathname(g_base, name, n, out);
}
void* DlOpen(sqlite3_vfs*, const char* name) {
    return g_base->xDlOpen(g_base, name);
}
void DlError(sqlite3_vfs*, int n, char* out) {
    g_base->xDlError(g_base, n, out);
}
void (*DlSym(sqlite3_vfs*, void* h, const char* sym))(void) {
    return g_base->xDlSym(g_base, h, sym);
}
void DlClose(sqlite3_vfs*, void* h) {
    g_base->xDlClose(g_base, h);
}
int Randomness(sqlite3_vfs*, int n, char* out) {
    return g_base->xRandomness(g_base, n, out);
}
int Sleep(sqlite3_vfs*, int us) {
    return g_base->xSleep(g_base, us);
}
int CurrentTime(sqlite3_vfs*, double* out) {
    return g_base->xCurrentTime(g_base, out);
}
int GetLastError(sqlite3_vfs*, int n, char* out) {
    return g_base->xGetLastError ? g_base->xGetLastError(g_base, n, out) : 0;
}
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
    return g_base->xCurrentTimeInt64(g_base, out);
}

}  // namespace

// call_once lets several threads ask for the name at the same time: one registers, the others wait
// until g_vfs is complete.
const char* WriteFaultVfs::Name() {
    static std::once_flag once;
    std::call_once(once, [] {
        // Null asks for the current default layer, the one the forwards go to.
        g_base = sqlite3_vfs_find(nullptr);
        std::memset(&g_vfs, 0, sizeof g_vfs);
        // Version 2 is what makes SQLite look at xCurrentTimeInt64; the system-call hooks of
        // version 3 are not offered.
        g_vfs.iVersion = 2;
        // SQLite allocates this many bytes per file, and Open puts the real file right after the
        // header. With a 16-byte header and a base that needs 120 bytes, it has to be 136; less
        // would let the real file write past its memory.
        g_vfs.szOsFile = static_cast<int>(sizeof(FaultFile)) + g_base->szOsFile;
        g_vfs.mxPathname = g_base->mxPathname;
        g_vfs.zName = "cogmill-write-fault";
        g_vfs.xOpen = Open;
        g_vfs.xDelete = Delete;
        g_vfs.xAccess = Access;
        g_vfs.xFullPathname = FullPathname;
        g_vfs.xDlOpen = DlOpen;
        g_vfs.xDlError = DlError;
        g_vfs.xDlSym = DlSym;
        g_vfs.xDlClose = DlClose;
        g_vfs.xRandomness = Randomness;
        g_vfs.xSleep = Sleep;
        g_vfs.xCurrentTime = CurrentTime;
        g_vfs.xGetLastError = GetLastError;
        g_vfs.xCurrentTimeInt64 = CurrentTimeInt64;
        // The 0 keeps the system layer as the default, so databases opened without this name are
        // unaffected. SQLite keeps the pointer, which is why g_vfs is a global.
        sqlite3_vfs_register(&g_vfs, 0);
    });
    return g_vfs.zName;
}

void WriteFaultVfs::SetFailing(bool failing) {
    g_failing = failing;
}

bool WriteFaultVfs::Failing() {
    return g_failing;
}

}  // namespace eng
