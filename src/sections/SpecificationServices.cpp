/*
 * Keeps the installed services pointer in the document context, filed under the interface type.
 */
#include "sections/SpecificationServices.h"

#include "core/DocumentContext.h"

void installSpecificationServices(SpecificationServices* services) {
  mutableDocumentContext().set<SpecificationServices>(services);
}

SpecificationServices& specificationServices() {
  return documentContext().get<SpecificationServices>();
}
