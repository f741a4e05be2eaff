/*
 * Gives callers the open document's services, such as its models, settings and units, without
 * their holding the document. Two pointers carry the shared state: the current document context
 * and the innermost overlay on the program's context. A lookup walks from one context down through
 * below() until it meets one with a document, and otherwise answers null or a fixed value. Scoped
 * overlays put themselves on top of one of these chains and restore the earlier top when
 * destroyed, so they must end in reverse order of creation.
 */
#include "core/DocumentContext.h"

#include <string>
#include <type_traits>

#include "core/AppManager.h"
#include "core/MessagePump.h"

namespace {

// The open document's context, or an overlay on it; null while no document is open.
DocumentContext* current = nullptr;

// The innermost overlay on the program's context; null while there is none.
DocumentContext* programOverlay = nullptr;

// One of the open document's parts, or the answer for "no document".
template <class T>
T fromDocument(const AppManager* manager, T (AppManager::*get)() const, std::type_identity_t<T> none = T{}) {
  // T is deduced from the getter alone, since std::type_identity_t keeps the fallback out of
  // deduction; for pointer results the default T{} is null.
  return manager != nullptr ? (manager->*get)() : none;
}

}  // namespace

void reportMissingService(const char* serviceName) {
  reportError(std::string("The document context has no ") + serviceName, true);
}

const DocumentContext* DocumentContext::below() const {
  // An explicit base comes first. A document context without one continues at the program's
  // context, while a program context without one ends the walk.
  if (base_ != nullptr) return base_;
  return level_ == Level::document ? &programContext() : nullptr;
}

DocumentContext::~DocumentContext() {
  resign();
  // An overlay still in use forgets this context rather than read it after it is gone.
  for (DocumentContext* context = current; context != nullptr;
       context = const_cast<DocumentContext*>(context->base_))
    if (context->base_ == this) context->base_ = nullptr;
}

AppManager* DocumentContext::document() const {
  for (const DocumentContext* context = this; context != nullptr; context = context->below())
    if (context->document_ != nullptr) return context->document_;
  return nullptr;
}

BridgeModel* DocumentContext::bridgeModel() const {
  return fromDocument(document(), &AppManager::getBridgeModel);
}

LoadManager* DocumentContext::loadManager() const {
  return fromDocument(document(), &AppManager::getLoadManager);
}

Specification* DocumentContext::specification() const {
  return fromDocument(document(), &AppManager::getSpecification);
}

AppSettings* DocumentContext::settings() const {
  return fromDocument(document(), &AppManager::getAppSettings);
}

UnitsCfg* DocumentContext::userUnits() const {
  return fromDocument(document(), &AppManager::getUnitsCfg);
}

int DocumentContext::userUnitSystem() const {
  // Without a document the answer is 1, which AppSettings counts as US units.
  return fromDocument(document(), &AppManager::getUserUnitSystem, 1);
}

ProgramVersion* DocumentContext::programVersion() const {
  return fromDocument(document(), &AppManager::getProgramVersion);
}

bool DocumentContext::isBatchMode() const {
  const AppManager* manager = document();
  return manager != nullptr && manager->isBatchMode();
}

PrestressLossManager* DocumentContext::prestressLossManager() const {
  return fromDocument(document(), &AppManager::getPrestressLossManager);
}

ResultRouter& DocumentContext::results() const {
  for (const DocumentContext* context = this; context != nullptr; context = context->below())
    if (context->document_ != nullptr) return context->results_;
  // With no document along the chain, the context that was asked lends its own router, so callers
  // still get a valid reference.
  return results_;
}

bool DocumentContext::isCurrent() const {
  return current == this;
}

void DocumentContext::makeCurrent() {
  current = this;
}

void DocumentContext::resign() {
  // A context that is not current leaves the pointer alone, so closing one document does not unset
  // another.
  if (current == this) current = nullptr;
}

const DocumentContext& documentContext() {
  return current != nullptr ? *current : programContext();
}

DocumentContext& programContext() {
  static DocumentContext program(nullptr, DocumentContext::Level::program);
  return programOverlay != nullptr ? *programOverlay : program;
}

DocumentContext::Level ScopedDocumentContext::levelOf(Overlay overlay) {
  return overlay == Overlay::openDocument && current != nullptr ? DocumentContext::Level::document
                                                                : DocumentContext::Level::program;
}

// The level is worked out before the body changes either pointer, so all three calls agree. At
// document level the base and previous_ are the same context, which the destructor relies on.
ScopedDocumentContext::ScopedDocumentContext(Overlay overlay)
    : previous_(levelOf(overlay) == DocumentContext::Level::document ? current : programOverlay),
      context_(levelOf(overlay) == DocumentContext::Level::document ? &documentContext() : &programContext(),
               levelOf(overlay)) {
  if (context_.level_ == DocumentContext::Level::document)
    current = &context_;
  else
    programOverlay = &context_;
}

ScopedDocumentContext::~ScopedDocumentContext() {
  if (context_.level_ == DocumentContext::Level::program) {
    programOverlay = previous_;
    return;
  }
  // A previous context that went first is not brought back.
  const bool previousGone = previous_ != nullptr && context_.base_ != previous_;
  // ~DocumentContext clears the base_ of an overlay above it, so a base_ that no longer equals
  // previous_ means previous_ dangles. Null then makes documentContext() fall back to the
  // program's context.
  current = previousGone ? nullptr : previous_;
}
