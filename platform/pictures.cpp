/*
 * Supplies art shapes built on the assets path but draws no pictures: png ignores the scene and
 * reports failure.
 */
#include "platform/pictures.h"

#include "platform/art_shapes.h"

namespace rg {

struct Pictures::Impl {
  explicit Impl(std::string dir) : shapes(std::move(dir)) {}
  SvgArtShapes shapes;
};

Pictures::Pictures(std::string assetsDir) : impl_(std::make_unique<Impl>(std::move(assetsDir))) {}
// Defined here because deleting impl_ needs the complete Impl.
Pictures::~Pictures() = default;
ArtShapes* Pictures::shapes() { return &impl_->shapes; }
bool Pictures::png(const DisplayObject&, double, double, int, int, const std::string&,
                   std::string& error) {
  error = "no renderer";
  return false;
}

}  // namespace rg
