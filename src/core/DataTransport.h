#pragma once

#include <string>

// The object that answers a data request. The numbers are fixed (2 is unused).
enum class ProviderKind : int {
  none = 0,
  bridgeModel = 1,
  structuralModel = 3,
  prestressLosses = 4,
  loadManager = 5,
  codeChecks = 6
};

// Base of every data request. A requester fills a record, names the provider kind and asks the
// document's result router (ResultRouter), which hands the record to the answer registered for
// that kind and the record's class. The answer writes into the record; a record nobody answers
// keeps what the requester put in it, and the router reports that it went unanswered.
class DataTransport {
 public:
  DataTransport() = default;
  DataTransport(const DataTransport&) = default;
  DataTransport& operator=(const DataTransport&) = default;
  virtual ~DataTransport() = default;

  // The record's name in messages and in the report of unanswered requests; providers never
  // compare it (the router tells records apart by their type).
  virtual std::string getClassName() const { return "DataTransport"; }

  void setProvider(ProviderKind kind) { provider_ = kind; }
  ProviderKind getProvider() const { return provider_; }

 private:
  ProviderKind provider_ = ProviderKind::none;
};
