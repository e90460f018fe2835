// make-sample-bbs DIR: writes the sample BBS under DIR and prints the settings
// that point the programs at it. DIR must be new or empty: the sample is for
// trying the programs, and writing it over a directory that holds anything
// (a BBS above all) would overwrite that.
#include <filesystem>
#include <iostream>
#include <string_view>
#include <system_error>

#include "platform/files/run_time_error.h"
#include "qx_version.h"
#include "tools/sample_bbs.h"

namespace {

namespace fs = std::filesystem;

constexpr int EXIT_MADE = 0;
constexpr int EXIT_WRITE_FAILED = 1;
constexpr int EXIT_REFUSED = 2;

constexpr std::string_view USAGE =
    "Usage: make-sample-bbs DIR\n"
    "Writes a small sample Quorvex BBS under DIR, a new or empty directory:\n"
    "drive C: in DIR/c with the system directory C:\\QX, a CD-ROM D: in DIR/d and\n"
    "a second disk E: in DIR/e. Then prints the settings that point tovask,\n"
    "merrith and pallidor at it. A DIR that starts with - is written ./-DIR.\n"
    "\n"
    "Options:\n"
    "  -h, --help   show this help and end\n"
    "  --version    show the version and end\n"
    "\n"
    "Exit status: 0 made; 1 a file could not be written; 2 a wrong argument, or\n"
    "DIR exists and is not an empty directory (nothing is written).\n"
    "See make-sample-bbs(1).\n";

int refuse(std::string_view reason) {
  std::cerr << "make-sample-bbs: " << reason << "\n" << USAGE;
  return EXIT_REFUSED;
}

// Empty when DIR may take the sample: it does not exist, or it is an empty
// directory.
std::string why_not_writable(const fs::path& root) {
  std::error_code error;
  const fs::file_status status = fs::status(root, error);
  if (!fs::exists(status)) return {};
  if (fs::is_directory(status)) {
    if (fs::is_empty(root, error)) return {};
    if (error) return root.string() + ": " + error.message();
    return root.string() + " exists and is not empty: give a new or empty directory";
  }
  return root.string() + " exists and is not a directory: give a new or empty directory";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return refuse(argc < 2 ? "no directory given" : "one directory only");
  const std::string_view argument = argv[1];
  if (argument == "--help" || argument == "-h") {
    std::cout << USAGE << std::flush;
    return std::cout ? EXIT_MADE : EXIT_WRITE_FAILED;
  }
  if (argument == "--version") {
    std::cout << "make-sample-bbs " QX_VERSION "\n" << std::flush;
    return std::cout ? EXIT_MADE : EXIT_WRITE_FAILED;
  }
  if (argument.starts_with("-")) return refuse("unknown option " + std::string(argument));
  const fs::path root = argv[1];
  if (const std::string reason = why_not_writable(root); !reason.empty()) return refuse(reason);
  try {
    qx::sample::write_sample_bbs(root);
  } catch (const qx::RunTimeError& error) {
    std::cerr << qx::run_time_error_line(error) << "\n";
    return EXIT_WRITE_FAILED;
  } catch (const fs::filesystem_error& error) {
    std::cerr << "make-sample-bbs: " << error.what() << "\n";
    return EXIT_WRITE_FAILED;
  }
  std::cout << qx::sample::sample_bbs_settings(root) << std::flush;
  return std::cout ? EXIT_MADE : EXIT_WRITE_FAILED;
}
