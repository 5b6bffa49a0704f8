#pragma once
#include <string>

#include "platform/ui/Node.h"

namespace orv {

// A heading with a regular (Mega) and an epic look: the epic one while an epic jackpot runs.
class JackpotHeaderComponent : public platform::ui::Node {
public:
    JackpotHeaderComponent(std::string name, const std::string& megaText, const std::string& epicText);

    // Picks the look from the epic window.
    void Start();
    void SetUpAsEpic();
    void SetUpAsMega();

    platform::ui::Node* regular = nullptr;
    platform::ui::Node* epic = nullptr;
};

}  // namespace orv
