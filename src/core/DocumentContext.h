#pragma once

#include <tuple>
#include <type_traits>

#include "core/ResultRouter.h"

class AppAnalysis;
class AppManager;
class AppParts;
class AppSettings;
class BridgeGeometry;
class BridgeModel;
class DataTransport;
class LoadAnalysisFactory;
class LoadManager;
class MessagePump;
class PrestressLossManager;
class ProgramVersion;
class ReportGeneratorFactory;
class SpanOrder;
class Specification;
class SpecificationServices;
class TendonLoadSource;
class TransportPointSource;
class UnitsCfg;

// Reports a slot of the document context that nobody filled and that has no stand-in: a fault of
// the program, never of the data (reportError with the programmer flag).
[[noreturn]] void reportMissingService(const char* serviceName);

// Everything the objects of one document reach outside their own folder: the document's parts,
// owned by its AppManager, and the services that folders above fill in behind small interfaces
// declared in the folder that calls them. Each AppManager owns one context and the application
// root fills its services from the document's own parts (AppParts::fillContext) whenever they
// change, so an object made outside the document (a clone, a working copy) never changes what
// the document answers.
//
// Below the documents lies the program's context (programContext()): the services of the
// program as a whole (the parts and the analysis AppManager uses, the message pump). Every
// document's context answers from it what it does not hold itself, and while no document is open
// it is the context documentContext() answers with.
//
// A service is declared in its owner folder with its name for messages:
//   static constexpr const char* kServiceName = "...";
// and, when the program has a sensible answer without one, a stand-in:
//   static Service& inertService();
// get() gives the filled service, else the stand-in, else reports a programmer error naming the
// service. find() is for a caller that has its own answer for "none".
class DocumentContext {
 public:
  // A context without a document: no parts, only what is filled in, then the program's services.
  DocumentContext() = default;
  // The context of the document the manager owns; the program's context lies below it.
  explicit DocumentContext(AppManager& document) : document_(&document) {}
  ~DocumentContext();
  DocumentContext(const DocumentContext&) = delete;
  DocumentContext& operator=(const DocumentContext&) = delete;

  // The document's parts; null (or the documented default) while there is no document or the
  // document has no such part yet.
  AppManager* document() const;
  BridgeModel* bridgeModel() const;
  LoadManager* loadManager() const;
  Specification* specification() const;
  AppSettings* settings() const;
  UnitsCfg* userUnits() const;
  // 0 SI, 1 US; US without a document, as a new document starts.
  int userUnitSystem() const;
  ProgramVersion* programVersion() const;
  bool isBatchMode() const;
  // The loss manager of the current analysis, null outside one.
  PrestressLossManager* prestressLossManager() const;
  // The document's result router (ResultRouter): the bridge model and the load manager answer
  // while the document has them, the structural model while the analysis stage "fe" or a later
  // one holds. An overlay asks its document's router; without a document nobody has registered
  // and every request is reported as unanswered.
  ResultRouter& results() const;

  template <class Service>
  Service* find() const {
    for (const DocumentContext* context = this; context != nullptr; context = context->below())
      if (Service* service = std::get<Service*>(context->slots_)) return service;
    return nullptr;
  }

  template <class Service>
  Service& get() const {
    if (Service* service = find<Service>()) return *service;
    if constexpr (requires { Service::inertService(); })
      return Service::inertService();
    else
      reportMissingService(Service::kServiceName);
  }

  // Not owned; null empties the slot. Gives back the service it replaces. The slot is named
  // (set<SpanOrder>(&order)), never deduced from a derived class.
  template <class Service>
  Service* set(std::type_identity_t<Service>* service) {
    Service* previous = std::get<Service*>(slots_);
    std::get<Service*>(slots_) = service;
    return previous;
  }

  // Whether this is the context documentContext() answers with.
  bool isCurrent() const;
  // Makes this the context of the open document: the newest AppManager does this when it is built.
  void makeCurrent();
  // When this is the open document's context, there is no open document any more.
  void resign();

 private:
  friend class ScopedDocumentContext;
  friend DocumentContext& programContext();
  enum class Level { document, program };
  // An overlay answers from its base what it does not hold itself.
  DocumentContext(const DocumentContext* base, Level level) : base_(base), level_(level) {}

  // What answers next: the base, and below the last document-level context the program's.
  const DocumentContext* below() const;

  AppManager* document_ = nullptr;
  const DocumentContext* base_ = nullptr;
  Level level_ = Level::document;
  // Asking changes no document state, only the router's report of unanswered requests.
  mutable ResultRouter results_;
  // The services; the result router joins them as one more slot.
  std::tuple<BridgeGeometry*, SpanOrder*, TransportPointSource*, SpecificationServices*, LoadAnalysisFactory*,
             TendonLoadSource*, ReportGeneratorFactory*, AppParts*, AppAnalysis*, MessagePump*>
      slots_{};
};

// The context of the open document; the program's context while none is open.
const DocumentContext& documentContext();

// The program's context: no document, only the program's services. The program fills it once
// before it builds a document; a guard made while no document is open overlays it.
DocumentContext& programContext();

// For the life of a scope, an overlay on the open document's context is the open document's
// context; made while no document is open, or asked to, it overlays the program's context
// instead, so every document, also one built within the scope, answers from it. Services filled
// in through it hide the ones below; everything else (the document's parts included) still comes
// from below. The previous context is current again on every exit. A guard must not outlive the
// context it overlays.
class ScopedDocumentContext {
 public:
  enum class Overlay { openDocument, program };

  explicit ScopedDocumentContext(Overlay overlay = Overlay::openDocument);
  ~ScopedDocumentContext();
  ScopedDocumentContext(const ScopedDocumentContext&) = delete;
  ScopedDocumentContext& operator=(const ScopedDocumentContext&) = delete;

  template <class Service>
  Service* set(std::type_identity_t<Service>* service) {
    return context_.set<Service>(service);
  }
  DocumentContext& context() { return context_; }

 private:
  static DocumentContext::Level levelOf(Overlay overlay);

  DocumentContext* previous_;
  DocumentContext context_;
};
