#pragma once
// A SQLite file layer over the system's own through which every Database opens its files. It
// passes everything through, except while SetFailing(true): then every write, truncation and sync
// fails as on a full disk, and no new file can be created. Scenarios and tests use it to play a
// full or read-only disk without one (the game must notice, say so and keep trying).
namespace eng {

class WriteFaultVfs {
  public:
    // The name to open databases with; registers the layer on first use.
    static const char* Name();
    static void SetFailing(bool failing);
    static bool Failing();
};

}  // namespace eng
