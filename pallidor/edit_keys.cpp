// The list screen's key table, by scan code for the extended keys.
#include "pallidor/edit_keys.h"

#include <utility>

#include "platform/console/key_codes.h"

namespace qx::pallidor {
namespace {

constexpr std::pair<uint8_t, ListKey> EXTENDED_KEYS[] = {
    {scan::Up, ListKey::up},          {scan::Down, ListKey::down},   {scan::PgUp, ListKey::page_up},
    {scan::PgDn, ListKey::page_down}, {scan::Home, ListKey::home},   {scan::End, ListKey::end},
    {scan::Left, ListKey::cut},       {scan::Right, ListKey::paste}, {scan::Ins, ListKey::insert},
    {scan::Del, ListKey::remove},     {scan::F1, ListKey::help},
};

}  // namespace

ListKey read_list_key(Console& console) {
  const uint8_t code = console.read_key();
  if (code == key::Esc) return ListKey::leave;
  if (code != 0) return ListKey::none;
  const uint8_t scan_code = console.read_key();
  for (const auto& [extended_scan, list_key] : EXTENDED_KEYS) {
    if (extended_scan == scan_code) return list_key;
  }
  return ListKey::none;
}

bool ask_yes(Console& console) {
  for (;;) {
    const uint8_t code = console.read_key();
    if (code == 0) {
      (void)console.read_key();
      continue;
    }
    if (code == key::Enter || code == 'Y' || code == 'y') return true;
    if (code == 'N' || code == 'n') return false;
  }
}

}  // namespace qx::pallidor
