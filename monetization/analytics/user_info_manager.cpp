/*
 * Adds one to the stored rewarded count, by reading it and writing it back.
 */
#include "monetization/analytics/user_info_manager.h"

#include "monetization/analytics/user_info.h"

namespace monetization {

void UserInfoManager::OnRewardedVideoShown(const std::string& /*placement*/, bool result) {
    if (result) UserInfo::SetWatchedRewardedCount(UserInfo::WatchedRewardedCount() + 1);
}

} // namespace monetization
