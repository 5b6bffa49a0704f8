/*
 * Exercises the save file handler through real files, raw bytes and edited object graphs. Most
 * cases start from Populated(), serialize it, and then change either the bytes, with Replace and
 * Lps, or the graph, with Edited and Reshaped, before loading the result. Outcomes are judged by
 * comparing whole records and by the captured log lines, since the file functions report failures
 * there. The fixture gives each test its own data folder, so the order of tests does not matter.
 */
#include "playerdata/GameInfoFileHandler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <random>
#include <span>
#include <sstream>

#include "platform/files/DataDirectory.h"
#include "platform/nrbf/ClassBuilder.h"
#include "platform/nrbf/NrbfReader.h"
#include "platform/nrbf/NrbfWriter.h"
#include "playerdata/GameInfoBinder.h"
#include "testing/LogCapture.h"
#include "testing/TempDir.h"
#include "testing/SharedFixture.h"

namespace orv {
namespace {

namespace nrbf = platform::nrbf;
namespace fs = std::filesystem;

// These must match the handler's messages letter for letter. The first two end where the coin
// total follows, so a test can append the expected amount and check the logged value as well.
const std::string kWriteOk = "GameInfo data successfully written to file in binary format. TotalCoins : ";
const std::string kReadOk = "GameInfo data successfully read from file in binary format. TotalCoins : ";
const std::string kWriteError = "Error writing GameInfo data to file: ";
const std::string kReadError = "Error reading GameInfo data from file: ";

// Different seeds give different values in each field, so two offers swapped on the way through
// the file would show. Offer(1) has weekdays 1 and 4, duration 86401 and product coins_1; Offer(4)
// has weekdays 4 and 0, as (4 + 3) % 7 wraps.
RCIAPData Offer(int32_t seed) {
    RCIAPData offer;
    offer.ResetWeekdays = {seed % 7, (seed + 3) % 7};
    offer.Duration = 86400 + seed;
    offer.ProductID = "coins_" + std::to_string(seed);
    offer.Bonus = 50 + seed;
    offer.UserPPower = 10 * seed;
    offer.StrikethroughAmount = 1000 + seed;
    return offer;
}

// Every field away from its default.
GameInfo Populated() {
    GameInfo g;
    RemoteConfigDataSet& rc = g.remoteConfigData;
    // These four settings go in through Init under their JSON keys. The 91 is read back from the
    // file further down as _MinTimeBetweenAds.
    rc.Init(platform::Json{{"min_time_between_ads", 91}, {"min_draws_before_ad_show", 92},
                           {"draws_between_ads", 93}, {"session_time_until_first_ad", 94}});
    rc.AdDelayNewUserFactor = 2.25;
    rc.AdDelayNewUserMaxSessions = 4;
    rc.BonusCoins = 75;
    rc.HourlyBonusInterval = 100;
    rc.HourlyBonusIntervalPayer = 50;
    rc.MinTimeBetweenSalePopup = 601;
    rc.MinTimeBetweenCollectReminder = 181;
    rc.IsGameStartAdUnitOn = true;
    rc.IsSelectMapAdUnitOn = false;
    rc.IsRVSelectScreenButtonOn = false;
    rc.IsDrawCountAdUnitOn = false;
    rc.SessionsUntilReviewPrompt = 5;
    rc.MinDrawCountInSessionForRatingsToShow = 11;
    rc.RVBonusCoinAmount = 51;
    rc.RVStreakBonusAmount = 151;
    rc.IsDoubleBonusCoinsForRVOn = true;
    rc.IsRvCoinClaimPopupExtended = false;
    rc.JackpotIncrementalReward = 30.5f;
    rc.JackpotFloorReward = 400001;
    rc.EpicJackpotFloorReward = 1200001;
    rc.StartingCoinGrant = 2501;
    rc.SecondDayCoinGrant = 1501;
    rc.LapsedPlayerCoinGrant = 2001;
    rc.LapsedPlayerDuration = 604801;
    rc.IsLapsedPlayerFeatureOn = true;
    rc.MinTimeBetweenRatingsShow = 259201;
    rc.MinTimeBetweenRatingsShowIfReviewed = 2592001;
    rc.MaxRatingsShowPerVersion = 4;
    rc.IsRatingsDialogOn = false;
    rc.NewLayoutAndJackpotRewardQualifyTimestamp = 1739806472;
    rc.NewLayoutAndJackpotReward = 12500;
    rc.calendarRewardData = RCCalendarRewardData{};
    rc.calendarRewardData->calendarRewardingDays = {3, 7, 14, 21, 30};
    rc.calendarRewardData->calendarRewardAmounts = {500, 1000, 2500, 5000, 10000};
    // The last amount is above the signed 64-bit limit of 9223372036854775807 but within the
    // unsigned one, so a list that went through a signed type would not compare equal.
    rc.calendarRewardData->dailyRewardAmounts = {100, 200, 300, 400, 500, 600, 18000000000000000000ULL};
    rc.dailyWeeklyIAPData = RCDailyWeeklyIAPData{};
    rc.dailyWeeklyIAPData->DailyIAP_Lower = Offer(1);
    rc.dailyWeeklyIAPData->DailyIAP_Higher = Offer(2);
    rc.dailyWeeklyIAPData->WeeklySpecialIAP_Lower = Offer(3);
    rc.dailyWeeklyIAPData->WeeklySpecialIAP_Higher = Offer(4);
    rc.GamePlaySceneName = "GamePlaySceneB";

    UserData& u = g.backend.userData;
    // These brace lists go by position, here and for the app data, ads and round below. A field
    // added in the middle of one of those records shifts the values after it, so the lists must
    // change with it.
    u.review = {true, 2, std::string("1.2.3"), 1700000000, 3};
    u.gameStats = {5000000, 1234, 12, 3, 45, 6, 19.98f, 9.99f, 0.125f};
    u.calendarRewardData.LastWeeklyClaimDate = 1700000100;
    u.calendarRewardData.CurrentWeeklyClaims = 4;
    u.calendarRewardData.CurrentMonthlyClaims = 17;
    u.calendarRewardData.PreviousMonthCycleClaims = 0;
    u.calendarRewardData.MonthlyClaimMap = {{3, 1700000200}, {7, 1700000300}, {14, 1700000400}};
    // Above 2147483647, the largest signed 32-bit value.
    u.LegacyUserId = 4000000000u;
    // Takes 14 bytes in UTF-8 for 12 characters, so a length counted in characters would cut it
    // short.
    u.DisplayName = "Ünïcode name";
    u.UserId = "user-1";
    // Needs more than 32 bits; a narrowed total would differ after loading.
    u.TotalCoins = 9876543210ULL;
    u.SupportCoinGrant = 500;
    u.AdjoeCoinReward = 250;

    AppData& a = g.backend.appData;
    a = {std::string("1.0.0"), std::string("1.1.0"), 1690000000, 1700000500, true, true, true, true, 41, 9876543000ULL,
         true, true, 9876543210ULL, std::string("txn-7")};
    AdPresentation& p = g.backend.adPresentation;
    p = {11, 12, 13, 14, 15, 16, 17, 18, 19, 20, true};
    g.backend.roundInProgress = RoundInProgress{3, 6, 500, 5, {9, 18, 27, 36, 45}, {0, 4}, {10, 20}, 1500, 2, 3, "{}",
                                                "0123456789abcdef0123456789abcdef", 1766000000, "sig", {81}, "claim-1",
                                                10, "fedcba9876543210fedcba9876543210"};

    LocalSettings& l = g.localSettings;
    l.appSettings = {false, false, false, false};
    l.CoinDenomination = 100;
    l.CreditBetIndex = 5;
    l.CardFlipSpeed = 3;
    l.HandCounts = {1, 10, 3};
    return g;
}

// Absent strings, absent optional records, an absent flip speed, empty lists.
GameInfo Sparse() {
    GameInfo g = Populated();
    g.backend.userData.DisplayName.reset();
    g.backend.userData.review.LastReviewedProductVersion.reset();
    g.backend.appData.CurrentVersion.reset();
    g.backend.userData.calendarRewardData.MonthlyClaimMap.clear();
    g.remoteConfigData.calendarRewardData.reset();
    g.remoteConfigData.dailyWeeklyIAPData->DailyIAP_Higher.reset();
    // This offer stays present with a null string and an empty list while Offer(1) has both
    // filled. They share one class description in the file, which therefore has to fit either
    // case.
    g.remoteConfigData.dailyWeeklyIAPData->WeeklySpecialIAP_Lower->ProductID.reset();
    g.remoteConfigData.dailyWeeklyIAPData->WeeklySpecialIAP_Lower->ResetWeekdays.clear();
    g.localSettings.CardFlipSpeed.reset();
    return g;
}

// The search resumes behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, or the loop would not end.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

std::string Sample(const std::string& name) { return orv::testing::ReadSharedFixture("nrbf-samples/" + name); }

// A length-prefixed name as the file records it.
std::string Lps(const std::string& name) {
    // One byte holds the length only for names up to 127 bytes, which covers the class names used
    // here. With its prefix, RemoteConfigDataSet (19) matches just that whole name and not the
    // nested class names that begin with it, and a replacement of another length carries its own
    // correct prefix.
    return std::string(1, char(name.size())) + name;
}

// The graph with the object at `path` (member names from the root) replaced by `edit(object)`.
nrbf::Value Edited(const nrbf::Value& value, std::span<const std::string> path,
                   const std::function<nrbf::Value(const nrbf::ClassObject&)>& edit) {
    // Rebuilds only the objects along the path and reuses the other members. For backend, userData
    // the root gets a new backend, which gets a new userData. A name that matches no member leaves
    // the graph unchanged without an error.
    const nrbf::ClassObject& object = value.AsClass();
    if (path.empty()) return edit(object);
    nrbf::ClassBuilder builder(object.Name(), object.Info().library);
    for (size_t i = 0; i < object.Members().size(); ++i) {
        const std::string& name = object.Info().memberNames[i];
        nrbf::Value member = name == path[0] ? Edited(object.Members()[i], path.subspan(1), edit) : object.Members()[i];
        // The declared type is kept even if the edit returned null, so the graph differs from a
        // valid one only in the value.
        builder.Add(name, object.Info().memberTypes[i], member);
    }
    return nrbf::Value(builder.Build());
}

// The object with member `drop` left out and, when `extra`, one unknown member added.
std::function<nrbf::Value(const nrbf::ClassObject&)> Reshaped(const std::string& drop, bool extra) {
    // Captures by value because the returned function is called after the arguments are gone. An
    // empty drop name matches no member, so Reshaped("", true) adds the unknown member and removes
    // nothing.
    return [=](const nrbf::ClassObject& object) {
        nrbf::ClassBuilder builder(object.Name(), object.Info().library);
        for (size_t i = 0; i < object.Members().size(); ++i)
            if (object.Info().memberNames[i] != drop)
                builder.Add(object.Info().memberNames[i], object.Info().memberTypes[i], object.Members()[i]);
        if (extra) builder.Add("Unknown", nrbf::Primitive(int32_t{1}));
        return nrbf::Value(builder.Build());
    };
}

const std::vector<std::string> kLocalSettings = {"localSettings"};
const std::vector<std::string> kUserData = {"backend", "userData"};

class GameInfoFileHandlerTest : public ::testing::Test {
protected:
    // DataDirectory is shared by the whole process, so it is pointed at this test's temporary
    // folder here and given an empty path again in TearDown.
    void SetUp() override { platform::DataDirectory::Set(dir_.Path() / "data"); }
    void TearDown() override { platform::DataDirectory::Set({}); }

