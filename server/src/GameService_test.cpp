#include "server/GameService.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <thread>

#include "server/BackendFunctions.h"
#include "server/Crypto.h"
#include "server/ItemStore.h"
#include "server/JackpotSeeds.h"
#include "server/UploadPresigner.h"
#include "testing/LogCapture.h"
#include "testing/Prerequisite.h"
#include "testing/server/ServiceFixture.h"

namespace orv::server {
namespace {

using platform::Json;

// Turns an expected refusal into a value that EXPECT_EQ can compare. Only ServiceError is caught;
// another exception type passes through and fails the test by itself.
ErrorKind KindOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const ServiceError& error) {
        return error.Kind();
    }
    // ADD_FAILURE records the failure without stopping, so a value must still be returned.
    // CloudStorage is just a filler here. The failure is recorded even when the caller ignores the
    // result.
    ADD_FAILURE() << "no ServiceError";
    return ErrorKind::CloudStorage;
}

// Fixes the module name so that tests name just the function. Arguments default to an empty object
// rather than null, since the service expects an object.
Json Call(GameService& service, const std::string& player, const std::string& function, Json args = Json::object()) {
    return service.CallFunction(player, "OrvCCMBackend", function, args);
}

class GameServiceTest : public ::testing::TestWithParam<Storage> {
protected:
    void SetUp() override {
        const std::string reason = ServiceFixture::SkipReason(GetParam());
        ORV_REQUIRE(reason.empty(), reason);
    }

    static ServerSettings Settings() {
        ServerSettings settings{"admin-token", "offerwall-secret", "AKID", "SECRET"};
        settings.uploadBucket = "orvanta-logs";
        settings.jackpotClaimInterval = 0;  // one player may claim at will here
        return ServiceFixture::JackpotSettings(settings);
    }
    ServiceFixture fixture{Settings(), GetParam()};
    GameService& service = fixture.Service();
};

TEST_P(GameServiceTest, ReturningTokenSignsInAsTheSamePlayerAndOnlyItsHashIsStored) {
    const SignInResult first = service.SignInAnonymous();
    EXPECT_EQ(first.playerId.size(), 32u);
    EXPECT_EQ(first.token.size(), 64u);
    const SignInResult again = service.SignInAnonymous(first.token);
    EXPECT_EQ(again.playerId, first.playerId);
    EXPECT_EQ(service.Authenticate(first.token), first.playerId);
    // Signing in without a token makes a new player.
    EXPECT_NE(service.SignInAnonymous().playerId, first.playerId);

    // An unknown token is refused instead of quietly opening a new account, so a client with a
    // lost session finds out about it.
    EXPECT_EQ(KindOf([&] { service.SignInAnonymous(std::string("unknown")); }), ErrorKind::Unauthorized);
    // Uses a separate player, so that revoking does not disturb the first token, whose hash is
    // read from the database below.
    const SignInResult revoked = service.SignInAnonymous();
    service.RevokeSessions(revoked.playerId);
    EXPECT_EQ(KindOf([&] { service.Authenticate(revoked.token); }), ErrorKind::Unauthorized);
    EXPECT_EQ(KindOf([&] { service.RevokeSessions("nobody"); }), ErrorKind::NotFound);
    EXPECT_EQ(KindOf([&] { service.Authenticate(""); }), ErrorKind::Unauthorized);

    // Reads the row over its own connection, because the service hands out the token only at
    // sign-in and the stored form can be seen only in the table.
    auto db = fixture.Connect();
    auto stmt = db->Prepare("SELECT token_hash FROM players WHERE id = ?1");
    stmt.Bind(1, first.playerId);
    ASSERT_TRUE(stmt.Step());
    EXPECT_EQ(stmt.Text(0), Crypto::Sha256Hex(first.token));
}

TEST_P(GameServiceTest, InitUserWritesTheStartingRecordOnlyForANewPlayer) {
    const auto player = service.SignInAnonymous().playerId;
    // Signing in creates the player but no items; the starting record appears only with InitUser.
    EXPECT_TRUE(service.LoadItems(player).empty());
    Call(service, player, "InitUser");
    const Json record = service.LoadItems(player);
    EXPECT_EQ(record.size(), 34u);
    EXPECT_EQ(record["TotalCoins"], 2500);
    EXPECT_EQ(record["LastRewardTime"], 0);
    EXPECT_TRUE(record["CalendarRewardData"].is_object());
    EXPECT_FALSE(record.contains("AdjoeCoinReward"));

    // Changes the balance to a value neither initialiser would write (2500 or 0), so a second
    // initialisation that overwrote the record would show up below.
    service.SaveItems(player, {{"TotalCoins", 10}});
    Call(service, player, "InitUser");
    Call(service, player, "InitUserWithMigration");
    EXPECT_EQ(service.LoadItems(player, {"TotalCoins"})["TotalCoins"], 10);

    // The migration variant writes the same 34 keys but starts the balance at 0 instead of 2500.
    const auto migrated = service.SignInAnonymous().playerId;
    Call(service, migrated, "InitUserWithMigration");
    EXPECT_EQ(service.LoadItems(migrated, {"TotalCoins"})["TotalCoins"], 0);
    EXPECT_EQ(service.LoadItems(migrated).size(), 34u);
}

TEST_P(GameServiceTest, SaveKeepsOtherKeysAndLoadsByKey) {
    const auto player = service.SignInAnonymous().playerId;
    service.SaveItems(player, {{"TotalCoins", 10}, {"DisplayName", "Ann"}});
    // A save merges by top-level key: TotalCoins is replaced, DisplayName is left alone and the
    // nested object is stored as one value.
    service.SaveItems(player, {{"TotalCoins", 20}, {"CalendarRewardData", {{"CurrentWeeklyClaims", 3}}}});
    EXPECT_EQ(service.LoadItems(player),
              (Json{{"TotalCoins", 20}, {"DisplayName", "Ann"}, {"CalendarRewardData", {{"CurrentWeeklyClaims", 3}}}}));
    // A requested key that is not stored is left out of the result; it does not come back as null.
    EXPECT_EQ(service.LoadItems(player, {"TotalCoins", "Missing"}), (Json{{"TotalCoins", 20}}));
}

