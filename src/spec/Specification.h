#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/AppObject.h"

class LaneLoad;
class LiveLoadVehicle;
class LongTruck;

// The document's design specification: the design code (LRFD or LFD) and the unit system in
// which that code is written (SI or US, independent of the user's display units). Created with
// the AppManager and stored under "Specification". It owns the libraries of standard trucks and
// lanes of its code, which are rebuilt from its tables, never stored: vehicles keep non-owning
// pointers to library objects and name them in documents. Code formulas read the type and unit
// system at every call and cache nothing; for a type or unit system outside the known ones they
// give neutral values.
class Specification : public AppObject {
 public:
  static constexpr int kLRFD = 0;
  static constexpr int kLFD = 1;
  static constexpr int kSI = 0;
  static constexpr int kUS = 1;

  // LRFD in US units with both libraries built.
  Specification();
  // A copy carries the name, type and unit system, an idle marker and empty libraries.
  Specification(const Specification& other);
  Specification& operator=(const Specification&) = delete;
  ~Specification() override;

  std::string getClassName() const override { return "Specification"; }
  Specification* clone() const override { return new Specification(*this); }
  // Reading rebuilds both libraries for the stored type and units, so that the vehicles read
  // afterwards find their standard trucks and lanes by name.
  void persist(Persistence& persistence) override;

  // Whether the document being read was written by a program older than the version; false
  // outside a read (no file version) and without an application root.
  static bool isFileOlderThan(const std::string& version);

  int getSpecType() const { return specType_; }
  int getSpecUnit() const { return specUnit_; }

  // Change of design code or unit system, in three steps around the dependants' reactions:
  // mark pending ('-'), apply the new type and units ('+'), reset ('X'). Applying without a
  // pending type change rebuilds the libraries in place, so existing objects survive.
  void markChangePending(bool typeChanged);
  void applyChange(int type, int units);
  void resetChange();
  bool isChangePending() const { return changeMarker_ == '-'; }
  // True while an applied change of type or units still has to be followed by its dependants.
  bool isChangeApplied() const { return changeMarker_ == '+'; }
  bool isTypeChanged() const { return typeChanged_; }
  char getChangeMarker() const { return changeMarker_; }

  // After the whole document is read: drops trucks that only older documents carried and
  // reports, once, the standard truck and lane names that vehicles asked for in vain.
  void upgradeAfterLoad();
  void removeObsoleteTrucks();
  // ---- Documents older than "0.7.8" (SpecificationUpgrade.cpp). Called while such a document
  // is read, before the libraries are rebuilt: the trucks and lanes it stored itself
  // ("LongTrucks", "LaneLoads") become library objects, each in place of the library object of
  // its name, the others appended; under LRFD the stored "DV P15" becomes "DV P15 Long Deck".
  // The document's vehicles refer to these very objects, and the rebuild refills those whose
  // names are rows of the tables.
  void upgradeOldLibraries(Persistence& persistence);
  // Vehicles reading a document note the standard names they could not find here.
  void noteMissingLibraryName(const std::string& name);

  // Libraries. Lookups by name take the first exact match.
  bool isSpecTruck(const LongTruck* truck) const;
  bool isSpecLane(const LaneLoad* lane) const;
  LongTruck* findTruck(const std::string& name) const;
  LaneLoad* findLane(const std::string& name) const;
  std::vector<LongTruck*> getSpecTrucks() const;
  std::vector<LaneLoad*> getSpecLanes() const;
  // Finds the library truck of that name or appends a new one, and refills it with one or two
  // groups; the second group only when it has weights. The truck stays owned by the library and
  // runs front first, not spanning alone, whatever flags it had.
  LongTruck* addSpecTruck(const std::string& name, const std::vector<double>& firstWeights,
                          const std::vector<double>& firstSpacings, double minSpacing, double maxSpacing,
                          const std::vector<double>& secondWeights,
                          const std::vector<double>& secondSpacings);
  void clearLibraries();
  void buildVehicleLibrary();
  void buildLaneLibrary();
  // New default vehicles of the code (design, permit and, under LRFD, fatigue), made from the
  // library trucks and lanes; empty for an unknown type.
  std::vector<std::unique_ptr<LiveLoadVehicle>> getDefaultVehicles() const;

  // Code questions.
  void checkLimitState(std::string limitState, std::string stressKind, bool& isLimitState,
                       bool& usedForStress) const;
  static std::vector<int> getBarSizes(int unitSystem);
  // kind "B" by size, "A" by area, "D" by nominal diameter; values in internal units. An area
  // or diameter within 1 % of a catalogue row takes that row; otherwise size 0 and a round bar.
  static void lookupRebar(int unitSystem, const std::string& kind, int& barSize, double& area,
                          double& nominalDiameter, double& outsideDiameter);
  // The same bar in the target system. A size already in the target list stays; a size of the
  // other list is converted; 0 for a size in neither.
  static int convertBarSize(int barSize, int toSystem);
  // Searches only the source system's rows (SI 10 is US 3, US 10 is SI 32); 0 when absent.
  static int convertBarSize(int barSize, int fromSystem, int toSystem);

  // Material properties the code prescribes; values in internal units. A range problem comes
  // back as a message with the value still computed.
  double calcShearModulus(double elasticModulus, double poissonRatio) const;
  void calcConcreteDensity(double fc, double& density, double& unitWeight, std::string& message) const;
  double calcConcreteModulus(double density, double unitWeight, double fc, std::string& message) const;
  double calcModulusOfRupture(double fc) const;

