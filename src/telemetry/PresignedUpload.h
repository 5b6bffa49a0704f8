#pragma once
#include <string>

namespace orv {

// One upload to the log bucket that the game-services backend signed: the object key (under
// the player's prefix) and the query string that allows a PUT of exactly that key until it
// expires. No secret of the store reaches the game.
struct PresignedUpload {
    std::string key;
    std::string query;
};

}  // namespace orv
