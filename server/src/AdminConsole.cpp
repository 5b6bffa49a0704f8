/*
 * Serves the operator console as HTML pages built on the server. Handle is the entry: it checks
 * method, origin, form type, session and form token in that order, then passes the request to one
 * page or action method. The page methods read through the service or ConsoleReports, turn rows
 * into HTML with Cell and Table, and wrap the result in Page. A grant or a revocation takes two
 * posts to Action, the first for a confirmation page and the second to do it, with an AdminAudit
 * record under the confirmation's id.
 */
#include "server/AdminConsole.h"

#include <cstdio>
#include <ctime>
#include <optional>
#include <set>
#include <vector>

#include "rules/EnumExtensions.h"
#include "rules/StaticDefines.h"
#include "server/AdminAudit.h"
#include "server/CoinLedger.h"
#include "server/ConsoleReports.h"
#include "server/Crypto.h"
#include "server/GameService.h"
#include "server/HtmlPage.h"
#include "server/SvgChart.h"
#include "strategy/VariantReturns.h"

namespace orv::server {

using platform::Json;

namespace {

constexpr std::string_view kStyle =
    "body{margin:0;background:#12301f;color:#f4f1e6;font:15px/1.4 sans-serif}"
    "nav{display:flex;flex-wrap:wrap;gap:1rem;align-items:center;background:#0b2015;padding:.6rem 1.5rem}"
    "nav a{color:#ffd65a;text-decoration:none;font-weight:bold}nav form{margin-left:auto}"
    "main{max-width:90rem;margin:0 auto;padding:1rem 1.5rem}"
    "h1{margin:.5rem 0;color:#ffd65a}h2{margin:1.2rem 0 .4rem;font-size:1.1rem;color:#ffd65a}"
    "a{color:#9fe0b8}.note{color:#c9d8cc}.warn{color:#ff9a7a}.ok{color:#9fe0b8}"
    "table{border-collapse:collapse;width:100%;background:#0b2015;font-size:13px}"
    ".wide{overflow-x:auto}td:first-child{white-space:nowrap}"
    "th,td{padding:.25rem .5rem;border-bottom:1px solid #24432f;text-align:left;vertical-align:top}"
    "td.n,th.n{text-align:right;font-variant-numeric:tabular-nums}"
    "code{overflow-wrap:anywhere}input{font:inherit;padding:.3rem;border-radius:.3rem;border:1px solid #9fb8a6}"
    "button{font:inherit;font-weight:bold;background:#1f8a4c;color:#fff;border:0;border-radius:.4rem;"
    "padding:.35rem .9rem;cursor:pointer}button.danger{background:#a8322d}"
    ".gap{margin-top:.8rem}.chart{width:100%;max-width:600px;display:block;margin:.3rem 0 1rem}"
    "th[colspan]{text-align:center;border-left:1px solid #24432f}";

// Limits the player search and the events, credits and audit rows of a player's page; the Jackpot
// and Audit pages pass limits of their own.
constexpr int64_t kListed = 50;
// Economy counts this as UTC days including today, while Play goes back this many full days from
// the present second. The notes on both pages and the "not reported" line spell out 30 in words of
// their own and must change with it.
constexpr int64_t kEconomyDays = 30;

std::string Escape(std::string_view text) { return HtmlPage::Escape(text); }

std::string UtcTime(int64_t unix) {
    const std::time_t time = static_cast<std::time_t>(unix);
    std::tm parts{};
    gmtime_r(&time, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
    return text;
}

// `day` counts days since the Unix epoch, so day 0 gives "1970-01-01"; the first ten characters of
// UtcTime are its date.
std::string UtcDay(int64_t day) { return UtcTime(day * ConsoleReports::kDaySeconds).substr(0, 10); }

std::string Fixed(double value, int decimals) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Rounds halves away from zero: 1234.5 becomes 1235 and -2.5 becomes -3. The sign is handled apart
// because Thousands takes an unsigned number, and converting a negative double to one is
// undefined.
std::string Whole(double value) {
    return value < 0 ? "-" + HtmlPage::Thousands(static_cast<uint64_t>(-value + 0.5))
                     : HtmlPage::Thousands(static_cast<uint64_t>(value + 0.5));
}

// `html` goes in as it is, so that links and `<code>` can be nested; callers must pass text
// through Escape first. Table recognises number columns by the exact class markup written here.
std::string Cell(const std::string& html, bool number = false) {
    return std::string(number ? "<td class=\"n\">" : "<td>") + html + "</td>";
}

// `groups`: an optional header row above the headings.
std::string Table(const std::vector<std::string>& headings, const std::string& rows, const std::string& empty,
                  const std::string& groups = "") {
    // The rows arrive as finished HTML, while `empty` is plain text and is escaped here.
    if (rows.empty()) return "<p class=\"note\">" + Escape(empty) + "</p>";
    // A heading is right-aligned like the numbers of its column (as the first row has them).
    std::vector<bool> numbers;
    // Only the first row is examined, so each row must have its number cells in the same columns.
    // A row of one plain cell and one number cell gives {false, true}, and the second heading is
    // right-aligned. Cell text can't be mistaken for a tag as long as it was escaped.
    const std::string_view first = std::string_view(rows).substr(0, rows.find("</tr>"));
    for (size_t at = first.find("<td"); at != std::string_view::npos; at = first.find("<td", at + 3)) {
        numbers.push_back(first.substr(at).starts_with("<td class=\"n\">"));
    }
    std::string html = "<div class=\"wide\"><table>" + groups + "<tr>";
    for (size_t i = 0; i < headings.size(); ++i) {
        // The size check covers a table with more headings than the first row has cells; the extra
        // headings stay left-aligned.
        html += std::string(i < numbers.size() && numbers[i] ? "<th class=\"n\">" : "<th>") + Escape(headings[i]) +
                "</th>";
    }
    return html + "</tr>" + rows + "</table></div>";
}

// Only the value is escaped; the names passed in are literals in this code.
std::string Hidden(std::string_view name, std::string_view value) {
    return "<input type=\"hidden\" name=\"" + std::string(name) + "\" value=\"" + Escape(value) + "\">";
}

std::string PlayerLink(const std::string& playerId) {
    return "<a href=\"/admin/player?id=" + Escape(playerId) + "\"><code>" + Escape(playerId) + "</code></a>";
}

std::string ModeName(int64_t mode) {
    // A stored claim holds the mode as a bare number, so one outside the enum is shown by that
    // number and not cast to a GameMode. With a mode of -1 the text is "mode -1".
    if (mode < 0 || mode >= GameModeCount) return "mode " + std::to_string(mode);
    return EnumExtensions::GetDescription(static_cast<GameMode>(mode));
}

// A null `session` leaves out the links and the log-out button, since that form needs the
// session's csrf value. The title is escaped here but `body` is inserted as HTML, so its builder
// must have escaped the data in it.
RouteReply Page(int status, std::string_view title, const AdminSession* session, const std::string& body) {
    std::string nav = "<nav><strong>orvanta-cloud</strong>";
    if (session != nullptr) {
        nav +=
            "<a href=\"/admin/players\">Players</a><a href=\"/admin/economy\">Economy</a>"
            "<a href=\"/admin/jackpot\">Jackpot</a><a href=\"/admin/play\">Play</a>"
            "<a href=\"/admin/audit\">Audit</a><form method=\"post\" action=\"/admin/logout\">" +
            Hidden("csrf", session->csrf) + "<button type=\"submit\">Log out</button></form>";
    }
    return HtmlPage::Reply(status, title, kStyle,
                           nav + "</nav><main><h1>" + Escape(title) + "</h1>" + body + "</main>");
}

// Escapes the message, so callers can put a player id from the request straight into it.
RouteReply Message(int status, std::string_view title, std::string_view message,
                   const AdminSession* session = nullptr) {
    return Page(status, title, session, "<p>" + Escape(message) + "</p>");
}

RouteReply Redirect(std::string_view location) {
    // Status 303 makes the browser fetch the new location with GET after a POST, so reloading the
    // page it lands on does not send the form again.
    RouteReply reply = Message(303, "Moved", "Continue at " + std::string(location));
    reply.headers.emplace_back("Location", std::string(location));
    return reply;
}

// Shared by a first visit, a wrong token, a blocked address and an ended session; they differ in
// status and message, and an empty message adds no warning paragraph.
RouteReply LogInPage(int status, std::string_view message) {
    std::string body;
    if (!message.empty()) body += "<p class=\"warn\">" + Escape(message) + "</p>";
    body +=
        "<form method=\"post\" action=\"/admin/login\"><p><label>Admin token <input type=\"password\" "
        "name=\"token\" autocomplete=\"current-password\" required autofocus></label></p>"
        "<button type=\"submit\">Log in</button></form>";
    return Page(status, "Operator console", nullptr, body);
}

// The cookie `name` of a Cookie header; empty when absent.
std::string CookieValue(std::string_view header, std::string_view name) {
    // Takes one pair per pass. For "a=1; b=2" the first pass reads "a=1" and cuts through the
    // semicolon, and the second strips the space before "b=2".
    while (!header.empty()) {
        const size_t end = header.find(';');
        std::string_view pair = header.substr(0, end);
        while (!pair.empty() && pair.front() == ' ') pair.remove_prefix(1);
        const size_t eq = pair.find('=');
        // The whole name must match, so a cookie called "ab" is not taken for "b". The first match
        // wins, and an equals sign inside the value is kept.
        if (eq != std::string_view::npos && pair.substr(0, eq) == name) return std::string(pair.substr(eq + 1));
        // The last pair has no semicolon. Without this exit `end + 1` would wrap to 0, nothing
        // would be removed and the loop would not end.
        if (end == std::string_view::npos) break;
        header.remove_prefix(end + 1);
    }
    return {};
}

// An empty value with a `maxAge` of 0 makes the browser delete the cookie, which is how logging
// out uses it. Path and name must stay the same in both uses, or the browser would treat them as
// two cookies.
std::string SessionCookie(const RouteRequest& request, const std::string& value, int64_t maxAge) {
    // Secure is added only when the forwarded protocol is https; on a plain http connection
    // browsers may refuse or withhold such a cookie, and the login would not hold.
    const bool tls = request.forwardedProto == "https";
    return std::string(AdminConsole::kCookie) + "=" + value +
           "; Path=/admin; HttpOnly; SameSite=Strict; Max-Age=" + std::to_string(maxAge) + (tls ? "; Secure" : "");
}

bool IsHex(std::string_view text, size_t length) {
    // Upper-case digits are refused, and the length must match exactly.
    return text.size() == length && text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

}  // namespace

// The fields of a form body (or a query), decoded.
struct AdminConsole::Form {
    // A view into the request's body or query, so a Form must not outlive the request it was made
    // from.
    std::string_view fields;
    std::string operator[](std::string_view name) const {
        // A missing field reads as an empty string, the same as a field sent empty; callers test
        // for emptiness or compare with an expected value.
        return HttpRouter::QueryValue(fields, name).value_or(std::string());
    }
};

AdminConsole::AdminConsole(GameService& service, FailureBackoff& adminFailures)
    : service_(service), adminFailures_(adminFailures) {}

AdminConsole::~AdminConsole() = default;

std::optional<AdminSession> AdminConsole::SessionOf(const RouteRequest& request) const {
    const std::string id = CookieValue(request.cookie, kCookie);
    // A request without the cookie is answered without touching storage.
    if (id.empty()) return std::nullopt;
    std::optional<AdminSession> session;
    service_.ReadStorage([&](Database& db) { session = AdminSessions::Find(db, id, service_.Now()); });
    return session;
}

// The order matters: the checks up to the form type also cover the login form, which has no
// session or csrf value yet, and the session must be known before the csrf field can be compared
// with it.
RouteReply AdminConsole::Handle(const RouteRequest& request, const std::string& path, std::string_view query) {
    if (!service_.AdminRoutesEnabled()) {
        return Message(404, "Console off", "This server has no admin token (ORVANTA_ADMIN_TOKEN), so no console.");
    }
    const bool post = request.method == "POST";
    if (!post && request.method != "GET") return Message(405, "Not allowed", "The console takes GET and POST only.");
    if (post) {
        if (!HtmlPage::FromOwnPage(request.origin, request.referer, request.host)) {
            return Message(403, "Refused", "Console forms are accepted only from the console's own pages.");
        }
        if (!HttpRouter::IsFormBody(request.contentType)) {
            return Message(415, "Not a form", "Console forms are sent as application/x-www-form-urlencoded.");
        }
    }
    // A POST is read from its body alone, so parameters in its URL are ignored; a GET is read from
    // the query.
    const Form form{post ? request.body : query};
    // Must come before the session check, or nobody without a session could reach the form that
    // creates one.
    if (path == "/admin/login") return post ? LogIn(request, form) : LogInPage(200, "");

    const std::optional<AdminSession> session = SessionOf(request);
    // A GET gets the plain login form with 401. A POST gets 403 and a notice, because the form
    // just sent was not carried out and must be filled in again.
    if (!session) return post ? LogInPage(403, "Your session has ended; log in again.") : LogInPage(401, "");
    // Covers each POST below, logging out included. The constant-time comparison does not reveal
    // through its duration how much of the value matched.
    if (post && !Crypto::ConstantTimeEquals(form["csrf"], session->csrf)) {
        return Message(403, "Refused", "The form does not carry this session's token; open the page again.", &*session);
    }
    if (post && path == "/admin/logout") {
        // The stored session is ended before the cookie is cleared, so a copy of the old cookie no
        // longer finds it.
        service_.WriteStorage([&](Database& db) { AdminSessions::End(db, session->id); });
        RouteReply reply = Redirect("/admin/login");
        reply.headers.emplace_back("Set-Cookie", SessionCookie(request, "", 0));
        return reply;
    }
    if (post && (path == "/admin/grant" || path == "/admin/revoke")) {
        return Action(request, *session, form, path == "/admin/grant");
    }
    // Any other POST stops here, so the page methods below are reached by GET alone.
    if (post) return Message(404, "Not found", "There is no such console form.", &*session);
    if (path == "/admin" || path == "/admin/" || path == "/admin/players") return Players(*session, query);
    if (path == "/admin/player") return Player(*session, form["id"]);
    if (path == "/admin/economy") return Economy(*session);
    if (path == "/admin/jackpot") return Jackpot(*session);
    if (path == "/admin/play") return Play(*session);
    if (path == "/admin/audit") return Audit(*session);
    return Message(404, "Not found", "There is no such console page.", &*session);
}

RouteReply AdminConsole::LogIn(const RouteRequest& request, const Form& form) {
    const std::string address(request.address);
    // A non-zero result is the wait in seconds. The token is not examined during that time, so
    // even the right one is refused until the wait is over.
    if (const int wait = adminFailures_.BlockedFor(address)) {
        RouteReply reply =
            LogInPage(429, "Too many wrong tokens from this address; try again in " + std::to_string(wait) + " s.");
        reply.retryAfter = wait;
        return reply;
    }
    if (!service_.IsAdminToken(form["token"])) {
        adminFailures_.Failure(address);
        return LogInPage(401, "That is not the admin token.");
    }
    adminFailures_.Success(address);
    // Hours become seconds, so 12 gives 43200. The cap of 87600 hours is applied while the value
    // is still unsigned, which keeps both the cast and the product in range: the largest lifetime
    // is 315360000 seconds.
    const int64_t lifetime =
        static_cast<int64_t>(std::min<uint64_t>(service_.Settings().adminSessionHours, 87600)) * 3600;
    AdminSession session;
    service_.WriteStorage([&](Database& db) { session = AdminSessions::Create(db, service_.Now(), lifetime); });
    RouteReply reply = Redirect("/admin/players");
    // The cookie's Max-Age is the lifetime given to the stored session, so browser and server
    // count from about the same moment with the same length.
    reply.headers.emplace_back("Set-Cookie", SessionCookie(request, session.id, lifetime));
    return reply;
}

RouteReply AdminConsole::Players(const AdminSession& session, std::string_view query) const {
    // Handle passes the raw query here, and an absent "q" becomes the empty search that the
    // heading below calls the newest players.
    const std::string search = Form{query}["q"];
    Json players;
    service_.ReadStorage([&](Database& db) { players = ConsoleReports(db).SearchPlayers(search, kListed); });
    std::string rows;
    for (const auto& player : players) {
        rows += "<tr>" + Cell(PlayerLink(player["playerId"])) + Cell(Escape(player["displayName"].get<std::string>())) +
                Cell(UtcTime(player["createdAt"])) + "</tr>";
    }
    const std::string body =
        "<form method=\"get\" action=\"/admin/players\"><label>Player id or name <input name=\"q\" value=\"" +
        Escape(search) + "\"></label> <button type=\"submit\">Search</button></form><h2>" +
        (search.empty() ? std::string("Newest players") : "Players matching \"" + Escape(search) + "\"") + "</h2>" +
        Table({"Player", "Name", "Created (UTC)"}, rows, "No player matches.");
    return Page(200, "Players", &session, body);
}

RouteReply AdminConsole::Player(const AdminSession& session, const std::string& playerId) const {
    Json shown;
    try {
        // This call also tests that the player exists: it comes first, and a ServiceError from it
        // ends the request as a 404 before the other reads.
        shown = service_.ShowPlayer(playerId);
    } catch (const ServiceError&) {
        return Message(404, "Unknown player", "No player \"" + playerId + "\" exists on this server.", &session);
    }
    EventQuery query;
    query.playerId = playerId;
    query.limit = kListed;
    const Json events = service_.Events(query);
    Json credits, audit;
    // Credits and audit records share one storage read; the record and the events were fetched by
    // the service calls above.
    service_.ReadStorage([&](Database& db) {
        credits = ConsoleReports(db).Credits(playerId, kListed);
        audit = AdminAudit::List(db, playerId, kListed);
    });

    std::string items;
    for (const auto& [key, value] : shown["items"].items()) {
        // Item values can be any JSON, so they are shown as their JSON text, which is then escaped
        // because it can contain quotes and markup.
        items += "<tr>" + Cell(Escape(key)) + Cell("<code>" + Escape(value.dump()) + "</code>") + "</tr>";
    }
    std::string eventRows;
    for (const auto& event : events) {
        eventRows += "<tr>" + Cell(UtcTime(event["receivedAt"])) + Cell(Escape(event["name"].get<std::string>())) +
                     Cell("<code>" + Escape(event["params"].dump()) + "</code>") + "</tr>";
    }
    std::string files;
    for (const auto& file : shown["files"]) {
        files += "<tr>" + Cell(Escape(file["name"].get<std::string>())) +
                 Cell(HtmlPage::Thousands(file["size"].get<uint64_t>()), true) + Cell(UtcTime(file["updatedAt"])) +
                 "</tr>";
    }
    std::string claims;
    for (const auto& claim : shown["jackpotClaims"]) {
        claims += "<tr>" + Cell(UtcTime(claim["claimedAt"])) + Cell(HtmlPage::Thousands(claim["amount"]), true) +
                  Cell(HtmlPage::Thousands(claim["denomination"]), true) + Cell(Escape(ModeName(claim["gameMode"]))) +
                  "</tr>";
    }
    std::string creditRows;
    for (const auto& credit : credits) {
        creditRows += "<tr>" + Cell(UtcTime(credit["at"])) + Cell(Escape(credit["source"].get<std::string>())) +
                      Cell(HtmlPage::Thousands(credit["coins"]), true) + "</tr>";
    }
    std::string auditRows;
    for (const auto& record : audit) {
        auditRows += "<tr>" + Cell(UtcTime(record["at"])) + Cell(Escape(record["action"].get<std::string>())) +
                     Cell(Escape(record["detail"].get<std::string>())) + "</tr>";
    }
    // Both action forms carry the player and the session's csrf value but no "confirm" field, so
    // sending either one leads to Action's confirmation page and changes nothing yet.
    const std::string id = Hidden("id", playerId) + Hidden("csrf", session.csrf);
    const std::string body =
        "<p>Player " + PlayerLink(playerId) + ", created " + UtcTime(shown["createdAt"]) + " UTC, " +
        HtmlPage::Thousands(shown["events"]) +
        " stored events.</p>"
        "<h2>Actions</h2><form method=\"post\" action=\"/admin/grant\">" +
        id +
        "<label>Support coins <input name=\"coins\" inputmode=\"numeric\" pattern=\"[0-9]+\" required></label> "
        "<button type=\"submit\">Grant…</button></form><form class=\"gap\" method=\"post\" action=\"/admin/revoke\">" +
        id +
        "<button class=\"danger\" type=\"submit\">Revoke sessions…</button></form>"
        "<h2>Record</h2>" +
        Table({"Key", "Value"}, items, "The player has no stored items.") + "<h2>Server credits</h2>" +
        Table({"When (UTC)", "Source", "Coins"}, creditRows, "No server credits.") +
        "<h2>Grants and other console actions</h2>" +
        Table({"When (UTC)", "Action", "Detail"}, auditRows, "No console actions for this player.") +
        "<h2>Jackpot claims</h2>" +
        Table({"When (UTC)", "Amount", "Denomination", "Variant"}, claims, "No jackpot claims.") + "<h2>Files</h2>" +
        Table({"Name", "Bytes", "Updated (UTC)"}, files, "No files.") + "<h2>Recent events</h2>" +
        Table({"Received (UTC)", "Name", "Parameters"}, eventRows, "No stored events.");
    return Page(200, "Player", &session, body);
}

RouteReply AdminConsole::Economy(const AdminSession& session) const {
    // Integer division gives the number of the current UTC day.
    const int64_t today = service_.Now() / ConsoleReports::kDaySeconds;
    std::vector<EconomyDay> days;
    // Both ends are included, hence the + 1: with today as day 20000 the window runs from 19971 to
    // 20000, which is 30 days.
    service_.ReadStorage([&](Database& db) { days = ConsoleReports(db).Economy(today - kEconomyDays + 1, today); });

    // `device` decides which map of an EconomyDay `key` is looked up in: `reported` when true,
    // `credited` when false.
    struct Source {
        const char* heading;
        const char* key;
        bool device;  // reported by the game, else from the server's ledger
    };
    // The order sets the columns of the coin table. The group header further down spans five
    // server sources and then five device sources, so adding or moving an entry means changing
    // those spans as well.
    static constexpr Source kSources[] = {
        {"Starting grants", CoinLedger::kStartingGrant, false},
        {"Hourly bonus", CoinLedger::kHourlyBonus, false},
        {"Support grants", CoinLedger::kSupportGrant, false},
        {"Offerwall", CoinLedger::kOfferwall, false},
        {"Jackpots", CoinLedger::kJackpot, false},
        {"Calendar", ConsoleReports::kCalendar, true},
        {"Purchases", ConsoleReports::kPurchase, true},
        {"Rewarded videos", ConsoleReports::kRewardedVideo, true},
        {"Welcome grants", ConsoleReports::kWelcomeGrant, true},
        {"Announcement rewards", ConsoleReports::kAnnouncementReward, true},
    };
    // A device source the game reported on no day of the window shows no figures.
    std::set<std::string> reported;
    for (const EconomyDay& day : days) {
        for (const auto& [source, coins] : day.reported) reported.insert(source);
    }
    // Tells "no data" from zero for device sources. If the game reported purchases on one day of
    // the window, the other days show 0; if it reported none in the whole window, each day gives
    // nullopt and is shown as a dash. A ledger source without an entry is a true 0.
    const auto coinsIn = [&](const EconomyDay& day, const Source& source) -> std::optional<double> {
        if (source.device) {
            if (!reported.contains(source.key)) return std::nullopt;
            const auto found = day.reported.find(source.key);
            return found == day.reported.end() ? 0.0 : found->second;
        }
        const auto found = day.credited.find(source.key);
        return found == day.credited.end() ? 0.0 : static_cast<double>(found->second);
    };
    const auto totalIn = [&](const EconomyDay& day) {
        double total = 0;
        // A source without data adds nothing, so the total is the sum of the figures visible in
        // the row, apart from rounding.
        for (const Source& source : kSources) total += coinsIn(day, source).value_or(0);
        return total;
    };

    std::string playRows, coinRows, moneyRows;
    // Walks the days backwards so the tables start with the newest, while the charts below go
    // forwards and run from left to right in time.
    for (auto day = days.rbegin(); day != days.rend(); ++day) {
        const std::string date = Cell(UtcDay(day->day));
        playRows += "<tr>" + date + Cell(HtmlPage::Thousands(day->activePlayers), true) +
                    Cell(HtmlPage::Thousands(day->sessions), true) + Cell(HtmlPage::Thousands(day->rounds), true) +
                    Cell(Whole(day->bets), true) + Cell(Whole(day->wins), true) + "</tr>";
        coinRows += "<tr>" + date;
        // One cell for each source in the order of `kSources`, then the total; `coinHeadings` is
        // built from the same array, so headings and cells stay in step.
        for (const Source& source : kSources) {
            const auto coins = coinsIn(*day, source);
            coinRows += Cell(coins ? Whole(*coins) : "–", true);
        }
        coinRows += Cell("<strong>" + Whole(totalIn(*day)) + "</strong>", true) + "</tr>";
        std::string revenue;
        // Amounts in different currencies can't be added, so each gets a line of its own in the
        // cell; the dollar column beside it holds the single comparable figure.
        for (const auto& [currency, amount] : day->revenue) {
            revenue += (revenue.empty() ? "" : "<br>") + Fixed(amount, 2) + " " + Escape(currency);
        }
        moneyRows += "<tr>" + date + Cell(HtmlPage::Thousands(day->purchases), true) +
                     Cell(HtmlPage::Thousands(day->firstPurchases), true) + Cell(revenue.empty() ? "–" : revenue, true) +
                     Cell(Fixed(day->revenueUSD, 2), true) + Cell(HtmlPage::Thousands(day->adImpressions), true) +
                     Cell(Fixed(day->adRevenue, 4), true) + "</tr>";
    }

    std::vector<std::string> labels;
    // These run parallel to `labels`: index i is the same day in each, so each loop pass must
    // append to all of them.
    std::vector<double> active, sessions, in, bets, purchaseUSD, adUSD;
    for (const EconomyDay& day : days) {
        // Drops the year and its dash, so "2026-12-24" is labelled "12-24".
        labels.push_back(UtcDay(day.day).substr(5));
        active.push_back(static_cast<double>(day.activePlayers));
        sessions.push_back(static_cast<double>(day.sessions));
        in.push_back(totalIn(day));
        bets.push_back(day.bets);
        purchaseUSD.push_back(day.revenueUSD);
        adUSD.push_back(day.adRevenue);
    }

    std::vector<std::string> coinHeadings{"Day"};
    std::string missing;
    for (const Source& source : kSources) {
        coinHeadings.emplace_back(source.heading);
        // Names the sources whose columns hold only dashes, so the reader can tell a silent source
        // from one that gave out no coins.
        if (source.device && !reported.contains(source.key)) {
            missing += std::string(missing.empty() ? "" : ", ") + source.heading;
        }
    }
    coinHeadings.emplace_back("All coins in");
    const std::string sourceGroups =
        "<tr><th></th><th colspan=\"5\">Credited by the server (exact)</th><th colspan=\"5\">Credited on the "
        "device (as the game reported them)</th><th></th></tr>";
    const std::string body =
        "<p class=\"note\">The last 30 UTC days, newest first. Sessions are the game's sign-ins (one per launch), "
        "counted by the server. Coins the server credits itself are exact, from its ledger; the coins the game "
        "credits on the device, bets, round wins, purchases and ads are what the game reported in its analytics "
        "events. Purchase revenue is in the store's currency; its US dollars are the game's own conversion.</p>" +
        (missing.empty() ? std::string()
                         : "<p class=\"note\">Not reported by the game in these 30 days: " + Escape(missing) + ".</p>") +
        "<h2>Active players and sessions</h2>" +
        SvgChart::Bars("Active players and sessions per day", labels,
                       {{"Active players", active}, {"Sessions", sessions}}) +
        "<h2>Coins in and coins bet</h2>" +
        SvgChart::Bars("Coins in and coins bet per day", labels, {{"Coins in", in}, {"Coins bet", bets}}) +
        "<h2>Revenue (US dollars)</h2>" +
        SvgChart::Bars("Revenue per day in US dollars", labels, {{"Purchases", purchaseUSD}, {"Ads", adUSD}}) +
        "<h2>Players and play</h2>" +
        Table({"Day", "Active players", "Sessions", "Rounds", "Coins bet (out)", "Round wins"}, playRows, "") +
        "<h2>Coins in by source</h2>" + Table(coinHeadings, coinRows, "", sourceGroups) +
        "<h2>Purchases and ads</h2>" +
        Table({"Day", "Purchases", "First purchases", "Purchase revenue", "Purchase USD", "Ad impressions", "Ad USD"},
              moneyRows, "");
    return Page(200, "Economy", &session, body);
}

RouteReply AdminConsole::Jackpot(const AdminSession& session) const {
    // Taken once, so the amount, the epic window and the open or closed state below all describe
    // the same second.
    const int64_t now = service_.Now();
    const JackpotAward jackpot = service_.CurrentJackpot();
    Json claims;
    service_.ReadStorage([&](Database& db) { claims = ConsoleReports(db).JackpotClaims(500); });
    const int64_t epicStart = jackpot.EpicStartTime(now);
    std::string rows;
    for (const auto& claim : claims) {
        rows += "<tr>" + Cell(UtcTime(claim["claimedAt"])) + Cell(PlayerLink(claim["playerId"])) +
                Cell(HtmlPage::Thousands(claim["amount"]), true) +
                Cell(HtmlPage::Thousands(claim["denomination"]), true) + Cell(Escape(ModeName(claim["gameMode"]))) +
                "</tr>";
    }
    const std::string body =
        "<p>Running amount now: <strong>" +
        HtmlPage::Thousands(jackpot.Amount(now, StaticDefines::minJackpotCoinAmount, 0)) +
        "</strong> coins (at denomination 100; from 200 the royal flush's win is added). Last claim " +
        UtcTime(jackpot.lastClaimTime) + " UTC.</p><p>Epic window this week: " + UtcTime(epicStart) + " to " +
        UtcTime(epicStart + jackpot.epicDuration) + " UTC — " +
        (jackpot.IsEpic(now) ? "<span class=\"ok\">open now</span>" : "closed now") +
        ".</p>"
        "<h2>Every claim (newest first, at most 500)</h2><p class=\"note\">The claims table holds no verification "
        "mark: each row is a claim the server accepted and paid.</p>" +
        Table({"When (UTC)", "Player", "Amount", "Denomination", "Variant"}, rows, "No jackpot was claimed yet.");
    return Page(200, "Jackpot", &session, body);
}

RouteReply AdminConsole::Play(const AdminSession& session) {
    // The first visit to this page obtains the shared return figures and later visits reuse them;
    // call_once lets simultaneous first visits do this a single time. `returns_` is used below
    // without a null check, so this line must stay ahead of the loop.
    std::call_once(returnsStarted_, [this] { returns_ = VariantReturns::Shared(service_.PayTables(), {}); });
    std::vector<VariantPlay> play;
    // Starts at this second 30 days ago, not at midnight, so the figures need not add up to those
    // of the Economy page.
    const int64_t since = service_.Now() - kEconomyDays * ConsoleReports::kDaySeconds;
    service_.ReadStorage([&](Database& db) { play = ConsoleReports(db).Play(since); });
    std::string rows;
    // Goes through the server's modes and not the reported rows, so a variant nobody played still
    // gets a row, with a dash for its observed return.
    for (int32_t mode = 0; mode < GameModeCount; ++mode) {
        const std::string name = EnumExtensions::GetDescription(static_cast<GameMode>(mode));
        VariantPlay seen{name};
        for (const auto& variant : play) {
            // The join is by the mode's description text, so a variant reported under any other
            // spelling does not land here but in the list of unknown variants below.
            if (variant.gameModeName == name) seen = variant;
        }
        // Empty when there is no figure for the mode; Ready then decides whether the cell says
        // that it has no paytable or that the computation is still running.
        const auto perfect = returns_->Return(static_cast<GameMode>(mode));
        std::string observed = "–";
        // Guards the division; without bets there is no rate to show.
        if (seen.bets > 0) {
            const double rate = seen.wins / seen.bets;
            // Marks a rate more than five percentage points above perfect play, from 1000 rounds
            // on, as short runs swing widely by luck. With perfect play at 0.99 the limit is 1.04:
            // 10500 won on 10000 bet is a rate of 1.05 and is marked at 1000 rounds but not at
            // 999. Without a perfect-play figure nothing is marked.
            const bool suspicious = perfect && seen.rounds >= 1000 && rate > *perfect + 0.05;
            observed = std::string(suspicious ? "<span class=\"warn\">" : "<span>") +
                       Escape(VariantReturns::Format(rate)) + "</span>";
        }
        rows += "<tr>" + Cell(Escape(name)) + Cell(HtmlPage::Thousands(seen.rounds), true) +
                Cell(Whole(seen.bets), true) + Cell(Whole(seen.wins), true) + Cell(observed, true) +
                Cell(perfect ? Escape(VariantReturns::Format(*perfect))
                             : std::string(returns_->Ready() ? "no paytable" : "computing…"),
                     true) +
                "</tr>";
    }
    // The reverse of the loop above: reported names that match no mode would otherwise vanish from
    // the page.
    std::string unknown;
    for (const auto& variant : play) {
        bool known = false;
        for (int32_t mode = 0; mode < GameModeCount; ++mode) {
            known = known || variant.gameModeName == EnumExtensions::GetDescription(static_cast<GameMode>(mode));
        }
        if (!known)
            unknown +=
                "<tr>" + Cell(Escape(variant.gameModeName)) + Cell(HtmlPage::Thousands(variant.rounds), true) + "</tr>";
    }
    const std::string body =
        "<p class=\"note\">Completed rounds of the last 30 days as the game reported them (every bet level), "
        "their observed return (round wins per coin bet, before double-ups) beside the return of perfect play at "
        "the maximum bet from the server's paytables. A variant far above its perfect-play return over many "
        "rounds (marked) points at a broken paytable or a cheat.</p>" +
        Table({"Variant", "Rounds", "Coins bet", "Round wins", "Observed return", "Perfect play"}, rows, "") +
        (unknown.empty() ? std::string()
                         : "<h2>Rounds of variants this server does not know</h2>" +
                               Table({"Reported variant", "Rounds"}, unknown, ""));
    return Page(200, "Play", &session, body);
}

RouteReply AdminConsole::Audit(const AdminSession& session) const {
    Json audit;
    // The empty player id asks List for the records of all players.
    service_.ReadStorage([&](Database& db) { audit = AdminAudit::List(db, "", 200); });
    std::string rows;
    for (const auto& record : audit) {
        rows += "<tr>" + Cell(UtcTime(record["at"])) + Cell(Escape(record["action"].get<std::string>())) +
                Cell(PlayerLink(record["playerId"])) + Cell(Escape(record["detail"].get<std::string>())) +
                Cell(Escape(record["address"].get<std::string>())) + "</tr>";
    }
    return Page(200, "Audit", &session,
                "<p class=\"note\">Every console action, newest first (at most 200).</p>" +
                    Table({"When (UTC)", "Action", "Player", "Detail", "Address"}, rows, "No console actions yet."));
}

RouteReply AdminConsole::Action(const RouteRequest& request, const AdminSession& session, const Form& form,
                                bool grant) {
    // Runs for both posts of an action. The player and the amount are checked again on the second
    // one, because its hidden fields come from the browser like any other input.
    const std::string playerId = form["id"];
    if (!service_.PlayerExists(playerId)) {
        return Message(404, "Unknown player", "No player \"" + playerId + "\" exists on this server.", &session);
    }
    const std::string coinsText = form["coins"];
    uint64_t coins = 0;
    if (grant) {
        // Nineteen digits at most keep std::stoull from throwing: the largest such number,
        // 9999999999999999999, still fits in 64 unsigned bits. The test below then refuses what
        // exceeds a signed 64-bit integer, along with 0, which also stands for text that is not a
        // number.
        const bool digits = !coinsText.empty() && coinsText.size() <= 19 &&
                            coinsText.find_first_not_of("0123456789") == std::string::npos;
        coins = digits ? std::stoull(coinsText) : 0;
        if (coins == 0 || coins > static_cast<uint64_t>(INT64_MAX)) {
            return Message(400, "Not granted", "Support coins must be a whole number from 1 to 9223372036854775807.",
                           &session);
        }
    }
    const std::string what =
        grant ? "grant " + HtmlPage::Thousands(coins) + " support coins to" : "revoke the sessions of";
    const std::string actionId = form["action"];
    // The first post ends here with a page that repeats the request. Its new random id belongs to
    // this one confirmation, so sending that page twice presents the same id twice, while opening
    // a new confirmation allows the same grant again.
    if (form["confirm"] != "yes") {
        const std::string fields = Hidden("id", playerId) + Hidden("csrf", session.csrf) + Hidden("confirm", "yes") +
                                   Hidden("action", Crypto::RandomHex(16)) +
                                   (grant ? Hidden("coins", std::to_string(coins)) : std::string());
        return Page(200, "Confirm", &session,
                    "<p>Really " + Escape(what) + " player " + PlayerLink(playerId) +
                        "?</p><form method=\"post\" action=\"" + (grant ? "/admin/grant" : "/admin/revoke") + "\">" +
                        fields + "<button" + (grant ? "" : " class=\"danger\"") + " type=\"submit\">Yes, " +
                        Escape(what) + " this player</button></form><p><a href=\"/admin/player?id=" + Escape(playerId) +
                        "\">Cancel</a></p>");
    }
    // The id must have the form of the 32 hex digits issued with the confirmation page, so an
    // absent or shortened one never reaches the audit table.
    if (!IsHex(actionId, 32)) return Message(400, "Bad form", "Open the action's confirmation again.", &session);
    const std::string address(request.address);
    const int64_t now = service_.Now();
    try {
        if (grant) {
            // The record is written from inside the grant's own storage work, so a repeated id
            // throws there and the coins are not granted a second time.
            const uint64_t pending = service_.GrantSupport(playerId, coins, [&](Database& db) {
                AdminAudit::Record(db, actionId, now, "support-grant", playerId, std::to_string(coins) + " coins",
                                   address);
            });
            return Page(200, "Granted", &session,
                        "<p class=\"ok\">" + HtmlPage::Thousands(coins) + " support coins granted; " +
                            HtmlPage::Thousands(pending) + " wait for the player " + PlayerLink(playerId) +
                            " to claim.</p>");
        }
        // The record goes first: a repeated form throws here, before RevokeSessions is reached,
        // and so can't end sessions the player has opened since.
        service_.WriteStorage([&](Database& db) {
            AdminAudit::Record(db, actionId, now, "revoke", playerId, "sessions ended", address);
        });
        service_.RevokeSessions(playerId);
        return Page(200, "Revoked", &session,
                    "<p class=\"ok\">The sessions of " + PlayerLink(playerId) + " are ended.</p>");
    } catch (const ServiceError& error) {
        // A repeated confirmation is told apart from real failures, so an operator who clicked
        // twice learns that the action was already done. Other errors keep their own status and
        // text.
        if (error.Kind() == ErrorKind::Conflict) {
            return Message(409, "Already done", "This confirmation was sent before; nothing more was done.", &session);
        }
        return Message(ErrorKindStatus(error.Kind()), "Not done", error.what(), &session);
    }
}

}  // namespace orv::server
