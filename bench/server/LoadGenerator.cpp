// Load generator for a real orvanta-cloud process on loopback: polling players on keep-alive
// connections, slow-header connections beside them, the closed-loop maximum, jackpot claims,
// and the hostile requests, with the server's peak memory. Event-driven (Asio coroutines),
// so thousands of connections need no thousands of threads. Every run is bounded in count
// and time. The defaults are short; see --help for the long runs.
#include <sys/resource.h>

#include <utility>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/connect.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "JackpotClaimRequest.h"
#include "platform/files/Assets.h"
#include "platform/log/Log.h"
#include "server/GameService.h"
#include "testing/ChildProcess.h"
#include "testing/PostgresCluster.h"
#include "testing/TempDir.h"

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using asio::awaitable;
using asio::use_awaitable;
using asio::ip::tcp;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
using orv::platform::Json;
using namespace orv::bench;

constexpr const char* kUsage = R"(usage: bench_server_load [OPTIONS]
  --scenario NAME   poll, slow, closed, claims, readers, flood, attacks or all (default all)
  --clients N       polling players (default 200)
  --interval S      seconds between one player's polls (default 15)
  --duration S      seconds of polling, and of each slow-header phase (default 10)
  --slow N          slow-header connections (default 200)
  --seconds S       seconds of each closed-loop and claim run, closed and paced (default 3)
  --threads N       client threads (default 4)
  --readers N       slow-reader connections of "readers" (default 1000)
  --flooders N      header-flood connections of "flood" (default 1100)
  --server PATH     the orvanta-cloud to load (default the one built beside this program),
                    e.g. an older build to measure it in the same conditions
The issue's long runs: --scenario poll --clients 10000 --duration 90, and
--scenario slow --slow 1000 --duration 30.
)";

struct Options {
    std::string scenario = "all";
    int clients = 200;
    int interval = 15;
    int duration = 10;
    int slow = 200;
    int seconds = 3;
    int threads = 4;
    int readers = 1000;
    int flooders = 1100;
    std::string server = ORV_CLOUD_EXECUTABLE;
};

// The orvanta-cloud that every scenario starts (--server).
std::string gServerProgram = ORV_CLOUD_EXECUTABLE;

// Request latencies in microseconds, and failures.
struct Stats {
    // Guards latencies and statuses while clients merge. The reading methods below take no lock,
    // so call them once RunClients has returned.
    std::mutex mutex;
    std::vector<uint32_t> latencies;
    std::map<int, int> statuses;  // 0: no answer
    // Atomic because Client raises it from several threads during the run. Once does not touch it.
    std::atomic<uint64_t> requests{0};

    // Clients collect results in their own containers and call this once when they finish, which
    // keeps the lock out of the timed requests.
    void Merge(const std::vector<uint32_t>& mine, const std::map<int, int>& statuses_) {
        std::lock_guard lock(mutex);
        latencies.insert(latencies.end(), mine.begin(), mine.end());
        for (auto [status, count] : statuses_) statuses[status] += count;
    }
    // Sorts the samples in place and returns milliseconds. The index is p times the count, held to
    // the last element: with 200 samples, 0.50 reads index 100, and 1.0 gives 200, which becomes
    // 199, the maximum. Without samples the result is 0.
    double Percentile(double p) {
        if (latencies.empty()) return 0;
        std::sort(latencies.begin(), latencies.end());
        return latencies[std::min(latencies.size() - 1, static_cast<size_t>(p * static_cast<double>(latencies.size())))] /
               1000.0;
    }
    // Any status other than 200 counts as an error, including 0 for no answer and other success
    // codes.
    int Errors() const {
        int errors = 0;
        for (auto [status, count] : statuses) {
            if (status != 200) errors += count;
        }
        return errors;
    }
    // Each entry starts with a space and follows the map's order, so 2 missing answers and 48
    // successes read " nonex2 200x48".
    std::string StatusText() const {
        std::ostringstream text;
        for (auto [status, count] : statuses) text << " " << (status == 0 ? "none" : std::to_string(status)) << "x" << count;
        return text.str();
    }
};

