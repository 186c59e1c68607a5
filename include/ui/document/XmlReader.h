#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "ui/base/Dimension.h"
#include "ui/base/Insets.h"
#include "ui/core/ElementReader.h"
#include "ui/document/Document.h"
#include "ui/graphics/Color.h"

struct _xmlDoc;
struct _xmlNode;

namespace ui {

class Component;
class Container;
class Document;
class Image;

// Reads an interface file (root element "aplgui") into a document: each element under the root
// makes a component for the content pane of the document's panel, "script" elements run scripts
// and "font" elements register fonts. The other elements are the component types' tags
// (ui/document/ComponentTypes.h): the type's attribute group builds the element, reading its
// values through the reader. Bad values are logged with their element's line and leave the
// property as it was; unknown elements are skipped. Main thread.
//
// Files are read within bounds: the file, every attribute value and text, the zip entries that
// paths name and the count of elements built are limited (the constants below); libxml2 loads no
// DTD and no external entity, never touches the network and keeps its own depth and size limits.
// Paths that name something other than a regular file (a folder, a pipe, a device) are refused.
// Whatever goes beyond a limit is logged and skipped.
//
// Zip entries that paths name are extracted to temporary files that the document holds: they
// are removed when the document is destroyed.
class XmlReader {
public:
    // The largest interface file read.
    static constexpr size_t MAX_FILE_SIZE = size_t(4) << 20;
    // The longest attribute value or script text, entities expanded.
    static constexpr size_t MAX_VALUE_LENGTH = size_t(1) << 20;
    // The most text that entity references may produce in one read.
    static constexpr size_t MAX_ENTITY_TEXT = size_t(4) << 20;
    // The largest zip entry extracted, by the size the archive claims for it.
    static constexpr uint64_t MAX_ENTRY_SIZE = uint64_t(64) << 20;
    // The most bytes and entries extracted from zip archives in one read.
    static constexpr uint64_t MAX_EXTRACTED_SIZE = uint64_t(256) << 20;
    static constexpr uint32_t MAX_EXTRACTED_ENTRIES = 256;
    // The most time scripts may run in one read, in seconds; later scripts are skipped.
    static constexpr double MAX_SCRIPT_TIME = 20.0;
    // The most elements (components, scripts and fonts) built in one read.
    static constexpr uint32_t MAX_ELEMENTS = 20000;
    // The deepest element nesting built (libxml2 refuses deeper files itself).
    static constexpr int MAX_DEPTH = 256;
    // The most reads running inside each other (a file's script reading a file).
    static constexpr int MAX_NESTED_READS = 8;

    // The path is copied; the document is not retained.
    XmlReader(const char* path, Document* document);
    ~XmlReader();
    XmlReader(const XmlReader&) = delete;
    XmlReader& operator=(const XmlReader&) = delete;

    // Builds the file's components anew. True when the file was parsed and its root found.
    bool read();

private:
    class Element;
    using Node = _xmlNode;
    using Builder = Component* (XmlReader::*)(Node* node, const char* tag, int depth);
    struct ElementRule {
        const char* name;
        Builder build;
    };
    using Word = ElementReader::Word;
    using SizeSetter = void (Component::*)(const Dimension&);

    // The reader's own elements (fonts and scripts).
    static const ElementRule ELEMENT_RULES[];

    bool parse(const char* data, size_t size);
    void releaseDocument();

    // --- elements ---
    Component* buildElement(Node* node, int depth);
    // The document's component of the tag, named by the "name" attribute; null when the tag is
    // not registered.
    Component* create(Node* node, const char* tag);
    Component* buildFont(Node* node, const char* tag, int depth);
    Component* buildScript(Node* node, const char* tag, int depth);

    // --- attribute groups ---
    void applyComponentAttributes(Component& component, Node* node);
    void applySize(Component& component, Node* node, const char* width, const char* height, SizeSetter set);
    void applyFont(Component& component, Node* node);
    void applyBorder(Component& component, Node* node);
    void applyContainerAttributes(Container& container, Node* node);
    void buildContainerChildren(Container& container, Node* node, int depth);
    void buildLayers(Container& pane, Node* node, int depth);
    void buildItems(Node* node, int depth, const std::function<void(Object& item)>& add);

    // --- values ---
    // The attribute's text, entities expanded; false when absent or too long (logged).
    bool getAttribute(Node* node, const char* name, std::string& value);
    // Every text inside the element; false when too long (logged).
    bool getContent(Node* node, std::string& text);
    bool collectText(Node* first, std::string& text, bool descend, int depth);
    std::string readText(Node* node, const char* name, const std::string& fallback);
    bool readBoolean(Node* node, const char* name, bool fallback);
    int32_t readInteger(Node* node, const char* name, int32_t fallback);
    double readReal(Node* node, const char* name, double fallback);
    Color readColor(Node* node, const char* name, const Color& fallback);
    Insets readInsets(Node* node, const char* name, const Insets& fallback);
    int32_t readWord(Node* node, const char* name, const Word* words, size_t count, int32_t fallback);
    // The attribute as a file path (see makePath); empty when absent or empty.
    std::string readPath(Node* node, const char* name);
    // The multi-resolution image of the attribute's comma-separated paths, with one reference
    // for the caller; null when there are no paths or one fails (logged).
    Image* readImage(Node* node, const char* name);

    // --- paths ---
    // Relative paths are taken from the interface file's folder; "archive|entry" names a zip
    // entry, extracted to a temporary file whose path is the result. Empty on failure (logged).
    std::string makePath(const std::string& text, Node* node);
    std::string extractEntry(const std::string& archive, const std::string& entry, Node* node);
    // False, logged, for a path that exists but is not a regular file.
    bool isReadable(const std::string& path, Node* node);

    // Logs the text followed by the node's line number and ")." at level 1.
    void lineMessage(const char* text, Node* node) const;
    // libxml2's line of the node, also beyond 65535.
    long getLine(Node* node) const;

    std::string m_path;
    Document* m_document;

    // What one read uses; reset at its start.
    _xmlDoc* m_xml = nullptr;
    std::map<const _xmlNode*, long> m_lines;
    std::string m_folder;
    std::map<std::string, std::string> m_extracted;
    uint64_t m_extractedBytes = 0;
    uint32_t m_elementCount = 0;
    size_t m_entityText = 0;
    double m_scriptTime = 0.0;
};

} // namespace ui
