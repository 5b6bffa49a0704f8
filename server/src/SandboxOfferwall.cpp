/*
 * Builds the offerwall's HTML pages and turns a submitted offer form into a credit through
 * GameService. Page and Complete both start with Refusal, so a disabled offerwall or a bad player
 * ends in an error page before forms are issued or coins credited. Page gets one form id per offer
 * from the service and writes it into that offer's form; Complete takes the id back, checks its
 * shape and lets the service decide whether it counts. Nothing is kept here between requests: the
 * player, device and channel travel in hidden fields.
 */
#include "server/SandboxOfferwall.h"

#include <algorithm>
#include <vector>

#include "server/GameService.h"
#include "server/HtmlPage.h"

namespace orv::server {

namespace {

// The tests expect a policy that admits styles by sha256 hash, so rules belong in this block;
// style attributes in the markup would not be applied.
constexpr std::string_view kStyle =
    "body{margin:0;background:#12301f;color:#f4f1e6;font:16px/1.45 sans-serif}"
    "main{max-width:40rem;margin:0 auto;padding:1.5rem}"
    "h1{margin:0 0 .25rem;color:#ffd65a}"
    ".note{color:#c9d8cc}"
    "dl{display:grid;grid-template-columns:auto 1fr;gap:.2rem 1rem;background:#0b2015;padding:.75rem 1rem;"
    "border-radius:.5rem}"
    "dt{color:#9fb8a6}dd{margin:0;overflow-wrap:anywhere}"
    "ul{list-style:none;padding:0}"
    "li{background:#f4f1e6;color:#1c1c1c;border-radius:.5rem;margin:.75rem 0;padding:.75rem 1rem}"
    "h2{margin:0;font-size:1.1rem}p{margin:.25rem 0 .5rem}"
    "button{font:inherit;font-weight:bold;background:#1f8a4c;color:#fff;border:0;border-radius:.4rem;"
    "padding:.45rem 1rem;cursor:pointer}";

std::string Coins(uint64_t coins) { return HtmlPage::Thousands(coins); }

std::string Escape(std::string_view text) { return HtmlPage::Escape(text); }

// `body` goes in as markup, so callers must escape the values they build into it.
RouteReply Html(int status, std::string_view title, const std::string& body) {
    return HtmlPage::Reply(status, title, kStyle, "<main>" + body + "</main>");
}

// `name` is written as it stands and has to be a literal; `value` is escaped, so a quote in it
// cannot end the attribute.
std::string Hidden(std::string_view name, std::string_view value) {
    return "<input type=\"hidden\" name=\"" + std::string(name) + "\" value=\"" + Escape(value) +
           "\">";
}

// Carries the visit through a form, so that Complete and the way back to the offers see the same
// player, device and channel.
std::string VisitFields(const OfferwallVisit& visit) {
    return Hidden("user_id", visit.userId) + Hidden("idfa", visit.idfa) + Hidden("pub_sub_id", visit.pubSubId);
}

// A form's one-time id: 32 lowercase hex digits.
bool IsTransId(std::string_view text) {
    // Checks the shape alone: "1" fails here, while 32 times 'a' passes and is left for the
    // service to refuse.
    return text.size() == 32 &&
           std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

}  // namespace

// The `id` is what a form posts back, so renaming one makes forms already open in a browser end in
// "Unknown offer". The coins credited come from this table as well.
const std::array<SandboxOfferwall::Offer, 3> SandboxOfferwall::kOffers = {{
    {"garden-first-seed", "Sandbox Garden", "Install the app and plant your first seed.", 250},
    {"racer-level-10", "Sandbox Racer", "Reach level 10.", 1000},
    {"player-survey", "Player survey", "Answer a five-minute survey about your games.", 2500},
}};

RouteReply SandboxOfferwall::ErrorPage(int status, std::string_view title, std::string_view message, int retryAfter) {
    RouteReply reply = Html(status, title, "<h1>" + Escape(title) + "</h1><p>" + Escape(message) + "</p>");
    reply.retryAfter = retryAfter;
    return reply;
}

// An empty result means go on. The switch is checked first, so a server without the secret gives
// the same 404 for any visit, and the empty id is caught before the player is looked up.
std::optional<RouteReply> SandboxOfferwall::Refusal(const OfferwallVisit& visit) const {
    if (!service_.OfferwallEnabled()) {
        return ErrorPage(404, "Offerwall off",
                         "This server has no offerwall secret (ORVANTA_OFFERWALL_SECRET), so it serves no offers.");
    }
    if (visit.userId.empty()) return ErrorPage(400, "No player", "The offerwall needs the player's user_id.");
    if (!service_.PlayerExists(visit.userId)) {
        // The user id comes from the request and goes in raw, because ErrorPage escapes the whole
        // message; escaping it here would show the entities to the reader.
        return ErrorPage(404, "Unknown player",
                         "No player \"" + visit.userId + "\" exists on this server; nothing was credited.");
    }
    return std::nullopt;
}

RouteReply SandboxOfferwall::Page(const OfferwallVisit& visit) const {
    if (auto refusal = Refusal(visit)) return *std::move(refusal);
    std::vector<std::string> offers;
    for (const Offer& offer : kOffers) offers.emplace_back(offer.id);
    std::vector<std::string> formIds;
    try {
        // The ids must come back in the order of `offers`, since the loop below pairs formIds[i]
        // with kOffers[i].
        formIds = service_.IssueSandboxForms(visit.userId, offers);
    } catch (const ServiceError& error) {
        return ErrorPage(ErrorKindStatus(error.Kind()), "No offers", error.what());
    }
    std::string body =
        "<h1>Sandbox offerwall</h1><p class=\"note\">Test offers of this server. Completing one credits its coins "
        "at once; the game offers them with its next check.</p><dl><dt>Player</dt><dd>" +
        Escape(visit.userId) + "</dd><dt>Device</dt><dd>" + Escape(visit.idfa) + "</dd><dt>Channel</dt><dd>" +
        Escape(visit.pubSubId) + "</dd></dl><ul>";
    for (size_t i = 0; i < kOffers.size(); ++i) {
        const Offer& offer = kOffers[i];
        // Each offer has its own form, so a button sends just its own offer and id. The coins
        // appear in the button's text but not as a field, so a client has no amount to alter.
        body += "<li><form method=\"post\" action=\"/play/complete\">" + VisitFields(visit) +
                Hidden("offer", offer.id) + Hidden("trans_id", formIds[i]) + "<h2>" + Escape(offer.title) +
                "</h2><p>" + Escape(offer.task) + "</p><button type=\"submit\">Complete: " + Coins(offer.coins) +
                " coins</button></form></li>";
    }
    body += "</ul>";
    RouteReply reply = Html(200, "Sandbox offerwall", body);
    reply.playerId = visit.userId;
    return reply;
}

RouteReply SandboxOfferwall::Complete(const OfferwallVisit& visit, std::string_view offerId,
                                      std::string_view transId) const {
    if (auto refusal = Refusal(visit)) return *std::move(refusal);
    const auto offer = std::find_if(kOffers.begin(), kOffers.end(), [&](const Offer& o) { return o.id == offerId; });
    if (offer == kOffers.end()) return ErrorPage(400, "Unknown offer", "There is no such offer; nothing was credited.");
    if (!IsTransId(transId)) {
        return ErrorPage(400, "Bad form", "The form has no valid trans_id; open the offerwall again.");
    }
    OfferwallResult result;
    try {
        // An id that was not issued for this player and offer arrives as a ServiceError; a repeat
        // of a spent one is a normal result, told apart below.
        result = service_.CreditSandboxOffer(visit.userId, std::string(offer->id), offer->coins, std::string(transId));
    } catch (const ServiceError& error) {
        return ErrorPage(ErrorKindStatus(error.Kind()), "Not credited", error.what());
    }
    // Anything but Credited reads as a repeat, so a further result value would need its own text
    // here. Both outcomes answer 200.
    const bool credited = result == OfferwallResult::Credited;
    const std::string title = credited ? "Offer completed" : "Already credited";
    const std::string message =
        credited ? Coins(offer->coins) + " coins for \"" + std::string(offer->title) +
                       "\" are waiting for the player; the game offers them with its next check."
                 : "This offer was credited before; nothing more was added.";
    // With method get the hidden fields become the query of "/play", which opens the offers again
    // with new form ids.
    RouteReply reply = Html(200, title,
                            "<h1>" + Escape(title) + "</h1><p>" + Escape(message) +
                                "</p><form method=\"get\" action=\"/play\">" + VisitFields(visit) +
                                "<button type=\"submit\">Back to the offers</button></form>");
    reply.playerId = visit.userId;
    return reply;
}

}  // namespace orv::server
