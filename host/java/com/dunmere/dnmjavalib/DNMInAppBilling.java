package com.dunmere.dnmjavalib;

import com.velqora.host.DocumentsStore;
import com.velqora.host.Recorder;

import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Paths;
import java.security.KeyFactory;
import java.security.PrivateKey;
import java.security.Signature;
import java.security.spec.PKCS8EncodedKeySpec;
import java.util.Base64;
import java.util.LinkedHashMap;
import java.util.Map;
import java.util.Properties;
import java.util.UUID;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.TimeUnit;

/**
 * A simulated store of the game's 23 priced products, answering on a
 * thread of its own as a real store would. Owned (bought, not consumed)
 * purchases are kept in the documents folder ("DNMInAppBilling.properties",
 * or in the folder "velqora.storeFolder" / $VELQORA_STORE_FOLDER names),
 * each with its receipt, so a purchase interrupted by a kill is still owned
 * at the next start. Receipts are JSON objects signed (SHA256withRSA) with
 * the build's private key ("velqora.storePrivateKeyFile").
 *
 * Tests script the answer of a purchase with "DNMInAppBilling.MakePurchase":
 * "success" (the default), "fail:MESSAGE", "cancel", "twice" (the receipt
 * delivered two times), "bad-receipt", "bad-signature", "wrong-product",
 * "empty-order" or "none" (no answer); an owned product always answers with
 * its own receipt. "DNMInAppBilling.QueryProductDetails" "fail" answers the
 * query with the load-failed native, "none" not at all. Kill points ($VELQORA_KILL_AT):
 * "MakePurchase" (the purchase taken, before its receipt), "receipt" (after
 * the receipt native), "ConsumePurchaseWithProductId" (the game has credited
 * and asks to consume), "consumed" (after the consumption).
 */
public final class DNMInAppBilling {
    private static final String PREFIX = "com.ostrelune.";
    private static final Map<String, String> PRICES = new LinkedHashMap<>();
    // The store's own state; a test may keep it off the documents disk, as a device's store is.
    private static final DocumentsStore OWNED =
        new DocumentsStore("DNMInAppBilling.properties", "velqora.storeFolder", "VELQORA_STORE_FOLDER");
    private static final ExecutorService ANSWERS = Executors.newSingleThreadExecutor(r -> {
        Thread t = new Thread(r, "store");
        t.setDaemon(true);
        return t;
    });
    private static String lastReported = "";

    static {
        String[] coins = {"1.99", "4.99", "9.99", "19.99", "49.99"};
        for (int i = 0; i < 5; i++) {
            PRICES.put(PREFIX + "coinpack" + (i + 1), coins[i]);
        }
        for (int i = 0; i < 5; i++) {
            PRICES.put(PREFIX + "bonuspack" + (i + 1), coins[i]);
        }
        PRICES.put(PREFIX + "scratcherspack_1", "0.99");
        for (int i = 1; i <= 12; i++) {
            PRICES.put(PREFIX + String.format("donpack_%02d", i), "0.99");
        }
    }

    private DNMInAppBilling() {}

    public static void QueryProductDetails(String[] ids) {
        Recorder.record("DNMInAppBilling.QueryProductDetails", ids);
        String scripted = Recorder.answer("DNMInAppBilling.QueryProductDetails", "");
        boolean fail = "fail".equals(scripted);
        if ("none".equals(scripted)) {
            return;
        }
        ANSWERS.execute(() -> {
            if (fail) {
                nativeProductsLoadFailedCallBack("Store unavailable");
            } else {
                nativeProductsLoadedCallBack();
            }
        });
    }

    public static void MakePurchase(String storeId) {
        Recorder.record("DNMInAppBilling.MakePurchase", storeId);
        String outcome = Recorder.answer("DNMInAppBilling.MakePurchase", "success");
        ANSWERS.execute(() -> answer(storeId, outcome));
    }

    public static synchronized boolean IsItemPurchased(String storeId) {
        Recorder.record("DNMInAppBilling.IsItemPurchased", storeId);
        return OWNED.load().containsKey(storeId);
    }

    /** Consumes the purchase reported last. */
    public static void ConsumePurchase() {
        Recorder.record("DNMInAppBilling.ConsumePurchase");
        consume(lastReported());
    }

    public static void ConsumePurchaseWithProductId(String storeId) {
        Recorder.record("DNMInAppBilling.ConsumePurchaseWithProductId", storeId);
        DocumentsStore.killPoint("ConsumePurchaseWithProductId");
        consume(storeId);
        DocumentsStore.killPoint("consumed");
    }

    public static void GetPurchasedItems() {
        Recorder.record("DNMInAppBilling.GetPurchasedItems");
    }

    public static synchronized boolean IsProductInventoryEmpty() {
        Recorder.record("DNMInAppBilling.IsProductInventoryEmpty");
        return OWNED.load().isEmpty();
    }

    public static int GetProductCount() {
        Recorder.record("DNMInAppBilling.GetProductCount");
        return PRICES.size();
    }

