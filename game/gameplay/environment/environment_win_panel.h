// EnvironmentWinPanel: the world-space win panel that lies flat in the car
// park: headline, coin icon and counter, star panel, the tripled-reward offer
// button with its caption, and the decline text ("NoThanksText"). It sizes
// itself to the level and runs its own pop-ins and fades; the coin count-up
// that feeds it belongs to EnvironmentController.
//
// Every animation step the panel starts is kept until it ends, so hiding or
// reopening the panel stops the steps of the previous opening (a late step
// would otherwise switch play input on over the level map, or show a decline
// text on the next win too early).
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/vector.h"
#include "game/gameplay/environment/panel_steps.h"

class Level;

namespace engine {
class BoxCollider;
namespace ui {
class Button;
class Canvas;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

class EnvironmentWinPanel : public engine::Component {
  ENGINE_OBJECT(EnvironmentWinPanel)

 public:
  static void Reflect(engine::TypeBuilder<EnvironmentWinPanel>& t);

  /// Opens the panel for a win worth coins: reactivates the canvas, fades it
  /// in, lays it out for the level and pops headline, coin and stars in.
  void Show(const Level* level);
  /// The same for a win worth nothing: no coin image.
  void ShowNul(const Level* level);
  /// The offer button and its caption fade in (play input comes back when the
  /// button's fade ends); the decline text follows 1.5 s later.
  void ShowButtons();
  /// Hides the coin image; the decline text follows 1.5 s later.
  void ShowButtonsNul();
  /// Fades the canvas out, then deactivates its object.
  void HideWinCanvas();
  /// A short pop of the coin and the counter; ignored while one runs.
  void BounceCoin();
  /// The counter shows "+" and `amount`.
  void SetCoinsAmount(int amount);
  /// Takes the other panel's state: canvas active state and size, group
  /// alpha, the sizes and font sizes of headline, decline text and offer, the
  /// offer collider (positions are not copied).
  void Init(EnvironmentWinPanel* refference);

  /// World position of the coin image (zero without it).
  engine::Vector3 CoinGatherPoint() const;
  /// World position of the star panel (zero without it).
  engine::Vector3 StarPanelPoint() const;

  // --- Editor fields -----------------------------------------------------------------
  engine::Ref<engine::ui::Canvas> winCanvas;
  engine::Ref<engine::ui::CanvasGroup> winCanvasGroup;
  engine::Ref<engine::ui::RectTransform> winCanvasRect;
  engine::Ref<engine::ui::Text> perfectText;
  engine::Ref<engine::ui::Image> coinImage;
  engine::Ref<engine::ui::RectTransform> starPanel;
  engine::Ref<engine::ui::Text> coinsText;
  engine::Ref<engine::ui::Button> getX3Button;
  engine::Ref<engine::ui::Text> getX3ButtonText;
  engine::Ref<engine::ui::Image> videoImage;  ///< kept for the scene; nothing uses it
  engine::Ref<engine::ui::Text> noThanksText;
  engine::Ref<engine::BoxCollider> buttonCollider;
  bool isBouncingCoin = false;

 private:
  /// Steps 1 to 3 shared by both openings: reset, fade in, canvas and headline size.
  void OpenCanvas(const Level* level, float a);
  void LayOutDecline(float a);
  void PopHeadline();
  /// Pops `target` from 0 to 1 after 0.3 s.
  void PopAfterDelay(engine::Transform* target);
  /// Activates the decline text 1.5 s from now and fades it in.
  void ShowDeclineLater();
  /// The running steps, so that Hide and the next opening can stop them.
  PanelSteps steps_;
};
