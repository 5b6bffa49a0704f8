// orvanta-cloud: the game-services server and the operator's commands on its database.
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <pthread.h>

#include "platform/files/Assets.h"
#include "platform/log/Log.h"
#include "server/GameService.h"
#include "server/HttpServer.h"
#include "server/SqliteBackup.h"

using orv::platform::Json;
using orv::server::GameService;
using orv::server::GameServiceOptions;
using orv::server::HttpLimits;
using orv::server::HttpServer;
using orv::server::ServerSettings;

namespace {

// Parse does not read this text. A new option needs an entry here and in kOptionNames, a new
// command one here and in the table in main.
constexpr const char* kUsage = R"(usage: orvanta-cloud COMMAND [OPTIONS]

commands:
  serve [--host HOST] [--port PORT]   serve the HTTP protocol (default 127.0.0.1:8080;
                                      port 0 picks a free port)
  grant-support PLAYER COINS          add COINS to the player's pending support grant
  players                             list the players with their balances
  show PLAYER                         print a player's stored items, files and event count
  winners                             print the jackpot winners list, newest first
  revoke PLAYER                       end the player's sessions (their token stops working)
  events [--player P] [--name N] [--since UNIX] [--limit N]
                                      print stored analytics events, newest first
                                      (default limit 100, at most 10000)
  backup FILE                         copy the SQLite database into FILE while it serves
                                      (one consistent snapshot); PostgreSQL: use pg_dump
  restore FILE                        replace the SQLite database by the backup FILE
                                      (checked first; stop the servers before)

options of every command:
  --db FILE              the SQLite database (default orvanta-cloud.db)
  --postgres URL         use this PostgreSQL database instead (postgresql://USER@HOST:PORT/DB);
                         keep its password out of the URL: libpq reads PGPASSWORD or ~/.pgpass
  --remote-config FILE   the remote configuration document (default assets/remote-config.json)
  --settings FILE        a JSON settings file (admin_token, offerwall_secret,
                         upload_access_key_id, upload_secret_access_key, upload_bucket); the
                         environment variables ORVANTA_ADMIN_TOKEN, ORVANTA_OFFERWALL_SECRET,
                         ORVANTA_UPLOAD_ACCESS_KEY_ID, ORVANTA_UPLOAD_SECRET_ACCESS_KEY and
                         ORVANTA_UPLOAD_BUCKET apply first, the file's members replace them
)";

// A split command line. The options are keyed by their name with the dashes, as in "--db", and the
// arguments are the plain words after the command, in order.
struct CommandLine {
    std::string command;
    std::vector<std::string> arguments;
    std::map<std::string, std::string> options;
};

// One list for all commands: Parse accepts each of these names with whichever command is given,
// and a command looks up just the ones it uses. "players --port 1" therefore runs, and the port
// has no effect.
const std::vector<std::string> kOptionNames{"--db",     "--postgres", "--remote-config", "--settings", "--host",
                                            "--port",   "--player",   "--name",          "--since",    "--limit"};

// Options may stand before, between or after the plain words, as the first word without dashes
// becomes the command and later ones its arguments. An unknown option, an option without a value
// or a missing command gives nullopt, which main answers with the usage text.
std::optional<CommandLine> Parse(int argc, char** argv) {
    CommandLine line;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if (word.rfind("--", 0) == 0) {
            if (std::find(kOptionNames.begin(), kOptionNames.end(), word) == kOptionNames.end() || i + 1 >= argc) {
                return std::nullopt;
            }
            // The next word is taken as the value whatever it looks like, so "--name --x" sets the
            // name to "--x". An option given twice keeps its last value.
            line.options[word] = argv[++i];
        } else if (line.command.empty()) {
            line.command = word;
        } else {
            line.arguments.push_back(word);
        }
    }
    if (line.command.empty()) return std::nullopt;
    return line;
}

// An option given with an empty value counts as given: the fallback applies only when the name is
// absent.
std::string Option(const CommandLine& line, const std::string& name, const std::string& fallback) {
    auto found = line.options.find(name);
    return found == line.options.end() ? fallback : found->second;
}

// Accepts plain digits only, so "-1", "+5" and " 7" give nullopt. The limit of 19 digits keeps
// std::stoull from overflowing, as the largest such number, 9999999999999999999, is still below
// 2^64; a number of 20 digits is refused even where it would fit.
std::optional<uint64_t> ParseNumber(const std::string& text) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 19) {
        return std::nullopt;
    }
    return std::stoull(text);
}

