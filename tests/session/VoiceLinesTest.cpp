/*
 * Checks how a tab-separated list of voice lines becomes a lookup from clip path to spoken words,
 * and how the same list picks the English counterpart of a Czech clip. The first two tests hand
 * their text straight to Parse, for good and for bad lines. The last one writes a list and one
 * real clip into a temporary folder, reads them through FromFile, and removes the folder at the
 * end.
 */
#include "session/VoiceLines.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace tavrel {
namespace {

namespace fs = std::filesystem;
using Language = ConfigurationManager::SimulationLanguage;

AssetRef<AudioClip> Named(const std::string& path) {
    return AssetRef<AudioClip>(path, AudioClip::Silence(path, 0.5));
}

TEST(VoiceLines, TheWordsOfAClipNamedFromTheAssetsFolder) {
    // The comment and the blank line yield no entry, and the first entry ends in "\r\n" while its
    // expected text has no "\r", so both line endings must be stripped.
    const auto lines = VoiceLines::Parse("# a comment\n\n"
                                         "voice/call.wav\tcs\tStiskněte zelené tlačítko.\r\n"
                                         "voice/en/call.wav\ten-us\tPress the green button.\n",
                                         "/nowhere");
    // The list says "voice/call.wav" and the caller says "audio/voice/call.wav": the entry matches
    // as a tail of the asked path.
    EXPECT_EQ(lines.Text("audio/voice/call.wav"), "Stiskněte zelené tlačítko.");
    EXPECT_EQ(lines.Text("audio/voice/en/call.wav"), "Press the green button.");
    EXPECT_EQ(lines.Text("voice/call.wav"), "Stiskněte zelené tlačítko.");
    EXPECT_EQ(lines.Text("audio/othervoice/call.wav"), "") << "a tail only counts after a '/'";
    EXPECT_EQ(lines.Text("audio/voice/raise.wav"), "");
}

TEST(VoiceLines, BadLinesNameTheirNumber) {
    const std::pair<const char*, const char*> cases[] = {
        {"voice/a.wav\tcs\n", "line 1: expected file<TAB>language<TAB>text"},
        {"# ok\nvoice/a.wav cs words\n", "line 2: expected"},
        {"\tcs\twords\n", "line 1: expected"},
        {"../a.wav\tcs\twords\n", "leaves the list's folder"},
        {"/etc/a.wav\tcs\twords\n", "leaves the list's folder"},
    };
    for (const auto& [text, message] : cases) {
        try {
            VoiceLines::Parse(text, "/nowhere");
            // ADD_FAILURE records the failure without throwing, so the catch below cannot swallow
            // it.
            ADD_FAILURE() << text << " was accepted";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
        }
    }
}

// An English session plays the clip of the same name from the en/ folder beside the Czech one.
TEST(VoiceLines, TheEnglishClipLivesBesideTheCzechOne) {
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folder.
    const fs::path folder = fs::temp_directory_path() / ("tavrel-voice-" + std::to_string(::getpid()));
    fs::create_directories(folder / "voice" / "en");
    fs::copy_file(fs::path(TAVREL_SOURCE_DIR) / "assets/audio/voice/en/training-call.wav",
                  folder / "voice/en/call.wav", fs::copy_options::overwrite_existing);
    std::ofstream(folder / "lines.txt") << "voice/call.wav\tcs\tStiskněte.\n"
                                           "voice/en/call.wav\ten-us\tPress.\n"
                                           "voice/raise.wav\tcs\tZvedněte.\n";
    const auto lines = VoiceLines::FromFile((folder / "lines.txt").string());
    const auto czech = Named("audio/voice/call.wav");

    EXPECT_EQ(lines->InLanguage(czech, Language::Czech), czech);
    const auto english = lines->InLanguage(czech, Language::English);
    EXPECT_EQ(english.path(), "audio/voice/en/call.wav");
    ASSERT_TRUE(english);
    EXPECT_GT(english->length(), 0.5);
    EXPECT_EQ(lines->Text(english.path()), "Press.");

    const auto raise = Named("audio/voice/raise.wav");
    EXPECT_EQ(lines->InLanguage(raise, Language::English), raise) << "no English line: the clip stays";
    fs::remove_all(folder);
}

} // namespace
} // namespace tavrel
