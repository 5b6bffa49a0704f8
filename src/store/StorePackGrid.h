#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/ui/Node.h"

namespace orv {

class SingleIAPHandler;

namespace platform::ui {
class Stack;
}

// The regular coin packs' cards ("<prefix>1".."<prefix>6") in two rows of three, laid side
// by side as one row of six, or, stacked, one row over the other; the rows are centred in
// the grid's rectangle.
class StorePackGrid : public platform::ui::Node {
public:
    StorePackGrid(std::string name, const std::string& packPrefix, float spacing);

    bool stacked = false;
    float rowSpacing = 24;  // between stacked rows

    const std::vector<SingleIAPHandler*>& Packs() const { return packs_; }
    // The room the cards take laid out as they are now.
    platform::ui::Vec2 ContentSize() const;

protected:
    void ArrangeChildren(platform::ui::UiContext& ctx) override;

private:
    float RowWidth() const;

    float spacing_;
    std::array<platform::ui::Stack*, 2> rows_{};
    std::vector<SingleIAPHandler*> packs_;
};

}  // namespace orv
