#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/AppObject.h"
#include "loads/MemberKind.h"

class LoadCase;

// The fixed load cases of the result envelopes: seven for spans and ten for columns. Nothing
// edits them; only the dead-load qualifiers of the column cases follow the design code of the
// document (updateQualifiers). Not stored in documents: a loaded document gets the defaults.
class LoadCases : public AppObject {
 public:
  // The default cases, with the qualifiers of the document's design code.
  LoadCases();
  LoadCases(const LoadCases& other);
  LoadCases& operator=(const LoadCases& other);
  ~LoadCases() override;

  std::string getClassName() const override { return "LoadCases"; }
  LoadCases* clone() const override { return new LoadCases(*this); }
  void persist(Persistence& persistence) override;

  // The column cases for columns ("LoadCasesCols"), the span cases ("LoadCasesSpns") for every
  // other kind. The cases stay owned here.
  std::vector<LoadCase*> getLoadCases(MemberKind kind) const;

  // Column cases 2 to 5 seek moments, the others axial force or shear: under LRFD the moment
  // cases take the minimum dead-load factor ("MIN") and the others the default (empty); under
  // LFD they name the kind of member ("MAX MOMENT", "MAX AXIAL"). Reads the design code of the
  // document; without a document, or with a code other than these two, nothing changes.
  void updateQualifiers();

 private:
  void buildDefaults();
  void copyCases(const LoadCases& other);

  std::vector<std::unique_ptr<LoadCase>> spans_;
  std::vector<std::unique_ptr<LoadCase>> columns_;
};
