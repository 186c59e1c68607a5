// The interface reader, in sections: value parsing (free functions), the parser's handlers,
// the element as the component types' attribute groups see it, reading the file, elements,
// the shared attribute groups, values, paths.
#include "ui/document/XmlReader.h"

#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <libxml/entities.h>
#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include "ui/core/AbsoluteLayout.h"
#include "ui/core/BorderLayout.h"
#include "ui/core/BoxLayout.h"
#include "ui/core/CardLayout.h"
#include "ui/core/Container.h"
#include "ui/core/EmptyBorder.h"
#include "ui/core/FlowLayout.h"
#include "ui/core/GridLayout.h"
#include "ui/core/LineBorder.h"
#include "ui/core/String.h"
#include "ui/document/ComponentTypes.h"
#include "ui/document/Document.h"
#include "ui/document/TemporaryFile.h"
#include "ui/graphics/BaseMultiResolutionImage.h"
#include "ui/graphics/BufferedImage.h"
#include "ui/graphics/Font.h"
#include "ui/graphics/FontFile.h"
#include "ui/graphics/ImageReaderPng.h"
#include "util/Log.h"
#include "util/MallocText.h"
#include "util/Ref.h"
#include "util/ZipReader.h"
#include "util/encoding.h"
#include "util/path.h"
#include "util/text.h"

