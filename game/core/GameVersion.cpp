// The game library's version text, shown on the loading panel.
namespace cog {
const char* GameVersion() { return "0.1.0"; }
}  // namespace cog