// `serving`: the server's options; a one-shot command leaves the trimming of stored events
// to the servers.
GameServiceOptions ServiceOptions(const CommandLine& line, bool serving = false) {
    GameServiceOptions options;
    if (!serving) options.trimInterval = {};
    options.database = Option(line, "--db", "orvanta-cloud.db");
    options.postgres = Option(line, "--postgres", "");
    std::optional<std::string> text;
    // A file named by the user must be readable and does not fall back to the shipped asset, so a
    // mistyped path stops the command instead of serving another configuration. The exceptions
    // thrown here end in main as exit code 1.
    if (auto file = line.options.find("--remote-config"); file != line.options.end()) {
        text = orv::platform::ReadFileText(file->second);
        if (!text) throw std::runtime_error("cannot read remote configuration " + file->second);
    } else {
        text = orv::platform::Assets::ReadText("remote-config.json");
        if (!text) throw std::runtime_error("cannot find assets/remote-config.json; pass --remote-config FILE");
    }
    auto document = orv::platform::ParseJson(*text);
    if (!document || !document->is_object()) throw std::runtime_error("the remote configuration is not a JSON object");
    options.remoteConfig = *std::move(document);
    options.settings = ServerSettings::FromEnvironment();
    if (auto file = line.options.find("--settings"); file != line.options.end()) {
        // Merged over the values from the environment, so this order gives the file the last word,
        // as the usage text promises.
        options.settings = ServerSettings::MergeFile(options.settings, file->second);
        namespace fs = std::filesystem;
        std::error_code error;
        const fs::perms perms = fs::status(file->second, error).permissions();
        // Any permission bit for the group or for others triggers the warning: 0640 does, 0600
        // does not. It is a warning only, and the command goes on. If the permissions cannot be
        // read, nothing is said.
        if (!error && (perms & (fs::perms::group_all | fs::perms::others_all)) != fs::perms::none) {
            orv::platform::Log::Warning("[orvanta-cloud] the settings file " + file->second +
                                        " holds secrets and is open to other users; chmod 600 it");
        }
    }
    return options;
}

// Runs until SIGINT or SIGTERM arrives. The port is checked first, then the signals are set up,
// and only then are the service and the HTTP server built, since the threads they start take over
// the signal mask in force at that time.
int Serve(const CommandLine& line) {
    const auto port = ParseNumber(Option(line, "--port", "8080"));
    if (!port || *port > 65535) {
        std::cerr << "orvanta-cloud: --port needs a number from 0 to 65535\n";
        return 2;
    }
    // SIGINT and SIGTERM are taken by sigwait below, on this thread only.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Must come before anything that starts a thread. A new thread inherits the mask, and one that
    // had these signals unblocked could receive SIGTERM with its default action, which ends the
    // process without reaching Stop below.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // A client that hangs up mid-response must not end the server.
    std::signal(SIGPIPE, SIG_IGN);

    // The same order as for the service settings: the environment first, then the members of the
    // settings file over it. ServiceOptions reads that file again for its own part.
    HttpLimits limits = HttpLimits::FromEnvironment();
    if (auto file = line.options.find("--settings"); file != line.options.end()) {
        limits = HttpLimits::MergeFile(limits, file->second);
    }
    // Declared before the server, which is given a reference to it, so that it is also destroyed
    // after the server.
    GameService service(ServiceOptions(line, true));
    HttpServer server(service, Option(line, "--host", "127.0.0.1"), limits);
    // With port 0 the system picks the port, so the line below prints the number Start returns and
    // not the one asked for. The std::endl flushes it, which lets a script reading through a pipe
    // learn the port at once.
    const int bound = server.Start(static_cast<int>(*port));
    std::cout << "listening on " << server.Host() << ":" << bound << std::endl;

    int received = 0;
    // The main thread sleeps here while the server works. Because the signals are blocked, one
    // that arrives during the start stays pending and is taken here, so an early SIGTERM still
    // leads to an orderly stop.
    sigwait(&stopSignals, &received);
    server.Stop();
    std::cout << "stopped" << std::endl;
    return 0;
}

// Both arguments are checked before the service is built, so a typing mistake does not open the
// database.
int GrantSupport(const CommandLine& line) {
    if (line.arguments.size() != 2) {
        std::cerr << kUsage;
        return 2;
    }
    const auto coins = ParseNumber(line.arguments[1]);
    if (!coins) {
        std::cerr << "orvanta-cloud: COINS must be a whole number\n";
        return 2;
    }
    GameService service(ServiceOptions(line));
    // The printed number is the one the service returns for the pending grant, not the COINS
    // argument.
    const uint64_t pending = service.GrantSupport(line.arguments[0], *coins);
    std::cout << line.arguments[0] << " SupportCoinGrant " << pending << "\n";
    return 0;
}

// One player per line with tabs between the fields, which suits cut and awk; no header line is
// printed.
int Players(const CommandLine& line) {
    GameService service(ServiceOptions(line));
    for (const auto& player : service.Players()) {
        std::cout << player.playerId << "\t" << player.createdAt << "\t" << player.totalCoins << "\n";
    }
    return 0;
}

