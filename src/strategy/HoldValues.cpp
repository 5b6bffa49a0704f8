#include "strategy/HoldValues.h"

#include <algorithm>
#include <bit>

#include "rules/Utils.h"

namespace orv {

HoldValues::HoldValues(std::shared_ptr<const HandTables> tables, const Pays& pays)
    : tables_(std::move(tables)), pays_(pays), royalCategory_(tables_->CategoryIndex(RoyalCategory(tables_->Mode()))) {
    const HandTables& t = *tables_;
    const int categories = t.CategoryCount();
    for (int c = 0; c < categories; ++c) {
        handPay_[static_cast<size_t>(c)] =
            c == royalCategory_ ? 0.0 : pays_[static_cast<size_t>(t.Categories()[static_cast<size_t>(c)])];
    }
    for (int size = 0; size < 5; ++size) {
        std::vector<Sum>& sums = sums_[static_cast<size_t>(size)];
        sums.resize(HandTables::Binomial(t.DeckSize(), size));
        for (uint32_t rank = 0; rank < sums.size(); ++rank) {
            const std::span<const uint32_t> counts = t.ContainingAll(size, rank);
            Sum& sum = sums[rank];
            for (int c = 0; c < categories; ++c) {
                sum.pay += handPay_[static_cast<size_t>(c)] * counts[static_cast<size_t>(c)];
            }
            if (royalCategory_ >= 0) sum.royal = counts[static_cast<size_t>(royalCategory_)];
        }
    }
    for (int held = 0; held <= 5; ++held) {
        draws_[static_cast<size_t>(held)] = 1.0 / HandTables::Binomial(t.DeckSize() - 5, 5 - held);
    }
}

HoldValues::Pays HoldValues::PaysPerCredit(const GameModePayout& table, int32_t betLevel) {
    Pays pays{};
    for (const PayoutHandValue& row : table.hands) {
        if (row.handID == Hand::NONE || static_cast<int32_t>(row.handID) >= HandCount) continue;
        const float coins = table.FindPayoutHandValueByHand(row.handID, betLevel - 1);
        pays[static_cast<size_t>(row.handID)] = static_cast<double>(GameModePayout::RoundToCoins(coins)) / betLevel;
    }
    return pays;
}

Hand HoldValues::RoyalCategory(GameMode mode) {
    return Utils::IsWild(mode) ? Hand::NaturalRoyalFlush : Hand::RoyalFlush;
}

void HoldValues::SortedValues(std::span<const int, 5> dealt, double royal, std::array<double, 32>& values) const {
    std::array<uint32_t, 32> ranks;
    HandTables::SubsetRanks(dealt, ranks);
    for (uint32_t m = 0; m < 31; ++m) {
        const Sum& sum = sums_[static_cast<size_t>(HandTables::SubsetSize(m))][ranks[m]];
        values[m] = sum.pay + royal * sum.royal;
    }
    const int category = tables_->CategoryOfHand(ranks[31]);
    values[31] = category == royalCategory_ ? royal : handPay_[static_cast<size_t>(category)];
    // Hands that contain the held cards and none of the discarded ones.
    for (uint32_t bit = 1; bit < 32; bit <<= 1) {
        for (uint32_t m = 0; m < 32; ++m) {
            if (!(m & bit)) values[m] -= values[m | bit];
        }
    }
    for (uint32_t m = 0; m < 32; ++m) values[m] *= draws_[static_cast<size_t>(HandTables::SubsetSize(m))];
}

std::array<double, 32> HoldValues::Values(std::span<const int, 5> dealt, double royal) const {
    std::array<int, 5> sorted;
    std::array<int, 5> position;  // dealt position of sorted[i]
    for (int i = 0; i < 5; ++i) {
        int j = i;
        while (j > 0 && sorted[static_cast<size_t>(j) - 1] > dealt[static_cast<size_t>(i)]) {
            sorted[static_cast<size_t>(j)] = sorted[static_cast<size_t>(j) - 1];
            position[static_cast<size_t>(j)] = position[static_cast<size_t>(j) - 1];
            --j;
        }
        sorted[static_cast<size_t>(j)] = dealt[static_cast<size_t>(i)];
        position[static_cast<size_t>(j)] = i;
    }
    std::array<double, 32> bySorted;
    SortedValues(sorted, royal, bySorted);
    std::array<double, 32> values;
    std::array<uint8_t, 32> held;
    held[0] = 0;
    values[0] = bySorted[0];
    for (uint32_t m = 1; m < 32; ++m) {
        held[m] = static_cast<uint8_t>(held[m & (m - 1)] | 1u << position[static_cast<size_t>(std::countr_zero(m))]);
        values[held[m]] = bySorted[m];
    }
    return values;
}

std::array<Hold, 32> HoldValues::Ranked(std::span<const int, 5> dealt, double royal) const {
    const std::array<double, 32> values = Values(dealt, royal);
    // Insertion sort: most holds of a dealt hand are worth less than keeping its best
    // cards, so the list is close to sorted by `held` in reverse.
    std::array<Hold, 32> holds;
    for (uint32_t m = 0; m < 32; ++m) {
        const Hold hold{static_cast<uint8_t>(m), values[m]};
        uint32_t i = m;
        while (i > 0 && holds[i - 1].value < hold.value) {
            holds[i] = holds[i - 1];
            --i;
        }
        holds[i] = hold;
    }
    return holds;
}

Hold HoldValues::Best(std::span<const int, 5> dealt, double royal) const {
    const std::array<double, 32> values = Values(dealt, royal);
    Hold best{0, values[0]};
    for (uint32_t m = 1; m < 32; ++m) {
        if (values[m] > best.value) best = Hold{static_cast<uint8_t>(m), values[m]};
    }
    return best;
}

}  // namespace orv
