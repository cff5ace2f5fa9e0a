#pragma once

#include "platform/Array.h"
#include "platform/Dictionary.h"
#include "platform/String.h"

namespace ostrelune {

// The owner of the game-data document (named sheets under "content", each an
// array of row objects) and of the promotion data. Starts with the packaged
// "GameData.json"; the server's copy replaces it. A document without
// "content", or a sheet that is not an array, reads as no sheet (logged).
// Retained fields: a setter given the object held does nothing, else it
// retains the new one and releases the old. Lives for the process; GL thread.
class AbstractGameDataManager : public platform::Object {
public:
    // Loads the packaged game data.
    AbstractGameDataManager();
    ~AbstractGameDataManager() override;

    virtual platform::Dictionary* getGameData() { return gameData; }
    virtual void setGameData(platform::Dictionary* data);
    virtual platform::Dictionary* getPromoData() { return promoData; }
    virtual void setPromoData(platform::Dictionary* data);
    virtual platform::String* getPath() { return path; }
    virtual void setPath(platform::String* value);
    // Replaces the game data with the object (a dictionary; anything else
    // clears it, logged).
    virtual void gameDataReadComplete(platform::Object* object);
    virtual void PromoDataReadComplete(platform::Object* object);

    // gameData["content"][name]; null when missing or not an array.
    platform::Array* getSheetData(const std::string& name);
    // promoData["content"][name] in the same way.
    platform::Array* getPromoSheetData(const std::string& name);
    // The version dictionary's "version"; null (nothing stores one).
    platform::Object* GetGameVersion();
    void gameVersionReadComplete(platform::Object* object);

private:
    platform::Dictionary* versions;
    platform::Dictionary* gameData = nullptr;
    platform::Dictionary* promoData = nullptr;
    platform::String* path = nullptr;
};

} // namespace ostrelune