// An orvanta-cloud process over a fresh database (SQLite, or a PostgreSQL URL) with
// signed-in, initialised players.
class Server {
public:
    Server(int players, const Json& settings, const std::string& postgres = "") {
        orv::platform::Log::SetStderrEnabled(false);
        const auto remoteConfig = std::string(ORV_ASSETS_DIR) + "/remote-config.json";
        {
            orv::server::GameServiceOptions options;
            options.database = dir_.Path() / "load.db";
            options.postgres = postgres;
            options.remoteConfig = *orv::platform::ParseJson(*orv::platform::ReadFileText(remoteConfig));
            orv::server::GameService service(std::move(options));
            for (int i = 0; i < players; ++i) {
                auto signedIn = service.SignInAnonymous();
                service.CallFunction(signedIn.playerId, "OrvCCMBackend", "InitUser", Json::object());
                tokens.push_back(signedIn.token);
                playerIds.push_back(signedIn.playerId);
            }
        }
        std::ofstream(dir_.Path() / "settings.json") << settings.dump();
        // The access log goes to a file: its lines are counted, not shown.
        const int saved = ::dup(STDERR_FILENO);
        const int log = ::open((dir_.Path() / "access.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(log, STDERR_FILENO);
        std::vector<std::string> args{gServerProgram, "serve", "--port", "0", "--settings",
                                      (dir_.Path() / "settings.json").string(), "--remote-config", remoteConfig};
        if (postgres.empty()) {
            args.insert(args.end(), {"--db", (dir_.Path() / "load.db").string()});
        } else {
            args.insert(args.end(), {"--postgres", postgres});
        }
        process_ = std::make_unique<orv::testing::ChildProcess>(std::move(args));
        ::dup2(saved, STDERR_FILENO);
        ::close(saved);
        ::close(log);
        const std::string line = process_->ReadLine();
        const auto colon = line.rfind(':');
        if (line.rfind("listening on ", 0) != 0 || colon == std::string::npos) {
            throw std::runtime_error("orvanta-cloud did not start: " + line);
        }
        endpoint = tcp::endpoint(asio::ip::make_address("127.0.0.1"), static_cast<uint16_t>(std::stoi(line.substr(colon + 1))));
    }

    // "VmHWM" (peak) or "VmRSS" of the server process, in MiB.
    double MemoryMiB(const std::string& field) const {
        // Reads Linux's per-process status file, where these fields are given in kB: 20480 kB
        // comes back as 20.0.
        std::ifstream status("/proc/" + std::to_string(process_->Pid()) + "/status");
        std::string line;
        while (std::getline(status, line)) {
            // The added colon makes the whole field name match. The number parser skips the
            // padding before the value and stops at the unit.
            if (line.rfind(field + ":", 0) == 0) return std::stod(line.substr(field.size() + 1)) / 1024.0;
        }
        // Reached when the file cannot be opened or has no such field, for example once the
        // process is gone.
        return -1;
    }
    bool Alive() const { return ::kill(process_->Pid(), 0) == 0; }
    size_t AccessLogLines() const {
        std::ifstream log(dir_.Path() / "access.log");
        // Counts newline characters, so a line still being written is left out.
        return static_cast<size_t>(std::count(std::istreambuf_iterator<char>(log), {}, '\n'));
    }

    std::vector<std::string> tokens;
    std::vector<std::string> playerIds;
    tcp::endpoint endpoint;

private:
    // Declared before process_ and therefore destroyed after it, so the database and log directory
    // outlasts the process object.
    orv::testing::TempDir dir_;
    std::unique_ptr<orv::testing::ChildProcess> process_;
};

// Builds the complete request text. An empty token still sends the Authorization header, with
// nothing after "Bearer", whereas WithBody leaves the header out.
std::string Get(const std::string& target, const std::string& token) {
    return "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + token + "\r\n\r\n";
}

// Each header in extraHeaders must end with its own CRLF, since the text is pasted between two
// other headers. The length is taken from the body's byte count.
std::string WithBody(const std::string& method, const std::string& target, const std::string& token,
                     const std::string& body, const std::string& extraHeaders = "") {
    return method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" +
           (token.empty() ? "" : "Authorization: Bearer " + token + "\r\n") + extraHeaders +
           "Content-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// Runs `spawn(io)` with `threads` threads until every coroutine has finished.
template <class Spawn>
void RunClients(int threads, Spawn spawn) {
    asio::io_context io;
    // The coroutines must be queued before any thread calls run(), because run() returns as soon
    // as no work is left.
    spawn(io);
    std::vector<std::thread> workers;
    // Counting starts at 1 because the calling thread is one of the clients' threads; with one
    // thread no worker is created.
    for (int i = 1; i < threads; ++i) workers.emplace_back([&io] { io.run(); });
    io.run();
    // The workers use io by reference, so they have to end before it goes out of scope.
    for (auto& worker : workers) worker.join();
}

// One request and its answer on an open stream; the status, 0 when none came.
awaitable<int> Exchange(beast::tcp_stream& stream, beast::flat_buffer& buffer, const std::string& request) {
    // One 30-second limit covers both the write and the read. A timeout or connection error leaves
    // this function as an exception, and Client records it as status 0.
    stream.expires_after(30s);
    co_await asio::async_write(stream, asio::buffer(request), use_awaitable);
    http::response_parser<http::string_body> parser;
    // Raises the parser's own body limit, so that a large answer is not taken for a failed one.
    parser.body_limit(64 * 1024 * 1024);
    // A read may take in bytes beyond the current answer. The buffer belongs to the caller so that
    // they are still there for the next exchange on the connection.
    co_await http::async_read(stream, buffer, parser, use_awaitable);
    co_return static_cast<int>(parser.get().result_int());
}

// A keep-alive connection, without Nagle's delay.
awaitable<beast::tcp_stream> Connect(tcp::endpoint endpoint) {
    beast::tcp_stream stream(co_await asio::this_coro::executor);
    stream.expires_after(30s);
    co_await stream.async_connect(endpoint, use_awaitable);
    stream.socket().set_option(tcp::no_delay(true));
    co_return stream;
}

// An answer's status and its latency since `from`, in a client's own lists.
void Record(int status, Clock::time_point from, std::vector<uint32_t>& latencies, std::map<int, int>& statuses,
            Stats& stats) {
    latencies.push_back(
        static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - from).count()));
    ++statuses[status];
    ++stats.requests;
}

// Requests in turn on one keep-alive connection: every `interval` (0: back to back) from
// `first` until `end`.
awaitable<void> Client(tcp::endpoint endpoint, std::vector<std::string> requests, Clock::time_point first,
                       Clock::duration interval, Clock::time_point end, Stats& stats) {
    auto executor = co_await asio::this_coro::executor;
    asio::steady_timer timer(executor);
    std::vector<uint32_t> latencies;
    std::map<int, int> statuses;
    timer.expires_at(first);
    co_await timer.async_wait(use_awaitable);
    try {
        beast::tcp_stream stream = co_await Connect(endpoint);
        beast::flat_buffer buffer;
        for (auto next = first; Clock::now() < end; next += interval) {
            if (interval.count() > 0) {
                timer.expires_at(next);
                co_await timer.async_wait(use_awaitable);
            }
            for (const auto& request : requests) {
                if (Clock::now() >= end) break;
                const auto start = Clock::now();
                Record(co_await Exchange(stream, buffer, request), start, latencies, statuses, stats);
            }
        }
    } catch (const std::exception&) {
        ++statuses[0];
    }
    stats.Merge(latencies, statuses);
}

// Sends a request line and then a header line every three seconds, reconnecting when the
// server closes, until `end`.
awaitable<void> SlowHeaders(tcp::endpoint endpoint, Clock::time_point end, std::atomic<int>& connects) {
    // The blank line that ends a header block is never sent, so the server keeps waiting for the
    // rest of the request.
    auto executor = co_await asio::this_coro::executor;
    asio::steady_timer timer(executor);
    while (Clock::now() < end) {
        try {
            // Declared inside the try block, so the old connection is closed before the pause and
            // the next attempt.
            tcp::socket socket(executor);
            co_await socket.async_connect(endpoint, use_awaitable);
            // Counts successful connects including repeated ones, so the total can exceed the
            // number of coroutines.
            ++connects;
            co_await asio::async_write(socket, asio::buffer(std::string("GET /healthz HTTP/1.1\r\n")), use_awaitable);
            for (int line = 0; Clock::now() < end; ++line) {
                timer.expires_after(3s);
                co_await timer.async_wait(use_awaitable);
                // A close by the server shows up here as a failed write. The temporary string
                // lives until the whole co_await expression is done, so the buffer stays valid
                // while the write is suspended.
                co_await asio::async_write(socket, asio::buffer("X-Slow-" + std::to_string(line) + ": 1\r\n"),
                                           use_awaitable);
            }
        } catch (const std::exception&) {
        }
        // The pause also follows a refused connect, which keeps this loop from spinning.
        timer.expires_after(100ms);  // closed by the server: connect again
        co_await timer.async_wait(use_awaitable);
    }
}

// One request on a fresh connection, its answer read while it is still being sent (a
// refusal may come before the end); the status (0: none) goes to `stats`.
awaitable<void> Once(tcp::endpoint endpoint, std::string request, Stats& stats) {
    auto executor = co_await asio::this_coro::executor;
    int status = 0;
    try {
        // Shared with the write's completion handler, because the answer can arrive and end this
        // coroutine while the write is still pending.
        auto stream = std::make_shared<beast::tcp_stream>(executor);
        stream->expires_after(30s);
        co_await stream->async_connect(endpoint, use_awaitable);
        auto text = std::make_shared<std::string>(std::move(request));
        // Started without waiting, so the read below runs beside it. Its error is ignored: a
        // server that refuses early may stop reading, and the answer still decides the status.
        asio::async_write(*stream, asio::buffer(*text), [stream, text](boost::system::error_code, size_t) {});
        beast::flat_buffer buffer;
        http::response_parser<http::string_body> parser;
        co_await http::async_read(*stream, buffer, parser, use_awaitable);
        // Set only after a complete answer; a failed connect, a timeout or a broken read leaves it
        // at 0.
        status = static_cast<int>(parser.get().result_int());
    } catch (const std::exception&) {
    }
    stats.Merge({}, {{status, 1}});
}

void Print(const std::string& name, Stats& stats, double seconds) {
    std::printf("%-42s %9llu req %9.0f req/s  p50 %7.2f ms  p99 %7.2f ms  max %8.2f ms  errors %d%s\n", name.c_str(),
                static_cast<unsigned long long>(stats.requests.load()), static_cast<double>(stats.requests) / seconds,
                stats.Percentile(0.50), stats.Percentile(0.99), stats.Percentile(1.0), stats.Errors(),
                stats.Errors() ? (" (" + stats.StatusText() + ")").c_str() : "");
    std::fflush(stdout);
}

// One poll is two requests, timed separately: 200 players every 15 s come to about 27 requests per
// second.
std::vector<std::string> PollRequests(const std::string& token) {
    return {Get("/v1/player/items?keys=SupportCoinGrant,AdjoeCoinReward", token), Get("/v1/collections/Jackpot", token)};
}

// Players polling every `interval`, their first polls spread over one interval.
void Poll(const Server& server, const Options& options, int clients, Clock::duration interval,
          Clock::duration duration, Stats& stats, const std::function<void(asio::io_context&, Clock::time_point)>& beside = {}) {
    // The 200 ms lead gives time to spawn the clients before the earliest poll is due.
    const auto start = Clock::now() + 200ms;
    const auto end = start + duration;
    RunClients(options.threads, [&](asio::io_context& io) {
        // The fixed seed repeats the same offsets on each call, so the two phases of ScenarioSlow
        // poll on the same schedule.
        std::mt19937 random(7);
        std::uniform_int_distribution<int64_t> offset(0, std::chrono::duration_cast<std::chrono::milliseconds>(interval).count());
        for (int i = 0; i < clients; ++i) {
            const auto first = start + std::chrono::milliseconds(offset(random));
            // Clients beyond the number of players share tokens by wrapping round: 10000 clients
            // on 1000 players put ten on each token.
            asio::co_spawn(io, Client(server.endpoint, PollRequests(server.tokens[i % server.tokens.size()]), first, interval, end, stats),
                           asio::detached);
        }
        // Lets a caller add its own coroutines to the same threads, with the same end time.
        if (beside) beside(io, end);
    });
}

Json Settings(std::initializer_list<std::pair<const char*, int>> values) {
    Json settings = Json::object();
    for (auto [name, value] : values) settings[name] = value;
    return settings;
}

void ScenarioPoll(const Options& options) {
    // At most 1000 players are created, however many clients there are. The connection cap follows
    // the client count, with 1000 to spare.
    Server server(std::min(options.clients, 1000), Settings({{"max_connections", options.clients + 1000}}));
    Stats stats;
    Poll(server, options, options.clients, std::chrono::seconds(options.interval), std::chrono::seconds(options.duration), stats);
    Print("poll: " + std::to_string(options.clients) + " players / " + std::to_string(options.interval) + " s", stats,
          options.duration);
    std::printf("  server peak RSS %.1f MiB, access-log lines %zu\n", server.MemoryMiB("VmHWM"), server.AccessLogLines());
}

void ScenarioSlow(const Options& options) {
    constexpr int kPollers = 100;
    // Both phases use this one server, so the peak memory printed at the end covers them together.
    Server server(kPollers, Settings({{"max_connections", options.slow + 1000}}));
    const auto duration = std::chrono::seconds(options.duration);
    Stats alone;
    Poll(server, options, kPollers, 1s, duration, alone);
    Print("100 players / 1 s, alone", alone, options.duration);
    Stats beside;
    std::atomic<int> connects{0};
    // The same polling load again, now sharing the client threads with the slow connections.
    Poll(server, options, kPollers, 1s, duration, beside, [&](asio::io_context& io, Clock::time_point end) {
        for (int i = 0; i < options.slow; ++i) asio::co_spawn(io, SlowHeaders(server.endpoint, end, connects), asio::detached);
    });
    Print("100 players / 1 s, " + std::to_string(options.slow) + " slow", beside, options.duration);
    std::printf("  slow-header connections opened %d, server peak RSS %.1f MiB\n", connects.load(), server.MemoryMiB("VmHWM"));
}

// `clients` players (tokens 0, 1, ...) sending `requests(token)` back to back on keep-alive
// connections for --seconds; printed as `name`.
void ClosedLoop(const Server& server, const Options& options, int clients, const std::string& name,
                const std::function<std::vector<std::string>(const std::string& token)>& requests) {
    Stats stats;
    const auto start = Clock::now();
    const auto end = start + std::chrono::seconds(options.seconds);
    RunClients(std::min(options.threads, clients), [&](asio::io_context& io) {
        for (int i = 0; i < clients; ++i) {
            asio::co_spawn(io, Client(server.endpoint, requests(server.tokens[i]), start, Clock::duration(0), end, stats),
                           asio::detached);
        }
    });
    Print(name, stats, std::chrono::duration<double>(Clock::now() - start).count());
}

void ScenarioClosed(const Options& options) {
    // Rates off: a closed loop is one player asking as fast as it can.
    Server server(64, Settings({{"player_requests_per_second", 0}}));
    for (int clients : {1, 8, 64}) {
        ClosedLoop(server, options, clients, "closed loop: " + std::to_string(clients) + " clients", PollRequests);
    }
}

// One claimer of an open loop: its requests in turn on one keep-alive connection, each sent
// at its time in `schedule` (or as soon as the one before is answered, when that is later).
// A latency counts from the scheduled time, so a server that falls behind is charged for
// the wait too.
awaitable<void> Paced(tcp::endpoint endpoint, std::vector<std::string> requests, std::vector<Clock::time_point> schedule,
                      Stats& stats) {
    auto executor = co_await asio::this_coro::executor;
    asio::steady_timer timer(executor);
    std::vector<uint32_t> latencies;
    std::map<int, int> statuses;
    try {
        beast::tcp_stream stream = co_await Connect(endpoint);
        beast::flat_buffer buffer;
        for (size_t i = 0; i < schedule.size() && i < requests.size(); ++i) {
            timer.expires_at(schedule[i]);
            co_await timer.async_wait(use_awaitable);
            Record(co_await Exchange(stream, buffer, requests[i]), schedule[i], latencies, statuses, stats);
        }
    } catch (const std::exception&) {
        ++statuses[0];
    }
    stats.Merge(latencies, statuses);
}

// `clients` claimers (players 0, 1, ...) that together send `perSecond` claims for --seconds,
// each at Poisson-distributed times (exponential gaps, the same for every run); printed as `name`.
void OpenLoop(const Server& server, const Options& options, int clients, int perSecond, const std::string& name,
              const std::function<std::string(size_t client)>& claim) {
    const auto start = Clock::now() + 200ms;
    const auto end = start + std::chrono::seconds(options.seconds);
    std::mt19937_64 random(11);
    std::exponential_distribution<double> gap(static_cast<double>(perSecond) / clients);
    std::vector<std::vector<Clock::time_point>> schedules(static_cast<size_t>(clients));
    std::vector<std::vector<std::string>> requests(static_cast<size_t>(clients));
    for (size_t i = 0; i < schedules.size(); ++i) {
        for (auto at = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(gap(random)));
             at < end; at += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(gap(random)))) {
            schedules[i].push_back(at);
            requests[i].push_back(claim(i));
        }
    }
    Stats stats;
    RunClients(options.threads, [&](asio::io_context& io) {
        for (size_t i = 0; i < schedules.size(); ++i) {
            asio::co_spawn(io, Paced(server.endpoint, std::move(requests[i]), std::move(schedules[i]), stats), asio::detached);
        }
    });
    Print(name, stats, std::chrono::duration<double>(Clock::now() - start).count());
}

