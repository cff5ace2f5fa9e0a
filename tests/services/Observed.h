/*
 * Records, in order of arrival, what one notification name delivers, so that a test can check it
 * afterwards. Construction subscribes and destruction unsubscribes. Each delivery is appended
 * under a lock that both readers take too, and they return copies, so a test may read while
 * another thread is still posting.
 */
#pragma once

#include "DNMEngine/core/DNMNotificationCenter.h"
#include "DNMEngine/core/NumberBox.h"
#include "platform/String.h"

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vqtest {

// What one notification name delivered: each object's text (a string's
// text, a boxed int as "#n", "<none>"), and the threads it came on.
class Observed : public platform::Object {
public:
    explicit Observed(std::string name) : name_(std::move(name)) {
        dunmere::DNMNotificationCenter::sharedNotificationCenter()->addObserver(
            this, VQ_SEL_OBJECT(Observed::take), name_, nullptr);
    }
    ~Observed() override { dunmere::DNMNotificationCenter::sharedNotificationCenter()->removeObserver(this); }

    // Both lists grow under one lock, so equal positions describe the same delivery. A boxed 7
    // becomes "#7", which keeps it apart from the text "7".
    void take(platform::Object* data) {
        std::lock_guard<std::mutex> lock(mutex_);
        threads_.push_back(std::this_thread::get_id());
        if (auto* s = dynamic_cast<platform::String*>(data)) seen_.push_back(s->getString());
        else if (auto* n = dynamic_cast<dunmere::NumberBox<int>*>(data)) seen_.push_back("#" + std::to_string(n->getValue()));
        else seen_.push_back(data ? "<object>" : "<none>");
    }
    std::vector<std::string> seen() {
        std::lock_guard<std::mutex> lock(mutex_);
        return seen_;
    }
    std::vector<std::thread::id> threads() {
        std::lock_guard<std::mutex> lock(mutex_);
        return threads_;
    }

private:
    std::string name_;
    std::mutex mutex_;
    std::vector<std::string> seen_;
    std::vector<std::thread::id> threads_;
};

} // namespace vqtest
