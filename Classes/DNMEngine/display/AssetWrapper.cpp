/*
 * Copies the fetch details of one texture and sheet pair into members, so the wrapper does not
 * depend on the caller's strings afterwards.
 */
#include "DNMEngine/display/AssetWrapper.h"

namespace dunmere {

AssetWrapper::AssetWrapper(const std::string& textureName, const std::string& texturePath, double textureVersion,
                           const std::string& jsonName, const std::string& jsonPath, double jsonVersion)
    : textureVersion_(textureVersion),
      jsonVersion_(jsonVersion),
      textureName_(textureName),
      texturePath_(texturePath),
      jsonName_(jsonName),
      jsonPath_(jsonPath) {}

} // namespace dunmere
