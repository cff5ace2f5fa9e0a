#include "services/HasoffersAdapter.h"

#include "platform/Jni.h"
#include "platform/Log.h"

namespace vqr {

HasoffersAdapter* HasoffersAdapter::GetInstance() {
    platform::log("MAT : GetInstance");
    static HasoffersAdapter* instance = new HasoffersAdapter();
    return instance;
}

void HasoffersAdapter::TrackInstalls() {
    platform::log("MAT : TrackInstalls");
    platform::JniMethodInfo info;
    if (!platform::Jni::getStaticMethodInfo(info, "com/dunmeregames/velqora/HasOffersManager", "TrackInstall", "()V"))
        return;
    info.env->CallStaticVoidMethod(info.classID, info.methodID);
    platform::Jni::clearException(info.env);
}

} // namespace vqr
