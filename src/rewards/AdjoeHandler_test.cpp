#include "rewards/AdjoeHandler.h"

#include <gtest/gtest.h>

#include "online/StartupFixture.h"

namespace orv {
namespace {

class AdjoeHandlerTest : public testing::StartupTest {
protected:
    void TearDown() override {
        AdjoeHandler::endpoint.clear();
        AdjoeHandler::deviceIdentifier.clear();
        StartupTest::TearDown();
    }
};

TEST_F(AdjoeHandlerTest, OpensThePlayPageForTheSignedInPlayerWithEncodedValues) {
    Start();
    ASSERT_TRUE(AdvanceUntil([&] { return loginDataLoaded > 0; }, 10));
    AdjoeHandler::OpenAdjoe();  // no endpoint with the embedded cloud
    EXPECT_TRUE(urls.opened.empty());
    EXPECT_TRUE(log.Contains("no offerwall is served with the embedded cloud"));

    AdjoeHandler::endpoint = "http://127.0.0.1:8080/";
    AdjoeHandler::deviceIdentifier = "dev&ice 1";
    AdjoeHandler::OpenAdjoe();
    ASSERT_EQ(urls.opened.size(), 1u);
    EXPECT_EQ(urls.opened[0], "http://127.0.0.1:8080/play?user_id=" + cloud->PlayerId() +
                                    "&idfa=dev%26ice%201&pub_sub_id=prod");
}

}  // namespace
}  // namespace orv
