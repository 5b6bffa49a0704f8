#pragma once
#include <memory>
#include <string>
#include <vector>

#include "testing/TempDir.h"

namespace orv::testing {

// A throw-away PostgreSQL cluster for tests: initdb and pg_ctl from the server's binaries
// (/usr/lib/postgresql/15/bin, or ORV_POSTGRES_BIN), on 127.0.0.1 and a free port, in a
// temporary folder, trusting local connections. Run as root, the cluster runs as user
// "nobody" (initdb refuses root). Stopped and removed on destruction.
class PostgresCluster {
public:
    // The test program's cluster, started at first use and stopped when the program ends;
    // nullptr when the binaries are absent or the cluster does not start (see Unavailable()).
    static PostgresCluster* Shared();
    // Why Shared() is nullptr; empty when the cluster runs.
    static const std::string& Unavailable();

    PostgresCluster();  // throws std::runtime_error when the cluster cannot start
    ~PostgresCluster();
    PostgresCluster(const PostgresCluster&) = delete;
    PostgresCluster& operator=(const PostgresCluster&) = delete;

    // A new, empty database; its connection URL.
    std::string CreateDatabase();
    int Port() const { return port_; }

    // Kills the server and all of its processes with SIGKILL, as a crash would, and waits
    // until they are gone; Start() brings it back (with crash recovery).
    void Crash();
    void Start();
    void Stop();

private:
    // Runs a cluster binary (as the cluster's user); throws with its output when it fails.
    std::string Run(const std::string& program, std::vector<std::string> args) const;

    TempDir dir_;
    std::string bin_;
    int port_ = 0;
    int databases_ = 0;
    bool running_ = false;
};

}  // namespace orv::testing