// The refused maps with named keys pair a bad entry with a valid TotalCoins. If the service stored
// entries one at a time before noticing the bad one, the player would no longer be empty after the
// loop.
TEST_P(GameServiceTest, SaveLimitsRejectTheWholeMap) {
    const auto player = service.SignInAnonymous().playerId;
    Json tooMany = Json::object();
    // One key more than the 256 that are accepted at the end of this test.
    for (int i = 0; i < 257; ++i) tooMany["k" + std::to_string(i)] = i;
    const struct {
        const char* name;
        Json items;
        ErrorKind kind;
    } cases[] = {
        {"not an object", Json::array({1}), ErrorKind::Malformed},
        {"empty key", {{"", 1}, {"TotalCoins", 5}}, ErrorKind::Malformed},
        {"long key", {{std::string(129, 'k'), 1}, {"TotalCoins", 5}}, ErrorKind::TooLarge},
        {"257 keys", tooMany, ErrorKind::TooLarge},
        {"over 256 KiB", {{"Big", std::string(GameService::kMaxBodyBytes, 'x')}, {"TotalCoins", 5}}, ErrorKind::TooLarge},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KindOf([&] { service.SaveItems(player, c.items); }), c.kind) << c.name;
    }
    EXPECT_TRUE(service.LoadItems(player).empty());
    // The limit is inclusive: exactly 256 keys are stored.
    Json limit = Json::object();
    for (int i = 0; i < 256; ++i) limit["k" + std::to_string(i)] = i;
    service.SaveItems(player, limit);
    EXPECT_EQ(service.LoadItems(player).size(), 256u);
}

TEST_P(GameServiceTest, StaleBaseVersionIsAConflictAndStoresNothing) {
    const auto player = service.SignInAnonymous().playerId;
    // A new player starts at version 1, before any item exists, so a device has a base to send
    // with its first save.
    EXPECT_EQ(service.LoadItemsVersioned(player).version, 1);
    const int64_t saved = service.SaveItems(player, {{"TotalCoins", 100}, {"LastRewardTime", 0}});
    EXPECT_EQ(saved, 2);
    // The version belongs to the player's whole record, not to the keys asked for, so a partial
    // load can still serve as the base of a save.
    const ItemsSnapshot loaded = service.LoadItemsVersioned(player, std::vector<std::string>{"TotalCoins"});
    EXPECT_EQ(loaded.items, (Json{{"TotalCoins", 100}}));
    EXPECT_EQ(loaded.version, saved);

    // A claim between the device's load and its save: the stale save is refused whole.
    Call(service, player, "ClaimHourlyBonus");
    EXPECT_EQ(KindOf([&] { service.SaveItems(player, {{"TotalCoins", 100}, {"DisplayName", "x"}}, loaded.version); }),
              ErrorKind::Conflict);
    // The claim's 100 + 50 = 150 stands, and DisplayName from the refused save is absent, although
    // that key did not clash with anything.
    const ItemsSnapshot reloaded = service.LoadItemsVersioned(player);
    EXPECT_EQ(reloaded.items, (Json{{"TotalCoins", 150}, {"LastRewardTime", fixture.Now()}}));
    EXPECT_EQ(service.SaveItems(player, {{"TotalCoins", 140}}, reloaded.version), reloaded.version + 1);
    // Without a base the save is taken as before.
    EXPECT_EQ(service.SaveItems(player, {{"TotalCoins", 130}}), reloaded.version + 2);
}

// Only the stored version itself is a valid base: one below (a stale device) and one above
// (a device that counts ahead of the store) are both refused with nothing stored.
TEST_P(GameServiceTest, OnlyTheStoredVersionIsAcceptedAsTheBase) {
    const auto player = service.SignInAnonymous().playerId;
    const int64_t stored = service.SaveItems(player, {{"TotalCoins", 100}});
    for (const int64_t base : {stored - 1, stored + 1}) {
        EXPECT_EQ(KindOf([&] { service.SaveItems(player, {{"TotalCoins", 1}}, base); }), ErrorKind::Conflict) << base;
    }
    EXPECT_EQ(service.LoadItemsVersioned(player).items, (Json{{"TotalCoins", 100}}));
    EXPECT_EQ(service.LoadItemsVersioned(player).version, stored);
    EXPECT_EQ(service.SaveItems(player, {{"TotalCoins", 90}}, stored), stored + 1);
}

TEST_P(GameServiceTest, EveryStoredChangeMovesTheVersionAndARefusalDoesNot) {
    const auto player = service.SignInAnonymous().playerId;
    const std::string signature =
        Crypto::HmacSha256Hex("offerwall-secret", "user_id=" + player + "&coins=5&trans_id=T9");
    const struct {
        const char* name;
        std::function<void()> change;
        bool moves;
    } cases[] = {
        {"InitUser", [&] { Call(service, player, "InitUser"); }, true},
        {"InitUser again", [&] { Call(service, player, "InitUser"); }, false},
        {"hourly bonus", [&] { Call(service, player, "ClaimHourlyBonus"); }, true},
        {"refused hourly bonus", [&] { KindOf([&] { Call(service, player, "ClaimHourlyBonus"); }); }, false},
        {"support grant", [&] { service.GrantSupport(player, 7); }, true},
        {"support claim", [&] { Call(service, player, "ClaimSupportBonus"); }, true},
        {"offerwall credit", [&] { service.CreditOfferwallReward(player, "5", "T9", signature); }, true},
        {"repeated offerwall credit", [&] { service.CreditOfferwallReward(player, "5", "T9", signature); }, false},
        {"offerwall claim", [&] { Call(service, player, "ClaimAdjoeReward"); }, true},
        {"jackpot", [&] { Call(service, player, "ClaimJackpotReward", fixture.StackedRoyalArgs(player)); }, true},
        {"save of a server-owned key", [&] { service.SaveItems(player, {{"SupportCoinGrant", 9}}); }, false},
    };
    int64_t version = service.LoadItemsVersioned(player).version;
    for (const auto& c : cases) {
        c.change();
        const int64_t now = service.LoadItemsVersioned(player).version;
        if (c.moves) {
            EXPECT_GT(now, version) << c.name;
        } else {
            EXPECT_EQ(now, version) << c.name;
        }
        version = now;
    }
}

TEST_P(GameServiceTest, ItemsAndFilesOverThePlayersQuotaAreRefusedWhole) {
    ServerSettings settings;
    settings.maxItemBytes = 200;
    settings.maxFiles = 2;
    settings.maxFileBytes = 100;
    // A separate fixture with small quotas. The two references below hide the class members of the
    // same name, so the rest of the body works on this one.
    ServiceFixture custom(settings, GetParam());
    ServiceFixture& fixture = custom;
    GameService& service = fixture.Service();
    const auto player = service.SignInAnonymous().playerId;

    service.SaveItems(player, {{"A", std::string(95, 'a')}, {"B", std::string(95, 'b')}});  // 196 bytes: keys and JSON text
    // C adds 1 byte of key and 12 of quoted text: 196 + 13 = 209, over 200.
    EXPECT_EQ(KindOf([&] { service.SaveItems(player, {{"C", std::string(10, 'c')}}); }), ErrorKind::TooLarge);
    // The longer A costs 1 + 102 bytes, B still 98 and D 2, which makes 203. The refusal must drop
    // D too, so the player keeps two items.
    EXPECT_EQ(KindOf([&] { service.SaveItems(player, {{"A", std::string(100, 'a')}, {"D", 1}}); }),
              ErrorKind::TooLarge);
    EXPECT_EQ(service.LoadItems(player).size(), 2u);
    // Now A costs 3 bytes, B 98 and C 53, 154 in total. The quota is measured on the record as it
    // would be after the save, not on the sum of old and new.
    service.SaveItems(player, {{"A", ""}, {"C", std::string(50, 'c')}});  // replacing frees room
    EXPECT_EQ(service.LoadItems(player, {"C"})["C"], std::string(50, 'c'));

    service.SavePlayerFile(player, "one", std::string(60, 'x'));
    // 60 + 41 = 101 bytes, one over the file quota.
    EXPECT_EQ(KindOf([&] { service.SavePlayerFile(player, "two", std::string(41, 'x')); }), ErrorKind::TooLarge);
    service.SavePlayerFile(player, "one", std::string(90, 'x'));  // a replaced file counts once
    // 90 + 10 reaches exactly 100 bytes, which is still accepted.
    service.SavePlayerFile(player, "two", std::string(10, 'x'));
    // A third file goes past both limits at once: 3 files against 2, and 101 bytes against 100.
    EXPECT_EQ(KindOf([&] { service.SavePlayerFile(player, "three", "x"); }), ErrorKind::TooLarge);
    EXPECT_EQ(service.ShowPlayer(player)["files"].size(), 2u);
    // Each player has their own quota.
    service.SavePlayerFile(service.SignInAnonymous().playerId, "one", std::string(100, 'x'));
}

