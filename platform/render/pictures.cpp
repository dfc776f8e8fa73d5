#include "platform/render/pictures.h"

#include "platform/art/art_shapes.h"
#include "platform/render/cpu_renderer.h"
#include "platform/render/png_file.h"

namespace rg {

struct Pictures::Impl {
  explicit Impl(std::string dir)
      : store(std::make_shared<SvgStore>(std::move(dir))), shapes(store), painter(store) {}
  std::shared_ptr<SvgStore> store;
  SvgArtShapes shapes;
  // Pictures are drawn on the CPU: a GL driver would cost more memory than a picture of the
  // largest size, and a picture of one frame gains nothing from textures kept.
  CpuRenderer painter;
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
  return impl_->painter.renderPng(root, stageW, stageH, outW, outH, file, error);
}

}  // namespace rg
