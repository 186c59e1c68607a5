#pragma once

#include <cstddef>
#include <cstdio>

namespace util {

// Path, file and folder helpers. Every text result is a new heap buffer (std::malloc) that the
// caller frees with std::free. Main thread or any thread; never on the audio thread.

// True unless the path begins with "/".
bool is_path_relative(const char* path);

// The folder part of the path followed by "/" ("/a/b/ui.xml" gives "/a/b/", "ui.xml" gives
// "./"); an empty path and one ending in "/" come back as a copy. Null for null.
char* get_path_part(const char* path);

// The last path component; null for null, an empty path or one ending in "/".
char* get_file_part(const char* path);

// The name of a new, empty temporary file, created for this caller alone; null on failure.
char* get_temp_file_name();

// The file opened for reading in binary mode, or null when it cannot be opened or is not a
// regular file (logged: a FIFO, device or folder could block or never end). The check is made
// on the opened file, so a file swapped in after a check by name cannot block the caller.
FILE* open_regular_file(const char* path);

// Whether the path names something that exists and is not a regular file (a FIFO, device or
// folder), logged as open_regular_file logs it; false for a regular file or a missing one. For
// callers that open files in their own way (scripts' io library, file URLs); never blocks.
bool is_special_file(const char* path);

// Reads the whole file into a new buffer of size + 1 bytes (the extra byte is a NUL) and
// answers it with its size; false, with the outputs untouched, when the file cannot be opened,
// is not a regular file (open_regular_file), cannot be measured or read, or is larger than MAX_FILE_SIZE.
bool get_file_contents(const char* path, char** data, size_t* size);
constexpr size_t MAX_FILE_SIZE = size_t(1) << 30;

// Creates the last component of the path as a folder in its existing parent. An existing item of
// that name is success when it is a folder and failure otherwise.
bool create_directory(const char* path);

// The user's application-data folder (the XDG data folder) followed by "/"; null on failure.
char* get_user_application_data_path();
// The application-data folder, folder and "/"; company is not used. With create, the folder is
// made (and a missing data folder with it); null when that fails.
char* get_user_application_data_path(const char* company, const char* folder, bool create);

// The path of the bundle (NAME.vst3, without a trailing "/") that holds this module; null when the
// module is not inside a bundle. The identifier is not used: a module has one bundle.
char* get_module_file_name(const char* bundleIdentifier);

// The file of the installed font whose family, full name or PostScript name is the name; null
// when there is none.
char* get_font_path(const char* fontName);

} // namespace util
