// Renders the demo stage to PNG files, to look at: render_demo OUT_DIR [WxH ...] [--ticks N]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "render_fixture.h"

// Scene problems are only printed and do not stop the run; it returns 2 without OUT_DIR, 1 at the
// first picture that fails, leaving the later sizes undrawn, and 0 otherwise.
int main(int argc, char** argv) {
  using namespace rg;
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUT_DIR [WxH ...] [--ticks N]\n", argv[0]);
    return 2;
  }
  const std::string out = argv[1];
  rg::testing::Scene s(RG_RENDER_DEMO_DIR);
  for (const auto& p : s.problems) std::fprintf(stderr, "%s\n", p.c_str());
  s.rt.setRoot("demo_stage");
  std::vector<std::pair<int, int>> sizes;
  int ticks = 0;
  for (int i = 2; i < argc; ++i) {
    const std::string a = argv[i];
    int w = 0, h = 0;
    // A last "--ticks" with no value after it falls through to the size pattern, fails to match
    // and is ignored, like any other unknown argument.
    if (a == "--ticks" && i + 1 < argc) {
      ticks = std::atoi(argv[++i]);
    } else if (std::sscanf(a.c_str(), "%dx%d", &w, &h) == 2) {
      sizes.emplace_back(w, h);
    }
  }
  if (sizes.empty()) sizes = {{1024, 768}, {2048, 1536}};
  for (int i = 0; i < ticks; ++i) s.rt.tick();
  // What logic would do: tint, darken, brighten, and a piece that shows the picture through it.
  Clip& root = *s.rt.root();
  root.find("tinted")->setColor(ColorTransform::tint(0x2a9d4a));
  root.find("dark")->setColor(ColorTransform::brightness(0));
  root.find("bright")->setColor(ColorTransform::brightness(1.6));
  auto shape = root.find("piece.shape");
  // Marked as a mask, the shape no longer shows its own paint and only cuts the picture.
  shape->setIsMask(true);
  root.find("piece.obrazekpuzzla")->setMask(shape);

  OffscreenRenderer gpu(RG_RENDER_DEMO_DIR);
  // No tick runs between sizes, so every file shows the same moment.
  for (const auto& [w, h] : sizes) {
    std::string error;
    const std::string file = out + "/demo_" + std::to_string(w) + "x" + std::to_string(h) + ".png";
    // The stage stays 2048 x 1536 units whatever the output, so 1024x768 draws it at scale 0.5.
    if (!gpu.renderPng(root, 2048, 1536, w, h, file, error)) {
      std::fprintf(stderr, "%s: %s\n", file.c_str(), error.c_str());
      return 1;
    }
    std::printf("%s\n", file.c_str());
  }
  return 0;
}
