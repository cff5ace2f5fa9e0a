package com.dunmere.dnmjavalib;

/** The second store's billing class: only its answers, the same six natives (the receipt with its order id). */
public final class AmazonInAppBilling {
    private AmazonInAppBilling() {}

    public static native void nativeProductsLoadedCallBack();

    public static native void nativeProductsLoadFailedCallBack(String message);

    public static native void nativeProductPurchasedCallBack(String message);

    public static native void nativeProductPurchaseFailedCallBack(String message);

    public static native void nativeProductPurchaseCancelledCallBack(String message);

    public static native void nativeProductReceiptAdapterCallBack(String storeId, String receipt, String signature,
                                                                   String orderId);
}
