#pragma once

// A document for the alignment dialogs: spans chained along the bridge, the commands handed over
// recorded before they reach the document, and the document's saved bytes for the undo checks.

#include <gtest/gtest.h>

#include <QListWidget>
#include <memory>
#include <string>
#include <vector>

#include "CommandRecorder.h"
#include "DialogFixture.h"
#include "app/BridgeCmd.h"
#include "dialogs/CommandSink.h"
#include "model/BridgeBuilder.h"
#include "model/BridgeConnectivity.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "support/TempFiles.h"
#include "ui/DeviceContext.h"
#include "units/ArchiStation.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace dialogs_test {

// One metre in the internal length unit, the foot.
constexpr double kMetre = 1.0 / 0.3048;

// Keeps every command it is handed, executed on the document.
class KeepingSink : public CommandSink {
 public:
  explicit KeepingSink(BridgeDoc*& document) : document_(document) {}
  void executeCommand(std::unique_ptr<BridgeCmd> command, bool isLast, bool record) override {
    commands.push_back(command.get());
    handed.push_back(handedText(*command));
    flags.push_back({isLast, record});
    if (document_) document_->executeCommand(std::move(command), isLast, record);
  }
  std::vector<BridgeCmd*> commands;
  // Each hand-over as handedText writes it.
  std::vector<std::string> handed;
  std::vector<std::pair<bool, bool>> flags;

 private:
  BridgeDoc*& document_;
};

// A device context that draws nothing and keeps the texts written, with where they went.
class TextRecordingDC : public DeviceContext {
 public:
  TextRecordingDC() : DeviceContext(nullptr) {}
  struct Written {
    int x, y;
    std::string text;
  };
  void textOut(int x, int y, const std::string& text) override { written.push_back({x, y, text}); }
  std::vector<Written> written;
};

class AlignmentTest : public DialogsTest {
 protected:
  void SetUp() override {
    DialogsTest::SetUp();
    useUnits(true);
  }
  BridgeModel& model() { return *manager().getBridgeModel(); }
  BridgeModelInput& input() { return *model().getModelInput(); }
  void useUnits(bool si) {
    manager().setUserUnitSystem(si ? 0 : 1);
    manager().setUnitsCfg(si ? *app->getSIUnits() : *app->getUSUnits());
  }
  // Spans of these lengths (metres) chained in order, named "Span 1", "Span 2", ...
  void addSpans(const std::vector<double>& metres) {
    BridgeConnectivity& links = *model().getConnectivity();
    Span* back = links.getLastSpan();
    for (std::size_t i = 0; i < metres.size(); ++i) {
      Span* span = bridge_test::addSpan(model(), "Span " + std::to_string(i + 1), metres[i] * kMetre);
      links.connectSpan(span, back, nullptr);
      back = span;
    }
  }
  // In place: the alignments keep pointing at the model's station.
  void setBeginStation(double value) {
    if (input().getBridgeBeginStation() == nullptr)
      input().setBridgeBeginStation(std::make_unique<ArchiStation>());
    input().getBridgeBeginStation()->setStation(value, true);
  }
  // The bytes of the document saved now.
  std::string savedBytes() {
    test_support::TempFile file("saved-" + std::to_string(++saves_) + ".orv");
    EXPECT_TRUE(document->DoSave(file.path())) << (services.messages.empty() ? "" : services.messages.back());
    return test_support::readText(file.path());
  }

  KeepingSink sink{document};

 private:
  int saves_ = 0;
};

// A length in metres as the user's unit shows it.
inline std::string metres(double value) {
  return unitConverter.formatValue(value * kMetre, unit_key::kMajorLength, true, -1);
}

inline double stationOf(const std::string& text) {
  ArchiStation station;
  station.setText(text);
  EXPECT_TRUE(station.isValid()) << text;
  return station.getStationValue();
}

inline std::string listLine(const Dialog& dialog, int listId, int index) {
  return static_cast<QListWidget*>(dialog.GetDlgItem(listId))->item(index)->text().toStdString();
}

inline bool isEnabled(const Dialog& dialog, int id) {
  return dialog.GetDlgItem(id)->isEnabled();
}

// The widget that takes the focus for the control.
inline QWidget* focusOf(const Dialog& dialog, int id) {
  QWidget* control = dialog.GetDlgItem(id);
  return control->focusProxy() ? control->focusProxy() : control;
}

}  // namespace dialogs_test