    // Puts bytes in place without the handler, so the folder has to be created here. Binary mode
    // keeps newline bytes as they are, and the temporary stream closes at the end of its
    // statement, before a test reads the file.
    void WriteRaw(const std::string& bytes) {
        fs::create_directories(GameInfoFileHandler::filePath().parent_path());
        std::ofstream(GameInfoFileHandler::filePath(), std::ios::binary) << bytes;
    }
    std::string FileBytes() {
        std::ifstream in(GameInfoFileHandler::filePath(), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    testing::TempDir dir_;
};

TEST_F(GameInfoFileHandlerTest, FileLivesInTheDataFolder) {
    EXPECT_EQ(GameInfoFileHandler::filePath(), dir_.Path() / "data" / "GameInfoData.orv");
}

TEST_F(GameInfoFileHandlerTest, MissingFileGivesDefaultsThenWriteAndReadRoundTrip) {
    testing::LogCapture log;
    // Has to come before the first write, while there is still no file.
    EXPECT_EQ(GameInfoFileHandler::ReadFromFile(), GameInfo{});
    EXPECT_TRUE(log.Contains("GameInfo file not found. Returning a new GameInfo object."));
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1u);

    // The records overwrite one another in the same file, so anything left from the full record
    // would show when the sparse or default one is read. The log is cleared each time, or an
    // earlier success line could satisfy the check.
    for (const GameInfo& record : {Populated(), Sparse(), GameInfo{}}) {
        log.Clear();
        GameInfoFileHandler::WriteToFile(record);
        std::string coins = std::to_string(record.backend.userData.TotalCoins);
        EXPECT_TRUE(log.Contains(kWriteOk + coins));
        GameInfo read = GameInfoFileHandler::ReadFromFile();
        EXPECT_EQ(read, record);
        EXPECT_TRUE(log.Contains(kReadOk + coins));
        EXPECT_EQ(log.Count(platform::LogLevel::Error), 0u);
    }
    // The temporary file used for the atomic replacement must be gone once the saves have
    // succeeded.
    EXPECT_FALSE(fs::exists(GameInfoFileHandler::filePath().string() + ".tmp"));
}

// Pins the names and order that existing files depend on. Renaming or moving a field in a record
// changes the file format, and this test is meant to fail then.
TEST_F(GameInfoFileHandlerTest, RecordsClassAndFieldNamesInDeclarationOrder) {
    nrbf::Value root = nrbf::NrbfReader::Read(GameInfoFileHandler::Serialize(Populated()));
    const nrbf::ClassObject& game = root.AsClass();
    EXPECT_EQ(game.Name(), "GameInfo");
    EXPECT_EQ(game.Info().memberNames, (std::vector<std::string>{"backend", "remoteConfigData", "localSettings"}));
    const nrbf::ClassObject& user = game.Member("backend").AsClass().Member("userData").AsClass();
    EXPECT_EQ(user.Name(), "GameInfo+UserData");
    EXPECT_EQ(user.Info().memberNames.front(), "review");
    EXPECT_EQ(user.Info().memberNames.back(), "AdjoeCoinReward");
    const nrbf::ClassObject& calendar = user.Member("calendarRewardData").AsClass();
    // A list type spells out its element's full class name and library inside its own name.
    // Changing either one therefore changes this string too.
    EXPECT_EQ(calendar.Info().memberTypes.back(),
              nrbf::MemberType::SystemClass("System.Collections.Generic.List`1[[GameInfo+UserData+CalendarRewardData+"
                                            "MontlyClaimData, " +
                                            std::string(GameInfoBinder::kLibrary) + "]]"));
    const nrbf::ClassObject& rc = game.Member("remoteConfigData").AsClass();
    EXPECT_EQ(rc.Name(), "RemoteConfigDataSet");
    // The member is recorded with a leading underscore, unlike the JSON key it was set from.
    EXPECT_EQ(rc.Member("_MinTimeBetweenAds").Get<int32_t>(), 91);
    EXPECT_EQ(rc.Member("dailyWeeklyIAPData").AsClass().Member("DailyIAP_Lower").AsClass().Name(),
              "RemoteConfigDataSet+RCDailyWeeklyIAPData+RCIAPData");

    // Returns the type name declared for CardFlipSpeed. The member must be recorded, since its
    // position is used as an index without a check for the end.
    auto flipSpeedType = [](const GameInfo& g) {
        nrbf::Value r = nrbf::NrbfReader::Read(GameInfoFileHandler::Serialize(g));
        const nrbf::ClassInfo& info = r.AsClass().Member("localSettings").AsClass().Info();
        const auto at = std::find(info.memberNames.begin(), info.memberNames.end(), "CardFlipSpeed");
        return info.memberTypes[static_cast<size_t>(at - info.memberNames.begin())].className;
    };
    EXPECT_EQ(flipSpeedType(Populated()), "System.Int32");
    // Finding the text at position 0 means the name starts with it. The rest of the name, after
    // mscorlib, is left open.
    EXPECT_EQ(flipSpeedType(Sparse()).rfind("System.Nullable`1[[System.Int32, mscorlib", 0), 0u);
}

TEST_F(GameInfoFileHandlerTest, FilesWithEarlierClassNamesLoadIntoCurrentClasses) {
    const std::string current = GameInfoFileHandler::Serialize(Populated());
    const std::pair<std::string, std::string> renames[] = {
        {"RemoteConfigDataSet", "TitleDataSet"},
        {"RemoteConfigDataSet", "GameInfo+TitleDataSet"},
        {"RemoteConfigDataSet+RCDailyWeeklyIAPData", "TitleDataSet+RCDailyWeeklyIAPData"},
    };
    // Each rename is applied alone to a new copy of the current file, so the three mappings are
    // tested independently.
    for (const auto& [from, to] : renames) {
        std::string legacy = Replace(current, Lps(from), Lps(to));
        // If the name did not occur, the file would be unchanged and would load without testing
        // the mapping at all.
        ASSERT_NE(legacy, current);
        WriteRaw(legacy);
        testing::LogCapture log;
        EXPECT_EQ(GameInfoFileHandler::ReadFromFile(), Populated()) << to;
        // The binder returns for the earlier names before it reaches its log line, so a line with
        // this name would mean the mapping was missed. Current names do get logged, as the next
        // check shows.
        EXPECT_FALSE(log.Contains("typeName: " + to)) << to;
        EXPECT_TRUE(log.Contains("assemblyName: " + std::string(GameInfoBinder::kLibrary) + " typeName: GameInfo+UserData"));
    }
}

TEST_F(GameInfoFileHandlerTest, FilesOfAnEarlierBuildLoadWhateverLibraryTheyRecord) {
    // As long as the current name, so the list class names that embed it keep their lengths.
    const std::string earlier = "Orvanta, Version=0.9.2.0, Culture=neutral, PublicKeyToken=null";
    ASSERT_EQ(earlier.size(), std::string(GameInfoBinder::kLibrary).size());
    // The library is replaced without a length prefix because it also occurs inside the longer
    // list type names. That works only while both names have the same length, hence the check
    // above.
    std::string legacy = Replace(GameInfoFileHandler::Serialize(Populated()), GameInfoBinder::kLibrary, earlier);
    legacy = Replace(legacy, Lps("RemoteConfigDataSet"), Lps("TitleDataSet"));
    WriteRaw(legacy);
    testing::LogCapture log;
    EXPECT_EQ(GameInfoFileHandler::ReadFromFile(), Populated());
    // Shows that the binder was handed the other library name and accepted the class all the same.
    EXPECT_TRUE(log.Contains("assemblyName: " + earlier + " typeName: GameInfo"));
}

TEST_F(GameInfoFileHandlerTest, MissingFlipSpeedReadsAsAbsentOtherSchemaChangesFail) {
    nrbf::Value root = nrbf::NrbfReader::Read(GameInfoFileHandler::Serialize(Populated()));
    GameInfo old =
        GameInfoFileHandler::Deserialize(nrbf::NrbfWriter::Write(Edited(root, kLocalSettings, Reshaped("CardFlipSpeed", false))));
    EXPECT_EQ(old.localSettings.CardFlipSpeed, std::nullopt);
    // The getter supplies 1 when no speed is recorded, so a caller of it never sees the absent
    // value.
    EXPECT_EQ(old.localSettings.CardFlipSpeedGetter(), 1);
    EXPECT_EQ(old.backend, Populated().backend);

    // Saves from before the cloud base and the round in progress were recorded load without them.
    nrbf::Value earlier = root;
    // Each round edits the result of the one before, so the removals add up: six members of
    // appData, then one of backend and one of localSettings. The original root stays complete for
    // the cases below.
    for (const char* added : {"CloudBaseVersion", "CloudBaseCoins", "HasUnpushedChanges", "PushInFlight", "PushInFlightCoins",
                              "LastCreditedTransaction"})
        earlier = Edited(earlier, std::vector<std::string>{"backend", "appData"}, Reshaped(added, false));
    earlier = Edited(earlier, std::vector<std::string>{"backend"}, Reshaped("roundInProgress", false));
    earlier = Edited(earlier, kLocalSettings, Reshaped("HandCounts", false));
    GameInfo beforeBase = GameInfoFileHandler::Deserialize(nrbf::NrbfWriter::Write(earlier));
    // The expected record is the full one with exactly the removed fields set to their defaults,
    // so the comparison also proves that nothing else was lost.
    GameInfo expected = Populated();
    expected.backend.roundInProgress.reset();
    expected.localSettings.HandCounts.clear();
    expected.backend.appData.CloudBaseVersion = 0;
    expected.backend.appData.CloudBaseCoins = 0;
    expected.backend.appData.HasUnpushedChanges = false;
    expected.backend.appData.PushInFlight = false;
    expected.backend.appData.PushInFlightCoins = 0;
    expected.backend.appData.LastCreditedTransaction.reset();
    EXPECT_EQ(beforeBase, expected);

    // A round saved before rounds had several hands reads as a single-hand round.
    nrbf::Value singleHand = root;
    // Starts from root again, so these two are the only members missing.
    for (const char* added : {"HandCount", "HandsSeed"})
        singleHand = Edited(singleHand, std::vector<std::string>{"backend", "roundInProgress"}, Reshaped(added, false));
    const GameInfo single = GameInfoFileHandler::Deserialize(nrbf::NrbfWriter::Write(singleHand));
    ASSERT_TRUE(single.backend.roundInProgress);
    EXPECT_EQ(single.backend.roundInProgress->HandCount, 0);
    EXPECT_EQ(single.backend.roundInProgress->HandsSeed, "");
    // The rest of the round must still come from the file; a round replaced by a blank one would
    // fail here.
    EXPECT_EQ(single.backend.roundInProgress->ClaimId, "claim-1");

    auto toNull = [](const nrbf::ClassObject&) { return nrbf::Value(); };
    // TotalCoins is not among the members that may be missing, so leaving it out is an error,
    // unlike the removals above. The two null cases hit records that are not optional. The last
    // path takes just the first name of kUserData, which is backend.
    const std::pair<const char*, nrbf::Value> broken[] = {
        {"member missing", Edited(root, kUserData, Reshaped("TotalCoins", false))},
        {"unknown member", Edited(root, kLocalSettings, Reshaped("", true))},
        {"unknown member deeper", Edited(root, kUserData, Reshaped("", true))},
        {"null user data", Edited(root, kUserData, toNull)},
        {"null backend", Edited(root, {kUserData.begin(), 1}, toNull)},
    };
    for (const auto& [what, graph] : broken)
        EXPECT_THROW(GameInfoFileHandler::Deserialize(nrbf::NrbfWriter::Write(graph)), nrbf::NrbfError) << what;
}

TEST_F(GameInfoFileHandlerTest, UnreadableFilesGiveDefaultsAndStayInPlace) {
    const std::string valid = GameInfoFileHandler::Serialize(Populated());
    // The fixed seed makes the noise and the flipped bits the same on each run, so a failure can
    // be repeated.
    std::mt19937 random(77);
    // The renamed class keeps its length of 16, so that file still parses and fails only because
    // the binder does not know the name. The last entry is a sample from the shared fixtures that
    // holds no player record.
    std::vector<std::pair<std::string, std::string>> files = {
        {"empty", ""},
        {"text", "not a save file at all"},
        {"unknown class", Replace(valid, Lps("GameInfo+AppData"), Lps("GameInfo+AppDota"))},
        {"another program's file", Sample("primitives.dat")},
    };
    // Cuts after 1, 38, 75 bytes and so on, always short of the full length, so no entry is the
    // valid file.
    for (size_t cut = 1; cut < valid.size(); cut += 37) files.emplace_back("cut " + std::to_string(cut), valid.substr(0, cut));
    for (int i = 0; i < 20; ++i) {
        std::string noise(1 + random() % 3000, '\0');
        for (char& c : noise) c = char(random());
        files.emplace_back("random " + std::to_string(i), noise);
    }
    for (const auto& [what, bytes] : files) {
        WriteRaw(bytes);
        testing::LogCapture log;
        GameInfo read;
        EXPECT_NO_THROW(read = GameInfoFileHandler::ReadFromFile()) << what;
        EXPECT_EQ(read, GameInfo{}) << what;
        EXPECT_TRUE(log.Contains(kReadError)) << what;
        // A failed load must not rewrite or remove the file, so its content is still there
        // afterwards.
        EXPECT_EQ(FileBytes(), bytes) << what;
    }

    // A flipped bit may leave a readable file with another value; it never crashes or
    // reports success with defaults.
    for (int i = 0; i < 300; ++i) {
        std::string flipped = valid;
        // Flips exactly one bit of one byte in a fresh copy of the valid file.
        flipped[random() % flipped.size()] ^= char(1 << (random() % 8));
        WriteRaw(flipped);
        testing::LogCapture log;
        GameInfo read = GameInfoFileHandler::ReadFromFile();
        // A flip that pushes a coin amount out of range also logs an error, but with another text,
        // and the load still succeeds. The test therefore looks for this message and does not
        // count error lines.
        bool failed = log.Contains(kReadError);
        // Exactly one of the two messages must appear: a load that logs both, or neither, fails
        // here.
        EXPECT_NE(failed, log.Contains(kReadOk));
        if (failed) {
            EXPECT_EQ(read, GameInfo{});
        }
    }
}

TEST_F(GameInfoFileHandlerTest, CoinAmountsBeyondTheRecordsRangeKeepTheirDefaultWithALineEach) {
    GameInfo record = Populated();
    // Writing does not check the range, so these amounts reach the file and the limit is applied
    // on loading. The first is 9223372036854775808, the second the largest 64-bit value, and the
    // third sits exactly on the limit.
    record.backend.userData.TotalCoins = uint64_t{1} << 63;
    record.backend.userData.SupportCoinGrant = UINT64_MAX;
    record.backend.userData.AdjoeCoinReward = UserData::kMaxCoins;
    GameInfoFileHandler::WriteToFile(record);
    testing::LogCapture log;
    const GameInfo read = GameInfoFileHandler::ReadFromFile();
    EXPECT_EQ(read.backend.userData.TotalCoins, 0u);
    EXPECT_EQ(read.backend.userData.SupportCoinGrant, 0u);
    EXPECT_EQ(read.backend.userData.AdjoeCoinReward, UserData::kMaxCoins) << "the largest amount itself is kept";
    EXPECT_EQ(read.backend.userData.gameStats, record.backend.userData.gameStats) << "the other fields load";
    // Two lines for three amounts, because the one equal to the limit is accepted.
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains("GameInfo file: TotalCoins 9223372036854775808 is beyond the largest coin amount"));
    EXPECT_TRUE(log.Contains("GameInfo file: SupportCoinGrant 18446744073709551615 is beyond"));
}

TEST_F(GameInfoFileHandlerTest, FailedWriteLogsAndKeepsThePreviousFile) {
    GameInfo first = Populated();
    GameInfoFileHandler::WriteToFile(first);
    // Taken before the failing write, so the later comparison covers the file byte for byte and
    // not just the record it decodes to.
    const std::string before = FileBytes();

    // A folder where the temporary file belongs makes the write fail, even for root.
    fs::create_directory(GameInfoFileHandler::filePath().string() + ".tmp");
    GameInfo second = first;
    second.backend.userData.TotalCoins = 1;
    testing::LogCapture log;
    GameInfoFileHandler::WriteToFile(second);
    EXPECT_TRUE(log.Contains(kWriteError));
    EXPECT_FALSE(log.Contains(kWriteOk));
    EXPECT_EQ(second.backend.userData.TotalCoins, 1u);
    EXPECT_EQ(FileBytes(), before);
    // The earlier record is still loaded, with its own coin total and not the 1 of the failed
    // save.
    EXPECT_EQ(GameInfoFileHandler::ReadFromFile(), first);

    // A data folder below a regular file cannot be created at all.
    std::ofstream(dir_.Path() / "plain") << "x";
    // Without this the error line of the first failure would satisfy the check below.
    log.Clear();
    // The overload with a path is used because it reports the failure as a return value as well as
    // in the log.
    EXPECT_FALSE(GameInfoFileHandler::WriteToFile(first, dir_.Path() / "plain" / "GameInfoData.orv"));
    EXPECT_TRUE(log.Contains(kWriteError));
}

}  // namespace
}  // namespace orv
