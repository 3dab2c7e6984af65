// AdvertisingHandler: an ad provider behind the ads facade.
// TODO(ads facade, providers): the provider operations; so far only the
// callback types that callers of the facade use.
#pragma once

#include <functional>

class AdvertisingHandler {
 public:
  /// The answer to an interstitial request: whether one was displayed.
  using InterstitialCallback = std::function<void(bool isDisplayed)>;
  /// The answer to a rewarded-video request: whether the reward was earned.
  using RewardedVideoCallback = std::function<void(bool hasReward)>;

  virtual ~AdvertisingHandler() = default;
};
