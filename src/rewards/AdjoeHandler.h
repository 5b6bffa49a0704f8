#pragma once
#include <string>

namespace orv {

// Opens the offerwall page in the device's browser for the signed-in player.
class AdjoeHandler {
public:
    // The offerwall's web endpoint (scheme, host and port); empty when none is served.
    inline static std::string endpoint;
    // The device's unique identifier as the engine reports it.
    inline static std::string deviceIdentifier;

    // The page's address for `playerId`: endpoint + "/play?user_id=..&idfa=..&pub_sub_id=prod",
    // the values percent-encoded.
    static std::string OfferwallUrl(const std::string& playerId);
    // Opens the page; without an endpoint or a signed-in player it only logs why not.
    static void OpenAdjoe();
};

}  // namespace orv
