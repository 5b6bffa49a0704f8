#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "server/HttpRouter.h"

namespace orv::server {

class GameService;

// What the offerwall page is opened with (its query) and what its forms carry back.
struct OfferwallVisit {
    std::string userId;
    std::string idfa;
    std::string pubSubId;
};

// The sandbox offerwall for testers and operators: plain HTML pages (no script) listing a few
// offers, each a form that posts back to complete it. Each page view gets one-time form ids
// from the service, bound to the player and the offer; a completion credits only with such an
// id, once; every value shown is HTML-escaped. Off (404) without the secret.
class SandboxOfferwall {
public:
    struct Offer {
        std::string_view id;
        std::string_view title;
        std::string_view task;
        uint64_t coins;
    };
    static const std::array<Offer, 3> kOffers;

    explicit SandboxOfferwall(GameService& service) : service_(service) {}

    // The page of "/play": the offers for the visit's player.
    RouteReply Page(const OfferwallVisit& visit) const;
    // The answer to a completion form: `transId` is the form's one-time id, so a form sent
    // twice credits once.
    RouteReply Complete(const OfferwallVisit& visit, std::string_view offerId, std::string_view transId) const;

    // An HTML page (HtmlPage) with `status` that says `title` and `message` (both escaped here).
    static RouteReply ErrorPage(int status, std::string_view title, std::string_view message, int retryAfter = 0);

private:
    // An error page when the offerwall is off or the visit's player is missing or unknown.
    std::optional<RouteReply> Refusal(const OfferwallVisit& visit) const;

    GameService& service_;
};

}  // namespace orv::server
