/*
 * Splits paths, finds the user's data folder, the module's own bundle and font files, and creates
 * folders and temporary files. File reading goes through open_regular_file, which turns away
 * folders, pipes and devices before a byte is read. Functions returning char* hand over memory
 * that the caller must release with free, or null when there is no answer. Folder paths built from
 * the environment end in a slash, so a file name can be appended directly.
 */
#include "util/path.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <dlfcn.h>
#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <sys/stat.h>
#include <unistd.h>

#include "util/Log.h"
#include "util/MallocText.h"

namespace util {

namespace {

char* copyOf(const std::string& text)
{
    return ::strdup(text.c_str());
}

// stat follows symbolic links, so a link to a folder counts as a folder.
bool isFolder(const char* path)
{
    struct stat info {};
    return ::stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

// Like mkdir -p for an absolute path: every missing folder on the way is made.
bool createFolders(const std::string& path)
{
    // The search starts at 1 to pass over the root slash. "/a/b" makes "/a" first and then, when
    // no slash is left and substr takes the whole text, "/a/b".
    for (size_t slash = path.find('/', 1); ; slash = path.find('/', slash + 1)) {
        const std::string prefix = path.substr(0, slash);
        if (!prefix.empty() && ::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) {
            return false;
        }
        if (slash == std::string::npos) {
            break;
        }
    }
    // EEXIST is also reported when a plain file has the name, so the final path is checked to be a
    // folder.
    return isFolder(path.c_str());
}

// Relative values are ignored, as they would depend on the current folder. The result is empty
// when neither variable holds an absolute path, and callers must test for that.
std::string dataFolder()
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/') {
        return xdg;
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') {
        return std::string(home) + "/.local/share";
    }
    return std::string();
}

// A face may carry several names, for instance one for each language, so the values are tried in
// turn until fontconfig has no more.
bool hasName(FcPattern* font, const char* object, const char* name)
{
    FcChar8* value = nullptr;
    for (int i = 0; FcPatternGetString(font, object, i, &value) == FcResultMatch; ++i) {
        if (FcStrCmpIgnoreCase(value, reinterpret_cast<const FcChar8*>(name)) == 0) {
            return true;
        }
    }
    return false;
}

char* fileOf(FcPattern* font)
{
    FcChar8* file = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch && file != nullptr) {
        // Fontconfig returns a pointer into the pattern, so the path is copied before the caller
        // destroys it.
        return ::strdup(reinterpret_cast<const char*>(file));
    }
    return nullptr;
}

// The best face of the family when the best match really is that family, not a fallback.
char* matchFamily(const char* name)
{
    FcPattern* pattern = FcPatternCreate();
    if (pattern == nullptr) {
        return nullptr;
    }
    char* path = nullptr;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name));
    // Fontconfig expects both substitutions to be applied to the pattern before FcFontMatch is
    // called.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        if (hasName(match, FC_FAMILY, name)) {
            path = fileOf(match);
        }
        // The match is a new pattern of its own and has to be destroyed besides the one searched
        // with.
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return path;
}

// The first installed face whose object (full name, PostScript name) is the name.
char* listByName(const char* object, const char* name)
{
    FcPattern* pattern = FcPatternCreate();
    // The set names the properties that listed patterns will carry; fileOf needs just the file.
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, nullptr);
    char* path = nullptr;
    if (pattern != nullptr && objects != nullptr) {
        FcPatternAddString(pattern, object, reinterpret_cast<const FcChar8*>(name));
        // Listing returns only faces that match the pattern, without fallbacks, so no name check
        // like the one in matchFamily is needed.
        if (FcFontSet* fonts = FcFontList(nullptr, pattern, objects)) {
            for (int i = 0; i < fonts->nfont && path == nullptr; ++i) {
                path = fileOf(fonts->fonts[i]);
            }
            FcFontSetDestroy(fonts);
        }
    }
    if (objects != nullptr) {
        FcObjectSetDestroy(objects);
    }
    if (pattern != nullptr) {
        FcPatternDestroy(pattern);
    }
    return path;
}

