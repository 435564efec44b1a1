// cfgtool: compiles the balancing tables into GameConfigurations.bin and prints such a file as JSON.
//   cfgtool build TABLES_DIR OUT.bin   (TABLES_DIR/<Table>.tsv for every table)
//   cfgtool dump FILE.bin
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "game/data/config/GameConfigurationsFile.h"
#include "game/data/config/GameConfigurationsHelper.h"
#include "game/data/config/TableError.h"

namespace {

// Returns 2 for a bad command line, which a calling script can tell from the 1 of a failed build
// or dump.
int Usage() {
    std::cerr << "usage: cfgtool build TABLES_DIR OUT.bin\n"
                 "       cfgtool dump FILE.bin\n";
    return 2;
}

// Reads and encodes the tables wholly in memory before opening any output, so an exception from
// either step reaches main with OUT untouched.
int Build(const std::filesystem::path& dir, const std::filesystem::path& out) {
    if (!std::filesystem::is_directory(dir)) {
        std::cerr << "cfgtool: " << dir.string() << ": not a directory\n";
        return 1;
    }
    GameConfigurations cfg = GameConfigurationsHelper::FromDirectory(dir);
    std::vector<uint8_t> bytes = GameConfigurationsFile::Encode(cfg);
    // Written beside the target and renamed, so a failed build never leaves half a file.
    std::filesystem::path tmp = out;
    // Appends to the full name: out/a.bin becomes out/a.bin.tmp, in the same directory, because a
    // rename cannot cross filesystems.
    tmp += ".tmp";
    {
        // Scoped to this block so that the stream is flushed and closed before the rename.
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!f) {
            std::cerr << "cfgtool: cannot write " << tmp.string() << "\n";
            return 1;
        }
    }
    // Replaces an existing OUT file; on failure it throws, and main reports that with status 1.
    std::filesystem::rename(tmp, out);
    return 0;
}

int Dump(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::cerr << "cfgtool: cannot read " << file.string() << "\n";
        return 1;
    }
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    auto cfg = GameConfigurationsFile::Decode(bytes, &error);
    if (!cfg) {
        std::cerr << "cfgtool: " << file.string() << ": " << error << "\n";
        return 1;
    }
    std::cout << GameConfigurationsFile::ToJson(*cfg).dump(2) << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    try {
        // The size is checked first, so args[0] is not read when the list is empty; a wrong count
        // falls through to Usage.
        if (args.size() == 3 && args[0] == "build") return Build(args[1], args[2]);
        if (args.size() == 2 && args[0] == "dump") return Dump(args[1]);
    } catch (const TableError& e) {
        std::cerr << "cfgtool: " << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "cfgtool: " << e.what() << "\n";
        return 1;
    }
    return Usage();
}
