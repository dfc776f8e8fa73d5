// Drawings from a hostile assets folder: files that are no files, drawings that would cost more
// than any drawing may, and a body broken behind a good root. Each shows blank with one line.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/library.h"
#include "engine/limits.h"
#include "platform/art/raster_worker.h"
#include "platform/art/svg_cost.h"
#include "render_fixture.h"
#include "tests/engine/hostile_files.h"

namespace rg::testing {
namespace {

namespace fs = std::filesystem;

const std::string kOpen =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
    "width=\"1000\" height=\"1000\">";

// A drawing whose one rectangle is filtered by `primitives`, `uses` times over.
std::string filtered(const std::string& primitives, int uses = 1, const std::string& more = "") {
  std::string s = kOpen + "<filter id=\"f\" x=\"0\" y=\"0\" width=\"1\" height=\"1\">" +
                  primitives + "</filter>";
  for (int i = 0; i < uses; ++i) {
    s += "<rect width=\"1000\" height=\"1000\" fill=\"#888\" filter=\"url(#f)\"/>";
  }
  return s + more + "</svg>";
}

std::string numbers(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += i ? " 1" : "1";
  return s;
}

class HostileArt : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    dir_ = fs::temp_directory_path() / ("rg_hostile_art_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "art");
    fs::create_directories(dir_ / "symbols");
  }
  void TearDown() override { fs::remove_all(dir_); }
  void write(const std::string& rel, const std::string& text) {
    std::ofstream(dir_ / rel, std::ios::binary) << text;
  }
  fs::path dir_;
};

TEST_F(HostileArt, ADrawingThatIsNoRegularFileIsRefusedUnreadAndSaysWhat) {
  const std::string square = kOpen + "<rect width=\"1000\" height=\"1000\" fill=\"#c00\"/></svg>";
  test::PipeWithWriter pipe(dir_ / "art/pipe.svg", square);
  ASSERT_TRUE(pipe.ok());
  test::linkToZero(dir_ / "art/zero.svg");
  test::sparseFile(dir_ / "art/huge.svg", std::uintmax_t(1536) << 20);
  fs::create_directory(dir_ / "art/folder.svg");
  write("art/square.svg", square);
  write("symbols/a.json", R"({"symbols": {
    "pipe": {"svg": "art/pipe.svg"}, "zero": {"svg": "art/zero.svg"},
    "huge": {"svg": "art/huge.svg"}, "folder": {"svg": "art/folder.svg"},
    "square": {"svg": "art/square.svg"}}})");
  SvgArtShapes shapes(dir_.string());
  std::vector<std::string> problems;
  const Library lib = Library::load(dir_.string(), &shapes, problems);
  const std::string blank = "; it shows blank";
  EXPECT_EQ(problems, (std::vector<std::string>{
                          "symbols/a.json: symbol 'folder': drawing 'art/folder.svg' cannot be "
                          "read: it is a folder" +
                              blank,
                          "symbols/a.json: symbol 'huge': drawing 'art/huge.svg' is 1610612736 "
                          "bytes, larger than the 1 MiB a drawing may be" +
                              blank,
                          "symbols/a.json: symbol 'pipe': drawing 'art/pipe.svg' cannot be read: "
                          "it is a named pipe, not a file" +
                              blank,
                          "symbols/a.json: symbol 'zero': drawing 'art/zero.svg' cannot be read: "
                          "it is a character device, not a file" +
                              blank}));
  for (const char* name : {"pipe", "zero", "huge", "folder"}) {
    ASSERT_TRUE(lib.find(name)) << name;
    EXPECT_TRUE(lib.find(name)->bounds.empty()) << name;
  }
  EXPECT_FALSE(lib.find("square")->bounds.empty());
}

