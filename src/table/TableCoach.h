#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "rules/GameMode.h"
#include "strategy/CoachRecord.h"
#include "strategy/HoldCoach.h"

namespace orv {

namespace platform::ui {
class Button;
class Node;
class Text;
}  // namespace platform::ui

struct GameModePayout;
struct HandRecord;
class CardHandler;
class CoachDrawPopUp;

// The perfect-play coach at the table, off by default and remembered on the device: the
// "CoachSwitch" button turns it on and off, "CoachHint" holds the best cards of the dealt
// hand, a draw with a hold worth less than the best asks first (CoachDrawPopUp), and
// "CoachRecord" shows this run's share of best holds and the coins of expected value given
// away. At the maximum bet, playing for the jackpot, the royal flush is priced at the
// jackpot's current value. The hold values are built off the main thread when the table
// opens (or the coach is switched on); until they are ready the coach stays silent.
class TableCoach {
public:
    static constexpr const char* kPreference = "CoachOn";

    // Builds its buttons into `buttons` and its record label into `info`; the question
    // opens in `popUp`.
    TableCoach(platform::ui::Node& buttons, platform::ui::Node& info, CoachDrawPopUp& popUp, CardHandler& cards);

    bool On() const { return on_; }
    // Remembered on the device.
    void SetOn(bool on);
    // Table opening: the variant's hold values are built when the coach is on.
    void Open(GameMode mode, const GameModePayout& table);
    bool Ready() const { return coach_ && coach_->Ready(); }
    // Blocks until the hold values are ready (tests).
    void WaitReady() const;

    // The dealt cards as they are held now, at the current bet; nothing while off or not ready.
    std::optional<HoldAdvice> Judge() const;
    // Holds the best cards; only while the cards wait for the draw.
    void Hint();
    // Before the draw: judges the hold submitted; true when it may go on at once, otherwise
    // the question is open and `draw` runs after the answer (with the best hold when that is
    // chosen).
    bool MayDraw(std::function<void()> draw);
    // At the draw: the values of the hold submitted to MayDraw (not the one "Use best" put in
    // its place) and of the best go into the round's history line and this run's record.
    void RecordDraw(HandRecord* round);
    // Hint only while the cards wait for the draw.
    void SetHintable(bool hintable);

    static CoachRecord& RunRecord();
    // "BEST HOLDS 95 % · GIVEN AWAY $0.12"
    static std::string RecordText();

    platform::ui::Button* switchButton = nullptr;
    platform::ui::Button* hintButton = nullptr;
    platform::ui::Text* recordLabel = nullptr;

private:
    void Refresh();
    std::optional<double> Royal() const;
    void ApplyHold(uint8_t held);

    CoachDrawPopUp* popUp_;
    CardHandler* cards_;
    platform::ui::Text* switchLabel_ = nullptr;
    bool on_ = false;
    bool hintable_ = false;
    std::optional<GameMode> mode_;
    const GameModePayout* table_ = nullptr;
    std::unique_ptr<HoldCoach> coach_;
    std::optional<HoldAdvice> submitted_;
};

}  // namespace orv
