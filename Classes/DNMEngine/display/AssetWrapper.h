#pragma once

#include "platform/Object.h"

#include <string>

namespace dunmere {

// One downloadable asset to fetch: a texture and its JSON sprite sheet, each
// with where to fetch it from and the version it will have. Immutable.
class AssetWrapper : public platform::Object {
public:
    AssetWrapper(const std::string& textureName, const std::string& texturePath, double textureVersion,
                 const std::string& jsonName, const std::string& jsonPath, double jsonVersion);

    double getTextureVersion() const { return textureVersion_; }
    double getJsonVersion() const { return jsonVersion_; }
    const std::string& getTextureName() const { return textureName_; }
    const std::string& getTexturePath() const { return texturePath_; }
    const std::string& getJsonName() const { return jsonName_; }
    const std::string& getJsonPath() const { return jsonPath_; }

private:
    double textureVersion_;
    double jsonVersion_;
    std::string textureName_;
    std::string texturePath_;
    std::string jsonName_;
    std::string jsonPath_;
};

} // namespace dunmere
