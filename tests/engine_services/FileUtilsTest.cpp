/*
 * Checks how FileUtils turns a name into a file: through the asset root, the ordered search paths
 * and an optional resource folder. The fixture builds a small asset tree and a file outside its
 * root, so both correct choices and refused names can be seen. Lookup by plain name, lookup by
 * data name and reading are tried on the same names, since they have to agree on ordinary assets.
 * The last test uses an object of its own, configured by environment variables.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "TempFolder.h"
#include "engine/FileUtils.h"

namespace {

using eng::FileUtils;

class FileUtilsTest : public ::testing::Test {
  protected:
    // Each asset contains its own relative path, so reading one shows which file was chosen.
    void SetUp() override {
        // An asset tree below root/ with a secret next to it that no data name may reach.
        for (const char* name : {"a.txt", "hd/a.txt", "sound/b.wav", "sound/hd/b.wav", "files/c.txt",
                                 "sound/dup.txt", "files/dup.txt", "sound/tutorial/t.wav"})
            folder.write(std::string("root/") + name, name);
        folder.write("secret.txt", "secret");
        files.setAssetRoot(folder.file("root"));
        // The order decides between files of the same name: dup.txt is in "sound" and "files", and
        // "sound" wins.
        files.setSearchPaths({"sound", "sound/tutorial", "files"});
    }

    // A match at position 0 means the path starts with the root. Other paths come back whole, so a
    // result outside the root shows up in the failure text.
    std::string relative(const std::string& full) const {
        const std::string prefix = folder.file("root/");
        return full.rfind(prefix, 0) == 0 ? full.substr(prefix.size()) : full;
    }

    TempFolder folder;
    FileUtils files;
};

TEST_F(FileUtilsTest, LookupFollowsSearchPathsWithTheResourceFolderFirst) {
    struct Case {
        const char* resourceDirectory;
        const char* name;
        const char* expected;
    };
    // The resource folder is tried inside a search path before the path itself: with "hd", b.wav
    // gives sound/hd/b.wav. Where there is no such folder or file, as with "hdr" or for t.wav, the
    // plain file is used.
    const Case cases[] = {
        {"", "a.txt", "a.txt"},         {"hd", "a.txt", "hd/a.txt"},
        {"hdr", "a.txt", "a.txt"},      {"hd", "b.wav", "sound/hd/b.wav"},
        {"sd", "b.wav", "sound/b.wav"}, {"hd", "t.wav", "sound/tutorial/t.wav"},
        {"hd", "c.txt", "files/c.txt"}, {"hd", "dup.txt", "sound/dup.txt"},
        {"hd", "missing.png", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.resourceDirectory) + " " + c.name);
        files.setResourceDirectory(c.resourceDirectory);
        const std::string full = files.fullPathForFilename(c.name);
        EXPECT_EQ(full.empty() ? "" : relative(full), c.expected);
        EXPECT_EQ(files.fullPathForDataFilename(c.name), full);
        EXPECT_EQ(files.isFileExist(c.name), !full.empty());
    }
}

TEST_F(FileUtilsTest, NamesCannotEscapeTheAssetRoot) {
    const std::string absoluteSecret = folder.file("secret.txt");
    // The explicit length of 7 keeps the zero byte in the last name; without it the string would
    // end at "a.txt", which is a real asset. "files/.." stays within the root but is refused as
    // well.
    for (const std::string& name : {std::string("../secret.txt"), std::string("sound/../../secret.txt"),
                                    std::string(".."), std::string("files/.."), std::string("a.txt\0x", 7)}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(files.fullPathForFilename(name), "");
        EXPECT_EQ(files.fullPathForDataFilename(name), "");
        EXPECT_TRUE(files.getFileData(name).empty());
    }
    // Only the program's own calls may name absolute files.
    EXPECT_EQ(files.fullPathForFilename(absoluteSecret), absoluteSecret);
    EXPECT_EQ(files.fullPathForDataFilename(absoluteSecret), "");
    // Two dots are refused only as a whole path component, so a name that merely begins with them
    // is allowed.
    EXPECT_EQ(files.fullPathForDataFilename("..hidden/x"), "");  // not a file, but a legal name
    EXPECT_TRUE(FileUtils::isSafeDataName("..hidden/x"));
}

TEST_F(FileUtilsTest, ReadsFilesAndReportsMissingOnes) {
    files.setResourceDirectory("hd");
    EXPECT_EQ(files.getStringFromFile("b.wav"), "sound/hd/b.wav");
    const auto data = files.getFileData("c.txt");
    EXPECT_EQ(std::string(data.begin(), data.end()), "files/c.txt");

    testing::internal::CaptureStderr();
    EXPECT_TRUE(files.getFileData("nothing.plist").empty());
    // "sound" does exist below the root, so a check for existence alone would not be enough here.
    EXPECT_TRUE(files.getFileData("sound").empty());  // a folder is no file
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("nothing.plist"), std::string::npos) << log;
}

TEST_F(FileUtilsTest, RootAndWritablePathComeFromTheEnvironment) {
    const char* assets = std::getenv("KV2_ASSETS");
    // Copied at once, because the setenv call that follows may invalidate the pointer from getenv.
    const std::string savedAssets = assets ? assets : "";
    setenv("KV2_ASSETS", folder.file("root").c_str(), 1);
    setenv("KV2_DATA_DIR", folder.file("data/kv2").c_str(), 1);
    // Created after the variables are set; the fixture's own object has its root set by hand.
    FileUtils fresh;
    EXPECT_EQ(fresh.getAssetRoot(), folder.file("root"));
    // The path comes back with a slash at its end, and the folder exists afterwards.
    EXPECT_EQ(fresh.getWritablePath(), folder.file("data/kv2/"));
    EXPECT_TRUE(folder.exists("data/kv2"));
    unsetenv("KV2_DATA_DIR");
    // The environment belongs to the whole process, so later tests need the old value back. A
    // variable that was unset or empty before ends up unset.
    if (savedAssets.empty())
        unsetenv("KV2_ASSETS");
    else
        setenv("KV2_ASSETS", savedAssets.c_str(), 1);
}

}  // namespace
