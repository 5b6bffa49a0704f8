/*
 * Runs an HttpConnection against a local httplib server whose answers come from a map of paths to
 * JSON bodies, and checks that oversized, deeply nested or malformed answers surface as a
 * CloudException that does not count as a connectivity failure. A fixture test fills answers_,
 * then makes its failing calls through FailureOf, which hands back the failure's text to search.
 * The last test needs no server: it checks how addresses are classified and that Open acts on the
 * result.
 */
#include "platform/cloud/HttpConnection.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <thread>

namespace orv::platform {
namespace {

// A hostile game-services server on 127.0.0.1: each route answers what the test sets.
class HostileServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Runs on the server's threads and reads answers_ without a lock, so a test may change the
        // map only while no request is under way.
        auto answer = [this](const httplib::Request& request, httplib::Response& response) {
            // The lookup uses the path alone, without method or query, so one entry serves GET,
            // POST and PUT alike.
            const auto found = answers_.find(request.path);
            if (found == answers_.end()) {
                response.status = 404;
                return;
            }
            response.set_content(found->second, "application/json");
        };
        server_.Get(".*", answer);
        server_.Post(".*", answer);
        server_.Put(".*", answer);
        // The system picks a free port. Binding on this thread settles port_ before the server
        // thread starts and before the address is built from it.
        port_ = server_.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        // listen_after_bind blocks until stop(), hence the thread. The loop after it waits until
        // the server runs, so that neither a request nor stop() races with the start.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        connection_ = std::make_unique<HttpConnection>(HttpCloudOptions{.baseUrl = "http://127.0.0.1:" + std::to_string(port_)});
        connection_->Open();
    }
    void TearDown() override {
        connection_.reset();  // closes its kept-alive connection, so the server stops at once
        server_.stop();
        // stop() has to come first, or the join would wait for a listen that does not end. The
        // thread is not joinable when the port assertion ended SetUp early.
        if (thread_.joinable()) thread_.join();
    }

    // The failure `call` raises; fails the test when it raises none.
    template <class Call>
    std::string FailureOf(Call call) {
        try {
            call();
        } catch (const CloudException& failure) {
            // The server did answer, so a refused body must not be reported as an outage.
            EXPECT_FALSE(failure.IsConnectivityFailure()) << failure.what();
            return failure.what();
        }
        ADD_FAILURE() << "no failure";
        return {};
    }

    std::map<std::string, std::string> answers_;
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::unique_ptr<HttpConnection> connection_;
};

TEST_F(HostileServerTest, AnswersBeyondTheirRouteCapAreRefusedUnread) {
    // As long as the cap itself, so the JSON around it tips the body over: 262144 bytes plus the
    // 13 of {"result":""} make 262157.
    const std::string name(HttpConnection::kMaxFunctionAnswer, 'n');
    answers_["/v1/collections/Jackpot"] = R"({"items":{"WinnersList":")" + name + R"("}})";
    answers_["/v1/functions/M/F"] = R"({"result":")" + name + R"("})";
    // 20000 characters exceed the 16384 bytes of kMaxSmallAnswer, the cap for sign-in.
    answers_["/v1/auth/anonymous"] = R"({"playerId":"p","token":")" + std::string(20000, 't') + R"("})";
    answers_["/v1/player/items"] = R"({"items":{"k":")" + std::string(HttpConnection::kMaxItemsAnswer, 'v') + R"("}})";
    EXPECT_NE(FailureOf([&] { connection_->LoadCollection("t", "Jackpot"); }).find("refused"), std::string::npos);
    EXPECT_NE(FailureOf([&] { connection_->CallFunction("t", "M", "F", Json::object()); }).find("refused"),
              std::string::npos);
    EXPECT_NE(FailureOf([&] { connection_->SignIn(std::nullopt); }).find("refused"), std::string::npos);
    EXPECT_NE(FailureOf([&] { connection_->LoadItems("t", std::nullopt); }).find("refused"), std::string::npos);

    // Within the caps the same routes answer.
    answers_["/v1/functions/M/F"] = R"({"result":")" + std::string(1000, 'n') + R"("})";
    // The size is that of the string under "result", which shows that CallFunction returns this
    // value and not the whole body.
    EXPECT_EQ(connection_->CallFunction("t", "M", "F", Json::object()).get<std::string>().size(), 1000u);
}

TEST_F(HostileServerTest, DeeplyNestedAnswersAreUnreadableNotACrash) {
    // 200000 bytes stay below the caps of both routes (262144 and 1048576), so the nesting is what
    // fails here and not the length.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    answers_["/v1/remote-config"] = deep;
    answers_["/v1/functions/M/F"] = R"({"result":)" + deep + "}";
    EXPECT_NE(FailureOf([&] { connection_->FetchRemoteConfig(); }).find("Unreadable"), std::string::npos);
    EXPECT_NE(FailureOf([&] { connection_->CallFunction("t", "M", "F", Json::object()); }).find("Unreadable"),
              std::string::npos);
}

TEST_F(HostileServerTest, SignInRefusesIdsAndTokensThatAreNotPlainText) {
    // The raw strings keep \n and \r as JSON escapes: the body is valid JSON, and the control
    // characters appear once it is parsed. The last two cases are an empty id and a number in
    // place of a string.
    for (const char* answer : {R"({"playerId":"p\n[12:00:00] [Log] forged","token":"t"})",
                               R"({"playerId":"p","token":"t\r\nX-Injected: 1"})", R"({"playerId":"","token":"t"})",
                               R"({"playerId":7,"token":"t"})"}) {
        answers_["/v1/auth/anonymous"] = answer;
        EXPECT_NE(FailureOf([&] { connection_->SignIn(std::nullopt); }).find("Unreadable"), std::string::npos)
            << answer;
    }
    // Digits, letters, hyphen, dot and underscore have to stay acceptable.
    answers_["/v1/auth/anonymous"] = R"({"playerId":"3f2a-77","token":"abc.DEF_1"})";
    EXPECT_EQ(connection_->SignIn(std::nullopt).playerId, "3f2a-77");
}

TEST(HttpConnectionAddress, PlainHttpToAnotherMachineIsRefusedUnlessAllowed) {
    struct Case {
        const char* url;
        bool cleartextRemote;
    };
    for (const Case& c : {Case{"http://127.0.0.1:8080", false}, Case{"http://localhost", false},
                          Case{"HTTP://LocalHost:80/x", false}, Case{"http://[::1]:9000", false},
                          Case{"http://127.9.8.7", false}, Case{"https://cloud.example.com", false},
                          Case{"http://cloud.example.com", true}, Case{"http://10.0.0.2:8080", true},
                          Case{"http://127.0.0.1.evil.example", true}, Case{"http://localhost@evil.example/", true},
                          Case{"http://[2001:db8::1]:80", true}}) {
        EXPECT_EQ(HttpConnection::IsCleartextRemote(c.url), c.cleartextRemote) << c.url;
    }
    HttpConnection refused(HttpCloudOptions{.baseUrl = "http://cloud.example.com"});
    EXPECT_THROW(refused.Open(), CloudException);
    // Differs from the refused connection in this flag alone, so the flag is what turns the
    // exception off.
    HttpConnection allowed(HttpCloudOptions{.baseUrl = "http://cloud.example.com", .allowCleartextRemote = true});
    EXPECT_NO_THROW(allowed.Open());
}

}  // namespace
}  // namespace orv::platform
