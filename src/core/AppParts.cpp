#include "core/AppParts.h"

namespace {
AppParts* installedParts = nullptr;
}

void installAppParts(AppParts* parts) {
  installedParts = parts;
}

AppParts* getAppParts() {
  return installedParts;
}
