/*
 * Builds the console's reports from the players, analytics events, sign-ins, coin ledger and
 * jackpot claims. Queries that read JSON parameters or match names differ by dialect, so small
 * helpers produce SQL fragments and Sql keeps the finished text. Economy first lays out one empty
 * record per day, then runs five grouped queries that each fill in their own fields. The other
 * reports each run one query and turn its rows into JSON or structs.
 */
#include "server/ConsoleReports.h"

#include <string>

namespace orv::server {

using platform::Json;

namespace {

bool Postgres(const Database& db) { return db.Kind() == Database::Dialect::Postgres; }

// The SQL of a number parameter `key` of an event's params (NULL when it is not a number).
std::string NumberParam(bool postgres, const std::string& key) {
    // The type check comes before the cast, so a text value such as "75" gives NULL, which SUM
    // skips, instead of a conversion error. The key is pasted into the SQL unescaped, so pass only
    // fixed names.
    if (postgres) {
        return "(CASE WHEN jsonb_typeof(params::jsonb -> '" + key + "') = 'number' THEN (params::jsonb ->> '" + key +
               "')::double precision END)";
    }
    return "(CASE WHEN json_type(params, '$." + key + "') IN ('integer', 'real') THEN json_extract(params, '$." + key +
           "') END)";
}

std::string TextParam(bool postgres, const std::string& key) {
    if (postgres) return "(params::jsonb ->> '" + key + "')";
    return "(CASE WHEN json_type(params, '$." + key + "') = 'text' THEN json_extract(params, '$." + key + "') END)";
}

// A SUM over no numeric values is NULL and reads as 0. Other values are parsed from their text,
// such as "40.5".
double Real(const Statement& row, int column) { return row.IsNull(column) ? 0.0 : std::stod(row.Text(column)); }
int64_t Whole(const Statement& row, int column) { return row.IsNull(column) ? 0 : row.Int(column); }

// The SQL text of `build(postgres)`, made once per dialect (the connections cache statements
// by their text).
template <typename Build>
const char* Sql(const Database& db, Build build) {
    // Each lambda has its own type, so each call site gets its own pair of static strings. The
    // text is built only on the first call, so a build function must not depend on anything that
    // changes between calls. The returned pointer stays valid because the strings are static.
    static const std::string sqlite = build(false);
    static const std::string postgres = build(true);
    return Postgres(db) ? postgres.c_str() : sqlite.c_str();
}

}  // namespace

Json ConsoleReports::SearchPlayers(const std::string& query, int64_t limit) const {
    // LIKE patterns with the query's own wildcards taken literally.
    std::string literal;
    // For example, 100% becomes 100\%, which the ESCAPE clause reads as a plain percent sign.
    for (char c : query) {
        if (c == '%' || c == '_' || c == '\\') literal += '\\';
        literal += c;
    }
    // An empty ?1 makes the condition true for each player. The left join keeps players without a
    // display name. PostgreSQL needs ILIKE for a match that ignores case, while SQLite's LIKE
    // already ignores it for ASCII letters.
    auto rows = db_.Prepare(Sql(db_, [](bool postgres) {
        return std::string(
                   "SELECT p.id, p.created_at, n.value FROM players p LEFT JOIN player_items n ON "
                   "n.player_id = p.id AND n.key = 'DisplayName' WHERE ?1 = '' OR p.id LIKE ?2 ESCAPE '\\' OR ") +
               (postgres ? "n.value ILIKE ?3 ESCAPE '\\'" : "n.value LIKE ?3 ESCAPE '\\'") +
               " ORDER BY p.created_at DESC, p.id LIMIT ?4";
    }));
    // The id pattern is open only at its end, for a prefix match; the name pattern is open at both
    // ends.
    rows.Bind(1, query).Bind(2, literal + "%").Bind(3, "%" + literal + "%").Bind(4, limit);
    Json players = Json::array();
    while (rows.Step()) {
        std::string name;
        if (!rows.IsNull(2)) {
            // Item values are stored as JSON text. With exceptions turned off, malformed text
            // gives a discarded value that is no string, so the name stays empty and the player is
            // still listed.
            auto value = Json::parse(rows.Text(2), nullptr, false);
            if (value.is_string()) name = value.get<std::string>();
        }
        players.push_back({{"playerId", rows.Text(0)}, {"createdAt", rows.Int(1)}, {"displayName", name}});
    }
    return players;
}

std::vector<EconomyDay> ConsoleReports::Economy(int64_t firstDay, int64_t lastDay) const {
    std::vector<EconomyDay> days;
    // Days without any rows keep their zeros. A first day after the last gives an empty list.
    for (int64_t day = firstDay; day <= lastDay; ++day) {
        days.emplace_back();
        days.back().day = day;
    }
    // Maps a day number to its record by offset: with firstDay 100, day 102 is index 2. Days
    // outside the range give null, which guards the index.
    const auto at = [&](int64_t day) -> EconomyDay* {
        return day < firstDay || day > lastDay ? nullptr : &days[static_cast<size_t>(day - firstDay)];
    };
    const int64_t from = firstDay * kDaySeconds;
    // The end is exclusive, at the start of the day after the last: day 1 alone covers seconds
    // 86400 up to but not including 172800.
    const int64_t to = (lastDay + 1) * kDaySeconds;

    auto events = db_.Prepare(Sql(db_, [](bool postgres) {
        // Integer division turns seconds into a day number, so 172799 falls on day 1. All three
        // sums are computed for each event name, and the branches below read only those that
        // belong to theirs.
        return "SELECT received_at / 86400, name, COUNT(*), SUM(" + NumberParam(postgres, "gameRoundTotalBet") +
               "), SUM(" + NumberParam(postgres, "gameRoundCoinsWon") + "), SUM(" +
               NumberParam(postgres, "revenueUSD") +
               ") FROM analytics_events WHERE received_at >= ?1 AND received_at < ?2 AND name IN "
               "('gameRoundStarted', 'gameRoundCompleted', 'add_to_cart', 'iapFirstConversion', 'ad_view') "
               "GROUP BY 1, 2";
    }));
    events.Bind(1, from).Bind(2, to);
    while (events.Step()) {
        EconomyDay* day = at(events.Int(0));
        if (day == nullptr) continue;
        const std::string name = events.Text(1);
        const int64_t count = events.Int(2);
        if (name == "gameRoundStarted") {
            day->rounds = count;
            day->bets = Real(events, 3);
        } else if (name == "gameRoundCompleted") {
            day->wins = Real(events, 4);
        } else if (name == "add_to_cart") {
            day->purchases = count;
        } else if (name == "iapFirstConversion") {
            day->firstPurchases = count;
        } else {
            // Only ad_view is left here, because the query admits just five names. A name added to
            // the query needs its own branch above this one.
            day->adImpressions = count;
            day->adRevenue = Real(events, 5);
        }
    }

    // The device's own credits, by source and (for purchases) currency.
    auto reported = db_.Prepare(Sql(db_, [](bool postgres) {
        return "SELECT received_at / 86400, " + TextParam(postgres, "source") + ", " + TextParam(postgres, "currency") +
               ", SUM(" + NumberParam(postgres, "coins") + "), SUM(" + NumberParam(postgres, "price") + "), SUM(" +
               NumberParam(postgres, "revenueUSD") +
               ") FROM analytics_events WHERE name = 'coins_credited' AND received_at >= ?1 AND received_at < ?2 "
               "GROUP BY 1, 2, 3";
    }));
    reported.Bind(1, from).Bind(2, to);
    while (reported.Step()) {
        EconomyDay* day = at(reported.Int(0));
        if (day == nullptr || reported.IsNull(1)) continue;
        const std::string source = reported.Text(1);
        // Adds instead of assigning, because the rows are also grouped by currency: purchases of
        // 12000 coins in EUR and 6000 in USD arrive as two rows and make 18000.
        day->reported[source] += Real(reported, 3);
        if (source == kPurchase) {
            // Purchases without a currency are gathered under "?", so their price is not lost from
            // the report.
            day->revenue[reported.IsNull(2) ? std::string("?") : reported.Text(2)] += Real(reported, 4);
            day->revenueUSD += Real(reported, 5);
        }
    }

    auto sessions =
        db_.Prepare("SELECT day, SUM(times) FROM sign_ins WHERE day >= ?1 AND day <= ?2 GROUP BY day");
    // This table stores day numbers, so it takes the inclusive days and not the bounds in seconds.
    sessions.Bind(1, firstDay).Bind(2, lastDay);
    while (sessions.Step()) {
        if (EconomyDay* day = at(sessions.Int(0))) day->sessions = Whole(sessions, 1);
    }

    auto credits = db_.Prepare(
        "SELECT credited_at / 86400, source, SUM(coins) FROM coin_ledger WHERE credited_at >= ?1 AND "
        "credited_at < ?2 GROUP BY 1, 2");
    credits.Bind(1, from).Bind(2, to);
    while (credits.Step()) {
        // Plain assignment is enough, as the grouping yields one row per day and source.
        if (EconomyDay* day = at(credits.Int(0))) day->credited[credits.Text(1)] = Whole(credits, 2);
    }

    // UNION merges the three sources and drops repeated pairs of day and player, so someone who
    // signed in and also sent events that day counts once.
    auto active = db_.Prepare(
        "SELECT day, COUNT(DISTINCT player_id) FROM (SELECT received_at / 86400 AS day, player_id FROM "
        "analytics_events WHERE received_at >= ?1 AND received_at < ?2 UNION SELECT credited_at / 86400 AS day, "
        "player_id FROM coin_ledger WHERE credited_at >= ?1 AND credited_at < ?2 UNION SELECT day, player_id FROM "
        "sign_ins WHERE day >= ?3 AND day <= ?4) AS active GROUP BY day");
    active.Bind(1, from).Bind(2, to).Bind(3, firstDay).Bind(4, lastDay);
    while (active.Step()) {
        if (EconomyDay* day = at(active.Int(0))) day->activePlayers = active.Int(1);
    }
    return days;
}

std::vector<VariantPlay> ConsoleReports::Play(int64_t since) const {
    auto rows = db_.Prepare(Sql(db_, [](bool postgres) {
        return "SELECT " + TextParam(postgres, "gameModeName") + ", COUNT(*), SUM(" +
               NumberParam(postgres, "gameRoundTotalBet") + "), SUM(" + NumberParam(postgres, "gameRoundCoinsWon") +
               ") FROM analytics_events WHERE name = 'gameRoundCompleted' AND received_at >= ?1 GROUP BY 1 "
               "ORDER BY 1";
    }));
    rows.Bind(1, since);
    std::vector<VariantPlay> play;
    while (rows.Step()) {
        // Rounds without a mode name share one group, returned with an empty name.
        play.push_back({rows.IsNull(0) ? std::string() : rows.Text(0), rows.Int(1), Real(rows, 2), Real(rows, 3)});
    }
    return play;
}

Json ConsoleReports::Credits(const std::string& playerId, int64_t limit) const {
    // The id settles the order of credits made within the same second, the later row first.
    auto rows = db_.Prepare(
        "SELECT credited_at, source, coins FROM coin_ledger WHERE player_id = ?1 ORDER BY credited_at DESC, id DESC "
        "LIMIT ?2");
    rows.Bind(1, playerId).Bind(2, limit);
    Json credits = Json::array();
    while (rows.Step()) credits.push_back({{"at", rows.Int(0)}, {"source", rows.Text(1)}, {"coins", rows.Int(2)}});
    return credits;
}

Json ConsoleReports::JackpotClaims(int64_t limit) const {
    auto rows = db_.Prepare(
        "SELECT player_id, claimed_at, amount, denomination, game_mode FROM jackpot_claims "
        "ORDER BY claimed_at DESC, id DESC LIMIT ?1");
    rows.Bind(1, limit);
    Json claims = Json::array();
    while (rows.Step()) {
        claims.push_back({{"playerId", rows.Text(0)},
                          {"claimedAt", rows.Int(1)},
                          {"amount", rows.Int(2)},
                          {"denomination", rows.Int(3)},
                          {"gameMode", rows.Int(4)}});
    }
    return claims;
}

}  // namespace orv::server
