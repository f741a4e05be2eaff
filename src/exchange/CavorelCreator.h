#pragma once

#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "exchange/BentExport.h"

class BaseMaterial;
class BaseShape;
class Bent;
class LaneLoad;
class LiveLoadVehicle;
class LoadCase;
class LongTruck;
class SteelMaterial;
class UnfactoredReac;
class UnfactReacLive;

// Builds the input file of the sibling bent-design program for one bent as a list of lines
// without line ends: the header, then the SETTINGS, MATERIALS, SECTIONS, COLUMNS, BENT_CAP,
// LOAD_CASES and LIVE_LOAD_CASES blocks. The peer reads exact keywords, field order, spacing and
// number forms, always in feet, inches, kips, kip-feet and ksi, whatever units the engineer
// works in. Lines are UTF-8 here; writeCavorelFile turns them into the peer's Windows-1252.
//
// Use: construct, setup, write, destroy. The writer reads the document's bridge model, load model
// and specification, and the analysis results only through reaction requests. Nothing reaches a
// file until the whole list is built: a model value that cannot be read (an uncomputed material
// or shape) ends write with MsgErrException and the caller writes nothing.
class CavorelCreator {
 public:
  CavorelCreator();
  virtual ~CavorelCreator();
  CavorelCreator(const CavorelCreator&) = delete;
  CavorelCreator& operator=(const CavorelCreator&) = delete;

  // The skew argument is the dialog's and is ignored: the bent's own skew is written. A missing
  // bent or cap section, or a cap width that is not positive and finite, throws MsgErrException.
  void setup(Bent* bent, BaseShape* capShape, double capWidth, bool removeCapWeight, double skewAngle);
  // Replaces the caller's lines by the file. Throws MsgErrException when a model value cannot be
  // read or a column has no material; the caller's list is then left as it was.
  void write(std::vector<std::string>& out);

  // The names written with "?" for characters the file's code page cannot hold, each once.
  const std::vector<std::string>& getUnwritableNames() const { return unwritableNames_; }

  // 4 decimals from a magnitude of 0.001 on, 7 below.
  static std::string formatNumber(double v);
  static std::string formatInteger(int n);
  // Blanks and commas become underscores, and so does a line break: the file separates its
  // fields with commas and its records with line ends, and the peer already reads an underscore
  // in a name (the default steel "Rebar 1" is written "Rebar_1").
  static std::string toIdentifier(const std::string& name);

 private:
  void addLine(std::string line) { lines_.push_back(std::move(line)); }
  // A model name as the file writes it; remembers names the code page cannot hold.
  std::string nameField(const std::string& name);
  std::string join(const std::vector<std::string>& fields) const;
  std::string inches(double length) const { return formatNumber(length * lengthFactor_ * 12.0); }

  void collectLiveLoadData();
  void writeBlocks();
  void writeSettings();
  void writeMaterials();
  void writeSections();
  void writeCapSections();
  void writeColumns();
  void findDeckConcrete();
  void computeCapWeight();
  void writeBentCap();
  void writeLoadCases();
  void writeGirderLocations();
  void writeLoadCaseRows();
  void writeLoadRows(const std::string& selector);
  void writeOneLaneLiveRows();
  void writeLiveLoadCases();

  UnfactReacLive* requestLiveReactions(std::size_t vehicle);
  bent_export::Conversion conversion() const { return {skewAngle_, forceFactor_, momentFactor_}; }
  void writeReactionRows(const bent_export::ReactionSet& set);
  double feet(double length) const { return length * lengthFactor_; }

  Bent* bent_ = nullptr;
  BaseShape* capShape_ = nullptr;
  double capWidth_ = 0.0;
  bool removeCapWeight_ = true;
  double skewAngle_ = 0.0;
  int girderCount_ = -1;
  double capLength_ = 0.0;
  double capWeight_ = 0.0;
  int concreteIndex_ = -1;
  BaseMaterial* deckConcrete_ = nullptr;
  std::unique_ptr<SteelMaterial> extraRebar_;
  std::vector<BaseMaterial*> materials_;
  std::vector<BaseShape*> shapes_;
  bent_export::LiveLoadData live_;
  double lengthFactor_ = 1.0;
  double forceFactor_ = 1.0;
  double momentFactor_ = 1.0;
  const std::string separatorLine_ = "// --------------------------------------------";
  const std::string fieldSeparator_ = " , ";
  const std::string indent_ = "    ";
  std::vector<std::string> lines_;
  std::vector<std::string> unwritableNames_;
  std::set<std::string> reportedMissing_;
};

// Builds the file and writes it to path in Windows-1252 with CR LF, replacing an existing file
// only once all of it is on the disk; then reports, once, the names written with "?". Every
// failure (a model value, a column without material, the disk) throws MsgErrException before the
// target or a temporary file is touched, or leaves them as they were.
void writeCavorelFile(const std::string& path, CavorelCreator& creator);
