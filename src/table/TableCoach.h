#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/UiContext.h"
#include "rules/GameMode.h"
#include "round/GameState.h"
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

// The perfect-play coach at the table, in one of three modes remembered on the device
// ("CoachMode" cycles them): off; practice, where each draw is graded right, close or wrong
// with its cost ("CoachVerdict") and the chart's rule that decides the hand is named
// ("CoachRule"); lesson, where a mistake stops the draw, names the rule and shows the right
// hold (CoachDrawPopUp: draw with it or change the hold). "CoachHint" holds the best cards
// of the dealt hand; "CoachRecord" shows this run's share of best holds and the coins of
// expected value given away. The first hold submitted is the one graded, in this run's
// record, the lifetime record (TrainingRecord) and the round's history line. At the maximum
// bet, playing for the jackpot, the royal flush is priced at the jackpot's current value.
// The hold values and charts are built off the main thread when the table opens (or the
// coach is switched on); until they are ready the coach stays silent.
class TableCoach {
public:
    enum class Mode { Off = 0, Practice = 1, Lesson = 2 };

    static constexpr const char* kPreference = "CoachMode";
    // The earlier on/off switch; on reads as practice.
    static constexpr const char* kLegacyPreference = "CoachOn";

    // Builds its buttons into `buttons` (leaving room for one more right of the mode
    // button), its record label into `info` and its verdict line along the top of
    // `cardsBand`; the lesson opens in `popUp`.
    TableCoach(platform::ui::Node& buttons, platform::ui::Node& info, platform::ui::Node& cardsBand,
               CoachDrawPopUp& popUp, CardHandler& cards);

    Mode CurrentMode() const { return mode_; }
    bool On() const { return mode_ != Mode::Off; }
    // Remembered on the device.
    void SetMode(Mode mode);
    // Table opening: the variant's hold values are built when the coach is on.
    void Open(GameMode mode, const GameModePayout& table);
    bool Ready() const { return coach_ && coach_->Ready(); }
    // Blocks until the hold values and charts are ready (tests, scripts).
    void WaitReady() const;

    // The dealt cards as they are held now, at the current bet; nothing while off or not ready.
    std::optional<HoldAdvice> Judge() const;
    // Holds the best cards; only while the cards wait for the draw.
    void Hint();
    // Before the draw: grades the hold submitted (the first of the hand); true when the draw
    // may go on at once. In a lesson a mistake opens the popup instead, and `draw` runs
    // after "Use best" with the best hold.
    bool MayDraw(std::function<void()> draw);
    // At the draw: the graded hold goes into the round's history line and the records.
    void RecordDraw(HandRecord* round);
    // The round's state: hint only while the cards wait for the draw, where a new hand also
    // clears the verdict; the verdict of the hold drawn shows once the draw has turned
    // (over the cards, where the held markers stand until then).
    void OnState(GameState state);

    static CoachRecord& RunRecord();
    // "BEST HOLDS 95 % · GIVEN AWAY $0.12"
    static std::string RecordText();
    // "RIGHT", "CLOSE -0.040 CREDITS", "WRONG -1.208 CREDITS" for the loss at `betLevel`.
    static std::string VerdictText(const HoldAdvice& advice, int32_t betLevel);
    // A round of several hands: "hold 1.234 x 10 hands = 12.340 credits", the chosen hold's
    // expected pay per hand at `betLevel` (the same in every hand) and the round's.
    static std::string RoundText(const HoldAdvice& advice, int32_t betLevel, int32_t hands);
    // Shrinks the mode button's label to fit the button as laid out last.
    void FitModeLabel(platform::ui::UiContext& ctx);

    platform::ui::Button* modeButton = nullptr;
    platform::ui::Button* hintButton = nullptr;
    platform::ui::Text* recordLabel = nullptr;
    platform::ui::Text* verdictLabel = nullptr;
    platform::ui::Text* ruleLabel = nullptr;

private:
    // The chart's names of the rule the best hold falls under and of the submitted hold's.
    struct Why {
        std::string best;
        std::string chosen;
    };

    void Refresh();
    std::optional<double> Royal() const;
    void ApplyHold(uint8_t held);
    std::optional<Why> Rules(const HoldAdvice& advice) const;
    // Keeps the grade and the rule of `advice` for the end of the draw.
    void Mark(const HoldAdvice& advice, const std::optional<Why>& why);
    void ShowMark(bool shown);

    CoachDrawPopUp* popUp_;
    CardHandler* cards_;
    platform::ui::Text* modeLabel_ = nullptr;
    std::string fittedText_;
    float fittedWidth_ = -1;
    platform::ui::Node* line_ = nullptr;
    Mode mode_ = Mode::Off;
    bool hintable_ = false;
    std::optional<GameMode> variant_;
    const GameModePayout* table_ = nullptr;
    std::shared_ptr<const HoldCoach> coach_;
    // The first hold submitted in this hand, and its rules.
    std::optional<HoldAdvice> submitted_;
    std::optional<Why> submittedWhy_;
    // The verdict of the hold drawn, with its colour, and its rule.
    std::string verdict_;
    platform::ui::Color verdictColor_;
    std::string why_;
};

}  // namespace orv
