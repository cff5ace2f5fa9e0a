/*
 * Runs a document through expat and passes its elements and text on to the delegate. init() has to
 * accept an encoding before either parse() will work; the path overload only loads the bytes and
 * hands them to the in-memory one. The expat callbacks are static, so the SAXParser itself travels
 * as their user data, and they share with parse() the depth count and the flag that explain a
 * stopped run.
 */
#include "platform/SAXParser.h"

#include "platform/FileUtils.h"

#include <expat.h>

#include <cstring>
#include <memory>

namespace platform {

bool SAXParser::init(const char* encoding) {
    static const char* const kKnown[] = {"UTF-8", "UTF-16", "ISO-8859-1", "US-ASCII"};
    // Cleared first, so a refused encoding also undoes an earlier successful init(). The
    // comparison is exact: "utf-8" is refused.
    initialised_ = false;
    if (!encoding) return false;
    for (const char* known : kKnown) {
        if (std::strcmp(encoding, known) == 0) {
            encoding_ = known;
            initialised_ = true;
        }
    }
    return initialised_;
}

bool SAXParser::parse(const std::string& path) {
    std::string data;
    if (!FileUtils::getFileData(path, data)) {
        error_ = "cannot read " + path;
        return false;
    }
    return parse(data.data(), data.size());
}

bool SAXParser::parse(const char* xml, std::size_t size) {
    error_.clear();
    if (!initialised_) {
        error_ = "parser not initialised";
        return false;
    }
    std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser(
        XML_ParserCreate(encoding_.c_str()), XML_ParserFree);
    if (!parser) {
        error_ = "out of memory";
        return false;
    }
    XML_SetUserData(parser.get(), this);
    XML_SetElementHandler(parser.get(), &SAXParser::onStart, &SAXParser::onEnd);
    XML_SetCharacterDataHandler(parser.get(), &SAXParser::onText);
    parser_ = parser.get();
    depth_ = 0;
    tooDeep_ = false;

    // Fed in slices: XML_Parse takes an int length.
    constexpr std::size_t kSlice = 1 << 20;
    bool ok = true;
    std::size_t offset = 0;
    // The body runs once even for size 0, so expat still gets a final piece and can report the
    // empty document. With 2.5 MiB the slices are 1, 1 and 0.5 MiB, and only the third is marked
    // last.
    do {
        const std::size_t n = size - offset < kSlice ? size - offset : kSlice;
        const bool last = offset + n == size;
        if (XML_Parse(parser.get(), xml + offset, static_cast<int>(n), last) == XML_STATUS_ERROR) {
            ok = false;
            break;
        }
        offset += n;
    } while (offset < size);
    if (!ok) {
        // A parse stopped by onStart() gives only expat's general "aborted" code, so the flag
        // selects the clearer message.
        if (tooDeep_) {
            error_ = "nesting too deep";
        } else {
            error_ = std::string(XML_ErrorString(XML_GetErrorCode(parser.get()))) + " at line " +
                     std::to_string(XML_GetCurrentLineNumber(parser.get()));
        }
    }
    // Only borrowed from the unique_ptr, which frees the expat parser on return.
    parser_ = nullptr;
    return ok;
}

void SAXParser::onStart(void* self, const char* name, const char** atts) {
    auto* p = static_cast<SAXParser*>(self);
    if (++p->depth_ > kMaxDepth) {
        p->tooDeep_ = true;
        XML_StopParser(static_cast<XML_Parser>(p->parser_), XML_FALSE);
        return;
    }
    if (p->delegator_) p->delegator_->startElement(p, name, atts);
}

void SAXParser::onEnd(void* self, const char* name) {
    auto* p = static_cast<SAXParser*>(self);
    --p->depth_;
    if (p->delegator_) p->delegator_->endElement(p, name);
}

void SAXParser::onText(void* self, const char* s, int len) {
    auto* p = static_cast<SAXParser*>(self);
    if (p->delegator_) p->delegator_->textHandler(p, s, len);
}

} // namespace platform
