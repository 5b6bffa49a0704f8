/*
 * Defines iOSId here so that including the header does not require ORV_IOS_APP_ID.
 */
#include "rules/StaticDefines.h"

namespace orv {

const std::string_view StaticDefines::iOSId = ORV_IOS_APP_ID;

}  // namespace orv
