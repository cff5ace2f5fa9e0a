/*
 * Keeps a product's texts as retained references that the setters swap and the destructor
 * releases.
 */
#include "store/DNMProduct.h"

#include "DNMEngine/core/DNMString.h"

namespace dunmere {

DNMProduct::~DNMProduct() {
    platform::safeRelease(localizedDescription_);
    platform::safeRelease(localizedTitle_);
    platform::safeRelease(priceLocale_);
    platform::safeRelease(productIdentifier_);
}

// The caller owns no reference and must retain the product to keep it, whereas one made with new
// has to be released.
DNMProduct* DNMProduct::create() {
    auto* p = new DNMProduct();
    p->autorelease();
    return p;
}

void DNMProduct::setLocalizedDescription(DNMString* v) { platform::assignRetained(localizedDescription_, v); }
void DNMProduct::setLocalizedTitle(DNMString* v) { platform::assignRetained(localizedTitle_, v); }
void DNMProduct::setPriceLocale(DNMString* v) { platform::assignRetained(priceLocale_, v); }
void DNMProduct::setProductIdentifier(DNMString* v) { platform::assignRetained(productIdentifier_, v); }

} // namespace dunmere
