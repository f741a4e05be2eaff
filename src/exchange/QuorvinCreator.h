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
class SteelMaterial;
class UnfactReacLive;

// The lines of an XML file that a line-oriented reader takes: one element per line, no
// attributes, indentUnit more indentation per level, counts and indices after an opening tag, list
// items as <vec0>, <vec1> ... one level deeper, and every closing line at its opening line's
// indentation. Texts are escaped and kept to one line; reals are realToString's, booleans "true"
// and "false".
class QuorvinLineWriter {
 public:
  void openBlock(const std::string& tag);
  void openBlockWithInteger(const std::string& tag, int n);
  // Closes the innermost open element; nothing when none is open.
  void closeBlock();
  void writeLeaf(const std::string& tag, const std::string& text);
  void writeReal(const std::string& tag, double value);
  void writeInteger(const std::string& tag, int value);
  void writeBool(const std::string& tag, bool value);
  // The items as they are: callers escape texts (escapedText).
  void writeTextList(const std::string& tag, const std::vector<std::string>& items);
  void writeRealList(const std::string& tag, const std::vector<double>& values);
  void writeIntegerList(const std::string& tag, const std::vector<int>& values);
  void addLine(std::string line) { lines_.push_back(std::move(line)); }

  const std::vector<std::string>& lines() const { return lines_; }
  void clear();

  // The text escaped for element content, a line break as a blank.
  static std::string escapedText(const std::string& text);

 private:
  std::vector<std::string> lines_;
  std::vector<std::string> openTags_;
  std::string indentation_;
  const std::string indentUnit_ = "   ";
};

// Builds the XML input file of the sibling bent-checking program for one bent as a list of lines
// without line ends, in the user's units, which the file names in its UnitInfo block. Every
// element stands on a line of its own (the peer reads the file line by line): no attributes,
// three blanks of indentation per level, item counts and indices on the opening lines.
//
// Every text value is escaped for XML and written on one line, so no name the engineer types can
// break the file or add elements to it.
//
// Use: construct, setup, write, destroy. Like the text file's writer it reads the document's
// models directly and the analysis results only through reaction requests; a model value that
// cannot be read ends write with MsgErrException before the caller's list changes.
class QuorvinCreator {
 public:
  QuorvinCreator();
  virtual ~QuorvinCreator();
  QuorvinCreator(const QuorvinCreator&) = delete;
  QuorvinCreator& operator=(const QuorvinCreator&) = delete;

  // The skew argument is the dialog's and is ignored. A missing bent or cap section, or a cap
  // width that is not positive and finite, throws MsgErrException.
  void setup(Bent* bent, BaseShape* capShape, double capWidth, bool removeCapWeight, double skewAngle);
  // Replaces the caller's lines by the file; leaves them as they were when a block reported an
  // error (getErrors).
  void write(std::vector<std::string>& out);
  const std::vector<std::string>& getErrors() const { return errors_; }

  // The index of the cap section among the written shapes; -1 before write.
  int getCapShapeIndex() const { return capShapeIndex_; }
  // The cap's length across the bridge in internal units, along the skewed bent line.
  double getCapLength() const { return capLength_; }
  // The weight of the cap taken off the dead-load reaction, internal units; 0 when kept.
  double getCapWeight() const { return capWeight_; }

  // "deg" for the degree sign, "oF" and "oC" for the temperature units; any other symbol as it is.
  static std::string unitName(const std::string& symbol);

 private:
  void reportBlockError(const std::string& block);

  void collectLiveLoadData();
  void writeProgramInfo();
  void writePierModel();
  void writeMaterials();
  void writeShapes();
  void writeShapeDimensions(const BaseShape& shape, const std::string& type);
  void collectFrameData();
  void writeSurfaceProfiles();
  void writeDeck();
  void writeCap();
  void writeColumns();
  void writeFrame();
  void writePierLinkage();
  void writePierLoads();
  // The block of "DeadLoad", "AdditionalDeadLoad" or "PrestressLoad"; none when the analysis
  // holds no reactions for it.
  void writeLoadReactions(const std::string& load);
  void writeLiveLoadInfo();
  void writeTrucks();
  void writeLanes();
  void writeVehicles();
  void writeLiveLoadReactions();
  void writeReactionRows(const std::string& tag, const std::array<bent_export::ReactionSet, 2>& rows);

  int materialIndex(const BaseMaterial* material) const;
  int shapeIndex(const BaseShape* shape) const;

  double stressFactor() const { return forceFactor_ / (lengthFactor_ * lengthFactor_); }
  double unitWeightFactor() const { return forceFactor_ / (lengthFactor_ * lengthFactor_ * lengthFactor_); }
  double forcePerLengthFactor() const { return forceFactor_ / lengthFactor_; }

  Bent* bent_ = nullptr;
  BaseShape* capShape_ = nullptr;
  double capWidth_ = 0.0;
  bool removeCapWeight_ = true;
  double skewCosine_ = 1.0;
  double skewAngle_ = 0.0;
  int girderCount_ = -1;
  double capLength_ = 0.0;
  double capWeight_ = 0.0;
  int rebarIndex_ = -1;
  int concreteIndex_ = -1;
  int capShapeIndex_ = -1;
  double curveRadius_ = 0.0;
  std::vector<double> spanLengths_;
  std::vector<double> spanHinges_;
  double spanLengthBack_ = -1.0;
  double spanLengthAhead_ = -1.0;
  double frameLengthBack_ = -1.0;
  double frameLengthAhead_ = -1.0;
  int pierIndex_ = 0;
  std::string firstAbutmentCondition_;
  std::string lastAbutmentCondition_;
  std::set<std::string> reportedMissing_;
  bent_export::LiveLoadData live_;
  std::unique_ptr<SteelMaterial> extraRebar_;
  std::vector<BaseMaterial*> materials_;
  std::vector<BaseShape*> shapes_;
  double lengthFactor_ = 1.0;
  double angleFactor_ = 1.0;
  double forceFactor_ = 1.0;
  double momentFactor_ = 1.0;
  QuorvinLineWriter xml_;
  std::vector<std::string> errors_;
};

// Builds the file and writes it to path in UTF-8 with CR LF, replacing an existing file only once
// all of it is on the disk. A block error refuses the export with the error texts, one per line,
// as MsgErrException; like every other failure it leaves the file at path as it was.
void writeQuorvinFile(const std::string& path, QuorvinCreator& creator);
