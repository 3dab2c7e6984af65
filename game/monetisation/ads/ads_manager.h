// AdsManager: the ads facade through which the game asks for interstitials,
// rewarded videos and the banner, with its extra interstitial conditions and
// its module-initialised event.
// TODO(ads facade): settings, providers, consent, the interstitial time gate
// and the analytics events. Until the providers exist the facade behaves as
// before they start: nothing is initialised, every interstitial request is
// answered false at once and loads and the banner do nothing.
// NOTE: rewarded videos go to a desktop stand-in until then: each request is
// answered exactly once, by default at once without reward; tests choose the
// answer, or hold it and answer later.
#pragma once

#include <functional>
#include <vector>

#include "game/monetisation/ads/advertising_handler.h"
#include "game/monetisation/ads/advertising_modules.h"

class AdsManager {
 public:
  /// One extra condition that must hold before an interstitial is shown.
  using IsAdsReadyCallback = std::function<bool()>;
  /// Handler of the module-initialised event.
  using OnAdsModuleInitializedCallback = std::function<void(AdvertisingModules)>;

  AdsManager() = delete;

  static bool IsInititalized() { return isInititalized; }

  static void RequestInterstitial();
  static void RequestRewardBasedVideo();
  /// Shows an interstitial when every gate allows it; otherwise the callback
  /// gets false at once.
  static void ShowInterstitial(const AdvertisingHandler::InterstitialCallback& callback);
  /// What the rewarded-video stand-in answers a request with.
  enum class RewardedAnswer { NoReward, Reward, Hold };
  /// The facade's settings as far as callers need them now.
  struct FacadeSettings {
    /// Provider kind of rewarded videos; callers pass it to ShowRewardBasedVideo.
    AdvertisingModules rewardedVideoType = AdvertisingModules::Dummy;
  };
  static FacadeSettings& Settings();

  /// Shows a rewarded video of `kind`; `callback` learns, once, whether the
  /// reward was earned. Always true.
  static bool ShowRewardBasedVideo(AdvertisingModules kind, AdvertisingHandler::RewardedVideoCallback callback);
  static bool ShowRewardBasedVideo(AdvertisingHandler::RewardedVideoCallback callback);
  /// The stand-in's answer to later requests (NoReward when never set).
  static void SetRewardedAnswer(RewardedAnswer answer) { rewardedAnswer = answer; }
  /// Answers a held request; false when none is waiting.
  static bool AnswerHeldRewardedVideo(bool hasReward);
  static bool HasHeldRewardedVideo() { return static_cast<bool>(heldRewarded); }
  /// Requests made so far (the stand-in's record).
  static int RewardedRequests() { return rewardedRequests; }
  /// Back to the defaults: answer NoReward, nothing held, no requests counted.
  static void ResetRewardedStandIn();

  static void ShowBanner();
  static void HideBanner();

  /// Adds an extra interstitial condition; the id removes it again.
  static int AddExtraInterstitialReadyCondition(IsAdsReadyCallback condition);
  static void RemoveExtraInterstitialReadyCondition(int id);
  static int ExtraInterstitialReadyConditionsCount() { return static_cast<int>(conditions.size()); }
  /// Subscribes to the module-initialised event; the id unsubscribes.
  static int AddOnAdsModuleInitialized(OnAdsModuleInitializedCallback handler);
  static void RemoveOnAdsModuleInitialized(int id);
  /// Raises the module-initialised event (the providers do, once started).
  static void RaiseOnAdsModuleInitialized(AdvertisingModules module);

 private:
  template <class F>
  struct Entry {
    int id;
    F fn;
  };

  static inline bool isInititalized = false;
  static inline RewardedAnswer rewardedAnswer = RewardedAnswer::NoReward;
  static inline AdvertisingHandler::RewardedVideoCallback heldRewarded;
  static inline int rewardedRequests = 0;
  static inline int nextId = 1;
  static inline std::vector<Entry<IsAdsReadyCallback>> conditions;
  static inline std::vector<Entry<OnAdsModuleInitializedCallback>> moduleInitialized;
};
