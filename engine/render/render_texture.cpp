// Offscreen targets; see render_texture.h.
#include "engine/render/render_texture.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/graphics_device.h"
#include "engine/render/image.h"

namespace engine {

// Keeps an offscreen framebuffer with a colour texture and, when depth bits were asked for, a
// depth renderbuffer. The constructor only stores clamped sizes; the first Bind with graphics
// available builds the GL objects through Create. Resize drops them, so the next Bind rebuilds
// them at the new size. ReadPixels copies back from storage an earlier Bind made and does not
// create any itself.
RenderTexture::RenderTexture(int width, int height, int depthBits)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), depthBits_(depthBits) {}

RenderTexture::~RenderTexture() { Destroy(); }

void RenderTexture::Destroy() {
  if (uint32_t n = fbo_.Release()) {
    GLuint name = n;
    glDeleteFramebuffers(1, &name);
  }
  if (uint32_t n = color_.Release()) {
    GLuint name = n;
    glDeleteTextures(1, &name);
  }
  if (uint32_t n = depth_.Release()) {
    GLuint name = n;
    glDeleteRenderbuffers(1, &name);
  }
}

void RenderTexture::Resize(int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  // The drawn contents are lost here, and a texture name a caller kept from colorTexture() is no
  // longer valid. New storage appears at the next Bind.
  Destroy();
}

bool RenderTexture::Create() {
  GLuint fbo = 0, color = 0, depth = 0;
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glGenTextures(1, &color);
  glBindTexture(GL_TEXTURE_2D, color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // Only level 0 is allocated, so GL's default mipmapped minifying filter would leave the texture
  // incomplete for sampling.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
  if (depthBits_ > 0) {
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
  }
  // The names are stored before the completeness check so that Destroy can free them if it fails.
  // Without a depth buffer the stored depth name is 0.
  fbo_.Set(fbo);
  color_.Set(color);
  depth_.Set(depth);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    Log::Error("Render target of " + std::to_string(width_) + " x " + std::to_string(height_) + " is not usable");
    Destroy();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return false;
  }
  return true;
}

bool RenderTexture::Bind() {
  if (!GraphicsDevice::available()) return false;
  // After a failed Create there is no framebuffer name, so a later Bind tries again.
  if (!fbo_.Get() && !Create()) return false;
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_.Get());
  return true;
}

bool RenderTexture::ReadPixels(Image& out) {
  if (!GraphicsDevice::available() || !fbo_.Get()) return false;
  if (out.width() != width_ || out.height() != height_) out.Resize(width_, height_);
  // NOTE: Mesa's llvmpipe has been seen to hand back the previous frame here after a
  // swap; finishing first makes the read see every command issued before it.
  glFinish();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_.Get());
  // Rows are packed without padding, whatever alignment was set before.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, out.bytes().data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  return true;
}

}  // namespace engine