// Its value is not used: its address lies inside this module, which lets dladdr tell which file
// the module was loaded from.
const char MODULE_MARKER = 0;

} // namespace

bool is_path_relative(const char* path)
{
    return path == nullptr || path[0] != '/';
}

// "/a/b.txt" gives "/a/", "b.txt" gives "./", and a path that is empty or ends in a slash comes
// back unchanged. The slash is kept, so appending the file part names the same file again.
char* get_path_part(const char* path)
{
    if (path == nullptr) {
        return nullptr;
    }
    const size_t n = std::strlen(path);
    if (n == 0 || path[n - 1] == '/') {
        return ::strdup(path);
    }
    const char* slash = std::strrchr(path, '/');
    if (slash == nullptr) {
        return ::strdup("./");
    }
    return ::strndup(path, static_cast<size_t>(slash - path) + 1);
}

// A path that ends in a slash has no file part and gives null, not an empty string.
char* get_file_part(const char* path)
{
    if (path == nullptr) {
        return nullptr;
    }
    const size_t n = std::strlen(path);
    if (n == 0 || path[n - 1] == '/') {
        return nullptr;
    }
    const char* slash = std::strrchr(path, '/');
    return ::strdup(slash != nullptr ? slash + 1 : path);
}

char* get_temp_file_name()
{
    const char* folder = std::getenv("TMPDIR");
    if (folder == nullptr || folder[0] != '/') {
        folder = "/tmp";
    }
    std::string name = std::string(folder) + "/vantor-XXXXXX";
    // mkstemp fills in the X characters in place and creates the file, which reserves the name.
    // The empty file stays on disk, and removing it is up to the caller.
    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
        UTIL_LOG(LOG_LEVEL_WARNING) << "get_temp_file_name: failed to create a file in \"" << folder << "\".";
        return nullptr;
    }
    ::close(fd);
    return copyOf(name);
}

FILE* open_regular_file(const char* path)
{
    if (path == nullptr) {
        return nullptr;
    }
    // Opening without blocking: a FIFO without a writer would otherwise wait for one for ever.
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return nullptr;
    }
    struct stat info {};
    // Checking the open descriptor instead of the path makes sure that the file tested is the one
    // that will be read.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        UTIL_LOG(LOG_LEVEL_WARNING) << "open_regular_file: \"" << path << "\" is not a regular file.";
        return nullptr;
    }
    // Non-blocking mode was wanted for the open alone, so it is cleared before the stream is
    // built.
    const int flags = ::fcntl(fd, F_GETFL);
    FILE* file = flags != -1 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != -1 ? ::fdopen(fd, "rb") : nullptr;
    // On success fdopen takes over the descriptor and fclose will close it; it is closed here only
    // when there is no stream.
    if (file == nullptr) {
        ::close(fd);
    }
    return file;
}

// A null or missing path answers false, so true means that something exists there and is no
// regular file. A folder counts as special.
bool is_special_file(const char* path)
{
    struct stat info {};
    if (path == nullptr || ::stat(path, &info) != 0 || S_ISREG(info.st_mode)) {
        return false;
    }
    UTIL_LOG(LOG_LEVEL_WARNING) << "open_regular_file: \"" << path << "\" is not a regular file.";
    return true;
}

