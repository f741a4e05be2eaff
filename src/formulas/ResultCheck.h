#pragma once

#include <string>

// The outcome of one code check: what was tested, against what, and whether it passed. Records
// are held by value and copied freely; a record assigned into a slot of a derived record keeps
// the slot's class.
class ResultCheck {
 public:
  enum Status { NotApplicable = 0, NotChecked = 1, OK = 2, NG = 3 };

  explicit ResultCheck(std::string name = std::string());
  virtual ~ResultCheck() = default;
  ResultCheck(const ResultCheck&) = default;
  ResultCheck& operator=(const ResultCheck&) = default;
  ResultCheck(ResultCheck&&) noexcept = default;
  ResultCheck& operator=(ResultCheck&&) noexcept = default;

  // Back to "not checked" for reuse; the name and the tolerance survive.
  virtual void reset();

  bool isOK() const { return status_ == OK; }
  bool isNG() const { return status_ == NG; }
  bool isNotApplicable() const { return status_ == NotApplicable; }
  bool isNotChecked() const { return status_ == NotChecked; }
  bool isChecked() const { return status_ != NotChecked; }
  int getStatus() const { return status_; }

  std::string getName() const { return name_; }
  std::string getRemark() const { return remark_; }
  double getValue() const { return value_; }
  double getLimit() const { return limit_; }
  double getRatio() const { return ratio_; }
  double getDifference() const { return difference_; }
  double getTolerance() const { return tolerance_; }

  void setName(const std::string& name) { name_ = name; }
  void setRemark(const std::string& remark) { remark_ = remark; }
  void setRatio(double ratio) { ratio_ = ratio; }
  void setLimit(double limit) { limit_ = limit; }

  void setNG(const std::string& remark);
  void setOK(const std::string& remark);
  void setNotApplicable(const std::string& remark);

  // Capacity test: passes when abs(value / limit) >= 1 - tolerance.
  bool checkMinRatio(double value, double limit);
  // Demand test: passes when abs(value / limit) <= 1 + tolerance.
  bool checkMaxRatio(double value, double limit);
  // Stress test: a positive limit may not be exceeded, a non-positive one may not be undercut.
  bool checkStress(double stress, double stressLimit);

 protected:
  int status_ = NotChecked;
  std::string name_;
  std::string remark_;
  double value_ = 0.0;
  double limit_ = 0.0;
  double ratio_ = 0.0;
  double difference_ = 0.0;
  double tolerance_ = 1e-5;

 private:
  void storeRatio(double value, double limit);
};
