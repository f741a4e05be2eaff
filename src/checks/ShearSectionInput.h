#pragma once

#include <string>

class BridgePoint;

// Everything the shear and torsion formulas read of one side of a check point (the top side
// serves negative moments, the bottom side zero and positive ones). Values are internal units.
struct ShearSectionInput {
  BridgePoint* point = nullptr;  // not owned
  int mode = 0;                  // 0 full section, 1 one girder of a skewed section
  // The code the formulas take: "T Girder" counts as a box girder (0).
  int structureKind = 0;
  // The general data's structure type as the reports name it: 0 "Box Girder", 1 "T Girder",
  // 2 to 8 the other types; -1 for a text outside the list.
  int structureType = 0;
  // 0 reinforced, 1 prestressed, 2 partially prestressed.
  int reinforcementType = 0;
  // Every tendon of the program is post-tensioned: set when the bridge has prestress cables.
  bool postTensioned = false;
  bool seismic = false;
  double fsuStar = 0.0;
  double phiFlexure = 0.0;
  double webWidth = 0.0;
  double minExteriorWeb = 0.0;
  double minSlab = 0.0;
  // The shape has the webs and slabs of a box or T girder; any other shape is solid.
  bool girderSection = false;
  double de = 0.0;
  double h = 0.0;
  double Mn = 0.0;
  // Partial prestressing ratio Aps fpy / (Aps fpy + As fy) of the side's cross-section.
  double ppr = 0.0;
  double stirrupAngle = 0.0;
  double stirrupSpacing = 0.0;
  bool prestressed = false;
  int ductGrouting = 0;  // 1 ungrouted
  double ductDiameter = 0.0;
  double fpu = 0.0;
  double fps = 0.0;
  double Ep = 0.0;
  double Aps = 0.0;
  double Vp = 0.0;
  double dp = 0.0;
  double fpcAxial = 0.0;
  int densityKind = 0;
  double Ec = 0.0;
  double fc = 0.0;
  double maxAggregate = 0.0;
  bool fctGiven = false;
  double fct = 0.0;
  double inertia = 0.0;
  double yTension = 0.0;
  double unitWeight = 0.0;
  double ds = 0.0;
  double stirrupYield = 0.0;
  double stirrupModulus = 0.0;
  double As = 0.0;
  double crackSpacingLimit = 0.0;
  double stirrupArea = 0.0;
  bool AoGiven = false;
  double Acp = 0.0;
  double pcp = 0.0;
  double halfGrossArea = 0.0;
  double Ao = 0.0;
  double Aoh = 0.0;
  double ph = 0.0;
  double barArea = 0.0;
  double Mmax = 0.0;
  double Vi = 0.0;
  double Vd = 0.0;
  double fpe = 0.0;
  double fd = 0.0;

  // Every value back to its made state; the point and the mode stay.
  void reset() {
    BridgePoint* keptPoint = point;
    const int keptMode = mode;
    *this = ShearSectionInput();
    point = keptPoint;
    mode = keptMode;
  }
};

// What the flexure check of one face hands to the shear check of the same side.
struct ShearFlexureValues {
  double de = 0.0;       // effective depth
  double Mn = 0.0;       // nominal moment strength
  double fps = 0.0;      // prestressing steel stress at nominal flexural resistance
  double fsuStar = 0.0;  // prestressing steel stress at ultimate (load factor design)
};

// One checked case of a load combination.
struct ShearDemand {
  std::string name;
  double Vu = 0.0;
  double Tu = 0.0;
  double unused = 0.0;
  double Mu = 0.0;
  double Nu = 0.0;
  bool extremeEvent = false;
};
