/*
 * Stores the new state before calling the round, so HandleState already finds it in gameState, and
 * a SetState made from there nests inside the first.
 */
#include "round/GamePlayStateManager.h"

#include "round/TableRound.h"

namespace orv {

GamePlayStateManager::GamePlayStateManager(TableRound* subscriber) : subscriber(subscriber) {
    Instance = this;
    OnEnable();
}

GamePlayStateManager::~GamePlayStateManager() {
    // A manager that a newer one has replaced leaves the newer Instance in place.
    if (Instance == this) Instance = nullptr;
}

void GamePlayStateManager::SetState(GameState state) {
    if (state == gameState) return;
    prevGameState = gameState;
    gameState = state;
    if (subscriber) subscriber->HandleState(state);
}

void GamePlayStateManager::OnEnable() {
    prevGameState = GameState::CAN_DEAL;
    gameState = GameState::CAN_DEAL;
}

}  // namespace orv
