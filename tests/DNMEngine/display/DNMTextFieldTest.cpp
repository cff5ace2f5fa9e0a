// The text field: UTF-8 characters counted and deleted whole, the placeholder,
// the line feed that ends the entry, the delegate's vetoes, attaching and
// detaching on touch with the keyboard the Java side is asked to show, typed
// text arriving through the renderer's natives, and no typed text in any log.
#include "DNMEngine/Utils/Shader/DNMShaderCache.h"
#include "DNMEngine/display/DNMEngineLabel.h"
#include "DNMEngine/display/DNMTextFieldDelegate.h"
#include "DNMEngine/display/DNMTextFieldTTF.h"

#include "DisplayFixtures.h"
#include "TestGl.h"
#include "TestJvm.h"

#include "platform/GLView.h"
#include "platform/IMEDispatcher.h"
#include "platform/Jni.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace dunmere;
using platform::IMEDispatcher;

namespace {

// Records what it is asked and refuses what it is told to.
class Veto : public DNMTextFieldDelegate {
public:
    // A hook that returns true has refused the step, so a fresh Veto with its flags false lets
    // everything through and only records what it was offered.
    bool refuseAttach = false, refuseDetach = false, refuseDelete = false;
    // Insert refusals go by content instead of a flag, because one insertText call can offer
    // several pieces and a case needs to refuse just one of them.
    std::string refuseInsert;  // refused when equal to the text offered
    std::vector<std::string> inserts, deletes;

    bool onTextFieldAttachWithIME(DNMTextFieldTTF*) override { return refuseAttach; }
    bool onTextFieldDetachWithIME(DNMTextFieldTTF*) override { return refuseDetach; }
    bool onTextFieldInsertText(DNMTextFieldTTF*, const char* text, int length) override {
        // The length counts bytes, and the piece may be the front part of a longer buffer: for
        // "abc\ndef" the first offer is "abc" with length 3. The copy therefore takes exactly that
        // many bytes and does not look for a terminator.
        inserts.emplace_back(text, std::size_t(length));
        return inserts.back() == refuseInsert;
    }
    bool onTextFieldDeleteBackward(DNMTextFieldTTF*, const char* text, int length) override {
        // Recorded before the answer is given, so a refused deletion still shows which bytes would
        // have gone.
        deletes.emplace_back(text, std::size_t(length));
        return refuseDelete;
    }
};

// One GL context serves the whole suite, while the text field is made anew for each test. The
// dispatcher and the view are shared by the process, so a test must leave no field attached for
// the next one; TearDown checks that.
struct Field : ::testing::Test {
    static vqtest::GlContext* gl;
    static void SetUpTestSuite() {
        vqtest::jvm();
        gl = new vqtest::GlContext(64, 64);
        // Comes after the context is created, because it rebuilds the shader programs and needs a
        // current context to build them in.
        vqtest::useSurface(64, 64);
    }
    static void TearDownTestSuite() {
        // The cached programs belong to the context, so they go while it still exists.
        DNMShaderCache::purgeSharedShaderCache();
        delete gl;
    }
    void SetUp() override {
        vqtest::resetEngine(true);
        field = std::make_unique<DNMTextFieldTTF>("Aachen BT", 12, platform::TextAlignment::Left);
        field->SetDimensions(platform::Size(100, 20));
        field->SetPosition(10, 10);
        field->setPlaceHolder("e-mail");
        // Last in the set-up, so that keyboardCalls() sees just what the test itself causes.
        vqtest::clearJavaCalls();
    }
    void TearDown() override {
        // The field goes first and the check follows, so it also covers a test that stopped early
        // at a failed assertion with the keyboard still open.
        field.reset();
        EXPECT_EQ(IMEDispatcher::shared().attached(), nullptr);
    }

    std::string shown() const { return field->getDNMEngineLabel()->getString(); }
    // The keyboard requests in the order they reached the Java side, each as its boolean argument
    // in text: "true" asks to show, "false" to hide.
    std::vector<std::string> keyboardCalls() const {
        std::vector<std::string> out;
        for (const vqtest::JavaCall& c : vqtest::javaCalls("EngineRenderer.setKeyboardState")) out.push_back(c.args.at(0));
        return out;
    }
    // A failed ASSERT in a helper returns from the helper only. The calling test is marked as
    // failed but runs on.
    void attach() { ASSERT_TRUE(field->attachWithIME()); }

