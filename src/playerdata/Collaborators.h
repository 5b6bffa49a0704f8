#pragma once
#include "playerdata/IBackendSync.h"
#include "playerdata/IConnectivity.h"
#include "playerdata/IDisplaySettings.h"
#include "playerdata/IInGameBanner.h"
#include "playerdata/IInterstitialAds.h"
#include "playerdata/ILobbyScreen.h"
#include "playerdata/ILoginProviderStore.h"
#include "playerdata/ISoundSetup.h"
#include "playerdata/ITableScreen.h"

namespace orv {

// The single instances of components that the data manager and the game manager call.
// A component registers itself in its slot when it is created and clears the slot when
// it is destroyed. An empty slot means the component is not there, and the call is
// skipped. Main thread only.
struct Collaborators {
    IBackendSync* BackendHandler = nullptr;
    IConnectivity* ConnectivityManager = nullptr;
    ILoginProviderStore* LoginManager = nullptr;
    IInGameBanner* OrvInnerNotificationPopUp = nullptr;
    IInterstitialAds* OrvAdsManager = nullptr;
    ISoundSetup* SoundManager = nullptr;
    ITableScreen* GamePlaySceneUIManager = nullptr;
    ILobbyScreen* MainMenuSceneController = nullptr;
    IDisplaySettings* Screen = nullptr;

    static Collaborators& Shared();
};

}  // namespace orv
