// Reads arbitrary bytes as a document; what parses must print to text that
// reads back to the same tree (numbers to within the printer's 16 digits).
#include "DNMEngine/core/DNMJson.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

using DNMJson::Value;

std::string print(const Value& v) {
    std::ostringstream out;
    DNMJson::Printer printer(out);
    v.traverse(printer);
    return out.str();
}

bool same(const Value& a, const Value& b) {
    if (a.getType() != b.getType() || a.getNameStr() != b.getNameStr() || a.childCount() != b.childCount())
        return false;
    switch (a.getType()) {
    case DNMJson::STRING:
        return a.toString().getValueStr() == b.toString().getValueStr();
    case DNMJson::BOOLEAN:
        return a.toBoolean().getValue() == b.toBoolean().getValue();
    case DNMJson::NUMBER: {
        double x = a.toNumber().getValue(), y = b.toNumber().getValue();
        return x == y || std::fabs(x - y) <= 1e-14 * std::fmax(std::fabs(x), std::fabs(y)) ||
               std::fabs(x - y) < 1e-300;  // subnormals keep few digits
    }
    default:
        break;
    }
    for (const Value *p = a.firstChild(), *q = b.firstChild(); p; p = p->nextSibling(), q = q->nextSibling())
        if (!same(*p, *q)) return false;
    return true;
}

bool finite(const Value& v) {
    if (v.getType() == DNMJson::NUMBER) return std::isfinite(v.toNumber().getValue());
    for (const Value* c = v.firstChild(); c; c = c->nextSibling())
        if (!finite(*c)) return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    DNMJson::Root root;
    try {
        root.parse(text.c_str());
    } catch (const DNMJson::JsonError&) {
        return 0;
    }
    // Numbers beyond a double's range print as "inf", which is not JSON.
    if (!finite(root)) return 0;
    try {
        DNMJson::Root again(print(root).c_str());
        if (!same(root, again)) std::abort();
    } catch (const DNMJson::JsonError&) {
        std::abort();
    }
    return 0;
}
