// The settings file: any bytes are either settings whose every value is valid, or refused with
// one line of plain text.
#include <cstdint>
#include <string>

#include "desktop/settings_file.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace rg;
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto s = parseSettings(text, error);
  if (!s) {
    RG_FUZZ_CHECK(fuzz::oneLine(error), error);
    return 0;
  }
  for (const auto& link : s->appLinks) RG_FUZZ_CHECK(validStoreLink(link), link);
  RG_FUZZ_CHECK(validStoreLink(s->fullLink), s->fullLink);
  RG_FUZZ_CHECK(s->fillDelay >= 0 && s->fillDelay <= 600, std::to_string(s->fillDelay));
  RG_FUZZ_CHECK(fuzz::oneLine(s->adApplicationId) && s->adApplicationId.size() <= 200,
                s->adApplicationId);
  RG_FUZZ_CHECK(fuzz::oneLine(s->adInterstitialId) && s->adInterstitialId.size() <= 200,
                s->adInterstitialId);
  return 0;
}
