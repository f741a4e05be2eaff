#pragma once

// The dialog that hosts a section sheet (the box, T and solid box girder pages): its pages call
// it after every edit of one of their value fields (refresh: the properties and the outline follow
// the typed values) and after the name changes (updatePropertyCaptions).
class SectionPageOwner {
 public:
  virtual ~SectionPageOwner() = default;
  virtual void refresh() = 0;
  virtual void updatePropertyCaptions() = 0;
};
