#pragma once

#include <string>

// Provider kinds of a data request; the numbers are fixed (2 is unused).
namespace ProviderKind {
inline constexpr int none = 0;
inline constexpr int bridgeModel = 1;
// The finite-element model; it answers only once the solution is done.
inline constexpr int structuralModel = 3;
inline constexpr int prestressLosses = 4;
inline constexpr int loadManager = 5;
inline constexpr int codeChecks = 6;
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
