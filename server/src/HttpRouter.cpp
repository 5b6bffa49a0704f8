/*
 * Turns one HTTP request into one reply: Route picks the handler by method and decoded path, and
 * Guarded turns what handlers throw into error replies. Admit checks the credentials for a request
 * whose body is longer than kMaxUncheckedBodyBytes and gives out the player's id, which Player
 * accepts from request.verifiedPlayer in place of a second check. The rate limits and the count of
 * failed admin tokens live in members, so they carry over between requests. Handle reports each
 * reply it returns to metrics_; a refusal returned by Admit is not reported there.
 */
#include "server/HttpRouter.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <optional>
#include <vector>

#include "platform/json/JsonRead.h"
#include "platform/log/Log.h"
#include "server/AdminConsole.h"
#include "server/Crypto.h"
#include "server/GameService.h"
#include "server/HtmlPage.h"
#include "server/SandboxOfferwall.h"

namespace orv::server {

using platform::Json;
using platform::Log;

namespace {

// A refusal of the transport itself (a rate), answered with Retry-After.
struct Refusal {
    // Carries its own status and kind instead of an ErrorKind. It does not derive from
    // std::exception, so Guarded needs a separate catch for it.
    int status;
    // Not owned: it has to point at text that outlives the throw, such as a string literal.
    const char* kind;
    std::string message;
    int retryAfter;
};

// Returns 0 to 15, or -1 for a character that is no hex digit, which Decode uses to leave the '%'
// alone.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Percent-decoding; a '%' without two hex digits stays as it is.
std::string Decode(std::string_view text, bool plusIsSpace) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Both digits must lie inside the text, so "100%" and "%4" pass through unchanged. "%2F"
        // gives 2 * 16 + 15 = 47, a '/'. Output is not decoded again: "%252F" ends as "%2F".
        if (c == '%' && i + 2 < text.size()) {
            const int high = HexDigit(text[i + 1]);
            const int low = HexDigit(text[i + 2]);
            if (high >= 0 && low >= 0) {
                out.push_back(static_cast<char>(high * 16 + low));
                i += 2;
                continue;
            }
        }
        out.push_back(plusIsSpace && c == '+' ? ' ' : c);
    }
    return out;
}

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(separator, start);
        if (end == std::string_view::npos) end = text.size();
        // Empty pieces are dropped, so "/v1//items/" gives "v1" and "items", and an empty text
        // gives no parts.
        if (end > start) parts.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

std::string BearerToken(std::string_view header) {
    constexpr std::string_view kScheme = "Bearer ";
    // The length test refuses a header with no token after the scheme, and it also guarantees
    // std::equal enough characters, since that call has no end for the header.
    if (header.size() <= kScheme.size() ||
        !std::equal(kScheme.begin(), kScheme.end(), header.begin(), [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        })) {
        throw ServiceError(ErrorKind::Unauthorized, "missing bearer token");
    }
    return std::string(header.substr(kScheme.size()));
}

// Why ParseJson refused `text`, found by a parse that keeps no value (so builds no
// nesting).
std::string WhyNotJson(std::string_view text) {
    try {
        // The callback discards each value, so even very deep input is checked without building a
        // tree. Reaching the end without an exception means the text is valid JSON, which leaves
        // the depth limit as the reason for the refusal.
        const Json kept = Json::parse(text, [](int, Json::parse_event_t, Json&) { return false; });
        (void)kept;
    } catch (const Json::parse_error& error) {
        const bool utf8 = std::string_view(error.what()).find("UTF-8") != std::string_view::npos;
        return std::string(utf8 ? "the body is not valid UTF-8" : "the body is not JSON") + " (at byte " +
               std::to_string(error.byte) + ")";
    } catch (const Json::exception&) {
        return "the body holds a number out of range";
    }
    return "the body nests arrays and objects deeper than " + std::to_string(platform::kMaxJsonDepth);
}

// The body as a JSON object nested at most kMaxJsonDepth deep; an empty body counts as {}.
Json BodyObject(std::string_view text) {
    // This lets a sign-in be posted without a body: it then carries no token.
    if (text.empty()) return Json::object();
    auto body = platform::ParseJson(text);
    if (!body) throw ServiceError(ErrorKind::Malformed, WhyNotJson(text));
    if (!body->is_object()) {
        throw ServiceError(ErrorKind::Malformed,
                           std::string("the body must be a JSON object, not ") + body->type_name());
    }
    return *std::move(body);
}

