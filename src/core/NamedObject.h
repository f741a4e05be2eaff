#pragma once

#include <string>

// Anything with a class name and an instance name. Holds no data: the name itself lives in
// AppObject and BridgeObject.
class NamedObject {
 public:
  NamedObject() = default;
  NamedObject(const NamedObject&) {}
  NamedObject& operator=(const NamedObject&) { return *this; }
  virtual ~NamedObject() = default;

  // A fixed literal per concrete class, e.g. "AppManager".
  virtual std::string getClassName() const = 0;
  virtual std::string getName() const = 0;
  virtual void setName(const std::string& name) { (void)name; }
};
