#pragma once

#include <memory>

class FE_Element;
class ME_Element;

// Creation by type code: 0 frame, 2 penalty link, 3 spring; nullptr for any other code.
std::unique_ptr<FE_Element> makeFEElement(int type);
std::unique_ptr<ME_Element> makeMetaElement(int type);
