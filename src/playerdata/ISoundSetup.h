#pragma once

namespace orv {

// The sound manager's start-up step.
class ISoundSetup {
public:
    virtual ~ISoundSetup() = default;
    // Applies the music switch: disables music when off, fades it in when on.
    virtual void Setup() = 0;
};

}  // namespace orv
