#pragma once

#include "platform/Object.h"

namespace dunmere {

class DNMString;

// One product as the store knows it. The strings are retained; a setter
// releases the old value once (the value already held changes nothing, null
// clears the field). Only the product identifier is ever filled.
class DNMProduct : public platform::Object {
public:
    DNMProduct() = default;
    ~DNMProduct() override;
    // A new, empty product, autoreleased.
    static DNMProduct* create();

    virtual DNMString* getLocalizedDescription() const { return localizedDescription_; }
    virtual void setLocalizedDescription(DNMString* v);
    virtual DNMString* getLocalizedTitle() const { return localizedTitle_; }
    virtual void setLocalizedTitle(DNMString* v);
    virtual DNMString* getPriceLocale() const { return priceLocale_; }
    virtual void setPriceLocale(DNMString* v);
    virtual float getPrice() const { return price_; }
    virtual void setPrice(float v) { price_ = v; }
    // The short product id, such as "coinpack1".
    virtual DNMString* getProductIdentifier() const { return productIdentifier_; }
    virtual void setProductIdentifier(DNMString* v);

private:
    DNMString* localizedDescription_ = nullptr;
    DNMString* localizedTitle_ = nullptr;
    DNMString* priceLocale_ = nullptr;
    float price_ = 0;
    DNMString* productIdentifier_ = nullptr;
};

} // namespace dunmere