// Jackpot claims back to back from 1, 8 and 100 clients (each its own player and
// keep-alive connection), then from 100 claimers at a fixed pace (an open loop, 500 and
// 2,000 claims/s together), on SQLite (every commit synced) and on a throw-away PostgreSQL cluster.
void ScenarioClaims(const Options& options) {
    Json settings = Settings({{"player_requests_per_second", 0}, {"jackpot_claim_interval", 0}});
    AllowBenchClaims(settings);
    const orv::server::JackpotSeeds seeds(orv::server::ServiceFixture::kJackpotSeedKey);
    // Each client sends its own claims, each on a seed of its own, made before the run: more
    // than the whole server pays in the run shared out, so no claim repeats (a repeated one would
    // be answered from its first answer, unpaid).
    const auto claimsPerClient = [&](int clients) { return 50 + 4000 * options.seconds / clients; };
    for (const bool postgres : {false, true}) {
        std::string url;
        if (postgres) {
            auto* cluster = orv::testing::PostgresCluster::Shared();
            if (cluster == nullptr) {
                std::printf("jackpot claims (PostgreSQL): skipped, %s\n", orv::testing::PostgresCluster::Unavailable().c_str());
                continue;
            }
            url = cluster->CreateDatabase();
        }
        Server server(100, settings, url);
        for (int clients : {1, 8, 100}) {
            std::map<std::string, std::vector<std::string>> claims;
            for (int i = 0; i < clients; ++i) {
                auto& list = claims[server.tokens[static_cast<size_t>(i)]];
                for (int n = 0; n < claimsPerClient(clients); ++n) {
                    list.push_back(JackpotClaimRequest(server.tokens[static_cast<size_t>(i)],
                                                       server.playerIds[static_cast<size_t>(i)], seeds));
                }
            }
            ClosedLoop(server, options, clients,
                       "jackpot claims: " + std::to_string(clients) + " clients (" + (postgres ? "PostgreSQL" : "SQLite") + ")",
                       [&](const std::string& token) { return std::move(claims[token]); });
        }
        for (int perSecond : {500, 2000}) {
            OpenLoop(server, options, 100, perSecond,
                     "paced claims: 100 x " + std::to_string(perSecond / 100) + "/s (" + (postgres ? "PostgreSQL" : "SQLite") + ")",
                     [&](size_t client) { return JackpotClaimRequest(server.tokens[client], server.playerIds[client], seeds); });
        }
    }
}

