/*
 * Rebuilds a record from its defaults first and the stored object second, so a null document
 * leaves the defaults alone.
 */
#include "game/data/BaseSaveInfo.h"

#include <stdexcept>

#include "engine/core/Json.h"

void BaseSaveInfo::InitDefault() {
    throw std::logic_error("BaseSaveInfo.InitDefault Not impl!");
}

void BaseSaveInfo::Fill(const eng::Json& stored) {
    InitDefault();
    if (stored.is_null()) return;
    if (!stored.is_object()) throw std::invalid_argument("stored record is not an object");
    FillFields(stored);
}
