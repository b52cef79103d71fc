#include "store/menu_board_link.h"

#include <string>

#include "engine/log.h"

// The medallion board comes with the main menu; until it is in, the announcements are logged.
namespace store_board {

void ThankYou(const gb::Component&) {
  gb::Log::Info("Store: no medallion board for the thank-you");
}

void TwoMeds(const gb::Component&, int iD01, int iD02) {
  gb::Log::Info("Store: no medallion board for medallions " + std::to_string(iD01) + ", " +
                std::to_string(iD02));
}

void ThreeMeds(const gb::Component&, int iD01, int iD02, int iD03) {
  gb::Log::Info("Store: no medallion board for medallions " + std::to_string(iD01) + ", " +
                std::to_string(iD02) + ", " + std::to_string(iD03));
}

}  // namespace store_board
