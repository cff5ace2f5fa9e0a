/*
 * Registers the new layer with EngineUtils before adding it to the scene, so it is already known
 * there by then.
 */
#include "DNMEngine/display/DNMGameScene.h"

#include "DNMEngine/display/DNMGameLayer.h"
#include "DNMEngine/display/EngineUtils.h"

DNMGameScene::~DNMGameScene() = default;

bool DNMGameScene::init() {
    auto* layer = new dunmere::DNMGameLayer();
    dunmere::EngineUtils::GetInstance()->setGameLayer(layer);
    addChild(layer);
    layer->release();  // the scene holds it
    return true;
}
