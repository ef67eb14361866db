#include "RXSound_MP3_Decoder.h"

#include <cstring>

#include "RXKernel_File.h"
#include "RXKernel_FileMgr.h"
#include "RXKernel_Memory.h"

namespace {

// Dither generator: a linear congruential step, restarted at every frame.
constexpr uint32_t DITHER_SEED = 0xA8B9FF7Eu;

constexpr uint32_t NextDither(uint32_t r) { return r * 1664525u + 1013904223u; }

// Samples one frame can hold (1152 a channel, two channels).
constexpr unsigned int MAX_FRAME_SAMPLES = 2 * 1152;

// What the dither adds to the k-th rounded sample of a frame: the rounding's 4096 plus the
// difference of the low 13 bits of two successive generator values. The generator starts
// again at every frame, so the k-th sample of every frame gets the same offset.
struct CDitherTable {
  int32_t offset[MAX_FRAME_SAMPLES];
  constexpr CDitherTable() : offset() {
    uint32_t r = DITHER_SEED;
    for (unsigned int k = 0; k < MAX_FRAME_SAMPLES; ++k) {
      const uint32_t next = NextDither(r);
      offset[k] = 4096 + int32_t(next & 0x1FFF) - int32_t(r & 0x1FFF);
      r = next;
    }
  }
};
constexpr CDitherTable DITHER{};

// One of libmad's samples (28 fraction bits) to 16 bits: the dither's offset added, a clamp
// to [-1, 1) and the 13 low bits dropped.
inline uint16_t Round(mad_fixed_t sample, int32_t offset) {
  int64_t v = int64_t(sample) + offset;
  v = v >= 0x10000000 ? 0x0FFFFFFF : v;
  v = v < -0x10000000 ? -0x10000000 : v;
  // v lies in [-2^28, 2^28); an arithmetic shift of the 64-bit value rounds down.
  return static_cast<uint16_t>(static_cast<int16_t>(v >> 13));
}

// Two 16-bit samples, left first, each low byte first.
inline void Store(unsigned char* out, uint16_t left, uint16_t right) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  const uint32_t both = uint32_t(left) | uint32_t(right) << 16;
  std::memcpy(out, &both, 4);
#else
  out[0] = static_cast<unsigned char>(left & 0xFF);
  out[1] = static_cast<unsigned char>(left >> 8);
  out[2] = static_cast<unsigned char>(right & 0xFF);
  out[3] = static_cast<unsigned char>(right >> 8);
#endif
}

}  // namespace

CRXSound_MP3_Decoder::CRXSound_MP3_Decoder()
    : m_pData(nullptr),
      m_nDataSize(0),
      m_InBuffer(),
      m_pPCM(nullptr),
      m_nPCMCapacity(0),
      m_nPCMSize(0),
      m_bStop(true),
      m_nReadPos(0),
      m_nSampleRate(0),
      m_nChannels(2),
      m_nBits(16),
      m_Stream(),
      m_Frame(),
      m_Synth(),
      m_Timer(mad_timer_zero) {
  m_pPCM = static_cast<unsigned char*>(RX_ALLOC(PCM_START));
  if (m_pPCM) m_nPCMCapacity = PCM_START;
}

CRXSound_MP3_Decoder::~CRXSound_MP3_Decoder() {
  if (!m_bStop) Finish();
  RX_FREE(m_pData);
  RX_FREE(m_pPCM);
}

int CRXSound_MP3_Decoder::Load(const wchar_t* pszPath) {
  CRXKernel_FileMgr* pFileMgr = CRXKernel_FileMgr::getSingletonPtr();
  CRXKernel_File* pFile = pFileMgr && pszPath ? pFileMgr->Open(pszPath) : nullptr;
  if (!pFile) return 0;
  if (!m_bStop) {
    Finish();
    m_bStop = true;
  }
  RX_FREE(m_pData);
  m_pData = nullptr;
  m_nDataSize = 0;
  const DWORD size = pFile->Size();
  if (size) {
    m_pData = static_cast<unsigned char*>(RX_ALLOC(size));
    if (!m_pData) {
      pFileMgr->Close(&pFile);
      return 0;
    }
    // A file that yields fewer bytes than its length is streamed as far as it was read.
    m_nDataSize = static_cast<unsigned int>(pFile->Read(m_pData, size, 0, 1));
  }
  pFileMgr->Close(&pFile);
  return 1;
}

