// The queue file's writer: its text, the order of what it writes while the
// GL thread keeps handing over snapshots, and failed saves.
#include "services/InHouseQueueWriter.h"

#include <gtest/gtest.h>
#include <json/reader.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using dunmere::InHouseQueueWriter;

// Each list goes through fileText and a JSON parser and must come back equal: no items, one empty
// item, an item that is itself JSON text, and items with quotes, control characters, four-byte
// UTF-8 and a slash.
TEST(InHouseQueueWriter, TheTextIsAJsonArrayOfTheItemsExactly) {
    const std::vector<std::vector<std::string>> cases = {
        {},
        {""},
        {"{\"app_id\":\"a\"}", "plain"},
        {"back\\slash \"quote\"", "line\nfeed\ttab\x01", "\xF0\x9F\x82\xA1 four bytes", "/slash"},
    };
    EXPECT_EQ(InHouseQueueWriter::fileText({}), "[]");
    // An item that looks like JSON stays a string: its quotes are escaped and it is not nested as
    // an object.
    EXPECT_EQ(InHouseQueueWriter::fileText({"{\"k\":\"v\"}", "x"}), "[\"{\\\"k\\\":\\\"v\\\"}\",\"x\"]");
    for (const auto& items : cases) {
        Json::Value root;
        ASSERT_TRUE(Json::Reader().parse(InHouseQueueWriter::fileText(items), root, false));
        ASSERT_TRUE(root.isArray());
        std::vector<std::string> back;
        for (const Json::Value& v : root) back.push_back(v.asString());
        EXPECT_EQ(back, items);
    }
}

TEST(InHouseQueueWriter, WritesOnlyWholeQueuesNewerThanTheLastAndFlushWaitsForTheLatest) {
    std::mutex mutex;
    std::vector<std::string> saved;
    // The callback fills `saved` while other threads run, so it and the final checks share the
    // mutex.
    InHouseQueueWriter writer([&](const std::string& text) {
        std::this_thread::sleep_for(std::chrono::microseconds(200));  // a slow disk
        std::lock_guard<std::mutex> lock(mutex);
        saved.push_back(text);
        return true;
    });
    // Snapshot n holds the items "0" .. "n-1", as a queue that grows by one each event.
    std::vector<std::string> items;
    std::atomic<bool> done{false};
    // Flushing without pause on a second thread makes flush overlap with write while the snapshots
    // are handed over.
    std::thread flusher([&] {
        while (!done.load()) writer.flush();
    });
    for (int n = 1; n <= 300; ++n) {
        items.push_back(std::to_string(n - 1));
        writer.write(items);
    }
    // True here has to mean that the 300-item snapshot is saved, not merely an earlier one.
    EXPECT_TRUE(writer.flush());
    done = true;
    flusher.join();
    std::lock_guard<std::mutex> lock(mutex);
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(saved.back(), InHouseQueueWriter::fileText(items));
    std::size_t last = 0;
    for (const std::string& text : saved) {
        Json::Value root;
        ASSERT_TRUE(Json::Reader().parse(text, root, false));
        // Sizes may skip, as in 1, 40, 300, because snapshots can be replaced while a slow save
        // runs. A repeat or a step back fails, and so does an empty queue, as `last` starts at 0.
        ASSERT_GT(root.size(), last);  // each newer than the one before
        for (Json::ArrayIndex i = 0; i < root.size(); ++i) ASSERT_EQ(root[i].asString(), std::to_string(i));
        last = root.size();
    }
}

TEST(InHouseQueueWriter, AFailedSaveIsLoggedAndTheNextWritesItAll) {
    std::atomic<int> calls{0};
    std::string lastText;
    InHouseQueueWriter writer([&](const std::string& text) {
        lastText = text;
        // `lastText` has no lock, so the test reads it only after a flush has returned.
        return ++calls != 1;  // the first save fails
    });
    ::testing::internal::CaptureStderr();
    writer.write({"a"});
    EXPECT_FALSE(writer.flush());
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("not saved"), std::string::npos);
    // A snapshot is the whole queue, so the item from the failed save is written again with this
    // one.
    writer.write({"a", "b"});
    EXPECT_TRUE(writer.flush());
    EXPECT_EQ(lastText, "[\"a\",\"b\"]");
}

TEST(InHouseQueueWriter, WhatWaitsIsWrittenBeforeTheWriterGoes) {
    // Declared outside the block so that it outlives the writer, whose destructor still has to
    // save "last".
    std::vector<std::string> saved;
    {
        InHouseQueueWriter writer([&](const std::string& text) {
            saved.push_back(text);
            return true;
        });
        writer.write({"last"});
    }
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(saved.back(), "[\"last\"]");
}

TEST(InHouseQueueWriter, AnAddedItemJoinsTheQueueLastHandedOverWhole) {
    std::mutex mutex;
    std::vector<std::string> saved;
    InHouseQueueWriter writer([&](const std::string& text) {
        std::lock_guard<std::mutex> lock(mutex);
        saved.push_back(text);
        return true;
    });
    writer.append("a");  // onto the empty queue
    ASSERT_TRUE(writer.flush());
    writer.write({"x", "y"});
    writer.append("z");
    // This flush makes the three-item queue a saved text of its own. Without it the appends below
    // could join the same save, and the search for that text would fail.
    ASSERT_TRUE(writer.flush());
    std::vector<std::string> items = {"x", "y", "z"};
    // `items` mirrors what the writer should hold, 203 entries at the end.
    for (int i = 0; i < 200; ++i) {
        items.push_back(std::to_string(i));
        writer.append(items.back());
    }
    ASSERT_TRUE(writer.flush());
    writer.write({"only"});  // a whole queue drops what was added before it
    ASSERT_TRUE(writer.flush());
    std::lock_guard<std::mutex> lock(mutex);
    EXPECT_EQ(saved.front(), "[\"a\"]");
    EXPECT_NE(std::find(saved.begin(), saved.end(), InHouseQueueWriter::fileText({"x", "y", "z"})), saved.end());
    EXPECT_NE(std::find(saved.begin(), saved.end(), InHouseQueueWriter::fileText(items)), saved.end());
    EXPECT_EQ(saved.back(), "[\"only\"]");
}
