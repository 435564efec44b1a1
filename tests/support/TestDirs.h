#pragma once
// A fresh directory per test under the system's temp dir, removed again at the end. Tests run as
// parallel processes, so nothing may share a data dir.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/Options.h"

namespace cog::test {

class TempDir {
  public:
    explicit TempDir(const std::string& tag = "test") {
        std::string tmpl = (std::filesystem::temp_directory_path() / ("cogmill-" + tag + "-XXXXXX")).string();
        path_ = mkdtemp(tmpl.data()) ? tmpl : std::string();
    }
    ~TempDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

// Options for a headless run on the build's assets with its data in `dataDir`. The guided
// tutorials are off (every button shows, nothing waits for them, as for a player who has done
// them): they have tests of their own, which switch them on.
inline app::Options HeadlessOptions(const std::string& dataDir, bool tutorials = false) {
    app::Options o;
    o.headless = true;
    o.tutorials = tutorials;
    o.dataDir = dataDir;
    o.assetsDir = COGMILL_BUILD_ASSETS;
    return o;
}

}  // namespace cog::test
