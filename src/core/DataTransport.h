#pragma once

#include <string>

// Provider kinds of a data request; the numbers are fixed (2 is unused).
// The finite-element model answers only once the solution is done.
namespace ProviderKind {
enum : int {
  none = 0,
  bridgeModel = 1,
  structuralModel = 3,
  prestressLosses = 4,
  loadManager = 5,
  codeChecks = 6
};
}  // namespace ProviderKind

// Base of every data request. A requester fills a record, sets the provider kind and hands it to
// AppManager::dispatchTransport; the provider recognises the record by its class name and writes
// the answer into it. A record that no provider answers keeps what the requester put in it.
//
// The provider kind names the object that answers (ProviderKind below).
class DataTransport {
 public:
  DataTransport() = default;
  DataTransport(const DataTransport&) = default;
  DataTransport& operator=(const DataTransport&) = default;
  virtual ~DataTransport() = default;

  // Providers compare this with fixed literals, so every record answers its own exactly.
  virtual std::string getClassName() const { return "DataTransport"; }

  void setProvider(int kind) { provider_ = kind; }
  int getProvider() const { return provider_; }

 private:
  int provider_ = 0;
};
