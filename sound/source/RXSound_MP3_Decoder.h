#pragma once
// An MP3 file decoded one frame at a time by libmad into 16-bit stereo PCM.
//   Load reads the whole file into memory; each Decoder call decodes exactly one frame
//   into m_pPCM (4608 bytes for an MPEG-1 layer III frame, 2304 for the 576-sample
//   frames of MPEG-2), or none when it runs into the end of the data, which stops the
//   decoder; the next call starts again at the beginning of the file. Samples are
//   rounded to 16 bits with a dither from a fixed generator restarted at every call, so
//   the output of a file is always the same. A mono frame gives two equal channels.
#include <mad.h>

class CRXSound_MP3_Decoder {
public:
  CRXSound_MP3_Decoder();
  // Frees the data and the PCM and ends the libmad state unless the decoder is stopped.
  virtual ~CRXSound_MP3_Decoder();
  CRXSound_MP3_Decoder(const CRXSound_MP3_Decoder&) = delete;
  CRXSound_MP3_Decoder& operator=(const CRXSound_MP3_Decoder&) = delete;

  // Reads the whole file through the kernel file manager. 0 when it cannot be opened or
  // its bytes cannot be held.
  int Load(const wchar_t* pszPath);
  // Decodes the next frame into m_pPCM / m_nPCMSize. 0, or 1 after an unrecoverable
  // stream error (which stops the decoder as the end of the data does).
  int Decoder();
  bool IsStop() const { return m_bStop; }

  const unsigned char* PCM() const { return m_pPCM; }
  unsigned int PCMSize() const { return m_nPCMSize; }
  unsigned int SampleRate() const { return m_nSampleRate; }

  static constexpr unsigned int IN_BUFFER_SIZE = 8192;
  static constexpr unsigned int PCM_START = 98304;  // first capacity of m_pPCM
  static constexpr unsigned int PCM_STEP = 16384;   // growth step of m_pPCM

private:
  void Init();
  void Finish();
  bool CheckBuffer(unsigned int n);

protected:
  unsigned char* m_pData;        // the whole file
  unsigned int m_nDataSize;
  unsigned char m_InBuffer[IN_BUFFER_SIZE + MAD_BUFFER_GUARD];
  unsigned char* m_pPCM;         // output of the last Decoder call
  unsigned int m_nPCMCapacity;
  unsigned int m_nPCMSize;
  bool m_bStop;                  // stopped: constructed, end of data or an error
  unsigned int m_nReadPos;       // how far m_pData has gone to libmad
  unsigned int m_nSampleRate;    // of the last decoded frame
  int m_nChannels;               // 2, always
  unsigned short m_nBits;        // 16, always

  mad_stream m_Stream;
  mad_frame m_Frame;
  mad_synth m_Synth;
  mad_timer_t m_Timer;           // sum of the decoded frames' durations
};