// A socket from `source` (another loopback address than the players'), connected.
awaitable<tcp::socket> ConnectFrom(const asio::ip::address& source, tcp::endpoint endpoint, int receiveBuffer = 0) {
    tcp::socket socket(co_await asio::this_coro::executor);
    socket.open(tcp::v4());
    if (receiveBuffer > 0) socket.set_option(asio::socket_base::receive_buffer_size(receiveBuffer));
    socket.bind(tcp::endpoint(source, 0));
    co_await socket.async_connect(endpoint, use_awaitable);
    co_return socket;
}

const asio::ip::address kAttacker = asio::ip::make_address("127.0.0.2");

// A player whose items are about 1 MB, asked for by `--readers` connections (from another
// loopback address) with a 1 KiB receive window that never read; then the server's memory,
// and whether a player elsewhere still gets the items.
void ScenarioReaders(const Options& options) {
    Server server(2, Settings({{"player_requests_per_second", 0}, {"max_connections", options.readers + 1000}}));
    const std::string token = server.tokens[0];
    for (int part = 0; part < 4; ++part) {
        const Json items{{"Blob" + std::to_string(part), std::string(250000, 'a' + part)}};
        Stats save;
        RunClients(1, [&](asio::io_context& io) {
            asio::co_spawn(io, Once(server.endpoint, WithBody("PUT", "/v1/player/items", token, Json{{"items", items}}.dump()), save),
                           asio::detached);
        });
        if (save.Errors() > 0) throw std::runtime_error("the 1 MB save failed:" + save.StatusText());
    }
    std::printf("  server RSS at start %.1f MiB\n", server.MemoryMiB("VmRSS"));
    std::atomic<int> connected{0};
    std::atomic<int> closedByServer{0};
    RunClients(options.threads, [&](asio::io_context& io) {
        for (int i = 0; i < options.readers; ++i) {
            asio::co_spawn(
                io,
                [&]() -> awaitable<void> {
                    try {
                        tcp::socket socket = co_await ConnectFrom(kAttacker, server.endpoint, 1024);
                        ++connected;
                        co_await asio::async_write(socket, asio::buffer(Get("/v1/player/items", token)), use_awaitable);
                        // Never read; after a while, see whether the server has closed.
                        asio::steady_timer timer(co_await asio::this_coro::executor, 6s);
                        co_await timer.async_wait(use_awaitable);
                        socket.shutdown(tcp::socket::shutdown_both);
                    } catch (const std::exception&) {
                        ++closedByServer;
                    }
                },
                asio::detached);
        }
    });
    Stats victim;
    RunClients(1, [&](asio::io_context& io) {
        asio::co_spawn(io, Once(server.endpoint, Get("/v1/player/items", server.tokens[0]), victim), asio::detached);
    });
    std::printf("  %d slow readers of ~1 MB: server %s, peak RSS %.1f MiB, RSS %.1f MiB; a player then ->%s\n",
                connected.load(), server.Alive() ? "alive" : "GONE", server.MemoryMiB("VmHWM"),
                server.MemoryMiB("VmRSS"), victim.StatusText().c_str());
}

