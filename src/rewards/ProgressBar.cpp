/*
 * Maps a clamped progress value linearly onto the fill rectangle's width.
 */
#include "rewards/ProgressBar.h"

#include <algorithm>

namespace orv {

void ProgressBar::SetPosition(float pr) {
    position_ = std::clamp(pr, 0.0f, 1.0f);
    bar.sizeDelta.x = minWidth + position_ * (maxWidth - minWidth);
}

}  // namespace orv
