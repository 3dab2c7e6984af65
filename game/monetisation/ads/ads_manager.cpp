// AdsManager: subscriptions, and the refusals of a facade whose providers
// have not started.
#include "game/monetisation/ads/ads_manager.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"

namespace {

// Settles ad requests without any provider: an interstitial is refused at once, while a rewarded
// request is answered at once or parked in a single slot, as the configured answer says.
// AnswerHeldRewardedVideo empties that slot, and a new rewarded request calls it first. The two
// handler lists draw their ids from one shared counter, and removal erases by id within its own
// list.
template <class V>
void EraseId(V& list, int id) {
  list.erase(std::remove_if(list.begin(), list.end(), [id](const auto& e) { return e.id == id; }), list.end());
}

}  // namespace

void AdsManager::RequestInterstitial() {}
void AdsManager::RequestRewardBasedVideo() {}

void AdsManager::ShowInterstitial(const AdvertisingHandler::InterstitialCallback& callback) {
  if (callback) callback(false);
}

AdsManager::FacadeSettings& AdsManager::Settings() {
  static FacadeSettings settings;
  return settings;
}

// The result only says that the request was taken; it is true even when the callback gets false.
// The configured answer is read after a held callback has run, so that callback can still change
// it.
bool AdsManager::ShowRewardBasedVideo(AdvertisingModules /*kind*/, AdvertisingHandler::RewardedVideoCallback callback) {
  engine::Log::Info("ShowRewardBasedVideo");
  ++rewardedRequests;
  // A request still held is answered (without reward) before the next one,
  // so that every request gets exactly one answer.
  AnswerHeldRewardedVideo(false);
  switch (rewardedAnswer) {
    case RewardedAnswer::Hold:
      heldRewarded = std::move(callback);
      break;
    case RewardedAnswer::Reward:
      if (callback) callback(true);
      break;
    case RewardedAnswer::NoReward:
      if (callback) callback(false);
      break;
  }
  return true;
}

bool AdsManager::ShowRewardBasedVideo(AdvertisingHandler::RewardedVideoCallback callback) {
  return ShowRewardBasedVideo(Settings().rewardedVideoType, std::move(callback));
}

bool AdsManager::AnswerHeldRewardedVideo(bool hasReward) {
  if (!heldRewarded) return false;
  // Taken out first: the answer may start another request.
  AdvertisingHandler::RewardedVideoCallback callback = std::move(heldRewarded);
  heldRewarded = nullptr;
  callback(hasReward);
  return true;
}

// A held callback is dropped here without being called, so answer it first if its requester
// depends on a reply.
void AdsManager::ResetRewardedStandIn() {
  rewardedAnswer = RewardedAnswer::NoReward;
  heldRewarded = nullptr;
  rewardedRequests = 0;
}

void AdsManager::ShowBanner() {}
void AdsManager::HideBanner() {}

int AdsManager::AddExtraInterstitialReadyCondition(IsAdsReadyCallback condition) {
  // The entry stores the same id that is returned, because the counter moves on only afterwards.
  // Ids start at 1.
  conditions.push_back({nextId, std::move(condition)});
  return nextId++;
}

void AdsManager::RemoveExtraInterstitialReadyCondition(int id) { EraseId(conditions, id); }

int AdsManager::AddOnAdsModuleInitialized(OnAdsModuleInitializedCallback handler) {
  moduleInitialized.push_back({nextId, std::move(handler)});
  return nextId++;
}

void AdsManager::RemoveOnAdsModuleInitialized(int id) { EraseId(moduleInitialized, id); }

void AdsManager::RaiseOnAdsModuleInitialized(AdvertisingModules module) {
  auto handlers = moduleInitialized;  // a handler may unsubscribe
  // A handler removed during this loop still runs this time, and one added during it waits for the
  // next raise.
  for (auto& h : handlers)
    if (h.fn) h.fn(module);
}
