/*
 * Builds nested dictionaries and arrays from the callbacks of an XML parser. An opening dict or
 * array pushes a level, and its end pops it and adds it to the parent, or makes it the root. A
 * leaf's text is gathered until its end tag, then added to the innermost level as a string. The
 * builder owns one reference to each open container and to the root, and its destructor drops
 * whatever a failed parse leaves behind.
 */
#include "platform/PropertyList.h"

#include "platform/Array.h"
#include "platform/Dictionary.h"
#include "platform/FileUtils.h"
#include "platform/SAXParser.h"
#include "platform/String.h"

#include <cstring>
#include <vector>

namespace platform {

namespace {

// Builds the tree as the parser walks the document: a stack of the open
// containers, the key waiting for its value in each dict, and the text of the
// leaf element being read.
class PlistBuilder : public SAXDelegator {
public:
    ~PlistBuilder() override {
        // A container joins its parent only when it closes, so each open level still holds a
        // reference of its own here.
        for (Level& l : stack_) l.container->release();
        safeRelease(root_);
    }

    // The root dict with one reference, or null.
    Dictionary* takeRoot() {
        Dictionary* root = root_;
        // Cleared so that the destructor does not release what the caller now owns.
        root_ = nullptr;
        return root;
    }

    void startElement(void*, const char* name, const char**) override {
        text_.clear();
        if (std::strcmp(name, "dict") == 0) {
            open(new Dictionary());
        } else if (std::strcmp(name, "array") == 0) {
            open(new Array());
        } else if (std::strcmp(name, "key") == 0 || isLeaf(name)) {
            inLeaf_ = true;
        }
    }

    void endElement(void*, const char* name) override {
        if (std::strcmp(name, "dict") == 0 || std::strcmp(name, "array") == 0) {
            close();
        } else if (std::strcmp(name, "key") == 0) {
            // The key waits in its level, so a nested dict between it and later keys cannot
            // overwrite it; a second key in a row replaces the first.
            if (!stack_.empty()) stack_.back().key = text_;
            if (!stack_.empty()) stack_.back().hasKey = true;
        } else if (std::strcmp(name, "true") == 0 || std::strcmp(name, "false") == 0) {
            // The value comes from the element's name; text inside is ignored because inLeaf_ is
            // not set for it.
            addValue(new String(name[0] == 't' ? "1" : "0"));
        } else if (isLeaf(name)) {
            addValue(new String(text_));
        }
        inLeaf_ = false;
        text_.clear();
    }

    void textHandler(void*, const char* s, int len) override {
        // A parser may deliver one text in several pieces, hence the append.
        if (inLeaf_ && len > 0) text_.append(s, std::size_t(len));
    }

private:
    struct Level {
        Object* container;  // one reference, this builder's
        bool isDict;
        bool hasKey = false;
        std::string key;
    };

    static bool isLeaf(const char* name) {
        static const char* const kLeaves[] = {"string", "real", "integer", "date", "data"};
        for (const char* leaf : kLeaves)
            if (std::strcmp(name, leaf) == 0) return true;
        return false;
    }

    void open(Object* container) {
        stack_.push_back(Level{container, dynamic_cast<Dictionary*>(container) != nullptr, false, {}});
    }

    void close() {
        if (stack_.empty()) return;
        Object* done = stack_.back().container;
        // Popped first, so that addValue() sees the parent on top and not the container itself.
        stack_.pop_back();
        if (!stack_.empty()) {
            addValue(done);
        } else if (!root_ && dynamic_cast<Dictionary*>(done)) {
            // The reference passes from the level to root_, so nothing is retained or released.
            root_ = static_cast<Dictionary*>(done);
        } else {
            done->release();  // a second root, or a root that is no dict
        }
    }

    // Takes over the value's reference.
    void addValue(Object* value) {
        if (stack_.empty()) {
            value->release();
            return;
        }
        Level& l = stack_.back();
        if (!l.isDict) {
            static_cast<Array*>(l.container)->addObject(value);
        } else if (l.hasKey) {
            static_cast<Dictionary*>(l.container)->setObject(value, l.key);
            // Each key serves one value: after key a, the strings 1 and 2 store a = 1 and skip the
            // 2.
            l.hasKey = false;
        }
        // Ends the builder's reference whether the value was stored or skipped.
        value->release();
    }

    std::vector<Level> stack_;
    Dictionary* root_ = nullptr;
    std::string text_;
    bool inLeaf_ = false;
};

Dictionary* parseWith(const std::string* path, const char* xml, std::size_t size) {
    // Declared before the parser, and so destroyed after it: the parser's delegate outlives the
    // parser.
    PlistBuilder builder;
    SAXParser parser;
    parser.init("UTF-8");
    parser.setDelegator(&builder);
    const bool ok = path ? parser.parse(*path) : parser.parse(xml, size);
    return ok ? builder.takeRoot() : nullptr;
}

} // namespace

Dictionary* PropertyList::dictionaryWithContentsOfFile(const std::string& path) {
    return parseWith(&path, nullptr, 0);
}

Dictionary* PropertyList::dictionaryWithContentsOfData(const char* xml, std::size_t size) {
    return parseWith(nullptr, xml, size);
}

} // namespace platform
