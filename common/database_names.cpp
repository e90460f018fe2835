// Database file names: base + kind + "\FDB" + area + extension.
#include "common/database_names.h"

namespace qx {

// A value outside the enumerators gives an empty text, not an error.
std::string_view kind_text(DatabaseKind kind) {
  switch (kind) {
    case DatabaseKind::hdr:
      return "HDR";
    case DatabaseKind::idx:
      return "IDX";
    case DatabaseKind::txt:
      return "TXT";
  }
  return {};
}

// Nothing is put between base and kind, so the base path must bring its own trailing backslash. A
// given extension must likewise include its dot; only the default one gets it here.
std::string database_file_name(std::string_view file_base_path, DatabaseKind kind, AreaNumber area,
                               std::string_view extension) {
  std::string name(file_base_path);
  name += kind_text(kind);
  name += "\\FDB";
  name += std::to_string(value_of(area));
  if (extension.empty()) {
    name += '.';
    name += kind_text(kind);
  } else {
    name += extension;
  }
  return name;
}

}  // namespace qx
