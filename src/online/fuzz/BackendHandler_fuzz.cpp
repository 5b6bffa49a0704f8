// libFuzzer target for the cloud values the game reads: the input is one JSON value that the
// backend answers to every call (player items, the jackpot collection with its winners list,
// function results, round seeds, signed uploads). Whatever it is, each load, claim, seed and upload
// request of the backend client finishes exactly once and the record stays usable.
#include <mutex>
#include <thread>

#include "online/BackendHandler.h"
#include "online/JackpotSeedPool.h"
#include "online/LoginManager.h"
#include "platform/cloud/CloudConnection.h"
#include "platform/cloud/CloudService.h"
#include "platform/files/DataDirectory.h"
#include "platform/prefs/Preferences.h"
#include "platform/runtime/Runtime.h"
#include "playerdata/DataManager.h"
#include "testing/FuzzInput.h"

namespace {

using orv::platform::Json;

// Answers every call with the fuzzer's value; writes succeed. Calls run on the cloud's worker
// thread, and the backend's own polls may still be calling when the next input is set.
struct FuzzConnection : orv::platform::CloudConnection {
    void SetAnswer(Json value) {
        std::lock_guard lock(mutex);
        answer = std::move(value);
    }
    Json Answer() {
        std::lock_guard lock(mutex);
        return answer;
    }
    void Open() override {}
    orv::platform::CloudSession SignIn(const std::optional<std::string>&) override { return {"player-1", "token-1"}; }
    orv::platform::VersionedItems LoadItems(const std::string&, const std::optional<std::vector<std::string>>&) override {
        return {Answer(), 1};
    }
    int64_t SaveItems(const std::string&, const Json&, std::optional<int64_t>) override { return 2; }
    Json LoadCollection(const std::string&, const std::string&) override { return Answer(); }
    Json CallFunction(const std::string&, const std::string&, const std::string&, const Json&) override { return Answer(); }
    Json FetchRemoteConfig() override { return Answer(); }
    void RecordEvents(const std::string&, const Json&) override {}
    void SavePlayerFile(const std::string&, const std::string&, std::string_view) override {}

    std::mutex mutex;
    Json answer;
};

struct FuzzCloud : orv::platform::CloudService {
    FuzzCloud(std::shared_ptr<FuzzConnection> connection, orv::platform::Preferences& preferences)
        : CloudService(std::move(connection), preferences, "FuzzSession") {}
};

struct Client {
    orv::platform::Runtime runtime;
    std::shared_ptr<FuzzConnection> connection = std::make_shared<FuzzConnection>();
    orv::platform::Preferences preferences{orv::testing::FuzzFolder() / "preferences.json"};
    orv::DataManager data{"2.0.0"};
    FuzzCloud cloud{connection, preferences};
    orv::LoginManager login{cloud, preferences};
    orv::BackendHandler backend{cloud, login};

    // Steps frames until `done` holds; a call that never finishes is a finding.
    template <class Done>
    void RunUntil(Done done) {
        for (int frame = 0; frame < 100000 && !done(); ++frame) {
            runtime.Step(1.0 / 60.0);
            if (!done()) std::this_thread::yield();
        }
        if (!done()) __builtin_trap();
    }
    void Run(orv::platform::Task<void> task) {
        bool finished = false;
        runtime.Start([](orv::platform::Task<void> inner, bool* out) -> orv::platform::Task<void> {
            co_await std::move(inner);
            *out = true;
        }(std::move(task), &finished), "fuzz");
        RunUntil([&] { return finished; });
    }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    orv::testing::QuietFuzzLog();
    orv::platform::DataDirectory::Set(orv::testing::FuzzFolder());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto value = orv::platform::ParseJson(orv::testing::FuzzText(data, size));
    if (!value) return 0;
    static Client* client = [] {
        auto* made = new Client;
        made->Run(made->cloud.Initialize());
        made->Run(made->cloud.SignInAnonymously());
        return made;
    }();
    client->connection->SetAnswer(*value);
    client->data.Data = orv::GameInfo{};

    client->Run(client->backend.GetUserData(true));
    client->Run(client->backend.CheckForSupportGrantAndRewardData());
    int finished = 0;
    client->backend.PerformClaimBonus([&](bool, uint64_t) { ++finished; });
    const orv::JackpotClaim claim{.claimId = "claim-1",
                                  .seed = {"0123456789abcdef0123456789abcdef", 1766000000, "signature"},
                                  .held = {0, 1, 2, 3, 4},
                                  .denomination = 100,
                                  .betLevel = 5};
    client->backend.PerformClaimJackpotCoins(claim, [&](orv::JackpotClaimOutcome, uint64_t) { ++finished; });
    client->backend.PerformClaimSupportCoins([&](bool) { ++finished; });
    client->backend.PerformClaimAdjoeBonus([&] { ++finished; });
    client->Run(client->backend.GetAWSData("device-1", "zip", [&](std::optional<orv::PresignedUpload>) { ++finished; }));
    client->RunUntil([&] { return finished >= 5; });
    if (finished != 5) __builtin_trap();
    orv::JackpotSeedPool seeds(client->cloud);
    client->Run(seeds.Refill());
    while (seeds.Take()) {
    }
    return 0;
}
