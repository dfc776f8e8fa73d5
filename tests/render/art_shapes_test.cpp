#include "platform/art/art_shapes.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace rg {
namespace {

namespace fs = std::filesystem;

// The demo drawings plus a few bad ones written into a scratch folder.
class ArtShapesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("rg_art_shapes_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "art");
    fs::copy(fs::path(RG_RENDER_DEMO_DIR) / "art", dir_ / "art");
    write("art/broken.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\"");
    write("art/not_svg.svg", "GIF89a\x01\x02");
    write("art/no_size.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect/></svg>");
    write("art/zero.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"0\" height=\"5\"/>");
  }
  void TearDown() override { fs::remove_all(dir_); }
  void write(const std::string& rel, const std::string& text) {
    std::ofstream(dir_ / rel, std::ios::binary) << text;
  }
  fs::path dir_;
};

TEST_F(ArtShapesTest, ExtentIsTheDrawingsOwnSize) {
  SvgArtShapes shapes(dir_.string());
  struct Case {
    const char* svg;
    double w, h;
  } cases[] = {
      {"art/square.svg", 100, 100},                        // width and height
      {"art/ring.svg", 200, 200},                          // viewBox only
      {"art/paper.svg", 210 * 96 / 25.4, 99 * 96 / 25.4},  // millimetres, at 96 per inch
  };
  for (const auto& c : cases) {
    const Rect e = shapes.extent(c.svg);
    ASSERT_FALSE(e.empty()) << c.svg;
    EXPECT_DOUBLE_EQ(e.x0, 0) << c.svg;
    EXPECT_DOUBLE_EQ(e.y0, 0) << c.svg;
    EXPECT_NEAR(e.width(), c.w, 1e-6) << c.svg;
    EXPECT_NEAR(e.height(), c.h, 1e-6) << c.svg;
  }
}

TEST_F(ArtShapesTest, MissingOrBrokenDrawingsAreEmptyAndNeverCovered) {
  SvgArtShapes shapes(dir_.string());
  for (const char* svg : {"art/none.svg", "art/broken.svg", "art/not_svg.svg", "art/no_size.svg",
                          "art/zero.svg", "art", ""}) {
    EXPECT_TRUE(shapes.extent(svg).empty()) << svg;
    EXPECT_FALSE(shapes.covers(svg, {1, 1})) << svg;
  }
  // Asked again: still empty, answered from what was remembered.
  EXPECT_TRUE(shapes.extent("art/broken.svg").empty());
}

