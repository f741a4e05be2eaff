// The prestress pass of the card-image import: one cable per trial and frame number, one
// parabolic path per card.
#include <memory>
#include <string>
#include <vector>

#include "core/TextUtils.h"
#include "exchange/HXWcardFields.h"
#include "exchange/HXWcreator.h"
#include "exchange/HXWcreatorSupport.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "model/ParabolicPath.h"
#include "model/ParabolicPathCheck.h"
#include "model/PrestressCable.h"
#include "sections/PrestressMaterial.h"
#include "units/UnitConverter.h"

namespace {

// Later rules override earlier ones.
int knownSlope(double llt, double lrt, double ylp, double xlt, double xrt) {
  int code = ParabolicPath::YYY;
  if (llt == 0.0) code = ParabolicPath::NYY;
  if (lrt == 0.0) code = ParabolicPath::YYN;
  // With llt, lrt and ylp all zero, xlt = 5 and xrt = 0, the code goes from NYY to YYN and ends as
  // NNY. If xrt is nonzero too, the next rule has the last word and gives YNN; with xlt and xrt
  // both zero it stays YYN.
  if (llt == 0.0 && lrt == 0.0 && xlt != 0.0 && ylp == 0.0) code = ParabolicPath::NNY;
  if (llt == 0.0 && lrt == 0.0 && xrt != 0.0 && ylp == 0.0) code = ParabolicPath::YNN;
  return code;
}

// A nonzero xlt alone makes the path a BEGIN, a nonzero xrt alone an END; both make it SINGLE and
// neither MIDDLE.
int spanType(double xlt, double xrt) {
  if (xlt == 0.0) return xrt == 0.0 ? ParabolicPath::MIDDLE : ParabolicPath::END;
  return xrt == 0.0 ? ParabolicPath::BEGIN : ParabolicPath::SINGLE;
}

// The paths wait beside their cable until all cards are read, since a later card may add another.
struct CableDraft {
  std::unique_ptr<PrestressCable> cable;
  std::vector<ParabolicPath> paths;
};

}  // namespace

// Relies on earlier passes: spans_ must hold the imported spans and the prestress materials must
// exist. Cables are gathered in the order of their first cards and go into the model at the end.
void HXWcreator::readPrestressCards(const Lines& lines, Messages& messages) {
  std::vector<CableDraft> cables;
  Fields fields(hxw::kFieldCount);
  for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
    const std::string& line = lines[static_cast<std::size_t>(i)];
    if (getCardCode(line) != "600") continue;
    hxw::guardCard(i, "600", messages, [&] {
      splitPrestressCard(line, fields);
      const int trial = cardInteger(fields[0]);
      const int frame = cardInteger(fields[1]);
      const int spanNumber = cardInteger(fields[3]);
      const std::string key = "Trial " + intToString(trial) + " Frame " + intToString(frame);
      // Span numbers on the card count from 1, the list from 0. This check must come before the
      // span is looked up below.
      if (spanNumber < 1 || spanNumber > static_cast<int>(spans_.size())) {
        messages.push_back(hxw::cardMessage(i, "600",
                                            "span " + intToString(spanNumber) + " names no imported span",
                                            "the path of \"" + key + "\" is skipped"));
        return;
      }
      const double llt = hxw::fieldReal(fields[4]);
      const double llp = hxw::fieldReal(fields[5]);
      const double lrt = hxw::fieldReal(fields[6]);
      const double ylt = hxw::fieldValue(fields[7]);
      const double ylp = hxw::fieldValue(fields[8]);
      const double yrt = hxw::fieldValue(fields[9]);
      const double xlt = hxw::fieldValue(fields[10]);
      const double xrt = hxw::fieldValue(fields[11]);
      const double coefficient = cardReal(fields[12]);
      const double fpy = hxw::fieldValue(fields[14]);

      ParabolicPath path;
      path.setLLP(llp);
      path.setLLT(llt);
      path.setLRT(lrt);
      path.setYLP(ylp);
      path.setYLT(ylt);
      path.setYRT(yrt);
      path.setXLT(xlt);
      path.setXRT(xrt);
      path.setKnownSlope(knownSlope(llt, lrt, ylp, xlt, xrt));
      path.setSpanType(spanType(xlt, xrt));
      path.setSpan(spans_[static_cast<std::size_t>(spanNumber - 1)]);
      // A path the cable dialog would refuse is kept, as the user's to correct there: without it the
      // cable would run on over the other spans, and the analysis might go on with a cable the card
      // never gave; with it the analysis refuses the document in the same words.
      if (const std::string wrong = parabolicPathProblem(parabolicPathValues(path)); !wrong.empty())
        messages.push_back(hxw::cardMessage(
            i, "600", hxw::asClause(wrong),
            "the path of \"" + key + "\" is kept; the analysis refuses it until it is corrected"));

      // A further card of the same trial and frame adds only its path; the material stays the one
      // chosen by the first card, whatever this card's coefficient and Fpy say.
      for (CableDraft& draft : cables)
        if (draft.cable->getName() == key) {
          draft.paths.push_back(path);
          return;
        }
      // The same test and name as in the material pass. The trial plays no part, so the cables of
      // trials 1 and 2 with frame 3 share "Prestress 3".
      const std::string materialName =
          coefficient != 0.0 || fpy != 0.0 ? "Prestress " + intToString(frame) : "Prestress 0";
      CableDraft draft;
      draft.cable = std::make_unique<PrestressCable>();
      draft.cable->setName(key);
      // The cable gets a null material if none of that name was made or if it is not a prestress
      // material.
      draft.cable->setMaterial(dynamic_cast<PrestressMaterial*>(findMaterialByName(materialName)));
      draft.paths.push_back(path);
      cables.push_back(std::move(draft));
    });
  }
  BridgeModelInput& input = *model().getModelInput();
  for (CableDraft& draft : cables) {
    // Set once, with the paths in card order, before the cable is handed over; draft.cable is
    // empty afterwards.
    draft.cable->setCablePaths(draft.paths);
    input.insertPrestressCable(std::move(draft.cable), -1);
  }
}
