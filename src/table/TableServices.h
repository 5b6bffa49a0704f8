#pragma once
#include <functional>
#include <memory>
#include <string>

namespace orv {

namespace platform {
class AudioPlayer;
class Runtime;
namespace ui {
class PictureRegistry;
class Renderer;
class Stage;
class Text;
}  // namespace ui
}  // namespace platform

// What the table screen is built from. The renderer may be null (no drawing: the table's
// pictures are then not painted); the sound and haptic hooks may be empty, the audio
// player (the fireworks' own sound sources) null.
struct TableServices {
    platform::Runtime& runtime;
    platform::ui::Stage& stage;
    platform::ui::PictureRegistry& pictures;
    platform::ui::Renderer* renderer = nullptr;
    // Plays a clip of the settings record ("tap", "holdCard", "winBright3", ...).
    std::function<void(const std::string& clip)> playSound;
    std::function<void()> vibrate;
    // Runs the jackpot amount in `label` every frame; the label updates while the returned
    // handle is kept. Empty: the label stays blank.
    std::function<std::shared_ptr<void>(platform::ui::Text& label)> runJackpotLabel;
    platform::AudioPlayer* audio = nullptr;
};

}  // namespace orv
