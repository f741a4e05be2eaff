#include "sheets/PathTypePictures.h"

#include <QComboBox>
#include <QEvent>

#include "sheets/DlpPSparabolic.h"
#include "ui/BitmapCombo.h"
#include "ui/PageView.h"

namespace {

constexpr int kPictureWidth = 36;
constexpr int kNormalStrip = 256;
constexpr int kSelectedStrip = 258;
constexpr int kDisabledStrip = 257;

// The page's own list stays beneath as the mirror of the page's table; the pictures follow its
// enabling, which has no signal of its own.
class EnablingFollower : public QObject {
 public:
  EnablingFollower(QWidget* source, QWidget* follower) : QObject(follower), follower_(follower) {
    source->installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::EnabledChange)
      follower_->setEnabled(static_cast<QWidget*>(watched)->isEnabled());
    return false;
  }

 private:
  QWidget* follower_;
};

}  // namespace

BitmapCombo* attachPathTypePictures(PageView& view, DlpPSparabolic& page) {
  auto* list = qobject_cast<QComboBox*>(view.GetDlgItem(DlpPSparabolic::IDC_PATH_TYPE));
  if (list == nullptr) return nullptr;
  auto* pictures = new BitmapCombo(&view);
  pictures->setBitmaps(kPictureWidth, kNormalStrip, kSelectedStrip, kDisabledStrip);
  const auto texts = pathTypeTexts();
  pictures->setItems(texts, std::vector<int>(texts.size(), 1));
  pictures->setGeometry(list->geometry());
  pictures->setEnabled(list->isEnabled());
  pictures->raise();
  // The list keeps its place in the tab order and its mirror role, out of sight.
  list->resize(0, 0);
  new EnablingFollower(list, pictures);

  QObject::connect(list, &QComboBox::currentIndexChanged, pictures, [pictures](int index) {
    if (pictures->isPrepared() && pictures->currentIndex() != index) pictures->setCurrentIndex(index);
  });
  QObject::connect(pictures, &QComboBox::activated, pictures,
                   [&page](int index) { page.pickEntry(DlpPSparabolic::IDC_PATH_TYPE, index); });
  const auto attach = [pictures, list] {
    pictures->attach();
    pictures->setCurrentIndex(list->currentIndex());
  };
  if (page.isListAttached())
    attach();
  else
    page.setListAttachment(attach);
  QObject::connect(pictures, &QObject::destroyed, [&page] { page.setListAttachment(nullptr); });
  return pictures;
}
