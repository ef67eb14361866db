// A play node: its tracks, its gate and its step.
#include "VLMClient_Skill_PlayNode.h"

#include "RXKernel_Memory.h"
#include "VLMClient_Skill_ActionTrack.h"
#include "VLMClient_Skill_AoshudanTrack.h"
#include "VLMClient_Skill_AreaEffectTrack.h"
#include "VLMClient_Skill_DuoHunTrack.h"
#include "VLMClient_Skill_EffectTrack.h"
#include "VLMClient_Skill_SpecialEffectTrack.h"
#include "VLMClient_Skill_Tracks.h"

// Builds a node's tracks from its description and runs them once the predecessor allows it.
// Process and Draw both ask Gate first. Behind an open gate, Process steps the tracks in order,
// frees those that finish and turns their results into the node's state, which the play stores and
// the gates of following nodes read. The node owns its tracks, and a finished one leaves the list
// at once, so the ownership queries cover only tracks still present.
CVLMClient_Skill_BaseTrack* CVLMClient_Skill_PlayNode::NewTrack(int nType) {
  switch (nType) {
    case 0:
      return RX_NEW(CVLMClient_Skill_ActionTrack, 1);
    case 1:
      return RX_NEW(CVLMClient_Skill_EffectTrack, 1);
    case 2:
      return RX_NEW(CVLMClient_Skill_DuohunTrack, 1);
    case 3:
      return RX_NEW(CVLMClient_Skill_ShakeTrack, 1);
    case 4:
      return RX_NEW(CVLMClient_Skill_SpecialEffectTrack, 1);
    case 5:
      return RX_NEW(CVLMClient_Skill_AreaEffectTrack, 1);
    case 6:
      return RX_NEW(CVLMClient_Skill_CameraTrack, 1);
    case 7:
      return RX_NEW(CVLMClient_Skill_MusicTrack, 1);
    case 8:
      return RX_NEW(CVLMClient_Skill_OffsetYTrack, 1);
    case 9:
      return RX_NEW(CVLMClient_Skill_AoshudanTrack, 1);
    default:
      return nullptr;  // no track of that type
  }
}

// Track types that build nothing are skipped, so an index in m_Tracks need not match one in
// m_vecTracks. Init is given entries of the node's own copy, not of the caller's description.
void CVLMClient_Skill_PlayNode::Build(const CVLMClient_Skill_NodeInfo& info, const CVLMClient_Skill_PlayParam& param) {
  Clear();
  m_Info = info;
  for (const CVLMClient_Skill_TrackInfo& t : m_Info.m_vecTracks) {
    CVLMClient_Skill_BaseTrack* pTrack = NewTrack(t.m_nType);
    if (pTrack == nullptr) continue;
    pTrack->Init(param, m_Info.m_nType, t);
    m_Tracks.push_back(pTrack);
  }
}

int CVLMClient_Skill_PlayNode::Gate(const std::vector<int>& states) const {
  const int pre = m_Info.m_nPreNode;
  if (pre == -1) return 2;
  // With three states, predecessor 3 does not exist, and the node is held at every step rather
  // than started.
  if (pre < 0 || static_cast<size_t>(pre) >= states.size()) return 1;
  switch (states[pre]) {
    // A waiting node reports ACTIVE as well, so in a chain 0, 1, 2 node 2 waits until node 1 has
    // really run.
    case ACTIVE:
      return 0;
    case HELD:
      return 1;
    default:
      return 2;
  }
}

int CVLMClient_Skill_PlayNode::Process(double dt, const std::vector<int>& states) {
  switch (Gate(states)) {
    case 0:
      return ACTIVE;
    case 1:
      return HELD;
    default:
      break;
  }
  // Every track's step first reads its kind, description and times: asked for together,
  // the tracks' lines arrive at once rather than one track after the other.
  for (const CVLMClient_Skill_BaseTrack* pTrack : m_Tracks) {
    // These are only hints at fixed byte offsets into the track; they change no result, and if the
    // fields move they merely fetch less useful lines.
    const char* p = reinterpret_cast<const char*>(pTrack);
    __builtin_prefetch(p);
    __builtin_prefetch(p + 128);
    __builtin_prefetch(p + 192);
  }
  for (size_t i = 0; i < m_Tracks.size();) {
    switch (m_Tracks[i]->Process(dt)) {
      case CVLMClient_Skill_BaseTrack::HELD:
        // Held and released leave the loop at once: tracks after this one are not stepped in this
        // call, so track order matters. The next call starts again at the first track.
        return HELD;
      case CVLMClient_Skill_BaseTrack::RELEASE:
        return RELEASED;
      case CVLMClient_Skill_BaseTrack::FINISHED:
        RX_DELETE(m_Tracks[i]);
        // The index stays put because the next track slides into this slot: when track 1 of 0, 1,
        // 2 finishes, old track 2 is now at 1.
        m_Tracks.erase(m_Tracks.begin() + static_cast<std::ptrdiff_t>(i));
        break;
      default:
        ++i;
        break;
    }
  }
  // Also true at the first run of a node whose description built no tracks.
  if (m_Tracks.empty()) return FINISHED;
  // A looping sound that follows its actor does not keep the node open; it lives on until
  // the node is freed.
  if (m_Tracks.size() == 1 && m_Tracks[0]->m_nKind == 7 && m_Tracks[0]->m_Info.m_nPlug == 1) return FINISHED;
  return ACTIVE;
}

void CVLMClient_Skill_PlayNode::Draw(const std::vector<int>& states) {
  if (Gate(states) != 2) return;
  for (CVLMClient_Skill_BaseTrack* pTrack : m_Tracks) pTrack->Draw();
}

int CVLMClient_Skill_PlayNode::HasHeroTrack() {
  for (CVLMClient_Skill_BaseTrack* pTrack : m_Tracks)
    if (pTrack->IsHeroOwner()) return 1;
  return 0;
}

int CVLMClient_Skill_PlayNode::IsOwnedBy(DWORD dwTypeID, DWORD dwID, DWORD dwSkillID) {
  for (CVLMClient_Skill_BaseTrack* pTrack : m_Tracks)
    if (pTrack->IsOwner(dwTypeID, dwID, dwSkillID)) return 1;
  return 0;
}

// Only the track's bind and node type change, not the node's own type. A second StopAll therefore
// comes here again, finds bind 0 instead of 6 and frees the tracks kept the first time.
void CVLMClient_Skill_PlayNode::StopLoops() {
  for (size_t i = 0; i < m_Tracks.size();) {
    CVLMClient_Skill_BaseTrack* pTrack = m_Tracks[i];
    if (pTrack->m_nKind == 1 && pTrack->m_Info.m_nEffectBind == 6) {
      pTrack->m_Info.m_nEffectBind = 0;
      pTrack->m_nNodeType = 0;
      ++i;
      continue;
    }
    RX_DELETE(pTrack);
    m_Tracks.erase(m_Tracks.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void CVLMClient_Skill_PlayNode::SetOwner(CVLMClient_Core_Animal* pOwner) {
  for (CVLMClient_Skill_BaseTrack* pTrack : m_Tracks) pTrack->m_pOwner = pOwner;
}

// The list is emptied after the deletes, since Build and the destructor both call this and must
// not free a track twice.
void CVLMClient_Skill_PlayNode::Clear() {
  for (CVLMClient_Skill_BaseTrack* pTrack : m_Tracks) RX_DELETE(pTrack);
  m_Tracks.clear();
}
