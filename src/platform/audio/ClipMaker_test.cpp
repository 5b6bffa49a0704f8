/*
 * Checks that a clip can be taken once from the worker or from the caller, and that a player
 * resolves a source when it is first played. Silent clips of different lengths stand for the
 * different builders, so a duration tells which one ran.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/audio/ClipMaker.h"
#include "platform/audio/HeadlessAudioPlayer.h"

namespace orv::platform {
namespace {

// At 1000 samples per second the sample count is the length in milliseconds: 0.5 gives 500
// samples.
AudioClip Seconds(double seconds) {
    return AudioClip(1000, std::vector<int16_t>(static_cast<size_t>(seconds * 1000), 0));
}

TEST(ClipMakerTest, TakesEachClipOnceWhetherMadeOnTheWorkerOrOnTheCaller) {
    ClipMaker maker;
    std::atomic<bool> release{false};
    // The first job holds the worker until released, so the second is still queued when taken.
    maker.Add("slow", [&] {
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return Seconds(2);
    });
    maker.Add("queued", [] { return Seconds(1); });
    maker.Add("replaced", [] { return Seconds(5); });
    maker.Add("replaced", [] { return Seconds(3); });
    maker.Add("dropped", [] { return Seconds(4); });
    maker.Drop("dropped");

    auto queued = maker.Take("queued");  // made here while the worker is busy
    ASSERT_TRUE(queued);
    EXPECT_DOUBLE_EQ(queued->DurationSeconds(), 1);
    EXPECT_FALSE(maker.Has("queued"));
    EXPECT_FALSE(maker.Take("queued"));
    EXPECT_FALSE(maker.Has("dropped"));
    EXPECT_FALSE(maker.Take("unknown"));

    // Take blocks this thread until the slow builder ends, so another thread has to set the flag.
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        release = true;
    });
    auto slow = maker.Take("slow");  // waits for the worker
    releaser.join();
    ASSERT_TRUE(slow);
    EXPECT_DOUBLE_EQ(slow->DurationSeconds(), 2);
    // The second Add replaced the first, so 3 seconds comes back and not 5.
    EXPECT_DOUBLE_EQ(maker.Take("replaced")->DurationSeconds(), 3);
}

TEST(ClipMakerTest, PlayersUseASourceOnFirstPlayAndAnAddedClipReplacesIt) {
    double now = 0;
    HeadlessAudioPlayer player([&] { return now; });
    player.AddClipSource("beep", [] { return Seconds(0.5); });
    player.AddClipSource("tone", [] { return Seconds(9); });
    player.AddClip("tone", Seconds(0.25));
    EXPECT_TRUE(player.HasClip("beep"));
    const auto voice = player.Play("beep");
    ASSERT_NE(voice, 0u);
    now = 0.4;
    EXPECT_TRUE(player.IsPlaying(voice));
    now = 0.6;
    EXPECT_FALSE(player.IsPlaying(voice));
    const auto tone = player.Play("tone");
    // The tone started at 0.6 and lasts 0.25, so it ended at 0.85.
    now = 0.9;
    EXPECT_FALSE(player.IsPlaying(tone));  // the added quarter second, not the source's nine
}

}  // namespace
}  // namespace orv::platform
