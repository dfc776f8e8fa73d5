#include "desktop/frame_signature.h"

#include <bit>
#include <string_view>
#include <typeinfo>

#include "engine/clip.h"
#include "engine/leaves.h"
#include "engine/particle_renderer.h"

namespace rg {

namespace {

// FNV-1a over 64-bit words.
class Hash {
 public:
  void add(std::uint64_t v) {
    for (int i = 0; i < 8; ++i) {
      h_ ^= (v >> (8 * i)) & 0xff;
      h_ *= 0x100000001b3ull;
    }
  }
  void add(double v) { add(std::bit_cast<std::uint64_t>(v)); }
  void add(const void* p) { add(std::uint64_t(reinterpret_cast<std::uintptr_t>(p))); }
  void add(std::string_view s) {
    add(std::uint64_t(s.size()));
    for (char c : s) {
      h_ ^= static_cast<unsigned char>(c);
      h_ *= 0x100000001b3ull;
    }
  }
  std::uint64_t value() const { return h_; }

 private:
  std::uint64_t h_ = 0xcbf29ce484222325ull;
};

bool add(Hash& h, const DisplayObject& d) {
  // Only the kinds whose whole look is in the fields below; any other class may change by itself.
  // Particles move on their own, but an emitter or renderer with none alive draws nothing.
  const std::type_info& t = typeid(d);
  if (d.kind() == DisplayObject::Kind::Particles) {
    const auto alive = particlesAlive(d);
    if (!alive || *alive > 0) return false;
  } else if (t != typeid(Clip) && t != typeid(Picture) && t != typeid(TextField)) {
    return false;
  }
  h.add(std::uint64_t(d.kind()));
  h.add(d.symbol());
  for (double v : {d.x, d.y, d.scaleX, d.scaleY, d.rotation, d.alpha, d.color.rm, d.color.gm,
                   d.color.bm, d.color.am, d.color.ro, d.color.go, d.color.bo, d.color.ao}) {
    h.add(v);
  }
  h.add(std::uint64_t(d.isMask));
  h.add(d.mask.lock().get());
  if (t == typeid(Clip)) h.add(std::uint64_t(static_cast<const Clip&>(d).currentFrame()));
  if (t == typeid(TextField)) h.add(std::string_view(static_cast<const TextField&>(d).text));
  h.add(std::uint64_t(d.children().size()));
  for (const auto& c : d.children()) {
    h.add(c.get());
    if (!add(h, *c)) return false;
  }
  return true;
}

}  // namespace

std::optional<std::uint64_t> frameSignature(const DisplayObject& root) {
  Hash h;
  if (!add(h, root)) return std::nullopt;
  return h.value();
}

}  // namespace rg
