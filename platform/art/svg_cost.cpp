/*
 * Judges a drawing in one forward scan of its text, tag by tag, without building a tree.
 * `drawingCost` skips comments, CDATA and end tags, has `readTag` cut each start tag into views of
 * the text, and adds up the primitives' weights and, separately, the elements that apply a filter.
 * A parameter past its bound ends the scan with a problem at once. What depends on the whole
 * drawing (style sheets, reuse, the total) is judged only after the loop, since filters may come
 * after the elements that matter to them.
 */
#include "platform/art/svg_cost.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace rg {

namespace {

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// A filter primitive's weight in plain passes over its region (measured with librsvg; see the
// header); 0 for the elements inside primitives (lights, transfer functions, merge nodes).
int filterWeight(std::string_view name, int octaves, int taps) {
  // Zero octaves still weigh one pass, so the primitive is seen as a filter.
  if (name == "feTurbulence") return std::max(1, octaves);
  // Sixteen taps to a pass, rounded up: 3 x 3 is (9 + 15) / 16 = 1, 5 x 5 is (25 + 15) / 16 = 2.
  if (name == "feConvolveMatrix") return std::max(1, (taps + 15) / 16);
  if (name == "feMorphology") return 24;
  if (name == "feDisplacementMap") return 6;
  if (name == "feGaussianBlur" || name == "feDropShadow") return 2;
  static constexpr std::string_view kPlain[] = {"feBlend",
                                                "feColorMatrix",
                                                "feComponentTransfer",
                                                "feComposite",
                                                "feFlood",
                                                "feDiffuseLighting",
                                                "feSpecularLighting",
                                                "feImage",
                                                "feMerge",
                                                "feOffset",
                                                "feTile"};
  return std::find(std::begin(kPlain), std::end(kPlain), name) != std::end(kPlain) ? 1 : 0;
}

// The whole numbers of an attribute (an order "3" or "3 5"), or nothing when it holds anything
// else: a character reference or a fraction is not a plain count.
bool wholeNumbers(std::string_view v, std::vector<long>& out) {
  // An empty or blank value is true with an empty list, so callers check the size too. After
  // false, `out` may hold the numbers read before the bad one.
  out.clear();
  std::size_t i = 0;
  while (i < v.size()) {
    while (i < v.size() && (isSpace(v[i]) || v[i] == ',')) ++i;
    if (i == v.size()) break;
    const std::size_t from = i;
    while (i < v.size() && v[i] >= '0' && v[i] <= '9') ++i;
    // Refuses a run without digits ("-1"), one that ends in something other than a separator
    // ("3.5"), and one of more than nine digits: nine fit even a 32-bit long, so strtol cannot
    // overflow.
    if (i == from || i - from > 9 || (i < v.size() && !isSpace(v[i]) && v[i] != ',')) {
      return false;
    }
    out.push_back(std::strtol(std::string(v.substr(from, i - from)).c_str(), nullptr, 10));
  }
  return true;
}

// How many numbers a list holds, however they are written.
std::size_t countNumbers(std::string_view v) {
  std::size_t n = 0;
  bool in = false;
  for (char c : v) {
    const bool sep = isSpace(c) || c == ',';
    if (!sep && !in) ++n;
    in = !sep;
  }
  return n;
}

// Name, keys and values are views into the scanned text and are valid only as long as it is.
struct Tag {
  std::string_view name;  // without its namespace prefix
  std::vector<std::pair<std::string_view, std::string_view>> attributes;
  // Absent and empty attributes both give an empty view; `has` tells them apart.
  std::string_view attribute(std::string_view key) const {
    for (const auto& [k, v] : attributes) {
      if (k == key) return v;
    }
    return {};
  }
  bool has(std::string_view key) const {
    return std::any_of(attributes.begin(), attributes.end(),
                       [&](const auto& a) { return a.first == key; });
  }
};

// Reads the start tag at text[at] ('<' then a name); `at` ends past it. False when it is cut.
bool readTag(std::string_view text, std::size_t& at, Tag& tag) {
  std::size_t i = at + 1;
  const std::size_t from = i;
  while (i < text.size() && !isSpace(text[i]) && text[i] != '/' && text[i] != '>') ++i;
  tag.name = text.substr(from, i - from);
  // Any prefix is dropped, so "svg:filter" is compared as "filter".
  if (auto colon = tag.name.rfind(':'); colon != std::string_view::npos) {
    tag.name.remove_prefix(colon + 1);
  }
  tag.attributes.clear();
  while (true) {
    while (i < text.size() && isSpace(text[i])) ++i;
    if (i >= text.size()) return false;
    if (text[i] == '>' || text[i] == '/') {
      const std::size_t end = text.find('>', i);
      if (end == std::string_view::npos) return false;
      at = end + 1;
      return true;
    }
    const std::size_t keyFrom = i;
    while (i < text.size() && !isSpace(text[i]) && text[i] != '=' && text[i] != '>') ++i;
    std::string_view key = text.substr(keyFrom, i - keyFrom);
    if (auto colon = key.rfind(':'); colon != std::string_view::npos) key.remove_prefix(colon + 1);
    while (i < text.size() && isSpace(text[i])) ++i;
    // The turn has consumed at least one character by here, so the loop always moves on.
    if (i >= text.size() || text[i] != '=') continue;  // not well formed: librsvg refuses it
    ++i;
    while (i < text.size() && isSpace(text[i])) ++i;
    if (i >= text.size() || (text[i] != '"' && text[i] != '\'')) return false;
    // Only the same quote closes a value, so a '>' or '/' inside it does not end the tag.
    const std::size_t close = text.find(text[i], i + 1);
    if (close == std::string_view::npos) return false;
    // The value is kept as written, with character references undecoded; `wholeNumbers` refuses
    // those.
    tag.attributes.emplace_back(key, text.substr(i + 1, close - i - 1));
    i = close + 1;
  }
}

// A plain substring test: "filter:none" counts as well.
bool mentionsFilter(std::string_view css) {
  return css.find("filter") != std::string_view::npos;
}

}  // namespace