// `--flooders` connections (another loopback address, with a valid token) that send only
// the headers of a 256 KiB save, again every 9.5 s, beside 50 players that save and claim
// the hourly bonus every 250 ms (within the player rate): how many of the players' requests are refused.
void ScenarioFlood(const Options& options) {
    Server server(51, Settings({{"max_connections", options.flooders + 1000}}));
    const std::string header = "PUT /v1/player/items HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " + server.tokens[50] +
                               "\r\nContent-Length: 262144\r\n\r\n";
    const auto duration = std::chrono::seconds(options.duration);
    Stats players;
    const auto start = Clock::now() + 2s;  // the flood first
    const auto end = start + duration;
    RunClients(options.threads, [&](asio::io_context& io) {
        for (int i = 0; i < options.flooders; ++i) {
            asio::co_spawn(
                io,
                [&]() -> awaitable<void> {
                    asio::steady_timer timer(co_await asio::this_coro::executor);
                    while (Clock::now() < end) {
                        bool refused = false;
                        try {
                            tcp::socket socket = co_await ConnectFrom(kAttacker, server.endpoint);
                            co_await asio::async_write(socket, asio::buffer(header), use_awaitable);
                            timer.expires_after(9500ms);
                            co_await timer.async_wait(use_awaitable);
                        } catch (const std::exception&) {
                            refused = true;
                        }
                        if (refused) {
                            timer.expires_after(100ms);
                            co_await timer.async_wait(use_awaitable);
                        }
                    }
                },
                asio::detached);
        }
        for (int i = 0; i < 50; ++i) {
            const std::vector<std::string> requests{
                WithBody("PUT", "/v1/player/items", server.tokens[i], R"({"items":{"TotalCoins":1234}})"),
                WithBody("POST", "/v1/functions/OrvCCMBackend/ClaimHourlyBonus", server.tokens[i], "{}")};
            asio::co_spawn(io, Client(server.endpoint, requests, start, 250ms, end, players), asio::detached);
        }
    });
    // A 422 is the bonus refusing (not ready yet): the request was served.
    players.statuses.erase(422);
    Print("saves and functions beside " + std::to_string(options.flooders) + " header floods", players, options.duration);
}

