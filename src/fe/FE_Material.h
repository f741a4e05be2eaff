#pragma once

#include <iosfwd>
#include <string>

// A material of the finite-element model. Unit-free: values are in the caller's internal units.
class FE_Material {
 public:
  FE_Material() = default;
  FE_Material(const FE_Material&) = default;
  FE_Material& operator=(const FE_Material&) = default;
  virtual ~FE_Material() = default;

  virtual void print(std::ostream& os) const;

  void setName(const std::string& name) { name_ = name; }
  std::string getName() const { return name_; }
  void setTitle(const std::string& title) { title_ = title; }
  std::string getTitle() const { return title_; }
  int getMaterialType() const { return materialType_; }

 protected:
  explicit FE_Material(int type) : materialType_(type) {}

 private:
  std::string name_ = "none";
  std::string title_;
  int materialType_ = 2;
};

// The four properties both linear elastic kinds carry; elements read them through this face.
class FE_ElasticProperties {
 public:
  virtual ~FE_ElasticProperties() = default;

  double getDensity() const { return density_; }
  double getEmodulus() const { return Emodulus_; }
  double getGmodulus() const { return Gmodulus_; }
  double getTempCoeff() const { return TempCoeff_; }
  void setDensity(double v) { density_ = v; }
  void setEmodulus(double v) { Emodulus_ = v; }
  void setGmodulus(double v) { Gmodulus_ = v; }
  void setTempCoeff(double v) { TempCoeff_ = v; }

  // The four property lines and a closing empty line.
  void printProperties(std::ostream& os) const;

 private:
  double density_ = 0.0;  // weight per unit volume
  double Emodulus_ = 0.0;
  double Gmodulus_ = 0.0;
  double TempCoeff_ = 0.0;
};

// The elastic properties of a material, or nullptr for a material without them.
const FE_ElasticProperties* elasticProperties(const FE_Material* material);

class FE_LinElasticMaterial : public FE_Material, public FE_ElasticProperties {
 public:
  FE_LinElasticMaterial() : FE_Material(0) {}
  void print(std::ostream& os) const override;
};

class FE_LinElasticThermalMaterial : public FE_Material, public FE_ElasticProperties {
 public:
  FE_LinElasticThermalMaterial() : FE_Material(1) {}
  void print(std::ostream& os) const override;
};
