/*
 * Records the calls a screen receives as lines of its name and the event, so a test can check
 * their order, also across several screens that share one log. Some handlers go on to the base
 * class after noting, others only note. Two optional callbacks let a test act in the middle of an
 * update or a draw.
 */
#pragma once

#include "DNMEngine/display/DNMGameScreen.h"

#include <functional>
#include <string>
#include <vector>

// A screen that writes what happens to it into a shared log.
struct ProbeScreen : dunmere::DNMGameScreen {
    // The log and the flag belong to the caller and must outlive the screen, since the destructor
    // still writes the flag. Either may be null.
    ProbeScreen(std::string name, std::vector<std::string>* log, bool* destroyed = nullptr)
        : name_(std::move(name)), log_(log), destroyed_(destroyed) {}
    ~ProbeScreen() override {
        if (destroyed_) *destroyed_ = true;
    }
    void LoadContent() override {
        DNMGameScreen::LoadContent();
        note("load");
    }
    void UnloadContent() override { note("unload"); }
    void Update(double dt) override {
        note("update");
        if (onUpdate) onUpdate(dt);
    }
    void Draw() override {
        note("draw");
        // Runs before the base class draws.
        if (onDraw) onDraw();
        DNMGameScreen::Draw();
    }
    void HandleTouchAtX(int x, int y) override { note("down " + std::to_string(x) + "," + std::to_string(y)); }
    void HandleTouchMoveAtX(int x, int y) override {
        note("move " + std::to_string(x) + "," + std::to_string(y));
        DNMGameScreen::HandleTouchMoveAtX(x, y);
    }
    void HandleTouchEndAtX(int x, int y) override {
        note("end " + std::to_string(x) + "," + std::to_string(y));
        DNMGameScreen::HandleTouchEndAtX(x, y);
    }
    void HandleShaderReset() override { note("shader reset"); }
    bool HandleBackButton() override {
        note("back");
        // Reports the press as handled.
        return true;
    }
    void HandleHomeButton() override {
        note("home");
        DNMGameScreen::HandleHomeButton();
    }
    void note(const std::string& what) {
        if (log_) log_->push_back(name_ + " " + what);
    }

    std::string name_;
    std::vector<std::string>* log_;
    bool* destroyed_;
    std::function<void(double)> onUpdate;
    std::function<void()> onDraw;
};
