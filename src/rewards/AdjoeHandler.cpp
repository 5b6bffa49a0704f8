/*
 * Builds the offerwall address from two static settings and the player's id and hands it to the
 * shared URL opener, once an endpoint is set and the cloud knows the player.
 */
#include "rewards/AdjoeHandler.h"

#include "online/BackendHandler.h"
#include "platform/cloud/CloudService.h"
#include "platform/http/HttpClient.h"
#include "platform/log/Log.h"
#include "platform/native/UrlOpener.h"

namespace orv {

using platform::HttpClient;

std::string AdjoeHandler::OfferwallUrl(const std::string& playerId) {
    // A copy is trimmed, so an endpoint ending in a slash doesn't give two before "play".
    std::string base = endpoint;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + "/play?user_id=" + HttpClient::Escape(playerId) + "&idfa=" + HttpClient::Escape(deviceIdentifier) +
           "&pub_sub_id=prod";
}

void AdjoeHandler::OpenAdjoe() {
    if (endpoint.empty()) {
        platform::Log::Line("[AdjoeHandler] no offerwall is served with the embedded cloud");
        return;
    }
    // HasInstance has to come first, as the second test already uses the instance.
    if (!BackendHandler::HasInstance() || BackendHandler::Instance().Cloud().PlayerId().empty()) {
        platform::Log::Warning("[AdjoeHandler] the offerwall needs a signed-in player");
        return;
    }
    platform::UrlOpener::Shared().Open(OfferwallUrl(BackendHandler::Instance().Cloud().PlayerId()));
}

}  // namespace orv
