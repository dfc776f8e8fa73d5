// Prints every sound's length as the desktop's decoder measures it, as the JSON object the web
// build's page reads ({"sound/x.mp3": seconds, ...}): the browser decodes some files to other
// lengths, and a sound's end is a tick of the app's logic. A file the decoder cannot read is left
// out, and is silent on both. Usage: sound_lengths ASSETS_DIR > lengths.json
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <vector>

#include "platform/sound/mixer_audio.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: sound_lengths ASSETS_DIR\n";
    return 2;
  }
  namespace fs = std::filesystem;
  const fs::path root(argv[1]);
  std::error_code ec;
  if (!fs::is_directory(root / "sound", ec)) {
    std::cerr << "sound_lengths: " << (root / "sound").string() << " is no folder\n";
    return 2;
  }
  std::vector<std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(root / "sound", ec)) {
    if (e.is_regular_file() && e.path().extension() == ".mp3") {
      files.push_back(fs::relative(e.path(), root).generic_string());
    }
  }
  std::sort(files.begin(), files.end());
  rg::MixerAudio audio(true);
  if (!audio.ok()) {
    std::cerr << "sound_lengths: no decoder: " << audio.problem() << '\n';
    return 1;
  }
  std::cout << "{";
  const char* sep = "\n";
  for (const auto& f : files) {
    const auto data = audio.decode((root / f).string());
    if (!data) continue;
    // Names are the app's own file names: plain ASCII, no quotes.
    std::printf("%s  \"%s\": %.17g", sep, f.c_str(), data->seconds);
    std::fflush(stdout);
    sep = ",\n";
  }
  std::cout << "\n}\n";
  return 0;
}