TEST_F(ArtShapesTest, CoversFollowsThePaintNotTheBox) {
  SvgArtShapes shapes(dir_.string());
  struct Case {
    Point p;
    bool covered;
  } cases[] = {
      {{100, 100}, false},  // the ring's hole
      {{100, 50}, false},   // just inside the inner edge (radius 50)
      {{100, 20}, true},    // on the band (radius 80)
      {{180, 100}, true},   // on the band, right side
      {{5, 5}, false},      // a corner of the box, outside the circle
      {{100, 3}, true},     // near the outer edge, inside
      {{-1, 100}, false},   // outside the drawing
      {{201, 100}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(shapes.covers("art/ring.svg", c.p), c.covered) << c.p.x << "," << c.p.y;
  }
  EXPECT_TRUE(shapes.covers("art/square.svg", {0.5, 99.5}));
}

TEST_F(ArtShapesTest, ShapeMaskIsMadeOnlyWhenFirstAskedAndOncePerDrawing) {
  SvgArtShapes shapes(dir_.string());
  shapes.extent("art/ring.svg");
  EXPECT_EQ(shapes.masksMade(), 0u);  // loading a library asks sizes only
  shapes.covers("art/ring.svg", {100, 20});
  shapes.covers("art/ring.svg", {100, 100});
  EXPECT_EQ(shapes.masksMade(), 1u);
}

TEST_F(ArtShapesTest, LargeDrawingsAreTestedAtAModestResolution) {
  // A stage-sized backdrop: the mask is capped, yet its painted edges are still found.
  SvgArtShapes shapes(dir_.string());
  ASSERT_NEAR(shapes.extent("art/backdrop.svg").width(), 2048, 1e-9);
  EXPECT_TRUE(shapes.covers("art/backdrop.svg", {1024, 768}));
  EXPECT_TRUE(shapes.covers("art/truck.svg", {200, 150}));
  EXPECT_FALSE(shapes.covers("art/truck.svg", {505, 20}));  // above the cab's slope
}

TEST_F(ArtShapesTest, MasksTakeAFewBytesARowNotOneAPixel) {
  SvgArtShapes shapes(dir_.string());
  ASSERT_TRUE(shapes.covers("art/backdrop.svg", {1024, 768}));  // a 512 x 384 mask
  EXPECT_LT(shapes.maskBytes(), 512u * 384u / 8);
}

// Pixels of a drawing rendered alone at `scale`.
std::vector<unsigned char> pixels(const SvgDocument& doc, double scale) {
  const int w = int(doc.width() * scale), h = int(doc.height() * scale);
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(s);
  EXPECT_TRUE(doc.render(cr, scale, 0, 0));
  cairo_destroy(cr);
  cairo_surface_flush(s);
  const unsigned char* d = cairo_image_surface_get_data(s);
  std::vector<unsigned char> out(d, d + std::size_t(cairo_image_surface_get_stride(s)) * h);
  cairo_surface_destroy(s);
  return out;
}

TEST_F(ArtShapesTest, OnlyTheDrawingsRenderedLastStayParsedAndTheOthersComeBackAsTheyWere) {
  // A budget of one small drawing: each drawing parsed lets the one before go.
  SvgStore store(dir_.string(), 1);
  const SvgDocument* ring = store.get("art/ring.svg");  // its size is in its viewBox: parsed
  ASSERT_TRUE(ring);
  const auto before = pixels(*ring, 0.5);
  const SvgDocument* square = store.get("art/square.svg");  // its root gives its size
  ASSERT_TRUE(square);
  EXPECT_FALSE(square->parsed());
  EXPECT_TRUE(ring->parsed());
  pixels(*square, 1);
  EXPECT_TRUE(square->parsed());
  EXPECT_FALSE(ring->parsed());
  EXPECT_EQ(store.parsed().count(), 1u);
  // Its size stays known, and it renders as before, parsed again from its file.
  EXPECT_NEAR(ring->width(), 200, 1e-9);
  EXPECT_EQ(pixels(*ring, 0.5), before);
  EXPECT_TRUE(ring->parsed());
  EXPECT_FALSE(square->parsed());
  // The same document each time: a renderer may hold it for as long as the store lives.
  EXPECT_EQ(store.get("art/ring.svg"), ring);
  EXPECT_EQ(store.parsed().count(), 1u);
}

// The size read from the root element alone must be the one librsvg gives, and whatever the
// root does not say plainly goes to librsvg.
TEST_F(ArtShapesTest, ASizeReadFromTheRootIsLibrsvgsAndTheRestIsParsed) {
  const std::string ns = "<svg xmlns=\"http://www.w3.org/2000/svg\" ";
  struct Case {
    const char* what;
    std::string text;
    double w, h;  // 0: no drawing
    bool waits;   // not parsed until rendered
  } cases[] = {
      {"declaration, comment, pixels",
       "<?xml version=\"1.0\"?>\n<!-- a > b -->\n" + ns +
           "width=\"120\" height=\"80\" viewBox=\"0 0 60 40\"><rect width=\"60\" "
           "height=\"40\"/></svg>\n",
       120, 80, true},
      {"decimals", ns + "width=\"448.8\" height=\"166.3\"><rect width=\"5\" height=\"5\"/></svg>",
       double(448.8f), double(166.3f), true},  // librsvg reads lengths as floats
      {"px and single quotes",
       ns + "width='12.5px' height='8px'><rect width='5' height='5'/></svg>", 12.5, 8, true},
      {"inches", ns + "width=\"2in\" height=\"1in\"><rect width=\"5\" height=\"5\"/></svg>", 192,
       96, false},
      {"sizes on a child only",
       ns + "viewBox=\"0 0 50 25\"><rect stroke-width=\"3\" "
            "width=\"5\" height=\"5\"/></svg>",
       50, 25, false},
      {"cut short", ns + "width=\"10\" height=\"10\"><rect width=\"5\" height=\"5\"/>", 0, 0,
       false},
      {"self-closed", ns + "width=\"7\" height=\"9\"/>", 7, 9, true},
  };
  for (const auto& c : cases) {
    write("art/case.svg", c.text);
    const auto doc = SvgDocument::open((dir_ / "art/case.svg").string());
    if (c.w == 0) {
      EXPECT_FALSE(doc) << c.what;
      continue;
    }
    ASSERT_TRUE(doc) << c.what;
    EXPECT_EQ(doc->parsed(), !c.waits) << c.what;
    EXPECT_NEAR(doc->width(), c.w, 1e-9) << c.what;
    EXPECT_NEAR(doc->height(), c.h, 1e-9) << c.what;
    const auto parsed = SvgDocument::parse(c.text);
    ASSERT_TRUE(parsed) << c.what;
    EXPECT_EQ(parsed->width(), doc->width()) << c.what;  // to the last bit: layouts depend on it
    EXPECT_EQ(parsed->height(), doc->height()) << c.what;
    pixels(*doc, 1);
    EXPECT_TRUE(doc->parsed()) << c.what;
  }
}

TEST_F(ArtShapesTest, ADrawingWhoseRootReadsButWhoseBodyIsBrokenShowsBlankAndIsNeverCovered) {
  write("art/body.svg",
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">"
        "<rect width=\"10\" height=\"10\"</svg>");
  SvgArtShapes shapes(dir_.string());
  EXPECT_FALSE(shapes.covers("art/body.svg", {5, 5}));
  const SvgDocument* doc = shapes.store()->get("art/body.svg");
  ASSERT_TRUE(doc);
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 10, 10);
  cairo_t* cr = cairo_create(s);
  EXPECT_FALSE(doc->render(cr, 1, 0, 0));
  cairo_destroy(cr);
  cairo_surface_destroy(s);
}

TEST_F(ArtShapesTest, ADrawingWhoseFileBreaksAfterItsSizeWasReadRendersNothing) {
  SvgStore store(dir_.string(), 1);
  write("art/later.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"/>");
  const SvgDocument* later = store.get("art/later.svg");
  ASSERT_TRUE(later);
  store.get("art/square.svg");  // lets it go
  ASSERT_FALSE(later->parsed());
  write("art/later.svg", "not a drawing");
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 10, 10);
  cairo_t* cr = cairo_create(s);
  EXPECT_FALSE(later->render(cr, 1, 0, 0));
  cairo_destroy(cr);
  cairo_surface_destroy(s);
  EXPECT_NEAR(later->width(), 10, 1e-9);
}

}  // namespace
}  // namespace rg
