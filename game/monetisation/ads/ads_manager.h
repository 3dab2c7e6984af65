// AdsManager: the ads facade through which the game asks for interstitials,
// rewarded videos and the banner, with its extra interstitial conditions and
// its module-initialised event.
// TODO(ads facade): settings, providers, consent, the interstitial time gate
// and the analytics events. Until the providers exist the facade behaves as
// before they start: nothing is initialised, every interstitial request is
// answered false at once and loads and the banner do nothing.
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
  static inline int nextId = 1;
  static inline std::vector<Entry<IsAdsReadyCallback>> conditions;
  static inline std::vector<Entry<OnAdsModuleInitializedCallback>> moduleInitialized;
};