    std::unique_ptr<DNMTextFieldTTF> field;
};

vqtest::GlContext* Field::gl = nullptr;

} // namespace

TEST_F(Field, CountsCharactersAndDeletesWholeOnes) {
    // The literal is split because 'a' is a hex digit and would otherwise be read as part of the
    // \xA9 escape. Three bytes go in, two for the accented letter and one for 'a', which makes two
    // characters.
    field->insertText("\xC3\xA9" "a", 3);
    EXPECT_EQ(field->getCharCount(), 2);
    EXPECT_STREQ(field->getString(), "\xC3\xA9" "a");
    EXPECT_EQ(shown(), "\xC3\xA9" "a");
    // The first deletion takes one byte ('a') and the next takes two. Removing a single byte the
    // second time would leave a lone \xC3, which is not valid UTF-8.
    field->deleteBackward();
    EXPECT_STREQ(field->getString(), "\xC3\xA9");
    EXPECT_EQ(field->getCharCount(), 1);
    field->deleteBackward();
    EXPECT_STREQ(field->getString(), "");
    EXPECT_EQ(field->getCharCount(), 0);
    EXPECT_EQ(shown(), "e-mail") << "the placeholder while empty";
    field->deleteBackward();  // nothing left: nothing happens
    EXPECT_EQ(shown(), "e-mail");

    struct Case {
        const char* text;
        int characters;
    };
    // The rows follow from counting the bytes that start a character and skipping continuation
    // bytes. The euro sign (three bytes) and "5" make 2, one four-byte character makes 1, two bare
    // continuation bytes make 0, and "a\0b" stops at the terminator after 1.
    const Case counts[] = {{"", 0}, {"abc", 3}, {"\xE2\x82\xAC" "5", 2}, {"\xF0\x9F\x82\xA1", 1}, {"\xA9\xA9", 0},
                           {"a\0b", 1}};
    for (const Case& c : counts) EXPECT_EQ(DNMTextFieldTTF::CountCharacters(c.text), c.characters) << c.text;
    EXPECT_EQ(DNMTextFieldTTF::CountCharacters(nullptr), 0);
}

TEST_F(Field, ALineFeedEndsTheEntryAndWhatFollowsIsDropped) {
    struct Case {
        const char* typed;
        const char* refused;  // what the delegate refuses
        const char* kept;
        bool stillAttached;
    };
    // For "abc\ndef" the delegate is offered "abc" and then "\n" as separate pieces. Accepting the
    // line feed detaches the field. "def" is dropped in either case, so refusing the line feed
    // keeps the keyboard open but does not bring "def" back.
    const Case cases[] = {
        {"abc\ndef", "", "abc", false},
        {"\nabc", "", "", false},
        {"abc", "", "abc", true},
        {"abc\ndef", "\n", "abc", true},      // the line feed refused: the keyboard stays
        {"abc\ndef", "abc", "", true},        // the text refused: the line feed is not looked at
        {"12345678901", "", "12345678901", true},  // looks like a number: still text
    };
    for (const Case& c : cases) {
        // A null string empties the field, so no case starts with the text of the one before.
        field->setString(nullptr);
        Veto veto;
        veto.refuseInsert = c.refused;
        field->setDelegate(&veto);
        attach();
        field->insertText(c.typed, int(std::strlen(c.typed)));
        EXPECT_STREQ(field->getString(), c.kept) << c.typed;
        // Attachment and keyboard are two separate states, one in the dispatcher and one in the
        // view. Both are checked because they have to change together.
        EXPECT_EQ(IMEDispatcher::shared().attached() == field.get(), c.stillAttached) << c.typed;
        EXPECT_EQ(platform::GLView::shared().isKeyboardShown(), c.stillAttached) << c.typed;
        // The delegate lives only for this pass of the loop, so the field must let go of its
        // pointer here. Clearing it before the detach also means nothing can refuse to close the
        // keyboard ahead of the next case.
        field->setDelegate(nullptr);
        field->detachWithIME();
    }
}