// The outputs are written on success alone. The caller then owns the buffer.
bool get_file_contents(const char* path, char** data, size_t* size)
{
    if (path == nullptr || data == nullptr || size == nullptr) {
        return false;
    }
    FILE* file = open_regular_file(path);
    if (file == nullptr) {
        return false;
    }
    bool ok = false;
    // Holds the buffer so that a failed read frees it on return.
    MallocText buffer;
    long length = -1;
    if (std::fseek(file, 0, SEEK_END) == 0 && (length = std::ftell(file)) >= 0 &&
        std::fseek(file, 0, SEEK_SET) == 0) {
        if (static_cast<unsigned long>(length) > MAX_FILE_SIZE) {
            UTIL_LOG(LOG_LEVEL_WARNING) << "get_file_contents: file \"" << path << "\" is larger than "
                                        << MAX_FILE_SIZE << " bytes.";
        } else {
            // The additional zero byte ends the contents as a C string and is not counted in size.
            // An empty file thus succeeds with a one-byte buffer.
            buffer.reset(static_cast<char*>(std::calloc(static_cast<size_t>(length) + 1, 1)));
            ok = buffer != nullptr && std::fread(buffer.get(), 1, static_cast<size_t>(length), file) == static_cast<size_t>(length) &&
                 !std::ferror(file);
        }
    }
    std::fclose(file);
    if (!ok) {
        return false;
    }
    *data = buffer.release();
    *size = static_cast<size_t>(length);
    return true;
}

// Makes one level only, so the parent must exist. A folder that is already there counts as
// success; the mode is narrowed by the process's umask.
bool create_directory(const char* path)
{
    if (path == nullptr || path[0] == '\0') {
        return false;
    }
    if (::mkdir(path, 0777) == 0) {
        return true;
    }
    return errno == EEXIST && isFolder(path);
}

char* get_user_application_data_path()
{
    const std::string folder = dataFolder();
    return folder.empty() ? nullptr : copyOf(folder + "/");
}

char* get_user_application_data_path(const char*, const char* folder, bool create)
{
    const std::string base = dataFolder();
    if (base.empty() || folder == nullptr) {
        return nullptr;
    }
    const std::string path = base + "/" + folder + "/";
    // The base is made with its parents, but the last step makes a single level: a folder of "a/b"
    // fails unless "a" is already in the base. Without create, the path is returned whether or not
    // it exists.
    if (create && !(createFolders(base) && create_directory(path.c_str()))) {
        UTIL_LOG(LOG_LEVEL_WARNING) << "get_user_application_data_path: failed to create \"" << path << "\".";
        return nullptr;
    }
    return copyOf(path);
}

char* get_module_file_name(const char*)
{
    Dl_info info {};
    if (::dladdr(&MODULE_MARKER, &info) == 0 || info.dli_fname == nullptr) {
        return nullptr;
    }
    char resolved[PATH_MAX];
    // Resolving links first means that the folder names below are tested at the module's real
    // location.
    if (::realpath(info.dli_fname, resolved) == nullptr) {
        return nullptr;
    }
    // bundle/Contents/x86_64-linux/NAME.so
    std::string path(resolved);
    static const char* const inner[] = {"x86_64-linux", "Contents"};
    size_t slash = path.rfind('/');
    // The length test comes before the subtraction, which would wrap around for a path shorter
    // than three characters.
    if (slash == std::string::npos || path.size() < 3 || path.compare(path.size() - 3, 3, ".so") != 0) {
        return nullptr;
    }
    // For "/x/Foo/Contents/x86_64-linux/Foo.so" the rounds cut the file name and then
    // "x86_64-linux", checking the last folder left each time. The resize after the loop drops
    // "Contents" and leaves "/x/Foo".
    for (const char* folder : inner) {
        path.resize(slash);
        slash = path.rfind('/');
        if (slash == std::string::npos || path.compare(slash + 1, std::string::npos, folder) != 0) {
            return nullptr;
        }
    }
    path.resize(slash);
    return path.empty() ? nullptr : copyOf(path);
}

char* get_font_path(const char* fontName)
{
    if (fontName == nullptr || fontName[0] == '\0') {
        return nullptr;
    }
    // The family goes first, so "DejaVu Sans" finds its best face. "DejaVu Sans Bold" is a full
    // name and "DejaVuSans-Bold" a PostScript name, which the later lookups find.
    char* path = matchFamily(fontName);
    if (path == nullptr) {
        path = listByName(FC_FULLNAME, fontName);
    }
    if (path == nullptr) {
        path = listByName(FC_POSTSCRIPT_NAME, fontName);
    }
    return path;
}

} // namespace util