namespace ui {
namespace {

// Entities inside entities, at most this deep (libxml2 refuses loops while parsing).
constexpr int MAX_ENTITY_DEPTH = 16;

// Reads in progress on this thread, one inside another through a script.
thread_local int t_readDepth = 0;

const char* text(const xmlChar* s)
{
    return reinterpret_cast<const char*>(s);
}

// The type is tested first because libxml2 gives text and comment nodes names of their own, such
// as "text", which an element may have too.
bool isNamed(const xmlNode* node, const char* name)
{
    return node->type == XML_ELEMENT_NODE && std::strcmp(text(node->name), name) == 0;
}

// Space plus the codes 9 to 13, tab to carriage return: the C locale's white space, whatever the
// host's locale is.
bool isSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Optional white space, an optional sign and leading digits; 0 without digits. Values beyond
// the 32-bit range saturate.
int32_t parseInteger(const char* s)
{
    while (isSpace(*s)) {
        ++s;
    }
    bool negative = false;
    if (*s == '+' || *s == '-') {
        negative = *s == '-';
        ++s;
    }
    int64_t value = 0;
    for (; *s >= '0' && *s <= '9'; ++s) {
        // The cap at 2147483648 applies after each digit, so the next step multiplies at most that
        // by 10 and a long run of digits cannot overflow 64 bits. One above INT32_MAX is let
        // through because -2147483648 needs it; the clamp below brings the positive case back to
        // 2147483647.
        value = std::min<int64_t>(value * 10 + (*s - '0'), int64_t(1) << 31);
    }
    value = negative ? -value : value;
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// A decimal number from the start of the text (optional white space and sign, digits with an
// optional fraction and exponent); 0 without one, and for one beyond the range of a double.
double parseReal(const char* s)
{
    while (isSpace(*s)) {
        ++s;
    }
    bool negative = false;
    if (*s == '+' || *s == '-') {
        negative = *s == '-';
        ++s;
    }
    // The sign stays outside the range because from_chars refuses a leading plus; it is put back
    // on the value at the end.
    const char* start = s;
    const char* end = s;
    bool digits = false;
    for (; *end >= '0' && *end <= '9'; ++end) {
        digits = true;
    }
    if (*end == '.') {
        for (++end; *end >= '0' && *end <= '9'; ++end) {
            digits = true;
        }
    }
    // Turns away an empty text and a lone point, and also "inf" and "nan", which from_chars would
    // accept.
    if (!digits) {
        return 0.0;
    }
    if (*end == 'e' || *end == 'E') {
        // An exponent counts only with a digit in it: for "2e3" end moves past the 3 and the value
        // is 2000, for "2em" end stays before the e and the value is 2.
        const char* exponent = end + 1;
        if (*exponent == '+' || *exponent == '-') {
            ++exponent;
        }
        if (*exponent >= '0' && *exponent <= '9') {
            for (end = exponent; *end >= '0' && *end <= '9'; ++end) {
            }
        }
    }
    // from_chars reads the C locale's form whatever the host's locale is.
    double value = 0.0;
    if (std::from_chars(start, end, value, std::chars_format::general).ec != std::errc()) {
        return 0.0;
    }
    return negative ? -value : value;
}

// "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA".
bool parseColor(const std::string& s, Color& color)
{
    // By length minus 4: components, digits per component and divisor; 0 components refuse.
    static const struct {
        int components;
        int digits;
        float divisor;
    } FORMS[6] = {{3, 1, 15.0f}, {4, 1, 15.0f}, {0, 0, 0.0f}, {3, 2, 255.0f}, {0, 0, 0.0f}, {4, 2, 255.0f}};
    // The length test comes first: it keeps the index into FORMS between 0 and 5. "#FF8000" has 7
    // characters, so entry 3 applies, three components of two digits; 6 and 8 characters meet the
    // entries with 0 components.
    if (s.size() < 4 || s.size() > 9 || s[0] != '#' || FORMS[s.size() - 4].components == 0) {
        return false;
    }
    const auto& form = FORMS[s.size() - 4];
    // Alpha starts at 1, so the forms without it are opaque.
    float components[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (int i = 0; i < form.components; ++i) {
        int value = 0;
        for (int d = 0; d < form.digits; ++d) {
            const int digit = util::hexDigitValue(s[1 + static_cast<size_t>(i * form.digits + d)]);
            if (digit < 0) {
                return false;
            }
            value = value * 16 + digit;
        }
        // The divisor is the largest value the digits can have. In "#F80" the F gives 15 / 15 = 1
        // and the 8 gives 8 / 15, about 0.53; in "#FF8000" the 80 gives 128 / 255, about 0.50.
        components[i] = static_cast<float>(value) / form.divisor;
    }
    // Written only once all digits have been accepted, so a refused text leaves the caller's color
    // as it was.
    color = Color(components[0], components[1], components[2], components[3]);
    return true;
}

// Runs parallel to the values array in logParseError, whose loop goes by the length of this one: a
// label added here needs its value at the same position there.
const char* const ERROR_FIELDS[] = {"domain: ", "code: ", "message: ", "level: ", "file: ", "line: ",
                                    "str1: ", "str2: ", "str3: ", "int1: ", "int2: "};

// The parse error's fields at the detail levels.
// libxml2's message without the line feed it ends with; the log line has its own.
std::string errorMessage(const xmlError& error)
{
    std::string message = error.message != nullptr ? error.message : "";
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) {
        message.pop_back();
    }
    // A message that is null or holds only line ends is replaced by the code, as in "error 4".
    return message.empty() ? "error " + std::to_string(error.code) : message;
}

void logParseError(const xmlError& error)
{
    UTIL_LOG(util::LOG_LEVEL_DEBUG) << "XmlReader: xml parse error";
    if (util::Log::getReportingLevel() < util::LOG_LEVEL_DEBUG1) {
        return;
    }
    const std::string message = errorMessage(error);
    auto orEmpty = [](const char* s) { return s != nullptr ? s : ""; };
    const std::string values[] = {std::to_string(error.domain), std::to_string(error.code), message,
                                  std::to_string(error.level), orEmpty(error.file), std::to_string(error.line),
                                  orEmpty(error.str1), orEmpty(error.str2), orEmpty(error.str3),
                                  std::to_string(error.int1), std::to_string(error.int2)};
    for (size_t i = 0; i < sizeof ERROR_FIELDS / sizeof ERROR_FIELDS[0]; ++i) {
        UTIL_LOG(util::LOG_LEVEL_DEBUG1) << ERROR_FIELDS[i] << values[i];
    }
}

// The parser's own handlers would load an external subset or entity; neither is ever wanted.
void noExternalSubset(void*, const xmlChar*, const xmlChar*, const xmlChar*) {}

xmlParserInputPtr noEntity(void*, const xmlChar*, const xmlChar*)
{
    return nullptr;
}

// What the parser's own handlers keep for the reader: the lines of elements and the first
// error, the cause (libxml2 goes on after it and its last error is often only a consequence).
struct ParseState {
    // Points at the reader's m_lines. It has to be set before parsing starts, since startElement
    // writes through it without a test.
    std::map<const xmlNode*, long>* lines = nullptr;
    bool failed = false;
    std::string message;
    int line = 0;
};

void keepFirstError(void* context, xmlErrorPtr error)
{
    // The context argument is the parser itself, libxml2's default user data, which parse leaves
    // in place; _private leads on to the ParseState. Warnings are below XML_ERR_ERROR and do not
    // take the one place there is.
    auto* parser = static_cast<xmlParserCtxtPtr>(context);
    auto* state = parser != nullptr ? static_cast<ParseState*>(parser->_private) : nullptr;
    if (state == nullptr || error == nullptr || state->failed || error->level < XML_ERR_ERROR) {
        return;
    }
    state->failed = true;
    state->message = errorMessage(*error);
    state->line = error->line;
}

// libxml2 keeps at most 65535 as an element's line; the lines of later elements are kept here,
// as the parser knows them when the element starts.
void startElement(void* context, const xmlChar* name, const xmlChar* prefix, const xmlChar* uri, int namespaceCount,
                  const xmlChar** namespaces, int attributeCount, int defaultedCount, const xmlChar** attributes)
{
    // libxml2's own handler has to run first: it creates the node and makes it parser->node, which
    // is the key used below.
    xmlSAX2StartElementNs(context, name, prefix, uri, namespaceCount, namespaces, attributeCount, defaultedCount,
                          attributes);
    auto* parser = static_cast<xmlParserCtxtPtr>(context);
    if (parser->node != nullptr && parser->input != nullptr && parser->input->line >= 65535 &&
        parser->_private != nullptr) {
        (*static_cast<ParseState*>(parser->_private)->lines)[parser->node] = parser->input->line;
    }
}

// Counts one running read while in scope, so that each way out of read, an exception included,
// takes the count back. A copy would take it back twice, hence no copying.
class ReadDepth {
public:
    ReadDepth() { ++t_readDepth; }
    ~ReadDepth() { --t_readDepth; }
    ReadDepth(const ReadDepth&) = delete;
    ReadDepth& operator=(const ReadDepth&) = delete;
};

} // namespace

// One element of the file, handed to a component type's attribute group.
class XmlReader::Element final : public ElementReader {
public:
    // The node and the tag are borrowed, so an Element is good only during the call it is made
    // for.
    Element(XmlReader& reader, Node* node, const char* tag, int depth)
        : m_reader(reader), m_node(node), m_tag(tag), m_depth(depth)
    {
    }

    const char* getTag() const override { return m_tag; }
    Component* create() override { return m_reader.create(m_node, m_tag); }
    bool keep(util::RefCount* object) override { return m_reader.m_document->addResource(object); }

    void applyComponentAttributes(Component& component) override
    {
        m_reader.applyComponentAttributes(component, m_node);
    }
    void applyContainerAttributes(Container& container) override
    {
        m_reader.applyContainerAttributes(container, m_node);
    }
    void buildChildren(Container& container) override { m_reader.buildContainerChildren(container, m_node, m_depth); }
    void buildLayers(Container& container) override { m_reader.buildLayers(container, m_node, m_depth); }
    // Visits direct children only, in file order, each one level deeper than this element, so that
    // the depth limit in buildElement holds for what they contain. The Element is a local of the
    // loop; visit may not keep a reference to it.
    void forEachChild(const char* name, const std::function<void(ElementReader&)>& visit) override
    {
        for (xmlNode* child = m_node->children; child != nullptr; child = child->next) {
            if (isNamed(child, name)) {
                Element element(m_reader, child, name, m_depth + 1);
                visit(element);
            }
        }
    }
    void buildItems(const std::function<void(Object& item)>& add) override
    {
        m_reader.buildItems(m_node, m_depth, add);
    }

