/*
 * Drives the start-up on an offscreen renderer, with empty scenes standing in for table, lobby and
 * settings, through a slow backend, a missing network and a server that refuses connections.
 * Launch builds and starts it, Run moves simulated time on while waiting in real time for cloud
 * calls, and the tests then look at the splash scene, Ready and drawn pixels. Launch has to come
 * before Run, which uses the startup pointer it sets.
 */
#include "app/GameStartup.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <netinet/in.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "online/SplashSceneController.h"
#include "platform/files/DataDirectory.h"
#include "platform/sdl/OffscreenTarget.h"
#include "platform/sdl/SdlBitmaps.h"
#include "platform/sdl/SdlSystem.h"
#include "platform/ui/Screen.h"
#include "playerdata/EventManager.h"
#include "server/embedded/EmbeddedCloud.h"
#include "testing/LogCapture.h"
#include "testing/TempDir.h"

namespace orv {
namespace {

using platform::ui::Bitmap;
using platform::ui::Color;

// The start-up on the real renderer: an app scene holding only the start-up.
class StartupHolder : public AppScene {
public:
    // Owned here, while the fixture keeps only a plain pointer to it.
    std::unique_ptr<GameStartup> startup;
};

// A loopback port nobody listens on.
int ClosedPort() {
    // The address asks for port 0, so the system picks a free one and getsockname tells which.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        // The port arrives in network byte order: the bytes C0 01 mean 49153 on any host.
        port = ntohs(address.sin_port);
    }
    ::close(fd);
    // The socket was bound but never listened, so connecting to the port is refused. The result is
    // 0 if bind or getsockname failed.
    return port;
}

class GameStartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetStderrEnabled(false);
        ASSERT_TRUE(system.Ok());
        // Has to precede Launch, because GameStartup's constructor already uses the data
        // directory.
        platform::DataDirectory::Set(dir.Path());
        platform::ui::Screen::SetSize(1280, 720);
        ASSERT_TRUE(core.Ok());
        for (const char* name : {"GamePlayScene", "MenuScene", "SettingsSliderScene"}) {
            core.Scenes().Register(name, [name](platform::ui::Stage& stage) {
                return std::make_unique<platform::ui::Scene>(stage, name);
            });
        }
    }
    void TearDown() override {
        // Puts an empty scene in the holder's place. preferences is declared after core and
        // destroyed before it, so a start-up left in core would outlive the preferences it was
        // given.
        core.Build([](AppServices&) { return std::make_unique<AppScene>(); });
        EventManager::ClearAll();
        platform::Log::SetStderrEnabled(true);
    }

    // `before` runs after construction but before the start-up scene loads, the moment to set up
    // the backend's behaviour.
    GameStartup& Launch(const CloudChoice& choice, const std::function<void(platform::CloudService&)>& before = {}) {
        core.Build([&](AppServices& services) {
            auto holder = std::make_unique<StartupHolder>();
            holder->startup = std::make_unique<GameStartup>(services, preferences, choice, nullptr);
            if (before) before(holder->startup->Cloud());
            holder->startup->Start();
            startup = holder->startup.get();
            return holder;
        });
        return *startup;
    }

    // Draws frames of `seconds` each for `total` seconds, letting cloud calls land between.
    void Run(double total, double seconds = 0.1) {
        // `seconds` must be above zero or the loop never ends. Run(70, 0.5) draws 140 frames. The
        // wait for pending calls takes real time only and leaves the simulated clock alone.
        for (double t = 0; t < total; t += seconds) {
            core.Frame(seconds);
            while (startup->Cloud().PendingCalls() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // A frame of no length lets results that landed after the last step take effect without
        // moving the clock.
        core.Frame(0.0);
    }

    SplashSceneController* Splash() {
        return core.Scenes().LoadedAs<SplashSceneController>(SplashSceneController::kSceneName);
    }
    // Written to the test's folder, or kept in ORV_SCREENSHOT_DIR where that is set.
    Bitmap Screenshot(const std::string& name) {
        Bitmap pixels = core.Renderer().ReadPixels();
        const char* keep = std::getenv("ORV_SCREENSHOT_DIR");
        const std::filesystem::path folder = keep ? std::filesystem::path(keep) : dir.Path();
        std::filesystem::create_directories(folder);
        // A non-fatal check, since Google Test's ASSERT macros cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(platform::sdl::SavePng(pixels, folder / name));
        return pixels;
    }

    // Order matters: the folder comes before the preferences file inside it, and SDL before the
    // target whose renderer core draws with.
    testing::TempDir dir;
    testing::LogCapture log;
    platform::sdl::SdlSystem system{true};
    platform::sdl::OffscreenTarget target{1280, 720};
    AppCore core{target.Renderer(), true};
    platform::Preferences preferences{dir.Path() / "preferences.json"};
    GameStartup* startup = nullptr;
};

TEST_F(GameStartupTest, ProgressBarFollowsTheSteps) {
    // A slow backend holds the start-up in its sign-in step.
    Launch({}, [](platform::CloudService& cloud) {
        // An empty choice yields the embedded backend; with any other the reference cast would
        // throw.
        dynamic_cast<platform::EmbeddedCloud&>(cloud).SetLatency(std::chrono::milliseconds(400));
    });
    // A single Frame and not Run, which would wait for the sign-in call to land and let the bar
    // move past one half.
    core.Frame(0.1);
    ASSERT_NE(Splash(), nullptr);
    EXPECT_FLOAT_EQ(Splash()->Progress(), 0.5f);
    const Bitmap pixels = Screenshot("splash.png");
    // The bar's fill covers about its left half.
    const auto* fill = core.Stage().Find("SplashProgressFill");
    ASSERT_NE(fill, nullptr);
    // The two samples lie either side of the half mark. For a bar from x = 400 with width 480 they
    // are at 520 and 760, with the fill's edge at 640, so an empty or full bar would give equal
    // colours.
    const auto r = fill->WorldBounds();
    const Color left = pixels.Pixel(static_cast<int>(r.x + r.width * 0.25f), static_cast<int>(r.y + r.height / 2));
    const Color right = pixels.Pixel(static_cast<int>(r.x + r.width * 0.75f), static_cast<int>(r.y + r.height / 2));
    EXPECT_NE(left, right);
    // The lobby's violet backdrop, not a green of its own.
    const Color corner = pixels.Pixel(20, 20);
    EXPECT_GT(corner.b, corner.g + 0.1f);
    EXPECT_GT(corner.r, corner.g + 0.05f);
    Run(5);
    EXPECT_TRUE(startup->Ready());
    EXPECT_EQ(Splash(), nullptr);
}

TEST_F(GameStartupTest, OfflineStartWaitsBehindThePopup) {
    Launch({.cloudUrl = "", .offline = true});
    Run(3);
    ASSERT_NE(Splash(), nullptr);
    EXPECT_TRUE(Splash()->OfflinePopUpShown());
    Screenshot("offline.png");
    // No button is pressed: the network's return alone has to move the start on.
    dynamic_cast<platform::EmbeddedCloud&>(startup->Cloud()).SetNetworkAvailable(true);
    Run(3);
    EXPECT_TRUE(startup->Ready());
}

TEST_F(GameStartupTest, ClosedServerPortEndsInTheOfflinePopupWhileFramesGoOn) {
    Launch({.cloudUrl = "http://127.0.0.1:" + std::to_string(ClosedPort())});
    // Half-second frames cover 70 simulated seconds in few steps, leaving time for the start to
    // give up on the server.
    Run(70, 0.5);
    ASSERT_NE(Splash(), nullptr);
    EXPECT_TRUE(Splash()->OfflinePopUpShown());
    // The first probe of the server or else the failed sign-in put it there.
    EXPECT_FALSE(startup->Ready());
    // Shows that the clock kept advancing while the server could not be reached, with 8 seconds of
    // slack below the 70 run.
    EXPECT_GT(core.Runtime().Time(), 62);
}

}  // namespace
}  // namespace orv