void Reply(RouteReply& reply, const Json& body) {
    reply.status = 200;
    reply.body = body.dump();
}

}  // namespace

HttpRouter::HttpRouter(GameService& service, const HttpLimits& limits)
    : service_(service),
      playerRequests_(limits.playerRequestsPerSecond, std::max(limits.playerRequestBurst, 1)),
      signIns_(limits.signInsPerMinute / 60.0, limits.signInsPerMinute),
      offerwallPages_(limits.signInsPerMinute / 60.0, limits.signInsPerMinute),
      adminFailures_(limits.adminFailuresBeforeBackoff),
      console_(std::make_unique<AdminConsole>(service, adminFailures_)) {}

// Defined here, where AdminConsole.h is included, because destroying the unique_ptr needs the
// complete type.
HttpRouter::~HttpRouter() = default;

std::optional<std::string> HttpRouter::QueryValue(std::string_view query, std::string_view name) {
    while (!query.empty()) {
        const size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        const size_t eq = pair.find('=');
        // Pairs are split while still encoded and decoded afterwards, so "%26" inside a value does
        // not end it. The first matching name wins: "a=1&a=2" gives "1" for a.
        if (Decode(pair.substr(0, eq), true) == name) {
            // A name without '=' counts as present with an empty value, unlike a missing name,
            // which gives nullopt. Just the first '=' separates, so "a=b=c" gives "b=c".
            return eq == std::string_view::npos ? std::string() : Decode(pair.substr(eq + 1), true);
        }
        if (amp == std::string_view::npos) break;
        query.remove_prefix(amp + 1);
    }
    return std::nullopt;
}

std::vector<std::string> HttpRouter::Segments(std::string_view path) { return Split(path, '/'); }

bool HttpRouter::Matches(const std::vector<std::string>& segments, std::initializer_list<std::string_view> names) {
    // Equal lengths are required first, which keeps segments[i] in range below.
    if (segments.size() != names.size()) return false;
    size_t i = 0;
    for (std::string_view name : names) {
        if (!name.empty() && segments[i] != name) return false;
        ++i;
    }
    return true;
}

bool HttpRouter::IsFormBody(std::string_view contentType) {
    constexpr std::string_view kForm = "application/x-www-form-urlencoded";
    // Parameters and trailing blanks are cut off before the comparison, so
    // "Application/X-WWW-Form-Urlencoded ; charset=utf-8" still passes.
    const std::string_view type = contentType.substr(0, contentType.find(';'));
    const size_t end = type.find_last_not_of(" \t");
    return end != std::string_view::npos && end + 1 == kForm.size() &&
           std::equal(kForm.begin(), kForm.end(), type.begin(), [](char a, char b) {
               // Only b is lowered, because kForm is already in lower case.
               return a == std::tolower(static_cast<unsigned char>(b));
           });
}


RouteReply HttpRouter::Error(int status, std::string_view kind, std::string_view message, int retryAfter) {
    RouteReply reply;
    reply.status = status;
    // The JSON library reads a braced list of string-first pairs as an object, so this yields
    // {"error":{"kind":...,"message":...}}. Dropping a brace level can turn it into an array.
    reply.body = Json{{"error", {{"kind", kind}, {"message", message}}}}.dump();
    reply.retryAfter = retryAfter;
    return reply;
}

// Runs route and answers its exceptions. On a throw the whole reply is replaced, so a body,
// content type or playerId that the route had already set is lost. The specific catches must stay
// above std::exception, which would otherwise take ServiceError and JSON errors and answer them
// with 500.
RouteReply HttpRouter::Guarded(const RouteRequest& request, const std::function<void(RouteReply&)>& route) {
    RouteReply reply;
    try {
        route(reply);
    } catch (const Refusal& refusal) {
        reply = Error(refusal.status, refusal.kind, refusal.message, refusal.retryAfter);
    } catch (const ServiceError& error) {
        reply = Error(ErrorKindStatus(error.Kind()), ErrorKindName(error.Kind()), error.what(), error.RetryAfter());
    } catch (const Json::exception& error) {
        reply = Error(400, ErrorKindName(ErrorKind::Malformed), error.what());
    } catch (const std::exception& error) {
        // The query is cut from the logged target because it can carry user ids and the callback's
        // signature. The exception text goes to the log, while the client gets a fixed message.
        Log::Error(std::string("[HttpServer] ") + std::string(request.method) + " " +
                   std::string(request.target.substr(0, request.target.find('?'))) + ": " + error.what());
        reply = Error(500, ErrorKindName(ErrorKind::CloudStorage), "internal error");
    }
    return reply;
}

