// Pixels of a painted page, drawn by the offscreen renderer at the stage's own size (one page
// unit a pixel): a region takes exactly the chosen colour up to its outline, the outline stays
// above it, nothing outside it changes, and painting rasterizes nothing.
#include <gtest/gtest.h>

#include <cmath>

#include "coloring/palette.h"
#include "coloring_app.h"
#include "platform/render/offscreen_renderer.h"

namespace rg::testing {
namespace {

struct Rgb {
  int r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};
Rgb rgbAt(const Image& img, int x, int y) {
  const std::uint32_t p = img.at(x, y);
  return {int((p >> 16) & 0xff), int((p >> 8) & 0xff), int(p & 0xff)};
}
Rgb rgbOf(unsigned c) {
  return {int((c >> 16) & 0xff), int((c >> 8) & 0xff), int(c & 0xff)};
}
bool near(Rgb a, Rgb b, int tol) {
  return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}
std::ostream& operator<<(std::ostream& o, const Rgb& c) {
  return o << "rgb(" << c.r << "," << c.g << "," << c.b << ")";
}

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kInk{0x2b, 0x23, 0x40};

class Pixels : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { gpu_ = std::make_unique<OffscreenRenderer>(RG_ASSETS_DIR); }
  static void TearDownTestSuite() { gpu_.reset(); }
  void SetUp() override { ASSERT_TRUE(gpu_->ok()) << gpu_->error(); }

  Image shot(ColoringApp& a) {
    Image img;
    std::string error;
    EXPECT_TRUE(gpu_->render(*a.rt().root(), 2048, 1536, 2048, 1536, img, error)) << error;
    return img;
  }
  static std::unique_ptr<OffscreenRenderer> gpu_;
};
std::unique_ptr<OffscreenRenderer> Pixels::gpu_;

struct Case {
  const char* button;
  const char* region;
  int colour;
};

TEST_F(Pixels, APaintedRegionTakesExactlyTheColourUpToItsOutline) {
  const Case cases[] = {
      {"btn1", "skrzynia", 10},  // the ambulance's box, around its cross and window
      {"btn1", "niebo", 14},     // the sky, behind everything
      {"btn1", "pas1", 17},      // a stripe cut to the box it crosses
      {"btn3", "felga2", 6},     // a hub inside its tyre
      {"btn3", "szczebel5", 0},  // a rung of the raised ladder
      {"btn8", "kolo", 13},      // the lifebuoy, a ring around the sea
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " " + c.region);
    ColoringApp a;
    a.toColoringBook();
    a.tap(std::string("kolorowanki.") + c.button);
    a.tapAt(ColoringApp::swatch(c.colour));
    auto region = a.holder()->find(c.region);
    ASSERT_TRUE(region);
    const auto p = onlyPointOf(a, *region);
    ASSERT_TRUE(p);
    const Image before = shot(a);
    a.tapAt(*p);
    const Image after = shot(a);
    ASSERT_EQ(before.pixels.size(), after.pixels.size());

    const Rgb want = rgbOf(kPalette[std::size_t(c.colour)]);
    // The main stage's controls lie above the page; what they cover is theirs.
    const Rect music = a.rt().root()->find("muzyka")->stageBounds();
    const Rect back = a.rt().root()->find("btnback")->stageBounds();
    const Rect b = region->stageBounds();
    int filled = 0, outside = 0, inkKept = 0, inkLost = 0, wrong = 0;
    for (int y = 0; y < after.height; ++y) {
      for (int x = 0; x < after.width; ++x) {
        const Rgb was = rgbAt(before, x, y), now = rgbAt(after, x, y);
        const Point centre{x + 0.5, y + 0.5};
        if (music.contains(centre) || back.contains(centre)) continue;
        const bool inBox = b.contains(centre);
        if (!inBox) {
          outside += !(was == now);
          continue;
        }
        // Ink that was solid stays ink: a last bit may round otherwise over a new colour.
        if (was == kInk) (near(now, kInk, 2) ? inkKept : inkLost)++;
        // The region's own unpainted white, away from its edges: exactly the colour now.
        if (was == kWhite && region->hitTestPoint(centre)) {
          bool edge = false;
          for (double d : {-3.0, 3.0}) {
            edge |= !region->hitTestPoint({centre.x + d, centre.y}) ||
                    !region->hitTestPoint({centre.x, centre.y + d});
          }
          if (edge) continue;
          if (near(now, want, 1)) {
            ++filled;
          } else if (++wrong == 1) {
            ADD_FAILURE() << "at " << x << "," << y << ": " << now << " instead of " << want;
          }
        } else if (!(was == now)) {
          // Anything else that changed lies at the region's edge, under its outline's rim.
          bool nearRegion = false;
          for (double dy = -2; dy <= 2 && !nearRegion; ++dy) {
            for (double dx = -2; dx <= 2 && !nearRegion; ++dx) {
              nearRegion = region->hitTestPoint({centre.x + dx * 3, centre.y + dy * 3});
            }
          }
          wrong += !nearRegion;
        }
      }
    }
    EXPECT_GT(filled, 100);
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(outside, 0);  // nothing beyond the region's box changes
    EXPECT_GT(inkKept, 100);
    EXPECT_EQ(inkLost, 0);  // the outline stays above the colour
  }
}

// Painting is a colour transform on art already rasterized: a page with every region painted
// rasterizes nothing more, however often it is drawn.
TEST_F(Pixels, PaintingRasterizesNothing) {
  ColoringApp a;
  a.toColoringBook();
  a.tap("kolorowanki.btn3");
  std::string error;
  ASSERT_TRUE(gpu_->draw(*a.rt().root(), 2048, 1536, 1024, 768, error)) << error;
  ASSERT_TRUE(gpu_->draw(*a.rt().root(), 2048, 1536, 1024, 768, error)) << error;
  const std::uint64_t rasterized = gpu_->renderer()->stats().rasterizations;
  int n = 0;
  for (const auto& r : a.regions()) {
    a.tapAt(ColoringApp::swatch(n++ % 20));
    if (auto p = onlyPointOf(a, *r)) a.tapAt(*p);
    ASSERT_TRUE(gpu_->draw(*a.rt().root(), 2048, 1536, 1024, 768, error)) << error;
  }
  for (const auto& r : a.regions()) EXPECT_FALSE(r->color().identity()) << r->name;
  EXPECT_EQ(gpu_->renderer()->stats().rasterizations, rasterized);
}

}  // namespace
}  // namespace rg::testing
