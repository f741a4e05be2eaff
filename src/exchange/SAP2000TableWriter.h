#pragma once

#include <string>
#include <vector>

class FE_Analysis;
class FE_Node;
class ME_Element;

// Builds the structural program's table file (".b2k") of a finite-element model as lines without
// line ends: program control, materials, joints, frame sections, connectivity and local axes,
// links, body constraints, restraints, the joint pattern, the mass source, the load patterns and
// cases of the exported FE load cases and their frame loads, closed by "END TABLE DATA".
//
// The file declares kip and ft, so every value is converted into kip and ft whatever units the
// user works in. Reals go out with 10 decimals and trailing zeros trimmed, never locale-dependent
// and never as "inf" or "nan". Joint, frame and link numbers are FE object names read as
// integers plus 1; special joints (extra points that orient frames and links) are numbered after
// the nodes. The FE model's vertical axis is y; the file's is Z. Only reads the model.
class SAP2000TableWriter {
 public:
  // loadCases: the FE names of the load cases to export, in the order their rows are written.
  SAP2000TableWriter(const FE_Analysis& analysis, std::vector<std::string> loadCases);

  std::vector<std::string> write();

  // The x, y and z axes of a frame member in global terms, rows of the rotation from its local
  // axes: x from its first to its last node, z = x cross web (normalised), y = z cross x. False
  // for a member without length or with its web along its axis.
  static bool memberAxes(const ME_Element& member, double axes[3][3]);

  // A real as the file writes it: 10 decimals, trailing zeros cut back to one; a value that is
  // not finite (which only a degenerate model gives) is written "0.0".
  static std::string real(double value);
  // The leading decimal digits of an FE name, 0 when there are none; never overflows.
  static long long number(const std::string& name);

  // Rigid bodies from the joints of the penalty links, one list per link in creation order: links
  // that share a joint, directly or through other links, end up as one group at the smallest
  // index among them, holding that link's joints first and the others in the order they were
  // merged; the other groups of the set are left empty. The group's index names its body.
  static std::vector<std::vector<long long>> bodyGroups(std::vector<std::vector<long long>> links);

 private:
  // What stands between the fields of a row.
  static constexpr const char* kSeparator = "   ";
  void writeProgramControl();
  void writeMaterials();
  void writeJoints();
  void writeFrameSections();
  void writeFrameAxes();
  void writeLinks();
  void writeConstraints();
  void writeLoadCases();
  void writeFrameLoads();

  void add(std::string line) { lines_.push_back(std::move(line)); }
  void header(const char* table) { add(std::string("TABLE:  \"") + table + "\""); }
  void opening() { add(" "); }
  // The joint of a node: its name read as an integer, plus 1.
  static long long joint(const FE_Node* node);

  const FE_Analysis& analysis_;
  std::vector<std::string> loadCases_;
  // kip per internal force unit and ft per internal length unit.
  double F_ = 1.0;
  double L_ = 1.0;
  std::vector<std::string> lines_;
};