// Throws unless the request carries an accepted token. With metrics set, the metrics token is
// accepted as well as an admin token, and having it configured is enough to switch the route on.
void HttpRouter::RequireAdmin(const RouteRequest& request, bool metrics) {
    const auto& settings = service_.Settings();
    const bool on = service_.AdminRoutesEnabled() || (metrics && !settings.metricsToken.empty());
    if (!on) throw ServiceError(ErrorKind::NotFound, metrics ? "metrics are off" : "admin routes are off");
    // Checked before the token is read, so a blocked address is refused even with a correct token.
    // Zero means not blocked; another value is passed on as Retry-After.
    if (const int wait = adminFailures_.BlockedFor(request.address)) {
        throw Refusal{429, "rate-limited", "too many failed admin tokens from this address; retry later", wait};
    }
    // A missing or malformed header throws here, before Failure is called, so it does not count
    // towards the backoff.
    const std::string token = BearerToken(request.authorization);
    const bool metricsToken =
        metrics && !settings.metricsToken.empty() &&
        Crypto::ConstantTimeEquals(Crypto::Sha256Hex(token), Crypto::Sha256Hex(settings.metricsToken));
    if (!metricsToken && !service_.IsAdminToken(token)) {
        adminFailures_.Failure(request.address);
        throw ServiceError(ErrorKind::Unauthorized, "admin token required");
    }
    adminFailures_.Success(request.address);
}

RouteReply HttpRouter::Handle(const RouteRequest& request) {
    const auto started = std::chrono::steady_clock::now();
    RouteReply reply = Guarded(request, [&](RouteReply& routed) { Route(request, routed); });
    // Taken after Guarded, so error replies are counted with their final status. The path is
    // decoded as in Route and stripped of its query, which keeps query values out of the metrics.
    metrics_.Request(request.method, Decode(request.target.substr(0, request.target.find('?')), false), reply.status,
                     std::chrono::steady_clock::now() - started);
    return reply;
}

std::optional<RouteReply> HttpRouter::Admit(const RouteRequest& request, int64_t bodyLength,
                                            std::string& verifiedPlayer) {
    // Cleared first so that a short body, which returns at once, leaves no id from an earlier
    // request.
    verifiedPlayer.clear();
    if (bodyLength <= kMaxUncheckedBodyBytes) return std::nullopt;
    RouteReply reply = Guarded(request, [&](RouteReply& checked) {
        // Targets outside this prefix need a player's token, even on routes that otherwise take
        // none. The admin check is not remembered: Route calls RequireAdmin again.
        if (request.target.starts_with("/v1/admin/")) {
            RequireAdmin(request, false);
        } else {
            verifiedPlayer = Player(request, checked);
        }
    });
    // Neither check sets a status, so this relies on a new RouteReply starting at 200; another
    // default would turn each admitted request into a refusal.
    if (reply.status == 200) return std::nullopt;
    verifiedPlayer.clear();
    return reply;
}

bool HttpRouter::Writes(const RouteRequest& request) { return request.method != "GET" && request.method != "HEAD"; }

std::string HttpRouter::Player(const RouteRequest& request, RouteReply& reply) {
    // An id that is already verified skips both the token and the rate limiter, so one request is
    // not charged twice.
    if (!request.verifiedPlayer.empty()) {
        reply.playerId = std::string(request.verifiedPlayer);
        return reply.playerId;
    }
    const std::string token = BearerToken(request.authorization);
    // The limiter is keyed by the token and asked before Authenticate, so a throttled caller costs
    // no lookup in the service.
    if (auto wait = playerRequests_.Admit(token)) {
        throw Refusal{429, "rate-limited", "too many requests for this player; retry later", *wait};
    }
    reply.playerId = service_.Authenticate(token);
    return reply.playerId;
}

