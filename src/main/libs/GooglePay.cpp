/*
 * Delivers one store purchase, looking first for an unconsumed one of the same product. If the
 * owned list holds it, consuming it yields the record; otherwise a new purchase is made, reported
 * and then consumed.
 */
#include "main/libs/GooglePay.h"

#include "main/libs/IAPGooglePlay.h"
#include "platform/Host.h"

namespace velmora::GooglePay {

void pay(
    const std::string& sku, const std::string& payload,
    std::function<void(const std::string& record, const std::optional<std::string>& signature, const std::string& sku)>
        listener) {
    if (!platform::isAndroid()) return;
    IAPGooglePlay::queryPurchased([=](const std::string& owned) {
        bool found = false;
        for (size_t start = 0; start <= owned.size() && !found;) {
            const size_t comma = owned.find(',', start);
            // Compares whole entries between commas, so "gem1" is not found in "gem10,gem2".
            found = owned.substr(start, comma == owned.npos ? owned.npos : comma - start) == sku;
            if (comma == owned.npos) break;
            start = comma + 1;
        }
        if (found) {
            IAPGooglePlay::consumeItem(sku,
                                       [=](const std::string& record, const std::optional<std::string>& signature) {
                                           listener(record, signature, sku);
                                       });
            return;
        }
        IAPGooglePlay::purchaseItem(
            sku, payload, [=](const std::optional<std::string>& record, const std::string& signature) {
                // Without a purchase the listener is never called.
                if (!record) return;
                // Kept by the listener before the store forgets it.
                listener(*record, signature, sku);
                // The consumption's answer is ignored, as the listener already has the record and
                // signature.
                IAPGooglePlay::consumeItem(sku, [](const std::string&, const std::optional<std::string>&) {});
            });
    });
}

} // namespace velmora::GooglePay
