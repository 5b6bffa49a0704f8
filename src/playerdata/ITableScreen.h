#pragma once

namespace orv {

// The game table screen.
class ITableScreen {
public:
    virtual ~ITableScreen() = default;
    // Shows (and starts) or hides the table.
    virtual void Display(bool show) = 0;
    // Fades the table out and opens the lobby on its store.
    virtual void ShowGameStore() = 0;
};

}  // namespace orv
