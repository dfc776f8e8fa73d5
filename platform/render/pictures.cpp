#include "platform/render/pictures.h"

#include "platform/art/art_shapes.h"
#include "platform/render/offscreen_renderer.h"
#include "platform/render/png_file.h"

namespace rg {

struct Pictures::Impl {
  explicit Impl(std::string dir)
      : store(std::make_shared<SvgStore>(std::move(dir))), shapes(store) {}
  std::shared_ptr<SvgStore> store;
  SvgArtShapes shapes;
  // Made at the first picture only: most runs take none, and start faster without a GPU context.
  std::unique_ptr<OffscreenRenderer> offscreen;
};

Pictures::Pictures(std::string assetsDir) : impl_(std::make_unique<Impl>(std::move(assetsDir))) {}
Pictures::~Pictures() = default;

ArtShapes* Pictures::shapes() {
  return &impl_->shapes;
}

void Pictures::onDrawingProblem(std::function<void(const std::string&)> report) {
  impl_->store->onProblem = std::move(report);
}

bool Pictures::png(const DisplayObject& root, double stageW, double stageH, int outW, int outH,
                   const std::string& file, std::string& error) {
  if (!impl_->offscreen) {
    impl_->offscreen = std::make_unique<OffscreenRenderer>(impl_->store);
    // Each picture is one frame: art is sharp at the scale it is shown, as it was in the window
    // once it settled.
    if (impl_->offscreen->ok()) impl_->offscreen->renderer()->textures().setSettleFrames(0);
  }
  if (!impl_->offscreen->ok()) {
    error = impl_->offscreen->error();
    return false;
  }
  Image image;
  return impl_->offscreen->render(root, stageW, stageH, outW, outH, image, error, true) &&
         writePngFile(image, file, error);
}

}  // namespace rg
