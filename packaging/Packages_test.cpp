// The Debian packages built from this build's binaries, unpacked into temporary roots and run
// from there: what a player or an operator gets from the package manager.
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/files/Assets.h"
#include "platform/http/HttpClient.h"
#include "platform/json/Json.h"
#include "platform/sdl/SdlBitmaps.h"
#include "testing/ChildProcess.h"
#include "testing/Prerequisite.h"
#include "testing/Shell.h"
#include "testing/TempDir.h"

namespace orv {
namespace {

namespace fs = std::filesystem;
using testing::Shell;

// Edge lengths in pixels of the square icons the game package must hold. The list is used twice,
// to build the expected paths (48 gives .../48x48/apps/orvanta.png) and to decode each picture, so
// a size added here must also be packaged.
const std::vector<int> kIconSizes{16, 22, 24, 32, 48, 64, 128, 256, 512};

// The shell's own `command -v` exits with 0 when the name resolves to something it can run. The
// name goes in unquoted, so callers pass plain command names.
bool HaveCommand(const std::string& name) { return Shell::Run("command -v " + name).status == 0; }

// A file that can't be read comes back as "", the same as an empty one. Tests that search the text
// for something fail on it anyway; a check that a text is absent would pass, so it needs its own
// check for emptiness.
std::string ReadText(const fs::path& file) { return platform::ReadFileText(file).value_or(""); }

// A program's standard error (`log`) names the content folder it read.
::testing::AssertionResult ReadContentFrom(const fs::path& log, const fs::path& folder) {
    const std::string text = ReadText(log);
    // The folder is compared in canonical form, with links and dots resolved, so the program has
    // to log it that way too. fs::canonical throws when the folder does not exist, so a package
    // without its content folder fails here as well.
    if (text.find("[Assets] content folder " + fs::canonical(folder).string()) != std::string::npos) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "not read from " << folder << ":\n" << text;
}

// Every file and symlink under `root`, as paths relative to it.
std::set<std::string> FilesUnder(const fs::path& root) {
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        // Plain directories are left out because both packages share some, such as usr/bin, and
        // the check for files owned twice would trip over them. is_directory() follows links, so
        // the second test is what keeps a link to a directory in the set; the iterator does not
        // descend into such links by default.
        if (!entry.is_directory() || entry.is_symlink()) files.insert(fs::relative(entry.path(), root).string());
    }
    return files;
}

// One built package, filled in by SetUpTestSuite. `files` is listed once, right after unpacking,
// and does not follow later changes under `root`.
struct Package {
    fs::path deb;
    fs::path root;     // the data unpacked
    fs::path control;  // the control files unpacked
    std::set<std::string> files;
};

// Built once for the suite (a few seconds: the binaries are only stripped and compressed).
class PackagesTest : public ::testing::Test {
protected:
    // GoogleTest calls this once before the first test of the suite. Any step that fails just
    // returns, leaving fewer than two entries in packages_; SetUp turns that into a failure of
    // each test, with cpack's output.
    static void SetUpTestSuite() {
        if (!ToolsPresent()) return;
        dir_ = new testing::TempDir;
        const fs::path out = dir_->Path() / "debs";
        // -B collects the packages in the temporary folder, and 2>&1 folds cpack's error messages
        // into the output kept for SetUp. The && stops cpack from running in some other directory
        // when the cd fails.
        const auto built = Shell::Run("cd " + Shell::Quote(dir_->Path().string()) + " && " +
                                      Shell::Quote(ORV_CPACK_COMMAND) + " -G DEB --config " +
                                      Shell::Quote(ORV_BUILD_DIR "/CPackConfig.cmake") + " -B " +
                                      Shell::Quote(out.string()) + " 2>&1");
        // Kept before the status is looked at, so that a failed build still has its output to
        // show.
        cpackOutput_ = built.output;
        if (built.status != 0) return;
        for (const std::string name : {"orvanta", "orvanta-cloud"}) {
            Package package;
            for (const auto& entry : fs::directory_iterator(out)) {
                // The underscore tells the two names apart: Debian file names have the form
                // name_version_architecture.deb, so "orvanta_" does not match "orvanta-cloud_...",
                // while "orvanta" alone would match both.
                if (entry.path().filename().string().rfind(name + "_", 0) == 0) package.deb = entry.path();
            }
            if (package.deb.empty()) return;
            package.root = dir_->Path() / name / "root";
            package.control = dir_->Path() / name / "control";
            // dpkg-deb creates the last directory of its target but not the parents, so the folder
            // above root and control has to exist first.
            fs::create_directories(dir_->Path() / name);
            const std::string deb = Shell::Quote(package.deb.string());
            // -x unpacks the data and -e the control files. Neither installs anything or runs a
            // maintainer script, so the machine's own package state stays as it was.
            if (Shell::Run("dpkg-deb -x " + deb + " " + Shell::Quote(package.root.string())).status != 0 ||
                Shell::Run("dpkg-deb -e " + deb + " " + Shell::Quote(package.control.string())).status != 0) {
                return;
            }
            package.files = FilesUnder(package.root);
            // Stored only after both parts are unpacked and listed, so an entry in the map is
            // always a complete package.
            packages_[name] = package;
        }
    }
    // Resetting the statics lets the suite be set up again in the same process, as with
    // --gtest_repeat. When the tools were missing dir_ is still null, and deleting null does
    // nothing.
    static void TearDownTestSuite() {
        delete dir_;
        dir_ = nullptr;
        packages_.clear();
    }