    std::string readText(const char* name, const std::string& fallback) override
    {
        return m_reader.readText(m_node, name, fallback);
    }
    bool readBoolean(const char* name, bool fallback) override { return m_reader.readBoolean(m_node, name, fallback); }
    int32_t readInteger(const char* name, int32_t fallback) override
    {
        return m_reader.readInteger(m_node, name, fallback);
    }
    double readReal(const char* name, double fallback) override { return m_reader.readReal(m_node, name, fallback); }
    Color readColor(const char* name, const Color& fallback) override
    {
        return m_reader.readColor(m_node, name, fallback);
    }
    Insets readInsets(const char* name, const Insets& fallback) override
    {
        return m_reader.readInsets(m_node, name, fallback);
    }
    int32_t readWord(const char* name, const Word* words, size_t count, int32_t fallback) override
    {
        return m_reader.readWord(m_node, name, words, count, fallback);
    }
    std::string readPath(const char* name) override { return m_reader.readPath(m_node, name); }
    util::Ref<Image> readImage(const char* name) override
    {
        // readImage returns a new object that nobody holds yet; the reference taken over here is
        // what releases it.
        return util::Ref<Image>::adopt(m_reader.readImage(m_node, name));
    }

private:
    XmlReader& m_reader;
    Node* m_node;
    const char* m_tag;
    int m_depth;
};

// buildElement looks here before it tries the component types, so a component type with one of
// these tags would not be reached. Both builders return null: they act on the document and give
// the parent nothing to add.
const XmlReader::ElementRule XmlReader::ELEMENT_RULES[] = {
    {"font", &XmlReader::buildFont},
    {"script", &XmlReader::buildScript},
};

// A null path becomes an empty one. The document is borrowed and has to stay valid while read
// runs; it may be null, which read tests.
XmlReader::XmlReader(const char* path, Document* document)
    : m_path(path != nullptr ? path : ""), m_document(document)
{
}

XmlReader::~XmlReader()
{
    releaseDocument();
}

// The lines go together with the tree because their keys are its node addresses; left behind, they
// could match nodes of a later tree that got the same addresses. A second call does nothing.
void XmlReader::releaseDocument()
{
    m_lines.clear();
    if (m_xml != nullptr) {
        xmlFreeDoc(m_xml);
        m_xml = nullptr;
    }
}

// True means that the file was parsed and its root accepted, even if single elements were skipped
// or failed, which is only logged. The returns of false come before the first element is built, so
// nothing has been added to the document then.
bool XmlReader::read()
{
    if (m_document == nullptr || m_document->isClosing()) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "XmlReader: no document to read '" << m_path << "' into.";
        return false;
    }
    // Tested before this read is counted. With a limit of 4, reads that find a depth of 0 to 3 go
    // on and the fifth, one inside the other, is refused.
    if (t_readDepth >= MAX_NESTED_READS) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "XmlReader: '" << m_path << "' is read inside " << MAX_NESTED_READS
                                          << " other reads; not read.";
        return false;
    }
    ReadDepth readDepth;

    // The limits hold for one read: a reader used a second time starts from zero and extracts its
    // zip entries again.
    m_extracted.clear();
    m_extractedBytes = 0;
    m_elementCount = 0;
    m_entityText = 0;
    m_scriptTime = 0.0;
    releaseDocument();

    // 1. Files that are missing, unreadable or cannot be an interface file are named.
    struct stat status {};
    if (::stat(m_path.c_str(), &status) != 0) {
        // Copied before logging, as the calls made there may change errno.
        const int error = errno;
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "XmlReader: cannot open file '" << m_path << "': " << std::strerror(error)
                                          << ".";
        return false;
    }
    // Tested before the file is opened, because opening a pipe can block until something writes to
    // it.
    if (!S_ISREG(status.st_mode)) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "XmlReader: '" << m_path << "' is not a regular file.";
        return false;
    }
    if (static_cast<uint64_t>(status.st_size) > MAX_FILE_SIZE) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "XmlReader: file '" << m_path << "' is larger than " << MAX_FILE_SIZE
                                          << " bytes.";
        return false;
    }
    char* data = nullptr;
    size_t size = 0;
    if (!util::get_file_contents(m_path.c_str(), &data, &size)) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "XmlReader: cannot read file '" << m_path << "'.";
        return false;
    }
    util::MallocText text(data);
    // Tested again because the file may have grown since stat. parse relies on this bound when it
    // casts the size to int.
    if (size > MAX_FILE_SIZE) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "XmlReader: file '" << m_path << "' is larger than " << MAX_FILE_SIZE
                                          << " bytes.";
        return false;
    }
    // 2.
    const bool parsed = parse(text.get(), size);
    // The tree has its own copies of names and text, so the raw file need not stay in memory while
    // the components are built.
    text.reset();
    if (!parsed) {
        return false;
    }
    // 3.
    xmlNode* root = xmlDocGetRootElement(m_xml);
    if (root == nullptr || !isNamed(root, "aplgui")) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "XmlReader: failed to find root element 'aplgui'.";
        releaseDocument();
        return false;
    }
    // 4.
    const util::MallocText folder(util::get_path_part(m_path.c_str()));
    // makePath puts this directly before a relative path and adds no separator, so it has to end
    // with one unless it is empty.
    m_folder = folder ? folder.get() : "";
    Container* contentPane = m_document->getRootContentPane();
    if (contentPane == nullptr) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "XmlReader: the document has no panel: the components of '" << m_path
                                          << "' are made but not shown.";
    }
    // Elements are built in file order, so a font or script takes effect for the elements after
    // it. The root's children have depth 1. White space, fonts, scripts and unknown elements give
    // null and are passed over.
    for (xmlNode* node = root->children; node != nullptr; node = node->next) {
        Component* component = buildElement(node, 1);
        if (component != nullptr && contentPane != nullptr) {
            contentPane->add(component);
        }
    }
    releaseDocument();
    return true;
}

