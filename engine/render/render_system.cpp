// The render system's frame; see render_system.h.
#include "engine/render/render_system.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/graphics_device.h"
#include "engine/render/render_hooks.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/screen_capture.h"
#include "engine/render/window.h"

namespace engine {

// Draws each frame into an offscreen back buffer and then copies it to the window. OnRender admits
// hooks, prepares renderers, sorts the cameras, renders each active one, runs the overlays and
// calls PresentFrame. A null graphics_ means there is nothing to draw on: cameras and their
// callbacks still run, but passes, overlays and presenting are left out.
RenderSystem::RenderSystem(Engine& engine, const RenderOptions& options)
    : engine_(engine), backBuffer_(options.width, options.height) {
  // Lets SortCameras fill the list without allocating for up to eight cameras.
  cameras_.reserve(8);
  if (options.mode == RenderMode::None) {
    // With no window opened, the screen size is set here from the options.
    Screen::SetResolution(options.width, options.height);
    return;
  }
  WindowSettings ws;
  ws.width = options.width;
  ws.height = options.height;
  ws.offscreen = options.mode == RenderMode::Offscreen;
  ws.resizable = options.resizable;
  ws.keepAspect = options.keepAspect;
  ws.title = options.title;
  graphics_ = Window::Open(ws);
  if (!graphics_) {
    Log::Error("Rendering is off: no OpenGL 3.3 context (cameras still cull)");
    Screen::SetResolution(options.width, options.height);
  }
}

RenderSystem::~RenderSystem() = default;

void RenderSystem::OnFrameStart() {
  if (graphics_) Window::PumpEvents(engine_);
}

void RenderSystem::PrepareRenderers() {
  const auto& renderers = Renderer::allRenderers();
  for (size_t i = 0; i < renderers.size(); ++i) renderers[i]->PrepareFrame();
}

void RenderSystem::SortCameras() {
  const auto& all = Camera::allCameras();
  // Sorts a copy, leaving the enabling order alone: cameras A, B, C with depths 0, -1, 0 become B,
  // A, C.
  cameras_.assign(all.begin(), all.end());
  // Insertion sort: stable (ties keep enabling order), and unlike std::stable_sort it
  // needs no buffer, so the frame allocates nothing. There are only a few cameras.
  for (size_t i = 1; i < cameras_.size(); ++i)
    for (size_t j = i; j > 0 && cameras_[j]->depth < cameras_[j - 1]->depth; --j) std::swap(cameras_[j], cameras_[j - 1]);
}

void RenderSystem::RenderCamera(Camera& camera) {
  RenderHooks::RunBeforeCamera(camera);
  const uint64_t frame = Renderer::renderFrame();
  if (!graphics_) {
    // The last argument turns drawing off, while culling still takes place.
    scene_.Render(camera, frame, false);
    RenderHooks::RunAfterCamera(camera);
    return;
  }
  RenderTexture* target = camera.targetTexture ? camera.targetTexture : &backBuffer_;
  if (!target->Bind()) return;
  Rect r = camera.pixelRect();
  GLint x = static_cast<GLint>(r.x), y = static_cast<GLint>(r.y);
  GLsizei w = static_cast<GLsizei>(r.width), h = static_cast<GLsizei>(r.height);
  glViewport(x, y, w, h);
  // glClear ignores the viewport. Without the scissor, a camera covering half the target would
  // wipe the other half too.
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, w, h);
  GLbitfield clear = 0;
  if (camera.clearFlags == CameraClearFlags::SolidColor || camera.clearFlags == CameraClearFlags::Skybox) {
    const Color& c = camera.backgroundColor;
    glClearColor(c.r, c.g, c.b, c.a);
    clear |= GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
  } else if (camera.clearFlags == CameraClearFlags::Depth) {
    clear |= GL_DEPTH_BUFFER_BIT;
  }
  // glClear skips the depth buffer while depth writes are off, and earlier drawing may have left
  // them off.
  glDepthMask(GL_TRUE);
  if (clear) glClear(clear);
  // Left on, the scissor would also clip later clears and the final blit.
  glDisable(GL_SCISSOR_TEST);
  scene_.Render(camera, frame, true);
  lastRenderersDrawn_ += scene_.lastDrawn();
  RenderHooks::RunCameraPasses(camera, batch_);
  RenderHooks::RunAfterCamera(camera);
}

void RenderSystem::OnRender() {
  // Comes before preparing and drawing, so every camera of this frame gets the same frame number.
  Renderer::AdvanceRenderFrame();
  RenderHooks::BeginFrame();
  PrepareRenderers();
  SortCameras();
  GraphicsDevice::ResetStats();
  batch_.ResetStats();
  lastRenderersDrawn_ = 0;
  if (graphics_) {
    Window::SetSwapInterval(Application::vSyncCount());
    backBuffer_.Resize(Screen::width(), Screen::height());
    if (backBuffer_.Bind()) {
      // Whatever no camera covers reads black.
      glViewport(0, 0, backBuffer_.width(), backBuffer_.height());
      glClearColor(0, 0, 0, 1);
      glDepthMask(GL_TRUE);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
  }
  // Tested at this point because a callback of an earlier camera may have disabled this one after
  // the list was copied.
  for (Camera* camera : cameras_)
    if (camera->isActiveAndEnabled()) RenderCamera(*camera);
  if (!graphics_) {
    // No pixels will ever come without graphics, so requests are dropped instead of piling up.
    if (ScreenCapture::HasPending()) ScreenCapture::DropPending();
    return;
  }
  // Bound again because the last camera may have drawn into its own target texture.
  if (backBuffer_.Bind()) RenderHooks::RunOverlayPasses(batch_);
  PresentFrame();
  lastDrawCalls_ = GraphicsDevice::drawCalls() + batch_.drawCallCount();
  lastQuads_ = batch_.quadCount();
}

void RenderSystem::PresentFrame() {
  frameDrawn_ = true;
  // Captured before the copy, so the image has the back buffer's size and no bars.
  if (ScreenCapture::HasPending() && backBuffer_.ReadPixels(captureImage_)) ScreenCapture::WritePending(captureImage_);
  // Copy the back buffer into the window's content area; bars around it stay black.
  const Rect content = Window::contentRect();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // Rebuilds the full window size from equal bars on both sides: content at x = 100 with width 600
  // gives 800.
  glViewport(0, 0, static_cast<GLsizei>(content.x * 2 + content.width), static_cast<GLsizei>(content.y * 2 + content.height));
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  // Changes only the read side. The window stays bound for drawing, so the blit goes from back
  // buffer to window.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, backBuffer_.framebuffer());
  glBlitFramebuffer(0, 0, backBuffer_.width(), backBuffer_.height(), static_cast<GLint>(content.x),
                    static_cast<GLint>(content.y), static_cast<GLint>(content.x + content.width),
                    static_cast<GLint>(content.y + content.height), GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  Window::Present();
}

bool RenderSystem::ReadScreenPixels(Image& out) {
  // Before the first presented frame the back buffer holds no finished picture, so the read is
  // refused.
  if (!graphics_ || !frameDrawn_) return false;
  return backBuffer_.ReadPixels(out);
}

}  // namespace engine
