#pragma once

#include <memory>
#include <string>

#include "geometry/Point3D.h"
#include "model/Stiffness.h"
#include "sections/BridgeObject.h"

// How a span end is tied to a substructure or a span hinge. Every type but SPRING stands for fixed
// springs that the connection computes itself: the three translations in the tangent spring, the
// three rotations in the skew spring. A SPRING connection uses two of the model's stiffnesses.
class ConnectionHorz : public BridgeObject {
 public:
  enum Type { FIX = 0, PIN = 1, ROLLER = 2, FREE = 3, SLIDER = 4, SPRING = 5 };

  ConnectionHorz();
  ConnectionHorz(const ConnectionHorz& other);
  ConnectionHorz& operator=(const ConnectionHorz& other);
  ~ConnectionHorz() override = default;

  void persist(Persistence& persistence) override;
  // Its owner holds it; the stiffness it names is its owner's to tell.
  ReferenceWords referenceWords(const ReferencePlace& place) const override;
  std::string getClassName() const override { return "ConnectionHorz"; }
  ConnectionHorz* clone() const override { return new ConnectionHorz(*this); }

  void setOwner(BridgeObject* owner) { owner_ = owner; }
  BridgeObject* getOwner() const { return owner_; }
  // Any type but SPRING drops the user stiffnesses and recomputes the internal springs.
  void setConnectionType(int type);
  int getConnectionType() const { return connectionType_; }
  void setTangentStiffness(Stiffness* stiffness) { tangentStiffness_ = stiffness; }
  void setSkewStiffness(Stiffness* stiffness) { skewStiffness_ = stiffness; }
  // SPRING: the user's set (possibly null); otherwise the internal spring.
  Stiffness* getTangentSpring() const;
  Stiffness* getSkewSpring() const;
  // How many of the two user references of a SPRING connection point to the stiffness.
  int countStiffnessUses(const Stiffness* stiffness) const;
  // A unit direction of the owning hinge, bent or support for the code letter (X along the
  // support line, S and Z across it, T the alignment tangent, Y up); (0, 0, 0) for any other owner.
  Point3D getDirection(char code) const;

 private:
  void createInternalSprings();
  void computeInternalSprings();

  BridgeObject* owner_ = nullptr;
  int connectionType_ = PIN;
  Stiffness* tangentStiffness_ = nullptr;
  Stiffness* skewStiffness_ = nullptr;
  double rigidTranslation_ = 1.0e12;
  double rigidRotation_ = 1.0e14;
  std::unique_ptr<Stiffness> internalTangentSpring_;
  std::unique_ptr<Stiffness> internalSkewSpring_;
};