// Fills m_xml and m_lines, or logs the first error and leaves m_xml null. The handlers reach the
// local ParseState through _private, so that is set before the parse and cleared before the state
// goes out of scope.
bool XmlReader::parse(const char* data, size_t size)
{
    xmlParserCtxtPtr context = xmlNewParserCtxt();
    if (context == nullptr) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "XmlReader: failed to parse file '" << m_path << "'.";
        return false;
    }
    // This context's own handlers: nothing outside the file is loaded, whatever it declares.
    context->sax->externalSubset = noExternalSubset;
    context->sax->resolveEntity = noEntity;
    context->sax->startElementNs = startElement;
    context->sax->serror = keepFirstError;
    ParseState state;
    state.lines = &m_lines;
    context->_private = &state;
    // No entity substitution, DTD loading or validation; no network; libxml2's limits on depth
    // and text sizes stay on; line numbers above 65535 are kept.
    const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_BIG_LINES;
    // Without the recover option libxml2 returns null for a file that is not well-formed, rather
    // than a partial tree.
    m_xml = xmlCtxtReadMemory(context, data, static_cast<int>(size), m_path.c_str(), nullptr, options);
    if (m_xml == nullptr) {
        if (state.failed) {
            UTIL_LOG(util::LOG_LEVEL_WARNING) << "XmlReader: failed to parse file '" << m_path
                                              << "': " << state.message << " (line " << state.line << ").";
        } else {
            UTIL_LOG(util::LOG_LEVEL_WARNING) << "XmlReader: failed to parse file '" << m_path << "'.";
        }
        // This error belongs to the context, so it has to be read before the context is freed.
        const xmlError* error = xmlCtxtGetLastError(context);
        if (error != nullptr && error->code != XML_ERR_OK) {
            logParseError(*error);
        }
    }
    context->_private = nullptr;
    xmlFreeParserCtxt(context);
    return m_xml != nullptr;
}

// --- elements -------------------------------------------------------------------------------

Component* XmlReader::buildElement(Node* node, int depth)
{
    if (node->type != XML_ELEMENT_NODE) {
        return nullptr;
    }
    const char* name = text(node->name);
    // The fixed rules come first, then the component types. A name found in neither gives null
    // without a message and without being counted; buildItems relies on this to handle its string
    // elements itself.
    const ElementRule* rule = nullptr;
    for (const ElementRule& candidate : ELEMENT_RULES) {
        if (std::strcmp(name, candidate.name) == 0) {
            rule = &candidate;
            break;
        }
    }
    const ComponentDescriptor* type = nullptr;
    if (rule == nullptr) {
        for (const ComponentDescriptor* candidate : getComponentTypes()) {
            // A type without an attribute group cannot be made from a file. The test also keeps
            // the call at the end of this method from going through a null pointer.
            if (candidate->attributes != nullptr && std::strcmp(name, candidate->tag) == 0) {
                type = candidate;
                break;
            }
        }
    }
    if (rule == nullptr && type == nullptr) {
        return nullptr;
    }
    // Depth grows as the attribute groups come back here for their children. Skipping an element
    // drops all that is inside it, since the children are reached only through their parent's
    // build.
    if (depth > MAX_DEPTH) {
        lineMessage("XmlReader: element nested too deeply, skipped (line ", node);
        return nullptr;
    }
    if (m_elementCount >= MAX_ELEMENTS) {
        // The count goes one past the limit, so only the first element too many is reported. With
        // a limit of 100, the 101st finds 100, logs and leaves 101; later ones just return.
        if (m_elementCount++ == MAX_ELEMENTS) {
            UTIL_LOG(util::LOG_LEVEL_WARNING) << "XmlReader: more than " << MAX_ELEMENTS
                                              << " elements, the rest are skipped (line " << getLine(node) << ").";
        }
        return nullptr;
    }
    ++m_elementCount;
    if (rule != nullptr) {
        return (this->*rule->build)(node, rule->name, depth);
    }
    // The attribute group works through this Element: create makes the component under the type's
    // tag, and buildChildren, buildLayers and buildItems lead back to this method, one or two
    // levels deeper.
    Element element(*this, node, type->tag, depth);
    return type->attributes(element);
}

// A missing name is passed on as an empty string. The reader does not release the component it
// gets.
Component* XmlReader::create(Node* node, const char* tag)
{
    return m_document->createComponent(readText(node, "name", std::string()).c_str(), tag);
}

// Font elements have to stand before the components that name their family, because applyFont
// looks the family up while the component is being built. A font that fails is logged and reading
// goes on.
Component* XmlReader::buildFont(Node* node, const char*, int)
{
    const std::string path = readPath(node, "src");
    // Empty for a missing or empty src, and also when readPath refused the file it names.
    if (path.empty()) {
        lineMessage("XmlReader: font has empty 'src' attribute (line ", node);
        return nullptr;
    }
    const auto font = util::Ref<Font>::adopt(Font::createFont(path.c_str()));
    if (!font) {
        lineMessage("XmlReader: failed to load font (line ", node);
        return nullptr;
    }
    if (!m_document->registerFont(font.get())) {
        lineMessage("XmlReader: failed to register font (line ", node);
    }
    return nullptr;
}

// Runs the file named by src or, when that yields no path, the text inside the element. A script
// that fails is logged and the elements after it are still built.
Component* XmlReader::buildScript(Node* node, const char*, int)
{
    // Tested between scripts, so a running one is not stopped here. With a limit of 5 s, scripts
    // of 3 s and 4 s both run, which makes 7 s, and the third is skipped.
    if (m_scriptTime > MAX_SCRIPT_TIME) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "XmlReader: scripts have run for more than " << MAX_SCRIPT_TIME
                                          << " s in this read; script skipped (line " << getLine(node) << ").";
        return nullptr;
    }
    const std::string path = readPath(node, "src");
    std::string chunk;
    if (path.empty() && !getContent(node, chunk)) {
        return nullptr;
    }
    // Started after the path is resolved, so unpacking a zip entry is not charged to the scripts.
    // A steady clock does not jump when the system time is changed.
    const auto start = std::chrono::steady_clock::now();
    if (!path.empty()) {
        if (!m_document->runScriptFromFile(path.c_str())) {
            UTIL_LOG(util::LOG_LEVEL_WARNING) << "XmlReader: failed to run script '" << path << "' (line "
                                              << getLine(node) << ").";
        }
    } else if (!m_document->runScript(chunk.c_str())) {
        lineMessage("XmlReader: failed to run script (line ", node);
    }
    m_scriptTime += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return nullptr;
}