// `passes` is set only after the full scan and the style sheet and reuse checks. On an earlier
// refusal it stays 0, and `filtered` tells only what was seen so far.
DrawingCost drawingCost(std::string_view text) {
  DrawingCost cost;
  // An internal document type subset declares entities (text put in anywhere, markup too) and
  // attribute defaults (numOctaves on every feTurbulence): what librsvg then parses is not the
  // text read here.
  const std::size_t doctype = text.find("<!DOCTYPE");
  // A '[' before the first '>' opens a subset. With no '[' at all, find gives npos, which is less
  // than nothing, so a plain doctype passes.
  const bool subset =
      doctype != std::string_view::npos && text.find('[', doctype) < text.find('>', doctype);
  // Searched in the whole text, so even a mention inside a comment refuses the drawing.
  if (subset || text.find("<!ENTITY") != std::string_view::npos ||
      text.find("<!ATTLIST") != std::string_view::npos) {
    cost.problem =
        "declares its own document type (entities or attribute defaults), which a "
        "drawing may not";
    return cost;
  }
  int weight = 0, applications = 0;
  bool styleSheetFilter = false;
  std::string_view reuses;
  Tag tag;
  std::vector<long> numbers;
  std::size_t at = 0;
  while ((at = text.find('<', at)) != std::string_view::npos) {
    const std::string_view rest = text.substr(at);
    std::string_view skipTo;
    // Comments and CDATA are tested before the general "<!": that one ends at the first '>', which
    // in "<!-- a > b -->" is still inside the comment.
    if (rest.starts_with("<!--")) {
      skipTo = "-->";
    } else if (rest.starts_with("<![CDATA[")) {
      skipTo = "]]>";
    } else if (rest.starts_with("<?")) {
      skipTo = "?>";
    } else if (rest.starts_with("<!") || rest.starts_with("</")) {
      skipTo = ">";
    }
    if (!skipTo.empty()) {
      const std::size_t end = text.find(skipTo, at + 2);
      // An unclosed construct or cut tag stops the scan; what was counted up to there is still
      // judged below.
      if (end == std::string_view::npos) break;
      at = end + skipTo.size();
      continue;
    }
    if (!readTag(text, at, tag)) break;
    const std::string_view name = tag.name;
    if (name == "style") {
      // A style sheet's rules may set a filter on any number of elements: its text is not
      // counted, so with filters it is refused.
      const std::size_t end = text.find("style>", at);
      // Without a closing tag the rest of the text is searched. `at` does not move, so the loop
      // goes on through the sheet's content.
      styleSheetFilter |=
          mentionsFilter(text.substr(at, end == std::string_view::npos ? text.npos : end - at));
    }
    if (name == "use" || name == "marker" || name == "pattern" || name == "mask") {
      // Only noted here, the first one for the message: a drawing without filter primitives may
      // reuse elements freely.
      if (reuses.empty()) reuses = name;
    }
    if (name == "filter") cost.filtered = true;
    if (tag.has("filter") && tag.attribute("filter") != "none") ++applications;
    // Counted apart from the attribute: an element with both adds two applications.
    if (mentionsFilter(tag.attribute("style"))) ++applications;
    if (!name.starts_with("fe")) continue;
    // SVG's defaults when the attributes are absent: one octave, a 3 x 3 kernel.
    int octaves = 1, taps = 9;
    if (name == "feTurbulence" && tag.has("numOctaves")) {
      const std::string_view v = tag.attribute("numOctaves");
      // The size check also refuses an empty value and a pair such as "2 3".
      if (!wholeNumbers(v, numbers) || numbers.size() != 1) {
        cost.problem = "uses feTurbulence with numOctaves \"" + std::string(v.substr(0, 20)) +
                       "\", not a plain whole number";
        return cost;
      }
      if (numbers[0] > kMaxOctaves) {
        cost.problem = "uses feTurbulence with " + std::to_string(numbers[0]) +
                       " octaves, more than the " + std::to_string(kMaxOctaves) + " a drawing may";
        return cost;
      }
      octaves = int(numbers[0]);
    }
    if (name == "feConvolveMatrix") {
      if (tag.has("order")) {
        const std::string_view v = tag.attribute("order");
        if (!wholeNumbers(v, numbers) || numbers.empty() || numbers.size() > 2) {
          cost.problem = "uses feConvolveMatrix with order \"" + std::string(v.substr(0, 20)) +
                         "\", not one or two whole numbers";
          return cost;
        }
        const long side = *std::max_element(numbers.begin(), numbers.end());
        if (side > kMaxKernelSide) {
          cost.problem = "uses feConvolveMatrix of order " + std::to_string(side) +
                         ", more than the " + std::to_string(kMaxKernelSide) +
                         " a side a drawing may";
          return cost;
        }
        // With one number, front and back are the same: "3" gives 9 taps, "3 5" gives 15.
        taps = int(numbers.front() * numbers.back());
      }
      // Checked whatever the order says, even when there is none.
      const std::size_t kernel = countNumbers(tag.attribute("kernelMatrix"));
      if (kernel > std::size_t(kMaxKernelSide * kMaxKernelSide)) {
        cost.problem = "uses feConvolveMatrix with " + std::to_string(kernel) +
                       " kernel numbers, more than the " +
                       std::to_string(kMaxKernelSide * kMaxKernelSide) + " a drawing may";
        return cost;
      }
    }
    const int w = filterWeight(name, octaves, taps);
    if (w > 0) cost.filtered = true;
    // The caps keep the product below in an int: at most 2^20 times 2^10, which is 2^30.
    weight = std::min(weight + w, 1 << 20);
  }
  if (weight == 0) return cost;  // no primitive: a filter that paints nothing costs nothing
  if (styleSheetFilter) {
    cost.problem = "has filters and sets filter in a style sheet, which a drawing may not";
    return cost;
  }
  if (!reuses.empty()) {
    cost.problem = "has filters and renders elements again (" + std::string(reuses) +
                   "), which a drawing may not: each would apply the filters again";
    return cost;
  }
  // Each application is charged the weight of all the filters together, as the scan does not match
  // references to filters. A blur (2) and a displacement map (6) with 4 applications make 8 * 4 =
  // 32, just allowed; a fifth makes 40 and is refused. Filters that nothing applies count once.
  cost.passes = weight * std::max(1, std::min(applications, 1 << 10));
  if (cost.passes > kMaxFilterPasses) {
    cost.problem = "has filters worth " + std::to_string(cost.passes) +
                   " plain passes, more than the " + std::to_string(kMaxFilterPasses) +
                   " a drawing may";
  }
  return cost;
}

}  // namespace rg
