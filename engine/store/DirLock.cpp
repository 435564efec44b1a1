/*
 * Ties the lock to an open descriptor, with fd_ at -1 while nothing is held. Acquire() first drops
 * any earlier lock, so a failed call leaves none.
 */
#include "engine/store/DirLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace eng {

DirLock::~DirLock() {
    Release();
}

bool DirLock::Acquire(const std::string& dir, const std::string& fileName, std::string& error) {
    Release();
    const std::string path = dir + "/" + fileName;
    // O_CLOEXEC stops a program started by exec from inheriting the descriptor and keeping the
    // lock alive.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);  // a read-only directory
    if (fd < 0) {
        error = "cannot open the lock file " + path + ": " + std::strerror(errno);
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because close() may overwrite errno.
        const int err = errno;
        ::close(fd);
        error = err == EWOULDBLOCK ? "another process holds the lock file " + path
                                   : "cannot lock " + path + ": " + std::strerror(err);
        return false;
    }
    fd_ = fd;
    return true;
}

void DirLock::Release() {
    if (fd_ < 0) return;
    ::close(fd_);  // closing drops the lock
    fd_ = -1;
}

}  // namespace eng