void ScenarioAttacks(const Options& options) {
    // Also sets the size of the connection flood at the end, which goes 500 beyond it.
    constexpr int kCap = 2000;
    Json settings = Settings({{"max_connections", kCap}});
    settings["admin_token"] = "bench-admin-token";
    Server server(4, settings);
    const std::string token = server.tokens[0];
    // Well-formed JSON, 70000 arrays deep in only 140000 bytes, so it tests nesting rather than
    // size.
    const std::string deep = std::string(70000, '[') + std::string(70000, ']');
    std::string ranges = "bytes=0-0";
    // One range is already in the string, and the loop adds 2499 to make 2500.
    for (int i = 1; i < 2500; ++i) ranges += ",0-0";
    std::string millionHeaders = "GET /healthz HTTP/1.1\r\nHost: x\r\n";
    while (millionHeaders.size() < 4 * 1024 * 1024) millionHeaders += "X: 1\r\n";
    // The same 835 bytes go out under both Content-Encoding entries, which differ only in that
    // header.
    const std::string brotli(835, '\xff');
    // Each request is the raw text sent on the wire, and count is how many connections send it at
    // the same time.
    const struct {
        const char* name;
        std::string request;
        int count;
    } attacks[] = {
        {"deep JSON save", WithBody("PUT", "/v1/player/items", token, "{\"items\":" + deep + "}"), 50},
        {"deep JSON analytics", WithBody("POST", "/v1/analytics/events", server.tokens[1], "{\"events\":" + deep + "}"), 50},
        {"huge header (1 MiB)", "GET /healthz HTTP/1.1\r\nX: " + std::string(1 << 20, 'a') + "\r\n\r\n", 20},
        {"many headers (4 MiB of them)", millionHeaders + "\r\n", 5},
        {"Content-Encoding: gzip", WithBody("POST", "/v1/analytics/events", server.tokens[2], brotli, "Content-Encoding: gzip\r\n"), 50},
        {"Content-Encoding: br", WithBody("POST", "/v1/analytics/events", server.tokens[3], brotli, "Content-Encoding: br\r\n"), 50},
        {"Range with 2500 ranges", "GET /v1/remote-config HTTP/1.1\r\nHost: x\r\nRange: " + ranges + "\r\n\r\n", 50},
        {"Content-Length 10 MiB", "PUT /v1/player/items HTTP/1.1\r\nHost: x\r\nContent-Length: 10485760\r\n\r\n" +
                                      std::string(1 << 20, 'x'), 20},
        {"10 MiB without Content-Length", "PUT /v1/player/items HTTP/1.1\r\nHost: x\r\n\r\n" + std::string(10 << 20, '{'), 5},
        {"chunked 1 MiB", "POST /v1/auth/anonymous HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n100000\r\n" +
                              std::string(1 << 20, ' ') + "\r\n0\r\n\r\n", 20},
        {"announced 256 KiB, none sent", "POST /v1/auth/anonymous HTTP/1.1\r\nHost: x\r\nContent-Length: 262144\r\n\r\n",
         1500},
        {"sign-up flood", WithBody("POST", "/v1/auth/anonymous", "", "{}"), 2000},
        {"admin-token guesses", WithBody("POST", "/v1/admin/players/" + server.playerIds[0] + "/support-grant", "guess", R"({"coins":1})"),
         2000},
    };
    std::printf("  server RSS at start %.1f MiB\n", server.MemoryMiB("VmRSS"));
    // The entries run one after another on the same server. Peak RSS never falls, so a rise from
    // one line to the next belongs to the later entry.
    for (const auto& attack : attacks) {
        Stats stats;
        RunClients(options.threads, [&](asio::io_context& io) {
            // Each coroutine gets its own copy of the request, so five of the 10 MiB entry take
            // about 50 MiB in this process.
            for (int i = 0; i < attack.count; ++i) asio::co_spawn(io, Once(server.endpoint, attack.request, stats), asio::detached);
        });
        std::printf("  %-30s x%-5d ->%s   peak RSS %.1f MiB\n", attack.name, attack.count, stats.StatusText().c_str(),
                    server.MemoryMiB("VmHWM"));
        std::fflush(stdout);
    }
    // Slow headers and a connection flood beyond the cap, at once.
    Stats flood;
    std::atomic<int> connects{0};
    RunClients(options.threads, [&](asio::io_context& io) {
        const auto end = Clock::now() + 12s;
        for (int i = 0; i < 1000; ++i) asio::co_spawn(io, SlowHeaders(server.endpoint, end, connects), asio::detached);
        asio::co_spawn(
            io,
            [&]() -> awaitable<void> {
                asio::steady_timer timer(co_await asio::this_coro::executor);
                // Gives the slow connections a second to get in before the idle ones.
                timer.expires_after(1s);
                co_await timer.async_wait(use_awaitable);
                // Owns the idle sockets; they stay open until this coroutine ends.
                std::vector<std::unique_ptr<tcp::socket>> held;
                for (int i = 0; i < kCap + 500; ++i) {
                    auto socket = std::make_unique<tcp::socket>(co_await asio::this_coro::executor);
                    boost::system::error_code error;
                    // A blocking connect, so one client thread is busy until the loop is done.
                    // Success means the system completed the handshake, not that the server has
                    // accepted the connection.
                    socket->connect(server.endpoint, error);
                    if (!error) held.push_back(std::move(socket));
                }
                // The probes start while the 2500 connection attempts and 1000 slow clients still
                // weigh on the server, and their statuses are what the line below prints.
                for (int i = 0; i < 200; ++i) asio::co_spawn(co_await asio::this_coro::executor,
                                                            Once(server.endpoint, Get("/healthz", ""), flood), asio::detached);
                // Keeps the idle sockets open for three more seconds, so that the probes meet a
                // full server.
                timer.expires_after(3s);
                co_await timer.async_wait(use_awaitable);
            },
            asio::detached);
    });
    std::printf("  %-30s x%-5d ->%s   peak RSS %.1f MiB\n", "1000 slow + 2500 idle, then", 200, flood.StatusText().c_str(),
                server.MemoryMiB("VmHWM"));
    // RunClients has returned, so the flood's own connections are closed; this single request
    // shows whether the server answers again.
    Stats after;
    RunClients(1, [&](asio::io_context& io) { asio::co_spawn(io, Once(server.endpoint, Get("/healthz", ""), after), asio::detached); });
    std::printf("  afterwards: server %s, /healthz ->%s, peak RSS %.1f MiB, RSS %.1f MiB\n",
                server.Alive() ? "alive" : "GONE", after.StatusText().c_str(), server.MemoryMiB("VmHWM"),
                server.MemoryMiB("VmRSS"));
}

