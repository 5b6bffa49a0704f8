#pragma once
#include <cstdint>
#include <string>

namespace orv::platform::ui {
class Node;
class Text;
}  // namespace orv::platform::ui

namespace orv {

// The coin count of the grant popups.
class GrantPanel {
public:
    // "<sprite=0> " and the amount with thousands separators.
    static std::string CoinCountText(uint64_t coins);
    // A large centred label just above the panel's middle.
    static platform::ui::Text& AddCoinCount(platform::ui::Node& panel, const std::string& name);
};

}  // namespace orv