// What one drawing may cost, judged before librsvg parses it (the numbers measured are in
// svg_cost.h). Refused drawings never reach librsvg, so none of them can stall or crash it.
TEST_F(HostileArt, ADrawingThatWouldCostTooMuchIsRefusedBeforeItIsParsed) {
  const std::string turbulence = "<feTurbulence baseFrequency=\"0.05\" numOctaves=\"";
  const struct Case {
    const char* what;
    std::string text;
    const char* refused;  // a part of why, or null when it is taken
    bool whole;           // taken, and filtered: to be rasterized in one piece
  } cases[] = {
      {"plain", kOpen + "<rect width=\"5\" height=\"5\"/></svg>", nullptr, false},
      {"a blur", filtered("<feGaussianBlur stdDeviation=\"10\"/>", 2), nullptr, true},
      {"eight octaves", filtered(turbulence + "8\"/>"), nullptr, true},
      {"a 5 x 5 kernel",
       filtered("<feConvolveMatrix order=\"5\" kernelMatrix=\"" + numbers(25) + "\"/>"), nullptr,
       true},
      {"a thousand octaves", filtered(turbulence + "1000\"/>"), "feTurbulence with 1000 octaves",
       false},
      {"octaves by reference", filtered(turbulence + "&#49;000\"/>"), "not a plain whole number",
       false},
      {"octaves from an entity",
       "<?xml version=\"1.0\"?><!DOCTYPE svg [<!ENTITY e \"&#60;feTurbulence "
       "numOctaves='1000'/>\">]>" +
           filtered("&e;"),
       "declares its own document type", false},
      {"octaves by default",
       "<!DOCTYPE svg [<!ATTLIST feTurbulence numOctaves CDATA \"1000\">]>" +
           filtered("<feTurbulence/>"),
       "declares its own document type", false},
      {"a prefixed primitive",
       kOpen + "<s:filter xmlns:s=\"http://www.w3.org/2000/svg\" id=\"f\"><s:feTurbulence "
               "numOctaves=\"1000\"/></s:filter><rect width=\"9\" height=\"9\" "
               "filter=\"url(#f)\"/></svg>",
       "1000 octaves", false},
      // librsvg aborts the process on these when it renders them.
      {"a 21 x 21 kernel",
       filtered("<feConvolveMatrix order=\"21\" kernelMatrix=\"" + numbers(441) + "\"/>"),
       "feConvolveMatrix of order 21", false},
      {"a long kernel",
       filtered("<feConvolveMatrix order=\"3\" kernelMatrix=\"" + numbers(500) + "\"/>"),
       "500 kernel numbers", false},
      {"morphology on two", filtered("<feMorphology radius=\"50\"/>", 2), "worth 48 plain passes",
       false},
      {"a blur on twenty", filtered("<feGaussianBlur stdDeviation=\"3\"/>", 20),
       "worth 40 plain passes", false},
      {"a filtered element used again",
       filtered("<feGaussianBlur stdDeviation=\"3\"/>", 1,
                "<use xlink:href=\"#r\"/><rect id=\"r\" width=\"9\" height=\"9\" "
                "filter=\"url(#f)\"/>"),
       "renders elements again (use)", false},
      {"filters from a style sheet",
       filtered("<feGaussianBlur stdDeviation=\"3\"/>", 1,
                "<style>rect { filter: url(#f) }</style>"),
       "in a style sheet", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // From memory and from a file whose root gives its size, parsed later: judged alike.
    std::string why;
    const auto parsed = SvgDocument::parse(c.text, &why);
    write("art/case.svg", c.text);
    std::string whyOpened;
    const auto opened = SvgDocument::open((dir_ / "art/case.svg").string(), &whyOpened);
    if (!c.refused) {
      ASSERT_TRUE(parsed) << why;
      ASSERT_TRUE(opened) << whyOpened;
      EXPECT_EQ(parsed->filtered(), c.whole);
      EXPECT_EQ(opened->filtered(), c.whole);
      continue;
    }
    EXPECT_FALSE(parsed);
    EXPECT_FALSE(opened);
    EXPECT_NE(why.find(c.refused), std::string::npos) << why;
    EXPECT_EQ(whyOpened, why);
  }
}

TEST_F(HostileArt, ABodyBrokenBehindAGoodRootIsReportedOnceWhenFirstDrawn) {
  const std::string good = kOpen + "<rect width=\"1000\" height=\"1000\"/></svg>";
  write("art/middle.svg", kOpen + "<rect width=\"1000\" <<>> height=\"1000\"/></svg>");
  SvgArtShapes shapes(dir_.string());
  std::vector<std::string> told;
  shapes.store()->onProblem = [&](const std::string& p) { told.push_back(p); };
  EXPECT_FALSE(shapes.extent("art/middle.svg").empty());  // its root reads well
  EXPECT_TRUE(told.empty());
  EXPECT_FALSE(shapes.covers("art/middle.svg", {500, 500}));
  EXPECT_EQ(told, (std::vector<std::string>{"drawing 'art/middle.svg' does not parse past its "
                                            "root element; it shows blank"}));
  // Broken for good: the file is not read again, even once it is mended.
  write("art/middle.svg", good);
  const SvgDocument* doc = shapes.store()->get("art/middle.svg");
  ASSERT_TRUE(doc);
  const Raster r = rasterizeSvg(*doc, 0.1, 1, 4096);
  EXPECT_EQ(doc->renders(), 0u);
  EXPECT_EQ(told.size(), 1u);
}

// Large and filtered drawings are rasterized on threads with stores of their own: what one of
// them finds as it renders is handed on with the raster, for the cache's store to say.
TEST_F(HostileArt, ABodyFoundBrokenOnARasterizingThreadIsHandedOn) {
  write("art/middle.svg", kOpen + "<rect width=\"1000\" <<>> height=\"1000\"/></svg>");
  RasterWorker worker(dir_.string(), 1, 4096);
  worker.ask("art/middle.svg", 0.5);
  std::vector<RasterWorker::Done> done;
  for (int i = 0; i < 2000 && done.empty(); ++i) {
    done = worker.take(1e9);
    if (done.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_EQ(done.size(), 1u);
  EXPECT_EQ(done[0].problem,
            "drawing 'art/middle.svg' does not parse past its root element; it shows blank");
  // Said once, however often it was found.
  SvgStore store(dir_.string());
  std::vector<std::string> told;
  store.onProblem = [&](const std::string& p) { told.push_back(p); };
  store.tell(done[0].problem);
  store.tell(done[0].problem);
  EXPECT_EQ(told.size(), 1u);
}

}  // namespace
}  // namespace rg::testing
