/*
 * Creates the shared slot table on first use, with its slots empty.
 */
#include "playerdata/Collaborators.h"

namespace orv {

Collaborators& Collaborators::Shared() {
    static Collaborators shared;
    return shared;
}

}  // namespace orv
