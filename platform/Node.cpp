/*
 * Maintains the scene tree and walks it for entering, leaving and drawing. Adding or removing a
 * child updates the child list and its parent pointer together, and runs onEnter() or onExit()
 * when the running state calls for it.
 */
#include "platform/Node.h"

#include "platform/Array.h"
#include "platform/GLProgram.h"
#include "platform/MatrixStack.h"

namespace platform {

Node::Node() : children_(new Array()) {}

Node::~Node() {
    // A child may outlive this node through another reference, so its pointer back is cleared.
    for (Object* o : *children_) static_cast<Node*>(o)->parent_ = nullptr;
    children_->release();
    safeRelease(program_);
}

bool Node::init() { return true; }

void Node::onEnter() {
    running_ = true;
    // A child's onEnter may add or remove children: walk a snapshot.
    Array* snapshot = static_cast<Array*>(children_->copy());
    for (Object* o : *snapshot) static_cast<Node*>(o)->onEnter();
    snapshot->release();
}

void Node::onExit() {
    Array* snapshot = static_cast<Array*>(children_->copy());
    for (Object* o : *snapshot) static_cast<Node*>(o)->onExit();
    snapshot->release();
    // Cleared last, so the node still counts as running while its children leave.
    running_ = false;
}

void Node::visit() {
    if (!visible_) return;
    MatrixStack::setMode(MatrixMode::ModelView);
    MatrixStack::push();
    draw();
    for (std::size_t i = 0; i < children_->count(); ++i)
        static_cast<Node*>(children_->objectAtIndex(i))->visit();
    // Drawing may have changed the mode, and pop() acts on the current stack, so model-view is
    // selected again.
    MatrixStack::setMode(MatrixMode::ModelView);
    MatrixStack::pop();
}

void Node::draw() {}

void Node::addChild(Node* child) {
    // A child that already has a parent is ignored; it must be removed from there first.
    if (!child || child == this || child->parent_) return;
    children_->addObject(child);
    child->parent_ = this;
    if (running_) child->onEnter();
}

void Node::removeChild(Node* child) {
    if (!child || child->parent_ != this) return;
    if (child->running_) child->onExit();
    child->parent_ = nullptr;
    // Comes last, because dropping the list's reference may destroy the child.
    children_->removeObject(child);
}

void Node::removeAllChildren() {
    while (!children_->empty()) removeChild(static_cast<Node*>(children_->lastObject()));
}

void Node::setShaderProgram(GLProgram* program) { assignRetained(program_, program); }

Scene* Scene::create() {
    auto* s = new Scene();
    s->init();
    s->autorelease();
    return s;
}

} // namespace platform