// --- attribute groups -----------------------------------------------------------------------

void XmlReader::applyComponentAttributes(Component& component, Node* node)
{
    // The component's present value is the fallback throughout, so a missing attribute sets again
    // what was there. A null name turns into an empty one on the way.
    component.setName(readText(node, "name", component.getName() != nullptr ? component.getName() : "").c_str());
    component.setLocation(readInteger(node, "x", component.getX()), readInteger(node, "y", component.getY()));
    component.setSize(readInteger(node, "width", component.getWidth()),
                      readInteger(node, "height", component.getHeight()));
    applySize(component, node, "minimum-width", "minimum-height",
              static_cast<SizeSetter>(&Component::setMinimumSize));
    applySize(component, node, "maximum-width", "maximum-height",
              static_cast<SizeSetter>(&Component::setMaximumSize));
    applySize(component, node, "preferred-width", "preferred-height",
              static_cast<SizeSetter>(&Component::setPreferredSize));
    component.setEnabled(readBoolean(node, "enabled", component.isEnabled()));
    component.setFocusable(readBoolean(node, "focusable", component.isFocusable()));
    component.setVisible(readBoolean(node, "visible", component.isVisible()));
    component.setBackgroundColor(readColor(node, "background-color", component.getBackgroundColor()));
    component.setForegroundColor(readColor(node, "foreground-color", component.getForegroundColor()));
    applyFont(component, node);
    applyBorder(component, node);
    const char* current = component.getToolTipText();
    // A copy, so that the setter is not handed the component's own text.
    std::string tip = current != nullptr ? current : "";
    // getAttribute has to stay on the left: it fills tip, and with the operands swapped an
    // existing tip would keep the attribute from being read. An empty attribute gives an empty
    // tip; null is passed only when there is neither an attribute nor a tip.
    const bool hasTip = getAttribute(node, "tool-tip-text", tip) || current != nullptr;
    component.setToolTipText(hasTip ? tip.c_str() : nullptr);
}

// A negative number counts as missing. With neither side given, the setter is not called and the
// present size stays; with one, the other becomes 0, so minimum-width="200" alone sets 200 by 0.
void XmlReader::applySize(Component& component, Node* node, const char* width, const char* height, SizeSetter set)
{
    const int32_t w = readInteger(node, width, -1);
    const int32_t h = readInteger(node, height, -1);
    if (w < 0 && h < 0) {
        return;
    }
    (component.*set)(Dimension(std::max(w, 0), std::max(h, 0)));
}

// Sets a font in each case, made of the present one's family, size and style with the given
// attributes laid over them. With font-style="bold" alone only the style changes. Without a
// present font, the family starts empty and the size and style at 0.
void XmlReader::applyFont(Component& component, Node* node)
{
    static const Word STYLES[] = {{"plain", FONT_STYLE_PLAIN},
                                  {"bold", FONT_STYLE_BOLD},
                                  {"italic", FONT_STYLE_ITALIC},
                                  {"bold-italic", FONT_STYLE_BOLD | FONT_STYLE_ITALIC}};
    const Font* current = component.getFont();
    const std::string family = readText(node, "font-family", current != nullptr ? current->getFamily() : "");
    const int32_t size = readInteger(node, "font-size", current != nullptr ? current->getSize() : 0);
    const int32_t style = readWord(node, "font-style", STYLES, 4, current != nullptr ? current->getStyle() : 0);
    // A family registered by a font element goes before creating a Font by name.
    const Font* registered = m_document->getFont(family.c_str());
    const auto font = util::Ref<Font>::adopt(registered != nullptr ? registered->deriveFont(style, size)
                                                                   : new Font(family.c_str(), style, size));
    component.setFont(font.get());
}

// A missing or empty attribute leaves the border alone, "empty" and "line" replace it, and other
// words set a null border.
void XmlReader::applyBorder(Component& component, Node* node)
{
    std::string word;
    if (!getAttribute(node, "border", word) || word.empty()) {
        return;
    }
    util::Ref<Border> border;
    if (word == "empty") {
        border = util::Ref<EmptyBorder>::adopt(new EmptyBorder(readInsets(node, "border-insets", Insets(0, 0, 0, 0))));
    } else if (word == "line") {
        border = util::Ref<LineBorder>::adopt(new LineBorder(readColor(node, "line-border-color", Color()),
            readInteger(node, "line-border-thickness", 1),
            readText(node, "line-border-rounded", std::string()) == "true"));
    }
    component.setBorder(border.get());
}

