#include "gadgets/gadget_id.h"

GB_REFLECT(GadgetID) {
  gb::Reflect<GadgetID>("GadgetID");
}