    public static boolean ProductExist(String storeId) {
        Recorder.record("DNMInAppBilling.ProductExist", storeId);
        return PRICES.containsKey(storeId);
    }

    public static String GetPriceLocale(String storeId) {
        Recorder.record("DNMInAppBilling.GetPriceLocale", storeId);
        return PRICES.containsKey(storeId) ? "en_US" : "";
    }

    public static String GetPrice(String storeId) {
        Recorder.record("DNMInAppBilling.GetPrice", storeId);
        String price = PRICES.get(storeId);
        return price == null ? "" : "$" + price;
    }

    public static String GetDescription(String storeId) {
        Recorder.record("DNMInAppBilling.GetDescription", storeId);
        return PRICES.containsKey(storeId) ? "Coins for Velqora" : "";
    }

    public static String GetTitle(String storeId) {
        Recorder.record("DNMInAppBilling.GetTitle", storeId);
        return PRICES.containsKey(storeId) ? storeId.substring(PREFIX.length()) : "";
    }

    /** Waits until every answer queued so far has been given (tests). */
    public static void drain() throws Exception {
        ANSWERS.submit(() -> { }).get(10, TimeUnit.SECONDS);
    }

    private static void answer(String storeId, String outcome) {
        String owned;
        synchronized (DNMInAppBilling.class) {
            owned = OWNED.load().getProperty(storeId);
        }
        if (owned != null) {
            receipt(storeId, owned, sign(owned));
            return;
        }
        if (!PRICES.containsKey(storeId)) {
            nativeProductPurchaseFailedCallBack("Item unavailable. (response: 4:Item Unavailable)");
            return;
        }
        if (outcome.startsWith("fail:")) {
            nativeProductPurchaseFailedCallBack(outcome.substring(5));
            return;
        }
        switch (outcome) {
            case "none":
                return;
            case "cancel":
                nativeProductPurchaseCancelledCallBack("");
                return;
            case "bad-receipt":
                String broken = "{\"orderId\":";
                receipt(storeId, broken, sign(broken));
                return;
            case "bad-signature":
                String text = receiptText(newOrderId(), storeId);
                receipt(storeId, text, sign(text + " "));
                return;
            case "wrong-product":
                String other = receiptText(newOrderId(), PREFIX + "coinpack5");
                receipt(storeId, other, sign(other));
                return;
            case "empty-order":
                String empty = receiptText("", storeId);
                receipt(storeId, empty, sign(empty));
                return;
            default:
                String bought = receiptText(newOrderId(), storeId);
                synchronized (DNMInAppBilling.class) {
                    Properties p = OWNED.load();
                    p.setProperty(storeId, bought);
                    OWNED.save(p);
                }
                DocumentsStore.killPoint("MakePurchase");  // the store has the purchase; the game has no receipt
                receipt(storeId, bought, sign(bought));
                if ("twice".equals(outcome)) {
                    receipt(storeId, bought, sign(bought));
                }
        }
    }

    private static void receipt(String storeId, String text, String signature) {
        synchronized (DNMInAppBilling.class) {
            lastReported = storeId;
        }
        nativeProductReceiptAdapterCallBack(storeId, text, signature);
        DocumentsStore.killPoint("receipt");
    }

    private static synchronized String lastReported() {
        return lastReported;
    }

    private static synchronized void consume(String storeId) {
        Properties p = OWNED.load();
        if (p.remove(storeId) != null) {
            OWNED.save(p);
        }
    }

    private static String newOrderId() {
        return "GPA." + UUID.randomUUID().toString().replace("-", "").substring(0, 20);
    }

    private static String receiptText(String orderId, String storeId) {
        return "{\"orderId\":\"" + orderId + "\",\"productId\":\"" + storeId + "\",\"purchaseTime\":"
            + System.currentTimeMillis() + ",\"purchaseState\":0}";
    }

    private static String sign(String text) {
        try {
            String file = System.getProperty("velqora.storePrivateKeyFile");
            byte[] der = Base64.getDecoder().decode(Files.readString(Paths.get(file)).trim());
            PrivateKey key = KeyFactory.getInstance("RSA").generatePrivate(new PKCS8EncodedKeySpec(der));
            Signature s = Signature.getInstance("SHA256withRSA");
            s.initSign(key);
            s.update(text.getBytes(StandardCharsets.UTF_8));
            return Base64.getEncoder().encodeToString(s.sign());
        } catch (Exception e) {
            System.err.println("[DNMInAppBilling] cannot sign: " + e);
            return "";
        }
    }

    // The store's answers.
    public static native void nativeProductsLoadedCallBack();

    public static native void nativeProductsLoadFailedCallBack(String message);

    public static native void nativeProductPurchasedCallBack(String message);

    public static native void nativeProductPurchaseFailedCallBack(String message);

    public static native void nativeProductPurchaseCancelledCallBack(String message);

    public static native void nativeProductReceiptAdapterCallBack(String storeId, String receipt, String signature);
}
