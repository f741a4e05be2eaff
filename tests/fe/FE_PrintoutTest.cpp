// Golden printouts of the FE objects: these texts go into the FE output file verbatim.
#include <gtest/gtest.h>

#include <sstream>

#include "FeTestSupport.h"
#include "fe/FE_BoundarySpring.h"
#include "fe/FE_CrossSection.h"
#include "fe/FE_Error.h"
#include "fe/FE_ForceRelease.h"
#include "fe/FE_LoadCase.h"
#include "fe/FE_Material.h"
#include "fe/FE_NodalConstraint.h"
#include "fe/FE_Node.h"

using fetest::printed;

namespace {

// Builds FE objects by hand, without running an analysis, prints each one to a string and compares
// it with the expected text, mostly whole and character for character. Spaces, blank lines and
// number formats therefore count as much as the words. Several objects are left at their defaults
// or half filled, which fixes what an unset type or an unknown field prints. Nodes, members and
// sections are passed by address, so each is declared before the object that refers to it and
// outlives it. The last test reads stored directions instead of text, because body forces and body
// temperatures treat the same input differently.
TEST(FE_Printout, Materials) {
  FE_LinElasticThermalMaterial thermal;
  thermal.setName("3");
  thermal.setDensity(0.15);
  thermal.setEmodulus(4000);
  thermal.setGmodulus(1700);
  thermal.setTempCoeff(6e-06);
  // Numbers appear in the stream's default format: 4000 stays plain, while 0.000006 falls below
  // the limit for fixed notation and comes out as 6e-06.
  EXPECT_EQ(printed(thermal),
            "\n"
            "Material ID number: 3\n"
            "   \n"
            "   Material Type: Linear Elastic TEMPERATURE\n"
            "   Density (force/unit volume): 0.15\n"
            "   Elastic Modulus:  4000\n"
            "   Shear Modulus:    1700\n"
            "   Temperature Coeff:6e-06\n"
            "\n");
  FE_LinElasticMaterial plain;
  // Nothing has been set, so this text fixes the defaults: the name prints as "none" and every
  // property as 0.
  EXPECT_EQ(printed(plain),
            "\n"
            "Material ID number: none\n"
            "   \n"
            "   Material Type: Linear Elastic\n"
            "   Density (force/unit volume): 0\n"
            "   Elastic Modulus:  0\n"
            "   Shear Modulus:    0\n"
            "   Temperature Coeff:0\n"
            "\n");
  // The base material stops after its type line, with no property lines and no closing blank line.
  EXPECT_EQ(printed(FE_Material()),
            "\n"
            "Material ID number: none\n"
            "   \n"
            "   Material Type: UNDEFINED\n");
}

TEST(FE_Printout, CrossSectionsAndSectionSets) {
  FE_CrossSectionBeam beam;
  beam.setName("G1");
  beam.setArea(10);
  beam.setIYY(2);
  beam.setIZZ(3);
  beam.setTorsion(4);
  // Four different values make a swapped label visible. Torsion is printed first although it was
  // set last.
  EXPECT_EQ(printed(beam),
            "\n"
            "Cross Section ID number: G1\n"
            "   Area: 10\n"
            "   Moments of Inertia (wrt local axes): \n"
            "      Torsion about x-axis: 4\n"
            "      Bending about y-axis: 2\n"
            "      Bending about z-axis: 3\n"
            "\n");
  std::ostringstream os;
  // The section is shown by its name alone; its area and moments are not repeated here.
  os << FE_SectionProps(2.5, &beam);
  EXPECT_EQ(os.str(),
            " Section Properties at location X = 2.5\n"
            "    Cross Section : G1\n"
            "\n");
}

TEST(FE_Printout, Constraints) {
  FE_Node n1, n2;
  n1.setGlobalNodeID(7);
  n2.setGlobalNodeID(9);
  // No type is set, so the default code 4 reaches the printout. The error line takes the place of
  // the heading and the rest is still printed.
  FE_NodalConstraint never;
  never.addNode(&n1);
  // A flag of 1 prints SPEC and 0 prints FREE. The value beside a free DOF is printed too, here
  // the 9.
  never.addField(0, {1, 0, 1}, {0.5, 9, 0});
  // Field 5 has no name to print, yet its DOFs still follow. One flag and one value give a single
  // entry.
  never.addField(5, {1}, {2});
  EXPECT_EQ(printed(never),
            " ERROR -- Unknown Constraint Type : 4\n"
            "   Number of Nodes in CR : 1\n"
            "   Global Node IDs :   7\n"
            "   Constraints for Nodal DOFs (SPEC : specified, FREE : free) : \n"
            "     DISPLACEMENT field DOFs : \n"
            "SPEC : 0.5  FREE : 9  SPEC : 0  \n"
            "     UNKNOWN field ID -- 5\n"
            "SPEC : 2  \n"
            "\n\n");

  fetest::TestMember meta;
  meta.setName("M4");
  FE_ForceRelease release;
  release.addMetaElement(&meta);
  release.setRelease({true, false}, {0, 0});
  EXPECT_EQ(printed(release),
            " Element Force Release\n"
            "   Number of Elements in CR : 1\n"
            "   Global Element IDs :   M4\n"
            "   Force Release Flags (REL = released; UNC = unchanged) for Nodal DOFs (assoc. magitude in "
            "parantheses): \n"
            "     REL (0)  UNC (0)\n"
            "\n");

  FE_BoundarySpring spring;
  spring.addNode(&n1);
  spring.addNode(&n2);
  spring.setLocalAxes({1, 0, 0}, {0, 1, 0});
  FE_Matrix k(6, 6);
  for (int i = 0; i < 6; ++i) k[i][i] = i + 1;
  spring.setSpringStiffness(k);
  std::ostringstream os;
  spring.print(os);
  os << 2.0;  // the matrix printout leaves the stream in scientific notation
  const std::string text = os.str();
  // The 9 is the length of "Matrix: \n", so the comparison ends just after that heading. If the
  // heading were absent, npos + 9 would wrap round to 8 and the eight characters left would not
  // match.
  EXPECT_EQ(text.substr(0, text.find("Matrix: \n") + 9),
            " Boundary Spring\n"
            "   Number of Nodes in CR : 2\n"
            "   Global Node IDs :   7  9\n"
            "   Local X axis: { 1  0  0 }\n"
            "   Local Y axis: { 0  1  0 }\n"
            "   Spring Stiffness Matrix: \n");
  // 6 is the last diagonal entry, k[5][5]. The 2.0 written afterwards shows the format the stream
  // was left in.
  EXPECT_NE(text.find("6.000000e+00  \n\n\n2.000000e+00"), std::string::npos) << text;
}

TEST(FE_Printout, LoadCaseWithOneOfEachKind) {
  fetest::TestMember meta;
  meta.setName("7");
  FE_Node node;
  node.setGlobalNodeID(3);
  FE_LoadCase lc;
  lc.setName("12");
  // The load case creates each load and returns a pointer to it; the test only fills it in and
  // does not delete it.
  FE_NodalConstraint* nodal = lc.addNodalLoad();
  nodal->addNode(&node);
  nodal->addField(0, {0, 1, 0}, {0, -5, 0});
  FE_ElementLoad* el = lc.addElementLoad();
  el->setLoadType(FE_ElementLoad::kDistributedForce);
  el->addElement(&meta);
  el->setStartPoint({0, 0, 0});
  el->setEndPoint({10, 0, 0});
  // The first three values belong to the start point and the last three to the end point: -1 in y
  // at x = 0, -2 in y at x = 10.
  el->setMagnitudes({0, -1, 0, 0, -2, 0});
  FE_BodyForce* bf = lc.addBodyForce();
  bf->setMagnitude(1);
  // Printed as 0 -1 0, since a body force keeps only the direction. The length 9.81 is dropped and
  // does not scale the magnitude of 1.
  bf->setDirection({0, -9.81, 0});
  FE_BodyTemperature* bt = lc.addBodyTemperature();
  bt->setMagnitude(25);
  bt->setDirection({1, 0, 0});
  EXPECT_EQ(printed(lc),
            " Load Case : 12\n"
            "   number of Nodal Loads   : 1\n"
            "   number of Element Loads : 1\n"
            "   number of Body Forces   : 1\n"
            "   number of Body Temps    : 1\n"
            "\n"
            "   Nodal Load Record : 1\n"
            " Concentrated Nodal Load\n"
            "   Number of Nodes in CR : 1\n"
            "   Global Node IDs :   3\n"
            "   Constraints for Nodal DOFs (SPEC : specified, FREE : free) : \n"
            "     DISPLACEMENT field DOFs : \n"
            "FREE : 0  SPEC : -5  FREE : 0  \n"
            "\n\n"
            "   Element Load Record : 1\n"
            "   Element Load applied to      Global Element IDs :  7\n"
            "     Element load is specified wrt : GLOBAL coordinate system\n"
            "     Element Load Type : DISTRIBUTED FORCE\n"
            "     Load begins at :  ( 0,  0,  0 )\n"
            "     with magnitude {wFx, wFy, wFz} :   0  -1  0\n"
            "     Load ends at :  ( 10,  0,  0 )\n"
            "     with magnitude {wFx, wFy, wFz} :   0  -2  0\n"
            "\n"
            "   Body Force Record : 1\n"
            "     Magnitude of Body Force : 1\n"
            "     Direction of Body Force : {  0  -1  0 }\n"
            "\n"
            "   Body Temperature Record : 1\n"
            "     Magnitude of Body Temperature : 25\n"
            "     Direction of Body Temperature : {  1  0  0 }\n"
            "\n");
}

TEST(FE_Printout, ElementLoadKinds) {
  // Without a load type the printout ends after the coordinate system line, which shows global as
  // the default.
  FE_ElementLoad blank;
  EXPECT_EQ(printed(blank),
            "   Element Load applied to      Global Element IDs :\n"
            "     Element load is specified wrt : GLOBAL coordinate system\n");
  FE_ElementLoad point;
  point.setLoadType(FE_ElementLoad::kConcentrated);
  point.setLocalFlag(true);
  point.setStartPoint({2, 0, 0});
  // The label names six components, but the list is printed at whatever length it was given, so
  // the seventh value appears as well.
  point.setMagnitudes({1, 2, 3, 4, 5, 6, 7});
  EXPECT_EQ(printed(point),
            "   Element Load applied to      Global Element IDs :\n"
            "     Element load is specified wrt : LOCAL coordinate system\n"
            "     Element Load Type : CONCENTRATED\n"
            "     Point of Application :  ( 2,  0,  0 )\n"
            "     Applied Force {Fx, Fy, Fz, Mx, My, Mz} :   1  2  3  4  5  6  7\n"
            "\n");
  FE_ElementLoad moment;
  moment.setLoadType(FE_ElementLoad::kDistributedMoment);
  moment.setMagnitudes({1, 0, 0, 1, 0, 0});
  EXPECT_NE(printed(moment).find("     Element Load Type : DISTRIBUTED MOMENT\n"), std::string::npos);
  EXPECT_NE(printed(moment).find("     with magnitude {wMx, wMy, wMz} :   1  0  0\n"), std::string::npos);
}

TEST(FE_BodyForce, DirectionIsStoredAsUnitVector) {
  FE_BodyForce bf;
  bf.setDirection({0, -9.81, 0});
  // Exact comparison works here: with a single nonzero component the length is 9.81 itself, and
  // -9.81 / 9.81 is exactly -1.
  EXPECT_EQ(bf.getDirection(), (std::vector<double>{0, -1, 0}));
  // A zero vector has no length to divide by, so it is refused with an exception.
  EXPECT_THROW(bf.setDirection({0, 0, 0}), FE_Error);
  FE_BodyTemperature bt;
  bt.setDirection({0, -9.81, 0});
  // A body temperature keeps its vector as given, without scaling it to unit length.
  EXPECT_EQ(bt.getDirection(), (std::vector<double>{0, -9.81, 0}));
}

}  // namespace
