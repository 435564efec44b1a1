#pragma once
// An exclusive lock on a directory, held by one process at a time: an advisory lock (flock) on a
// lock file inside it. The operating system drops it when the holder ends, however it ends, so a
// killed game never leaves its data directory locked.
#include <string>

namespace eng {

class DirLock {
  public:
    DirLock() = default;
    ~DirLock();
    DirLock(const DirLock&) = delete;
    DirLock& operator=(const DirLock&) = delete;

    // Takes the lock on `dir` (file `dir`/`fileName`); false with `error` when another holder has
    // it or the file cannot be made. Never waits.
    bool Acquire(const std::string& dir, const std::string& fileName, std::string& error);
    void Release();
    bool held() const { return fd_ >= 0; }

  private:
    int fd_ = -1;
};

}  // namespace eng
