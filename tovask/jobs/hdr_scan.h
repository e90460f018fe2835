// Every record of an area's HDR file, for the jobs for scripts: read in blocks,
// without the screens' limit of a thousand rows, and without a stop on a
// failure: the job says why in its line for the area and goes on.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "common/hdr_record.h"
#include "common/numbers.h"
#include "tovask/tables/bbs_files.h"

namespace qx::tovask {

struct HdrScan {
  DosCode code = DOS_OK;  // the first failure; a partial last record is DOS_READ_PAST_END
  std::string where;      // "open C:\QX\FDB\HDR\FDB3.HDR"
  uint64_t records = 0;   // records in the file, used or not

  bool ok() const { return code == DOS_OK; }
};

// Calls `each` for every used record with its number. On a failure the records
// before it were passed.
HdrScan scan_hdr_records(BbsFiles& bbs, AreaNumber area,
                         const std::function<void(const HdrRecord&, RecordNumber)>& each);

}  // namespace qx::tovask
