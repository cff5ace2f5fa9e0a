/*
 * Takes its strings by value and moves them into the fields, sparing another copy.
 */
#include "services/CrossPromoGame.h"

CrossPromoGame::CrossPromoGame(std::string promoID, std::string packageName, std::string url, int coinsReward)
    : promoID_(std::move(promoID)), packageName_(std::move(packageName)), url_(std::move(url)), coinsReward_(coinsReward) {}

CrossPromoGame::~CrossPromoGame() = default;
