#pragma once

#include <memory>
#include <string>

#include "geometry/Point3D.h"
#include "model/Stiffness.h"
#include "sections/BridgeObject.h"

// How the bottom of a column is tied to the ground. Every type but SPRING stands for a fixed
// spring that the connection computes itself; a SPRING connection uses one of the model's
// stiffnesses.
class ConnectionVert : public BridgeObject {
 public:
  enum Type { FIX = 0, PIN = 1, PIN_WALL = 2, FREE = 3, SPRING = 4, ROLLER = 5 };

  ConnectionVert();
  ConnectionVert(const ConnectionVert& other);
  ConnectionVert& operator=(const ConnectionVert& other);
  ~ConnectionVert() override = default;

  void persist(Persistence& persistence) override;
  // Its owner holds it; the stiffness it names is its owner's to tell.
  ReferenceWords referenceWords(const ReferencePlace& place) const override;
  std::string getClassName() const override { return "ConnectionVert"; }
  ConnectionVert* clone() const override { return new ConnectionVert(*this); }

  void setOwner(BridgeObject* column) { owner_ = column; }
  BridgeObject* getOwner() const { return owner_; }
  // Any type but SPRING drops the user stiffness and recomputes the internal spring.
  void setConnectionType(int type);
  int getConnectionType() const { return connectionType_; }
  void setStiffness(Stiffness* stiffness) { stiffness_ = stiffness; }
  // SPRING: the user's set (possibly null); otherwise the internal spring.
  Stiffness* getSpring() const;
  bool usesStiffness(const Stiffness* stiffness) const;
  // A unit direction of the owning column (X its own vertical axis, Y and Z horizontal), the bent
  // line taken at the skew fraction; (0, 0, 0) for any other owner.
  Point3D getDirection(char code, double skewFraction) const;

 private:
  void createInternalSpring();
  void computeInternalSpring();

  BridgeObject* owner_ = nullptr;
  int connectionType_ = PIN;
  Stiffness* stiffness_ = nullptr;
  double rigidTranslation_ = 1.0e12;
  double rigidRotation_ = 1.0e14;
  std::unique_ptr<Stiffness> internalSpring_;
};
