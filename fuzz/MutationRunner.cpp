// Runs a fuzz target's entry point over mutations of its seed corpus, so the target's invariants
// are tried beyond the seeds on every test run, sanitized runs included, without libFuzzer.
//
//   fuzz_<name>_mutations <corpus folder> <mutations> [seed]
//
// The mutations are drawn from a fixed pseudo-random sequence: a failure names the number of the
// mutation it ran, and the same arguments with ORVALE_MUTATION_SHOW=<number> write that input
// to standard output instead of running anything. The
// edits are those that find faults in column-based and text formats: a field's digits replaced
// by zeros, blanks or other digits, a sign or a point put in, a byte changed, put in or taken
// out, a line of another seed spliced in.
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
// Present only in a sanitized build.
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

namespace {

// The mutation running, as text, for the failure handlers (which may only write).
char running[96] = "no mutation\n";

void tellRunning() {
  const char prefix[] = "failed at mutation ";
  (void)!::write(2, prefix, sizeof prefix - 1);
  (void)!::write(2, running, std::char_traits<char>::length(running));
}

extern "C" void onAbort(int) {
  tellRunning();
  std::signal(SIGABRT, SIG_DFL);
  std::raise(SIGABRT);
}

class Sequence {
 public:
  explicit Sequence(std::uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
  std::uint64_t next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return state_;
  }
  // A number from 0 to count - 1; 0 when count is 0.
  std::size_t below(std::size_t count) { return count == 0 ? 0 : static_cast<std::size_t>(next() % count); }

 private:
  std::uint64_t state_;
};

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    end = end == std::string::npos ? text.size() : end + 1;
    lines.push_back(text.substr(start, end - start));
    start = end;
  }
  return lines;
}

void mutate(std::string& text, const std::vector<std::string>& seeds, Sequence& random) {
  static const std::string kFill[] = {"0", " ", "9", "1", "-", "."};
  static const char kBytes[] = "0123456789 -+.eE#\t\r\nABCZ";
  const std::size_t at = random.below(text.size() + 1);
  switch (random.below(7)) {
    case 0:
    case 1: {  // a field of one to eight columns filled with one character
      const std::size_t length = std::min<std::size_t>(1 + random.below(8), text.size() - at);
      const std::string& fill = kFill[random.below(std::size(kFill))];
      for (std::size_t k = 0; k < length; ++k)
        if (text[at + k] != '\n' && text[at + k] != '\r') text[at + k] = fill[0];
      break;
    }
    case 2:  // a byte changed
      if (at < text.size()) text[at] = kBytes[random.below(sizeof kBytes - 1)];
      break;
    case 3:  // a byte put in
      text.insert(at, 1, kBytes[random.below(sizeof kBytes - 1)]);
      break;
    case 4:  // up to eight bytes taken out
      if (at < text.size()) text.erase(at, 1 + random.below(8));
      break;
    case 5: {  // a line of a seed spliced in, at the start of a line
      const std::vector<std::string> lines = linesOf(seeds[random.below(seeds.size())]);
      if (lines.empty()) break;
      const std::size_t lineStart = text.rfind('\n', at == 0 ? 0 : at - 1);
      text.insert(lineStart == std::string::npos || at == 0 ? 0 : lineStart + 1, lines[random.below(lines.size())]);
      break;
    }
    default: {  // a line dropped
      std::vector<std::string> lines = linesOf(text);
      if (lines.empty()) break;
      lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(random.below(lines.size())));
      text.clear();
      for (const std::string& line : lines) text += line;
      break;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <corpus folder> <mutations> [seed]\n", argv[0]);
    return 2;
  }
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(argv[1]))
    if (entry.is_regular_file()) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  std::vector<std::string> seeds;
  for (const auto& file : files) {
    std::ifstream in(file, std::ios::binary);
    seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  if (seeds.empty()) {
    std::fprintf(stderr, "no seeds in %s\n", argv[1]);
    return 1;
  }
  const long count = std::strtol(argv[2], nullptr, 10);
  Sequence random(argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 1);
  const char* show = std::getenv("ORVALE_MUTATION_SHOW");
  const long shown = show ? std::strtol(show, nullptr, 10) : -1;
  std::signal(SIGABRT, onAbort);
  if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(tellRunning);
  for (long n = 0; n < count; ++n) {
    std::string input = seeds[static_cast<std::size_t>(n) % seeds.size()];
    const std::size_t edits = 1 + random.below(4);
    for (std::size_t k = 0; k < edits; ++k) mutate(input, seeds, random);
    if (shown >= 0) {
      if (n < shown) continue;
      std::fwrite(input.data(), 1, input.size(), stdout);
      return 0;
    }
    std::snprintf(running, sizeof running, "%ld (ORVALE_MUTATION_SHOW=%ld shows it)\n", n, n);
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
  }
  std::printf("%ld mutations of %zu seeds ran\n", count, seeds.size());
  return 0;
}
