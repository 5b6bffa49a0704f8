/*
 * Plain record of rating-prompt state that can be compared as a whole and visited field by field.
 * A visitor receives each field with its stored name and a sync flag.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "playerdata/CloudSync.h"

namespace orv {

// Rating-prompt bookkeeping.
struct Review {
    bool TappedReviewButtonOrPrompt = false;
    int32_t ReviewPromptsSinceLastVersion = 0;
    // Empty until a version is stored, which keeps "none yet" distinct from an empty text.
    std::optional<std::string> LastReviewedProductVersion;
    int32_t LastReviewedShowTime = 0;
    int32_t UserTotalReviewTimes = 0;

    bool operator==(const Review&) const = default;

    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor&& visit) {
        // The fields here are marked Yes, unlike the remote-configuration records, which pass No.
        // RecordJson ignores this flag.
        visit("TappedReviewButtonOrPrompt", self.TappedReviewButtonOrPrompt, CloudSync::Yes);
        visit("ReviewPromptsSinceLastVersion", self.ReviewPromptsSinceLastVersion, CloudSync::Yes);
        visit("LastReviewedProductVersion", self.LastReviewedProductVersion, CloudSync::Yes);
        visit("LastReviewedShowTime", self.LastReviewedShowTime, CloudSync::Yes);
        visit("UserTotalReviewTimes", self.UserTotalReviewTimes, CloudSync::Yes);
    }
};

}  // namespace orv
