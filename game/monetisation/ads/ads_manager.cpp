// AdsManager: subscriptions, and the refusals of a facade whose providers
// have not started.
#include "game/monetisation/ads/ads_manager.h"

#include <algorithm>

namespace {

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

void AdsManager::ShowBanner() {}
void AdsManager::HideBanner() {}

int AdsManager::AddExtraInterstitialReadyCondition(IsAdsReadyCallback condition) {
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
  for (auto& h : handlers)
    if (h.fn) h.fn(module);
}
