#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace orv {

namespace platform {
class Runtime;
namespace ui {
class PictureRegistry;
class Renderer;
class Stage;
class Text;
}  // namespace ui
}  // namespace platform

// What the lobby is built from. Without a renderer the lobby's pictures are not drawn
// (tests); the balance is shown through formatCash (coins to a money text), granted
// amounts through formatAmount (coins with thousands separators).
struct LobbyServices {
    platform::Runtime& runtime;
    platform::ui::Stage& stage;
    platform::ui::PictureRegistry& pictures;
    platform::ui::Renderer* renderer = nullptr;
    std::function<std::string(uint64_t coins)> formatCash;
    std::function<std::string(uint64_t coins)> formatAmount;
    // Runs the jackpot amount in `label` every frame; the label updates while the returned
    // handle is kept. Empty: the label stays blank.
    std::function<std::shared_ptr<void>(platform::ui::Text& label)> runJackpotLabel;
};

}  // namespace orv
