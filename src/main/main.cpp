#include <iostream>

#include "core/ProgramVersion.h"

int main() {
  ProgramVersion version;
  std::cout << "Orvale " << version.getVersion() << " (" << version.getVersionDate() << ")\n";
  return 0;
}