// Has to run before buildContainerChildren, which decides by the layout set here how the child
// elements are read.
void XmlReader::applyContainerAttributes(Container& container, Node* node)
{
    applyComponentAttributes(container, node);
    std::string word;
    util::Ref<LayoutManager> layout;
    if (getAttribute(node, "layout", word)) {
        if (word == "absolute") {
            layout = util::Ref<AbsoluteLayout>::adopt(new AbsoluteLayout());
        } else if (word == "border") {
            auto border = util::Ref<BorderLayout>::adopt(new BorderLayout());
            border->setHorizontalGap(readInteger(node, "border-layout-horizontal-gap", border->getHorizontalGap()));
            border->setVerticalGap(readInteger(node, "border-layout-vertical-gap", border->getVerticalGap()));
            layout = std::move(border);
        } else if (word == "box") {
            std::string axis;
            getAttribute(node, "box-layout-axis", axis);
            // Only "y", in either case, gives AXIS_Y. A missing attribute leaves the text empty
            // and so gives AXIS_X, as other words do.
            layout = util::Ref<BoxLayout>::adopt(new BoxLayout(strcasecmp(axis.c_str(), "y") == 0 ? AXIS_Y : AXIS_X,
                                                                readReal(node, "box-layout-alignment", 0.5)));
        } else if (word == "card") {
            layout = util::Ref<CardLayout>::adopt(new CardLayout());
        } else if (word == "flow") {
            layout = util::Ref<FlowLayout>::adopt(new FlowLayout(ALIGN_HORIZONTAL_CENTER, 6, 6));
        } else if (word == "grid") {
            auto grid = util::Ref<GridLayout>::adopt(new GridLayout(1, 0, 6, 6));
            // Negative counts become 0 before the cast; -1 would otherwise turn into 4294967295
            // rows.
            const uint32_t rows = static_cast<uint32_t>(
                std::max<int32_t>(readInteger(node, "grid-layout-row-count", static_cast<int32_t>(grid->getRowCount())), 0));
            const uint32_t columns = static_cast<uint32_t>(std::max<int32_t>(
                readInteger(node, "grid-layout-column-count", static_cast<int32_t>(grid->getColumnCount())), 0));
            // Columns first when there are rows no longer: the grid never passes through two 0
            // counts on the way to a good pair.
            if (rows == 0) {
                // The new grid has 1 row and 0 columns. For 0 rows and 3 columns it goes through 1
                // by 3 to 0 by 3; the other order would pass through 0 by 0.
                grid->setColumnCount(columns);
                grid->setRowCount(rows);
            } else {
                grid->setRowCount(rows);
                grid->setColumnCount(columns);
            }
            grid->setHorizontalGap(readInteger(node, "grid-layout-horizontal-gap", grid->getHorizontalGap()));
            grid->setVerticalGap(readInteger(node, "grid-layout-vertical-gap", grid->getVerticalGap()));
            layout = std::move(grid);
        }
    }
    // Without the attribute, or with an unknown word, the container keeps the layout it has.
    if (layout) {
        container.setLayout(layout.get());
    }
    // Asks the container and not the attribute, so the flow attributes also reach a FlowLayout
    // that the container had before. One made above starts out centered with gaps of 6.
    if (auto* flow = dynamic_cast<FlowLayout*>(container.getLayout())) {
        static const Word ALIGNMENTS[] = {
            {"left", ALIGN_HORIZONTAL_LEFT}, {"right", ALIGN_HORIZONTAL_RIGHT}, {"center", ALIGN_HORIZONTAL_CENTER}};
        flow->setAlignment(
            static_cast<HorizontalAlignment>(readWord(node, "flow-layout-alignment", ALIGNMENTS, 3, flow->getAlignment())));
        flow->setHorizontalGap(readInteger(node, "flow-layout-horizontal-gap", flow->getHorizontalGap()));
        flow->setVerticalGap(readInteger(node, "flow-layout-vertical-gap", flow->getVerticalGap()));
    }
}

// With a BorderLayout, components come only from inside the five region elements, and one standing
// directly in the container is passed over. With other layouts the direct children are built and
// added without a position.
void XmlReader::buildContainerChildren(Container& container, Node* node, int depth)
{
    if (dynamic_cast<BorderLayout*>(container.getLayout()) == nullptr) {
        for (xmlNode* child = node->children; child != nullptr; child = child->next) {
            if (Component* component = buildElement(child, depth + 1)) {
                container.add(component);
            }
        }
        return;
    }
    static const struct {
        const char* name;
        BorderLayoutLocation location;
    } REGIONS[] = {{"north", BORDER_LAYOUT_LOCATION_NORTH},
                   {"south", BORDER_LAYOUT_LOCATION_SOUTH},
                   {"east", BORDER_LAYOUT_LOCATION_EAST},
                   {"west", BORDER_LAYOUT_LOCATION_WEST},
                   {"center", BORDER_LAYOUT_LOCATION_CENTER}};
    for (xmlNode* region = node->children; region != nullptr; region = region->next) {
        for (const auto& candidate : REGIONS) {
            if (!isNamed(region, candidate.name)) {
                continue;
            }
            const int32_t location = candidate.location;
            for (xmlNode* child = region->children; child != nullptr; child = child->next) {
                // Two levels, one for the region element and one for the child: in a container at
                // depth 3 the component has depth 5, as nested in the file.
                if (Component* component = buildElement(child, depth + 2)) {
                    container.add(component, &location);
                }
            }
        }
    }
}

// Numbers the layer elements from 0 in file order and adds their components under that number. An
// empty layer uses up a number too; other elements are neither built nor counted.
void XmlReader::buildLayers(Container& pane, Node* node, int depth)
{
    int32_t layer = 0;
    for (xmlNode* element = node->children; element != nullptr; element = element->next) {
        if (!isNamed(element, "layer")) {
            continue;
        }
        for (xmlNode* child = element->children; child != nullptr; child = child->next) {
            if (Component* component = buildElement(child, depth + 2)) {
                pane.add(component, &layer);
            }
        }
        ++layer;
    }
}

// Hands over components and string elements in file order. Fonts and scripts may stand among them:
// they take effect and add no item.
void XmlReader::buildItems(Node* node, int depth, const std::function<void(Object& item)>& add)
{
    for (xmlNode* child = node->children; child != nullptr; child = child->next) {
        if (Component* component = buildElement(child, depth + 1)) {
            add(*component);
        } else if (isNamed(child, "string")) {
            const std::string value = readText(child, "value", "");
            const auto item = util::Ref<String>::adopt(new String(value.c_str()));
            // The document has to hold the String before add sees it, because the local reference
            // ends with this pass of the loop. A refused one is left out.
            if (m_document->addResource(item.get())) {
                add(*item);
            }
        }
    }
}

// --- values ---------------------------------------------------------------------------------

bool XmlReader::getAttribute(Node* node, const char* name, std::string& value)
{
    // Only the local name is compared, so a prefix makes no difference. value is written on
    // success only; applyComponentAttributes relies on keeping the tool tip it put there.
    for (xmlAttr* attribute = node->properties; attribute != nullptr; attribute = attribute->next) {
        if (std::strcmp(text(attribute->name), name) != 0) {
            continue;
        }
        std::string found;
        if (!collectText(attribute->children, found, false, 0)) {
            UTIL_LOG(util::LOG_LEVEL_WARNING) << "XmlReader: attribute '" << name << "' is too long (line "
                                              << getLine(node) << ").";
            return false;
        }
        value.swap(found);
        return true;
    }
    return false;
}