RouteReply HttpRouter::Offerwall(const RouteRequest& request, std::string_view query, bool complete) {
    // The refusals here are returned as HTML pages instead of thrown, since Guarded would answer a
    // throw with JSON. The address is charged before the form checks, so refused forms use up the
    // allowance too.
    if (auto wait = offerwallPages_.Admit(request.address)) {
        return SandboxOfferwall::ErrorPage(429, "Too many requests",
                                           "This address opened the offerwall too often; try again shortly.", *wait);
    }
    if (complete && !IsFormBody(request.contentType)) {
        return SandboxOfferwall::ErrorPage(415, "Not a form", "Offers are completed with the offerwall's own forms.");
    }
    if (complete && !HtmlPage::FromOwnPage(request.origin, request.referer, request.host)) {
        return SandboxOfferwall::ErrorPage(403, "Not credited",
                                           "Offers are completed only from this server's own offerwall page.");
    }
    // A completion takes its fields from the form body and ignores the query; both have the same
    // encoding, so QueryValue reads either. A missing field becomes an empty string.
    const std::string_view fields = complete ? request.body : query;
    const auto field = [&](std::string_view name) { return QueryValue(fields, name).value_or(std::string()); };
    const OfferwallVisit visit{field("user_id"), field("idfa"), field("pub_sub_id")};
    const SandboxOfferwall offerwall(service_);
    return complete ? offerwall.Complete(visit, field("offer"), field("trans_id")) : offerwall.Page(visit);
}

