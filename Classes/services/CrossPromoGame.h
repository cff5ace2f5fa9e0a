#pragma once

#include "platform/Object.h"

#include <string>

// One cross-promoted game: its promotion id, package name, promotion page
// (relative to the server's web root) and the coins it rewards. Made with one
// reference, not autoreleased.
class CrossPromoGame : public platform::Object {
public:
    CrossPromoGame(std::string promoID, std::string packageName, std::string url, int coinsReward);
    ~CrossPromoGame() override;

    virtual std::string getPromoID() const { return promoID_; }
    virtual void setPromoID(std::string v) { promoID_ = std::move(v); }
    virtual std::string getPackageName() const { return packageName_; }
    virtual void setPackageName(std::string v) { packageName_ = std::move(v); }
    virtual std::string getURL() const { return url_; }
    virtual void setURL(std::string v) { url_ = std::move(v); }
    virtual int getCoinsReward() const { return coinsReward_; }
    virtual void setCoinsReward(int v) { coinsReward_ = v; }

private:
    std::string promoID_;
    std::string packageName_;
    std::string url_;
    int coinsReward_;
};