// Collects with descend on, unlike getAttribute, so text inside child elements becomes part of the
// script.
bool XmlReader::getContent(Node* node, std::string& content)
{
    std::string found;
    if (!collectText(node->children, found, true, 0)) {
        lineMessage("XmlReader: script text is too long (line ", node);
        return false;
    }
    content.swap(found);
    return true;
}

// Text and CDATA nodes in order, entity references expanded from their parsed content; with
// descend, the text inside child elements as well. False beyond the value length, the read's
// entity text or the entity depth.
bool XmlReader::collectText(Node* first, std::string& out, bool descend, int depth)
{
    // Depth counts entities within entities only; going into a child element passes it on
    // unchanged.
    if (depth > MAX_ENTITY_DEPTH) {
        return false;
    }
    for (xmlNode* node = first; node != nullptr; node = node->next) {
        switch (node->type) {
        case XML_TEXT_NODE:
        case XML_CDATA_SECTION_NODE: {
            const size_t length = node->content != nullptr ? std::strlen(text(node->content)) : 0;
            // Compared with what is left, so that no sum can overflow. The difference cannot wrap
            // below 0, because out starts empty in both callers and never grows past the limit.
            if (length > MAX_VALUE_LENGTH - out.size()) {
                return false;
            }
            if (depth > 0) {
                // Adds up over the whole read, since a short entity can be referenced many times:
                // 1000 bytes referenced 50 times cost 50000. Text outside entities is not charged
                // here.
                if (length > MAX_ENTITY_TEXT - m_entityText) {
                    return false;
                }
                m_entityText += length;
            }
            out.append(text(node->content), length);
            break;
        }
        case XML_ENTITY_REF_NODE: {
            // References are still nodes in the tree because the parser was not told to substitute
            // them. Undeclared and external entities add nothing and are no failure.
            const xmlEntity* entity = xmlGetDocEntity(m_xml, node->name);
            if (entity != nullptr && entity->etype == XML_INTERNAL_GENERAL_ENTITY &&
                !collectText(entity->children, out, true, depth + 1)) {
                return false;
            }
            break;
        }
        case XML_ELEMENT_NODE:
            if (descend && !collectText(node->children, out, true, depth)) {
                return false;
            }
            break;
        default:
            break;
        }
    }
    return true;
}

// An attribute that is there but empty gives an empty text and not the fallback.
std::string XmlReader::readText(Node* node, const char* name, const std::string& fallback)
{
    std::string value;
    return getAttribute(node, name, value) ? value : fallback;
}

// Only the exact lower-case words count: "TRUE", "1" and an empty value give the fallback.
bool XmlReader::readBoolean(Node* node, const char* name, bool fallback)
{
    std::string value;
    if (!getAttribute(node, name, value)) {
        return fallback;
    }
    return value == "true" ? true : value == "false" ? false : fallback;
}

// The fallback is for a missing or too long attribute only. A value that is there goes through
// parseInteger, so "12px" gives 12, while "auto" and an empty value give 0.
int32_t XmlReader::readInteger(Node* node, const char* name, int32_t fallback)
{
    std::string value;
    return getAttribute(node, name, value) ? parseInteger(value.c_str()) : fallback;
}

// As in readInteger, text without a number gives 0: box-layout-alignment="left" reads as 0.0 and
// not as the fallback of 0.5.
double XmlReader::readReal(Node* node, const char* name, double fallback)
{
    std::string value;
    return getAttribute(node, name, value) ? parseReal(value.c_str()) : fallback;
}

// Unlike the numbers, a value that does not parse, an empty one included, is logged and gives the
// fallback.
Color XmlReader::readColor(Node* node, const char* name, const Color& fallback)
{
    std::string value;
    if (!getAttribute(node, name, value)) {
        return fallback;
    }
    Color color;
    if (!parseColor(value, color)) {
        lineMessage("XmlReader: failed to parse color attribute (line ", node);
        return fallback;
    }
    return color;
}

Insets XmlReader::readInsets(Node* node, const char* name, const Insets& fallback)
{
    std::string value;
    if (!getAttribute(node, name, value)) {
        return fallback;
    }
    std::vector<std::string> pieces;
    util::explode_s(value.c_str(), ',', pieces);
    // Four numbers are passed on in the order written, and a single one serves for all sides: "4"
    // gives 4, 4, 4, 4. Two or three give the fallback. White space after a comma does no harm, as
    // parseInteger skips it.
    if (pieces.size() == 4) {
        return Insets(parseInteger(pieces[0].c_str()), parseInteger(pieces[1].c_str()),
                      parseInteger(pieces[2].c_str()), parseInteger(pieces[3].c_str()));
    }
    if (pieces.size() == 1) {
        const int32_t all = parseInteger(pieces[0].c_str());
        return Insets(all, all, all, all);
    }
    return fallback;
}

// Compares exactly, case included; a word that is not in the table gives the fallback without a
// message. count may not exceed the table's length.
int32_t XmlReader::readWord(Node* node, const char* name, const Word* words, size_t count, int32_t fallback)
{
    std::string value;
    if (getAttribute(node, name, value)) {
        for (size_t i = 0; i < count; ++i) {
            if (value == words[i].text) {
                return words[i].value;
            }
        }
    }
    return fallback;
}

// An empty result has several causes: the attribute is missing, empty or too long, the path is not
// a regular file, or a zip entry could not be extracted.
std::string XmlReader::readPath(Node* node, const char* name)
{
    std::string value;
    return getAttribute(node, name, value) ? makePath(value, node) : std::string();
}

