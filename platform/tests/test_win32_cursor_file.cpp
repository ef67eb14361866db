// Cursor files: ".cur" pictures of 1 to 32 bits with their masks, ".ani" animations with
// their rates and sequences, input that lies about its sizes, and the cursors they load.
#include <gtest/gtest.h>

#include <unistd.h>
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// Builds cursor files byte by byte in memory and checks what the parser and the cursor calls make
// of them. Small writers append little-endian numbers and four-letter tags; one builder assembles
// a single picture and another wraps several of them into an animation. The parser tests compare
// pixels, hot spots, steps and rates, then damage valid files and expect a refusal. The last test
// writes files to a temporary folder and follows the loaded handles from becoming current to being
// destroyed.
typedef std::vector<uint8_t> Bytes;

void U16(Bytes& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
void U32(Bytes& b, uint32_t v) {
  U16(b, v & 0xffff);
  U16(b, v >> 16);
}
void Tag(Bytes& b, const char* t) { b.insert(b.end(), t, t + 4); }

// A cursor of one image: w x h at `bits`, its pixel rows (bottom-up, padded) and mask rows
// as given; the directory's hot spot.
Bytes Cur(int w, int h, int bits, int hotX, int hotY, const Bytes& palette, const Bytes& pixels, const Bytes& mask,
          uint16_t type = 2) {
  // The 40-byte bitmap header comes first, then palette, pixels and mask. Its height is doubled
  // because it covers the picture and the mask stacked together: a 2 x 2 cursor stores 4.
  Bytes image;
  U32(image, 40);
  U32(image, static_cast<uint32_t>(w));
  U32(image, static_cast<uint32_t>(h * 2));
  U16(image, 1);
  U16(image, static_cast<uint32_t>(bits));
  U32(image, 0);
  U32(image, static_cast<uint32_t>(pixels.size() + mask.size()));
  U32(image, 0);
  U32(image, 0);
  // Palette entries take 4 bytes each, so this is the number of colours, and 0 when there is no
  // palette.
  U32(image, static_cast<uint32_t>(palette.size() / 4));
  U32(image, 0);
  image.insert(image.end(), palette.begin(), palette.end());
  image.insert(image.end(), pixels.begin(), pixels.end());
  image.insert(image.end(), mask.begin(), mask.end());
  Bytes out;
  U16(out, 0);
  U16(out, type);
  U16(out, 1);
  // Width and height are single bytes in the directory, so the size must stay below 256 to be
  // stored as it is.
  out.push_back(static_cast<uint8_t>(w));
  out.push_back(static_cast<uint8_t>(h));
  out.push_back(0);
  out.push_back(0);
  U16(out, static_cast<uint32_t>(hotX));
  U16(out, static_cast<uint32_t>(hotY));
  U32(out, static_cast<uint32_t>(image.size()));
  // The image starts right after the 6-byte file header and one 16-byte directory entry: 6 + 16 =
  // 22.
  U32(out, 22);
  out.insert(out.end(), image.begin(), image.end());
  return out;
}

// A 2 x 2 32-bit cursor: top row red and clear, bottom row green and blue.
Bytes Cur32() {
  Bytes px;
  U32(px, 0xff00ff00);  // bottom row first
  U32(px, 0xff0000ff);
  U32(px, 0xffff0000);
  U32(px, 0x00000000);
  // Each mask row holds 2 bits padded to 4 bytes, so two rows take 8. All zero, it hides nothing,
  // and the clear pixel comes from its alpha alone.
  Bytes mask(8, 0);
  return Cur(2, 2, 32, 1, 0, {}, px, mask);
}

// Writes a RIFF file: the "anih" header, optional "rate" and "seq " chunks, then a list of whole
// cursor files as frames. An empty rates or seq leaves its chunk out. Rates belong to steps and
// not to frames, so pass as many as there are steps.
Bytes Ani(const std::vector<Bytes>& frames, uint32_t rate, const std::vector<uint32_t>& rates,
          const std::vector<uint32_t>& seq) {
  Bytes body;
  Tag(body, "ACON");
  Tag(body, "anih");
  U32(body, 36);
  // The header repeats its own size as its first field: nine 32-bit values make 36 bytes.
  U32(body, 36);
  U32(body, static_cast<uint32_t>(frames.size()));
  // Without a sequence each frame is one step; with one, the step count is the length of the
  // sequence and may exceed the number of frames.
  U32(body, static_cast<uint32_t>(seq.empty() ? frames.size() : seq.size()));
  for (int i = 0; i < 4; ++i) U32(body, 0);
  U32(body, rate);
  U32(body, 1);
  if (!rates.empty()) {
    Tag(body, "rate");
    U32(body, static_cast<uint32_t>(rates.size() * 4));
    for (uint32_t r : rates) U32(body, r);
  }
  if (!seq.empty()) {
    Tag(body, "seq ");
    U32(body, static_cast<uint32_t>(seq.size() * 4));
    for (uint32_t s : seq) U32(body, s);
  }
  Bytes list;
  Tag(list, "fram");
  for (const Bytes& f : frames) {
    Tag(list, "icon");
    U32(list, static_cast<uint32_t>(f.size()));
    list.insert(list.end(), f.begin(), f.end());
    // RIFF chunks start on even offsets. The padding byte is not part of the chunk's own size, but
    // it does count in the list around it.
    if (f.size() % 2) list.push_back(0);
  }
  Tag(body, "LIST");
  U32(body, static_cast<uint32_t>(list.size()));
  body.insert(body.end(), list.begin(), list.end());
  Bytes out;
  Tag(out, "RIFF");
  // The size covers "ACON" and all chunks but not the 8 bytes of "RIFF" and the size field itself.
  U32(out, static_cast<uint32_t>(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

}  // namespace

TEST(Win32CursorFile, PicturesOfEachDepthWithTheirMasksAndHotSpots) {
  tzp::CursorFileData data;
  ASSERT_TRUE(tzp::ParseCursorFile(Cur32().data(), Cur32().size(), &data));
  ASSERT_EQ(data.frames.size(), 1u);
  const tzp::CursorPicture& p = data.frames[0];
  EXPECT_EQ(p.nWidth, 2);
  EXPECT_EQ(p.nHeight, 2);
  EXPECT_EQ(p.nHotX, 1);
  EXPECT_EQ(p.nHotY, 0);
  // The parser returns rows top-down, so the red and clear row written last in the file comes
  // first here.
  EXPECT_EQ(p.argb, (std::vector<uint32_t>{0xffff0000, 0x00000000, 0xff00ff00, 0xff0000ff}));

  // 1 bit with a two-colour palette: the AND mask makes pixel (1, 0) clear.
  Bytes palette;
  U32(palette, 0x00000000);
  U32(palette, 0x00ffffff);
  const Bytes px1 = {0x40, 0, 0, 0, 0x80, 0, 0, 0};  // bottom row: 0 1; top row: 1 0
  const Bytes mask1 = {0x00, 0, 0, 0, 0x40, 0, 0, 0};
  const Bytes mono = Cur(2, 2, 1, 0, 1, palette, px1, mask1);
  ASSERT_TRUE(tzp::ParseCursorFile(mono.data(), mono.size(), &data));
  // Top row: bits 1 0 give white and black, but mask bit 0x40 clears the second pixel. Bottom row:
  // bits 0 1 give black and white, both opaque.
  EXPECT_EQ(data.frames[0].argb, (std::vector<uint32_t>{0xffffffff, 0x00000000, 0xff000000, 0xffffffff}));
  EXPECT_EQ(data.frames[0].nHotY, 1);

  // 8 bits; a 32-bit picture without any alpha takes its transparency from the mask.
  Bytes palette8;
  for (int i = 0; i < 3; ++i) U32(palette8, 0x00102030u * static_cast<uint32_t>(i));
  const Bytes px8 = {2, 1, 0, 0, 0, 2, 0, 0};
  const Bytes mask8 = {0x00, 0, 0, 0, 0x00, 0, 0, 0};
  const Bytes eight = Cur(2, 2, 8, 0, 0, palette8, px8, mask8);
  ASSERT_TRUE(tzp::ParseCursorFile(eight.data(), eight.size(), &data));
  EXPECT_EQ(data.frames[0].argb[0], 0xff000000u);
  // Index 2 is the first pixel of the bottom row: 2 * 0x102030 = 0x204060, made opaque. The
  // palette has just 3 entries, as the header's colour count says.
  EXPECT_EQ(data.frames[0].argb[2], 0xff204060u);
  Bytes noAlpha;
  for (int i = 0; i < 4; ++i) U32(noAlpha, 0x00abcdef);
  // Every alpha byte is 0, which would make the whole picture invisible if taken literally. The
  // mask decides instead: 0x80 in the bottom row clears its left pixel, argb[2], and the rest
  // become opaque.
  const Bytes opaque = Cur(2, 2, 32, 0, 0, {}, noAlpha, {0x80, 0, 0, 0, 0x00, 0, 0, 0});
  ASSERT_TRUE(tzp::ParseCursorFile(opaque.data(), opaque.size(), &data));
  EXPECT_EQ(data.frames[0].argb, (std::vector<uint32_t>{0xffabcdef, 0xffabcdef, 0x00000000, 0xffabcdef}));
}

TEST(Win32CursorFile, AnimationStepsFollowTheirRatesAndSequence) {
  const Bytes a = Cur32();
  Bytes px;
  for (int i = 0; i < 4; ++i) U32(px, 0xff123456);
  const Bytes b = Cur(2, 2, 32, 0, 0, {}, px, Bytes(8, 0));
  tzp::CursorFileData data;
  const Bytes plain = Ani({a, b}, 6, {}, {});
  ASSERT_TRUE(tzp::ParseCursorFile(plain.data(), plain.size(), &data));
  EXPECT_EQ(data.frames.size(), 2u);
  // With no sequence or rate chunk, steps run in frame order and each lasts the header's 6
  // jiffies.
  EXPECT_EQ(data.steps, (std::vector<uint32_t>{0, 1}));
  EXPECT_EQ(data.jiffies, (std::vector<uint32_t>{6, 6}));
  const Bytes sequenced = Ani({a, b}, 6, {3, 4, 5}, {1, 0, 7});
  ASSERT_TRUE(tzp::ParseCursorFile(sequenced.data(), sequenced.size(), &data));
  EXPECT_EQ(data.steps, (std::vector<uint32_t>{1, 0, 0}));  // frame 7 does not exist: the first
  EXPECT_EQ(data.jiffies, (std::vector<uint32_t>{3, 4, 5}));
}

TEST(Win32CursorFile, TruncatedAndLyingInputIsRefused) {
  tzp::CursorFileData data;
  const Bytes cur = Cur32();
  const Bytes ani = Ani({cur, cur}, 6, {1, 2}, {0, 1});
  // Every prefix: refused or read within its bytes (a copy of exactly that length).
  for (const Bytes* whole : {&cur, &ani}) {
    for (size_t n = 0; n < whole->size(); ++n) {
      Bytes part(whole->begin(), whole->begin() + static_cast<long>(n));
      // Dropping spare capacity lets a memory checker notice a read beyond the prefix.
      part.shrink_to_fit();
      EXPECT_FALSE(tzp::ParseCursorFile(part.data(), part.size(), &data)) << n;
    }
  }
  struct Case {
    const char* name;
    size_t at;
    uint32_t value;
  };
  // The offsets follow from the layout in Cur: the directory entry's image size is at 14 and its
  // offset at 18. The image begins at 22, so width is at 26, depth at 36 and compression at 38.
  // The image offset 0xfffffff0 plus the image's 64 bytes would wrap to 48 in 32 bits and seem to
  // fit the 86-byte file, so the bounds check must not overflow.
  const Case lies[] = {
      {"image size past the end", 14, 0x7fffffff}, {"image offset past the end", 18, 0xfffffff0},
      {"image count", 4, 0xffff},                 {"width", 26, 100000},
      {"depth", 36, 3},                            {"compressed", 38, 1},
  };
  for (const Case& c : lies) {
    Bytes bad = cur;
    // These two fields are 16 bits wide; writing four bytes would also change the fields after
    // them and blur which lie was refused.
    if (c.at == 4 || c.at == 36) {
      bad[c.at] = static_cast<uint8_t>(c.value);
      bad[c.at + 1] = static_cast<uint8_t>(c.value >> 8);
    } else {
      for (int i = 0; i < 4; ++i) bad[c.at + static_cast<size_t>(i)] = static_cast<uint8_t>(c.value >> (8 * i));
    }
    EXPECT_FALSE(tzp::ParseCursorFile(bad.data(), bad.size(), &data)) << c.name;
  }
  Bytes longChunk = ani;
  // The chunk size sits at 16, after "RIFF", its size, "ACON" and "anih". It grows from 36 to
  // 65535.
  longChunk[16] = 0xff;  // the "anih" chunk claims more than the file holds
  longChunk[17] = 0xff;
  EXPECT_FALSE(tzp::ParseCursorFile(longChunk.data(), longChunk.size(), &data));
  // The right first tag alone is not enough to be taken for an animation.
  const char text[] = "RIFF not a cursor";
  EXPECT_FALSE(tzp::ParseCursorFile(reinterpret_cast<const uint8_t*>(text), sizeof(text), &data));
}

TEST(Win32CursorFile, LoadedCursorsAreCurrentUntilDestroyed) {
  namespace fs = std::filesystem;
  // The process id keeps runs that happen at the same time out of each other's folder.
  const fs::path dir = fs::temp_directory_path() / ("tzp_cursor_" + std::to_string(::getpid()));
  fs::create_directories(dir / "光标");
  auto write = [&](const char* name, const Bytes& bytes) {
    std::ofstream out(dir / "光标" / fs::u8path(name), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  };
  write("正常.cur", Cur32());
  write("0.ani", Ani({Cur32(), Cur32()}, 1, {}, {}));
  // Four bytes end before the image count, so the file exists but cannot be parsed. That sets its
  // error apart from the missing file's below.
  write("坏.cur", Bytes{0, 0, 2, 0});
  const std::wstring base = dir.wstring();
  // Separators and case as on Windows.
  HCURSOR still = LoadCursorFromFileW((base + L"\\光标\\正常.CUR").c_str());
  ASSERT_NE(still, nullptr);
  HCURSOR animated = LoadCursorFromFileW((base + L"/光标/0.ani").c_str());
  ASSERT_NE(animated, nullptr);
  EXPECT_NE(still, animated);
  EXPECT_EQ(LoadCursorFromFileW((base + L"/光标/坏.cur").c_str()), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA));
  EXPECT_EQ(LoadCursorFromFileW((base + L"/光标/无.cur").c_str()), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));

  SetCursor(still);
  EXPECT_EQ(GetCursor(), still);
  EXPECT_TRUE(tzp::CursorShown());
  tzp::CursorFileData data;
  // 9 is no valid step, so the check for 0 proves that the call wrote a value.
  size_t step = 9;
  ASSERT_TRUE(tzp::CursorFileContent(animated, &data, &step));
  EXPECT_EQ(data.steps.size(), 2u);
  EXPECT_EQ(step, 0u);  // not current
  SetCursor(animated);
  // One jiffy a step: within 100 ms the animation has moved on at least once.
  bool moved = false;
  // A jiffy is 1/60 second, so the two steps alternate about every 17 ms. Polling every 5 ms can
  // catch step 1 before it returns to 0, and the loop stops at the first sighting.
  for (int i = 0; i < 50 && !moved; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    tzp::TickCursor();
    ASSERT_TRUE(tzp::CursorFileContent(animated, nullptr, &step));
    moved = step == 1;
  }
  EXPECT_TRUE(moved);
  // Destroying the current cursor leaves the arrow; the handle is gone.
  EXPECT_TRUE(DestroyCursor(animated));
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_ARROW));
  EXPECT_FALSE(tzp::CursorFileContent(animated, nullptr, nullptr));
  // A destroyed handle is refused: the result is null and the arrow stays current.
  EXPECT_EQ(SetCursor(animated), nullptr);
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_ARROW));
  EXPECT_TRUE(DestroyCursor(still));
  // The handle was valid for one destroy only, so the second fails.
  EXPECT_FALSE(DestroyCursor(still));
  std::error_code error;
  // The error_code form keeps a failed cleanup from throwing out of the test.
  fs::remove_all(dir, error);
}
