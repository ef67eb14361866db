// Face lookup: Chinese requests get a face that really holds Chinese, Latin requests a
// scalable face, and every answer is an absolute path of an existing file.
#include <tzp_font.h>

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// Whether face 0 of the file holds the character, read from the file itself.
bool FileHasChar(const std::string& file, FcChar32 c) {
  int count = 0;
  FcPattern* face = FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(file.c_str()), 0, nullptr, &count);
  if (!face) return false;
  FcCharSet* chars = nullptr;
  const bool has = FcPatternGetCharSet(face, FC_CHARSET, 0, &chars) == FcResultMatch && FcCharSetHasChar(chars, c);
  FcPatternDestroy(face);
  return has;
}

bool IsAbsoluteFile(const std::string& path) {
  struct stat st;
  return !path.empty() && path[0] == '/' && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

TEST(FontLookup, ChineseFamiliesGetAFaceHoldingChinese) {
  // The test machine has a Chinese face installed; Windows family names are not.
  for (const char* family : {"SimSun", "SimHei", "Arial", "", "NoSuchFamilyAtAll"}) {
    SCOPED_TRACE(family);
    const std::string file = tzp_FindFontFile(family, true);
    ASSERT_TRUE(IsAbsoluteFile(file)) << file;
    EXPECT_TRUE(FileHasChar(file, 0x4E2D));  // 中
    EXPECT_TRUE(FileHasChar(file, 0x6587));  // 文
  }
}

TEST(FontLookup, LatinFamiliesGetAScalableLatinFace) {
  for (const char* family : {"Arial", "DejaVu Sans", "sans-serif"}) {
    SCOPED_TRACE(family);
    const std::string file = tzp_FindFontFile(family, false);
    ASSERT_TRUE(IsAbsoluteFile(file)) << file;
    EXPECT_TRUE(FileHasChar(file, 'A'));
  }
  // An installed family is found by its own name.
  EXPECT_NE(tzp_FindFontFile("DejaVu Sans", false).find("DejaVuSans"), std::string::npos);
  EXPECT_TRUE(IsAbsoluteFile(tzp_FindFontFile(nullptr, false)));
}

TEST(FontLookup, SafeFromSeveralThreads) {
  const std::string expected = tzp_FindFontFile("SimSun", true);
  std::vector<std::thread> threads;
  std::vector<std::string> found(4);
  for (int i = 0; i < 4; ++i)
    threads.emplace_back([&found, i] { found[i] = tzp_FindFontFile("SimSun", true); });
  for (auto& t : threads) t.join();
  for (const auto& f : found) EXPECT_EQ(f, expected);
}

}  // namespace
