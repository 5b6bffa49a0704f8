/*
 * Moves a playhead over the current clip, writes the clip's values to the node and reports the
 * events passed. Play and Stop change playId_, and FireEventsUpTo compares it after a callback, so
 * Update can tell that its playback was replaced and leave the new state alone. Values are applied
 * before the events of the same step, so handlers see the updated node.
 */
#include "platform/ui/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/ui/Node.h"

namespace orv::platform::ui {
namespace {

constexpr int kMaxLoopPassesPerUpdate = 64;

}  // namespace

void Animator::AddClip(std::shared_ptr<const AnimationClip> clip) {
    // Adding a clip under a known name replaces the entry; a running clip goes on, since clip_
    // shares ownership of it.
    std::string name = clip->name;
    clips_[std::move(name)] = std::move(clip);
}

bool Animator::HasClip(std::string_view name) const { return clips_.contains(std::string(name)); }

bool Animator::Play(std::string_view clipName, std::function<void()> onEnd) {
    auto it = clips_.find(std::string(clipName));
    if (it == clips_.end()) {
        Log::Warning("[Animator] no clip \"" + std::string(clipName) + "\" on " + node_.Name());
        return false;
    }
    ++playId_;
    clip_ = it->second;
    onEnd_ = std::move(onEnd);
    time_ = 0;
    nextEvent_ = 0;
    // Shows the first pose at once; events at time 0 wait for the next Update.
    clip_->Apply(node_, 0);
    return true;
}

void Animator::Stop() {
    ++playId_;
    clip_.reset();
    onEnd_ = nullptr;
}

std::string_view Animator::CurrentClip() const { return clip_ ? std::string_view(clip_->name) : std::string_view(); }

bool Animator::FireEventsUpTo(float time, bool inclusiveEnd) {
    uint64_t id = playId_;
    auto clip = clip_;  // keeps the clip alive while callbacks run
    while (nextEvent_ < clip->events.size()) {
        const AnimationClip::Event& e = clip->events[nextEvent_];
        if (inclusiveEnd ? e.time > time : e.time >= time) break;
        // Moved on before the callback, so this event is not reported twice.
        ++nextEvent_;
        if (onEvent) onEvent(e.name);
        if (playId_ != id) return false;
    }
    return true;
}

void Animator::Update(float deltaTime, float unscaledDeltaTime) {
    if (!clip_) return;
    float step = (unscaledTime ? unscaledDeltaTime : deltaTime) * std::max(0.0f, speed);
    float duration = clip_->Duration();
    time_ += step;
    // A zero duration would keep the wrap loop below from ending, so such a clip takes the path of
    // one that does not loop.
    if (clip_->loop && duration > 0) {
        // A frame longer than many passes (a stalled app, a huge speed) reports the events
        // of a bounded number of passes and skips the rest, instead of looping for ever
        // once time_ is too large for subtracting duration to change it.
        if (!std::isfinite(time_)) time_ = duration;
        int passes = 0;
        while (time_ >= duration) {
            if (!FireEventsUpTo(duration, false)) return;
            nextEvent_ = 0;
            if (++passes == kMaxLoopPassesPerUpdate) {
                time_ = std::fmod(time_, duration);
                break;
            }
            time_ -= duration;
        }
        clip_->Apply(node_, time_);
        FireEventsUpTo(time_, true);
        return;
    }
    if (time_ < duration) {
        clip_->Apply(node_, time_);
        FireEventsUpTo(time_, true);
        return;
    }
    time_ = duration;
    clip_->Apply(node_, duration);
    if (!FireEventsUpTo(duration, true)) return;
    // Moved out and cleared first, so that a clip started by the callback is not wiped afterwards.
    auto onEnd = std::move(onEnd_);
    clip_.reset();
    onEnd_ = nullptr;
    if (onEnd) onEnd();
}

}  // namespace orv::platform::ui
