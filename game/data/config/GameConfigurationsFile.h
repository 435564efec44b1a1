#pragma once
// The configuration file GameConfigurations.bin: a serialised GameConfigurations message.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game/data/config/GameConfigurations.pb.h"

class GameConfigurationsFile {
  public:
    // Decodes the bytes; nothing (and `error` set) when they are not a valid message.
    static std::optional<GameConfigurations> Decode(const uint8_t* data, size_t size,
                                                    std::string* error = nullptr);
    static std::optional<GameConfigurations> Decode(const std::vector<uint8_t>& bytes,
                                                    std::string* error = nullptr) {
        return Decode(bytes.data(), bytes.size(), error);
    }
    static std::vector<uint8_t> Encode(const GameConfigurations& cfg);

    // Every table as {"m_AIData": [{"ID": 1, "Name": "..", "BaseValue": ..}, ...], ...}, field names as
    // in the message. A missing scalar reads 0; a missing string, an empty repeated field and a
    // table without rows are null.
    static nlohmann::ordered_json ToJson(const GameConfigurations& cfg);
};