  // Built-in load factors of the design code (SpecificationLoadFactors.cpp): the limit
  // states (LRFD) or load groups (LFD), the factor columns, one factor and the LRFD load
  // modifier. The first three read the type at every call; for a type other than LRFD or LFD
  // the lists stay as they were and the factor is 0.0.

  // Three parallel lists: short name ("STR-I", "GRP-IPW"), long name, kind ("STR", "EXT", "SER",
  // "FAT"). Each list is replaced whole.
  void getLimitStateNames(std::vector<std::string>& shortNames, std::vector<std::string>& longNames,
                          std::vector<std::string>& kinds) const;
  // Three parallel lists: load code, second key, third key of every factor column.
  void getLoadFactorColumns(std::vector<std::string>& codes, std::vector<std::string>& secondKeys,
                            std::vector<std::string>& thirdKeys) const;
  // The built-in factor of a limit state (short name) and a column; 0.0 for keys the tables do
  // not know. Under LFD the third key plays no part.
  double getLoadFactor(const std::string& limitState, const std::string& code, const std::string& secondKey,
                       const std::string& thirdKey) const;
  // Strength: the product of the three etas; extreme event: the importance eta; otherwise 1.0.
  double calcLoadModifier(const std::string& kind, double ductility, double redundancy,
                          double importance) const;

  // Live-load lanes and dynamic load allowance (SpecificationLanes.cpp). Widths and lengths in
  // internal units. A width that is not positive and finite gives one lane of zero width.
  // Lanes of an LFD section: 14 ft lanes, not rounded (35 ft carries 2.5), one lane of the whole
  // width on a narrower section.
  void calcLanesLFD(double width, double& lanes, double& laneWidth) const;
  // Whole design lanes on a roadway: 12 ft (3600 mm under LRFD in SI) lanes, two half-width lanes
  // from 20 to 24 ft (6000 to 7200 mm), one lane of the whole width on a narrower roadway.
  void calcSubstructureLanes(double width, double& lanes, double& laneWidth) const;
  // 1 + IM for a vehicle category ("DESIGN", "PERMIT", "FATIGUE"): LRFD 1.33, 1.25 (the
  // program's own allowance for permit vehicles) and 1.15 whatever the length; LFD
  // 1 + 50 / (L + 125), L in ft, the fraction at most 0.3; 1.0 for another type.
  double calcDynamicLoadAllowance(std::string category, double spanLength) const;

  // LRFD live-load distribution factors (SpecificationDistribution.cpp): the number of lanes
  // that one span section carries, the factor of one web or girder times their number. Lengths
  // in internal units (widths, spans and spacings are taken in ft, depths and thicknesses in
  // in); cells = interior webs + 1. The effect is judged by its first letter: "M" moment, "V"
  // shear; any other effect writes nothing, so the caller's preset value stands, as does a null
  // factor pointer. The formulas are evaluated as they stand, outside their range of
  // application too. The plain forms load two or more lanes, the "Single" forms one lane.
  void calcBoxGirderLanes(double width, std::string effect, double spanLength, double depth, int cells,
                          double spacing, double* factor) const;
  void calcBoxGirderLanesSingle(double width, std::string effect, double spanLength, double depth, int cells,
                                double spacing, double* factor) const;
  // The girder's stiffness takes the web below the slab (bw wide) as the basic beam.
  void calcTGirderLanes(std::string effect, double spanLength, double depth, int cells, double spacing,
                        double* factor, double slabThick, double webThick) const;
  void calcTGirderLanesSingle(std::string effect, double spanLength, double depth, int cells, double spacing,
                              double* factor, double slabThick, double webThick) const;

 private:
  int specType_ = kLRFD;
  int specUnit_ = kUS;
  bool typeChanged_ = false;
  char changeMarker_ = 'X';
  std::vector<std::unique_ptr<LongTruck>> trucks_;
  std::vector<std::unique_ptr<LaneLoad>> lanes_;
  std::vector<std::string> missingLibraryNames_;
  // The document being read while its libraries are rebuilt, else null.
  Persistence* reading_ = nullptr;

  static void lrfdLimitStateNames(std::vector<std::string>& shortNames, std::vector<std::string>& longNames,
                                  std::vector<std::string>& kinds);
  static void lrfdLoadFactorColumns(std::vector<std::string>& codes, std::vector<std::string>& secondKeys,
                                    std::vector<std::string>& thirdKeys);
  static double lrfdLoadFactorTable(const std::string& limitState, const std::string& code,
                                    const std::string& secondKey, const std::string& thirdKey);
  static void lfdLimitStateNames(std::vector<std::string>& shortNames, std::vector<std::string>& longNames,
                                 std::vector<std::string>& kinds);
  static void lfdLoadFactorColumns(std::vector<std::string>& codes, std::vector<std::string>& secondKeys,
                                   std::vector<std::string>& thirdKeys);
  static double lfdLoadFactorTable(const std::string& group, const std::string& code,
                                   const std::string& secondKey);
};

// Empties the four axle lists of one row of a truck table.
void clearAxleLists(std::vector<double>& firstWeights, std::vector<double>& firstSpacings,
                    std::vector<double>& secondWeights, std::vector<double>& secondSpacings);
