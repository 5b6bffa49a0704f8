/*
 * Checks that a seed verifies only unaltered and for the player and key it was issued with, and
 * that an empty key switches issuing and verifying off. One issued seed is the base for most rows
 * of a table of bad inputs.
 */
#include "server/JackpotSeeds.h"

#include <gtest/gtest.h>

#include "testing/server/ServiceFixture.h"

namespace orv::server {
namespace {

using platform::Json;

TEST(JackpotSeedsTest, OnlyAnUntouchedSeedOfThisKeyForItsOwnPlayerVerifies) {
    const JackpotSeeds seeds("key-1");
    const Json seed = seeds.Issue("player-a", 1000);
    ASSERT_EQ(seed["seed"].get<std::string>().size(), 32u);
    EXPECT_EQ(seeds.Verify("player-a", seed), seed["seed"].get<std::string>());
    EXPECT_NE(seeds.Issue("player-a", 1000)["seed"], seed["seed"]);

    const auto changed = [&](const char* key, Json value) { return ServiceFixture::With(seed, key, std::move(value)); };
    std::string flipped = seed["signature"];
    // The digit is random, so it is swapped for one that surely differs: '0' becomes '1', and
    // anything else becomes '0'.
    flipped[0] = flipped[0] == '0' ? '1' : '0';
    std::string otherSeed = seed["seed"];
    // Index 31 is the last of the 32 digits, so the length check passes and only the signature can
    // refuse it.
    otherSeed[31] = otherSeed[31] == '0' ? '1' : '0';
    const struct {
        const char* name;
        std::string player;
        Json seed;
        const JackpotSeeds* by;
    } forged[] = {
        {"another player's", "player-b", seed, &seeds},
        {"a flipped signature", "player-a", changed("signature", flipped), &seeds},
        {"another seed", "player-a", changed("seed", otherSeed), &seeds},
        {"an uppercase seed", "player-a", changed("seed", [&] {
             std::string upper = seed["seed"];
             for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
             return upper;
         }()), &seeds},
        {"another time", "player-a", changed("issuedAt", 1001), &seeds},
        {"no signature", "player-a", changed("signature", nullptr), &seeds},
        {"no seed", "player-a", Json(), &seeds},
        {"a text", "player-a", Json("seed"), &seeds},
        {"another key's", "player-a", JackpotSeeds("key-2").Issue("player-a", 1000), &seeds},
    };
    for (const auto& c : forged) EXPECT_FALSE(c.by->Verify(c.player, c.seed)) << c.name;

    const JackpotSeeds off("");
    EXPECT_FALSE(off.Enabled());
    EXPECT_TRUE(off.Issue("player-a", 1000).is_null());
    // This seed is good under its own key, so the refusal comes from the limiterless empty key
    // alone.
    EXPECT_FALSE(off.Verify("player-a", seed));
}

}  // namespace
}  // namespace orv::server
