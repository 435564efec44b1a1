/*
 * Returns the version text supplied by the COGMILL_VERSION macro.
 */
#include "game/core/GameVersion.h"

namespace cog {
const char* GameVersion() {
    return COGMILL_VERSION;
}
}  // namespace cog
