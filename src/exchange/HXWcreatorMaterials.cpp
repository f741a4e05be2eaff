// The material pass of the card-image import: member, section, box-girder and prestress cards.
#include <cmath>
#include <memory>

#include "core/TextUtils.h"
#include "exchange/HXWcardFields.h"
#include "exchange/HXWcreator.h"
#include "exchange/HXWcreatorSupport.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "model/FieldRules.h"
#include "sections/BaseMaterial.h"
#include "sections/ConcreteMaterial.h"
#include "sections/PrestressMaterial.h"
#include "units/UnitConverter.h"

namespace {

// Only an exact zero takes the fallback; a negative value goes through unchanged.
double orDefault(double value, double fallback) {
  return value == 0.0 ? fallback : value;
}

std::unique_ptr<ConcreteMaterial> concrete(double e, double w) {
  auto material = std::make_unique<ConcreteMaterial>();
  material->setEcfByUser(true);
  material->setEciByUser(false);
  material->setElasticModulus(e);
  material->setUnitWeight(w);
  material->compute();
  return material;
}

}  // namespace

// Cards 100, 200 and 201 leave a candidate and a base name for the common end of the loop, which
// drops duplicates, names the material and adds it. Prestress cards add theirs directly and leave
// the candidate null.
void HXWcreator::readMaterialCards(const Lines& lines, Messages& messages) {
  Fields fields(hxw::kFieldCount);
  for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
    const std::string& line = lines[static_cast<std::size_t>(i)];
    const std::string code = getCardCode(line);
    std::unique_ptr<BaseMaterial> candidate;
    std::string base;
    if (code == "100") {
      hxw::guardCard(i, code, messages, [&] {
        splitMemberCard(line, fields);
        const double e = orDefault(hxw::fieldValue(fields[8]), hxw::kDefaultModulus);
        const double w = orDefault(hxw::fieldValue(fields[10]), hxw::kDefaultUnitWeight);
        candidate = concrete(e, w);
        base = "Mat";
      });
    } else if (code == "201") {
      hxw::guardCard(i, code, messages, [&] {
        // The modulus the structure pass reads from the same card, so it finds this material.
        splitSectionCard(line, fields);
        auto material = std::make_unique<BaseMaterial>();
        material->setElasticModulus(orDefault(hxw::fieldValue(fields[11]), hxw::kDefaultModulus));
        material->setUnitWeight(hxw::kDefaultUnitWeight);
        material->compute();
        candidate = std::move(material);
        base = "MatSection";
      });
    } else if (code == "200") {
      hxw::guardCard(i, code, messages, [&] {
        splitBoxGirderCard(line, fields);
        const double e = hxw::fieldValue(fields[23]);
        // Leaves the candidate null, so a box card whose modulus is below the least one makes no
        // material.
        if (e < hxw::kLeastModulus) return;
        candidate = concrete(e, hxw::kDefaultUnitWeight);
        base = "MatSection";
      });
    } else if (code == "600") {
      hxw::guardCard(i, code, messages, [&] {
        splitPrestressCard(line, fields);
        // Made once, at the first prestress card. The prestress pass looks it up by this name for
        // cables whose first card gives neither coefficient nor Fpy.
        if (!prestressZeroMade_) {
          auto first = std::make_unique<PrestressMaterial>();
          first->compute();
          addMaterial(first.release(), "Prestress 0");
          prestressZeroMade_ = true;
        }
        const double coefficient = cardReal(fields[12]);
        const double fpy = hxw::fieldValue(fields[14]);
        if (coefficient == 0.0 && fpy == 0.0) return;
        // The frame number names the material, in the same form as the prestress pass builds it;
        // the two must stay alike or the cable finds no material.
        const std::string name = "Prestress " + intToString(cardInteger(fields[1]));
        // The first card of a frame settles its material; a later one with another Fpy changes
        // nothing. Frame 0 finds "Prestress 0" already made.
        if (findMaterialByName(name) != nullptr) return;
        auto material = std::make_unique<PrestressMaterial>();
        if (fpy != 0.0) material->setFpy(fpy);
        material->compute();
        material->setName(name);
        // A refusal is only reported: the material is added all the same, and the cables can find
        // it.
        if (const field_rules::FieldRefusal refusal = field_rules::materialRule(*material); !refusal.empty())
          messages.push_back(hxw::ruleMessage(i, code, refusal, prestressCardLayout(), prestressCardNumbers(),
                                              {{"Fpy", 14}}, "material"));
        addMaterial(material.release(), name);
      });
    }
    // Passes over other cards, box cards without a usable modulus and prestress cards, which have
    // added their own.
    if (candidate == nullptr) continue;
    // The lookup's tolerance: "03600" ksi and a blank modulus differ in the last bit only.
    if (findMatchingMaterial(candidate->getElasticModulus(), candidate->getUnitWeight()) != nullptr) continue;
    // Only modulus and unit weight were compared, not the type: a section card whose values match
    // an earlier member card's material gets none of its own.
    const std::string name = materialNamesMade_.makeUnique(base);
    candidate->setName(name);
    if (const field_rules::FieldRefusal refusal = field_rules::materialRule(*candidate); !refusal.empty()) {
      if (code == "100")
        messages.push_back(hxw::ruleMessage(
            i, code, refusal, memberCardLayout(), memberCardNumbers(),
            {{"ElasticModulus", 8}, {"UnitWeight", 10}, {"Density", 10}, {"Eci", 10}}, "material"));
      else if (code == "201")
        messages.push_back(hxw::ruleMessage(i, code, refusal, sectionCardLayout(), sectionCardNumbers(),
                                            {{"ElasticModulus", 11}}, "material"));
      else
        messages.push_back(hxw::ruleMessage(i, code, refusal, boxGirderCardLayout(), boxGirderCardNumbers(),
                                            {{"ElasticModulus", 23}}, "material"));
    }
    addMaterial(candidate.release(), name);
  }
  // Only the names go; materialsMade_ and the two lookup maps stay filled after this pass.
  materialNamesMade_.clear();
}

