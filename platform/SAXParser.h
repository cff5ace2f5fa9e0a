#pragma once

#include <string>

namespace platform {

// Receives what the SAX parser reads, in document order. Attribute lists are
// name/value pairs ending with a null name, as expat gives them.
class SAXDelegator {
public:
    virtual ~SAXDelegator() = default;
    virtual void startElement(void* ctx, const char* name, const char** atts) = 0;
    virtual void endElement(void* ctx, const char* name) = 0;
    // Character data between elements; `s` is not NUL-terminated.
    virtual void textHandler(void* ctx, const char* s, int len) = 0;
};

// The engine's XML SAX parser (expat). One parse at a time per parser; the
// delegate is called on the parsing thread and is not owned. Documents
// nested deeper than kMaxDepth are refused, so hostile files cannot exhaust
// the delegate's stack or memory.
class SAXParser {
public:
    static constexpr int kMaxDepth = 256;

    SAXParser() = default;
    SAXParser(const SAXParser&) = delete;
    SAXParser& operator=(const SAXParser&) = delete;

    // Chooses the document encoding ("UTF-8", "UTF-16", "ISO-8859-1" or
    // "US-ASCII"); false for any other.
    bool init(const char* encoding);
    void setDelegator(SAXDelegator* delegator) { delegator_ = delegator; }

    // Reads the whole file through the engine's file utilities (a package
    // name or an absolute path) and parses it. False when the file cannot be
    // read or the XML is malformed; error() then says why. The delegate may
    // already have seen the part before the fault.
    bool parse(const std::string& path);
    // Parses a document held in memory.
    bool parse(const char* xml, std::size_t size);

    const std::string& error() const { return error_; }

private:
    static void onStart(void* self, const char* name, const char** atts);
    static void onEnd(void* self, const char* name);
    static void onText(void* self, const char* s, int len);

    SAXDelegator* delegator_ = nullptr;
    std::string encoding_ = "UTF-8";
    bool initialised_ = false;
    int depth_ = 0;
    bool tooDeep_ = false;
    void* parser_ = nullptr;  // the expat parser of the parse under way
    std::string error_;
};

} // namespace platform