TEST_F(Field, PlaceholderAndStringShowWhatTheyShould) {
    DNMTextFieldTTF fresh("Aachen BT", 12, platform::TextAlignment::Left);
    EXPECT_EQ(fresh.getDNMEngineLabel()->getString(), "Label") << "until text or placeholder is set";
    field->setString("me@example.org");
    field->setPlaceHolder("new placeholder");
    EXPECT_EQ(shown(), "me@example.org") << "a placeholder behind text changes nothing on screen";
    EXPECT_STREQ(field->getPlaceHolder(), "new placeholder");
    // Null works as empty text, which brings forward the placeholder that was set while the text
    // hid it.
    field->setString(nullptr);
    EXPECT_EQ(shown(), "new placeholder");
    EXPECT_EQ(field->getCharCount(), 0);
    // With neither text nor placeholder the display is blank. It does not fall back to the "Label"
    // that a fresh field shows.
    field->setPlaceHolder(nullptr);
    EXPECT_EQ(shown(), "");
    EXPECT_STREQ(field->getContentText(), "");
    EXPECT_EQ(field->getText(), "Label") << "the label's own text is not touched";
}

TEST_F(Field, TheDelegateMayVetoEachStep) {
    Veto veto;
    field->setDelegate(&veto);
    EXPECT_EQ(field->getDelegate(), &veto);
    veto.refuseAttach = true;
    EXPECT_FALSE(field->attachWithIME());
    // The delegate is asked before the keyboard is, so a refused attach sends no request to the
    // Java side at all.
    EXPECT_TRUE(keyboardCalls().empty());
    veto.refuseAttach = false;
    attach();
    veto.refuseDetach = true;
    EXPECT_FALSE(field->detachWithIME());
    EXPECT_TRUE(platform::GLView::shared().isKeyboardShown());
    veto.refuseDetach = false;

    field->insertText("x\xC3\xA9", 3);
    veto.refuseDelete = true;
    field->deleteBackward();
    EXPECT_STREQ(field->getString(), "x\xC3\xA9");
    // The one recorded offer comes from deleteBackward; the insertion before it made none. The
    // offer holds both bytes of the last character, not just the final byte.
    ASSERT_EQ(veto.deletes.size(), 1u);
    EXPECT_EQ(veto.deletes[0], "\xC3\xA9") << "offered the whole last character";
    veto.refuseDelete = false;
    EXPECT_TRUE(field->detachWithIME());
    // Two attach and two detach attempts were made, but the refused ones leave no trace, so a
    // single "true" and a single "false" remain.
    EXPECT_EQ(keyboardCalls(), (std::vector<std::string>{"true", "false"}));
}

TEST_F(Field, TapInsideOpensTheKeyboardAndTapOutsideClosesIt) {
    struct Tap {
        int x, y;
        bool attached;
    };
    // The field covers points (10, 10) to (110, 30), edges included.
    const Tap taps[] = {{60, 20, true}, {200, 100, false}, {110, 30, true}, {111, 20, false}, {10, 10, true},
                        {9, 10, false}};
    // The taps alternate between inside and outside, so each one has to flip the state. The far
    // corner (110, 30) still counts as inside, while x = 111 and x = 9 lie one point beyond the
    // right and left edges.
    for (const Tap& t : taps) {
        field->HandleTouchEnd(t.x, t.y);
        EXPECT_EQ(IMEDispatcher::shared().attached() == field.get(), t.attached) << t.x << "," << t.y;
        EXPECT_EQ(platform::GLView::shared().isKeyboardShown(), t.attached) << t.x << "," << t.y;
    }
    // Six taps give six requests, exactly one for each change of state.
    EXPECT_EQ(keyboardCalls(), (std::vector<std::string>{"true", "false", "true", "false", "true", "false"}));
}

