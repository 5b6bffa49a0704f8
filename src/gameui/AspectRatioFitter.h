#pragma once
#include <string>

#include "platform/ui/Node.h"

namespace orv {

// A container that keeps a width-to-height ratio: rows that size their children ask it
// for the largest rectangle of that ratio inside a box. Its content stretches inside it.
class AspectRatioFitter : public platform::ui::Node {
public:
    explicit AspectRatioFitter(std::string name = {}, float ratio = 1);

    float aspectRatio;  // width / height

    // Sets its size to the largest rectangle of its ratio within width x height.
    void FitInside(float width, float height);
};

}  // namespace orv
