#pragma once

#include "dialogs/ResponseSpectrumEditor.h"
#include "ui/BaseDlg.h"

class PreviewFrame;
class QPainter;
struct PreviewLayout;

// "Special SAP information": the response-spectrum options of the SAP2000 / CSiBridge export,
// with a preview of the curve.
class DlgSAP : public BaseDlg {
 public:
  static constexpr int kTemplateId = 259;
  static constexpr int kCommandId = 32976;
  static constexpr int kIncludeId = 1267;
  static constexpr int kAtc32Id = 1389;
  static constexpr int kSiteId = 1390;
  static constexpr int kSoilId = 1372;
  static constexpr int kMagnitudeId = 1374;
  static constexpr int kAccelerationId = 1375;
  static constexpr int kFileNameId = 1101;
  static constexpr int kBrowseId = 1393;
  static constexpr int kCqcId = 1394;
  static constexpr int kSrssId = 1395;
  static constexpr int kScaleFactorId = 1388;
  static constexpr int kPreviewId = 1077;

  explicit DlgSAP(QWidget* parent = nullptr);
  ~DlgSAP() override;

  static DialogTemplate dialogTemplate();

  bool OnInitDialog() override;
  void DoDataExchange(DataExchange& exchange) override;

  void fillChoices();
  void limitAccelerations();
  void makeSpectrumFileName();
  void updateControls();
  void loadSpectrum();
  // Asks for the preview to be painted again.
  void drawCurve();
  void OnBrowse();

  PreviewFrame& preview() const { return *preview_; }
  ResponseSpectrumEditor& editor() { return editor_; }

 private:
  // The choices as the lists show them now, into the editor.
  void takeSelections();
  void paintCurve(QPainter& painter, const PreviewLayout& layout, int charWidth, int lineHeight);

  ResponseSpectrumEditor editor_;
  PreviewFrame* preview_ = nullptr;
};
