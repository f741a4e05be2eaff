#pragma once

// Notifications a handler can be bound to, by control id. Each comes only as the framework sends
// it: a click; every change of an edit's text, the program's own included; a combo's text typed by
// the user; a combo's or list's selection chosen by the user (never one the program makes, so a
// handler may put a selection back without being called again); a combo's list about to open (the
// value fields refill it there); a double click on a list item.
enum class Notification {
  BN_CLICKED,
  EN_CHANGE,
  CBN_EDITCHANGE,
  CBN_SELCHANGE,
  LBN_SELCHANGE,
  CBN_DROPDOWN,
  LBN_DBLCLK
};
