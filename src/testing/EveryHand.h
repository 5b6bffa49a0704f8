#pragma once
#include <array>

namespace orv::testing {

// Calls `visit` with every five-card set {a < b < c < d < e} of the cards 0 to n - 1,
// in colex order (the k-th call is the set of colex rank k).
template <typename Visit>
void ForEveryHand(int n, Visit&& visit) {
    for (int e = 4; e < n; ++e)
        for (int d = 3; d < e; ++d)
            for (int c = 2; c < d; ++c)
                for (int b = 1; b < c; ++b)
                    for (int a = 0; a < b; ++a) visit(std::array<int, 5>{a, b, c, d, e});
}

}  // namespace orv::testing
