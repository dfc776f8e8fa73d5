#include "app/store_pages.h"

#include <string>
#include <vector>

#include "app/names.h"
#include "app/parental_gate.h"

namespace rg {

namespace name = names::shell;

namespace {

// Which link each button opens: 0 to 3 are the maker's other apps, 4 the paid edition.
struct LinkButton {
  const char* button;
  int link;
};
constexpr LinkButton kMoreApps[] = {
    {"btn01", 0}, {"btn01a", 0}, {"btn02", 1}, {"btn03", 2}, {"btn03a", 2}, {"btn04", 3},
};
constexpr LinkButton kFullVersion[] = {{"btn01", 4}};

// A pressed button darkens at once and comes back over a moment, so the child sees the press
// took, also while the store opens in the background.
constexpr double kPressedBrightness = 0.7;
constexpr double kPressedSeconds = 0.3;

class LinkPage : public Behaviour {
 public:
  template <std::size_t N>
  LinkPage(Shell& shell, Clip& clip, const LinkButton (&buttons)[N]) {
    Handler pressed(
        [&shell](Event& e) {
          if (!e.currentTarget) return;
          auto button = e.currentTarget->shared_from_this();
          button->set(Prop::Brightness, kPressedBrightness);
          TweenSpec t;
          t.duration = kPressedSeconds;
          t.set(Prop::Brightness, 1);
          shell.rt.tweens().to(button, std::move(t));
        },
        clip.guard());
    // The five links' openers: the maker's four other apps, then the paid edition. A link leaves
    // the app, so it opens only through the parental gate; without a gate, never.
    Handler openLink[5];
    for (int i = 0; i < 5; ++i) {
      openLink[i] = Handler(
          [&shell, i](Event&) {
            const std::string& url =
                i < 4 ? shell.settings.appLinks[std::size_t(i)] : shell.settings.fullLink;
            if (ParentalGate* gate = ParentalGate::of(shell)) {
              gate->ask([&shell, &url] { shell.links.open(url); });
            }
          },
          clip.guard());
    }
    std::vector<LinkButton> table(buttons, buttons + N);
    Clip* self = &clip;
    clip.setAction(1, [self, table, openLink, pressed] {
      for (const LinkButton& b : table) {
        onDown(self, b.button, pressed);
        onDown(self, b.button, openLink[b.link]);
      }
    });
  }
};

}  // namespace

void bindStorePages(Shell& shell) {
  shell.rt.bind(name::kMoreApps, [&shell](Clip& c) {
    c.setBehaviour(std::make_unique<LinkPage>(shell, c, kMoreApps));
  });
  shell.rt.bind(name::kFullVersion, [&shell](Clip& c) {
    c.setBehaviour(std::make_unique<LinkPage>(shell, c, kFullVersion));
  });
}

}  // namespace rg
