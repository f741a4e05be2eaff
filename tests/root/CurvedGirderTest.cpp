// A curved girder's torsion with the spans' own nodes: the example laid on a curve of 600 ft to
// the right and run in batch. Its frames are straight, so each carries torsion about its chord;
// with the ten nodes a span of the example has, the chords turn 1.25 degrees from one to the
// next and the bending moment read as torsion was off by some 400 kip·ft at the nodes.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "root/BatchProgram.h"
#include "support/ExampleEdits.h"
#include "support/TempFiles.h"

#ifdef ORVALE_PROGRAM
namespace curved_girder_test {

// The alignment of the example with one curve, from 10 ft before the bridge to a bearing of S 30 E.
std::string onACurve(std::string text) {
  const std::string straight =
      "<CurveBCs Type='_' Size='0'>\r\n            </CurveBCs>\r\n"
      "            <CurveRadii Type='_' Size='0'>\r\n            </CurveRadii>\r\n"
      "            <CurveRadiusDirs Type='_' Size='0'>\r\n            </CurveRadiusDirs>\r\n"
      "            <CurveBearings Type='_' Size='0'>\r\n            </CurveBearings>";
  const std::string curved =
      "<CurveBCs Type='_' Size='1'>\r\n               <_1 Type='O'>\r\n"
      "                  <StationValue Type='R'> -10 </StationValue>\r\n"
      "                  <PlusSign Type='B'> true </PlusSign>\r\n                  <ErrorString/>\r\n"
      "               </_1>\r\n            </CurveBCs>\r\n"
      "            <CurveRadii Type='_' Size='1'>\r\n               <_1 Type='R'> 600 </_1>\r\n"
      "            </CurveRadii>\r\n"
      "            <CurveRadiusDirs Type='_' Size='1'>\r\n               <_1 Type='C'> R </_1>\r\n"
      "            </CurveRadiusDirs>\r\n"
      "            <CurveBearings Type='_' Size='1'>\r\n               <_1 Type='O'>\r\n"
      "                  <Bearing Type='S'> \"S 30 00 00 E\" </Bearing>\r\n"
      "                  <Azimuth Type='R'> 150 </Azimuth>\r\n                  <ErrorString/>\r\n"
      "               </_1>\r\n            </CurveBearings>";
  const std::size_t at = text.find(straight);
  EXPECT_NE(at, std::string::npos);
  if (at != std::string::npos) text.replace(at, straight.size(), curved);
  // The horizontal alignment's reference station where the curve begins, as the alignment dialog
  // asks: the reference point moves 10 ft back along the tangent, the bridge stays where it was.
  const std::string reference = "<ReferenceBearing Type='O'>";
  const std::string station = "<StationValue Type='R'> 0 </StationValue>";
  const std::size_t ref = text.find(station, text.find(reference));
  EXPECT_NE(ref, std::string::npos);
  if (ref != std::string::npos) text.replace(ref, station.size(), "<StationValue Type='R'> -10 </StationValue>");
  return text;
}

// The TX column of a span's rows in the final dead load's span forces.
std::vector<double> deadLoadTorsion(const std::string& report, const std::string& span) {
  std::vector<double> torsion;
  const std::size_t chapter = report.find("\nDead Load - Unfactored Span Forces - Final\r\n");
  if (chapter == std::string::npos) return torsion;
  const std::size_t table = report.find("\n" + span + "\r\n", chapter);
  if (table == std::string::npos) return torsion;
  std::istringstream in(report.substr(table + span.size() + 3));
  std::string line;
  std::getline(in, line);  // the heads
  std::getline(in, line);  // the units
  while (std::getline(in, line)) {
    std::istringstream row(line);
    std::vector<std::string> cells;
    for (std::string cell; row >> cell;) cells.push_back(cell);
    if (cells.size() != 7) break;
    torsion.push_back(std::stod(cells[4]));
  }
  return torsion;
}

TEST(CurvedGirderTest, TheTorsionOfACurvedSpanIsThatOfTheGirderNotOfItsChords) {
  const test_support::TempFolder folder("curved");
  std::filesystem::create_directories(folder.path());
  const std::string document = folder.path() + "/bridge.orv";
  test_support::writeText(document, onACurve(test_support::exampleText()));
  const BatchOutput run = runBatchProgram(document);
  ASSERT_EQ(run.status, 0) << run.output;
  const std::vector<double> torsion =
      deadLoadTorsion(test_support::readText(folder.path() + "/bridge.ovr"), "Span 2");
  // The same bridge with 1000 nodes a span, where the chords turn 0.0125 degrees: the girder's
  // torsion at Span 2's eleven result points, 0.00 to 131.23 ft.
  const std::vector<double> girder{-415.8, -1056.0, -1258.9, -1121.8, -742.0, -217.1,
                                   351.2,  860.8,   1214.3,  1314.3,  1067.8};
  ASSERT_EQ(torsion.size(), girder.size());
  for (std::size_t i = 0; i < girder.size(); ++i) {
    SCOPED_TRACE(i);
    // Within 3 % of the span's largest torsion.
    EXPECT_NEAR(torsion[i], girder[i], 40.0);
  }
}

}  // namespace curved_girder_test
#endif
