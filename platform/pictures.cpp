#include "platform/pictures.h"

namespace rg {

struct Pictures::Impl {
  std::string assetsDir;
};

Pictures::Pictures(std::string assetsDir) : impl_(std::make_unique<Impl>(Impl{std::move(assetsDir)})) {}
Pictures::~Pictures() = default;
ArtShapes* Pictures::shapes() { return nullptr; }
bool Pictures::png(const DisplayObject&, double, double, int, int, const std::string&,
                   std::string& error) {
  error = "no renderer";
  return false;
}

}  // namespace rg
