#pragma once

// A small JSON document model of the framework's own: a reader that builds a
// tree of typed nodes, typed getters that throw on a missing or mistyped
// member, building operations, a visitor interface and a printer.

#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>

namespace DNMJson {

// Syntax errors and wrong kinds of root.
class JsonError : public std::runtime_error {
public:
    explicit JsonError(const std::string& message) : std::runtime_error(message) {}
};

// A missing member, an index out of range, a conversion to the wrong type.
class JsonNull : public JsonError {
public:
    explicit JsonNull(const std::string& message) : JsonError(message) {}
};

// Appends the text to `out` as a JSON string: quoted, with '"', '\' and
// control characters escaped; every other byte (UTF-8 included) as it is.
void appendQuoted(std::string& out, const std::string& text);

enum Type { ROOT = 0, OBJECT = 1, ARRAY = 2, STRING = 3, NUMBER = 4, BOOLEAN = 5, NULL_VALUE = 6 };

class Value;
class Object;
class Array;
class String;
class Number;
class Boolean;
class Null;

class Visitor {
public:
    virtual ~Visitor() = default;
    virtual bool enter(const Value&) { return true; }
    virtual bool visit(const Value&) { return true; }
    virtual bool visit(const String&) { return true; }
    virtual bool visit(const Number&) { return true; }
    virtual bool visit(const Boolean&) { return true; }
    virtual bool visit(const Null&) { return true; }
    virtual bool exit(const Value&) { return true; }
};

// Base of every node. A node owns its children (a doubly linked list in
// document order) and belongs to at most one parent.
class Value {
public:
    virtual ~Value();
    Value(const Value&) = delete;
    Value& operator=(const Value&) = delete;

    virtual Type getType() const = 0;

    // Each succeeds only on a node of that type; otherwise JsonNull.
    virtual Boolean& toBoolean();
    virtual Number& toNumber();
    virtual String& toString();
    virtual Array& toArray();
    virtual Object& toObject();
    virtual const Boolean& toBoolean() const;
    virtual const Number& toNumber() const;
    virtual const String& toString() const;
    virtual const Array& toArray() const;
    virtual const Object& toObject() const;

    virtual bool traverse(Visitor& visitor) const = 0;
    // A new unlinked, unnamed copy of this node and its subtree.
    virtual Value* clone() const = 0;

    int childCount() const { return childCount_; }
    bool isNull() const { return getType() == NULL_VALUE; }

    const std::string& getNameStr() const { return name_; }
    void setName(const std::string& name) { name_ = name; }
    void setName(const char* name) { name_ = name ? name : ""; }

    Value* parent() const { return parent_; }
    Value* previousSibling() const { return previous_; }
    Value* nextSibling() const { return next_; }
    Value* firstChild() const { return first_; }
    Value* lastChild() const { return last_; }

protected:
    Value() = default;
    explicit Value(std::string name) : name_(std::move(name)) {}

    bool isLinked() const { return parent_ || previous_ || next_; }
    // JsonError when the node is linked already, or is this node or one of its
    // ancestors (linking it would make a cycle).
    void checkLinkable(const Value* node) const;
    void appendChild(Value* node);
    void insertChildBefore(Value* node, Value* before);
    void replaceChild(Value* old, Value* node);  // destroys old
    void destroyChild(Value* child);
    void destroyChildren();
    Value* childAt(int index) const;
    // Traverses the children in order, stopping after the first that returns false.
    bool traverseChildren(Visitor& visitor) const;
    // Adopts clones of other's children (names kept).
    void cloneChildrenFrom(const Value& other);
    void unlink(Value* child);

private:

    Value* parent_ = nullptr;
    Value* first_ = nullptr;
    Value* last_ = nullptr;
    Value* previous_ = nullptr;
    Value* next_ = nullptr;
    int childCount_ = 0;
    std::string name_;

    friend class Reader;
};

class Object : public Value {
public:
    Object() = default;
    explicit Object(const std::string& name) : Value(name) {}

    Type getType() const override { return OBJECT; }
    Object& toObject() override { return *this; }
    const Object& toObject() const override { return *this; }
    bool traverse(Visitor& visitor) const override;
    Value* clone() const override;

    // The first member with that name; JsonNull "value not found: <name>".
    Value& getValue(const char* name);
    const Value& getValue(const char* name) const;
    Object& getObject(const char* name) { return getValue(name).toObject(); }
    Array& getArray(const char* name) { return getValue(name).toArray(); }
    String& getString(const char* name) { return getValue(name).toString(); }
    Number& getNumber(const char* name) { return getValue(name).toNumber(); }
    Boolean& getBoolean(const char* name) { return getValue(name).toBoolean(); }
    const Object& getObject(const char* name) const { return getValue(name).toObject(); }
    const Array& getArray(const char* name) const { return getValue(name).toArray(); }
    const String& getString(const char* name) const { return getValue(name).toString(); }
    const Number& getNumber(const char* name) const { return getValue(name).toNumber(); }
    const Boolean& getBoolean(const char* name) const { return getValue(name).toBoolean(); }

