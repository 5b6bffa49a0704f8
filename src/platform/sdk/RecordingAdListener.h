#pragma once
// A test double of the game side of the ad network (test-only header).
#include <string>
#include <vector>

#include "platform/sdk/AdNetwork.h"

namespace orv::platform {

// Writes every callback as one word, in order, and keeps the ad information it came with.
struct RecordingAdListener : AdListener {
    std::string calls;
    std::vector<AdInfo> infos;

    void Add(const std::string& call, const AdInfo& info = {}) {
        calls += (calls.empty() ? "" : " ") + call;
        infos.push_back(info);
    }
    void Clear() {
        calls.clear();
        infos.clear();
    }
    void OnAdLoaded(AdKind, const AdInfo& info) override { Add("Loaded", info); }
    void OnAdLoadFailed(AdKind, const std::string&, const std::string&) override { Add("LoadFailed"); }
    void OnAdDisplayed(AdKind, const AdInfo& info) override { Add("Displayed", info); }
    void OnAdDisplayFailed(AdKind, const AdInfo& info, const std::string&) override { Add("DisplayFailed", info); }
    void OnAdClicked(AdKind, const AdInfo& info) override { Add("Clicked", info); }
    void OnAdHidden(AdKind, const AdInfo& info) override { Add("Hidden", info); }
    void OnAdRevenuePaid(AdKind, const AdInfo& info) override { Add("Revenue", info); }
    void OnAdReceivedReward(const AdInfo& info) override { Add("Reward", info); }
};

}  // namespace orv::platform
