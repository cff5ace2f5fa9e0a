/*
 * Builds, edits and prints a tree of JSON values in which a parent owns its children through a
 * doubly linked sibling list. Root::parse runs a recursive Reader into a temporary Root and takes
 * over the result once the read has succeeded. Object and Array add nodes through checkLinkable,
 * which keeps a node from having two parents or becoming its own descendant. Copies come from
 * clone, whose children are carried over by cloneChildrenFrom. Output is a traversal: the nodes
 * call back a Visitor, and Printer is the one that writes JSON text, sharing appendQuoted with
 * other writers.
 */
#include "DNMEngine/core/DNMJson.h"

#include <cstdint>
#include <cstring>

namespace DNMJson {

namespace {

const char* const kNotBoolean = "value is not a boolean";
const char* const kNotNumber = "value is not a number";
const char* const kNotString = "value is not a string";
const char* const kNotArray = "value is not an array";
const char* const kNotObject = "value is not an object";
const char* const kOutOfRange = "index out of range";
const char* const kAlreadyLinked = "value is already linked to JSON object";

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Gives -1 for a character that is no hex digit. The text's terminating zero is one of those,
// which is how readHex4 stops at the end of the text.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Encodes one code point in one to four bytes: the lead byte carries the top bits and each
// following byte six more. For example 0x20AC takes the third branch and gives E2 82 AC. The
// largest code readEscapedCode can pass is 0x10FFFF, which fits the last branch.
void appendUtf8(std::string& out, std::uint32_t code) {
    if (code <= 0x7F) {
        out += static_cast<char>(code);
    } else if (code <= 0x7FF) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code <= 0xFFFF) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

} // namespace

// Copies unescaped stretches in one go and breaks them only at a byte that needs an escape.
// TextSink::putQuoted in DNMJSONParser.cpp tests for the same bytes to decide whether it can skip
// this call, so the two conditions must change together.
void appendQuoted(std::string& out, const std::string& text) {
    static const char kHex[] = "0123456789abcdef";
    out += '"';
    std::size_t run = 0;  // start of the bytes not yet copied
    for (std::size_t i = 0, n = text.size(); i < n; ++i) {
        // The cast matters where char is signed: bytes of multi-byte UTF-8 characters would be
        // negative there, fall below 0x20 and be escaped instead of copied.
        auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        out.append(text, run, i - run);
        run = i + 1;
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            out += "\\u00";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    // When the text ends in an escaped byte, run equals the size; append accepts that position and
    // adds nothing.
    out.append(text, run, std::string::npos);
    out += '"';
}

// Recursive-descent reader. Every node is linked to its parent as soon as it
// is made, so on an error the partial tree belongs to the parent.
class Reader {
public:
    // The text must end in a zero byte and outlive the reader, since p_ points into it and no
    // length is kept. The read methods look at a further character only after finding the current
    // one to be non-zero.
    explicit Reader(const char* text) : p_(text) {}

    // Picks the reader by the first character and links the finished node under parent. Scalars
    // are read completely before their node is linked, while arrays and objects are linked first
    // and then filled. A word that does not match breaks out of the switch to the common throw.
    void readValue(Value& parent, std::string name, int depth) {
        skipWhitespace();
        switch (*p_) {
        case '"':
            parent.appendChild(new String(name, readString()));
            return;
        case '[':
            readArray(parent, std::move(name), depth);
            return;
        case '{':
            readObject(parent, std::move(name), depth);
            return;
        case 't':
            if (readWord("true")) {
                parent.appendChild(new Boolean(name, true));
                return;
            }
            break;
        case 'f':
            if (readWord("false")) {
                parent.appendChild(new Boolean(name, false));
                return;
            }
            break;
        case 'n':
            if (readWord("null")) {
                parent.appendChild(new Null(name));
                return;
            }
            break;
        default:
            if (*p_ == '-' || isDigit(*p_)) {
                parent.appendChild(new Number(name, readNumber()));
                return;
            }
            break;
        }
        throw JsonError("unexpected character");
    }

private:
    void skipWhitespace() {
        while (*p_ == ' ' || *p_ == '\t' || *p_ == '\n' || *p_ == '\r') ++p_;
    }

    bool readWord(const char* word) {
        std::size_t n = std::strlen(word);
        // The comparison stops at the text's terminating zero, so a text cut short inside a word
        // is not read past its end. p_ moves only on a full match.
        if (std::strncmp(p_, word, n) != 0) return false;
        p_ += n;
        return true;
    }

    // The top value is at depth 0, so at most kMaxDepth containers can be nested. This bounds the
    // recursion between readValue, readArray and readObject; scalars are not counted.
    static void checkDepth(int depth) {
        if (depth >= Root::kMaxDepth) throw JsonError("nesting too deep");
    }

    void readArray(Value& parent, std::string name, int depth) {
        checkDepth(depth);
        ++p_;
        auto* array = new Array(name);
        parent.appendChild(array);
        skipWhitespace();
        // The empty array is settled before the loop because readValue throws on ']'. For the same
        // reason a comma straight before the closing bracket, as in [1,], is an error.
        if (*p_ != ']') {
            for (;;) {
                readValue(*array, std::string(), depth + 1);
                skipWhitespace();
                if (*p_ == ',') {
                    ++p_;
                    continue;
                }
                if (*p_ != ']') throw JsonError("expected ']' or ',' after array element");
                break;
            }
        }
        ++p_;
    }

    void readObject(Value& parent, std::string name, int depth) {
        checkDepth(depth);
        ++p_;
        auto* object = new Object(name);
        parent.appendChild(object);
        skipWhitespace();
        if (*p_ != '}') {
            for (;;) {
                // Also needed after a comma, where the loop comes back with p_ just behind it. A
                // '}' at this point fails the quote test, so {"a":1,} is refused.
                skipWhitespace();
                if (*p_ != '"') throw JsonError("expected '\"' before object member name");
                std::string member = readString();
                skipWhitespace();
                if (*p_ != ':') throw JsonError("expected ':' before object value");
                ++p_;
                // Members are appended in text order without a search for the name. From
                // {"a":1,"a":2} both nodes stay in the tree and Object::find returns the first.
                readValue(*object, std::move(member), depth + 1);
                skipWhitespace();
                if (*p_ == ',') {
                    ++p_;
                    continue;
                }
                if (*p_ != '}') throw JsonError("expected '}' or ',' after object element");
                break;
            }
        }
        ++p_;
    }

    // Gathers all digits in m as if there were no decimal point, counts those after the point and
    // applies one power of ten at the end. For -12.5e3, m is 125, fractionDigits 1 and exponent 3,
    // so e is 2 and the result is -125 * 100 = -12500.
    double readNumber() {
        double sign = 1;
        if (*p_ == '-') {
            sign = -1;
            ++p_;
        }
        double m = 0;
        bool anyDigit = false;
        // Refuses 007 but lets 0 and 0.5 through, because only a digit right after the zero is an
        // error.
        if (*p_ == '0' && isDigit(p_[1])) throw JsonError("leading zeros are not allowed");
        while (isDigit(*p_)) {
            m = m * 10 + (*p_++ - '0');
            anyDigit = true;
        }
        std::int64_t fractionDigits = 0;
        if (*p_ == '.') {
            ++p_;
            if (!isDigit(*p_)) throw JsonError("expected digit after '.'");
            while (isDigit(*p_)) {
                m = m * 10 + (*p_++ - '0');
                ++fractionDigits;
            }
            anyDigit = true;
        }
        if (!anyDigit) throw JsonError("expected digit after '-'");
        std::int64_t exponent = 0;
        if (*p_ == 'e' || *p_ == 'E') {
            ++p_;
            int exponentSign = 1;
            if (*p_ == '-') {
                exponentSign = -1;
                ++p_;
            } else if (*p_ == '+') {
                ++p_;
            }
            if (!isDigit(*p_)) throw JsonError("expected digit after 'e' or 'E'");
            constexpr std::int64_t kSaturate = std::int64_t(1) << 40;  // far past any finite double
            while (isDigit(*p_)) {
                // Once the exponent has reached the limit further digits are consumed but not
                // added, so a very long exponent cannot overflow the 64-bit integer.
                if (exponent < kSaturate) exponent = exponent * 10 + (*p_ - '0');
                ++p_;
            }
            exponent *= exponentSign;
        }
        double value = m * sign;
        std::int64_t e = exponent - fractionDigits;
        std::uint64_t magnitude = e < 0 ? static_cast<std::uint64_t>(-e) : static_cast<std::uint64_t>(e);
        double power = 10;
        // Powers by repeated squaring: power runs through 10, 100, 10^4, 10^8 and is applied where
        // magnitude has a bit set. An exponent of 5 (binary 101) uses 10 and 10^4. Negative
        // exponents divide by the same powers rather than multiply by inexact fractions such as
        // 0.1.
        for (; magnitude; magnitude >>= 1) {
            if (magnitude & 1) {
                if (e >= 0) value *= power;
                else value /= power;
            }
            power *= power;
        }
        return value;
    }

    unsigned readHex4() {
        unsigned code = 0;
        for (int i = 0; i < 4; ++i) {
            int h = hexValue(*p_);
            if (h < 0) throw JsonError("bad escaped character");
            code = code * 16 + static_cast<unsigned>(h);
            ++p_;
        }
        return code;
    }

    // At the opening quote.
    std::string readString() {
        ++p_;
        std::string out;
        for (;;) {
            const char* run = p_;
            while (*p_ && *p_ != '"' && *p_ != '\\') ++p_;
            // Plain characters are copied as a stretch; the loop above stops at a quote, a
            // backslash or the end of the text.
            out.append(run, static_cast<std::size_t>(p_ - run));
            if (*p_ == '\0') throw JsonError("unterminated string");
            if (*p_ == '"') {
                ++p_;
                return out;
            }
            ++p_;  // the backslash
            char c = *p_;
            switch (c) {
            // Thrown before p_ moves, so a text that ends in a backslash is not read beyond its
            // terminator.
            case '\0': throw JsonError("unterminated string");
            case 'b': out += '\b'; ++p_; break;
            case 'f': out += '\f'; ++p_; break;
            case 'n': out += '\n'; ++p_; break;
            case 'r': out += '\r'; ++p_; break;
            case 't': out += '\t'; ++p_; break;
            // p_ steps over the 'u' first, and readEscapedCode leaves it behind the last hex
            // digit, so no further step follows here.
            case 'u': ++p_; appendUtf8(out, readEscapedCode()); break;
            // The character stands for itself, which covers the escaped quote, backslash and
            // slash.
            default: out += c; ++p_; break;
            }
        }
    }

    // After "\u".
    std::uint32_t readEscapedCode() {
        unsigned code = readHex4();
        // A code of zero and a low surrogate with no high one before it are refused.
        if (code == 0 || (code >= 0xDC00 && code <= 0xDFFF)) throw JsonError("bad unicode character");
        if (code >= 0xD800 && code <= 0xDBFF) {
            if (p_[0] != '\\' || p_[1] != 'u') throw JsonError("expected second unicode surrogate part");
            p_ += 2;
            unsigned second = readHex4();
            // Each surrogate gives ten bits. For D83D followed by DE00 these are 0x3D and 0x200,
            // so the result is 0x10000 + 0xF400 + 0x200 = 0x1F600.
            return 0x10000 + (((code & 0x3FF) << 10) | (second & 0x3FF));
        }
        return code;
    }

    const char* p_;
};

// ---- Value

Value::~Value() {
    destroyChildren();
}

// The base versions of all these conversions throw, so a reference comes back only from a type
// that overrides the one asked for. The exception here is JsonNull, while Root::getObject and
// Root::getArray throw JsonError for a top value of the wrong kind.
Boolean& Value::toBoolean() { throw JsonNull(kNotBoolean); }
Number& Value::toNumber() { throw JsonNull(kNotNumber); }
String& Value::toString() { throw JsonNull(kNotString); }
Array& Value::toArray() { throw JsonNull(kNotArray); }
Object& Value::toObject() { throw JsonNull(kNotObject); }
const Boolean& Value::toBoolean() const { throw JsonNull(kNotBoolean); }
const Number& Value::toNumber() const { throw JsonNull(kNotNumber); }
const String& Value::toString() const { throw JsonNull(kNotString); }
const Array& Value::toArray() const { throw JsonNull(kNotArray); }
const Object& Value::toObject() const { throw JsonNull(kNotObject); }

// Takes ownership of node and overwrites its three links without looking at them, so the node must
// not be linked anywhere. Callers that receive a node from outside run checkLinkable first.
void Value::appendChild(Value* node) {
    node->parent_ = this;
    node->previous_ = last_;
    node->next_ = nullptr;
    if (last_) last_->next_ = node;
    else first_ = node;
    last_ = node;
    ++childCount_;
}

// before must be a child of this value: its previous link decides whether node goes behind a
// sibling or becomes the new first child.
void Value::insertChildBefore(Value* node, Value* before) {
    node->parent_ = this;
    node->next_ = before;
    node->previous_ = before->previous_;
    if (before->previous_) before->previous_->next_ = node;
    else first_ = node;
    before->previous_ = node;
    ++childCount_;
}

void Value::replaceChild(Value* old, Value* node) {
    // The new node goes in first, because the old one marks the position and is gone after the
    // next line.
    insertChildBefore(node, old);
    destroyChild(old);
}

// Takes the child out without deleting it, so ownership passes to the caller. Clearing the child's
// links makes it fit to be linked again, as Root::parse does with the parsed top.
void Value::unlink(Value* child) {
    if (child->previous_) child->previous_->next_ = child->next_;
    else first_ = child->next_;
    if (child->next_) child->next_->previous_ = child->previous_;
    else last_ = child->previous_;
    child->parent_ = child->previous_ = child->next_ = nullptr;
    --childCount_;
}

void Value::destroyChild(Value* child) {
    unlink(child);
    delete child;
}

// Iterative, so that destroying a deep tree does not recurse: the children of
// each node are spliced into the walk before the node goes.
void Value::destroyChildren() {
    // The list is detached from this value first and then consumed from the front. With children A
    // (holding a1, a2) and B, the walk becomes A, a1, a2, B.
    Value* node = first_;
    first_ = last_ = nullptr;
    childCount_ = 0;
    while (node) {
        if (node->first_) {
            node->last_->next_ = node->next_;
            node->next_ = node->first_;
            // With its list emptied, the node's own destructor finds no children when it is
            // deleted below; otherwise it would destroy nodes that are still in the walk.
            node->first_ = node->last_ = nullptr;
            node->childCount_ = 0;
        }
        Value* next = node->next_;
        delete node;
        node = next;
    }
}

// Walks from the first child, so the cost grows with the index. Gives null for a negative index or
// one at or past the count.
Value* Value::childAt(int index) const {
    if (index < 0 || index >= childCount_) return nullptr;
    Value* node = first_;
    for (int i = 0; i < index; ++i) node = node->next_;
    return node;
}

// The first child that answers false ends the walk, and the siblings after it are not visited.
bool Value::traverseChildren(Visitor& visitor) const {
    for (Value* child = first_; child; child = child->next_)
        if (!child->traverse(visitor)) return false;
    return true;
}

void Value::cloneChildrenFrom(const Value& other) {
    for (Value* child = other.first_; child; child = child->next_) {
        Value* copy = child->clone();
        // The clone methods of Object and Array return nameless copies, so the name is carried
        // over here. The top of a cloned tree therefore has no name until it is linked under one.
        copy->name_ = child->name_;
        appendChild(copy);
    }
}

// Refuses a node that already has a parent, this value itself, and the top of the tree this value
// is in. The last two would make a cycle, and destroying or traversing the tree depends on there
// being none.
void Value::checkLinkable(const Value* node) const {
    bool linked = node->isLinked() || node == this;
    if (!linked && node->first_) {
        // An unlinked node with children can only be an ancestor as the top of this tree.
        const Value* top = this;
        while (top->parent_) top = top->parent_;
        linked = top == node;
    }
    if (linked) throw JsonError(kAlreadyLinked);
}

// ---- Object

Value* Object::find(const char* name) const {
    // A null name is searched for as the empty name. The search is linear and the first match
    // wins.
    const char* wanted = name ? name : "";
    for (Value* child = firstChild(); child; child = child->nextSibling())
        if (child->getNameStr() == wanted) return child;
    return nullptr;
}

Value& Object::getValue(const char* name) {
    if (Value* v = find(name)) return *v;
    throw JsonNull(std::string("value not found: ") + (name ? name : ""));
}

const Value& Object::getValue(const char* name) const {
    if (Value* v = find(name)) return *v;
    throw JsonNull(std::string("value not found: ") + (name ? name : ""));
}

bool Object::traverse(Visitor& visitor) const {
    // exit is called even when enter declines the children, and its answer alone tells the parent
    // whether to go on to the next sibling. A false from a child only cuts short this object's own
    // children.
    if (visitor.enter(*this)) traverseChildren(visitor);
    return visitor.exit(*this);
}

Value* Object::clone() const {
    auto* copy = new Object();
    copy->cloneChildrenFrom(*this);
    return copy;
}

// On success the object owns node, and an existing member of the same name is destroyed with its
// place in the order going to the new one. Pointers to the old member are then invalid. If the
// check throws, nothing has changed and node still belongs to the caller.
Value* Object::linkValue(const std::string& name, Value* node) {
    if (!node) return nullptr;
    checkLinkable(node);
    node->setName(name);
    if (Value* existing = find(name.c_str())) replaceChild(existing, node);
    else appendChild(node);
    return node;
}

Value* Object::linkValueSafe(const std::string& name, Value* node) {
    if (!node) return nullptr;
    checkLinkable(node);  // a node of another tree is not ours to destroy
    try {
        // Past the check above, node has no other owner, so a failure from here on must delete it
        // or it would be lost.
        return linkValue(name, node);
    } catch (...) {
        delete node;
        throw;
    }
}

Value* Object::setValue(const std::string& name, const Value& node) {
    // The copy is made before anything is replaced, so node may be the very member that is about
    // to be destroyed under this name.
    return linkValueSafe(name, node.clone());
}

Object* Object::createObject(const std::string& name) {
    return static_cast<Object*>(linkValueSafe(name, new Object()));
}

Array* Object::createArray(const std::string& name) {
    return static_cast<Array*>(linkValueSafe(name, new Array()));
}

void Object::removeValue(const std::string& name) {
    // A name that is not found is ignored, unlike Array::removeValue, which throws for a bad
    // index.
    if (Value* v = find(name.c_str())) destroyChild(v);
}

// ---- Array

Value& Array::getValue(int index) {
    if (Value* v = childAt(index)) return *v;
    throw JsonNull(kOutOfRange);
}

const Value& Array::getValue(int index) const {
    if (Value* v = childAt(index)) return *v;
    throw JsonNull(kOutOfRange);
}

bool Array::traverse(Visitor& visitor) const {
    if (visitor.enter(*this)) traverseChildren(visitor);
    return visitor.exit(*this);
}

Value* Array::clone() const {
    auto* copy = new Array();
    copy->cloneChildrenFrom(*this);
    return copy;
}

// index is ignored for APPEND. With elements a, b, c and index 1, INSERT gives a, n, b, c, and any
// other mode gives a, n, c with b destroyed. An index equal to the count is out of range, so
// adding at the end takes APPEND.
Value* Array::linkValueInt(Value* node, int index, int mode) {
    if (!node) return nullptr;
    checkLinkable(node);
    if (mode == APPEND) {
        appendChild(node);
        return node;
    }
    // Looked up before any link is touched, so a bad index leaves the array as it was. The node
    // then stays with the caller, or is deleted when the call came through linkValueSafe.
    Value* target = childAt(index);
    if (!target) throw JsonNull(kOutOfRange);
    if (mode == INSERT) insertChildBefore(node, target);
    else replaceChild(target, node);
    return node;
}

Value* Array::linkValueSafe(Value* node, int index, int mode) {
    if (!node) return nullptr;
    checkLinkable(node);
    try {
        return linkValueInt(node, index, mode);
    } catch (...) {
        delete node;
        throw;
    }
}

void Array::removeValue(int index) {
    Value* target = childAt(index);
    if (!target) throw JsonNull(kOutOfRange);
    destroyChild(target);
}

// ---- Root

Root::Root(const char* text) {
    parse(text);
}

void Root::parse(const char* text) {
    // A null text leaves the present tree in place.
    if (!text) return;
    Root parsed;
    // Reads into a separate Root, so a throw destroys only the partial tree and the present one
    // survives.
    Reader(text).readValue(parsed, std::string(), 0);
    destroyChildren();
    // Not null here, because readValue returns normally only after it has linked a value.
    Value* top = parsed.firstChild();
    // Without this, parsed would destroy the tree at the end of the function.
    parsed.unlink(top);
    appendChild(top);
}

// The visitor is not told of the Root itself, so its first call is for the top value. The result
// is true whatever the visitor answered.
bool Root::traverse(Visitor& visitor) const {
    if (Value* top = firstChild()) top->traverse(visitor);
    return true;
}

Value* Root::clone() const {
    auto* copy = new Root();
    copy->cloneChildrenFrom(*this);
    return copy;
}

Object& Root::getObject() {
    Value* top = firstChild();
    if (!top || top->getType() != OBJECT) throw JsonError(kNotObject);
    return top->toObject();
}

Array& Root::getArray() {
    Value* top = firstChild();
    if (!top || top->getType() != ARRAY) throw JsonError(kNotArray);
    return top->toArray();
}

const Object& Root::getObject() const {
    // The non-const getter changes nothing, so sharing its check this way leaves a const Root
    // untouched.
    return const_cast<Root*>(this)->getObject();
}

const Array& Root::getArray() const {
    return const_cast<Root*>(this)->getArray();
}

// Replaces the whole tree. The check comes before destroyChildren, so a refused node leaves the
// present tree intact.
Value* Root::linkValue(Value* node) {
    if (!node) return nullptr;
    checkLinkable(node);
    destroyChildren();
    appendChild(node);
    return node;
}

Value* Root::setValue(const Value& node) {
    // Cloning comes first, so node may be part of the tree that linkValue then destroys.
    return linkValue(node.clone());
}

// ---- Printer

Printer::Printer(std::ostream& out, bool pretty, std::string indent, std::string lineBreak)
    : out_(out), pretty_(pretty), indent_(std::move(indent)), lineBreak_(std::move(lineBreak)) {}

void Printer::indentation() {
    if (!pretty_) return;
    for (int i = 0; i < level_; ++i) out_ << indent_;
}

void Printer::lineBreak() {
    if (pretty_) out_ << lineBreak_;
}

// Must come before the name and the value. The comma depends on a previous sibling, so it stands
// before every child but the first and none trails the last.
void Printer::separator(const Value& value) {
    if (value.previousSibling()) {
        out_ << ',';
        lineBreak();
    }
    indentation();
}

void Printer::name(const Value& value) {
    // Array elements have no name to write; only a child of an object gets one.
    if (!value.parent() || value.parent()->getType() != OBJECT) return;
    quoted(value.getNameStr());
    out_ << (pretty_ ? " : " : ":");
}

void Printer::quoted(const std::string& text) {
    // The buffer is a member so that its storage can be reused from one string to the next.
    quotedText_.clear();
    appendQuoted(quotedText_, text);
    out_ << quotedText_;
}

bool Printer::enter(const Value& value) {
    separator(value);
    name(value);
    out_ << (value.getType() == OBJECT ? '{' : '[');
    lineBreak();
    // Raised after the bracket, so that the children are indented one step deeper. Since traverse
    // calls exit in any case, every path through enter has to raise the level once.
    ++level_;
    return true;
}

bool Printer::exit(const Value& value) {
    // Lowered before the indentation, which lines the closing bracket up with the line that opened
    // the container.
    --level_;
    lineBreak();
    indentation();
    out_ << (value.getType() == OBJECT ? '}' : ']');
    return true;
}

bool Printer::visit(const String& value) {
    separator(value);
    name(value);
    quoted(value.getValueStr());
    return true;
}

bool Printer::visit(const Number& value) {
    separator(value);
    name(value);
    // The stream belongs to the caller, so its precision is put back afterwards. In a stream's
    // default format of six digits 1234567 would come out as 1.23457e+06; with 16 it is written in
    // full, and 0.1 still prints as 0.1.
    std::streamsize precision = out_.precision(16);
    out_ << value.getValue();
    out_.precision(precision);
    return true;
}

bool Printer::visit(const Boolean& value) {
    separator(value);
    name(value);
    out_ << (value.getValue() ? "true" : "false");
    return true;
}

bool Printer::visit(const Null& value) {
    separator(value);
    name(value);
    out_ << "null";
    return true;
}

} // namespace DNMJson