void HttpRouter::Route(const RouteRequest& request, RouteReply& reply) {
    const size_t question = request.target.find('?');
    const std::string_view query =
        question == std::string_view::npos ? std::string_view() : request.target.substr(question + 1);
    // '+' stays literal in a path. Decoding precedes the split, so "%2F" acts as a separator:
    // "/v1/collections/a%2Fb" has four segments and misses the three-segment collections route.
    const std::string path = Decode(request.target.substr(0, question), false);
    const std::vector<std::string> parts = Segments(path);
    const std::string_view method = request.method;
    const bool get = method == "GET";
    const bool put = method == "PUT";
    const bool post = method == "POST";
    const auto is = [&](std::initializer_list<std::string_view> names) { return Matches(parts, names); };
    // An empty name in the patterns below matches any one path segment.

    if (get && path == "/healthz") return Reply(reply, {{"ok", true}});
    if (get && path == "/v1/remote-config") return Reply(reply, service_.RemoteConfig());
    if (post && path == "/v1/auth/anonymous") {
        // No player is known yet, so the limit goes by address, and it is applied before the body
        // is parsed.
        if (auto wait = signIns_.Admit(request.address)) {
            throw Refusal{429, "rate-limited", "too many sign-ins from this address; retry later", *wait};
        }
        Json body = BodyObject(request.body);
        std::optional<std::string> token;
        if (body.contains("token")) {
            // A token that is present but null is refused too; leaving the key out is the way to
            // sign in without one.
            if (!body["token"].is_string()) throw ServiceError(ErrorKind::Malformed, "token must be a string");
            token = body["token"].get<std::string>();
        }
        SignInResult signedIn = service_.SignInAnonymous(token);
        reply.playerId = signedIn.playerId;
        return Reply(reply, {{"playerId", signedIn.playerId}, {"token", signedIn.token}});
    }
    if (get && path == "/v1/player/items") {
        const std::string player = Player(request, reply);
        const auto keys = QueryValue(query, "keys");
        // Without keys the overload that takes no list is called, while "keys=" passes an empty
        // list. The value is already decoded here, so "a%2Cb" also splits into two keys.
        ItemsSnapshot snapshot = keys ? service_.LoadItemsVersioned(player, Split(*keys, ','))
                                      : service_.LoadItemsVersioned(player);
        return Reply(reply, {{"items", std::move(snapshot.items)}, {"version", snapshot.version}});
    }
    if (put && path == "/v1/player/items") {
        const std::string player = Player(request, reply);
        Json body = BodyObject(request.body);
        // Without this check, body["items"] would insert a null and hand it to SaveItems.
        if (!body.contains("items")) throw ServiceError(ErrorKind::Malformed, "missing items");
        std::optional<int64_t> baseVersion;
        if (auto base = body.find("baseVersion"); base != body.end()) {
            // The type is tested before the value, so 2.5 is refused instead of being cut to 2. An
            // integer from 2^63 up turns negative in int64_t and fails the lower bound.
            if (!base->is_number_integer() || base->get<int64_t>() < 1) {
                throw ServiceError(ErrorKind::Malformed, "baseVersion must be a whole number from 1");
            }
            baseVersion = base->get<int64_t>();
        }
        const int64_t version = service_.SaveItems(player, body["items"], baseVersion);
        return Reply(reply, {{"ok", true}, {"version", version}});
    }
    if (get && is({"v1", "collections", ""})) {
        // Called for its check alone: the collection does not depend on the player, but a valid
        // token is still required.
        Player(request, reply);
        return Reply(reply, {{"items", service_.LoadCollection(parts[2])}});
    }
    if (post && is({"v1", "functions", "", ""})) {
        const std::string player = Player(request, reply);
        Json body = BodyObject(request.body);
        Json args = body.contains("args") ? body["args"] : Json::object();
        return Reply(reply, {{"result", service_.CallFunction(player, parts[2], parts[3], args)}});
    }
    if (put && is({"v1", "player", "files", ""})) {
        const std::string player = Player(request, reply);
        // The body is passed on as raw bytes, with no JSON parsing.
        service_.SavePlayerFile(player, parts[3], request.body);
        return Reply(reply, {{"ok", true}});
    }
    if (post && path == "/v1/analytics/events") {
        const std::string player = Player(request, reply);
        Json body = BodyObject(request.body);
        if (!body.contains("events")) throw ServiceError(ErrorKind::Malformed, "missing events");
        service_.RecordEvents(player, body["events"]);
        return Reply(reply, {{"ok", true}});
    }
    if (post && is({"v1", "admin", "players", "", "support-grant"})) {
        // Comes before the body is parsed, so a caller without the token learns nothing about the
        // body's errors.
        RequireAdmin(request, false);
        Json body = BodyObject(request.body);
        auto coins = body.find("coins");
        if (coins == body.end() || !coins->is_number_unsigned()) {
            throw ServiceError(ErrorKind::Malformed, "coins must be a positive whole number");
        }
        const uint64_t pending = service_.GrantSupport(parts[3], coins->get<uint64_t>());
        return Reply(reply, {{"SupportCoinGrant", pending}});
    }
    if (get && path == "/v1/offerwall/callback") {
        std::string values[4];
        // The order must match the arguments of CreditOfferwallReward, which takes the values by
        // position. No bearer token is read on this route; the signature is passed along with the
        // rest.
        const char* names[] = {"user_id", "coins", "trans_id", "sig"};
        for (int i = 0; i < 4; ++i) {
            auto value = QueryValue(query, names[i]);
            if (!value) throw ServiceError(ErrorKind::Malformed, std::string("missing parameter ") + names[i]);
            values[i] = std::move(*value);
        }
        const OfferwallResult result = service_.CreditOfferwallReward(values[0], values[1], values[2], values[3]);
        // A callback that credits nothing but does not throw still gets status 200, with credited
        // set to false.
        return Reply(reply, {{"ok", true}, {"credited", result == OfferwallResult::Credited}});
    }
    if (get && path == "/metrics") {
        RequireAdmin(request, true);
        reply.contentType = "text/plain; version=0.0.4; charset=utf-8";
        // Written directly because Reply would dump JSON; the status keeps its initial value.
        reply.body = metrics_.Text();
        return;
    }
    // The slash in the prefix keeps paths such as "/administrator" out. The method is not tested
    // here, so the console receives them all.
    if (path == "/admin" || path.rfind("/admin/", 0) == 0) return void(reply = console_->Handle(request, path, query));
    if (get && path == "/play") return void(reply = Offerwall(request, query, false));
    if (post && path == "/play/complete") return void(reply = Offerwall(request, query, true));
    // A known path with the wrong method also ends here and is answered as not found.
    throw ServiceError(ErrorKind::NotFound, "no such route");
}

}  // namespace orv::server
