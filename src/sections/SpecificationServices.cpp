#include "sections/SpecificationServices.h"

#include "core/MessagePump.h"

namespace {
SpecificationServices*& installed() {
  static SpecificationServices* services = nullptr;
  return services;
}
}  // namespace

void installSpecificationServices(SpecificationServices* services) {
  installed() = services;
}

SpecificationServices& specificationServices() {
  if (installed() == nullptr) reportError("No design specification is installed", true);
  return *installed();
}
