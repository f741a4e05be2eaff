#include "fe/FE_ElementFactory.h"

#include "fe/FE_Element.h"
#include "fe/ME_Element.h"

std::unique_ptr<FE_Element> makeFEElement(int /*type*/) {
  return nullptr;
}

std::unique_ptr<ME_Element> makeMetaElement(int /*type*/) {
  return nullptr;
}
