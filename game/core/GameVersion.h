#pragma once
namespace cog {
// The application's version string ("0.1.0").
const char* GameVersion();
}  // namespace cog