// Takes ownership of the material and hands it to the model; the pointers kept in the importer's
// lists do not own it.
void HXWcreator::addMaterial(BaseMaterial* material, const std::string& name) {
  std::unique_ptr<BaseMaterial> owned(material);
  owned->setName(name);
  const std::size_t index = materialsMade_.size();
  // Read before the move below, which leaves owned empty.
  const double modulus = owned->getElasticModulus();
  model().getModelInput()->insertMaterial(std::move(owned), static_cast<int>(index));
  materialsMade_.push_back(material);
  materialNamesMade_.add(name);
  // The map sorts by modulus, so the making index goes along to tell which of several matches was
  // made first.
  materialsByModulus_.emplace(modulus, std::make_pair(index, material));
  // emplace leaves an existing entry alone, so a name keeps leading to the first material made
  // with it.
  materialsByName_.emplace(name, material);
}

BaseMaterial* HXWcreator::findMatchingMaterial(double e, double w) const {
  // Moduli that differ by less than 1 lb/ft2 match; the first material made wins.
  BaseMaterial* first = nullptr;
  std::size_t firstIndex = 0;
  for (auto it = materialsByModulus_.lower_bound(e - 1.0);
       it != materialsByModulus_.end() && it->first <= e + 1.0; ++it) {
    const auto& [index, material] = it->second;
    // The range above includes its ends, and this test takes them out again. For e = 1000, a
    // modulus of 999 or 1001 is in range but differs by a whole 1 and fails, while 999.5 truncates
    // to zero and matches. The unit weight must be exactly equal.
    if (std::trunc(it->first - e) != 0.0 || material->getUnitWeight() != w) continue;
    // The walk goes by rising modulus, not by age: of 999.5 made fifth and 1000.3 made third, the
    // second one met has to win.
    if (first == nullptr || index < firstIndex) {
      first = material;
      firstIndex = index;
    }
  }
  return first;
}
