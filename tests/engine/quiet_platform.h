#pragma once

#include <string>

#include "engine/platform.h"

namespace rg::test {

// Platform services for tests that need a Services but none of its outside world: no ads ever
// load, links go nowhere, and the lifecycle's requests are ignored.
struct NoAds : AdClient {
  void initialise(const std::string&) override {}
  void initialiseInterstitial(const std::string&) override {}
  void load(const AdRequest&) override {}
  bool isLoaded() const override { return false; }
  void show() override {}
};

struct NoLinks : LinkOpener {
  void open(const std::string&) override {}
};

struct StillLife : Lifecycle {
  void exit() override {}
  void setFrameRate(double) override {}
  void setQuality(const std::string&) override {}
  void collectMemory() override {}
};

}  // namespace rg::test
