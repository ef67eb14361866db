#include "RXSound_MP3_Decoder.h"

#include <cstring>

#include "RXKernel_File.h"
#include "RXKernel_FileMgr.h"
#include "RXKernel_Memory.h"

namespace {

// Dither generator: a linear congruential step, restarted at every frame.
constexpr uint32_t DITHER_SEED = 0xA8B9FF7Eu;

inline uint32_t NextDither(uint32_t r) { return r * 1664525u + 1013904223u; }

// One of libmad's samples (28 fraction bits) to 16 bits: a dither of the difference of
// two successive generator values, a clamp to [-1, 1) and the 13 low bits dropped.
inline int16_t Convert(mad_fixed_t sample, uint32_t& r) {
  const uint32_t next = NextDither(r);
  int64_t v = int64_t(sample) + 4096 + int64_t(next & 0x1FFF) - int64_t(r & 0x1FFF);
  r = next;
  if (v >= 0x10000000) v = 0x0FFFFFFF;
  if (v < -0x10000000) v = -0x10000000;
  // v lies in [-2^28, 2^28); an arithmetic shift of the 64-bit value rounds down.
  return static_cast<int16_t>(v >> 13);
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

bool CRXSound_MP3_Decoder::Append(const unsigned char* p, unsigned int n) {
  if (n == 0) return true;
  if (!CheckBuffer(m_nPCMSize + n)) return false;
  std::memcpy(m_pPCM + m_nPCMSize, p, n);
  m_nPCMSize += n;
  return true;
}

int CRXSound_MP3_Decoder::Decoder() {
  Init();
  m_nPCMSize = 0;
  uint32_t r = DITHER_SEED;
  int result = 0;
  unsigned char staging[PCM_STEP];
  unsigned int staged = 0;
  bool grown = true;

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
    const bool stereo = pcm.channels == 2;
    for (unsigned int i = 0; i < pcm.length; ++i) {
      const int16_t left = Convert(pcm.samples[0][i], r);
      const int16_t right = stereo ? Convert(pcm.samples[1][i], r) : left;
      if (staged + 4 > PCM_STEP) {
        grown = grown && Append(staging, staged);
        staged = 0;
      }
      staging[staged++] = static_cast<unsigned char>(uint16_t(left) & 0xFF);
      staging[staged++] = static_cast<unsigned char>(uint16_t(left) >> 8);
      staging[staged++] = static_cast<unsigned char>(uint16_t(right) & 0xFF);
      staging[staged++] = static_cast<unsigned char>(uint16_t(right) >> 8);
    }
    m_bStop = false;
    break;
  }

  if (!grown || !Append(staging, staged)) {
    // The PCM cannot grow: the stream ends here.
    m_bStop = true;
    Finish();
    return 0;
  }
  if (m_bStop) Finish();
  return result;
}
