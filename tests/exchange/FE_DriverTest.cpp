#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "core/MessagePump.h"
#include "exchange/FE_Driver.h"
#include "exchange/SAPinput.h"
#include "fe/FE_Analysis.h"

namespace {

TEST(FE_Driver, EveryKindStartsAtZeroAndMembersShareOneSequence) {
  FE_Driver driver;
  EXPECT_EQ(driver.nextMaterialId(), "0");
  EXPECT_EQ(driver.nextCrossSectionId(), "0");
  EXPECT_EQ(driver.nextNodeId(), "0");
  EXPECT_EQ(driver.nextLoadCaseId(), "0");
  EXPECT_EQ(driver.nextElementId(), "0");
  EXPECT_EQ(driver.nextLinkId(), "1");
  EXPECT_EQ(driver.nextSpringId(), "2");
  EXPECT_EQ(driver.nextElementId(), "3");
  EXPECT_EQ(driver.nextElementId(), "4");
  // After a frame member took 4, a link takes 5; the other kinds are untouched.
  EXPECT_EQ(driver.nextLinkId(), "5");
  EXPECT_EQ(driver.nextMaterialId(), "1");
  EXPECT_EQ(driver.nextCrossSectionId(), "1");
}

TEST(FE_Driver, IdentifiersArePlainDecimals) {
  FE_Driver driver;
  std::string last;
  for (int i = 0; i < 11; ++i) last = driver.nextNodeId();
  EXPECT_EQ(last, "10");
}

TEST(FE_Driver, NotesTheCrossSectionCountOnlyWhenAsked) {
  FE_Analysis analysis;
  FE_Driver driver;
  driver.setAnalysis(&analysis);
  analysis.createCrossSection(driver.nextCrossSectionId(), 0);
  analysis.createCrossSection(driver.nextCrossSectionId(), 0);
  EXPECT_EQ(driver.getNotedCrossSectionCount(), 0);
  driver.noteCrossSectionCount();
  EXPECT_EQ(driver.getNotedCrossSectionCount(), 2);
  analysis.createCrossSection(driver.nextCrossSectionId(), 0);
  EXPECT_EQ(driver.getNotedCrossSectionCount(), 2);
}

TEST(FE_Driver, ExportsRefuseClearlyAndWriteNothing) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "orvale_fe_driver_test";
  std::filesystem::create_directories(dir);
  FE_Driver driver;
  const std::string paths[] = {(dir / "a_FE.out").string(), (dir / "a.ofe").string(),
                               (dir / "a.b2k").string()};
  const std::function<void()> exports[] = {
      [&] { driver.saveInputAndResults(paths[0]); },
      [&] { driver.saveInput(paths[1]); },
      [&] { driver.saveSAP2000(paths[2], SAPinput{}); },
  };
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(paths[i]);
    try {
      exports[i]();
      ADD_FAILURE() << "the export reported success";
    } catch (const MsgErrException& e) {
      EXPECT_NE(e.getText().find("cannot be written"), std::string::npos) << e.getText();
    }
    EXPECT_FALSE(std::filesystem::exists(paths[i]));
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
