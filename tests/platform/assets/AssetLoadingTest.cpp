/*
 * Checks that textures, sounds and sprites load from real files, and that bad input is refused
 * with a useful message. Each test writes its inputs into its own TempAssetDir, loads them and
 * compares the result with the pattern the writer is known to produce. The sprite field tests go
 * through ValueOf<SpriteRef>, with an AssetReadContext that resolves paths against that folder and
 * collects the errors. The decode limits are shared by the whole process, so the test that
 * tightens them has to put them back.
 */
#include "AssetTestSupport.h"

#include "platform/assets/AudioClip.h"
#include "platform/assets/DecodeLimits.h"
#include "platform/assets/Sprite.h"
#include "platform/assets/Texture.h"

#include <gtest/gtest.h>

#include <functional>

namespace tavrel {
namespace {

using test::AssetReadContext;
using test::TempAssetDir;

TEST(TextureTest, LoadsPngPixelsTopRowFirst) {
    TempAssetDir dir;
    auto texture = Texture::FromFile(dir.WritePng("logo.png"));
    EXPECT_EQ(texture->name, "logo");
    EXPECT_EQ(texture->width, 4);
    EXPECT_EQ(texture->height, 2);
    ASSERT_EQ(texture->pixels.size(), 4u * 2u * 4u);
    // WritePng stores (x * 60, y * 120, 7, 255), so (3, 1) must read 180 and 120. A vertical flip
    // on loading would give green 0 here.
    const Color corner = texture->GetPixel(3, 1);
    EXPECT_NEAR(corner.x, 180 / 255.0f, 1e-6);
    EXPECT_NEAR(corner.y, 120 / 255.0f, 1e-6);
    EXPECT_FLOAT_EQ(corner.w, 1.0f);
    // x is checked on its own: as a flat index (4, 0) would be 4, still within the 8 pixels, and
    // would quietly return pixel (0, 1).
    EXPECT_THROW(texture->GetPixel(4, 0), std::out_of_range);
}

TEST(AudioClipTest, LoadsWavLengthChannelsAndSamples) {
    TempAssetDir dir;
    auto clip = AudioClip::FromFile(dir.WriteWav("step1.wav", 0.5, 8000, 2));
    EXPECT_EQ(clip->name, "step1");
    EXPECT_EQ(clip->channels, 2);
    EXPECT_EQ(clip->sampleRate, 8000);
    // A frame is one sample per channel: 0.5 s at 8000 Hz is 4000 frames, and two channels make
    // 8000 samples.
    EXPECT_EQ(clip->frames(), 4000);
    EXPECT_DOUBLE_EQ(clip->length(), 0.5);
    ASSERT_EQ(clip->samples.size(), 8000u);
    // The writer's ramp runs over the interleaved samples, so index 999 (frame 499, second
    // channel) holds 999, unscaled.
    EXPECT_EQ(clip->samples[999], 999);
}

// A small file may declare a picture or a sound of gigabytes: what it declares is checked against
// the limits before anything is decoded.
TEST(DecodeLimitsTest, ImagesAndSoundsBeyondTheLimitsAreRefusedWithTheFileAndTheReason) {
    TempAssetDir dir;
    // A PNG signature and header declaring 12000x12000 RGBA (576 MB decoded), in 33 bytes.
    std::string header("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x2e\xe0\0\0\x2e\xe0\x08\x06\0\0\0\0\0\0\0", 33);
    const std::string bomb = dir.WriteBytes("bomb.png", header);
    const std::string wav = dir.WriteWav("half-second.wav", 0.5);
    const DecodeLimits defaults = DecodeLimits::Current();
    // Puts the limits back even when the test ends early by a failed assertion or an exception, so
    // later tests do not run with the tight ones.
    struct Restore {
        DecodeLimits limits;
        ~Restore() { DecodeLimits::Set(limits); }
    } restore{defaults};
    // Turns a load into text: the message of a runtime_error, or "loaded" when nothing is thrown.
    // Other exception types are not caught and fail the test.
    const auto refusal = [](const std::function<void()>& load) {
        try {
            load();
        } catch (const std::runtime_error& error) {
            return std::string(error.what());
        }
        return std::string("loaded");
    };
    EXPECT_EQ(
        refusal([&] { Texture::FromFile(bomb); }),
        "image of 12000x12000 (144000000 pixels) is larger than --max-image-pixels allows (67108864): " +
            bomb);
    EXPECT_EQ(refusal([&] { AudioClip::FromFile(wav); }), "loaded");

    DecodeLimits tight = defaults;
    // The PNG from WritePng has 4 * 2 = 8 pixels, one more than allowed here, and the WAV's 0.5 s
    // is twice its new limit. The same WAV loaded a moment ago, so a load has to use the limits in
    // force at that time.
    tight.maxImagePixels = 7;
    tight.maxAudioSeconds = 0.25;
    DecodeLimits::Set(tight);
    EXPECT_NE(
        refusal([&] { Texture::FromFile(dir.WritePng("small.png")); }).find("larger than --max-image-pixels"),
        std::string::npos);
    EXPECT_EQ(refusal([&] { AudioClip::FromFile(wav); }),
              "audio file declares 0.5 s of sound, longer than --max-audio-seconds allows (0.25): " + wav);
}

// Every kind names the file and says what is wrong with it, so a broken scene is easy to fix.
TEST(AssetErrorsTest, MissingDirectoryAndGarbageFilesGiveTheReason) {
    TempAssetDir dir;
    dir.WriteBytes("garbage.png", "this is not an image at all");
    dir.WriteBytes("garbage.wav", "RIFF? no, just text pretending");
    // A directory with a sound's extension does exist, so it needs a reason other than "file not
    // found".
    std::filesystem::create_directories(dir.path() / "folder.wav");
    struct Case {
        const char* file;
        std::function<void(const std::string&)> load;
        const char* reason;
    };
    const auto texture = [](const std::string& path) { Texture::FromFile(path); };
    const auto clip = [](const std::string& path) { AudioClip::FromFile(path); };
    const auto sprite = [](const std::string& path) { AssetLoader<Sprite>::Load(path); };
    const Case cases[] = {
        {"absent.png", texture, "file not found"},  {"garbage.png", texture, "not a PNG or JPEG image"},
        {"absent.wav", clip, "file not found"},     {"garbage.wav", clip, "not an audio file"},
        {"folder.wav", clip, "not a regular file"}, {"garbage.png", sprite, "not a PNG or JPEG image"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // File only joins the name to the folder, so the absent cases name files that were not
        // created.
        const std::string path = dir.File(c.file);
        try {
            c.load(path);
            ADD_FAILURE() << "loaded";
        } catch (const std::runtime_error& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(c.reason), std::string::npos) << message;
            EXPECT_NE(message.find(path), std::string::npos) << message;
        }
    }
}

// The sprite is loaded first and the texture afterwards by the same path, which must give the
// texture the sprite already holds. Loading the sprite again must likewise give the first sprite.
TEST(SpriteTest, SpriteAssetSharesTheCachedTexture) {
    TempAssetDir dir;
    const std::string path = dir.WritePng("icon.png");
    auto sprite = LoadAsset<Sprite>(path);
    EXPECT_FALSE(sprite->isColor());
    EXPECT_EQ(sprite->texture, LoadAsset<Texture>(path));
    EXPECT_EQ(sprite->width(), 4);
    EXPECT_EQ(LoadAsset<Sprite>(path), sprite);
}

class SpriteValueTest : public ::testing::Test {
protected:
    // Reads one JSON value into a reference that already holds a transparent colour sprite. That
    // start value is not empty, so a test can tell a reference that was cleared from one left
    // alone.
    SpriteRef Read(const Json& value) {
        SpriteRef ref = SpriteRef::FromColor({0, 0, 0, 0}); // a value the read must replace or keep
        ValueOf<SpriteRef>().Read(&ref, value, context);
        return ref;
    }
    TempAssetDir dir;
    // Must be declared after dir: members are initialised in this order, and the context takes its
    // root from dir.
    AssetReadContext context{dir.path()};
};

TEST_F(SpriteValueTest, ReadsPathsColoursAndNothing) {
    dir.WritePng("bed.png");
    const SpriteRef picture = Read("bed.png");
    ASSERT_TRUE(picture);
    // The reference keeps the relative path it was read from, not the resolved one, so writing it
    // back gives the same JSON.
    EXPECT_EQ(picture.path(), "bed.png");
    EXPECT_EQ(picture->width(), 4);
    EXPECT_EQ(ValueOf<SpriteRef>().Write(&picture), Json("bed.png"));

    const SpriteRef plain = Read(Json::parse(R"({"color": [1, 0.5, 0, 1]})"));
    ASSERT_TRUE(plain);
    EXPECT_TRUE(plain->isColor());
    EXPECT_EQ(plain->color, Color(1, 0.5f, 0, 1));
    EXPECT_EQ(ValueOf<SpriteRef>().Write(&plain), Json::parse(R"({"color": [1.0, 0.5, 0.0, 1.0]})"));
    // Two plain sprites of one colour are the same sprite; pictures compare by asset.
    EXPECT_EQ(plain, SpriteRef::FromColor({1, 0.5f, 0, 1}));
    EXPECT_NE(plain, picture);
    EXPECT_EQ(picture, Read("bed.png"));

    // Null clears the reference and is not an error; had it been skipped, the starting colour
    // sprite would still be there.
    EXPECT_FALSE(Read(nullptr));
    EXPECT_FALSE(Read(""));
    EXPECT_TRUE(context.errors.empty());
}

TEST_F(SpriteValueTest, BadValuesAreErrorsAndLeaveTheFieldAsItWas) {
    // In order: a wrong type, an unknown key, too few channels, a valid colour with an extra key,
    // and a path with no file.
    const Json bad[] = {Json(3), Json::parse(R"({"colour": [1, 1, 1, 1]})"),
                        Json::parse(R"({"color": [1, 1]})"),
                        Json::parse(R"({"color": [1, 1, 1, 1], "size": 2})"), Json("missing.png")};
    for (const Json& value : bad) {
        SCOPED_TRACE(value.dump());
        // The context is shared by the cases, so errors left from the previous one would hide a
        // value that reports nothing.
        context.errors.clear();
        const SpriteRef ref = Read(value);
        EXPECT_FALSE(context.errors.empty());
        EXPECT_EQ(ref, SpriteRef::FromColor({0, 0, 0, 0}));
    }
}

} // namespace
} // namespace tavrel
