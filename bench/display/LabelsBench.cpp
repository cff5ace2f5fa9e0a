// TrueType labels, headless (Mesa llvmpipe): one re-render of a 10-character
// amount at 28 pixels (a counting score sets a new one every frame), GL-thread
// CPU time and memory; and a frame of a screen of 50 labels whose text does
// not change, where nothing may render again.
#include "DNMEngine/display/DNMEngineLabel.h"
#include "DNMEngine/display/DNMGameScreen.h"
#include "DNMEngine/display/DNMScreenManager.h"
#include "DNMEngine/display/DNMTTFLabel.h"
#include "DNMEngine/display/EngineUtils.h"
#include "AllocationCounter.h"
#include "HeadlessGame.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace {

constexpr int kLabels = 50;

// "1,234,567 " style amounts of 10 characters, a different one each call.
const char* amount(unsigned long n) {
    static char text[16];
    std::snprintf(text, sizeof text, "%3lu,%03lu,%03lu", (n / 1000000) % 1000, (n / 1000) % 1000, n % 1000);
    return text;
}

void BM_SetTextAmount28px(benchmark::State& state) {
    vqbench::HeadlessGame::shared();
    dunmere::EngineUtils::GetInstance()->setIsHDDisplay(true);
    dunmere::EngineUtils::GetInstance()->setResolutionHandler(1);
    dunmere::DNMTTFLabel label("Aachen BT", 14, platform::TextAlignment::Right);  // 28 pixels
    label.SetDimensions(platform::Size(120, 20));
    dunmere::DNMEngineLabel* engineLabel = label.getDNMEngineLabel();
    unsigned long n = 1234567;
    label.setText(amount(n));
    engineLabel->getTexture();
    vqbench::startTracking();
    label.setText(amount(++n));
    engineLabel->getTexture();
    const vqbench::AllocationStats perRender = vqbench::stopTracking();
    const unsigned before = engineLabel->getRenderCount();
    for (auto _ : state) {
        label.setText(amount(++n));
        benchmark::DoNotOptimize(engineLabel->getTexture());
    }
    state.counters["renders"] = double(engineLabel->getRenderCount() - before) / double(state.iterations());
    state.counters["allocs/render"] = double(perRender.allocations);
    state.counters["bytes/render"] = double(perRender.allocatedBytes);
}

struct LabelScreen : dunmere::DNMGameScreen {
    LabelScreen() {
        for (int i = 0; i < kLabels; ++i) {
            auto* label = new dunmere::DNMTTFLabel("Aachen BT", 10 + i % 5, platform::TextAlignment::Center);
            label->SetDimensions(platform::Size(90, 16));
            label->SetPosition(float((i % 5) * 95), float((i / 5) * 31));
            label->setText(amount(1000u + unsigned(i) * 7919u));
            label->SetColor(1, 0.8f, 0.2f, 1);
            labels.push_back(label);
            addDisplayChild(label);
        }
    }
    unsigned renders() const {
        unsigned n = 0;
        for (dunmere::DNMTTFLabel* l : labels) n += l->getDNMEngineLabel()->getRenderCount();
        return n;
    }
    std::vector<dunmere::DNMTTFLabel*> labels;  // the screen's display children
};

void BM_Frame50UnchangedLabels(benchmark::State& state) {
    vqbench::HeadlessGame::shared().timeFrames(state,
                                               [](dunmere::DNMScreenManager* m) { m->AddScreen(new LabelScreen()); });
    state.SetItemsProcessed(state.iterations() * kLabels);
}

// The same frames, also counting renders after the first frame (which renders each label once).
void BM_Frame50UnchangedLabelsRenders(benchmark::State& state) {
    dunmere::DNMScreenManager* screens = dunmere::EngineUtils::GetInstance()->getScreenManager();
    screens->RemoveAllScreens();
    auto* screen = new LabelScreen();
    screens->AddScreen(screen);
    vqbench::HeadlessGame::shared().frame();
    const unsigned first = screen->renders();
    for (auto _ : state) vqbench::HeadlessGame::shared().frame();
    state.counters["renders/frame"] = double(screen->renders() - first) / double(state.iterations());
    screens->RemoveAllScreens();
}

} // namespace

BENCHMARK(BM_SetTextAmount28px)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame50UnchangedLabels)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame50UnchangedLabelsRenders)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
