#pragma once

// For a test: the program's services (the parts, the analysis, the message pump, or any other
// slot) filled in for the life of a scope and taken out again on every exit. It overlays the
// program's context, so every document answers from it, also one built within the scope, unless
// the document holds that service itself.

#include "core/AppAnalysis.h"
#include "core/AppParts.h"
#include "core/DocumentContext.h"
#include "core/MessagePump.h"

class ProgramGuard {
 public:
  ProgramGuard() = default;
  explicit ProgramGuard(MessagePump& pump) { this->pump(pump); }
  ProgramGuard(const ProgramGuard&) = delete;
  ProgramGuard& operator=(const ProgramGuard&) = delete;

  ProgramGuard& pump(MessagePump& pump) { return set<MessagePump>(&pump); }
  ProgramGuard& parts(AppParts& parts) { return set<AppParts>(&parts); }
  ProgramGuard& analysis(AppAnalysis& analysis) { return set<AppAnalysis>(&analysis); }

  // Any slot, named as for DocumentContext::set; null hides what lies below.
  template <class Service>
  ProgramGuard& set(std::type_identity_t<Service>* service) {
    scope_.set<Service>(service);
    return *this;
  }

  DocumentContext& context() { return scope_.context(); }

 private:
  ScopedDocumentContext scope_{ScopedDocumentContext::Overlay::program};
};
