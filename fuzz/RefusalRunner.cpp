// Loads every file named on the command line through the document fuzz target's model and fails
// when one of them loads: the attacks among the seeds must be refused, not merely survived.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

bool fuzzDocumentLoads(const std::string& document);

int main(int argc, char** argv) {
  int loaded = 0;
  for (int i = 1; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    if (!in) {
      std::printf("cannot read %s\n", argv[i]);
      return 1;
    }
    const std::string document((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (fuzzDocumentLoads(document)) {
      std::printf("loaded, but must be refused: %s\n", argv[i]);
      ++loaded;
    }
  }
  std::printf("%d of %d hostile documents refused\n", argc - 1 - loaded, argc - 1);
  return loaded == 0 && argc > 1 ? 0 : 1;
}
