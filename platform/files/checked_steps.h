// File steps after which a program has nothing of its own to say when they
// fail: the failure is a run-time stop naming the step and the DOS path.
#pragma once

#include <string_view>

#include "platform/files/file_system.h"

namespace qx {

// Closes the file; a failed close stops with "close <path>".
void close_checked(DosFile& file);

// Flushes the entries of a directory (or of the directory holding a file) to
// disk; a failure stops with "flush <path>". A journal never moves past a step
// whose renames may still be lost in a power cut.
void flush_directory(FileSystem& files, std::string_view path);
// flush_directory of the directory that held the file at `path` ("C:\FILES\"
// for "C:\FILES\A.ZIP"), for a file just removed: its name no longer tells
// the directory apart from a file.
void flush_directory_that_held(FileSystem& files, std::string_view path);

}  // namespace qx
