/*
 * Runs a real PostgreSQL server for tests by calling its command-line tools. Construction makes
 * the folder, picks a port, runs initdb and starts the server; after that, each CreateDatabase
 * call gives a separate database. Stop and Crash leave the data folder in place, so Start can
 * follow either. Run carries out the tool calls and turns a non-zero exit into an exception, and
 * running_ tells Stop whether there is a server to shut down.
 */
#include "testing/PostgresCluster.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

#include "testing/ChildProcess.h"

namespace orv::testing {

namespace {

constexpr const char* kUser = "orvanta";
constexpr const char* kUnprivileged = "nobody";

std::string BinFolder() {
    const char* bin = std::getenv("ORV_POSTGRES_BIN");
    // A variable that is set but empty counts as unset.
    return bin && *bin ? bin : "/usr/lib/postgresql/15/bin";
}

// Binding to port 0 lets the kernel choose a free port, which getsockname then reads back. The
// socket is closed before returning so that the server can bind the same number.
int FreePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (fd >= 0) ::close(fd);
        throw std::runtime_error("no free port");
    }
    ::close(fd);
    return ntohs(address.sin_port);
}

// The process ids whose parent is `parent`.
std::vector<pid_t> Children(pid_t parent) {
    std::vector<pid_t> children;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        std::getline(stat, line);
        // The line looks like "812 (postgres) S 790 ...". The name may itself contain spaces or
        // parentheses, so parsing starts after the last one and gives state S and parent 790. A
        // process that ended meanwhile leaves the line empty and is skipped.
        const auto close = line.rfind(')');
        if (close == std::string::npos) continue;
        char state = 0;
        long ppid = 0;
        if (std::sscanf(line.c_str() + close + 1, " %c %ld", &state, &ppid) == 2 && ppid == parent) {
            children.push_back(static_cast<pid_t>(std::stol(name)));
        }
    }
    return children;
}

// Not yet reaped.
bool Alive(pid_t pid) { return std::filesystem::exists("/proc/" + std::to_string(pid)); }

// Once State() has returned, exactly one of the two fields is filled.
struct SharedState {
    std::unique_ptr<PostgresCluster> cluster;
    std::string unavailable;
};

// The lambda runs once, at first use, and its outcome is kept, so a failed start is not tried
// again by later tests.
SharedState& State() {
    static SharedState state = [] {
        SharedState started;
        if (!std::filesystem::exists(BinFolder() + "/initdb")) {
            started.unavailable = "PostgreSQL server binaries not found in " + BinFolder() +
                                  " (install the package postgresql, or set ORV_POSTGRES_BIN)";
            return started;
        }
        try {
            started.cluster = std::make_unique<PostgresCluster>();
        } catch (const std::exception& error) {
            started.unavailable = std::string("the PostgreSQL test cluster did not start: ") + error.what();
        }
        return started;
    }();
    return state;
}

}  // namespace

PostgresCluster* PostgresCluster::Shared() { return State().cluster.get(); }

const std::string& PostgresCluster::Unavailable() { return State().unavailable; }

// If a step here throws, the destructor does not run, but dir_ is already built and still removes
// the folder.
PostgresCluster::PostgresCluster() : bin_(BinFolder()), port_(FreePort()) {
    // The server's processes outlive pg_ctl; as their reaper this process can wait for them
    // after a crash (a zombie would still hold the data folder's lock).
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    if (::geteuid() == 0) {
        // The cluster's user must own its folder.
        Run("/bin/chown", {kUnprivileged, dir_.Path().string()});
    }
    Run(bin_ + "/initdb", {"-D", (dir_.Path() / "data").string(), "-U", kUser, "--auth=trust", "-E", "UTF8",
                           "--no-sync", "--no-instructions"});
    Start();
}

PostgresCluster::~PostgresCluster() {
    try {
        Stop();
    } catch (const std::exception&) {
        // A destructor must not throw, so a failed shutdown falls back to killing the server. dir_
        // is destroyed after this body, when the server no longer uses the folder.
        Crash();
    }
}

std::string PostgresCluster::Run(const std::string& program, std::vector<std::string> args) const {
    args.insert(args.begin(), program);
    // chown keeps root's rights because it is the call that hands the folder to the other user.
    if (::geteuid() == 0 && program != "/bin/chown") {
        args.insert(args.begin(), {"/usr/sbin/runuser", "-u", kUnprivileged, "--"});
    }
    ChildProcess child(args);
    // Output is drained before waiting; a child blocked on a full pipe would not exit.
    std::string out = child.ReadAll();
    if (child.Wait() != 0) throw std::runtime_error(program + " failed: " + out);
    return out;
}

void PostgresCluster::Start() {
    // The socket goes into the cluster's own folder, which its user can write to.
    const std::string options = "-p " + std::to_string(port_) + " -k " + dir_.Path().string() +
                                " -c listen_addresses=127.0.0.1 -c max_connections=200";
    try {
        // With -l the server writes to the log file instead of inheriting the pipe, which would
        // otherwise stay open and block ReadAll. -w returns only when the server accepts
        // connections, or fails after 60 seconds.
        Run(bin_ + "/pg_ctl", {"-D", (dir_.Path() / "data").string(), "-l", (dir_.Path() / "log").string(), "-w",
                               "-t", "60", "-o", options, "start"});
    } catch (const std::runtime_error& error) {
        std::ifstream log(dir_.Path() / "log");
        const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
        // Keeps the end of the log: of 5000 characters, those from 1000 on.
        throw std::runtime_error(error.what() + std::string("server log:\n") + text.substr(text.size() > 4000 ? text.size() - 4000 : 0));
    }
    running_ = true;
}

void PostgresCluster::Stop() {
    if (!running_) return;
    Run(bin_ + "/pg_ctl", {"-D", (dir_.Path() / "data").string(), "-w", "-m", "fast", "stop"});
    running_ = false;
}

// The children are listed before the kill because they get a new parent once the postmaster dies.
// Without a readable process id there is nothing to kill and running_ stays as it was.
void PostgresCluster::Crash() {
    std::ifstream pidFile(dir_.Path() / "data" / "postmaster.pid");
    pid_t postmaster = 0;
    if (!(pidFile >> postmaster) || postmaster <= 0) return;
    // The postmaster first, so it cannot start new processes.
    std::vector<pid_t> victims = Children(postmaster);
    ::kill(postmaster, SIGKILL);
    for (const pid_t pid : victims) ::kill(pid, SIGKILL);
    victims.push_back(postmaster);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (const pid_t pid : victims) {
        // A killed process keeps its /proc entry until it is reaped, so each round tries waitpid
        // before looking again. All victims share the 30 seconds.
        while (Alive(pid) && std::chrono::steady_clock::now() < deadline) {
            ::waitpid(pid, nullptr, WNOHANG);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ::waitpid(pid, nullptr, WNOHANG);
    }
    running_ = false;
}

std::string PostgresCluster::CreateDatabase() {
    const std::string name = "test" + std::to_string(++databases_);
    Run(bin_ + "/createdb", {"-h", "127.0.0.1", "-p", std::to_string(port_), "-U", kUser, name});
    return "postgresql://" + std::string(kUser) + "@127.0.0.1:" + std::to_string(port_) + "/" + name;
}

}  // namespace orv::testing
