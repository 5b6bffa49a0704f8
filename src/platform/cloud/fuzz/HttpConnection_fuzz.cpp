// libFuzzer target for the client's HTTP answers: a server on 127.0.0.1 answers every
// request with the input's bytes as the whole response (status line, headers, body) and
// closes. Each operation of the HTTP connection returns or raises a CloudException.
#include "platform/cloud/CloudException.h"
#include "platform/cloud/HttpConnection.h"
#include "testing/FuzzInput.h"
#include "testing/RawHttpServer.h"

namespace {

using orv::platform::Json;

template <class Call>
void Expect(Call call) {
    try {
        call();
    } catch (const orv::platform::CloudException&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    orv::testing::QuietFuzzLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static orv::testing::RawHttpServer server;
    static orv::platform::HttpConnection connection(orv::platform::HttpCloudOptions{
        server.Url(), std::chrono::milliseconds(2000), std::chrono::milliseconds(3000)});
    server.SetAnswer(orv::testing::FuzzText(data, size));
    Expect([] { (void)connection.SignIn(std::string("token")); });
    Expect([] { (void)connection.LoadItems("token", std::vector<std::string>{"TotalCoins", "a b"}); });
    Expect([] { (void)connection.SaveItems("token", Json{{"TotalCoins", 1}}, 3); });
    Expect([] { (void)connection.LoadCollection("token", "Jackpot"); });
    Expect([] { (void)connection.CallFunction("token", "OrvCCMBackend", "ClaimHourlyBonus", Json::object()); });
    Expect([] { (void)connection.FetchRemoteConfig(); });
    Expect([] { connection.RecordEvents("token", Json::array()); });
    Expect([] { connection.SavePlayerFile("token", "Crash.txt", "bytes"); });
    return 0;
}
