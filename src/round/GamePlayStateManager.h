#pragma once
#include "round/GameState.h"

namespace orv {

class TableRound;

// Holds the table's GameState and reports every change to the round.
class GamePlayStateManager {
public:
    explicit GamePlayStateManager(TableRound* subscriber = nullptr);
    ~GamePlayStateManager();
    GamePlayStateManager(const GamePlayStateManager&) = delete;
    GamePlayStateManager& operator=(const GamePlayStateManager&) = delete;

    // A different state is stored (the old one in prevGameState) and the subscriber's
    // HandleState runs; setting the current state again does nothing.
    void SetState(GameState state);
    // Both states back to CAN_DEAL without telling the subscriber.
    void OnEnable();

    inline static GamePlayStateManager* Instance = nullptr;

    GameState prevGameState = GameState::CAN_DEAL;
    GameState gameState = GameState::CAN_DEAL;
    TableRound* subscriber = nullptr;
};

}  // namespace orv
