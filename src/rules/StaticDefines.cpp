/*
 * Gives the two store strings their values from build settings.
 */
#include "rules/StaticDefines.h"

namespace orv {

const std::string_view StaticDefines::iOSId = ORV_IOS_APP_ID;
const std::string_view StaticDefines::storePageUrlPrefix = ORV_STORE_PAGE_URL_PREFIX;

}  // namespace orv