TEST_P(GameServiceTest, HourlyBonusIsClaimableOncePerInterval) {
    const auto player = service.SignInAnonymous().playerId;
    service.SaveItems(player, {{"TotalCoins", 100}, {"LastRewardTime", 0}});
    // The result is a JSON string whose content is itself JSON text, not an object. Clients have
    // to parse it a second time.
    EXPECT_EQ(Call(service, player, "ClaimHourlyBonus"), Json(R"({"reward":50})"));
    EXPECT_EQ(service.LoadItems(player), (Json{{"TotalCoins", 150}, {"LastRewardTime", fixture.Now()}}));

    EXPECT_EQ(KindOf([&] { Call(service, player, "ClaimHourlyBonus"); }), ErrorKind::ServerFunction);
    // The interval must be exceeded, not just reached: after exactly 7200 seconds the claim is
    // still refused, and at 7201 it pays.
    fixture.Advance(7200);
    EXPECT_EQ(KindOf([&] { Call(service, player, "ClaimHourlyBonus"); }), ErrorKind::ServerFunction);
    fixture.Advance(1);
    Call(service, player, "ClaimHourlyBonus");
    EXPECT_EQ(service.LoadItems(player, {"TotalCoins"})["TotalCoins"], 200);
}

TEST_P(GameServiceTest, ServerOwnedValuesCannotBeRaisedOrWoundBackByASave) {
    const auto player = service.SignInAnonymous().playerId;
    service.SaveItems(player, {{"TotalCoins", 100}, {"AdjoeCoinReward", 1000000000000000}});
    // The device's huge AdjoeCoinReward was dropped while TotalCoins in the same save was kept, so
    // there is nothing to claim.
    EXPECT_EQ(KindOf([&] { Call(service, player, "ClaimAdjoeReward"); }), ErrorKind::ServerFunction);

    // A bonus timer wound back to 0 after each claim does not pay again.
    Call(service, player, "ClaimHourlyBonus");
    service.SaveItems(player, {{"LastRewardTime", 0}, {"TotalJackpotWin", 0}});
    EXPECT_EQ(KindOf([&] { Call(service, player, "ClaimHourlyBonus"); }), ErrorKind::ServerFunction);
    // AdjoeCoinReward is requested but missing from the answer, which shows that the save did not
    // store it at all.
    EXPECT_EQ(service.LoadItems(player, {"TotalCoins", "LastRewardTime", "AdjoeCoinReward"}),
              (Json{{"TotalCoins", 150}, {"LastRewardTime", fixture.Now()}}));

    // Forward moves are taken; a time at the end of the range does not overflow into "ready".
    service.SaveItems(player, {{"TotalJackpotWin", 10}, {"LastRewardTime", "soon"}});
    service.SaveItems(player, {{"TotalJackpotWin", 5}, {"LastRewardTime", INT64_MAX}});
    EXPECT_EQ(service.LoadItems(player, {"TotalJackpotWin", "LastRewardTime"}),
              (Json{{"TotalJackpotWin", 10}, {"LastRewardTime", INT64_MAX}}));
    fixture.Advance(100000);
    EXPECT_EQ(KindOf([&] { Call(service, player, "ClaimHourlyBonus"); }), ErrorKind::ServerFunction);
    EXPECT_EQ(service.LoadItems(player, {"TotalCoins"})["TotalCoins"], 150);
}

TEST_P(GameServiceTest, DebugSettingLetsASaveWindTheBonusTimerBack) {
    ServerSettings settings;
    settings.acceptLowerServerValues = 1;
    ServiceFixture custom(settings, GetParam());
    ServiceFixture& fixture = custom;
    GameService& service = fixture.Service();
    const auto player = service.SignInAnonymous().playerId;
    Call(service, player, "ClaimHourlyBonus");
    // The setting loosens just the values that may move forward. AdjoeCoinReward stays with the
    // server, so it is missing from the exact comparison below.
    service.SaveItems(player, {{"LastRewardTime", 0}, {"AdjoeCoinReward", 500}});
    Call(service, player, "ClaimHourlyBonus");
    // Both claims happen at the same clock time and both pay: 50 + 50 = 100, with a missing
    // balance counted as 0.
    EXPECT_EQ(service.LoadItems(player), (Json{{"TotalCoins", 100}, {"LastRewardTime", fixture.Now()}}));
}

TEST_P(GameServiceTest, PayingPlayerHasTheShorterInterval) {
    const struct {
        int iapPurchases;
        bool claimable;
    } cases[] = {{0, false}, {1, true}};
    for (const auto& c : cases) {
        const auto player = service.SignInAnonymous().playerId;
        // 3700 seconds is too short for the 7200-second interval but long enough for a player with
        // a purchase. A new player for each row lets the save set the timer freely, as no later
        // time is stored yet.
        service.SaveItems(player, {{"LastRewardTime", fixture.Now() - 3700}, {"IapPurchases", c.iapPurchases}});
        if (c.claimable) {
            EXPECT_NO_THROW(Call(service, player, "ClaimHourlyBonus"));
        } else {
            EXPECT_EQ(KindOf([&] { Call(service, player, "ClaimHourlyBonus"); }), ErrorKind::ServerFunction);
        }
    }
}

