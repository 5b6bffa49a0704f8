#include "server/WinnersList.h"

#include <gtest/gtest.h>

#include "server/Transaction.h"
#include "testing/server/ServiceFixture.h"

namespace orv::server {
namespace {

using platform::Json;

// The stored value as writing the whole list out gives it.
std::string WholeList(const Json& events) { return Json(Json{{"WinnerList", events}}.dump()).dump(); }

class WinnersListTest : public ::testing::Test {
protected:
    WinnersListTest() { fixture.Service(); }

    // Adds a winner and checks the stored text against the list written out whole.
    void Add(const std::string& name) {
        const Json winner{{"timestamp", 1797249600}, {"displayName", name}, {"userId", "p"},
                          {"winAmount", 400000}, {"gameMode", 3}};
        list.Add(jackpot, jackpot.GetText(WinnersList::kKey), winner, 0);
        expected.insert(expected.begin(), winner);
        if (expected.size() > WinnersList::kMaxWinners) expected.erase(expected.end() - 1);
        EXPECT_EQ(jackpot.GetText(WinnersList::kKey), WholeList(expected)) << name;
    }

    ServiceFixture fixture;
    std::unique_ptr<Database> db = fixture.Connect();
    ItemStore jackpot{*db, ItemStore::Scope::Collection, "Jackpot"};
    WinnersList list;
    Json expected = Json::array();
};

TEST_F(WinnersListTest, StoresTheWholeListsTextWhoeverWroteTheStoredOne) {
    for (int i = 0; i < 55; ++i) Add("n" + std::to_string(i) + " \"quoted\" back\\slash /\x01 J\xc3\xbcrgen");

    // Another process's list, and what a commit that failed left behind.
    expected = Json::array({{{"timestamp", 5}, {"displayName", "theirs"}, {"userId", "q"}, {"winAmount", 1}}});
    jackpot.Put(WinnersList::kKey, Json{{"WinnerList", expected}}.dump(), 0);
    Add("after another process");
    {
        Transaction rolledBack(*db, Transaction::Mode::Write);
        list.Add(jackpot, jackpot.GetText(WinnersList::kKey), Json{{"displayName", "never stored"}}, 0);
    }
    Add("after a rollback");

    // A missing or damaged list starts afresh.
    for (const Json& damaged : {Json("not json"), Json(5), Json(R"({"WinnerList":7})")}) {
        jackpot.Put(WinnersList::kKey, damaged, 0);
        expected = Json::array();
        Add("after " + damaged.dump());
    }
    auto erase = db->Prepare("DELETE FROM collection_items WHERE collection = 'Jackpot' AND key = ?1");
    erase.Bind(1, WinnersList::kKey);
    erase.Run();
    expected = Json::array();
    Add("after none");
    EXPECT_EQ(WinnersList::Events(*jackpot.Get(WinnersList::kKey)), expected);
}

}  // namespace
}  // namespace orv::server
