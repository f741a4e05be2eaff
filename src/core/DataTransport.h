#pragma once

#include <string>

// Base of every data request. A requester fills a record, sets the provider kind and hands it to
// AppManager::dispatchTransport; the provider recognises the record by its class name and writes
// the answer into it. A record that no provider answers keeps what the requester put in it.
//
// Provider kinds: 0 none, 1 bridge model, 3 structural (finite-element) model, 4 prestress loss
// manager, 5 load manager, 6 code-check driver.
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