TEST_P(GameServiceTest, PendingGrantsMoveIntoTheBalanceOnce) {
    const auto player = service.SignInAnonymous().playerId;
    service.SaveItems(player, {{"TotalCoins", 1000}});
    EXPECT_EQ(service.GrantSupport(player, 300), 300u);
    // GrantSupport returns the pending total, not the amount added: 300, then 300 + 200 = 500.
    EXPECT_EQ(service.GrantSupport(player, 200), 500u);
    Call(service, player, "ClaimSupportBonus");
    // The claim moves the whole 500 to the balance and leaves the key at 0 instead of removing it.
    EXPECT_EQ(service.LoadItems(player, {"TotalCoins", "SupportCoinGrant"}),
              (Json{{"TotalCoins", 1500}, {"SupportCoinGrant", 0}}));
    EXPECT_EQ(KindOf([&] { Call(service, player, "ClaimSupportBonus"); }), ErrorKind::ServerFunction);
    EXPECT_EQ(KindOf([&] { Call(service, player, "ClaimAdjoeReward"); }), ErrorKind::ServerFunction);

    // A device writing back the amount it loaded before the claim does not bring it back,
    // and one that loaded before a new grant does not erase it.
    service.SaveItems(player, {{"TotalCoins", 1500}, {"SupportCoinGrant", 500}});
    EXPECT_EQ(service.LoadItems(player, {"SupportCoinGrant"})["SupportCoinGrant"], 0);
    service.GrantSupport(player, 40);
    service.SaveItems(player, {{"TotalCoins", 1500}, {"SupportCoinGrant", 0}});
    EXPECT_EQ(service.LoadItems(player, {"SupportCoinGrant"})["SupportCoinGrant"], 40);
    EXPECT_EQ(KindOf([&] { service.GrantSupport("nobody", 5); }), ErrorKind::NotFound);
    EXPECT_EQ(KindOf([&] { service.GrantSupport(player, 0); }), ErrorKind::Malformed);
}

TEST_P(GameServiceTest, OfferwallRewardNeedsTheSignatureAndCreditsOncePerTransaction) {
    const auto player = service.SignInAnonymous().playerId;
    const auto sign = [](const std::string& message) { return Crypto::HmacSha256Hex("offerwall-secret", message); };
    const std::string good = sign("user_id=" + player + "&coins=700&trans_id=T1");

    EXPECT_EQ(KindOf([&] { service.CreditOfferwallReward(player, "700", "T1", std::string(64, '0')); }),
              ErrorKind::Forbidden);
    // The signature is genuine but was made for 700 coins; the amount is part of the signed
    // message, so 7000 does not match.
    EXPECT_EQ(KindOf([&] { service.CreditOfferwallReward(player, "7000", "T1", good); }), ErrorKind::Forbidden);
    EXPECT_TRUE(service.LoadItems(player).empty());

    EXPECT_EQ(service.CreditOfferwallReward(player, "700", "T1", good), OfferwallResult::Credited);
    // A repeat of the same transaction is reported as a result, not thrown as an error, and the
    // pending amount stays at 700.
    EXPECT_EQ(service.CreditOfferwallReward(player, "700", "T1", good), OfferwallResult::AlreadyCredited);
    EXPECT_EQ(service.LoadItems(player, {"AdjoeCoinReward"})["AdjoeCoinReward"], 700);

    Call(service, player, "ClaimAdjoeReward");
    EXPECT_EQ(service.LoadItems(player, {"TotalCoins", "AdjoeCoinReward"}),
              (Json{{"TotalCoins", 700}, {"AdjoeCoinReward", 0}}));
    // This message is signed correctly, so it gets past the signature check and is refused for its
    // negative amount: Malformed, not Forbidden.
    EXPECT_EQ(KindOf([&] { service.CreditOfferwallReward(player, "-5", "T2", sign("user_id=" + player + "&coins=-5&trans_id=T2")); }),
              ErrorKind::Malformed);
}

TEST_P(GameServiceTest, FeaturesWithoutSettingsAreOff) {
    ServiceFixture custom(ServerSettings{}, GetParam());
    ServiceFixture& fixture = custom;
    GameService& service = fixture.Service();
    const auto player = service.SignInAnonymous().playerId;
    // The two features report being off differently: the offerwall credit is NotFound, while the
    // upload function still exists and fails as ServerFunction.
    EXPECT_EQ(KindOf([&] { service.CreditOfferwallReward(player, "1", "T", ""); }), ErrorKind::NotFound);
    EXPECT_EQ(KindOf([&] { Call(service, player, "GetAWSUploadData"); }), ErrorKind::ServerFunction);
    EXPECT_FALSE(service.IsAdminToken(""));
}

TEST_P(GameServiceTest, UploadsAreSignedForOneKeyUnderThePlayersPrefixAndTheAdminTokenComesFromTheSettings) {
    const auto player = service.SignInAnonymous().playerId;
    const int64_t now = ServiceFixture::kStart;
    const Json upload = Call(service, player, "GetAWSUploadData", {{"fileName", "device-1"}, {"extension", "zip"}});
    const std::string key = player + "/device-1-" + std::to_string(now) + ".zip";
    EXPECT_EQ(upload.at("key"), key);
    EXPECT_EQ(upload.at("expires"), now + BackendFunctions::kUploadSeconds);
    const std::string query = upload.at("query").get<std::string>();
    const std::string signature = UploadPresigner("orvanta-logs", "AKID", "SECRET").Query(key, now + 300);
    EXPECT_EQ(query, signature);
    EXPECT_TRUE(query.starts_with("AWSAccessKeyId=AKID&Expires=" + std::to_string(now + 300) + "&Signature="));
    EXPECT_EQ(upload.dump().find("SECRET"), std::string::npos) << "the secret never leaves the server";

    // Names that are not one plain path segment cannot reach another player's prefix.
    const SignInResult other = service.SignInAnonymous();
    for (const Json& args : {Json{{"fileName", "../" + other.playerId + "/x"}, {"extension", "zip"}},
                             Json{{"fileName", other.playerId + "/x"}, {"extension", "zip"}},
                             Json{{"fileName", "x"}, {"extension", "zip/../y"}}, Json{{"fileName", ".."}, {"extension", "zip"}},
                             Json{{"fileName", ""}, {"extension", "zip"}}, Json{{"fileName", std::string(129, 'a')}, {"extension", "zip"}},
                             Json{{"fileName", 7}, {"extension", "zip"}}, Json{{"extension", "zip"}}, Json::object()}) {
        EXPECT_EQ(KindOf([&] { Call(service, player, "GetAWSUploadData", args); }), ErrorKind::Malformed) << args.dump();
    }
    EXPECT_TRUE(service.IsAdminToken("admin-token"));
    EXPECT_FALSE(service.IsAdminToken("admin-tokeN"));
}

TEST_P(GameServiceTest, UnknownModulesFunctionsAndCollectionsAreNotFound) {
    const auto player = service.SignInAnonymous().playerId;
    EXPECT_EQ(KindOf([&] { service.CallFunction(player, "Other", "InitUser", {}); }), ErrorKind::NotFound);
    EXPECT_EQ(KindOf([&] { Call(service, player, "DropTables"); }), ErrorKind::NotFound);
    EXPECT_EQ(KindOf([&] { service.LoadCollection("Nope"); }), ErrorKind::NotFound);
    // Positional arguments are refused; a server function takes its arguments as an object.
    EXPECT_EQ(KindOf([&] { Call(service, player, "ClaimHourlyBonus", Json::array()); }), ErrorKind::Malformed);
}

