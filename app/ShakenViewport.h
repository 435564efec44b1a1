#pragma once

#include "engine/render/gl/GlRenderer.h"

namespace eng {
class Engine;
}

namespace cog::app {

// Where the frame is drawn: the letterboxed viewport, shaken a little while a vibration pulse lasts.
eng::gl::Viewport ShakenViewport(eng::Engine& e, eng::gl::Viewport vp);

}  // namespace cog::app
