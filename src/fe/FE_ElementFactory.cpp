/*
 * Turns a type code into a new default-built element or meta-element that the caller owns. Both
 * switches accept the same three codes, so a new kind needs a case in each; other codes, truss and
 * plate included, give nullptr.
 */
#include "fe/FE_ElementFactory.h"

#include "fe/FE_FrameElem.h"
#include "fe/FE_PenElem.h"
#include "fe/FE_SpringElem.h"
#include "fe/ME_Frame.h"
#include "fe/ME_Link.h"
#include "fe/ME_Spring.h"

std::unique_ptr<FE_Element> makeFEElement(int type) {
  switch (type) {
    case kFrameElement:
      return std::make_unique<FE_FrameElem>();
    case kPenLinkElement:
      return std::make_unique<FE_PenElem>();
    case kSpringElement:
      return std::make_unique<FE_SpringElem>();
    default:
      return nullptr;
  }
}

std::unique_ptr<ME_Element> makeMetaElement(int type) {
  switch (type) {
    case kFrameElement:
      return std::make_unique<ME_Frame>();
    case kPenLinkElement:
      return std::make_unique<ME_Link>();
    case kSpringElement:
      return std::make_unique<ME_Spring>();
    default:
      return nullptr;
  }
}