// The value lists files separated by commas, which become the variants of one image, so a path
// cannot contain a comma. Returns a new object for the caller to take over, or null.
Image* XmlReader::readImage(Node* node, const char* name)
{
    std::string value;
    if (!getAttribute(node, name, value)) {
        return nullptr;
    }
    std::vector<std::string> pieces;
    util::explode_s(value.c_str(), ',', pieces);
    std::vector<std::string> paths;
    for (const std::string& piece : pieces) {
        std::string path = makePath(piece, node);
        // A piece that is empty or refused is left out and the rest still count, while a file that
        // fails to load below gives up the whole image.
        if (!path.empty()) {
            paths.push_back(std::move(path));
        }
    }
    if (paths.empty()) {
        return nullptr;
    }
    std::vector<util::Ref<Image>> images;
    std::vector<Image*> variants;
    for (const std::string& path : paths) {
        ImageReaderPng reader(path.c_str());
        reader.setBudget(m_document->getMemoryBudget());
        auto image = util::Ref<BufferedImage>::adopt(reader.read());
        if (!image) {
            lineMessage("XmlReader: failed to load image attribute (line ", node);
            return nullptr;
        }
        // variants holds bare pointers; the references in images keep the objects alive until the
        // constructor below has run.
        variants.push_back(image.get());
        images.push_back(std::move(image));
    }
    return new BaseMultiResolutionImage(variants);
}

// --- paths ----------------------------------------------------------------------------------

std::string XmlReader::makePath(const std::string& value, Node* node)
{
    if (value.empty()) {
        return std::string();
    }
    // With "/ui/" as the folder, "ok.png" becomes "/ui/ok.png", and "skin.zip|a/ok.png" becomes
    // the archive "/ui/skin.zip" and the entry "a/ok.png".
    const std::string path = util::is_path_relative(value.c_str()) ? m_folder + value : value;
    const size_t bar = path.find('|');
    if (bar == std::string::npos) {
        return isReadable(path, node) ? path : std::string();
    }
    return extractEntry(path.substr(0, bar), path.substr(bar + 1), node);
}

// stat follows symbolic links, so a link to a regular file passes; directories, pipes and devices
// do not.
bool XmlReader::isReadable(const std::string& path, Node* node)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || S_ISREG(status.st_mode)) {
        // A missing file is reported by whoever opens it.
        return true;
    }
    UTIL_LOG(util::LOG_LEVEL_WARNING) << "XmlReader: \"" << path << "\" is not a regular file (line "
                                      << getLine(node) << ").";
    return false;
}

// Copies one zip entry to a temporary file and returns that file's path, because fonts, images and
// scripts are loaded here by file name. An empty string means failure.
std::string XmlReader::extractEntry(const std::string& archive, const std::string& entry, Node* node)
{
    auto failRead = [&] {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "XmlReader: failed to read file \"" << entry << "\" from zip file \""
                                          << archive << "\" (line " << getLine(node) << ").";
        return std::string();
    };
    // Each entry is extracted once per read; a failed one fails again without reading.
    const std::string key = archive + '|' + entry;
    const auto known = m_extracted.find(key);
    if (known != m_extracted.end()) {
        return known->second.empty() ? failRead() : known->second;
    }
    // Failed entries count towards this limit too, as they are in the map as well.
    if (m_extracted.size() >= MAX_EXTRACTED_ENTRIES) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "XmlReader: more than " << MAX_EXTRACTED_ENTRIES
                                          << " zip entries in this read (line " << getLine(node) << ").";
        return failRead();
    }
    // Entered as failed before the work starts, so the early returns below leave the mark without
    // doing anything for it; only the last step puts a path in its place.
    m_extracted[key] = std::string();
    if (!isReadable(archive, node)) {
        return failRead();
    }
    util::ZipReader zip(archive.c_str());
    uint64_t claimed = 0;
    if (!zip.getFileSize(entry.c_str(), &claimed)) {
        return failRead();
    }
    // With 100 bytes allowed and 70 used, a claim of 40 is held against the remaining 30 and
    // refused. A sum could wrap for a huge claim; the difference cannot, as m_extractedBytes never
    // passes the limit. An accepted claim stays charged even if a later step fails.
    if (claimed > MAX_ENTRY_SIZE || claimed > MAX_EXTRACTED_SIZE - m_extractedBytes) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "XmlReader: zip entry \"" << entry << "\" claims " << claimed
                                          << " bytes, more than this read may extract (line " << getLine(node)
                                          << ").";
        return failRead();
    }
    m_extractedBytes += claimed;
    char* read = nullptr;
    size_t size = 0;
    if (!zip.readFile(entry.c_str(), &read, &size)) {
        return failRead();
    }
    util::MallocText data(read);
    const util::MallocText name(util::get_temp_file_name());
    if (!name) {
        lineMessage("XmlReader: failed to generate temp filename (line ", node);
        return std::string();
    }
    // From here on the file goes with its holder: at once on failure, with the document otherwise.
    const auto file = util::Ref<TemporaryFile>::adopt(new TemporaryFile(name.get()));
    const std::string path = file->getPath();
    FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "XmlReader: failed to open temp file for writing \"" << path
                                          << "\" (line " << getLine(node) << ").";
        return std::string();
    }
    const size_t written = std::fwrite(data.get(), 1, size, out);
    // fclose writes out what is still buffered, so a full disk may show only here. It also closes
    // the file before the holder can remove it.
    const bool closed = std::fclose(out) == 0;
    data.reset();
    if (written != size || !closed) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "XmlReader: failed to write " << size << " bytes to temp file \""
                                          << path << "\" (line " << getLine(node) << ").";
        return std::string();
    }
    // Refused, the file goes with this reference.
    if (!m_document->addResource(file.get())) {
        return std::string();
    }
    // Stored last: a path entered before the document held the file could be handed out again
    // after the file was gone.
    m_extracted[key] = path;
    return path;
}

// The message has to end with an open "(line ", since the number and the closing bracket are added
// here.
void XmlReader::lineMessage(const char* message, Node* node) const
{
    UTIL_LOG(util::LOG_LEVEL_WARNING) << message << getLine(node) << ").";
}

long XmlReader::getLine(Node* node) const
{
    if (node->type == XML_ELEMENT_NODE && node->line == 65535) {
        const auto line = m_lines.find(node);
        if (line != m_lines.end()) {
            return line->second;
        }
    }
    return xmlGetLineNo(node);
}

} // namespace ui
