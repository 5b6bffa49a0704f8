#pragma once
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "server/AdminSessions.h"
#include "server/FailureBackoff.h"
#include "server/HttpRouter.h"

namespace orv {
class VariantReturns;
}

namespace orv::server {

class GameService;

// The operator's web console under /admin/: server-rendered HTML pages (players, economy,
// jackpot, play, audit) and two actions (support grant, revocation), each confirmed on a page
// of its own and audited. On only while an admin token is set. Logging in with the token sets
// a session cookie (HttpOnly, SameSite=Strict, Path=/admin, Secure behind an https proxy);
// failed log-ins share the admin API's back-off per address. Every POST must come from the
// console's own page (Origin, else Referer) and every form but the log-in carries the
// session's CSRF token. Thread-safe.
class AdminConsole {
public:
    static constexpr const char* kCookie = "orv_admin";

    AdminConsole(GameService& service, FailureBackoff& adminFailures);
    ~AdminConsole();
    AdminConsole(const AdminConsole&) = delete;
    AdminConsole& operator=(const AdminConsole&) = delete;

    // A request whose decoded path is "/admin" or below it; `query` still encoded.
    RouteReply Handle(const RouteRequest& request, const std::string& path, std::string_view query);

private:
    struct Form;
    RouteReply LogIn(const RouteRequest& request, const Form& form);
    RouteReply Players(const AdminSession& session, std::string_view query) const;
    RouteReply Player(const AdminSession& session, const std::string& playerId) const;
    RouteReply Economy(const AdminSession& session) const;
    RouteReply Jackpot(const AdminSession& session) const;
    RouteReply Play(const AdminSession& session);
    RouteReply Audit(const AdminSession& session) const;
    // An action's first step (its confirmation page) or, with "confirm", the action itself.
    RouteReply Action(const RouteRequest& request, const AdminSession& session, const Form& form, bool grant);
    std::optional<AdminSession> SessionOf(const RouteRequest& request) const;

    GameService& service_;
    FailureBackoff& adminFailures_;
    std::once_flag returnsStarted_;
    std::shared_ptr<const VariantReturns> returns_;
};

}  // namespace orv::server
