/*
 * Prints materials and finds the elastic side of one. Both elastic kinds print the common heading
 * first and then the property block they inherit from their second base class.
 */
#include "fe/FE_Material.h"

#include <ostream>

void FE_Material::print(std::ostream& os) const {
  os << '\n' << "Material ID number: " << name_ << '\n' << "   " << title_ << '\n';
  switch (materialType_) {
    case 0:
      os << "   Material Type: Linear Elastic\n";
      break;
    case 1:
      os << "   Material Type: Linear Elastic TEMPERATURE\n";
      break;
    // A default-constructed material has type 2 and ends up here.
    default:
      os << "   Material Type: UNDEFINED\n";
      break;
  }
}

void FE_ElasticProperties::printProperties(std::ostream& os) const {
  os << "   Density (force/unit volume): " << density_ << '\n'
     << "   Elastic Modulus:  " << Emodulus_ << '\n'
     << "   Shear Modulus:    " << Gmodulus_ << '\n'
     << "   Temperature Coeff:" << TempCoeff_ << '\n'
     << '\n';
}

const FE_ElasticProperties* elasticProperties(const FE_Material* material) {
  // A cross-cast between two unrelated bases, which only the object's run-time type can settle. A
  // null material gives nullptr too.
  return dynamic_cast<const FE_ElasticProperties*>(material);
}

void FE_LinElasticMaterial::print(std::ostream& os) const {
  FE_Material::print(os);
  printProperties(os);
}

void FE_LinElasticThermalMaterial::print(std::ostream& os) const {
  FE_Material::print(os);
  printProperties(os);
}