std::optional<Options> Parse(int argc, char** argv) {
    Options options;
    const std::map<std::string, int Options::*> numbers{{"--clients", &Options::clients}, {"--interval", &Options::interval},
                                                       {"--duration", &Options::duration}, {"--slow", &Options::slow},
                                                       {"--seconds", &Options::seconds},   {"--threads", &Options::threads},
                                                       {"--readers", &Options::readers},   {"--flooders", &Options::flooders}};
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        if (name == "--scenario") {
            options.scenario = argv[i + 1];
        } else if (name == "--server") {
            options.server = argv[i + 1];
        } else if (auto found = numbers.find(name); found != numbers.end()) {
            const int value = std::atoi(argv[i + 1]);
            if (value <= 0 || value > 100000) return std::nullopt;
            options.*found->second = value;
        } else {
            return std::nullopt;
        }
    }
    if (argc % 2 == 0) return std::nullopt;
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    const auto options = Parse(argc, argv);
    if (!options) {
        std::cerr << kUsage;
        return 2;
    }
    gServerProgram = options->server;
    // Room for the connections of the long runs, within this process's hard limit.
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
    std::signal(SIGPIPE, SIG_IGN);
    std::printf("load generator: %u cores, load average %.2f, descriptor limit %llu\n",
                std::thread::hardware_concurrency(), [] {
                    double load[1] = {0};
                    return getloadavg(load, 1) == 1 ? load[0] : -1.0;
                }(),
                static_cast<unsigned long long>(limit.rlim_cur));
    const std::map<std::string, void (*)(const Options&)> scenarios{{"poll", ScenarioPoll},     {"slow", ScenarioSlow},
                                                                    {"closed", ScenarioClosed}, {"claims", ScenarioClaims},
                                                                    {"readers", ScenarioReaders}, {"flood", ScenarioFlood},
                                                                    {"attacks", ScenarioAttacks}};
    try {
        for (const auto& [name, run] : scenarios) {
            if (options->scenario == name || options->scenario == "all") run(*options);
        }
        if (options->scenario != "all" && !scenarios.contains(options->scenario)) {
            std::cerr << kUsage;
            return 2;
        }
    } catch (const std::exception& error) {
        std::cerr << "bench_server_load: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