int Show(const CommandLine& line) {
    if (line.arguments.size() != 1) {
        std::cerr << kUsage;
        return 2;
    }
    GameService service(ServiceOptions(line));
    std::cout << service.ShowPlayer(line.arguments[0]).dump(2) << "\n";
    return 0;
}

int Winners(const CommandLine& line) {
    GameService service(ServiceOptions(line));
    std::cout << service.Winners().dump(2) << "\n";
    return 0;
}

// Prints its confirmation only after the service call has returned; if that call throws, main
// reports the error and the exit code is 1.
int Revoke(const CommandLine& line) {
    if (line.arguments.size() != 1) {
        std::cerr << kUsage;
        return 2;
    }
    GameService service(ServiceOptions(line));
    service.RevokeSessions(line.arguments[0]);
    std::cout << line.arguments[0] << " sessions revoked\n";
    return 0;
}

// Builds a query from the options alone; a plain argument is refused with the usage text, so
// "events alice" is not mistaken for "--player alice". Filters that were not given go to the
// service as empty strings, and a missing --since as 0.
int Events(const CommandLine& line) {
    orv::server::EventQuery query;
    query.playerId = Option(line, "--player", "");
    query.name = Option(line, "--name", "");
    const auto since = ParseNumber(Option(line, "--since", "0"));
    const auto limit = ParseNumber(Option(line, "--limit", "100"));
    // ParseNumber lets through values above the signed range: 9999999999999999999 has 19 digits
    // but is larger than INT64_MAX, 9223372036854775807. Without this test the cast below would
    // make it negative.
    if (!line.arguments.empty() || !since || !limit || *since > uint64_t(INT64_MAX)) {
        std::cerr << kUsage;
        return 2;
    }
    query.since = static_cast<int64_t>(*since);
    query.limit = static_cast<size_t>(*limit);
    GameService service(ServiceOptions(line));
    std::cout << service.Events(query).dump(2) << "\n";
    return 0;
}

// backup FILE / restore FILE: SQLite only; PostgreSQL has pg_dump and pg_restore.
int Copy(const CommandLine& line, bool restore) {
    // Works on the database files directly and builds neither ServiceOptions nor a GameService, so
    // a missing remote configuration cannot get in the way of a backup or a restore.
    if (line.arguments.size() != 1) {
        std::cerr << kUsage;
        return 2;
    }
    // Refused rather than ignored: otherwise the command would go on with the --db file or its
    // default, and a restore would replace a database the operator did not mean.
    if (line.options.count("--postgres")) {
        std::cerr << "orvanta-cloud: " << (restore ? "restore" : "backup")
                  << " copies SQLite databases; for PostgreSQL use pg_dump and pg_restore (server/README.md)\n";
        return 2;
    }
    // The same default as in ServiceOptions. The two must stay equal, or a backup without --db
    // would copy another file than the one the server uses.
    const std::string database = Option(line, "--db", "orvanta-cloud.db");
    if (restore) {
        // Both calls take the source first and the target second, so the backup file is the first
        // argument here and the second one below.
        orv::server::SqliteBackup::Restore(line.arguments[0], database);
        std::cout << database << " restored from " << line.arguments[0] << "\n";
    } else {
        orv::server::SqliteBackup::Backup(database, line.arguments[0]);
        std::cout << database << " backed up to " << line.arguments[0] << "\n";
    }
    return 0;
}

// These two give Copy the one-parameter signature that the command table in main needs.
int Backup(const CommandLine& line) { return Copy(line, false); }
int Restore(const CommandLine& line) { return Copy(line, true); }

}  // namespace

// Looks the command up by name and runs it. The exit code is 2 for a wrong command line, 1 for a
// failure while running and otherwise what the command returns.
int main(int argc, char** argv) {
    const auto line = Parse(argc, argv);
    if (!line) {
        std::cerr << kUsage;
        return 2;
    }
    const std::map<std::string, int (*)(const CommandLine&)> commands{
        {"serve", Serve},     {"grant-support", GrantSupport}, {"players", Players}, {"show", Show},
        {"winners", Winners}, {"revoke", Revoke},              {"events", Events},
        {"backup", Backup},   {"restore", Restore}};
    auto command = commands.find(line->command);
    if (command == commands.end()) {
        std::cerr << kUsage;
        return 2;
    }
    // Commands report failures by throwing, and this is the one place that prints them. Both
    // handlers leave the block and reach the return of 1 below. The one for ServiceError stands
    // first so that the message also names the kind of error.
    try {
        return command->second(*line);
    } catch (const orv::server::ServiceError& error) {
        std::cerr << "orvanta-cloud: " << orv::server::ErrorKindName(error.Kind()) << ": " << error.what() << "\n";
    } catch (const std::exception& error) {
        std::cerr << "orvanta-cloud: " << error.what() << "\n";
    }
    return 1;
}
