// libFuzzer target for the remote configuration document: whatever the text, Init keeps a
// value for every field and never throws.
#include "platform/json/Json.h"
#include "playerdata/RemoteConfigDataSet.h"
#include "testing/FuzzInput.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    orv::testing::QuietFuzzLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto document = orv::platform::ParseJson(orv::testing::FuzzText(data, size));
    if (!document) return 0;
    orv::RemoteConfigDataSet config;
    config.Init(*document);
    for (int32_t sessions : {0, 1, 1000}) {
        (void)config.MinTimeBetweenAds(sessions);
        (void)config.MinDrawsBeforeAdShow(sessions);
        (void)config.DrawsBetweenAds(sessions);
        (void)config.SessionTimeUntilFirstAd(sessions);
    }
    return 0;
}