    // dpkg-deb unpacks and queries the packages; dpkg-shlibdeps is what works out their shared
    // library dependencies during the build.
    static bool ToolsPresent() { return HaveCommand("dpkg-deb") && HaveCommand("dpkg-shlibdeps"); }

    void SetUp() override {
        ORV_REQUIRE(ToolsPresent(), "dpkg-deb or dpkg-shlibdeps (package dpkg-dev) is missing: no packages to build");
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so the tests can
        // call Get() for either name without at() throwing.
        ASSERT_EQ(packages_.size(), 2u) << "cpack did not build both packages:\n" << cpackOutput_;
    }

    static const Package& Get(const std::string& name) { return packages_.at(name); }
    // Reads the field from the .deb itself rather than from the unpacked control files. Callers
    // search the result for substrings, so version constraints around a dependency's name do not
    // matter.
    static std::string Field(const std::string& name, const std::string& field) {
        return Shell::Run("dpkg-deb -f " + Shell::Quote(Get(name).deb.string()) + " " + field).output;
    }

    // GoogleTest makes a new fixture for each test, so each gets its own folder for logs, saves
    // and databases. The unpacked trees are shared by the whole suite and should not be written
    // to.
    testing::TempDir work_;

private:
    // Static because the suite builds once and every test reads the result. A pointer lets the
    // folder be created at suite setup and removed at teardown, not during static initialisation.
    static testing::TempDir* dir_;
    static std::string cpackOutput_;
    static std::map<std::string, Package> packages_;
};

testing::TempDir* PackagesTest::dir_ = nullptr;
std::string PackagesTest::cpackOutput_;
std::map<std::string, Package> PackagesTest::packages_;

TEST_F(PackagesTest, HoldTheirFilesDependenciesScriptsAndIcons) {
    // These lists are a minimum: a missing file fails the test, while an extra one passes unless a
    // check further down forbids it.
    std::vector<std::string> game{"usr/bin/orvanta", "usr/bin/orvanta-paytables", "usr/bin/orvanta-save",
                                  "usr/share/orvanta/paytables.json", "usr/share/orvanta/remote-config.json",
                                  "usr/share/orvanta/store-catalogue.json", "usr/share/orvanta/ExchangeRates.xml",
                                  "usr/share/applications/orvanta.desktop", "usr/share/man/man6/orvanta.6.gz",
                                  "usr/share/man/man1/orvanta-paytables.1.gz", "usr/share/man/man1/orvanta-save.1.gz",
                                  "usr/share/doc/orvanta/copyright", "usr/share/doc/orvanta/changelog.gz"};
    for (int size : kIconSizes) {
        game.push_back("usr/share/icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) +
                       "/apps/orvanta.png");
    }
    const std::vector<std::string> cloud{
        "usr/bin/orvanta-cloud", "etc/orvanta-cloud/remote-config.json", "lib/systemd/system/orvanta-cloud.service",
        "usr/share/orvanta-cloud/paytables.json", "usr/share/orvanta-cloud/remote-config.json",
        "usr/share/orvanta-cloud/settings.json", "usr/share/man/man1/orvanta-cloud.1.gz",
        "usr/share/doc/orvanta-cloud/copyright", "usr/share/doc/orvanta-cloud/changelog.gz"};
    for (const auto& [name, expected] : {std::pair{"orvanta", game}, std::pair{"orvanta-cloud", cloud}}) {
        for (const auto& file : expected) EXPECT_TRUE(Get(name).files.count(file)) << name << " lacks " << file;
    }
    // dpkg refuses to install two packages that own one file.
    for (const auto& file : Get("orvanta").files) EXPECT_FALSE(Get("orvanta-cloud").files.count(file)) << file;
    // The fonts come from fonts-dejavu-core; the settings file holding secrets is made on the
    // machine by the postinst, never shipped.
    for (const auto& file : Get("orvanta").files) EXPECT_EQ(file.find("fonts/"), std::string::npos) << file;
    EXPECT_FALSE(Get("orvanta-cloud").files.count("etc/orvanta-cloud/settings.json"));
    // read_symlink compares the stored target without following it. The target is absolute, so
    // following it from the unpacked tree would lead to the machine's own /etc instead of the
    // package's.
    EXPECT_EQ(fs::read_symlink(Get("orvanta-cloud").root / "usr/share/orvanta-cloud/remote-config.json"),
              "/etc/orvanta-cloud/remote-config.json");

    // Control data: the shared libraries found by dpkg-shlibdeps, the tools the scripts use.
    const std::string gameDepends = Field("orvanta", "Depends");
    for (const char* dependency : {"fonts-dejavu-core", "libsdl2-2.0-0", "libsdl2-ttf-2.0-0", "libcurl4", "libc6"}) {
        EXPECT_NE(gameDepends.find(dependency), std::string::npos) << gameDepends;
    }
    const std::string cloudDepends = Field("orvanta-cloud", "Depends");
    // "libpqxx" is given without a version, so the search matches whichever versioned library
    // package the build was linked against.
    for (const char* dependency : {"adduser", "libsqlite3-0", "libssl3", "libpqxx"}) {
        EXPECT_NE(cloudDepends.find(dependency), std::string::npos) << cloudDepends;
    }
    EXPECT_EQ(cloudDepends.find("libsdl2"), std::string::npos) << "the server needs no display: " << cloudDepends;

    const fs::path control = Get("orvanta-cloud").control;
    // An exact comparison, so a second conffile fails as well. dpkg does not silently overwrite an
    // administrator's changes to a file listed here when the package is upgraded.
    EXPECT_EQ(ReadText(control / "conffiles"), "/etc/orvanta-cloud/remote-config.json\n");
    for (const char* script : {"postinst", "prerm", "postrm"}) {
        // dpkg executes these scripts directly, so they need the execute bit. `sh -n` only parses
        // them, which finds syntax errors without creating users or touching services on the test
        // machine.
        EXPECT_NE(fs::status(control / script).permissions() & fs::perms::owner_exec, fs::perms::none) << script;
        EXPECT_EQ(Shell::Run("sh -n " + Shell::Quote((control / script).string())).status, 0) << script;
    }
    EXPECT_NE(ReadText(control / "postinst").find("adduser --system"), std::string::npos);

    const auto settings =
        platform::ParseJson(ReadText(Get("orvanta-cloud").root / "usr/share/orvanta-cloud/settings.json"));
    ASSERT_TRUE(settings && settings->is_object());
    // Without this check an empty object would pass, since the loop below would have nothing to
    // compare.
    EXPECT_FALSE(settings->empty());
    for (const auto& [key, value] : settings->items()) EXPECT_EQ(value, "") << key << ": a secret in the template";

    for (int size : kIconSizes) {
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        const auto icon =
            platform::sdl::LoadPng(Get("orvanta").root / "usr/share/icons/hicolor" / folder / "apps/orvanta.png");
        // Fatal, because the pixel checks below use positions worked out from the expected size.
        ASSERT_EQ(icon.Width(), size) << folder;
        EXPECT_EQ(icon.Height(), size) << folder;
        EXPECT_FLOAT_EQ(icon.Pixel(0, 0).a, 0) << folder << ": the corner is transparent";
        // Alpha runs from 0 to 1. A 16-pixel icon is probed at (0, 0) and (8, 8), which catches a
        // blank picture or one with a filled background.
        EXPECT_FLOAT_EQ(icon.Pixel(size / 2, size / 2).a, 1) << folder << ": the middle is opaque";
    }
}

TEST_F(PackagesTest, UnpackedGameAndToolsRunOnTheirInstalledContent) {
    const fs::path root = Get("orvanta").root;
    const fs::path shot = work_.Path() / "lobby.png";
    const fs::path log = work_.Path() / "stderr.txt";
    // Removing ORVANTA_ASSETS keeps a developer's setting from deciding where content is read, so
    // the game has to find the folder it was unpacked with. SDL's dummy video driver needs no
    // display, and --data-dir keeps the run's data inside the test's folder.
    const auto run = Shell::Run("(env -u ORVANTA_ASSETS SDL_VIDEODRIVER=dummy " +
                                Shell::Quote((root / "usr/bin/orvanta").string()) + " --screenshot " +
                                Shell::Quote(shot.string()) + " --data-dir " +
                                Shell::Quote((work_.Path() / "data").string()) + " 2>" + Shell::Quote(log.string()) +
                                ")");
    ASSERT_EQ(run.status, 0) << ReadText(log);
    EXPECT_TRUE(ReadContentFrom(log, root / "usr/share/orvanta"));
    const auto picture = platform::sdl::LoadPng(shot);
    EXPECT_EQ(picture.Width(), 1280);
    EXPECT_EQ(picture.Height(), 720);

    const auto check =
        Shell::Run("env -u ORVANTA_ASSETS " + Shell::Quote((root / "usr/bin/orvanta-paytables").string()) + " check");
    EXPECT_EQ(check.status, 0) << check.output;
    const std::string save = Shell::Quote((work_.Path() / "new.orv").string());
    const std::string saveTool = Shell::Quote((root / "usr/bin/orvanta-save").string());
    // `show` runs only if `new` succeeded and reads the file it just wrote, so a single status
    // covers both.
    EXPECT_EQ(Shell::Run(saveTool + " new " + save + " && " + saveTool + " show " + save).status, 0);
}

TEST_F(PackagesTest, UnpackedServerAnswersHealthOnLoopbackAndItsUnitVerifies) {
    const fs::path root = Get("orvanta-cloud").root;
    const fs::path log = work_.Path() / "stderr.txt";
    // With `sh -c`, the first argument after the script becomes $0 and the rest "$@", so the
    // program and its arguments need no quoting. exec replaces the shell with the server, so the
    // later signal reaches the server itself and Wait returns its exit status.
    const std::string withLog = "unset ORVANTA_ASSETS; exec \"$0\" \"$@\" 2>" + Shell::Quote(log.string());
    // Port 0 lets the system pick a free port, so parallel runs do not collide. The remote config
    // is named by its path under the unpacked etc because the link in the content folder points to
    // the real /etc.
    testing::ChildProcess server({"/bin/sh", "-c", withLog, (root / "usr/bin/orvanta-cloud").string(), "serve", "--port", "0", "--db",
                                  (work_.Path() / "cloud.db").string(), "--remote-config",
                                  (root / "etc/orvanta-cloud/remote-config.json").string(), "--settings",
                                  (root / "usr/share/orvanta-cloud/settings.json").string()});
    const std::string line = server.ReadLine(std::chrono::seconds(20));
    const std::string prefix = "listening on 127.0.0.1:";
    ASSERT_EQ(line.rfind(prefix, 0), 0u) << line << "\n" << ReadText(log);

    platform::HttpClient client;
    platform::HttpRequest request;
    request.url = "http://127.0.0.1:" + line.substr(prefix.size()) + "/healthz";
    const auto response = client.Send(request);
    EXPECT_EQ(response.status, 200) << response.errorMessage;
    // Compared as parsed JSON, so spacing does not matter but an additional key fails.
    EXPECT_EQ(platform::ParseJson(response.body), platform::Json({{"ok", true}})) << response.body;

    // SIGTERM is what systemd sends by default to stop a service. The server must answer with
    // "stopped" as its next output line and exit with 0.
    server.Signal(SIGTERM);
    EXPECT_EQ(server.ReadLine(), "stopped");
    EXPECT_EQ(server.Wait(), 0);
    // The paytables the server prices jackpots with come from its own package.
    EXPECT_TRUE(ReadContentFrom(log, root / "usr/share/orvanta-cloud"));

    // The service unit: systemd-analyze verify wants the program on disk, so point it at the unpacked one.
    ORV_REQUIRE(HaveCommand("systemd-analyze"), "systemd-analyze (package systemd) is missing");
    const std::string installed = "ExecStart=/usr/bin/orvanta-cloud";
    std::string unit = ReadText(root / "lib/systemd/system/orvanta-cloud.service");
    const auto at = unit.find(installed);
    // Checked before the replacement, because std::string::replace throws when given npos. Only
    // the program's path is swapped; the arguments after it stay as shipped.
    ASSERT_NE(at, std::string::npos) << unit;
    unit.replace(at, installed.size(), "ExecStart=" + (root / "usr/bin/orvanta-cloud").string());
    // The copy keeps the .service ending, from which systemd-analyze tells the unit's type.
    const fs::path copy = work_.Path() / "orvanta-cloud.service";
    // The temporary stream closes at the end of this statement, so the unit is fully written
    // before systemd-analyze reads it.
    std::ofstream(copy) << unit;
    // --man=no skips looking up the manual pages a unit refers to, which are not installed on the
    // test machine.
    const auto verify = Shell::Run("systemd-analyze verify --man=no " + Shell::Quote(copy.string()) + " 2>&1");
    EXPECT_EQ(verify.status, 0) << verify.output;
    // systemd-analyze can print a warning and still exit with 0, so the output has to be empty
    // too.
    EXPECT_EQ(verify.output, "");
}

TEST_F(PackagesTest, LintianFindsNoError) {
    ORV_REQUIRE(HaveCommand("lintian"), "lintian is missing");
    const auto lintian = Shell::Run("lintian --fail-on error " + Shell::Quote(Get("orvanta").deb.string()) + " " +
                                    Shell::Quote(Get("orvanta-cloud").deb.string()) + " 2>&1");
    EXPECT_EQ(lintian.status, 0) << lintian.output;
    EXPECT_EQ(lintian.output.find("E: "), std::string::npos) << lintian.output;
    // Warnings do not affect the exit status under `--fail-on error`, so they are searched for by
    // their "W: " tag.
    EXPECT_EQ(lintian.output.find("W: "), std::string::npos) << "warnings the README does not explain:\n"
                                                             << lintian.output;
}

// A plain `cmake --install` to any prefix keeps everything under it (nothing in /etc) and
// brings the fonts along; the installed programs find their content there.
TEST(InstallTree, PrefixInstallKeepsEverythingUnderThePrefix) {
    // A plain TEST without the fixture, so it needs neither the Debian tools nor the built
    // packages. The temporary folder is the install prefix and also receives the log of the tool
    // run at the end.
    testing::TempDir prefix;
    const auto install = Shell::Run(Shell::Quote(ORV_CMAKE_COMMAND) + " --install " + Shell::Quote(ORV_BUILD_DIR) +
                                    " --prefix " + Shell::Quote(prefix.Path().string()) + " 2>&1");
    ASSERT_EQ(install.status, 0) << install.output;
    const fs::path p = prefix.Path();
    for (const char* file : {"bin/orvanta", "bin/orvanta-cloud", "bin/orvanta-paytables", "bin/orvanta-save",
                             "share/orvanta/paytables.json", "share/orvanta/fonts/DejaVuSans.ttf",
                             "share/orvanta/fonts/LICENSE-DejaVu.txt", "share/applications/orvanta.desktop",
                             "share/icons/hicolor/48x48/apps/orvanta.png", "share/man/man6/orvanta.6.gz",
                             "share/doc/orvanta/README.md", "etc/orvanta-cloud/remote-config.json"}) {
        EXPECT_TRUE(fs::exists(p / file)) << file;
    }
    // The link and the unit's paths must name the prefix given to this install command. Paths
    // fixed when the build was configured would point into a different tree and fail here.
    EXPECT_EQ(fs::read_symlink(p / "share/orvanta-cloud/remote-config.json"),
              p / "etc/orvanta-cloud/remote-config.json");
    const std::string unit = ReadText(p / "lib/systemd/system/orvanta-cloud.service");
    EXPECT_NE(unit.find("ExecStart=" + (p / "bin/orvanta-cloud").string() + " serve"), std::string::npos) << unit;
    EXPECT_NE(unit.find("LoadCredential=settings.json:" + (p / "etc/orvanta-cloud/settings.json").string()),
              std::string::npos)
        << unit;

    const fs::path log = prefix.Path() / "stderr.txt";
    const auto check = Shell::Run("(env -u ORVANTA_ASSETS " + Shell::Quote((p / "bin/orvanta-paytables").string()) +
                                  " check 2>" + Shell::Quote(log.string()) + ")");
    EXPECT_EQ(check.status, 0) << check.output;
    EXPECT_TRUE(ReadContentFrom(log, p / "share/orvanta"));
}

// A man page that misses an option or command the program's usage names has fallen behind it.
TEST(ManPages, NameEveryOptionAndCommandTheUsagePrints) {
    // Each program is paired with its page in ORV_MAN_DIR. A new program with a manual page needs
    // a row here to be checked.
    const std::vector<std::pair<std::string, std::string>> programs{{ORV_GAME_EXECUTABLE, "orvanta.6"},
                                                                    {ORV_CLOUD_EXECUTABLE, "orvanta-cloud.1"},
                                                                    {ORV_PAYTABLES_EXECUTABLE, "orvanta-paytables.1"},
                                                                    {ORV_SAVE_EXECUTABLE, "orvanta-save.1"}};
    // Takes the name and stops at the first character that is not a lower-case letter or hyphen,
    // so "--port <n>" gives "--port".
    const std::regex option("--[a-z][a-z-]*");
    // A command starts a line of a command list, or follows the program's name or a "| ".
    const std::regex command(R"((?:^  |orvanta-[a-z]+ |\| )([a-z][a-z-]+)\b)");
    for (const auto& [program, page] : programs) {
        std::string man = ReadText(fs::path(ORV_MAN_DIR) / page);
        ASSERT_FALSE(man.empty()) << page;
        // Manual page sources write a literal hyphen as \-, so "\-\-port" has to become "--port"
        // before the words can be found.
        man = std::regex_replace(man, std::regex(R"(\\-)"), "-");
        // Both output streams are captured, so it does not matter which one the usage goes to.
        const std::string usage = Shell::Run("(" + Shell::Quote(program) + " --help 2>&1)").output;
        std::set<std::string> words;
        for (std::sregex_iterator it(usage.begin(), usage.end(), option), end; it != end; ++it) words.insert(it->str());
        std::istringstream lines(usage);
        for (std::string line; std::getline(lines, line);) {
            // Commands are collected only above the options section, where descriptions could
            // otherwise be mistaken for commands. The options themselves were already taken from
            // the whole text.
            if (line.rfind("options", 0) == 0) break;
            for (std::sregex_iterator it(line.begin(), line.end(), command), end; it != end; ++it) {
                // Group 1 is the word without its lead-in: a line "  check | list" yields "check"
                // and then "list".
                words.insert((*it)[1].str());
            }
        }
        // A program that printed nothing would leave the set empty, and the loop below would pass
        // without comparing a single word.
        EXPECT_GE(words.size(), 2u) << program << " printed no usage";
        for (const auto& word : words) EXPECT_NE(man.find(word), std::string::npos) << page << " lacks " << word;
    }
}

}  // namespace
}  // namespace orv