TEST_P(GameServiceTest, ServerCallsForAnUnknownPlayerAreNotFoundAndChangeNothing) {
    const Json jackpot = service.LoadCollection("Jackpot");
    const std::pair<const char*, Json> calls[] = {
        {"InitUser", Json::object()},
        {"InitUserWithMigration", Json::object()},
        {"ClaimHourlyBonus", Json::object()},
        {"ClaimSupportBonus", Json::object()},
        {"ClaimAdjoeReward", Json::object()},
        {"ClaimJackpotReward", {{"denomination", 100}, {"gameMode", 0}}},
        {"GetAWSUploadData", {{"fileName", "x"}, {"extension", "zip"}}},
    };
    fixture.Advance(3600);
    for (const auto& [function, args] : calls) {
        EXPECT_EQ(KindOf([&] { Call(service, "nobody", function, args); }), ErrorKind::NotFound) << function;
    }
    EXPECT_EQ(KindOf([&] { service.SaveItems("nobody", {{"TotalCoins", 1}}); }), ErrorKind::NotFound);
    EXPECT_EQ(service.LoadCollection("Jackpot"), jackpot);
    EXPECT_TRUE(service.Players().empty());
    EXPECT_TRUE(service.LoadItems("nobody").empty());
}

TEST_P(GameServiceTest, JackpotCollectionExistsFromTheFirstStart) {
    // WinnersList holds JSON text inside a string, not a nested object. The epic window is in
    // seconds: 172800 is two days and 432000 is five days.
    EXPECT_EQ(service.LoadCollection("Jackpot"),
              (Json{{"LastJackpotClaimTime", ServiceFixture::kStart},
                    {"WinnersList", R"({"WinnerList":[]})"},
                    {"EpicJackpotDuration", 172800},
                    {"EpicJackpotStartOffset", 432000}}));
}

TEST_P(GameServiceTest, JackpotClaimValidatesItsArguments) {
    const auto player = service.SignInAnonymous().playerId;
    const Json valid = fixture.StackedRoyalArgs(player);
    const auto with = [&](const char* key, Json value) { return ServiceFixture::With(valid, key, std::move(value)); };
    const struct {
        Json args;
        ErrorKind kind;
    } cases[] = {
        {with("denomination", 50), ErrorKind::ServerFunction},
        {with("denomination", 150), ErrorKind::ServerFunction},
        {with("gameMode", 16), ErrorKind::ServerFunction},
        {with("gameMode", -1), ErrorKind::ServerFunction},
        {with("betLevel", 4), ErrorKind::ServerFunction},
        {with("denomination", nullptr), ErrorKind::Malformed},
        {with("denomination", "100"), ErrorKind::Malformed},
        {with("gameMode", nullptr), ErrorKind::Malformed},
        {with("betLevel", nullptr), ErrorKind::Malformed},
        {with("claimId", nullptr), ErrorKind::Malformed},
        {with("claimId", "a b"), ErrorKind::Malformed},
        {with("claimId", std::string(65, 'a')), ErrorKind::Malformed},
        {with("held", Json::array({0, 0})), ErrorKind::Malformed},
        {with("held", Json::array({5})), ErrorKind::Malformed},
        {with("held", nullptr), ErrorKind::Malformed},
        {with("stackedCards", Json::array({"Ah", "1h"})), ErrorKind::Malformed},
        {with("userName", "<size=512><color=#FF0000>HACKED"), ErrorKind::Malformed},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KindOf([&] { Call(service, player, "ClaimJackpotReward", c.args); }), c.kind) << c.args.dump();
    }
    EXPECT_EQ(service.LoadCollection("Jackpot")["LastJackpotClaimTime"], ServiceFixture::kStart);
    EXPECT_TRUE(service.ShowPlayer(player)["jackpotClaims"].empty());
    // The seed was not spent by the refusals.
    EXPECT_GT(Call(service, player, "ClaimJackpotReward", valid).get<uint64_t>(), 0u);
}

// Found by replaying seeds: the all-zero-but-counter seed's Jacks or Better deal and draw make a
// royal flush when slots 1, 2 and 5 are held.
constexpr const char* kRoyalSeed = "0000000000005eed000000000000219a";

TEST_P(GameServiceTest, ARoyalDealtAndDrawnFromASeedClaimsWithoutStackedCardsAndOnlyWithItsHolds) {
    ServerSettings settings;
    settings.jackpotSeedKey = "plain-key";
    ServiceFixture plain(settings, GetParam());
    GameService& server = plain.Service();
    const auto player = server.SignInAnonymous().playerId;
    JackpotClaim claim;
    claim.seed = {kRoyalSeed, plain.Now(), JackpotSeeds("plain-key").Signature(player, kRoyalSeed, plain.Now())};
    claim.denomination = 100;
    claim.betLevel = 5;
    claim.claimId = "other-holds";
    claim.held = {0, 1, 2, 4};
    EXPECT_EQ(KindOf([&] { Call(server, player, "ClaimJackpotReward", JackpotClaimRequest::Args(claim)); }),
              ErrorKind::ServerFunction);
    claim.stackedCards = {Card(1, Suit::Hearts)};
    claim.claimId = "stacked";
    EXPECT_EQ(KindOf([&] { Call(server, player, "ClaimJackpotReward", JackpotClaimRequest::Args(claim)); }),
              ErrorKind::ServerFunction);
    claim.stackedCards.clear();
    claim.held = {0, 1, 4};
    claim.claimId = "royal";
    EXPECT_EQ(Call(server, player, "ClaimJackpotReward", JackpotClaimRequest::Args(claim)), 400000u);
}

// Found by replaying seeds: with the hearts ten to king dealt from the stack below and the two
// of clubs drawn again, of a 10-hand Jacks or Better round only hand 7 draws the ace of hearts.
constexpr const char* kHandSevenRoyalSeed = "0000000000005eed000000000000000a";

