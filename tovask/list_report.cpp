#include "tovask/list_report.h"

namespace qx::tovask {

void write_area_listing(TovaskState&) {}

}  // namespace qx::tovask
