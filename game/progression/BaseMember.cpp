/*
 * Supplies the default name, an empty static string, so the returned reference stays valid.
 */
#include "game/progression/BaseMember.h"

const std::string& BaseMember::Name() const {
    static const std::string empty;
    return empty;
}