TEST_P(GameServiceTest, AMultiHandRoyalClaimsOnlyAsItsOwnHandOfARoundOfAPlayableSize) {
    const auto player = service.SignInAnonymous().playerId;
    JackpotClaim claim;
    claim.seed = {kHandSevenRoyalSeed, fixture.Now(),
                  JackpotSeeds(ServiceFixture::kJackpotSeedKey).Signature(player, kHandSevenRoyalSeed, fixture.Now())};
    claim.claimId = "hand-seven";
    claim.held = {0, 1, 2, 3};
    claim.stackedCards = {Card(2, Suit::Clubs), Card(13, Suit::Hearts), Card(12, Suit::Hearts), Card(11, Suit::Hearts),
                          Card(10, Suit::Hearts)};
    claim.denomination = 100;
    claim.betLevel = 5;
    claim.handIndex = 7;
    claim.handCount = 10;
    const Json royal = JackpotClaimRequest::Args(claim);
    const auto with = [&](const char* key, Json value) { return ServiceFixture::With(royal, key, std::move(value)); };
    const struct {
        Json args;
        ErrorKind kind;
        const char* logged;
    } cases[] = {
        {with("handIndex", 6), ErrorKind::ServerFunction, "hand 6 ends in Th Jh Qh Kh"},
        {with("handIndex", 0), ErrorKind::ServerFunction, " ends in Th Jh Qh Kh"},
        {with("handIndex", nullptr), ErrorKind::ServerFunction, " ends in Th Jh Qh Kh"},
        {with("handIndex", 10), ErrorKind::ServerFunction, "refused: hand index 10 of hand count 10"},
        {with("handIndex", -1), ErrorKind::ServerFunction, "refused: hand index -1 of hand count 10"},
        {with("handCount", 5), ErrorKind::ServerFunction, "refused: hand index 7 of hand count 5"},
        {with("handCount", nullptr), ErrorKind::ServerFunction, "refused: hand index 7 of hand count 1"},
        {with("handCount", 4), ErrorKind::ServerFunction, "refused: hand count 4"},
        {with("handCount", 0), ErrorKind::ServerFunction, "refused: hand count 0"},
        {with("handIndex", "7"), ErrorKind::Malformed, nullptr},
        {with("handCount", 10.5), ErrorKind::Malformed, nullptr},
    };
    for (const auto& c : cases) {
        orv::testing::LogCapture log;
        EXPECT_EQ(KindOf([&] { Call(service, player, "ClaimJackpotReward", c.args); }), c.kind) << c.args.dump();
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged)) << c.args.dump();
        }
    }
    try {
        Call(service, player, "ClaimJackpotReward", with("handIndex", 10));
        ADD_FAILURE() << "paid a hand outside the round";
    } catch (const ServiceError& error) {
        EXPECT_STREQ(error.what(), "hand index 10 is outside the round's hands 0 to 9");
    }
    EXPECT_TRUE(service.ShowPlayer(player)["jackpotClaims"].empty());

    const Json paid = Call(service, player, "ClaimJackpotReward", royal);
    EXPECT_EQ(paid, 400000u);
    fixture.Advance(30);
    EXPECT_EQ(Call(service, player, "ClaimJackpotReward", royal), paid);
    EXPECT_EQ(KindOf([&] { Call(service, player, "ClaimJackpotReward", with("claimId", "hand-seven-again")); }),
              ErrorKind::ServerFunction);
    EXPECT_EQ(service.LoadItems(player, {"TotalCoins"})["TotalCoins"], paid);

    // A single hand's claim from a game that sends neither field still pays.
    const Json single = fixture.StackedRoyalArgs(player);
    EXPECT_GT(Call(service, player, "ClaimJackpotReward",
                   ServiceFixture::With(ServiceFixture::With(single, "handIndex", nullptr), "handCount", nullptr))
                  .get<uint64_t>(),
              0u);
}

TEST_P(GameServiceTest, ARepeatedClaimIdGetsTheFirstAnswerAndPaysOnce) {
    const auto player = service.SignInAnonymous().playerId;
    const Json claim = fixture.StackedRoyalArgs(player);
    const Json first = Call(service, player, "ClaimJackpotReward", claim);
    fixture.Advance(30);
    EXPECT_EQ(Call(service, player, "ClaimJackpotReward", claim), first);
    EXPECT_EQ(service.LoadItems(player, {"TotalCoins"})["TotalCoins"], first);
    EXPECT_EQ(service.Winners().size(), 1u);
    // The same seed under a new id is a second claim of one round.
    Json again = claim;
    again["claimId"] = "another";
    EXPECT_EQ(KindOf([&] { Call(service, player, "ClaimJackpotReward", again); }), ErrorKind::ServerFunction);
    EXPECT_EQ(service.LoadItems(player, {"TotalCoins"})["TotalCoins"], first);
}

TEST_P(GameServiceTest, RoundSeedsAreCappedPerPlayerAndHourAndOffWithoutAKey) {
    ServerSettings settings = ServiceFixture::JackpotSettings();
    settings.jackpotSeedsPerHour = 10;
    ServiceFixture capped(settings, GetParam());
    GameService& server = capped.Service();
    const auto player = server.SignInAnonymous().playerId;
    const auto other = server.SignInAnonymous().playerId;
    const Json eight{{"count", 8}};
    const Json seeds = Call(server, player, JackpotClaimRequest::kSeedsFunction, eight);
    ASSERT_EQ(seeds.size(), 8u);
    EXPECT_NE(seeds[0]["seed"], seeds[1]["seed"]);
    EXPECT_EQ(Call(server, player, JackpotClaimRequest::kSeedsFunction, eight).size(), 2u);
    EXPECT_EQ(KindOf([&] { Call(server, player, JackpotClaimRequest::kSeedsFunction, eight); }),
              ErrorKind::ServerFunction);
    EXPECT_EQ(Call(server, other, JackpotClaimRequest::kSeedsFunction, eight).size(), 8u);
    capped.Advance(3600);
    EXPECT_EQ(Call(server, player, JackpotClaimRequest::kSeedsFunction, eight).size(), 8u);
    for (const Json& count : {Json(0), Json(9), Json("2")}) {
        EXPECT_EQ(KindOf([&] { Call(server, player, JackpotClaimRequest::kSeedsFunction, {{"count", count}}); }),
                  ErrorKind::Malformed);
    }

    ServiceFixture keyless(ServerSettings{}, GetParam());
    const auto nobody = keyless.Service().SignInAnonymous().playerId;
    EXPECT_EQ(KindOf([&] { Call(keyless.Service(), nobody, JackpotClaimRequest::kSeedsFunction, eight); }),
              ErrorKind::ServerFunction);
}

TEST_P(GameServiceTest, JackpotUsesTheServersPaytableNotTheClients) {
    const auto player = service.SignInAnonymous().playerId;
    fixture.Advance(100);
    // Jacks or Better royal: 4000 credits at five dollars.
    Json args = fixture.StackedRoyalArgs(player, 500, 0, "x");
    args["payTableWin"] = 999999999;
    const Json amount = Call(service, player, "ClaimJackpotReward", args);
    EXPECT_EQ(amount, 3000u + 400000u + 2000000u - 400000u);
    EXPECT_EQ(service.LoadItems(player), (Json{{"TotalCoins", amount}, {"TotalJackpotWin", amount}}));
    EXPECT_EQ(service.LoadCollection("Jackpot")["LastJackpotClaimTime"], fixture.Now());
}