TEST_F(Field, OneFieldReceivesTypingAtATime) {
    DNMTextFieldTTF other("Aachen BT", 12, platform::TextAlignment::Left);
    IMEDispatcher::shared().dispatchInsertText("dropped", 7);  // nothing attached
    EXPECT_STREQ(field->getString(), "");
    attach();
    // Attaching a second field succeeds while the first is still attached. The dispatcher holds
    // one field, so from here on typing goes to the newcomer alone.
    ASSERT_TRUE(other.attachWithIME());
    IMEDispatcher::shared().dispatchInsertText("to other", 8);
    EXPECT_STREQ(other.getString(), "to other");
    EXPECT_STREQ(field->getString(), "");
    // The dispatcher answers with the text of whichever field is attached, here the other one.
    EXPECT_EQ(IMEDispatcher::shared().getContentText(), "to other");
    EXPECT_TRUE(other.detachWithIME());
    {
        // A field that goes while attached takes the keyboard with it.
        DNMTextFieldTTF gone("Aachen BT", 12, platform::TextAlignment::Left);
        ASSERT_TRUE(gone.attachWithIME());
    }
    EXPECT_EQ(IMEDispatcher::shared().attached(), nullptr);
    EXPECT_FALSE(platform::GLView::shared().isKeyboardShown());
    IMEDispatcher::shared().dispatchDeleteBackward();  // nothing attached: nothing happens
}

TEST_F(Field, TypedTextArrivesThroughTheRenderersNatives) {
    attach();
    JNIEnv* env = vqtest::env();
    jclass renderer = env->FindClass("com/velqora/engine/EngineRenderer");
    ASSERT_NE(renderer, nullptr);
    // Typing is driven from the Java class, so the test covers the registration of the natives and
    // the string conversion as well as the field. A wrong name or signature makes the lookup
    // return null, which the assertion below catches before any call is made.
    jmethodID insert = env->GetStaticMethodID(renderer, "nativeInsertText", "(Ljava/lang/String;)V");
    jmethodID del = env->GetStaticMethodID(renderer, "nativeDeleteBackward", "()V");
    jmethodID shownNow = env->GetStaticMethodID(renderer, "isKeyboardShown", "()Z");
    ASSERT_TRUE(insert && del && shownNow);
    EXPECT_TRUE(env->CallStaticBooleanMethod(renderer, shownNow));
    // Built with the engine's helper because JNI's own NewStringUTF expects modified UTF-8, which
    // has no four-byte form. The text is 1 + 2 + 4 bytes, and the single deletion that follows
    // must remove the last four together.
    jstring typed = platform::Jni::newString(env, "m\xC3\xA9\xF0\x9F\x82\xA1");
    env->CallStaticVoidMethod(renderer, insert, typed);
    env->CallStaticVoidMethod(renderer, del);
    EXPECT_STREQ(field->getString(), "m\xC3\xA9");
    // A null Java string has to pass without an exception and without closing the keyboard, since
    // the line feed sent next still needs an attached field.
    env->CallStaticVoidMethod(renderer, insert, static_cast<jstring>(nullptr));
    jstring feed = platform::Jni::newString(env, "\n");
    env->CallStaticVoidMethod(renderer, insert, feed);
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_FALSE(env->CallStaticBooleanMethod(renderer, shownNow)) << "the line feed closed the keyboard";
    env->DeleteLocalRef(typed);
    env->DeleteLocalRef(feed);
    env->DeleteLocalRef(renderer);
}

TEST_F(Field, TypedTextIsWrittenToNoLog) {
    // Capturing starts before the field is attached, so anything the attach itself logs is
    // searched too.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    attach();
    field->insertText("player@example.org", 18);
    field->deleteBackward();
    field->setString("secret@example.org");
    // The line feed ends the entry, which brings the closing of the keyboard into the captured
    // output as well.
    field->insertText("\n", 1);
    const std::string out = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    // Fragments are searched for instead of whole addresses, so a log line with only part of the
    // text, or with the text after the deletion, is still caught.
    for (const char* part : {"player", "example", "secret", "@"}) EXPECT_EQ(out.find(part), std::string::npos) << out;
}
