#pragma once

#include <iosfwd>
#include <string>

// A cross section of the finite-element model; type 0 is a beam, 1 a plate (no class yet).
class FE_CrossSection {
 public:
  FE_CrossSection() = default;
  FE_CrossSection(const FE_CrossSection&) = default;
  FE_CrossSection& operator=(const FE_CrossSection&) = default;
  virtual ~FE_CrossSection() = default;

  virtual void print(std::ostream& os) const;

  void setName(const std::string& name) { name_ = name; }
  std::string getName() const { return name_; }
  int getSectionType() const { return sectionType_; }

 protected:
  explicit FE_CrossSection(int type) : sectionType_(type) {}

 private:
  std::string name_;
  int sectionType_ = 2;
};

class FE_CrossSectionBeam : public FE_CrossSection {
 public:
  FE_CrossSectionBeam() : FE_CrossSection(0) {}
  void print(std::ostream& os) const override;

  double getArea() const { return area_; }
  double getIYY() const { return IYY_; }
  double getIZZ() const { return IZZ_; }
  double getTorsion() const { return torsion_; }
  void setArea(double v) { area_ = v; }
  void setIYY(double v) { IYY_ = v; }
  void setIZZ(double v) { IZZ_ = v; }
  void setTorsion(double v) { torsion_ = v; }

 private:
  double area_ = 0.0;
  double IYY_ = 0.0;      // bending about local y
  double IZZ_ = 0.0;      // bending about local z
  double torsion_ = 0.0;  // about the member axis
};

// One section set: a cross section at a distance along the member from its first node.
class FE_SectionProps {
 public:
  FE_SectionProps() = default;
  FE_SectionProps(double location, const FE_CrossSection* section) : location_(location), section_(section) {}
  virtual ~FE_SectionProps() = default;

  double getLocation() const { return location_; }
  void setLocation(double v) { location_ = v; }
  const FE_CrossSection* getCrossSection() const { return section_; }
  void setCrossSection(const FE_CrossSection* s) { section_ = s; }

 private:
  double location_ = 0.0;
  const FE_CrossSection* section_ = nullptr;
};

std::ostream& operator<<(std::ostream& os, const FE_SectionProps& set);