TEST_P(GameServiceTest, ConcurrentJackpotClaimsAreSerialised) {
    constexpr int kPlayers = 20;
    std::vector<std::string> players;
    for (int i = 0; i < kPlayers; ++i) {
        players.push_back(service.SignInAnonymous().playerId);
        service.SaveItems(players.back(), {{"TotalCoins", 1000}});
    }
    std::vector<Json> claims;
    for (int i = 0; i < kPlayers; ++i) claims.push_back(fixture.StackedRoyalArgs(players[i], 100, i % 16, "P" + std::to_string(i)));
    fixture.Tick(true);
    std::vector<uint64_t> awards(kPlayers);
    std::vector<std::thread> threads;
    for (int i = 0; i < kPlayers; ++i) {
        threads.emplace_back([&, i] {
            awards[i] = Call(service, players[i], "ClaimJackpotReward", claims[i]).get<uint64_t>();
        });
    }
    for (auto& thread : threads) thread.join();
    fixture.Tick(false);

    fixture.ExpectSerialisedJackpotClaims(players, awards, 1000);
}

TEST_P(GameServiceTest, ARoundClaimedTwiceAtOnceIsPaidOnceAndItsRefusalLeavesNoTrace) {
    constexpr int kPlayers = 12;
    std::vector<std::string> players;
    std::vector<Json> claims;
    for (int i = 0; i < kPlayers; ++i) {
        players.push_back(service.SignInAnonymous().playerId);
        service.SaveItems(players.back(), {{"TotalCoins", 1000}});
        claims.push_back(fixture.StackedRoyalArgs(players.back()));
        claims.push_back(ServiceFixture::With(claims.back(), "claimId", "again-" + std::to_string(i)));
    }
    std::vector<uint64_t> awards(claims.size());
    std::vector<std::optional<ErrorKind>> refusals(claims.size());
    std::vector<std::thread> threads;
    for (size_t i = 0; i < claims.size(); ++i) {
        threads.emplace_back([&, i] {
            try {
                awards[i] = Call(service, players[i / 2], "ClaimJackpotReward", claims[i]).get<uint64_t>();
            } catch (const ServiceError& error) {
                refusals[i] = error.Kind();
            }
        });
    }
    for (auto& thread : threads) thread.join();

    for (int i = 0; i < kPlayers; ++i) {
        const size_t paid = awards[2 * i] > 0 ? 2 * i : 2 * i + 1;
        const size_t refused = paid ^ 1;
        EXPECT_GT(awards[paid], 0u) << i;
        EXPECT_EQ(refusals[refused], ErrorKind::ServerFunction) << i;
        EXPECT_EQ(service.LoadItems(players[i], {"TotalCoins"})["TotalCoins"], 1000 + awards[paid]) << i;
        EXPECT_EQ(service.ShowPlayer(players[i])["jackpotClaims"].size(), 1u) << i;
    }
    EXPECT_EQ(service.Winners().size(), static_cast<size_t>(kPlayers));
}

TEST_P(GameServiceTest, TwoServicesOfOneDatabaseEachListTheOthersWinners) {
    GameService other(fixture.Options());
    std::vector<std::string> winners;
    for (int i = 0; i < 6; ++i) {
        GameService& server = i % 3 == 0 ? other : service;
        const auto player = server.SignInAnonymous().playerId;
        fixture.Advance(1);
        Call(server, player, "ClaimJackpotReward", fixture.StackedRoyalArgs(player, 100, 0, "W" + std::to_string(i)));
        winners.insert(winners.begin(), "W" + std::to_string(i));
    }
    for (GameService* server : {&service, &other}) {
        std::vector<std::string> listed;
        for (const Json& event : server->Winners()) listed.push_back(event["displayName"]);
        EXPECT_EQ(listed, winners);
    }
}

TEST_P(GameServiceTest, OnePlayersClaimsAreSpacedAndLogged) {
    ServiceFixture custom(ServiceFixture::JackpotSettings(), GetParam());
    ServiceFixture& fixture = custom;
    GameService& service = fixture.Service();
    const auto player = service.SignInAnonymous().playerId;
    const auto other = service.SignInAnonymous().playerId;
    Call(service, player, "ClaimJackpotReward", fixture.StackedRoyalArgs(player));
    fixture.Advance(599);
    const Json jackpot = service.LoadCollection("Jackpot");
    EXPECT_EQ(KindOf([&] { Call(service, player, "ClaimJackpotReward", fixture.StackedRoyalArgs(player)); }),
              ErrorKind::ServerFunction);
    EXPECT_EQ(service.LoadCollection("Jackpot"), jackpot);
    Call(service, other, "ClaimJackpotReward", fixture.StackedRoyalArgs(other));
    fixture.Advance(1);
    Call(service, player, "ClaimJackpotReward", fixture.StackedRoyalArgs(player));

    const Json claims = service.ShowPlayer(player)["jackpotClaims"];
    ASSERT_EQ(claims.size(), 2u);
    EXPECT_EQ(claims[0], (Json{{"claimedAt", fixture.Now()}, {"amount", 400030}, {"denomination", 100}, {"gameMode", 0}}));
    EXPECT_EQ(claims[1]["claimedAt"], ServiceFixture::kStart);
}

TEST_P(GameServiceTest, EpicTimingNeedsBothKeysAndDamagedKeysFallBackToTheDefaults) {
    // Sunday 2026-12-20 12:00 UTC: epic with the default timing, not with a window on Monday.
    const int64_t sunday = ServiceFixture::kStart + 6 * 86400;
    const struct {
        const char* name;
        Json stored;
        uint64_t won;
    } cases[] = {
        {"defaults", Json::object(), 1200000},
        {"only the duration", {{"EpicJackpotDuration", 60}, {"EpicJackpotStartOffset", nullptr}}, 1200000},
        {"both, Monday", {{"EpicJackpotDuration", 60}, {"EpicJackpotStartOffset", 0}}, 400000},
        {"a damaged offset", {{"EpicJackpotDuration", 60}, {"EpicJackpotStartOffset", "x"}}, 1200000},
        {"an offset out of range", {{"EpicJackpotDuration", 60}, {"EpicJackpotStartOffset", int64_t{1000000000000}}}, 1200000},
        {"a damaged claim time", {{"LastJackpotClaimTime", 1.5}}, 1200000},
    };
    int64_t now = sunday;
    for (const auto& c : cases) {
        {
            auto db = fixture.Connect();
            ItemStore jackpot(*db, ItemStore::Scope::Collection, "Jackpot");
            jackpot.Put("LastJackpotClaimTime", now, now);
            jackpot.Put("EpicJackpotDuration", 172800, now);
            jackpot.Put("EpicJackpotStartOffset", 432000, now);
            for (const auto& [key, value] : c.stored.items()) {
                if (value.is_null()) {
                    auto erase = db->Prepare("DELETE FROM collection_items WHERE collection = 'Jackpot' AND key = ?1");
                    erase.Bind(1, key);
                    erase.Run();
                } else {
                    jackpot.Put(key, value, now);
                }
            }
        }
        fixture.SetNow(now);
        const auto player = service.SignInAnonymous().playerId;
        EXPECT_EQ(Call(service, player, "ClaimJackpotReward", fixture.StackedRoyalArgs(player)), c.won)
            << c.name;
        now += 1;
    }
}

