#pragma once
#include <functional>
#include <memory>
#include <string>

#include "debug/DebuggerMenuAccountPanelDataView.h"
#include "platform/runtime/TaskScope.h"

namespace orv {

namespace platform::ui {
class Node;
}

class AWSUploader;

// The account panel: the player record as text and buttons that change it for tests
// (counters, the hourly bonus, the last session, calendar progress), the rating prompt, a
// test reminder and a test log upload.
class DebuggerMenuAccountPannel {
public:
    // `closeMenu` runs when the rating prompt opens, so that it shows.
    DebuggerMenuAccountPannel(platform::ui::Node& panel, std::string deviceId, std::function<void()> closeMenu);
    ~DebuggerMenuAccountPannel();

    // When the panel is shown: the data view is refreshed.
    void OnEnable();
    // Opens the rating prompt past its pacing, or closes it when it shows; false (logged)
    // without a prompt.
    bool ShowRateMePopUp();
    // Balance and counters to 0 (ad revenue and jackpot wins stay), saved everywhere.
    void ResetAccount();
    // The hourly bonus becomes claimable.
    void ResetBonusTimer();
    // "Test Notif" in 30 seconds with badge 44; false (logged) without a notification manager.
    bool ScheduleTestLocalNotification();
    // Asks the backend for upload credentials, then uploads the log archive under the player's id.
    void TestAWSLogUpload();
    // The last session a week ago and the lapsed-player grant due, written to the save file only.
    void SetLastSession7daysBefore();
    void PlusWeekly1Day();
    void PlusMontly1Day();
    void PlusMontly5Days();
    // The weekly card can be claimed again: the last claim 24 hours ago.
    void MakeWeeklyClaimable();

    DebuggerMenuAccountPanelDataView dataView;

private:
    void Save();
    void AddMonthlyClaims(int days);

    std::function<void()> closeMenu_;
    std::unique_ptr<AWSUploader> uploader_;
    platform::TaskScope tasks_;
};

}  // namespace orv
