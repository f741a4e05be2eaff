#pragma once

#include <QComboBox>
#include <QRect>
#include <memory>
#include <string>
#include <vector>

#include "ui/ImageList.h"

class DeviceContext;

// A drop-down list whose items show a small picture from a strip, then a text. Configured with
// setBitmaps and setItems before it is shown; the pictures and the list entries are made once,
// on the first of attach() (taking over a control of a dialog template) or the first showing.
class BitmapCombo : public QComboBox {
  Q_OBJECT

 public:
  // Item states as the drawing code sees them.
  enum ItemState : unsigned { Selected = 0x0001, Disabled = 0x0004, Focus = 0x0010 };

  struct DrawItemInfo {
    int itemIndex = -1;  // -1: the list is empty
    unsigned state = 0;
    QRect rect;
  };

  struct Item {
    int pictureIndex = 0;
    int column = 1;  // 1-based: the picture goes into this column of picture-wide cells
    std::string text;
  };

  explicit BitmapCombo(QWidget* parent = nullptr);
  ~BitmapCombo() override;

  void setBitmaps(int pictureWidth, int normalId, int selectedId, int disabledId);
  int setItems(const std::vector<std::string>& texts, const std::vector<int>& columns);

  // Takes over as the control of a dialog: prepares and selects the first entry.
  void attach();
  // Loads the three picture lists and adds the entries; nothing the second time.
  void prepare();
  bool isPrepared() const { return prepared_; }

  void drawItem(DeviceContext& dc, const DrawItemInfo& info) const;

  int pictureWidth() const { return pictureWidth_; }
  const ImageList& normalPictures() const { return normal_; }
  const ImageList& selectedPictures() const { return selected_; }
  const ImageList& disabledPictures() const { return disabled_; }
  const std::vector<std::unique_ptr<Item>>& items() const { return items_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  int pictureWidth_ = 0;
  int normalId_ = 0;
  int selectedId_ = 0;
  int disabledId_ = 0;
  ImageList normal_;
  ImageList selected_;
  ImageList disabled_;
  std::vector<std::unique_ptr<Item>> items_;
  bool prepared_ = false;
};
