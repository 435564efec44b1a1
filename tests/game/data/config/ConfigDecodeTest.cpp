/*
 * Writes protobuf wire bytes by hand and checks what GameConfigurationsFile makes of them. Varint
 * is the base, Key packs a field number with its wire type, and Len and Fixed32 write whole
 * fields; a row is built as bytes first and then wrapped by Len into the file. Working at this
 * level allows input a normal encoder would not write, such as unknown fields, repeated scalars
 * and broken lengths.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "game/data/config/GameConfigurationsFile.h"

namespace {
using Bytes = std::vector<uint8_t>;

// Seven bits per byte, lowest group first, with the high bit set on each byte but the last: 300
// becomes 0xAC 0x02.
void Varint(Bytes& b, uint64_t v) {
    while (v >= 0x80) {
        b.push_back(static_cast<uint8_t>(v | 0x80));
        v >>= 7;
    }
    b.push_back(static_cast<uint8_t>(v));
}
// The low three bits hold the wire type. Field 11 with type 2 gives 11 * 8 + 2 = 90, one byte;
// from field 16 on, the key takes two.
void Key(Bytes& b, int field, int wire) {
    Varint(b, (static_cast<uint64_t>(field) << 3) | wire);
}
// The length comes before the payload and counts bytes, so the payload has to be complete before
// it is wrapped.
void Len(Bytes& b, int field, const Bytes& payload) {
    Key(b, field, 2);
    Varint(b, payload.size());
    b.insert(b.end(), payload.begin(), payload.end());
}
void Fixed32(Bytes& b, int field, float f) {
    Key(b, field, 5);
    uint8_t raw[4];
    // Copies the bytes in the machine's own order, which is the order the format wants on a
    // little-endian machine.
    std::memcpy(raw, &f, 4);
    b.insert(b.end(), raw, raw + 4);
}

// An order row with ID 7, Weight 3,0,300 and NeedAD -1 (a ten-byte varint).
Bytes OrderRow(bool packed) {
    Bytes row;
    Key(row, 1, 0);
    Varint(row, 7);
    const uint64_t weights[] = {3, 0, 300};
    if (packed) {
        // Packed, the three weights share one key and one length, with payload 03 00 AC 02;
        // unpacked, each carries its own key.
        Bytes p;
        for (uint64_t w : weights) Varint(p, w);
        Len(row, 2, p);
    } else {
        for (uint64_t w : weights) {
            Key(row, 2, 0);
            Varint(row, w);
        }
    }
    Key(row, 8, 0);
    // The sign is extended to 64 bits before the cast, so all 64 bits are set: nine groups of
    // seven and one bit more.
    Varint(row, static_cast<uint64_t>(int64_t{-1}));
    return row;
}

// Records a failure and hands back an empty configuration, so the calling test keeps running.
GameConfigurations MustDecode(const Bytes& b) {
    std::string err;
    auto cfg = GameConfigurationsFile::Decode(b, &err);
    EXPECT_TRUE(cfg.has_value()) << err;
    return cfg ? *cfg : GameConfigurations();
}
}  // namespace

TEST(ConfigDecode, PackedAndUnpackedWeightDecodeTheSame) {
    for (bool packed : {false, true}) {
        SCOPED_TRACE(packed ? "packed" : "unpacked");
        Bytes file;
        Len(file, 11, OrderRow(packed));
        GameConfigurations cfg = MustDecode(file);
        ASSERT_EQ(cfg.m_orderdata_size(), 1);
        const OrderData& o = cfg.m_orderdata(0);
        EXPECT_EQ(o.id(), 7);
        EXPECT_EQ(std::vector<int>(o.weight().begin(), o.weight().end()), (std::vector<int>{3, 0, 300}));
        EXPECT_EQ(o.needad(), -1);
    }
}

TEST(ConfigDecode, AbsentValueIsZeroAndUnknownFieldsAreSkipped) {
    Bytes speed;  // Lv 5 only
    Key(speed, 1, 0);
    Varint(speed, 5);
    Bytes unknownInRow = speed;
    Len(unknownInRow, 99, Bytes{'x', 'y'});
    // Written after the unknown field, so reading 90 back shows that the skip ended on the right
    // byte.
    Fixed32(unknownInRow, 4, 90.f);

    Bytes file;
    Len(file, 13, speed);
    Key(file, 12, 0);  // a root field number the game does not list
    Varint(file, 42);
    Len(file, 13, unknownInRow);
    Len(file, 500, Bytes{1, 2, 3});

    GameConfigurations cfg = MustDecode(file);
    ASSERT_EQ(cfg.m_speeddata_size(), 2);  // repeated occurrences append in order
    EXPECT_EQ(cfg.m_speeddata(0).lv(), 5);
    // The value reads as 0 either way; only has_value tells absent from a stored zero.
    EXPECT_FALSE(cfg.m_speeddata(0).has_value());
    EXPECT_EQ(cfg.m_speeddata(0).value(), 0.f);
    EXPECT_EQ(cfg.m_speeddata(1).gearspeed(), 90.f);

    auto json = GameConfigurationsFile::ToJson(cfg);
    EXPECT_EQ(json["m_SpeedData"][0]["Value"], 0);
    EXPECT_TRUE(json["m_AIData"].is_null());  // a table without rows is absent
    // Tables without rows still have their key, with null as the value, so the count does not
    // depend on the data.
    EXPECT_EQ(json.size(), 13u);
}

TEST(ConfigDecode, ScalarSeenTwiceKeepsTheLastValue) {
    Bytes row;
    Key(row, 1, 0);
    Varint(row, 1);
    Len(row, 2, Bytes{'A'});
    // The second name replaces the first; the result is Bo, not ABo.
    Len(row, 2, Bytes{'B', 'o'});
    Key(row, 1, 0);
    Varint(row, 2);
    Bytes file;
    Len(file, 1, row);
    GameConfigurations cfg = MustDecode(file);
    EXPECT_EQ(cfg.m_aidata(0).id(), 2);
    EXPECT_EQ(cfg.m_aidata(0).name(), "Bo");
}

TEST(ConfigDecode, GarbageFailsCleanly) {
    // 0x0A is the key of field 1 with wire type 2, so the second case promises five bytes and has
    // one. In the last case the outer length is right and only the row inside is broken.
    const Bytes cases[] = {
        {0x0F, 0x01},              // wire type 7 does not exist
        {0x0A, 0x05, 0x01},        // length runs past the end
        {0x08, 0xFF, 0xFF, 0xFF},  // truncated varint
        {0x0A, 0x02, 0x0F, 0x00},  // a row that is itself broken
    };
    for (const Bytes& b : cases) {
        std::string err;
        EXPECT_FALSE(GameConfigurationsFile::Decode(b, &err).has_value());
        EXPECT_FALSE(err.empty());
    }
}

TEST(ConfigDecode, JsonUsesFieldNamesAndShortFloats) {
    GameConfigurations cfg;
    auto* s = cfg.add_m_speeddata();
    s->set_lv(1);
    s->set_value(0.1f);
    auto* a = cfg.add_m_aidata();
    a->set_id(3);
    auto json = GameConfigurationsFile::ToJson(cfg);
    // Unset numbers are written as 0.0 but an unset string as null, and the keys follow the order
    // of the fields.
    EXPECT_EQ(json["m_SpeedData"][0].dump(),
              R"({"Lv":1,"Value":0.1,"Consume":0.0,"GearSpeed":0.0,"CreatTime":0.0})");
    EXPECT_EQ(json["m_AIData"][0].dump(), R"({"ID":3,"Name":null,"BaseValue":0.0})");
    auto back = GameConfigurationsFile::Decode(GameConfigurationsFile::Encode(cfg));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->m_speeddata(0).value(), 0.1f);
}
