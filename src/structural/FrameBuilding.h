#pragma once

#include <string>
#include <vector>

#include "geometry/Point3D.h"
#include "structural/FrameInput.h"

class FE_Analysis;
class FE_CrossSectionBeam;
class FE_DriverInterface;
class FE_ElementResultant;
class FE_Node;
class FE_ResultPoint;
class ME_Element;
class ME_Frame;

// The FE objects every member generator makes, named by the driver.
namespace frame_building {

// Inserts value with its kind at the first position m in [from, to] with list[m-1] < value <
// list[m]; returns the position or -1 when the value has no such interval (it is dropped).
int insertStrictly(std::vector<double>& stations, std::vector<int>& kinds, double value, int kind, int from,
                   int to);

// Even subdivision of segments: the longest gets n equal intervals, every other the smallest
// number of equal intervals not longer than that. The interior points of each segment.
std::vector<double> evenPoints(const std::vector<double>& starts, const std::vector<double>& ends, int n);

// Distances where the material changes: two equal distances with different materials.
std::vector<double> materialChanges(const std::vector<int>& materials, const std::vector<double>& distances);

FE_Node* createNode(FE_Analysis& analysis, FE_DriverInterface& driver, const Point3D& point);
ME_Frame* createFrame(FE_Analysis& analysis, FE_DriverInterface& driver, FE_Node* first, FE_Node* second,
                      const Point3D& web);
ME_Element* createLink(FE_Analysis& analysis, FE_DriverInterface& driver, FE_Node* first, FE_Node* second);
ME_Element* createSpring(FE_Analysis& analysis, FE_DriverInterface& driver, FE_Node* first, FE_Node* second,
                         const FrameSpring& spring);

// The material in force just after start governs the element.
void assignMaterial(FE_Analysis& analysis, ME_Element* element, const std::vector<int>& materials,
                    std::vector<double> distances, double length, double start);

// One cross section at position 0: the shape's own where the element lies in one interval of
// one shape, else the properties averaged over the element.
void assignSection(FE_Analysis& analysis, FE_DriverInterface& driver, ME_Frame* frame,
                   const std::vector<const BaseShape*>& shapes, std::vector<double> distances, double length,
                   double start, double end);

// Fills the section with the properties interpolated at the station.
void fillSectionAt(const std::vector<const BaseShape*>& shapes, std::vector<double> distances, double length,
                   double station, FE_CrossSectionBeam* section);

// A resultant request on the element at local position x.
FE_ElementResultant* addResultant(FE_Analysis& analysis, ME_Element* element, double x,
                                  FE_ResultPoint*& location);

void reportZeroLength(const std::string& what);

}  // namespace frame_building
