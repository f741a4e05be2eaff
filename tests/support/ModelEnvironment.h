#pragma once

// The process-wide state every model object reads at construction: the user unit system (which
// picks the SI or US defaults) and the document's design specification (whose formulas the
// materials use). A ModelEnvironment sets both on a real application manager and puts everything
// back when it goes. Its document is made of the parts the suite's program has: each suite that
// uses it defines fillTestProgram once, with the parts of the highest folder it links.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/AppManager.h"
#include "core/MessagePump.h"
#include "core/PersistTestSupport.h"
#include "core/ProgramVersion.h"
#include "spec/Specification.h"
#include "support/ProgramGuard.h"
#include "units/UnitConverter.h"
#include "units/UnitsCfg.h"

enum class SpecKind { LrfdSI, LrfdUS, Lfd };

inline const char* specKindName(SpecKind kind) {
  switch (kind) {
    case SpecKind::LrfdSI:
      return "LRFD-SI";
    case SpecKind::LrfdUS:
      return "LRFD-US";
    case SpecKind::Lfd:
      return "LFD";
  }
  return "?";
}

class DocumentContext;

// Fills the suite's parts (and, where the suite has it, the analysis) into a program context.
void fillTestProgram(DocumentContext& context);

class ModelEnvironment {
 public:
  static constexpr int kSI = 0;
  static constexpr int kUS = 1;

  ModelEnvironment(int unitSystem, SpecKind spec) {
    fillTestProgram(program_.context());
    manager_ = std::make_unique<AppManager>();
    use(unitSystem, spec);
  }
  ~ModelEnvironment() {
    manager_.reset();
    resetUserUnitsCfg();
    unitConverter.reset();
    resetUnitPrecisions();
  }
  ModelEnvironment(const ModelEnvironment&) = delete;
  ModelEnvironment& operator=(const ModelEnvironment&) = delete;

  // Switches the user unit system and the specification of the running document.
  void use(int unitSystem, SpecKind spec) {
    manager_->setUnitsCfg(UnitsCfg(unitSystem));
    manager_->setUserUnitSystem(unitSystem);
    Specification& specification = *manager_->getSpecification();
    switch (spec) {
      case SpecKind::LrfdSI:
        specification.applyChange(Specification::kLRFD, Specification::kSI);
        break;
      case SpecKind::LrfdUS:
        specification.applyChange(Specification::kLRFD, Specification::kUS);
        break;
      case SpecKind::Lfd:
        specification.applyChange(Specification::kLFD, Specification::kUS);
        break;
    }
    specification.resetChange();
  }

  // The version of the document being read, as the reader sets it; empty for none.
  void setFileVersion(const std::string& version) { manager_->getProgramVersion()->setFileVersion(version); }

  AppManager& manager() { return *manager_; }

 private:
  ProgramGuard program_;
  std::unique_ptr<AppManager> manager_;
};

// A fixture that starts in SI under LRFD-SI; tests switch with use().
class ModelTest : public ::testing::Test {
 protected:
  void use(int unitSystem, SpecKind spec) { environment_.use(unitSystem, spec); }
  ModelEnvironment& environment() { return environment_; }

  ModelEnvironment environment_{ModelEnvironment::kSI, SpecKind::LrfdSI};
};

// Records every message, flushed or not.
class RecordingPump : public MessagePump {
 public:
  RecordingPump() { scope_.pump(*this); }
  void addMessage(UserMessage message) override { all.push_back(message.text); }
  std::vector<std::string> all;

 private:
  ProgramGuard scope_;
};

// Saves the object and loads it into a fresh object of its class; then saving that object,
// loading the document again and saving once more gives the same bytes. (A value derived from
// inputs is recomputed from their stored 15-digit texts on loading, so only an object that itself
// came from a document reproduces its document to the last digit.) Returns the loaded object's
// document.
template <class T>
std::string expectStableRoundTrip(T& object) {
  T loaded;
  persist_test::loadObject(persist_test::saveObject(object), loaded);
  const std::string first = persist_test::saveObject(loaded);
  T reloaded;
  persist_test::loadObject(first, reloaded);
  const std::string second = persist_test::saveObject(reloaded);
  EXPECT_EQ(first, second);
  return first;
}
