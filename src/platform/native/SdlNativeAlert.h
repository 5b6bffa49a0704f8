#pragma once
#include "platform/native/NativeAlert.h"

namespace orv::platform {

// SDL's blocking message box: Show returns after the player pressed a button.
class SdlNativeAlert : public NativeAlert {
public:
    void Show(const AlertRequest& request, ResultHandler onResult) override;
};

}  // namespace orv::platform