void CRXSound_MP3_Decoder::Init() {
  if (!m_bStop) return;
  mad_stream_init(&m_Stream);
  mad_frame_init(&m_Frame);
  mad_synth_init(&m_Synth);
  m_Timer = mad_timer_zero;
  m_nReadPos = 0;
  m_bStop = false;
}

void CRXSound_MP3_Decoder::Finish() {
  mad_synth_finish(&m_Synth);
  mad_frame_finish(&m_Frame);
  mad_stream_finish(&m_Stream);
}

bool CRXSound_MP3_Decoder::CheckBuffer(unsigned int n) {
  if (n <= m_nPCMCapacity) return true;
  unsigned int capacity = m_nPCMCapacity;
  while (capacity < n) {
    if (capacity > 0xFFFFFFFFu - PCM_STEP) return false;
    capacity += PCM_STEP;
  }
  unsigned char* p = static_cast<unsigned char*>(RX_ALLOC(capacity));
  if (!p) return false;
  if (m_pPCM && m_nPCMSize) std::memcpy(p, m_pPCM, m_nPCMSize);
  RX_FREE(m_pPCM);
  m_pPCM = p;
  m_nPCMCapacity = capacity;
  return true;
}

int CRXSound_MP3_Decoder::Decoder() {
  Init();
  m_nPCMSize = 0;
  int result = 0;
  bool held = true;

  for (;;) {
    if (m_Stream.buffer == nullptr || m_Stream.error == MAD_ERROR_BUFLEN) {
      unsigned int tail = 0;
      if (m_Stream.next_frame != nullptr) {
        tail = static_cast<unsigned int>(m_Stream.bufend - m_Stream.next_frame);
        std::memmove(m_InBuffer, m_Stream.next_frame, tail);
      }
      const unsigned int room = IN_BUFFER_SIZE - tail;
      if (m_nReadPos >= m_nDataSize || room == 0) {
        m_bStop = true;  // end of data
        break;
      }
      unsigned int n = m_nDataSize - m_nReadPos;
      if (n > room) n = room;
      std::memcpy(m_InBuffer + tail, m_pData + m_nReadPos, n);
      m_nReadPos += n;
      unsigned int total = tail + n;
      if (m_nReadPos == m_nDataSize) {
        // The last frame is decoded only with libmad's guard of zero bytes behind it.
        std::memset(m_InBuffer + total, 0, MAD_BUFFER_GUARD);
        total += MAD_BUFFER_GUARD;
      }
      mad_stream_buffer(&m_Stream, m_InBuffer, total);
      m_Stream.error = MAD_ERROR_NONE;
    }
    if (mad_frame_decode(&m_Frame, &m_Stream) != 0) {
      if (MAD_RECOVERABLE(m_Stream.error) || m_Stream.error == MAD_ERROR_BUFLEN) continue;
      result = 1;
      m_bStop = true;
      break;
    }
    mad_timer_add(&m_Timer, m_Frame.header.duration);
    m_nSampleRate = m_Frame.header.samplerate;
    mad_synth_frame(&m_Synth, &m_Frame);
    const mad_pcm& pcm = m_Synth.pcm;
    const unsigned int length = pcm.length <= MAX_FRAME_SAMPLES / 2 ? pcm.length : MAX_FRAME_SAMPLES / 2;
    // The frame's samples go straight into the PCM, four bytes a sample pair.
    held = CheckBuffer(4 * length);
    if (held) {
      const mad_fixed_t* left = pcm.samples[0];
      const int32_t* offset = DITHER.offset;
      unsigned char* out = m_pPCM;
      if (pcm.channels == 2) {
        const mad_fixed_t* right = pcm.samples[1];
        for (unsigned int i = 0; i < length; ++i, out += 4) {
          Store(out, Round(left[i], offset[2 * i]), Round(right[i], offset[2 * i + 1]));
        }
      } else {
        // A mono sample is rounded once and written to both channels.
        for (unsigned int i = 0; i < length; ++i, out += 4) {
          const uint16_t s = Round(left[i], offset[i]);
          Store(out, s, s);
        }
      }
      m_nPCMSize = 4 * length;
    }
    m_bStop = false;
    break;
  }

  if (!held) {
    // The PCM cannot grow: the stream ends here.
    m_bStop = true;
    Finish();
    return 0;
  }
  if (m_bStop) Finish();
  return result;
}
