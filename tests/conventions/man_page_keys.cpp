// Reads only the roff the pages use for keys: ".SH KEYS", then ".SS title" and
// ".TP" followed by ".B names".
#include "tests/conventions/man_page_keys.h"

#include <fstream>
#include <stdexcept>

#include "tests/conventions/key_words.h"

namespace qx::testing {

namespace {

std::string unquoted(std::string text) {
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
    return text.substr(1, text.size() - 2);
  return text;
}

}  // namespace

ManPageKeys read_man_page_keys(const std::filesystem::path& page) {
  std::ifstream in(page);
  if (!in) throw std::runtime_error(std::string("cannot read ").append(page.string()));
  ManPageKeys keys;
  bool in_keys = false;
  bool after_tp = false;
  std::string subsection;
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with(".SH ")) {
      in_keys = line == ".SH KEYS";
      continue;
    }
    if (!in_keys) continue;
    if (line.starts_with(".SS ")) {
      subsection = unquoted(line.substr(4));
      keys[subsection];
    } else if (after_tp && line.starts_with(".B ")) {
      for (std::string& name : split_names(line.substr(3)))
        keys[subsection].push_back(std::move(name));
    }
    after_tp = line == ".TP";
  }
  return keys;
}

}  // namespace qx::testing
