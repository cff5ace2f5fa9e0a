#pragma once

#include "platform/Object.h"

namespace platform {

class Array;
class GLProgram;

// A node of the engine's scene graph: children drawn after their parent, an
// enter/exit life cycle while the node is part of the running scene, and an
// optional program for what it draws itself.
class Node : public Object {
public:
    Node();
    ~Node() override;

    virtual bool init();
    // Called when the node becomes part of the running scene, and again for
    // each of its children.
    virtual void onEnter();
    virtual void onExit();
    // Draws this node and then its children, in a pushed model-view matrix.
    virtual void visit();
    // What the node itself draws; nothing by default.
    virtual void draw();

    // Retains the child; a child added to a running node enters at once.
    void addChild(Node* child);
    // Exits and releases the child; nothing when it is not a child.
    void removeChild(Node* child);
    void removeAllChildren();
    // The children in drawing order.
    const Array& getChildren() const { return *children_; }
    Node* getParent() const { return parent_; }
    bool isRunning() const { return running_; }

    void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }

    // Retains the program (releasing the previous one).
    void setShaderProgram(GLProgram* program);
    GLProgram* getShaderProgram() const { return program_; }

private:
    Array* children_;
    Node* parent_ = nullptr;
    bool running_ = false;
    bool visible_ = true;
    GLProgram* program_ = nullptr;
};

// The root of what the director draws.
class Scene : public Node {
public:
    static Scene* create();  // autoreleased
};

} // namespace platform
