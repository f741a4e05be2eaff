#pragma once

#include <string>

#include "core/PersistentObject.h"
#include "sections/BridgeObject.h"

// The bridge's name, description and number. The bridge model answers this name as its own.
class BridgeIdentity : public PersistentObject {
 public:
  void persist(Persistence& persistence) override;

  std::string Name;
  std::string Description;
  std::string Number;
};

// Where the bridge stands: district, county, route and the post mile (or kilometre) on it.
class BridgeLocation : public PersistentObject {
 public:
  void persist(Persistence& persistence) override;

  std::string District;
  std::string County;
  std::string Route;
  std::string PostMile;
};

// Who and where: the bridge's identification and location, the engineer's name and remarks.
// Stored under "GeneralData" of the model input, without a "Name" of its own.
class GeneralID : public BridgeObject {
 public:
  GeneralID() = default;
  GeneralID(const GeneralID&) = default;
  GeneralID& operator=(const GeneralID&) = default;
  ~GeneralID() override = default;

  void persist(Persistence& persistence) override;
  std::string getClassName() const override { return "GeneralInformation"; }
  GeneralID* clone() const override { return new GeneralID(*this); }

  BridgeIdentity getIdentity() const { return identity_; }
  void setIdentity(const BridgeIdentity& identity) { identity_ = identity; }
  BridgeLocation getLocation() const { return location_; }
  void setLocation(const BridgeLocation& location) { location_ = location; }
  std::string getUserName() const { return userName_; }
  void setUserName(const std::string& name) { userName_ = name; }
  std::string getUserRemarks() const { return userRemarks_; }
  void setUserRemarks(const std::string& remarks) { userRemarks_ = remarks; }

 private:
  BridgeIdentity identity_;
  BridgeLocation location_;
  std::string userName_;
  std::string userRemarks_;
};
