#pragma once

class BitmapCombo;
class DlpPSparabolic;
class PageView;

// Puts the path type's picture list over the page's list control in its window: the pictures are
// prepared when the page first attaches its list, follow the page's selection and enabling, and a
// pick goes to the page as the user's.
BitmapCombo* attachPathTypePictures(PageView& view, DlpPSparabolic& page);