    // Links the node as the member of that name, in place of an existing one
    // (destroyed); null gives null; an already linked node is refused.
    Value* linkValue(const std::string& name, Value* node);
    // The same, destroying the node when it cannot be linked.
    Value* linkValueSafe(const std::string& name, Value* node);
    // Links a clone of the node; returns the clone.
    Value* setValue(const std::string& name, const Value& node);
    Object* createObject(const std::string& name);
    Array* createArray(const std::string& name);
    void removeValue(const std::string& name);

private:
    Value* find(const char* name) const;
};

class Array : public Value {
public:
    enum LinkMode { APPEND = 0, INSERT = 1, REPLACE = 2 };

    Array() = default;
    explicit Array(const std::string& name) : Value(name) {}

    Type getType() const override { return ARRAY; }
    Array& toArray() override { return *this; }
    const Array& toArray() const override { return *this; }
    bool traverse(Visitor& visitor) const override;
    Value* clone() const override;

    // JsonNull "index out of range" when there is no element there.
    Value& getValue(int index);
    const Value& getValue(int index) const;
    Object& getObject(int index) { return getValue(index).toObject(); }
    const Object& getObject(int index) const { return getValue(index).toObject(); }

    // APPEND ignores the index; INSERT goes before the element at index; any
    // other mode replaces that element (destroying it).
    Value* linkValueInt(Value* node, int index, int mode);
    Value* linkValueSafe(Value* node, int index, int mode);
    void removeValue(int index);
};

class String : public Value {
public:
    explicit String(std::string value) : value_(std::move(value)) {}
    String(const std::string& name, std::string value) : Value(name), value_(std::move(value)) {}

    Type getType() const override { return STRING; }
    String& toString() override { return *this; }
    const String& toString() const override { return *this; }
    bool traverse(Visitor& visitor) const override { return visitor.visit(*this); }
    Value* clone() const override { return new String(value_); }

    const char* getValue() const { return value_.c_str(); }
    const std::string& getValueStr() const { return value_; }

private:
    std::string value_;
};

class Number : public Value {
public:
    explicit Number(double value) : value_(value) {}
    Number(const std::string& name, double value) : Value(name), value_(value) {}

    Type getType() const override { return NUMBER; }
    Number& toNumber() override { return *this; }
    const Number& toNumber() const override { return *this; }
    bool traverse(Visitor& visitor) const override { return visitor.visit(*this); }
    Value* clone() const override { return new Number(value_); }

    double getValue() const { return value_; }

private:
    double value_;
};

class Boolean : public Value {
public:
    explicit Boolean(bool value) : value_(value) {}
    Boolean(const std::string& name, bool value) : Value(name), value_(value) {}

    Type getType() const override { return BOOLEAN; }
    Boolean& toBoolean() override { return *this; }
    const Boolean& toBoolean() const override { return *this; }
    bool traverse(Visitor& visitor) const override { return visitor.visit(*this); }
    Value* clone() const override { return new Boolean(value_); }

    bool getValue() const { return value_; }

private:
    bool value_;
};

class Null : public Value {
public:
    Null() = default;
    explicit Null(const std::string& name) : Value(name) {}

    Type getType() const override { return NULL_VALUE; }
    bool traverse(Visitor& visitor) const override { return visitor.visit(*this); }
    Value* clone() const override { return new Null(); }
};

// A document: its top value is its only child.
class Root : public Value {
public:
    // Deepest nesting of arrays and objects the reader accepts.
    static constexpr int kMaxDepth = 512;

    Root() = default;
    // Parses the text; JsonError with the first syntax error.
    explicit Root(const char* text);

    Type getType() const override { return ROOT; }
    bool traverse(Visitor& visitor) const override;
    Value* clone() const override;

    // Replaces the whole content by the parsed text (a null text does nothing).
    // On a syntax error the former content stays.
    void parse(const char* text);

    // JsonError "value is not an object" / "value is not an array".
    Object& getObject();
    Array& getArray();
    const Object& getObject() const;
    const Array& getArray() const;

    // Makes the node the top value, destroying the former one.
    Value* linkValue(Value* node);
    Value* setValue(const Value& node);
};

// Writes a tree as JSON text, compact or indented.
class Printer : public Visitor {
public:
    explicit Printer(std::ostream& out, bool pretty = false, std::string indent = "  ",
                     std::string lineBreak = "\n");
    ~Printer() override = default;

    using Visitor::visit;
    bool enter(const Value& value) override;
    bool visit(const String& value) override;
    bool visit(const Number& value) override;
    bool visit(const Boolean& value) override;
    bool visit(const Null& value) override;
    bool exit(const Value& value) override;

private:
    void separator(const Value& value);
    void name(const Value& value);
    void indentation();
    void lineBreak();
    void quoted(const std::string& text);

    std::ostream& out_;
    std::string quotedText_;  // reused by quoted()
    int level_ = 0;
    bool pretty_;
    std::string indent_;
    std::string lineBreak_;
};

} // namespace DNMJson
