#pragma once
#include <cstdint>
#include <string>

namespace orv {

// Where the table's round stands.
enum class GameState : int32_t {
    CAN_DEAL = 0,
    CAN_DRAW = 1,
    DEALING = 2,
    DRAWING = 3,
    COLLECT = 4,  // declared; never entered
    ON_DOUBLE = 5,
    ON_SELECT_DOUBLE = 6,
};

// The member's name ("CAN_DEAL"); the number for a value that is no member.
inline std::string GameStateName(GameState state) {
    switch (state) {
        case GameState::CAN_DEAL: return "CAN_DEAL";
        case GameState::CAN_DRAW: return "CAN_DRAW";
        case GameState::DEALING: return "DEALING";
        case GameState::DRAWING: return "DRAWING";
        case GameState::COLLECT: return "COLLECT";
        case GameState::ON_DOUBLE: return "ON_DOUBLE";
        case GameState::ON_SELECT_DOUBLE: return "ON_SELECT_DOUBLE";
    }
    return std::to_string(static_cast<int32_t>(state));
}

}  // namespace orv
