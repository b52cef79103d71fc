#pragma once
// The store's announcements on the main menu's medallion board.
#include "engine/object.h"

namespace store_board {

/// The thank-you message (a store advert watched, moonstones bought).
void ThankYou(const gb::Component& from);
/// The two-medallion display with the tracks of a small pack.
void TwoMeds(const gb::Component& from, int iD01, int iD02);
/// The three-medallion display with the tracks of a large pack.
void ThreeMeds(const gb::Component& from, int iD01, int iD02, int iD03);

}  // namespace store_board