TEST_P(GameServiceTest, WinnersListKeepsTheNewestFiftyWithSaneNames) {
    const auto player = service.SignInAnonymous().playerId;
    for (int i = 0; i < 52; ++i) {
        fixture.Advance(1);
        Call(service, player, "ClaimJackpotReward",
             fixture.StackedRoyalArgs(player, 100, 3, i == 51 ? "  " + std::string(40, 'n') + " " : ""));
    }
    const Json winners = service.Winners();
    ASSERT_EQ(winners.size(), 50u);
    EXPECT_EQ(winners[0]["displayName"], std::string(32, 'n'));
    EXPECT_EQ(winners[1]["displayName"], "Anonymous Player");
    EXPECT_EQ(winners[0], (Json{{"timestamp", fixture.Now()},
                                {"displayName", std::string(32, 'n')},
                                {"userId", player},
                                {"winAmount", 400030},
                                {"gameMode", 3}}));
}

TEST_P(GameServiceTest, EventsAndFilesAreStoredForTheOperator) {
    const auto player = service.SignInAnonymous().playerId;
    service.RecordEvents(player, Json::array({{{"name", "bonus_collect"}}, {{"name", "deal"}, {"params", {{"bet", 5}}}}}));
    // The explicit length keeps the NUL byte; without it the string would end after "PK".
    service.SavePlayerFile(player, "Logs.zip", std::string("PK\0\1", 4));
    // Saving under the same name replaces the content, so one file of 3 bytes remains.
    service.SavePlayerFile(player, "Logs.zip", "PK2");
    const Json shown = service.ShowPlayer(player);
    EXPECT_EQ(shown["events"], 2);
    ASSERT_EQ(shown["files"].size(), 1u);
    EXPECT_EQ(shown["files"][0]["size"], 3);
    // The filter fields are player, event name, earliest time and maximum number of rows.
    const Json listed = service.Events({player, "", 0, 100});
    ASSERT_EQ(listed.size(), 2u);
    // Both events came in one call at the same clock time, so the order within a batch counts too:
    // the later element is listed first.
    EXPECT_EQ(listed[0]["name"], "deal");  // newest first
    EXPECT_EQ(listed[0]["params"], (Json{{"bet", 5}}));
    EXPECT_EQ(service.Events({"", "bonus_collect", 0, 100}).size(), 1u);
    EXPECT_EQ(service.Events({"", "", fixture.Now() + 1, 100}).size(), 0u);
    EXPECT_EQ(service.Events({player, "", 0, 1}).size(), 1u);

    EXPECT_EQ(KindOf([&] { service.RecordEvents(player, Json::array({{{"params", {}}}})); }), ErrorKind::Malformed);
    // A single event must still be wrapped in an array.
    EXPECT_EQ(KindOf([&] { service.RecordEvents(player, {{"name", "x"}}); }), ErrorKind::Malformed);
    // Names that could step out of a directory or hide a file are refused before anything is
    // stored.
    for (const char* name : {"../x", ".hidden", "a/b", ""}) {
        EXPECT_EQ(KindOf([&] { service.SavePlayerFile(player, name, "x"); }), ErrorKind::Malformed) << name;
    }
    EXPECT_EQ(KindOf([&] { service.SavePlayerFile(player, "big", std::string(GameService::kMaxBodyBytes + 1, 'x')); }),
              ErrorKind::TooLarge);
    EXPECT_EQ(KindOf([&] { service.ShowPlayer("nobody"); }), ErrorKind::NotFound);
}

TEST_P(GameServiceTest, StoredEventsKeepABoundedWindowByAgeAndCountTrimmedInTheBackground) {
    ServerSettings settings = Settings();
    settings.eventRetentionDays = 2;
    settings.maxStoredEvents = 5;
    ServiceFixture custom(settings, GetParam());
    GameService& service = custom.Service();
    const auto player = service.SignInAnonymous().playerId;
    const auto record = [&](const char* name, int count) {
        service.RecordEvents(player, Json(std::vector<Json>(count, Json{{"name", name}})));
    };
    record("first", 3);
    custom.Advance(86400);
    record("second", 4);
    EXPECT_EQ(service.TrimStoredEvents(), 2u);  // the newest five stay
    EXPECT_EQ(service.ShowPlayer(player)["events"], 5);
    custom.Advance(86400 + 43200);
    EXPECT_EQ(service.TrimStoredEvents(), 1u);  // the last "first" is over two days old
    const Json kept = service.Events({player, "", 0, 100});
    ASSERT_EQ(kept.size(), 4u);
    for (const auto& event : kept) EXPECT_EQ(event["name"], "second");
    EXPECT_EQ(service.TrimStoredEvents(), 0u);
    auto db = custom.Connect();
    auto usage = db->Prepare("SELECT COUNT(*) FROM analytics_usage");
    usage.Step();
    EXPECT_EQ(usage.Int(0), 0) << "past days' quota counts go too";

    // A service started over a database beyond its window trims it by itself, soon and repeatedly.
    GameServiceOptions options = custom.Options();
    options.settings.maxStoredEvents = 2;
    options.trimInterval = std::chrono::milliseconds(20);
    GameService background(options);
    const auto stored = [&] { return background.ShowPlayer(player)["events"].get<int64_t>(); };
    for (int i = 0; i < 500 && stored() != 2; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(stored(), 2);
    background.RecordEvents(player, Json::array({{{"name", "third"}}}));
    for (int i = 0; i < 500 && stored() != 2; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(stored(), 2);
    EXPECT_EQ(background.Events({player, "", 0, 1})[0]["name"], "third");
}

TEST_P(GameServiceTest, DataSurvivesARestart) {
    const auto signedIn = service.SignInAnonymous();
    service.SaveItems(signedIn.playerId, {{"TotalCoins", 42}});
    // A second service on the same options, with the first still open. What it returns has to come
    // from storage, as it shares no memory with the first.
    GameService reopened(fixture.Options());
    EXPECT_EQ(reopened.Authenticate(signedIn.token), signedIn.playerId);
    EXPECT_EQ(reopened.LoadItems(signedIn.playerId), (Json{{"TotalCoins", 42}}));
    EXPECT_EQ(reopened.Players().size(), 1u);
    EXPECT_EQ(reopened.Players()[0].totalCoins, 42u);
}

// Runs the whole suite once per backend, with StorageName supplying the suffix in the test names.
// A new backend has to be added to this list to be covered.
INSTANTIATE_TEST_SUITE_P(Storage, GameServiceTest, ::testing::Values(Storage::Sqlite, Storage::Postgres), StorageName);

}  // namespace
}  // namespace orv::server
